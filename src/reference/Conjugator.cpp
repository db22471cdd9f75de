/*
 * Works out how subject and reflexive pronouns attach to a French verb form, from plain strings
 * and without changeable state. A typed infinitive is first cleaned and parted from its reflexive
 * pronoun, which makes it ready for a lookup; the conjugation that comes back then tells about the
 * h, and that answer is handed to the elision test.
 */
#include "Conjugator.h"

#include <algorithm>
#include <array>

namespace quillane::reference {

bool MuteH(const Conjugation &conjugation)
{
    // A verb that starts with a vowel gives true as well, which does not matter, as Elides uses
    // the answer for an h alone. A conjugation made without pronouns has empty lists here and
    // gives false.
    return std::any_of(conjugation.withPronouns.begin(), conjugation.withPronouns.end(),
        [](const QStringList &each) { return !each.isEmpty() && each.front().contains(u"j'"); });
}

Infinitive ParseInfinitive(QStringView typed)
{
    Infinitive out;
    out.bare = typed.toString().simplified().replace(u'\u2019', u'\'').toLower();
    // The size must be greater than the pronoun's, so a lone "s'" stays as typed and taking the
    // pronoun off never leaves an empty infinitive.
    for (const QStringView pronoun : { QStringView(u"se "), QStringView(u"s'") }) {
        if (out.bare.size() > pronoun.size() && out.bare.startsWith(pronoun)) {
            out.bare.remove(0, pronoun.size());
            out.reflexive = true;
            break;
        }
    }
    return out;
}

qsizetype PronounsLength(QStringView form)
{
    static const std::array<QString, 12> Subjects = { QStringLiteral("je "), QStringLiteral("j'"),
        QStringLiteral("j\u2019"), QStringLiteral("tu "), QStringLiteral("il "), QStringLiteral("elle "),
        QStringLiteral("on "), QStringLiteral("nous "), QStringLiteral("vous "), QStringLiteral("ils "),
        QStringLiteral("elles "), QStringLiteral("il/elle ") };
    static const std::array<QString, 3> Que
        = { QStringLiteral("que "), QStringLiteral("qu'"), QStringLiteral("qu\u2019") };
    qsizetype lead = 0;
    while (lead < form.size() && form.at(lead).isSpace())
        ++lead;
    QStringView text = form.mid(lead);
    // Most forms are told apart by their first letter alone: the table is read whole.
    if (text.isEmpty() || !QStringView(u"jJtTiIeEoOnNvVqQ").contains(text.front()))
        return 0;
    // The words end in a blank or an apostrophe, so "tu " does not match "tuer" and "il " does not
    // match "il/elle ".
    const auto prefix = [&text](const auto &words) -> qsizetype {
        for (const QString &word : words) {
            if (text.startsWith(word, Qt::CaseInsensitive))
                return word.size();
        }
        return 0;
    };
    const qsizetype que = prefix(Que);
    text = text.mid(que);
    const qsizetype subject = prefix(Subjects);
    // Leading blanks count only when a pronoun follows them: " que je parle" gives 1 + 4 + 3 = 8,
    // but " parle" gives 0.
    return que + subject == 0 ? 0 : lead + que + subject;
}

bool Elides(QStringView form, bool muteH)
{
    if (form.isEmpty())
        return false;
    const QChar first = form.front().toLower();
    return first == u'h' ? muteH : QStringView(u"aàâäeéèêëiîïoôöuùûüyœæ").contains(first);
}

bool IsSubjunctive(int block)
{
    // The present and the imperfect of the subjunctive, in the order of the card.
    return block == 3 || block == 4;
}

} // namespace quillane::reference
