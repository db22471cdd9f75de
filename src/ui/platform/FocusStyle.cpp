/*
 * Lets the wrapped style draw first and then lays a ring over elements whose option has
 * State_HasFocus. Three overrides share Ring because Qt draws buttons, spin and combo boxes, and
 * line edit frames through different calls. UseFocusStyle installs the style for the whole
 * application, once.
 */
#include "FocusStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace quillane {

namespace {

// Two pixels of the highlight colour just inside `rect`.
void Ring(QPainter *painter, const QStyleOption *option, QRect rect)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(option->palette.color(QPalette::Active, QPalette::Highlight), 2));
    // The two-pixel pen straddles the outline, so the outline is inset: a 100 by 30 rect at 0,0
    // becomes 97 by 27 at 2,2.
    painter->drawRect(rect.adjusted(2, 2, -1, -1));
    painter->restore();
}

} // namespace

FocusStyle::FocusStyle() : QProxyStyle(nullptr) { }

void FocusStyle::drawControl(
    ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    const bool marked = element == CE_PushButton || element == CE_CheckBox || element == CE_RadioButton;
    if (marked && (option->state & State_HasFocus))
        Ring(painter, option, option->rect);
}

void FocusStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // Boxes get the ring one pixel further out at the top and left: 100 by 30 at 0,0 ends as 98 by
    // 28 at 1,1.
    if ((control == CC_SpinBox || control == CC_ComboBox) && (option->state & State_HasFocus))
        Ring(painter, option, option->rect.adjusted(-1, -1, 0, 0));
}

void FocusStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_FrameLineEdit && (option->state & State_HasFocus))
        Ring(painter, option, option->rect.adjusted(-1, -1, 0, 0));
}

void UseFocusStyle()
{
    if (!qobject_cast<FocusStyle *>(QApplication::style()))
        QApplication::setStyle(new FocusStyle);
}

} // namespace quillane
