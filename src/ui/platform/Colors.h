#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// The program's fixed colours and how a widget takes one.
namespace quillane::colors {

inline const QColor Blue(0, 0, 255);
inline const QColor LightYellow(255, 255, 128);

// Paints `widget`'s `role` (its background by default) in `color`.
inline void Fill(QWidget *widget, const QColor &color, QPalette::ColorRole role = QPalette::Window)
{
    if (role == QPalette::Window)
        widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace quillane::colors
