#include "GridModel.h"

namespace quillane {

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent), rows_(2) { }

const QString &GridModel::cell(int row, int col) const
{
    return rows_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
}

void GridModel::setCell(int row, int col, const QString &text)
{
    rows_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col)) = text;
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

void GridModel::insertGridRow(int row, GridRow cells)
{
    Q_ASSERT(row >= 1 && row <= gridRows());
    if (!bulk_)
        beginInsertRows({}, row - 1, row - 1);
    rows_.insert(rows_.begin() + row, std::move(cells));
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
