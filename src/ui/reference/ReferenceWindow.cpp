/*
 * Compares the verb file as saved with the reference conjugator and lists the outcome in a table
 * from which a row can be opened on the card. CheckWindow::check() fills a CheckResult and moves
 * it into CheckModel, which keeps both of its lists, the differences and the unknown verbs, with a
 * flag saying which one the rows stand for. Switching lists therefore needs no new reading of the
 * file. Rows follow the chosen list's order, so a row number is also an index into it, and the
 * model and the window must test the same flag.
 */
#include "ReferenceWindow.h"

#include "reference/ReferenceMessages.h"
#include "state/Messages.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/ResultTable.h"
#include "ui/platform/TabText.h"
#include "verbfile/FieldNames.h"
#include "verbfile/VerbRecord.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace quillane::reference {

void CheckModel::show(CheckResult result, bool unknown)
{
    // The list and the flag change inside one reset because rowCount() depends on both. The reset
    // also clears the view's current cell, which showRows() sets again.
    beginResetModel();
    result_ = std::move(result);
    unknown_ = unknown;
    endResetModel();
}

int CheckModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    if (parent.isValid())
        return 0;
    return static_cast<int>(unknown_ ? result_.unknown.size() : result_.differences.size());
}

int CheckModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QString CheckModel::cell(int row, int column) const
{
    const auto at = static_cast<std::size_t>(row);
    // An unknown verb has only a record number and an infinitive; its other columns stay blank, so
    // the column layout is the same for both lists.
    if (unknown_) {
        const UnknownVerb &verb = result_.unknown.at(at);
        if (column == Number)
            return QString::number(verb.record);
        return column == Infinitive ? verb.infinitive : QString();
    }
    const Difference &each = result_.differences.at(at);
    switch (column) {
    case Number:
        return QString::number(each.record);
    case Infinitive:
        return each.infinitive;
    case Place:
        return FieldName(each.field);
    case Stored:
        return each.stored;
    case ReferenceForm:
        return each.reference;
    case KindColumn:
        return messages::KindText(each.kind == Kind::AccentSlip);
    default:
        return {};
    }
}

QVariant CheckModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Answered before the display filter below, which turns every other role away.
    if (role == Qt::TextAlignmentRole && index.column() == Number)
        return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    return cell(index.row(), index.column());
}

QVariant CheckModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Number:
        return NumberHeading();
    case Infinitive:
        return FieldName(0);
    case Place:
        return PlaceHeading();
    case Stored:
        return QStringLiteral("活用形");
    case ReferenceForm:
        return QStringLiteral("参照");
    default:
        return QStringLiteral("種類");
    }
}

QString CheckModel::text() const
{
    // Both ends are inclusive: 10 rows give 0 to 9, the six columns give 0 to 5, and an empty list
    // gives a last row of -1.
    return TabSeparatedText(*this, 0, rowCount() - 1, 0, Columns - 1, true);
}

// The conjugator is held by reference and must outlive the window. Nothing is checked here: the
// table stays empty until check() is called.
CheckWindow::CheckWindow(
    const Conjugator &conjugator, std::function<void(int, int, int)> open, QWidget *parent)
    : QWidget(parent), conjugator_(conjugator), open_(std::move(open)), model_(this)
{
    setObjectName(QStringLiteral("frmReferenceCheck"));
    setWindowTitle(messages::CheckTitle());
    setFont(fonts::PGothic(9));

    wholeTable_ = new QRadioButton(QStringLiteral("表全体(&A)"), this);
    wholeTable_->setObjectName(QStringLiteral("optWholeTable"));
    // Set before the signal is connected, since check() uses status_ and unknown_, which are still
    // null at this point.
    wholeTable_->setChecked(true);
    cardOnly_ = new QRadioButton(QStringLiteral("カードの動詞(&V)"), this);
    cardOnly_->setObjectName(QStringLiteral("optCardVerb"));
    auto *again = new QPushButton(QStringLiteral("再照合(&K)"), this);
    again->setObjectName(QStringLiteral("cmdCheckAgain"));
    // The two radio buttons share a parent and exclude each other, so choosing either one toggles
    // this one: a single connection catches both changes, and connecting both would check twice.
    connect(wholeTable_, &QRadioButton::toggled, this, &CheckWindow::check);
    connect(again, &QPushButton::clicked, this, &CheckWindow::check);

    results_ = new QTableView(this);
    results_->setObjectName(QStringLiteral("lstDifferences"));
    results_->setModel(&model_);
    SetUpResultTable(results_);
    // Lets eventFilter() see Enter before the table does.
    results_->installEventFilter(this);
    QHeaderView *header = results_->horizontalHeader();
    const QFontMetrics metrics(results_->font());
    // A form as long as most: "que nous allassions".
    const int form = metrics.horizontalAdvance(QStringLiteral("que nous allassions"));
    header->resizeSection(CheckModel::Number, metrics.horizontalAdvance(QStringLiteral("000000")));
    header->resizeSection(
        CheckModel::Infinitive, metrics.horizontalAdvance(QStringLiteral("apercevoir")) + 8);
    header->resizeSection(CheckModel::Place, FieldNameColumnWidth(metrics));
    header->resizeSection(CheckModel::Stored, form);
    header->resizeSection(CheckModel::ReferenceForm, form);
    connect(results_, &QTableView::activated, this, &CheckWindow::openCurrent);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblCheckStatus"));
    unknown_ = new QCheckBox(QStringLiteral("参照にない動詞を表示(&U)"), this);
    unknown_->setObjectName(QStringLiteral("chkUnknownVerbs"));
    connect(unknown_, &QCheckBox::toggled, this, &CheckWindow::showRows);

    auto *choice = new QHBoxLayout;
    choice->addWidget(wholeTable_);
    choice->addWidget(cardOnly_);
    choice->addStretch(1);
    choice->addWidget(again);
    auto *foot = new QHBoxLayout;
    foot->addWidget(status_, 1);
    foot->addWidget(unknown_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(choice);
    layout->addWidget(results_, 1);
    layout->addLayout(foot);
    // Focus given to the window goes to the table, so the arrow keys and Enter work at once.
    setFocusProxy(results_);
}

void CheckWindow::check()
{
    CheckResult result;
    const FileResult<> read = CheckSavedTable(conjugator_, cardOnly_->isChecked(), result);
    // The model takes this result even when the reading failed, so rows from an earlier check
    // never stay on show. Passing the box's state here also spares showRows() a second reset.
    model_.show(std::move(result), unknown_->isChecked());
    showRows();
    // Must follow showRows(), which writes the counts into the same label and would cover the
    // failure message.
    if (!read)
        status_->setText(quillane::messages::CannotCheck(*read.failure));
}

void CheckWindow::showRows()
{
    // True when the box has just been toggled; after check() the two already agree. The model is
    // given a copy of its own result, as show() takes its argument over.
    if (model_.showsUnknown() != unknown_->isChecked())
        model_.show(CheckResult(model_.result()), unknown_->isChecked());
    // Both counts are given whichever list is on show: with 12 differences and 3 unknown verbs,
    // ticking the box leaves 3 rows, but the status still tells of 12 and 3.
    const CheckResult &result = model_.result();
    QString status = messages::DifferenceCount(static_cast<int>(result.differences.size()));
    if (!result.unknown.empty())
        status += QStringLiteral("　") + messages::UnknownCount(static_cast<int>(result.unknown.size()));
    status_->setText(status);
    // Without a current row, openCurrent() and spokenText() have nothing to work on. An empty list
    // leaves none.
    if (model_.rowCount() > 0)
        results_->setCurrentIndex(model_.index(0, 0));
}

void CheckWindow::openCurrent()
{
    const QModelIndex current = results_->currentIndex();
    if (!current.isValid())
        return;
    const auto row = static_cast<std::size_t>(current.row());
    const CheckResult &result = model_.result();
    // Copies: opening the record may ask about the card's edits first.
    if (model_.showsUnknown()) {
        // The place to open is field 0, the infinitive, and the length leaves out any padding:
        // "aller" selects 5 characters.
        const UnknownVerb verb = result.unknown.at(row);
        open_(verb.record, 0, static_cast<int>(Unpadded(verb.infinitive).size()));
    } else {
        const Difference each = result.differences.at(row);
        open_(each.record, each.field, static_cast<int>(each.stored.size()));
    }
}

QString CheckWindow::spokenText() const
{
    const QModelIndex current = results_->currentIndex();
    if (!current.isValid())
        return {};
    const auto row = static_cast<std::size_t>(current.row());
    const CheckResult &result = model_.result();
    if (model_.showsUnknown())
        return Unpadded(result.unknown.at(row).infinitive).toString();
    return result.differences.at(row).stored;
}

bool CheckWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The key is consumed once the row is opened; passed on, it could make the table emit
    // activated as well and open the same record twice.
    if (watched == results_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openCurrent();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillane::reference
