#include "NumberHeader.h"

#include <QEvent>

namespace quillane {

NumberHeader::NumberHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
{
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHighlightSections(false);
    numberWidth_ = fontMetrics().horizontalAdvance(QStringLiteral(" 32767")) + 8;
}

QSize NumberHeader::sectionSizeFromContents(int) const
{
    return { numberWidth_, defaultSectionSize() };
}

void NumberHeader::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        numberWidth_ = fontMetrics().horizontalAdvance(QStringLiteral(" 32767")) + 8;
    QHeaderView::changeEvent(event);
}

} // namespace quillane
