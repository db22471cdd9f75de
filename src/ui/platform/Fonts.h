#pragma once

#include <QFont>

// The program's two faces, each with a free fallback for machines without it.
namespace quillane::fonts {

QFont Mincho(qreal points); // "ＭＳ 明朝", else IPAMincho
QFont PGothic(qreal points); // "ＭＳ Ｐゴシック", else IPAPGothic

} // namespace quillane::fonts
