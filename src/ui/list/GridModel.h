#pragma once

#include <QAbstractTableModel>

#include <array>
#include <memory>
#include <vector>

namespace quillane {

// The list's cells in grid coordinates: grid row 0 is the header row and grid column 0 the
// number column. The view shows grid row 0 as its horizontal header and grid column 0 as its
// vertical header, so model row r is grid row r + 1 and model column c is grid column c + 1.
class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int Columns = 6;

    explicit GridModel(QObject *parent = nullptr);

    int gridRows() const { return static_cast<int>(rows_.size()); }
    // Cells outside the grid read as empty and ignore what is set: the record state can name a
    // row the list does not have (the file grown by someone else), and that is no reason to end.
    bool hasCell(int row, int col) const;
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString &text);
    // Inserts grid row `row` from `item`, its cells separated by tabs (pieces beyond the last
    // column dropped); the rows from there on move down. A row past the end is added last.
    void insertGridRow(int row, QStringView item);

    // Between these, insertions are not announced row by row: the view hears of one reset.
    void beginBulkInsert();
    void endBulkInsert();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // Row texts live side by side in large blocks, so 32767 rows cost a few allocations, not
    // one each. A row whose cell changes gets a new text; the old one is left unused.
    struct GridRow {
        const char16_t *text = nullptr;
        std::array<qint32, Columns> starts {};
        std::array<qint32, Columns> lengths {};
    };
    GridRow makeRow(QStringView item);
    const char16_t *store(QStringView text);
    QStringView cellView(int row, int col) const;

    static constexpr qsizetype BlockUnits = 1 << 16;
    std::vector<std::unique_ptr<char16_t[]>> blocks_;
    qsizetype blockUsed_ = 0;
    std::vector<GridRow> rows_;
    bool bulk_ = false;
};

} // namespace quillane
