/*
 * Turns the numbers of a HistoryView into a tabbed window of charts and tables. MakeHistoryWindow
 * fills a Numbers for each charted page, and PageOf draws it twice, as bars through ChartOf and as
 * text through TableOf, so both come from the same values. The retention table and the list of
 * often missed forms have no chart and are built by functions of their own. The widgets keep
 * copies, so the view may go once the window is made, but what its callbacks refer to must live as
 * long as their buttons can be pressed.
 */
#include "HistoryView.h"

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
#include <QLabel>
#include <QLegend>
#include <QPushButton>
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
    QString title {};
    QString categoryName {}; // the head of the first column
    QStringList categories {};
    // Either empty or one label for each category, since ChartOf looks both lists up by the same
    // index.
    QStringList axisLabels {}; // shorter names for the chart's axis, when the categories are many
    QStringList series {};
    // Needs a row for every category and in it a number for every series: both are read with at(),
    // which throws when one is short.
    std::vector<std::vector<double>> values {}; // values[category][series]
    QString unit {}; // the value axis's title
    bool horizontal = false;
    // Stacked series add up to one bar for each category; otherwise their bars stand side by side.
    bool stacked = true;
    // By series, in order; a series past the end of the list keeps the color the chart's theme
    // gives it.
    std::vector<QColor> colors {};
    qsizetype drawn = -1; // the series the chart draws, the first ones; -1 for all
    // The table lists the categories last first and opens at the first row: the days, today on top.
    bool newestFirst = false;
    QString help {}; // the one line under the chart that says how to read it
};

// Draws the first `drawn` series as bars against an axis of categories and an axis of values. The
// view owns the chart, and the chart its series and axes; the view itself has no parent until the
// caller puts it in a layout.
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
    // The extent of the bars at each place so far, from which the length of the value axis is
    // found.
    std::vector<double> sums(static_cast<std::size_t>(numbers.categories.size()));
    const qsizetype drawn = numbers.drawn < 0 ? numbers.series.size() : numbers.drawn;
    for (qsizetype s = 0; s < drawn; ++s) {
        auto *set = new QBarSet(numbers.series.at(s));
        // Place c shows category(c): with 12 categories in a horizontal chart, place 0 at the
        // bottom takes category 11 and place 11 at the top category 0. The axis labels below go
        // through the same mapping, or they would stand beside the wrong bars.
        for (qsizetype c = 0; c < numbers.categories.size(); ++c) {
            const double value
                = numbers.values.at(static_cast<std::size_t>(category(c))).at(static_cast<std::size_t>(s));
            *set << value;
            double &sum = sums.at(static_cast<std::size_t>(c));
            // Series of 3 and 5 in one category need an axis up to 8 when stacked, but only up to
            // 5 side by side.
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
    for (qsizetype c = 0; c < numbers.categories.size(); ++c)
        categories->append(
            (numbers.axisLabels.isEmpty() ? numbers.categories : numbers.axisLabels).at(category(c)));
    // The days' numbers are short enough to be shown whole however narrow a bar.
    categories->setTruncateLabels(false);
    auto *values = new QValueAxis;
    // The floor of 1 keeps the axis from shrinking to nothing when every value is 0.
    values->setRange(0, std::max(most, 1.0));
    values->setLabelFormat(QStringLiteral("%d"));
    values->setTitleText(numbers.unit);
    // Small counts get a tick at each whole number: a greatest value of 7 gives 8 ticks, 0 to 7.
    // Otherwise applyNiceNumbers chooses round steps and may widen the range to fit them.
    if (most >= 1 && most <= 10)
        values->setTickCount(static_cast<int>(most) + 1);
    else
        values->applyNiceNumbers();
    chart->addAxis(categories, numbers.horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(values, numbers.horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    // Both the series and the axes must already be in the chart here, or the series is not tied to
    // their scale.
    series->attachAxis(categories);
    series->attachAxis(values);
    // With a single series there is nothing to tell apart, and the title says what the bars are.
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
    // One column more than there are series: the category stands in column 0 and series s in
    // column s + 1.
    auto *table = new QTableWidget(
        static_cast<int>(numbers.categories.size()), static_cast<int>(numbers.series.size()) + 1);
    table->setAccessibleName(numbers.title);
    table->setHorizontalHeaderLabels(QStringList { numbers.categoryName } + numbers.series);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < table->rowCount(); ++r) {
        // Of 30 days listed oldest first, row 0 takes category 29, which is today, and row 29
        // takes category 0.
        const int c = numbers.newestFirst ? table->rowCount() - 1 - r : r;
        table->setItem(r, 0, new QTableWidgetItem(numbers.categories.at(c)));
        // Every series is listed, those the chart leaves out too, so the number of answers behind
        // a percentage can be read here.
        for (int s = 0; s + 1 < table->columnCount(); ++s) {
            auto *item = new QTableWidgetItem(QString::number(
                numbers.values.at(static_cast<std::size_t>(c)).at(static_cast<std::size_t>(s))));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(r, s + 1, item);
        }
    }
    if (numbers.newestFirst && table->rowCount() > 0) {
        // NoUpdate makes the cell current without selecting it. A selected cell would make Copy
        // take that cell alone instead of the whole table.
        table->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
        table->scrollToTop();
    }
    // The columns must have their final widths before the minimum width below is summed from them.
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    // Room for every column, so the numbers are read without scrolling sideways.
    table->setMinimumWidth(table->horizontalHeader()->length() + 2 * table->frameWidth()
        + table->verticalScrollBar()->sizeHint().width());
    return table;
}

// A chart, or a table standing alone, with its line of help under it.
QWidget *WithHelp(QWidget *shown, const QString &help)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives spare height to the chart or table; the label keeps what its wrapped
    // text needs.
    layout->addWidget(shown, 1);
    auto *line = new QLabel(help);
    line->setObjectName(QStringLiteral("lblRecordHelp"));
    line->setWordWrap(true);
    layout->addWidget(line);
    return column;
}

// Puts the chart and its table side by side with a movable divider. `index` only serves to give
// each page's table an object name of its own.
QWidget *PageOf(const Numbers &numbers, int index)
{
    auto *page = new QSplitter(Qt::Horizontal);
    page->addWidget(WithHelp(ChartOf(numbers), numbers.help));
    QTableWidget *table = TableOf(numbers);
    table->setObjectName(QStringLiteral("tblRecord_%1").arg(index));
    page->addWidget(table);
    // The table keeps the width of its columns; the chart takes the rest.
    page->setStretchFactor(0, 1);
    page->setStretchFactor(1, 0);
    return page;
}

// The answers of one count given `verdict`.
int Answers(const judge::VerdictCounts &count, judge::Verdict verdict)
{
    // The verdict's own value is the index, so the counts must be stored in the order of the
    // enumeration.
    return count.at(static_cast<std::size_t>(verdict));
}

QString DayName(QDate day)
{
    // Month and day without leading zeros: the fifth of March is "3/5".
    return day.toString(QStringLiteral("M/d"));
}

QString Percent(int part, int whole)
{
    // No answers at all give a dash, since 0 % would read as all wrong. Otherwise the share is
    // rounded to a whole number: 2 of 3 is 66.7 and becomes "67 %".
    return whole == 0 ? QStringLiteral("—") : QStringLiteral("%1 %").arg(std::lround(100.0 * part / whole));
}

// The true retention as a table alone: a row for each time since the form was last seen, a
// column for each stretch of days back from today, each cell the share and how many answers.
QWidget *RetentionPage(const drill::HistoryNumbers &n)
{
    // These names and the periods below only label the shares, which are fetched by position, so
    // their order and number must follow n.retention[row][period].
    const QStringList since = { QStringLiteral("1 日未満"), QStringLiteral("1〜7 日"),
        QStringLiteral("8〜20 日"), QStringLiteral("21 日以上") };
    const QStringList periods
        = { QStringLiteral("今日"), QStringLiteral("7 日"), QStringLiteral("30 日"), QStringLiteral("1 年") };
    auto *table = new QTableWidget(static_cast<int>(since.size()), static_cast<int>(periods.size()) + 1);
    table->setObjectName(QStringLiteral("tblRetention"));
    table->setAccessibleName(QStringLiteral("定着率"));
    table->setHorizontalHeaderLabels(QStringList { QStringLiteral("前回から") } + periods);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < table->rowCount(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(since.at(row)));
        for (int period = 0; period < static_cast<int>(periods.size()); ++period) {
            const drill::Share &share
                = n.retention.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(period));
            // 18 right of 20 reads "90 %（20）", and a cell without answers "—（0）". The count shows
            // how much weight the share can bear.
            auto *item = new QTableWidgetItem(
                QStringLiteral("%1（%2）").arg(Percent(share.right, share.total)).arg(share.total));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(row, period + 1, item);
        }
    }
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    return WithHelp(table,
        QStringLiteral(
            "その日最初の解答が正解だった割合（かっこ内は解答数）を、前回の解答からの間隔ごとに示します。"
            "目標の定着率に近いほど、復習の予定が合っています。"));
}

// The 苦手 forms, a row each, with what can be done with the one chosen.
QWidget *LeechPage(const HistoryView &view)
{
    const std::vector<drill::Leech> &leeches = view.numbers.leeches;
    auto *table = new QTableWidget(static_cast<int>(leeches.size()), 4);
    table->setObjectName(QStringLiteral("tblLeeches"));
    table->setAccessibleName(QStringLiteral("苦手な形"));
    table->setHorizontalHeaderLabels({ QStringLiteral("動詞"), QStringLiteral("場所"), QStringLiteral("形"),
        QStringLiteral("間違えた回数") });
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int row = 0; row < table->rowCount(); ++row) {
        // leechPlaces runs parallel to the leeches: the name at one index belongs to the form at
        // the same index, and a shorter list makes at() throw.
        const drill::Leech &leech = leeches.at(static_cast<std::size_t>(row));
        table->setItem(row, 0, new QTableWidgetItem(leech.infinitive));
        table->setItem(row, 1, new QTableWidgetItem(view.leechPlaces.at(static_cast<std::size_t>(row))));
        table->setItem(row, 2, new QTableWidgetItem(leech.form));
        auto *lapses = new QTableWidgetItem(QString::number(leech.lapses));
        lapses->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, 3, lapses);
    }
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    // This makes the first row current as well as selected, so the buttons have a form to act on
    // from the start. Copy then takes that row, as a selection goes before the whole table.
    if (table->rowCount() > 0)
        table->selectRow(0);
    auto *open = new QPushButton(QStringLiteral("カードで開く(&O)"));
    open->setObjectName(QStringLiteral("cmdLeechOpen"));
    auto *check = new QPushButton(QStringLiteral("参照と照合(&K)"));
    check->setObjectName(QStringLiteral("cmdLeechCheck"));
    // Works on its own copy of the leeches, so it does not depend on `view` after this function
    // returns. The table's row is used as the index into that copy, which holds only while the
    // rows keep the order they were filled in: sorting the table would open the wrong form. With
    // no current row, or an empty callback, nothing happens.
    const auto act = [table, leeches](const std::function<void(int, int)> &action) {
        const int row = table->currentRow();
        if (action && row >= 0 && row < static_cast<int>(leeches.size()))
            action(leeches.at(static_cast<std::size_t>(row)).record,
                leeches.at(static_cast<std::size_t>(row)).field);
    };
    // With the table as context the connection ends when the table is destroyed, so `act` does not
    // run with a dead pointer. Each lambda holds its own copy of the callback.
    QObject::connect(open, &QPushButton::clicked, table, [act, action = view.openOnCard] { act(action); });
    QObject::connect(check, &QPushButton::clicked, table, [act, action = view.checkVerb] { act(action); });
    // Activating a cell, by Enter or a double click as the platform has it, does the same as the
    // open button.
    QObject::connect(
        table, &QTableWidget::cellActivated, table, [act, action = view.openOnCard] { act(action); });
    // A button is enabled only when there is a form to act on and the view brought a callback for
    // it.
    open->setEnabled(!leeches.empty() && view.openOnCard);
    check->setEnabled(!leeches.empty() && view.checkVerb);
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The 8 stands here only as wording: nothing on this page counts or filters, so the text must
    // be kept in step with the rule by which the leeches were chosen.
    layout->addWidget(
        WithHelp(table,
            leeches.empty() ? QStringLiteral("8 回以上間違えた形はまだありません。")
                            : QStringLiteral("8 回以上間違えた形です。表の形が正しいか、カードで開くか"
                                             "参照と照合で確かめてください。")),
        1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addWidget(check);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return page;
}

} // namespace

// The history window answers the frame's commands: the guide's section on the drill, and Copy
// takes the table of the page in view, as tab-separated lines a spreadsheet takes: its selected
// cells, or the whole table with its headers when none are.
class HistoryWindow : public QWidget, public ChildWindow, private CopySource {
    Q_OBJECT
    Q_INTERFACES(quillane::ChildWindow)

public:
    HistoryWindow()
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
        // count() is read before the tab is added, so the index is the place the new tab will
        // take, from 0.
        tabs_->addTab(PageOf(numbers, tabs_->count()), caption);
    }
    // A page of its own making: a table alone, or a table with what can be done with its rows.
    void addPage(QWidget *page, const QString &caption) { tabs_->addTab(page, caption); }

    HelpTopic helpTopic() const override { return HelpTopic::Drill; }
    TextTarget *editTarget() override { return this; }

private:
    QString selectedText() const override
    {
        // The table lies deeper in the page, in a splitter or beside its help line, and findChild
        // looks through all levels. This relies on a page being in view and on each page holding a
        // table; a new page without one would break Copy.
        const auto *table = tabs_->currentWidget()->findChild<QTableWidget *>();
        const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
        // Rows and columns are counted from 0 with both ends included, so the whole table runs to
        // rowCount() - 1 and columnCount() - 1.
        if (ranges.isEmpty())
            return TabSeparatedText(
                *table->model(), 0, table->rowCount() - 1, 0, table->columnCount() - 1, true);
        const QTableWidgetSelectionRange &range = ranges.front();
        // Selected cells go without the headers, unlike the whole table above.
        return TabSeparatedText(*table->model(), range.topRow(), range.bottomRow(), range.leftColumn(),
            range.rightColumn(), false);
    }

    QTabWidget *tabs_;
};

QWidget *MakeHistoryWindow(const HistoryView &view)
{
    const drill::HistoryNumbers &n = view.numbers;
    const QStringList groups(view.groups.begin(), view.groups.end());
    const QStringList verdicts(view.verdicts.begin(), view.verdicts.end());

    // The series are added below, from the shortest band to the longest, and the colors go by the
    // same order.
    Numbers bands { .title = QStringLiteral("定着の長さごとの活用形の数"),
        .categoryName = QStringLiteral("項目"),
        .categories = groups,
        .unit = QStringLiteral("活用形の数"),
        .horizontal = true,
        .colors = { colors::Wrong, colors::Slip, QColor(0xd8, 0xc8, 0x30), QColor(0x6a, 0xb0, 0x4c),
            QColor(0x2e, 0x70, 0xb0) },
        .help = QStringLiteral(
            "項目ごとに、覚えている長さ（思い出せる確率が 90 % に下がるまでの日数）ごとの形の数です。") };

    // The bands by the days a form stays at 90 % recall: "1 日未満", "1–7 日" ... "180 日以上".
    double from = 0;
    // Each end closes one band and opens the next: ends of 1 and 7 would give "1 日未満", "1–7 日"
    // and, after the loop, "7 日以上". There is thus one band more than there are ends, and each row
    // of n.bands needs that many values.
    for (const double end : drill::StabilityBandEnds) {
        bands.series << (from == 0 ? QStringLiteral("%1 日未満").arg(end)
                                   : QStringLiteral("%1–%2 日").arg(from).arg(end));
        from = end;
    }
    bands.series << QStringLiteral("%1 日以上").arg(from);
    for (const auto &row : n.bands)
        bands.values.emplace_back(row.begin(), row.end());

    Numbers due { .title = QStringLiteral("これから %1 日の復習").arg(drill::DaysAhead),
        .categoryName = QStringLiteral("日付"),
        .series = { QStringLiteral("復習する形") },
        .unit = QStringLiteral("活用形の数"),
        .stacked = false,
        .colors = { QColor(0x2e, 0x70, 0xb0) },
        .help = QStringLiteral(
            "今の設定で、これからの毎日に復習する形の数です。期限を過ぎた形は今日に数えます。") };
    // Day 0 is today. The table shows month and day, the axis only the day: from 30 January, day 3
    // is "2/2" in the table and "2" under its bar.
    for (int day = 0; day < drill::DaysAhead; ++day) {
        due.categories << (day == 0 ? QStringLiteral("今日") : DayName(view.today.addDays(day)));
        due.axisLabels << (day == 0 ? QStringLiteral("今日")
                                    : QString::number(view.today.addDays(day).day()));
        due.values.push_back({ static_cast<double>(n.due.at(static_cast<std::size_t>(day))) });
    }

    // Only the percentage is drawn. The number of answers is on another scale and would dwarf it,
    // so it appears in the table alone.
    Numbers shares { .title = QStringLiteral("最近 30 日の正解率"),
        .categoryName = QStringLiteral("項目"),
        .categories = groups,
        .series = { QStringLiteral("正解率 (%)"), QStringLiteral("解答数") },
        .unit = QStringLiteral("%"),
        .horizontal = true,
        .stacked = false,
        .colors = { colors::Right },
        .drawn = 1,
        .help = QStringLiteral(
            "最近 30 日の解答のうち正解だった割合を、項目ごとに示します。短い棒の項目が苦手です。") };

    for (const auto &row : n.answers) {
        int total = 0;
        for (const judge::Verdict verdict : judge::Verdicts)
            total += Answers(row, verdict);
        // 7 right of 9 answers is 77.8 and is shown as 78. A group without answers gets 0 rather
        // than a division by zero, and the 0 in its second column tells it from a group answered
        // all wrong.
        shares.values.push_back(
            { total == 0 ? 0.0 : std::round(100.0 * Answers(row, judge::Verdict::Right) / total),
                static_cast<double>(total) });
    }

    // The names in `verdicts`, the three colors and the values pushed in the loop below must all
    // keep the order of judge::Verdicts, or a bar would carry the name or color of another
    // verdict.
    Numbers days { .title = QStringLiteral("最近 30 日の解答数"),
        .categoryName = QStringLiteral("日付"),
        .series = verdicts,
        .unit = QStringLiteral("解答数"),
        .colors = { colors::Right, colors::Slip, colors::Wrong },
        .newestFirst = true,
        .help = QStringLiteral("最近 30 日の毎日の解答の数を、判定ごとに積み上げて示します。") };

    for (int day = 0; day < drill::DaysBack; ++day) {
        // The oldest day comes first: if DaysBack is 30, day 0 is 29 days ago and day 29 adds 0,
        // which is today.
        days.categories << DayName(view.today.addDays(day + 1 - drill::DaysBack));
        days.axisLabels << QString::number(view.today.addDays(day + 1 - drill::DaysBack).day());
        const auto &row = n.days.at(static_cast<std::size_t>(day));
        // The reference is good only until the next emplace_back, so it is not kept beyond this
        // pass of the loop.
        std::vector<double> &values = days.values.emplace_back();
        for (const judge::Verdict verdict : judge::Verdicts)
            values.push_back(Answers(row, verdict));
    }

    Numbers calibration { .title = QStringLiteral("予測した確率と実際の正解率"),
        .categoryName = QStringLiteral("予測"),
        .series = { QStringLiteral("予測 (%)"), QStringLiteral("実際 (%)"), QStringLiteral("解答数") },
        .unit = QStringLiteral("%"),
        .stacked = false,
        .colors = { QColor(0x2e, 0x70, 0xb0), colors::Right },
        .drawn = 2,
        .help
        = QStringLiteral("予測した確率を 10 % "
                         "ごとに分け、実際の正解率と並べます。二本の棒の高さが近いほど予測は正確です。") };
    for (int band = 0; band < drill::RecallBands; ++band) {
        const drill::Band &b = n.calibration.at(static_cast<std::size_t>(band));
        // The labels take each band to be 10 points wide: band 3 is "30〜40 %", with "30" on the
        // axis. A change in the number of bands needs a change here too.
        calibration.categories << QStringLiteral("%1〜%2 %").arg(band * 10).arg(band * 10 + 10);
        calibration.axisLabels << QString::number(band * 10);
        // Dividing the band's foreseen sum by its answers gives the mean forecast: 3.4 foreseen
        // over 4 answers is 85, beside 75 if 3 of them were right. An empty band shows 0 for both.
        calibration.values.push_back({ b.total == 0 ? 0.0 : std::round(100.0 * b.foreseen / b.total),
            b.total == 0 ? 0.0 : std::round(100.0 * b.right / b.total), static_cast<double>(b.total) });
    }

    // The order of the calls below is the order of the tabs. The letter after each & is a shortcut
    // and must differ from the other tabs' and from the O and K of the buttons on the last page.
    auto *window = new HistoryWindow;
    window->addPage(bands, QStringLiteral("定着(&B)"));
    window->addPage(due, QStringLiteral("復習の予定(&D)"));
    window->addPage(shares, QStringLiteral("正解率(&R)"));
    window->addPage(days, QStringLiteral("解答数(&A)"));
    window->addPage(calibration, QStringLiteral("予測と実際(&P)"));
    window->addPage(RetentionPage(n), QStringLiteral("定着率(&T)"));
    window->addPage(LeechPage(view), QStringLiteral("苦手(&W)"));
    return window;
}

} // namespace quillane

#include "HistoryWindow.moc"
