/*
 * Applies one fixed set of view settings to a table, and separately measures the column width that
 * field names need; neither function keeps any state.
 */
#include "ResultTable.h"

#include "verbfile/FieldNames.h"
#include "verbfile/VerbRecord.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace quillane {

void SetUpResultTable(QTableView *table)
{
    table->setShowGrid(false);
    table->setWordWrap(false);
    // Tab moves the focus on to the next widget instead of from cell to cell.
    table->setTabKeyNavigation(false);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView *rows = table->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // The font is read once, here: a font set on the table later leaves the row height unchanged.
    rows->setDefaultSectionSize(QFontMetrics(table->font()).height() + 4);
    QHeaderView *header = table->horizontalHeader();
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(true);
}

int FieldNameColumnWidth(const QFontMetrics &metrics)
{
    // In pixels of the given metrics, which must match the font the column is drawn in: a widest
    // name of 62 gives 70.
    int widest = 0;
    for (int f = 0; f < FieldCount; ++f)
        widest = std::max(widest, metrics.horizontalAdvance(FieldName(f)));
    return widest + 8;
}

} // namespace quillane
