/*
 * Builds fonts from ordered family lists: Qt uses the first family installed and turns to later
 * ones for characters it lacks. Latin therefore puts its own faces before the Gothic ones.
 */
#include "Fonts.h"

#include <QApplication>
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

QStringList GothicFamilies()
{
    // The first two names are one font, which a system may list under either.
    return { QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
        QStringLiteral("IPA Pゴシック") };
}

} // namespace

QFont PGothic(qreal points)
{
    return Face(GothicFamilies(), points);
}

QFont Latin(qreal points)
{
    // Condensed, a word of sixteen letters still reads whole in a box.
    return Face(QStringList { QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans") }
            + GothicFamilies(),
        points);
}

void UseInterfaceFace()
{
    QApplication::setFont(PGothic(9));
}

} // namespace quillane::fonts
