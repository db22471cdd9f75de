#include "French.h"

namespace quillane::judge {

Elision ElisionBefore(QStringView word)
{
    if (word.isEmpty())
        return Elision::Never;
    const QChar first = word.front().toLower();
    if (first == u'h')
        return Elision::Either;
    return QStringView(u"aàâäeéèêëiîïoôöuùûüyœæ").contains(first) ? Elision::Always : Elision::Never;
}

bool IsSubjunctive(int block)
{
    // The present and the imperfect of the subjunctive, in the order of the card.
    return block == 3 || block == 4;
}

} // namespace quillane::judge
