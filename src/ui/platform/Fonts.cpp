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

QStringList MinchoFamilies()
{
    return { QStringLiteral("ＭＳ 明朝"), QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho"),
        QStringLiteral("IPA明朝") };
}

} // namespace

QFont Mincho(qreal points)
{
    return Face(MinchoFamilies(), points);
}

QFont PGothic(qreal points)
{
    return Face({ QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                    QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック") },
        points);
}

QFont Latin(qreal points)
{
    // Condensed, a word of sixteen letters still reads whole in a box.
    return Face(QStringList { QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans") }
            + MinchoFamilies(),
        points);
}

} // namespace quillane::fonts
