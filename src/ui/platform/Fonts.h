#pragma once

#include <QFont>

// The program's faces, each with a free fallback for machines without it.
namespace quillane::fonts {

QFont Mincho(qreal points); // "ＭＳ 明朝", else IPAMincho
QFont PGothic(qreal points); // "ＭＳ Ｐゴシック", else IPAPGothic
// The boxes' face: they hold Western European text only, which reads best in a proportional
// Latin face (a Japanese face gives ’ and « » full-width cells). Japanese text an input
// method is still composing falls back to the card's Mincho.
QFont Latin(qreal points); // DejaVu Sans Condensed, else DejaVu Sans

} // namespace quillane::fonts
