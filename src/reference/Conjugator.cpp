#include "Conjugator.h"

#include <algorithm>

namespace quillane::reference {

bool MuteH(const Conjugation &conjugation)
{
    return std::any_of(conjugation.withPronouns.begin(), conjugation.withPronouns.end(),
        [](const QStringList &each) { return !each.isEmpty() && each.front().contains(u"j'"); });
}

Infinitive ParseInfinitive(QStringView typed)
{
    Infinitive out;
    out.bare = typed.toString().simplified().replace(u'\u2019', u'\'').toLower();
    for (const QStringView pronoun : { QStringView(u"se "), QStringView(u"s'") }) {
        if (out.bare.size() > pronoun.size() && out.bare.startsWith(pronoun)) {
            out.bare.remove(0, pronoun.size());
            out.reflexive = true;
            break;
        }
    }
    return out;
}

} // namespace quillane::reference
