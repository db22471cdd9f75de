#pragma once

#include "state/Views.h"
#include "verbfile/VerbRecord.h"

#include <QTableView>

namespace quillane {

class GridModel;

// The list's grid, over a model of our own. Grid row 0 (the headers) and grid column 0 (the
// numbers) are the view's headers, so they stay in view and are never the current cell.
class VerbGrid : public QTableView, public ListGrid {
    Q_OBJECT

public:
    explicit VerbGrid(QWidget *parent = nullptr);

    int row() const override { return row_; }
    void setRow(int row) override;
    void setColumnWidth(int col, qint32 twips) override;
    double textWidthTwips(const QString &text) const override;
    void setHeaderText(int col, const QString &text) override;
    void setNewEntryRow(int row, const QString &mark) override;
    void setRecordRow(int row, int number, const VerbRecord &record) override;
    void insertEmptyRow(int row) override;
    void removeRow(int row) override;
    void insertRecordRow(int row, int number, const VerbRecord &record) override;
    void insertFileRows(int row, int count) override;
    void showFileRows(int row, int count) override;

    // The first build: rows are added without the view paying for each one.
    void beginBuild();
    void endBuild();

    // What a cell shows, the headers at row 0 and column 0.
    QString cellText(int row, int col) const;
    int gridRows() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showCurrentCell();
    void widenToHeader(int section);
    void showInfinitives();
    int newEntryRow() const; // always the last row
    // Makes the cell current, scrolling up or down as far as its row needs and never sideways.
    void makeCurrent(const QModelIndex &index);

    GridModel *model_;
    bool built_ = false;
    int row_ = 0;
    int col_ = 0;
};

} // namespace quillane
