#include "AccentCycle.h"

namespace quillane {

namespace {

// Each cycle returns to its plain letter. Every form is one byte in the data file's code page.
constexpr const char16_t *Cycles[] = {
    u"eéèêë",
    u"EÉÈÊË",
    u"aàâäæ",
    u"AÀÂÄÆ",
    u"cç",
    u"CÇ",
    u"iîï",
    u"IÎÏ",
    u"oôöœ",
    u"OÔÖŒ",
    u"uùûü",
    u"UÙÛÜ",
    u"yÿ",
    u"YŸ",
    u"\"«»",
    u"'’",
};

} // namespace

std::optional<QChar> NextAccentForm(QChar letter)
{
    for (const char16_t *cycle : Cycles) {
        const QStringView forms(cycle);
        const qsizetype at = forms.indexOf(letter);
        if (at >= 0)
            return forms.at((at + 1) % forms.size());
    }
    return std::nullopt;
}

QString FrenchPaletteLetters()
{
    return QStringLiteral("éèêëàâäçîïôöûùüÿœæÉÈÊËÀÂÄÇÎÏÔÖÛÙÜŸŒÆ«»’");
}

} // namespace quillane
