#pragma once

#include <QProxyStyle>

namespace quillane {

// The platform's style with a focus mark that can be seen on the program's blue: the button
// or box that has the keyboard is ringed in the style's highlight colour, however the focus
// came there (Tab, Enter from the last box, a command). The style alone draws only a faint
// line, and only after Tab.
class FocusStyle : public QProxyStyle {
    Q_OBJECT

public:
    FocusStyle();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
};

// Every window of the program from now on draws its focus with FocusStyle.
void UseFocusStyle();

} // namespace quillane
