#pragma once

class QFontMetrics;
class QTableView;

namespace quillane {

// A table of places found, a row each, as the find and the reference check list them: whole rows
// chosen one at a time and never edited, no grid, the headers to the left, the last column
// taking the rest; rows of one height in the table's font, never measured one by one, as a broad
// search lists hundreds of thousands.
void SetUpResultTable(QTableView *table);

// The width of a column that names a record's fields: the widest name and a margin.
int FieldNameColumnWidth(const QFontMetrics &metrics);

} // namespace quillane
