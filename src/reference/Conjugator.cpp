/*
 * Normalises an infinitive for lookup and splits off its reflexive pronoun.
 */
#include "Conjugator.h"

namespace quillane::reference {

Infinitive ParseInfinitive(QStringView typed)
{
    Infinitive out;
    out.bare = typed.toString().simplified().replace(u'\u2019', u'\'').toLower();
    for (const QStringView pronoun : { QStringView(u"se "), QStringView(u"s'") }) {
        // Something must remain after the pronoun: "S’habiller" gives "habiller", while "s'" alone
        // stays whole.
        if (out.bare.size() > pronoun.size() && out.bare.startsWith(pronoun)) {
            out.bare.remove(0, pronoun.size());
            out.reflexive = true;
            break;
        }
    }
    return out;
}

} // namespace quillane::reference
