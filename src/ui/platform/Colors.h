#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// The program's fixed colours and how a widget takes one.
namespace quillane::colors {

inline const QColor Blue(0, 0, 255);
inline const QColor LightYellow(255, 255, 128);
// What is right and what is wrong, wherever the program judges or warns: a verdict, a letter
// that differs, a form an import would take away, the charts of the answers.
inline const QColor Right(0x00, 0x70, 0x00);
inline const QColor Wrong(0xc0, 0x00, 0x00);
// Nearly right: an answer wrong only in its accents.
inline const QColor Slip(0xe0, 0x9a, 0x1a);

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
