#pragma once

#include <QFont>

// The program's faces, each with a free fallback for machines without it. Every window shows
// Japanese in the one sans-serif face the card's captions use, and French forms in the boxes'
// Latin face.
namespace quillane::fonts {

QFont PGothic(qreal points); // "ＭＳ Ｐゴシック", else IPAPGothic
// The boxes' face: they hold Western European text only, which reads best in a proportional
// Latin face (a Japanese face gives ’ and « » full-width cells). Japanese text in the same
// place (an input method still composing, a heading) falls back to PGothic.
QFont Latin(qreal points); // DejaVu Sans Condensed, else DejaVu Sans

// The face every window starts from: menus, messages, the help and the status line.
void UseInterfaceFace();

} // namespace quillane::fonts
