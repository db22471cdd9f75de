/*
 * Feeds a table view from a grid whose row 0 and column 0 are headings, so that grid row r and
 * column c are row r - 1 and column c - 1 of the model. Each entry of rows_ says where its text
 * comes from: nowhere, the new entry mark, a file record read in blocks when it is asked for, or a
 * copy in kept_. cell() resolves this for data() and headerData() alike. Changes are signalled one
 * by one, except between beginBulkInsert and endBulkInsert, where a single reset covers them.
 */
#include "GridModel.h"

#include <algorithm>

namespace quillane {

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent), rows_(1) { }

QString GridModel::cell(int row, int col) const
{
    if (col < 0 || col >= Columns)
        return {};
    if (row == 0)
        return headers_[static_cast<std::size_t>(col)];
    if (!hasRow(row))
        return {};
    const GridRow &r = at(row);
    int number = 0;
    const ListFields *fields = nullptr;
    switch (r.kind) {
    case GridRow::Kind::Empty:
        return {};
    case GridRow::Kind::NewEntry:
        return col == 1 ? newEntryMark_ : QString();
    case GridRow::Kind::FileRecord:
        number = r.index;
        fields = fileFields(number);
        break;
    case GridRow::Kind::Kept:
        number = kept_[static_cast<std::size_t>(r.index)].number;
        fields = &kept_[static_cast<std::size_t>(r.index)].fields;
        break;
    }
    // The number is shown even when the record could not be read; its fields then stay empty.
    if (col == 0)
        return ListNumberText(number);
    // A field shows all its 20 units as stored, a tab among them included.
    return fields ? FieldText((*fields)[static_cast<std::size_t>(col - 1)]) : QString();
}

const ListFields *GridModel::fileFields(int number) const
{
    // The first record of the block that holds `number`: with blocks of 32 rows, record 40 gives
    // 40 - 39 % 32 = 33.
    const int first = number - (number - 1) % Block::Rows;
    auto held
        = std::find_if(blocks_.begin(), blocks_.end(), [first](const Block &b) { return b.first == first; });
    // On a miss the blocks are overwritten in turn, so a pointer returned earlier may then show
    // other records; cell() uses it at once. A failed read is held as well and is not tried again
    // at each repaint.
    if (held == blocks_.end()) {
        held = blocks_.begin() + static_cast<std::ptrdiff_t>(nextBlock_);
        nextBlock_ = (nextBlock_ + 1) % blocks_.size();
        held->first = first;
        held->read = ReadListRows(first, held->fields);
    }
    return held->read ? &held->fields[static_cast<std::size_t>(number - first)] : nullptr;
}

void GridModel::setHeaderText(int col, const QString &text)
{
    if (col < 0 || col >= Columns)
        return;
    headers_[static_cast<std::size_t>(col)] = text;
    if (!bulk_ && col > 0) // the corner has no section of its own
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
}

void GridModel::setNewEntryRow(int row, const QString &mark)
{
    if (!hasRow(row))
        return;
    newEntryMark_ = mark;
    at(row) = GridRow { GridRow::Kind::NewEntry, 0 };
    rowChanged(row);
}

void GridModel::keep(KeptRow &kept, int number, const VerbRecord &record)
{
    kept.number = number;
    for (int f = 0; f < HeaderFieldCount; ++f)
        kept.fields[static_cast<std::size_t>(f)] = record.field(f);
}

void GridModel::setRecordRow(int row, int number, const VerbRecord &record)
{
    if (!hasRow(row))
        return;
    GridRow &r = at(row);
    // Rows point into kept_ by index, so its entries must not be erased or reordered.
    if (r.kind != GridRow::Kind::Kept) { // a row saved again keeps its place
        r = GridRow { GridRow::Kind::Kept, static_cast<int>(kept_.size()) };
        kept_.emplace_back();
    }
    keep(kept_[static_cast<std::size_t>(r.index)], number, record);
    rowChanged(row);
}

void GridModel::rowChanged(int row)
{
    if (bulk_)
        return;
    emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    emit dataChanged(index(row - 1, 0), index(row - 1, Columns - 2), { Qt::DisplayRole });
}

void GridModel::insertEmptyRow(int row)
{
    insertRow(row, GridRow {});
}

void GridModel::insertRecordRow(int row, int number, const VerbRecord &record)
{
    keep(kept_.emplace_back(), number, record);
    // The copy is in kept_ before the row is inserted, because the view may ask for the row's text
    // as soon as the insertion ends.
    insertRow(row, GridRow { GridRow::Kind::Kept, static_cast<int>(kept_.size()) - 1 });
}

void GridModel::insertFileRows(int row, int count)
{
    row = std::clamp(row, 1, gridRows());
    if (!bulk_)
        beginInsertRows({}, row - 1, row + count - 2);
    std::vector<GridRow> added(static_cast<std::size_t>(std::max(count, 0)));
    // Each new row shows the record of its own grid row: 3 rows at row 5 show records 5, 6 and 7.
    for (int k = 0; k < count; ++k)
        added[static_cast<std::size_t>(k)] = GridRow { GridRow::Kind::FileRecord, row + k };
    rows_.insert(rows_.begin() + (row - 1), added.begin(), added.end());
    if (!bulk_)
        endInsertRows();
}

// Turns rows that exist into file rows, row r showing record r, and cuts the range to the grid.
// Setting a block's `first` to 0 matches no record, as blocks begin at 1 or later, so the next
// look reads the file.
void GridModel::showFileRows(int row, int count)
{
    const int first = std::max(row, 1);
    const int last = std::min(row + count - 1, gridRows() - 1);
    if (first > last)
        return;
    for (int r = first; r <= last; ++r)
        at(r) = GridRow { GridRow::Kind::FileRecord, r };
    // What the blocks hold may be older than the file.
    for (Block &block : blocks_)
        block.first = 0;
    if (bulk_)
        return;
    emit headerDataChanged(Qt::Vertical, first - 1, last - 1);
    emit dataChanged(index(first - 1, 0), index(last - 1, Columns - 2), { Qt::DisplayRole });
}

void GridModel::insertRow(int row, GridRow content)
{
    // A row below 1 goes to the top, and one past the end is appended.
    row = std::clamp(row, 1, gridRows());
    if (!bulk_)
        beginInsertRows({}, row - 1, row - 1);
    rows_.insert(rows_.begin() + (row - 1), content);
    if (!bulk_)
        endInsertRows();
}

void GridModel::removeGridRow(int row)
{
    if (!hasRow(row))
        return;
    if (!bulk_)
        beginRemoveRows({}, row - 1, row - 1);
    // A copy in kept_ stays behind, so the indexes in the other rows still hold.
    rows_.erase(rows_.begin() + (row - 1));
    if (!bulk_)
        endRemoveRows();
}

// Until endBulkInsert the other methods send no signals of their own, so each call needs its
// matching end.
void GridModel::beginBulkInsert()
{
    beginResetModel();
    bulk_ = true;
}

void GridModel::endBulkInsert()
{
    bulk_ = false;
    endResetModel();
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : gridRows() - 1;
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns - 1;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return cell(index.row() + 1, index.column() + 1);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    if (orientation == Qt::Horizontal)
        return section + 1 < Columns ? QVariant(cell(0, section + 1)) : QVariant();
    return section + 1 < gridRows() ? QVariant(cell(section + 1, 0)) : QVariant();
}

} // namespace quillane
