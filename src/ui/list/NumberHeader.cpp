/*
 * A vertical header that answers size requests from one stored width, measured at construction and
 * again when the font changes.
 */
#include "NumberHeader.h"

#include "state/RecordOperations.h"
#include "verbfile/VerbFile.h"

#include <QEvent>

namespace quillane {

NumberHeader::NumberHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
{
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHighlightSections(false);
    numberWidth_ = widestNumber();
}

int NumberHeader::widestNumber() const
{
    // Wide enough for the largest record number, with room for the section's margins.
    return fontMetrics().horizontalAdvance(ListNumberText(MaxRecords)) + 8;
}

QSize NumberHeader::sectionSizeFromContents(int) const
{
    return { numberWidth_, defaultSectionSize() };
}

void NumberHeader::changeEvent(QEvent *event)
{
    // Renewed before the base class handles the change, so a size asked for during that handling
    // already fits the new font.
    if (event->type() == QEvent::FontChange)
        numberWidth_ = widestNumber();
    QHeaderView::changeEvent(event);
}

} // namespace quillane
