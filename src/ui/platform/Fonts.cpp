#include "Fonts.h"

#include <QStringList>

namespace quillane::fonts {

namespace {

QFont Face(const QStringList &families, qreal points)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

} // namespace

QFont Mincho(qreal points)
{
    return Face({ QStringLiteral("ＭＳ 明朝"), QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho"),
                    QStringLiteral("IPA明朝") },
        points);
}

QFont PGothic(qreal points)
{
    return Face({ QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                    QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック") },
        points);
}

} // namespace quillane::fonts
