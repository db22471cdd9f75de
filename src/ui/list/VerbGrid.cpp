#include "VerbGrid.h"

#include "GridModel.h"
#include "NumberHeader.h"

#include "state/Commands.h"
#include "ui/platform/Colors.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/Twips.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStylePainter>

#include <algorithm>

namespace quillane {

VerbGrid::VerbGrid(QWidget *parent) : QTableView(parent), model_(new GridModel(this))
{
    setObjectName(QStringLiteral("grdTable"));
    setModel(model_);
    setFont(fonts::Latin(9));
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    colors::Fill(this, Qt::white, QPalette::Base);

    // Fixed row heights: the view never measures 32767 rows.
    setVerticalHeader(new NumberHeader(this));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);

    if (auto *corner = findChild<QAbstractButton *>())
        corner->installEventFilter(this);

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (current.isValid()) {
            row_ = current.row() + 1;
            col_ = current.column() + 1;
        }
    });
    // A click on a number makes that row current in the column already current; a
    // double-click there opens the row as one on its cells does.
    verticalHeader()->setSectionsClickable(true);
    auto currentRow
        = [this](int row) { makeCurrent(model_->index(row, std::max(0, currentIndex().column()))); };
    connect(verticalHeader(), &QHeaderView::sectionPressed, this, currentRow);
    connect(verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [currentRow](int row) {
        currentRow(row);
        OpenListRow();
    });
}

void VerbGrid::setRow(int row)
{
    row_ = row;
    showCurrentCell();
}

void VerbGrid::showCurrentCell()
{
    // The view's current cell follows the grid's, where that cell is not a header. The view
    // scrolls up or down only as far as the row needs and never sideways, so the number and
    // the infinitive stay where the user left them after a save.
    if (row_ >= 1 && col_ >= 1 && row_ < model_->gridRows())
        makeCurrent(model_->index(row_ - 1, col_ - 1));
}

void VerbGrid::makeCurrent(const QModelIndex &index)
{
    QScrollBar *sideways = horizontalScrollBar();
    const int left = sideways->value();
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    sideways->setValue(left);
}

void VerbGrid::setColumnWidth(int col, qint32 twips)
{
    if (col < 1)
        return;
    QTableView::setColumnWidth(col - 1, twips::ToPixels(twips));
    widenToHeader(col - 1);
}

void VerbGrid::widenToHeader(int section)
{
    // No column is narrower than its header: the header names what the column holds.
    const int needed = horizontalHeader()->sectionSizeHint(section);
    if (columnWidth(section) < needed)
        QTableView::setColumnWidth(section, needed);
}

void VerbGrid::showEvent(QShowEvent *event)
{
    // A row made current while the list was put away is scrolled to as the list comes back:
    // up or down as far as the row needs, never sideways, and the infinitives in view.
    const int left = horizontalScrollBar()->value();
    QTableView::showEvent(event);
    horizontalScrollBar()->setValue(left);
    showInfinitives();
}

void VerbGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    showInfinitives();
}

void VerbGrid::showInfinitives()
{
    // Never a view scrolled past its columns: where the infinitive column has gone out of view
    // on the left, the view goes back to the first column.
    if (columnViewportPosition(0) < 0 || columnViewportPosition(0) >= viewport()->width())
        horizontalScrollBar()->setValue(0);
}

double VerbGrid::textWidthTwips(const QString &text) const
{
    return twips::FromPixels(
        QFontMetricsF(parentWidget() ? parentWidget()->font() : font()).horizontalAdvance(text));
}

void VerbGrid::setHeaderText(int col, const QString &text)
{
    model_->setHeaderText(col, text);
    if (col >= 1)
        widenToHeader(col - 1);
}

void VerbGrid::setNewEntryRow(int row, const QString &mark)
{
    model_->setNewEntryRow(row, mark);
}

void VerbGrid::setRecordRow(int row, int number, const VerbRecord &record)
{
    row_ = row;
    col_ = GridModel::Columns - 1;
    // Once built, the new-entry row stays what it is: a record the state numbers there or beyond
    // (the file grown by someone else) has no row of its own to show in.
    if (!built_ || row < newEntryRow())
        model_->setRecordRow(row, number, record);
    showCurrentCell();
}

void VerbGrid::insertEmptyRow(int row)
{
    model_->insertEmptyRow(row);
}

void VerbGrid::removeRow(int row)
{
    model_->removeGridRow(row);
}

void VerbGrid::insertRecordRow(int row, int number, const VerbRecord &record)
{
    model_->insertRecordRow(row, number, record);
}

void VerbGrid::insertFileRows(int row, int count)
{
    model_->insertFileRows(row, count);
}

void VerbGrid::showFileRows(int row, int count)
{
    // The new-entry row stays what it is, as it does for a record set alone.
    model_->showFileRows(row, std::min(count, newEntryRow() - row));
}

void VerbGrid::beginBuild()
{
    model_->beginBulkInsert();
}

void VerbGrid::endBuild()
{
    model_->endBulkInsert();
    built_ = true;
    row_ = 1;
    col_ = 1;
    showCurrentCell();
}

QString VerbGrid::cellText(int row, int col) const
{
    return model_->cell(row, col);
}

int VerbGrid::gridRows() const
{
    return model_->gridRows();
}

int VerbGrid::newEntryRow() const
{
    return model_->gridRows() - 1;
}

void VerbGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        OpenListRow();
    QTableView::keyPressEvent(event);
}

void VerbGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Anywhere in the grid, on a cell or below the last row, opens the current row.
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        OpenListRow();
}

bool VerbGrid::eventFilter(QObject *watched, QEvent *event)
{
    // The corner shows the number column's header, "番号".
    if (event->type() == QEvent::Paint && watched->inherits("QAbstractButton")) {
        auto *corner = static_cast<QWidget *>(watched);
        QStylePainter painter(corner);
        QStyleOptionHeader option;
        option.initFrom(corner);
        option.rect = corner->rect();
        option.text = model_->cell(0, 0);
        option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        painter.drawControl(QStyle::CE_Header, option);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace quillane
