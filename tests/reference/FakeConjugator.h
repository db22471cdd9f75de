/*
 * Conjugates a handful of -er verbs by rule and keeps them in a hash, so that tests get a
 * predictable reference. The constructor builds the whole table through add and then gives payer
 * its second spellings; conjugate merely looks up and returns a copy. Verbs are known by their
 * bare infinitive, exactly as spelt, so reflexive pronouns, capitals and blanks have to be dealt
 * with by the caller.
 */
#pragma once

#include "reference/Conjugator.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <iterator>

// A reference that knows a few -er verbs, conjugated by rule, payer with both of its spellings
// and hâter with its h aspiré: enough to check the comparison and the fill without the real
// library.
class FakeConjugator : public quillane::reference::Conjugator {
public:
    FakeConjugator()
    {
        for (const char16_t *verb : { u"parler", u"aimer", u"laver", u"habiter", u"désapprovisionner" })
            add(QString::fromUtf16(verb));
        // Stored with "je hâte", where habiter has "j'habite"; the pair lets tests tell the two
        // kinds of h apart.
        add(QStringLiteral("hâter"), false);
        // The second spelling of each form with an i: paie/paye, paierai/payerai.
        quillane::reference::Conjugation &payer = add(QStringLiteral("payer"));
        // The -i- spelling goes in front, so "paye" becomes "paie", "paye". Tests rely on that
        // order. A form without "pay" comes out unchanged and gets no second entry.
        auto both = [](QStringList &spellings) {
            if (spellings.isEmpty())
                return;
            QString other = spellings.front();
            other.replace(QStringLiteral("pay"), QStringLiteral("pai"));
            if (other != spellings.front())
                spellings.prepend(other);
        };
        static const QString Endings[] = { QStringLiteral("e"), QStringLiteral("es"), QStringLiteral("ent") };
        // Picks the future and conditional by their "payer" beginning and the mute endings by an
        // exact match, so "payons", "payez" and "payèrent" keep one spelling. The lists in
        // withPronouns are left with the y alone.
        for (QStringList &each : payer.forms) {
            if (!each.isEmpty()
                && (each.front().startsWith(QStringLiteral("payer"))
                    || std::any_of(std::begin(Endings), std::end(Endings),
                        [&](const QString &end) { return each.front() == QStringLiteral("pay") + end; })))
                both(each);
        }
        both(payer.imperative[0]);
    }

    std::optional<quillane::reference::Conjugation> conjugate(QStringView infinitive, bool) const override
    {
        // An exact, case-sensitive lookup: "Parler" or "se laver" would not be found.
        const auto at = verbs_.constFind(infinitive.toString());
        if (at == verbs_.constEnd())
            return std::nullopt;
        return *at;
    }

private:
    // `muteH`: whether an h at the start elides je before it (j'habite, je hâte).
    quillane::reference::Conjugation &add(const QString &infinitive, bool muteH = true)
    {
        using namespace quillane;
        // One row per tense, in the order of the blocks on the card; within a row, the six
        // persons.
        static const std::array<std::array<const char16_t *, 6>, 7> Endings = { {
            { u"e", u"es", u"e", u"ons", u"ez", u"ent" },
            { u"ais", u"ais", u"ait", u"ions", u"iez", u"aient" },
            { u"erai", u"eras", u"era", u"erons", u"erez", u"eront" },
            { u"e", u"es", u"e", u"ions", u"iez", u"ent" },
            { u"asse", u"asses", u"ât", u"assions", u"assiez", u"assent" },
            { u"erais", u"erais", u"erait", u"erions", u"eriez", u"eraient" },
            { u"ai", u"as", u"a", u"âmes", u"âtes", u"èrent" },
        } };
        static const std::array<const char16_t *, 6> Subjects
            = { u"je ", u"tu ", u"il ", u"nous ", u"vous ", u"ils " };
        // Expects an infinitive in -er with something before it: the two letters are cut off
        // unchecked, and the first letter of the stem is read next.
        const QString stem = infinitive.chopped(2);
        const bool elides = QStringLiteral("aeiou").contains(stem.front()) || (stem.front() == u'h' && muteH);
        reference::Conjugation c;
        for (std::size_t b = 0; b < Endings.size(); ++b) {
            for (std::size_t p = 0; p < 6; ++p) {
                const QString form = stem + QString::fromUtf16(Endings[b][p]);
                QString subject = p == 0 && elides ? QStringLiteral("j'") : QString::fromUtf16(Subjects[p]);
                // Rows 3 and 4 are the two subjunctives. For aimer, person 1 becomes "que j'aime"
                // and person 3 "qu'il aime".
                if (b == 3 || b == 4)
                    subject.prepend(p == 2 || p == 5 ? QStringLiteral("qu'") : QStringLiteral("que "));
                c.forms[b * 6 + p] = QStringList { form };
                c.withPronouns[b * 6 + p] = QStringList { subject + form };
            }
        }
        const auto ending
            = [&](const char16_t *end) { return QStringList { stem + QString::fromUtf16(end) }; };
        // The order is tu, nous, vous; the constructor counts on it when it respells the first.
        c.imperative = { ending(u"e"), ending(u"ons"), ending(u"ez") };
        c.presentParticiple = ending(u"ant");
        c.pastParticiple = { ending(u"é"), ending(u"és"), ending(u"ée"), ending(u"ées") };
        // Hands back the entry in the hash, not the local copy, so the caller can still edit it.
        // Another insertion may move the entries, which is why payer is added last.
        return verbs_[infinitive] = c;
    }

    QHash<QString, quillane::reference::Conjugation> verbs_;
};
