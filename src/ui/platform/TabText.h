#pragma once

#include <QAbstractItemModel>
#include <QStringList>

namespace quillane {

// A block of a table's cells as a spreadsheet pastes it: one line a row, cells parted by tabs,
// with the column headers first when asked. A tab inside a cell becomes a blank so that it
// cannot start a column of its own. Header-only: the history window's module links no more
// than Qt.
inline QString TabSeparatedText(const QAbstractItemModel &model, int firstRow, int lastRow, int firstColumn,
    int lastColumn, bool withHeaders)
{
    QString out;
    const auto line = [&](auto cellAt) {
        QStringList cells;
        for (int c = firstColumn; c <= lastColumn; ++c)
            cells.append(cellAt(c).replace(u'\t', u' '));
        out += cells.join(u'\t') + u'\n';
    };
    if (withHeaders)
        line([&](int c) { return model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(); });
    for (int r = firstRow; r <= lastRow; ++r)
        line([&](int c) { return model.index(r, c).data(Qt::DisplayRole).toString(); });
    return out;
}

} // namespace quillane
