/*
 * Presents an import plan as flat table rows and keeps the user's ticks. The constructor walks the
 * plan once to record where each verb's rows start; data() then searches those starts to turn a
 * row into a verb and a change, and reads the texts from the plan. After construction, ticks
 * change through setData(), which keeps the two ticked counts in step with the flags. The plan is
 * held by reference and must stay alive and unchanged while the model is used, or the recorded
 * starts no longer fit it.
 */
#include "ImportPreviewModel.h"

#include "csv/CsvMessages.h"
#include "state/Messages.h"
#include "ui/platform/Colors.h"
#include "verbfile/FieldNames.h"

#include <algorithm>

#include <QColor>
#include <QLocale>
#include <QStringList>

namespace quillane {

namespace {

// What a form taken away shows in place of the form after. A change the user should look at
// before writing it (a form taken away, a corrected form put back, a verb added again) is marked
// in the colour of what is wrong.
const char16_t *const EmptiedText = u"（空欄になります）";
// The verbs' rows stand out a little from their fields' rows below them.
const QColor VerbRowColor(0xEE, 0xF2, 0xF8);

} // namespace

ImportPreviewModel::ImportPreviewModel(const csv::ImportPlan &plan, QObject *parent)
    : QAbstractTableModel(parent), plan_(plan)
{
    ticks_.reserve(plan.writes.size());
    starts_.reserve(plan.writes.size() + 1);
    int row = 0;
    // A verb takes one row plus one for each change. Two writes with 2 and 3 changes start at rows
    // 0 and 3, and the closing entry is 7, the row count.
    for (const csv::ImportPlan::Write &w : plan.writes) {
        const bool ticked = w.startsTicked();
        ticks_.push_back(ticked);
        (w.added ? tickedAdded_ : tickedReplaced_) += ticked ? 1 : 0;
        starts_.push_back(row);
        row += 1 + csv::ImportPlan::changeCount(w);
    }
    starts_.push_back(row);
}

// Finds the last start not after `row`: with starts_ 0, 3, 7, row 2 gives verb 0 and row 4 gives
// verb 1. The closing entry is left out of the search, as no verb starts there. `row` must be a
// row of the table; with no writes there is no verb to return.
std::size_t ImportPreviewModel::verbAt(int row) const
{
    return static_cast<std::size_t>(
        std::upper_bound(starts_.begin(), starts_.end() - 1, row) - starts_.begin() - 1);
}

bool ImportPreviewModel::isVerbRow(int row) const
{
    return starts_[verbAt(row)] == row;
}

int ImportPreviewModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children; answering the full count for a valid parent would repeat the table
    // under its own rows.
    return parent.isValid() ? 0 : starts_.back();
}

int ImportPreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ImportPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const std::size_t verb = verbAt(index.row());
    // The verb's own row gives -1 and its changes count from 0: with a start of 3, row 3 gives -1
    // and row 5 gives 1, the second change.
    const int k = index.row() - starts_[verb] - 1;
    if (k < 0)
        return verbData(verb, index.column(), role);
    return fieldData(verb, k, index.column(), role);
}

int ImportPreviewModel::emptiedCount(const csv::ImportPlan::Write &write) const
{
    int emptied = 0;
    for (int k = 0; k < csv::ImportPlan::changeCount(write); ++k)
        emptied += plan_.change(write, k).empties() ? 1 : 0;
    return emptied;
}

QVariant ImportPreviewModel::verbData(std::size_t verb, int column, int role) const
{
    const csv::ImportPlan::Write &w = write(verb);
    // No other cell answers this role, because a view draws a check box where the role has a
    // value.
    if (role == Qt::CheckStateRole && column == Number)
        return ticks_[verb] ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::BackgroundRole)
        return VerbRowColor;
    if (column == After && role == Qt::ForegroundRole) {
        // Colour and text both come from notes(), so the cell is marked just when it says
        // something. An empty QVariant leaves the view's own colour.
        if (notes(w).isEmpty())
            return {};
        return colors::Wrong;
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case Number:
        return QLocale(QLocale::Japanese).toString(w.number);
    case Infinitive:
        return plan_.knownInfinitive(w).toString();
    case Box:
        return w.added ? QStringLiteral("追加") : QStringLiteral("置き換え");
    case After:
        return notes(w);
    default:
        return {};
    }
}

QString ImportPreviewModel::notes(const csv::ImportPlan::Write &write) const
{
    QStringList notes;
    // Emptied fields are counted only where a record is replaced, as an added verb takes no form
    // away.
    if (const int emptied = write.added ? 0 : emptiedCount(write); emptied > 0)
        notes << QStringLiteral("空欄になる欄 %1").arg(emptied);
    if (write.reverts != 0)
        notes << csv::messages::PutsBackADifference();
    if (write.sameInfinitive != 0)
        notes << csv::messages::SameInfinitive(write.sameInfinitive);
    return notes.join(u'・');
}

QVariant ImportPreviewModel::fieldData(std::size_t verb, int k, int column, int role) const
{
    const csv::ImportPlan::Change change = plan_.change(write(verb), k);
    if (role == Qt::ForegroundRole && column == After) {
        if (!change.empties() && !change.reverts)
            return {};
        return colors::Wrong;
    }
    // The cell shows just the new form, so the reason for its colour goes into the tooltip. A form
    // taken away explains itself by its placeholder.
    if (role == Qt::ToolTipRole && column == After && change.reverts)
        return csv::messages::PutsBackADifference();
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case Box:
        return FieldName(change.field);
    case Now:
        return change.now.toString();
    case After:
        return change.empties() ? QString::fromUtf16(EmptiedText) : change.after.toString();
    default:
        return {};
    }
}

bool ImportPreviewModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !isVerbRow(index.row()) || index.column() != Number || role != Qt::CheckStateRole)
        return false;
    const std::size_t verb = verbAt(index.row());
    const bool ticked = value.value<Qt::CheckState>() == Qt::Checked;
    // Setting the tick it already has succeeds without a signal; going on would count the verb
    // twice.
    if (ticks_[verb] == ticked)
        return true;
    // Flag and count are both settled before the signals, because the dialog reads the counts
    // while handling ticksChanged. Unticking one of 5 ticked replacements takes tickedReplaced_ to
    // 4.
    ticks_[verb] = ticked;
    (write(verb).added ? tickedAdded_ : tickedReplaced_) += ticked ? 1 : -1;
    emit dataChanged(index, index, { Qt::CheckStateRole });
    emit ticksChanged();
    return true;
}

Qt::ItemFlags ImportPreviewModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The same cells that setData() accepts; the two conditions have to agree.
    if (index.column() == Number && isVerbRow(index.row()))
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Number:
        return NumberHeading();
    case Infinitive:
        return FieldName(0);
    case Box:
        return PlaceHeading();
    case Now:
        return QStringLiteral("いまの形");
    case After:
        return QStringLiteral("読み込み後の形");
    default:
        return {};
    }
}

} // namespace quillane
