#include "GridModel.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace quillane {

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent), rows_ { makeRow({}), makeRow({}) } { }

const char16_t *GridModel::store(QStringView text)
{
    if (text.isEmpty())
        return u"";
    if (text.size() > BlockUnits) { // a block of its own, kept before the block being filled
        auto own = std::unique_ptr<char16_t[]>(new char16_t[std::size_t(text.size())]);
        std::copy_n(text.utf16(), text.size(), own.get());
        const char16_t *at = own.get();
        blocks_.insert(blocks_.empty() ? blocks_.end() : blocks_.end() - 1, std::move(own));
        return at;
    }
    if (blocks_.empty() || blockUsed_ + text.size() > BlockUnits) {
        blocks_.push_back(std::unique_ptr<char16_t[]>(new char16_t[std::size_t(BlockUnits)]));
        blockUsed_ = 0;
    }
    char16_t *at = blocks_.back().get() + blockUsed_;
    std::copy_n(text.utf16(), text.size(), at);
    blockUsed_ += text.size();
    return at;
}

namespace {

// Where the first `max` tabs of text[0, size) lie, in order; returns how many there are. Four
// units at a time: a row of 32767 is searched at every start.
int FindTabs(const char16_t *text, qint32 size, qint32 *positions, int max)
{
    constexpr std::uint64_t Tabs = 0x0009000900090009u;
    constexpr std::uint64_t Low15 = 0x7FFF7FFF7FFF7FFFu;
    int found = 0;
    qint32 i = 0;
    for (; i + 4 <= size && found < max; i += 4) {
        std::uint64_t word;
        std::memcpy(&word, text + i, sizeof word);
        const std::uint64_t x = word ^ Tabs; // a tab becomes a zero unit
        std::uint64_t zeros = ~(((x & Low15) + Low15) | x | Low15); // top bit of each zero unit
        while (zeros && found < max) {
            positions[found++] = i + std::countr_zero(zeros) / 16;
            zeros &= zeros - 1;
        }
    }
    for (; i < size && found < max; ++i) {
        if (text[i] == u'\t')
            positions[found++] = i;
    }
    return found;
}

} // namespace

GridModel::GridRow GridModel::makeRow(QStringView item)
{
    GridRow row;
    row.text = store(item);
    const qint32 size = qint32(item.size());
    std::array<qint32, Columns - 1> tabs;
    const int pieces = FindTabs(row.text, size, tabs.data(), Columns - 1) + 1;
    qint32 at = 0;
    for (int col = 0; col < pieces; ++col) {
        const qint32 end = col < pieces - 1 ? tabs[std::size_t(col)] : size;
        row.starts[std::size_t(col)] = at;
        row.lengths[std::size_t(col)] = end - at;
        at = end + 1;
    }
    return row; // missing pieces are empty cells; pieces past the last column are ignored
}

bool GridModel::hasCell(int row, int col) const
{
    return row >= 0 && row < gridRows() && col >= 0 && col < Columns;
}

QStringView GridModel::cellView(int row, int col) const
{
    if (!hasCell(row, col))
        return {};
    const GridRow &r = rows_[std::size_t(row)];
    return QStringView(r.text + r.starts[std::size_t(col)], r.lengths[std::size_t(col)]);
}

QString GridModel::cell(int row, int col) const
{
    return cellView(row, col).toString();
}

void GridModel::setCell(int row, int col, const QString &text)
{
    if (!hasCell(row, col))
        return;
    QString item;
    for (int c = 0; c < Columns; ++c) {
        if (c > 0)
            item += u'\t';
        item += c == col ? QStringView(text) : cellView(row, c);
    }
    rows_[std::size_t(row)] = makeRow(item);
    if (bulk_)
        return;
    if (row == 0 && col == 0)
        return; // the corner has no section of its own
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    else if (col == 0)
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    else
        emit dataChanged(index(row - 1, col - 1), index(row - 1, col - 1), { Qt::DisplayRole });
}

void GridModel::insertGridRow(int row, QStringView item)
{
    // Never above the header row; a row asked for past the end goes last.
    row = std::clamp(row, 1, gridRows());
    if (!bulk_)
        beginInsertRows({}, row - 1, row - 1);
    rows_.insert(rows_.begin() + row, makeRow(item));
    if (!bulk_)
        endInsertRows();
}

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
