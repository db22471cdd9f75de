#pragma once

#include <QAbstractTableModel>

#include <array>
#include <vector>

namespace quillane {

// The list's cells in grid coordinates: grid row 0 is the header row and grid column 0 the
// number column. The view shows grid row 0 as its horizontal header and grid column 0 as its
// vertical header, so model row r is grid row r + 1 and model column c is grid column c + 1.
class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int Columns = 6;
    using GridRow = std::array<QString, Columns>;

    explicit GridModel(QObject *parent = nullptr);

    int gridRows() const { return static_cast<int>(rows_.size()); }
    const QString &cell(int row, int col) const;
    void setCell(int row, int col, const QString &text);
    // Inserts `cells` as grid row `row`; the rows from there on move down.
    void insertGridRow(int row, GridRow cells);

    // Between these, insertions are not announced row by row: the view hears of one reset.
    void beginBulkInsert();
    void endBulkInsert();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<GridRow> rows_;
    bool bulk_ = false;
};

} // namespace quillane
