#pragma once

#include "state/RecordOperations.h"
#include "verbfile/VerbRecord.h"

#include <QAbstractTableModel>

#include <array>
#include <cstddef>
#include <vector>

namespace quillane {

// The list's rows in grid coordinates: grid row 0 is the header row and grid column 0 the
// number column. The view shows grid row 0 as its horizontal header and grid column 0 as its
// vertical header, so model row r is grid row r + 1 and model column c is grid column c + 1.
//
// A row is a few bytes saying what it shows. The rows of the first build show their records as
// the file holds them, read a block at a time when the view asks for them, so opening a file
// of 32,767 verbs reads only the rows in view. A row the record state sets (a save, an import)
// keeps its number and header fields here, as it was handed over.
class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int Columns = 1 + HeaderFieldCount;

    explicit GridModel(QObject *parent = nullptr);

    int gridRows() const { return static_cast<int>(rows_.size()) + 1; }
    // Rows outside the grid read as empty and ignore what is set: the record state can name a
    // row the list does not have (the file grown by someone else), and that is no reason to end.
    bool hasRow(int row) const { return row >= 1 && row < gridRows(); }
    QString cell(int row, int col) const;

    void setHeaderText(int col, const QString &text);
    void setNewEntryRow(int row, const QString &mark);
    void setRecordRow(int row, int number, const VerbRecord &record);
    // Insert rows at grid row `row`; the rows from there on move down. A row past the end is
    // added last, and none goes above the header row.
    void insertEmptyRow(int row);
    void insertRecordRow(int row, int number, const VerbRecord &record);
    void insertFileRows(int row, int count);
    // Takes grid row `row` out, the rows after it moving up; the header row stays.
    void removeGridRow(int row);
    // Rows `row` to `row + count - 1` show the records of their numbers as the file holds them.
    void showFileRows(int row, int count);

    // Between these, insertions are not announced row by row: the view hears of one reset.
    void beginBulkInsert();
    void endBulkInsert();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct GridRow {
        enum class Kind : unsigned char { Empty, NewEntry, FileRecord, Kept };
        Kind kind = Kind::Empty;
        int index = 0; // FileRecord: the record's number; Kept: the place in kept_
    };
    struct KeptRow {
        int number;
        ListFields fields;
    };
    // Records read from the file for the rows in view, a block at a time. What the program
    // writes reaches its rows through the record state, and a row reads its record by number,
    // so neither a save nor an inserted row makes a block read stale.
    struct Block {
        static constexpr int Rows = 64;
        int first = 0; // 0: nothing held
        bool read = false;
        std::array<ListFields, Rows> fields;
    };

    GridRow &at(int row) { return rows_[static_cast<std::size_t>(row - 1)]; }
    const GridRow &at(int row) const { return rows_[static_cast<std::size_t>(row - 1)]; }
    const ListFields *fileFields(int number) const;
    static void keep(KeptRow &kept, int number, const VerbRecord &record);
    void insertRow(int row, GridRow content);
    void rowChanged(int row);

    std::array<QString, Columns> headers_;
    QString newEntryMark_;
    std::vector<GridRow> rows_;
    std::vector<KeptRow> kept_;
    mutable std::array<Block, 2> blocks_;
    mutable std::size_t nextBlock_ = 0;
    bool bulk_ = false;
};

} // namespace quillane
