/*
 * Builds the record window as four tab pages, each a chart beside a table of the same numbers.
 * MakeRecordWindow turns the RecordView into four Numbers values, and addPage hands each to
 * PageOf, where ChartOf and TableOf read it separately. Rows of `values` follow `categories` and
 * columns follow `series`; both builders rely on that. The Numbers are needed only while the
 * widgets are built, so the window keeps no link to the view, and Copy reads the text back from
 * the table.
 */
#include "RecordView.h"

#include "ui/frame/ChildWindow.h"
#include "ui/platform/Colors.h"
#include "ui/platform/TabText.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace quillane {

namespace {

// One chart's numbers: a row for each category, a column for each series.
struct Numbers {
    // The pages are written with designated initializers, which must name the fields in the order
    // declared here, so moving a field breaks them.
    QString title {};
    QString categoryName {}; // the head of the first column
    QStringList categories {};
    // Either empty, when the chart uses the categories themselves, or one for each category in the
    // same order.
    QStringList axisLabels {}; // shorter names for the chart's axis, when the categories are many
    QStringList series {};
    std::vector<std::vector<double>> values {}; // values[category][series]
    QString unit {}; // the value axis's title
    bool horizontal = false;
    // Stacked bars join a category's series into one length; otherwise the series stand side by
    // side.
    bool stacked = true;
    // Matched to the series by position; a series past the end keeps the colour the chart gives
    // it.
    std::vector<QColor> colors {};
    qsizetype drawn = -1; // the series the chart draws, the first ones; -1 for all
};

// Ownership passes along as the parts are joined: sets to the series, series and axes to the
// chart, the chart to the view. The view has no parent yet and is the caller's.
QChartView *ChartOf(const Numbers &numbers)
{
    QAbstractBarSeries *series = nullptr;
    if (numbers.horizontal)
        series = numbers.stacked ? static_cast<QAbstractBarSeries *>(new QHorizontalStackedBarSeries)
                                 : new QHorizontalBarSeries;
    else
        series = numbers.stacked ? static_cast<QAbstractBarSeries *>(new QStackedBarSeries) : new QBarSeries;
    double most = 0;
    // A horizontal chart draws its first category at the bottom: given last, it reads from
    // the top down as the table does.
    const auto category
        = [&](qsizetype c) { return numbers.horizontal ? numbers.categories.size() - 1 - c : c; };
    // Indexed by the position in the chart, not by the table's row; only the largest sum is used,
    // so a reversed order makes no difference.
    std::vector<double> sums(static_cast<std::size_t>(numbers.categories.size()));
    const qsizetype drawn = numbers.drawn < 0 ? numbers.series.size() : numbers.drawn;
    for (qsizetype s = 0; s < drawn; ++s) {
        auto *set = new QBarSet(numbers.series.at(s));
        for (qsizetype c = 0; c < numbers.categories.size(); ++c) {
            // Of 5 categories, position 0 takes row 4 in a horizontal chart and row 0 in a
            // vertical one.
            const double value
                = numbers.values.at(static_cast<std::size_t>(category(c))).at(static_cast<std::size_t>(s));
            *set << value;
            double &sum = sums.at(static_cast<std::size_t>(c));
            // Values 3 and 4 reach 7 when stacked but only 4 side by side, and the axis has to
            // hold the longest bar.
            sum = numbers.stacked ? sum + value : std::max(sum, value);
            most = std::max(most, sum);
        }
        if (static_cast<std::size_t>(s) < numbers.colors.size())
            set->setColor(numbers.colors.at(static_cast<std::size_t>(s)));
        series->append(set);
    }
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(numbers.title);
    chart->setAnimationOptions(QChart::NoAnimation);
    auto *categories = new QBarCategoryAxis;
    // The names go through category() as the values did, so each bar keeps its own name in a
    // reversed chart.
    for (qsizetype c = 0; c < numbers.categories.size(); ++c)
        categories->append(
            (numbers.axisLabels.isEmpty() ? numbers.categories : numbers.axisLabels).at(category(c)));
    // The days' numbers are short enough to be shown whole however narrow a bar.
    categories->setTruncateLabels(false);
    auto *values = new QValueAxis;
    // With nothing to count the range is still 0 to 1, since an axis from 0 to 0 would have no
    // length.
    values->setRange(0, std::max(most, 1.0));
    // Labels are whole numbers, so up to 10 each unit gets a tick: a longest bar of 7 gives 0 to 7
    // with 8 ticks. A longer range is rounded to even steps and may end past the longest bar.
    values->setLabelFormat(QStringLiteral("%d"));
    values->setTitleText(numbers.unit);
    if (most >= 1 && most <= 10)
        values->setTickCount(static_cast<int>(most) + 1);
    else
        values->applyNiceNumbers();
    chart->addAxis(categories, numbers.horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(values, numbers.horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    // An axis can be attached only when it and the series are both in the chart, so this comes
    // after addSeries() and addAxis().
    series->attachAxis(categories);
    series->attachAxis(values);
    // Counts the drawn series, not those of the table: the page of shares has two number columns
    // but no legend.
    chart->legend()->setVisible(drawn > 1);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto *view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setAccessibleName(numbers.title);
    view->setMinimumSize(420, 300);
    return view;
}

// The table beside a chart: what a screen reader reads and what 編集 › コピー copies.
QTableWidget *TableOf(const Numbers &numbers)
{
    // One column more than the series, for the category names: series s stands in column s + 1.
    auto *table = new QTableWidget(
        static_cast<int>(numbers.categories.size()), static_cast<int>(numbers.series.size()) + 1);
    table->setAccessibleName(numbers.title);
    table->setHorizontalHeaderLabels(QStringList { numbers.categoryName } + numbers.series);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < table->rowCount(); ++c) {
        table->setItem(c, 0, new QTableWidgetItem(numbers.categories.at(c)));
        for (int s = 0; s + 1 < table->columnCount(); ++s) {
            // A whole double is written without decimals, 67.0 as 67.
            auto *item = new QTableWidgetItem(QString::number(
                numbers.values.at(static_cast<std::size_t>(c)).at(static_cast<std::size_t>(s))));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(c, s + 1, item);
        }
    }
    // The columns get their widths first, because the minimum width below is taken from the
    // header's length.
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    // Room for every column, so the numbers are read without scrolling sideways.
    table->setMinimumWidth(table->horizontalHeader()->length() + 2 * table->frameWidth()
        + table->verticalScrollBar()->sizeHint().width());
    return table;
}

// The splitter has no parent until the tab widget takes it. The chart goes in first and the table
// second, the order the stretch factors count on.
QWidget *PageOf(const Numbers &numbers, int index)
{
    auto *page = new QSplitter(Qt::Horizontal);
    page->addWidget(ChartOf(numbers));
    QTableWidget *table = TableOf(numbers);
    table->setObjectName(QStringLiteral("tblRecord_%1").arg(index));
    page->addWidget(table);
    // The table keeps the width of its columns; the chart takes the rest.
    page->setStretchFactor(0, 1);
    page->setStretchFactor(1, 0);
    return page;
}

// The answers of one count given `verdict`.
int Answers(const std::array<int, Verdicts.size()> &count, judge::Verdict verdict)
{
    // The verdict's own value is the index, so the counts must be laid out in the order of the
    // enumerators.
    return count.at(static_cast<std::size_t>(verdict));
}

// Month and day without leading zeros or a year: 5 March is 3/5.
QString DayName(QDate day)
{
    return day.toString(QStringLiteral("M/d"));
}

} // namespace

// The record window answers the frame's commands: the guide's section on the drill, and Copy
// takes the table of the page in view, as tab-separated lines a spreadsheet takes: its selected
// cells, or the whole table with its headers when none are.
class RecordWindow : public QWidget, public ChildWindow, private CopySource {
    Q_OBJECT
    Q_INTERFACES(quillane::ChildWindow)

public:
    RecordWindow()
    {
        setObjectName(QStringLiteral("frmRecord"));
        tabs_ = new QTabWidget(this);
        tabs_->setObjectName(QStringLiteral("tabRecord"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(6, 6, 6, 6);
        layout->addWidget(tabs_);
    }

    void addPage(const Numbers &numbers, const QString &caption)
    {
        // The count is taken before the tab is added, so the tables are named tblRecord_0,
        // tblRecord_1 and so on.
        tabs_->addTab(PageOf(numbers, tabs_->count()), caption);
    }

    HelpTopic helpTopic() const override { return HelpTopic::Drill; }
    TextTarget *editTarget() override { return this; }

private:
    QString selectedText() const override
    {
        // Each page holds one table, so the first found is the right one. There must be a page by
        // now, as currentWidget() is null without one.
        const auto *table = tabs_->currentWidget()->findChild<QTableWidget *>();
        const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
        if (ranges.isEmpty())
            return TabSeparatedText(
                *table->model(), 0, table->rowCount() - 1, 0, table->columnCount() - 1, true);
        const QTableWidgetSelectionRange &range = ranges.front();
        return TabSeparatedText(*table->model(), range.topRow(), range.bottomRow(), range.leftColumn(),
            range.rightColumn(), false);
    }

    QTabWidget *tabs_;
};

QWidget *MakeRecordWindow(const RecordView &view)
{
    const drill::RecordNumbers &n = view.numbers;
    const QStringList groups(view.groups.begin(), view.groups.end());
    const QStringList verdicts(view.verdicts.begin(), view.verdicts.end());

    // A bar's whole length is the number of forms in its group, and each coloured part is one box,
    // from FirstBox on.
    Numbers boxes { .title = QStringLiteral("箱ごとの活用形の数"),
        .categoryName = QStringLiteral("項目"),
        .categories = groups,
        .unit = QStringLiteral("活用形の数"),
        .horizontal = true,
        .colors = { colors::Wrong, colors::Slip, QColor(0xd8, 0xc8, 0x30), QColor(0x6a, 0xb0, 0x4c),
            QColor(0x2e, 0x70, 0xb0) } };
    for (int box = drill::FirstBox; box <= drill::LastBox; ++box)
        boxes.series << QStringLiteral("箱 %1").arg(box);
    // Rows must come in the order of `groups` and hold a number for each box named above: the
    // builders read them with at(), which throws on a short row.
    for (const auto &row : n.boxes)
        boxes.values.emplace_back(row.begin(), row.end());

    // The 16 is written into the title while the loop runs to DaysAhead, so the two have to be
    // changed together.
    Numbers due { .title = QStringLiteral("これから 16 日の復習"),
        .categoryName = QStringLiteral("日付"),
        .series = { QStringLiteral("復習する形") },
        .unit = QStringLiteral("活用形の数"),
        .stacked = false,
        .colors = { QColor(0x2e, 0x70, 0xb0) } };
    for (int day = 0; day < drill::DaysAhead; ++day) {
        // Entry 0 is today. If today is 30 April, entry 1 is 5/1 in the table and 1 on the axis.
        due.categories << (day == 0 ? QStringLiteral("今日") : DayName(view.today.addDays(day)));
        due.axisLabels << (day == 0 ? QStringLiteral("今日")
                                    : QString::number(view.today.addDays(day).day()));
        due.values.push_back({ static_cast<double>(n.due.at(static_cast<std::size_t>(day))) });
    }

    Numbers shares { .title = QStringLiteral("最近 30 日の正解率"),
        .categoryName = QStringLiteral("項目"),
        .categories = groups,
        .series = { QStringLiteral("正解率 (%)"), QStringLiteral("解答数") },
        .unit = QStringLiteral("%"),
        .horizontal = true,
        .stacked = false,
        .colors = { colors::Right },
        .drawn = 1 };
    // An accent slip counts as an answer but not as a right one: 2 right and 1 slip give 67 % of
    // 3.
    for (const auto &row : n.answers) {
        int total = 0;
        for (const judge::Verdict verdict : Verdicts)
            total += Answers(row, verdict);
        // A group without answers shows 0 instead of dividing by zero; the count beside it in the
        // table tells it from a group with no right answers.
        shares.values.push_back(
            { total == 0 ? 0.0 : std::round(100.0 * Answers(row, judge::Verdict::Right) / total),
                static_cast<double>(total) });
    }

    Numbers days { .title = QStringLiteral("最近 30 日の解答数"),
        .categoryName = QStringLiteral("日付"),
        .series = verdicts,
        .unit = QStringLiteral("解答数"),
        .colors = { colors::Right, colors::Slip, colors::Wrong } };
    for (int day = 0; day < drill::DaysBack; ++day) {
        // The oldest day comes first and today last: if DaysBack is 30, day 0 is 29 days ago and
        // day 29 is today.
        days.categories << DayName(view.today.addDays(day + 1 - drill::DaysBack));
        days.axisLabels << QString::number(view.today.addDays(day + 1 - drill::DaysBack).day());
        const auto &row = n.days.at(static_cast<std::size_t>(day));
        // The reference holds because no row is added until the next round. The values go in by
        // Verdicts, the order of the series names and colours.
        std::vector<double> &values = days.values.emplace_back();
        for (const judge::Verdict verdict : Verdicts)
            values.push_back(Answers(row, verdict));
    }

    auto *window = new RecordWindow;
    // The letter after & is the tab's shortcut, so each caption needs a different one.
    window->addPage(boxes, QStringLiteral("箱(&B)"));
    window->addPage(due, QStringLiteral("復習の予定(&D)"));
    window->addPage(shares, QStringLiteral("正解率(&R)"));
    window->addPage(days, QStringLiteral("解答数(&A)"));
    return window;
}

} // namespace quillane

#include "RecordWindow.moc"
