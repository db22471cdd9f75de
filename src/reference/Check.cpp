#include "Check.h"

#include "judge/Verdict.h"
#include "state/RecordState.h"
#include "verbfile/VerbFile.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cstddef>

namespace quillane::reference {

namespace {

constexpr int PastParticipleField = 1;
constexpr int PresentParticipleField = 2;
constexpr int AuxiliaryField = 3;
constexpr int GerundField = 4;
constexpr int ImperativeBlock = TenseCount - 1;

// The reflexive pronoun of each person before a vowel.
constexpr std::array<const char16_t *, FormsPerTense> ReflexiveElided
    = { u"m'", u"t'", u"s'", u"nous ", u"vous ", u"s'" };
// After the imperative of tu, nous and vous.
constexpr std::array<const char16_t *, ImperativePersons> ReflexiveImperative
    = { u"-toi", u"-nous", u"-vous" };

// Each spelling with the reflexive pronoun of person `person` before it, elided before a vowel
// and before the verb's h where `muteH` says it is mute; both ways where it does not say.
void AddReflexive(const QStringList &spellings, int person, std::optional<bool> muteH, QStringList &into)
{
    const auto p = static_cast<std::size_t>(person);
    for (const QString &each : spellings) {
        if (!Elides(each, muteH.value_or(false)))
            into.append(QString::fromUtf16(ReflexivePronouns.at(p)) + u' ' + each);
        if (Elides(each, muteH.value_or(true)))
            into.append(QString::fromUtf16(ReflexiveElided.at(p)) + each);
    }
}

// Whether the h a reflexive verb begins with is mute: where the reference elides je before it
// (s'habituer, se hâter). Only such a verb needs to know, and only its conjugation with the
// pronouns tells; none when it does not.
std::optional<bool> MuteHOf(const Conjugator &conjugator, const Infinitive &infinitive)
{
    if (!infinitive.reflexive || !infinitive.bare.startsWith(u'h'))
        return std::nullopt;
    const std::optional<Conjugation> withPronouns = conjugator.conjugate(infinitive.bare, true);
    if (!withPronouns
        || std::all_of(withPronouns->withPronouns.begin(), withPronouns->withPronouns.end(),
            [](const QStringList &each) { return each.isEmpty(); }))
        return std::nullopt;
    return MuteH(*withPronouns);
}

// What field `field` may hold by the reference, and what the window shows as the reference's
// form. The spellings come in groups of one kind each (an agreement of the participle, a person
// of the imperative, a form with or without its reflexive pronoun), which the drill keeps apart.
// Nothing to accept: the field is not checked.
struct Accepted {
    QStringList spellings;
    std::vector<qsizetype> groupEnds; // where each group of `spellings` ends
    QStringList shown;
    bool shownIsOneGroup = true; // false where it lists the imperative's three persons

    void add(const QStringList &group)
    {
        spellings += group;
        groupEnds.push_back(spellings.size());
    }
    QStringList group(std::size_t index) const
    {
        const qsizetype start = index == 0 ? 0 : groupEnds[index - 1];
        return spellings.mid(start, groupEnds[index] - start);
    }
};

Accepted AcceptedFor(
    const Conjugation &conjugation, const Infinitive &infinitive, std::optional<bool> muteH, int field)
{
    const bool reflexive = infinitive.reflexive;
    Accepted out;
    switch (field) {
    case PastParticipleField:
        // Any of the four: the table keeps whichever agreement its learner chose.
        for (const QStringList &each : conjugation.pastParticiple)
            out.add(each);
        out.shown = conjugation.pastParticiple[0];
        return out;
    case PresentParticipleField:
    case GerundField: {
        const QString before = field == GerundField ? QStringLiteral("en ") : QString();
        QStringList bare;
        for (const QString &each : conjugation.presentParticiple)
            bare.append(before + each);
        out.shown = bare;
        out.add(bare);
        if (reflexive) {
            QStringList withPronoun;
            AddReflexive(conjugation.presentParticiple, 2, muteH, withPronoun);
            for (QString &each : withPronoun)
                each.prepend(before);
            out.add(withPronoun);
        }
        return out;
    }
    case AuxiliaryField:
        return out;
    default:
        break;
    }
    const int form = field - HeaderFieldCount;
    if (form / FormsPerTense == ImperativeBlock) {
        // The table may keep the three persons in any of the block's rows.
        for (const QStringList &each : conjugation.imperative)
            out.add(each);
        if (reflexive) {
            for (std::size_t p = 0; p < ImperativePersons; ++p) {
                QStringList withPronoun;
                for (const QString &each : conjugation.imperative.at(p))
                    withPronoun.append(each + QString::fromUtf16(ReflexiveImperative.at(p)));
                out.add(withPronoun);
            }
        }
        // Shown: the person of the row where a table with no other lead keeps it (rows 2, 4
        // and 5), all three elsewhere.
        constexpr std::array<int, FormsPerTense> RowPerson = { -1, 0, -1, 1, 2, -1 };
        const int person = RowPerson.at(static_cast<std::size_t>(form % FormsPerTense));
        if (person >= 0) {
            out.shown = conjugation.imperative.at(static_cast<std::size_t>(person));
        } else {
            out.shownIsOneGroup = false;
            for (const QStringList &each : conjugation.imperative) {
                if (!each.isEmpty())
                    out.shown.append(each.front());
            }
        }
        return out;
    }
    const QStringList &spellings = conjugation.forms.at(static_cast<std::size_t>(form));
    out.add(spellings);
    out.shown = spellings;
    if (reflexive) {
        QStringList withPronoun;
        AddReflexive(spellings, form % FormsPerTense, muteH, withPronoun);
        out.add(withPronoun);
    }
    return out;
}

// How the stored form stands against the reference: none when it agrees.
struct Disagreement {
    Kind kind;
    QString reference;
};

std::optional<Disagreement> Compare(QStringView stored, int field, const Accepted &accepted)
{
    const QStringList &spellings = accepted.spellings;
    // Most forms agree: found cheaply before any is judged for a slip.
    if (std::any_of(spellings.begin(), spellings.end(),
            [&](const QString &each) { return judge::IsRight(each, stored, field); }))
        return std::nullopt;
    std::optional<QString> slip;
    for (const QString &each : spellings) {
        // The reference's form plays the answer: the stored form may add a pronoun before it.
        switch (judge::Judge(each, stored, field).verdict) {
        case judge::Verdict::Right:
            return std::nullopt;
        case judge::Verdict::AccentSlip:
            if (!slip)
                slip = each;
            break;
        case judge::Verdict::Wrong:
            break;
        }
    }
    if (slip)
        return Disagreement { Kind::AccentSlip, *slip };
    return Disagreement { Kind::Different, accepted.shown.join(QStringLiteral(" / ")) };
}

// A verb of the table as the reference conjugates it.
struct Verb {
    Infinitive infinitive;
    Conjugation conjugation;
    std::optional<bool> muteH;
};

std::optional<Verb> LookUp(const Conjugator &conjugator, Infinitive infinitive)
{
    if (infinitive.bare.isEmpty())
        return std::nullopt;
    std::optional<Conjugation> conjugation = conjugator.conjugate(infinitive.bare, false);
    if (!conjugation)
        return std::nullopt;
    const std::optional<bool> muteH = MuteHOf(conjugator, infinitive);
    return Verb { std::move(infinitive), std::move(*conjugation), muteH };
}

std::optional<Disagreement> CompareField(const Verb &verb, int field, QStringView stored)
{
    if (stored.trimmed().isEmpty())
        return std::nullopt;
    const Accepted accepted = AcceptedFor(verb.conjugation, verb.infinitive, verb.muteH, field);
    if (accepted.spellings.isEmpty())
        return std::nullopt;
    return Compare(stored, field, accepted);
}

} // namespace

void CheckRecord(const Conjugator &conjugator, int number, const VerbRecord &record, CheckResult &result)
{
    const QStringView shown = FieldShownView(record.infinitive);
    Infinitive infinitive = ParseInfinitive(shown);
    if (infinitive.bare.isEmpty())
        return;
    const std::optional<Verb> verb = LookUp(conjugator, std::move(infinitive));
    if (!verb) {
        result.unknown.push_back({ number, shown.toString() });
        return;
    }
    ++result.verbs;
    for (int field = 1; field < FieldCount; ++field) {
        if (std::optional<Disagreement> found
            = CompareField(*verb, field, FieldShownView(record.field(field)))) {
            result.differences.push_back({ number, field, shown.toString(),
                FieldShownText(record.field(field)), std::move(found->reference), found->kind });
        }
    }
}

FileResult<> CheckFile(
    const Conjugator &conjugator, const VerbFile &file, int first, int last, CheckResult &result)
{
    VerbFileScan scan(file);
    VerbRecord record;
    for (int number = first; number <= last; ++number) {
        if (FileResult<> read = scan.read(number, record); !read)
            return read;
        CheckRecord(conjugator, number, record, result);
    }
    return {};
}

FileResult<> CheckSavedTable(const Conjugator &conjugator, bool cardOnly, CheckResult &result)
{
    const RecordState &s = Shared();
    const int first = cardOnly ? s.CurrentRecord : 1;
    const int last = cardOnly ? std::min<int>(s.CurrentRecord, s.RecordCount) : s.RecordCount;
    return CheckFile(conjugator, s.file, first, last, result);
}

std::optional<QString> ReferenceWhereDifferent(
    const Conjugator &conjugator, QStringView infinitive, int field, QStringView stored)
{
    if (field <= 0 || field >= FieldCount)
        return std::nullopt;
    const std::optional<Verb> verb = LookUp(conjugator, ParseInfinitive(infinitive));
    if (!verb)
        return std::nullopt;
    std::optional<Disagreement> found = CompareField(*verb, field, stored);
    if (!found)
        return std::nullopt;
    return std::move(found->reference);
}

QStringList SpellingsOfBox(
    const Conjugator &conjugator, QStringView infinitive, int field, QStringView stored)
{
    if (field <= 0 || field >= FieldCount || stored.trimmed().isEmpty())
        return {};
    const std::optional<Verb> verb = LookUp(conjugator, ParseInfinitive(infinitive));
    if (!verb)
        return {};
    const Accepted accepted = AcceptedFor(verb->conjugation, verb->infinitive, verb->muteH, field);
    // The group the stored form is one of, slips aside; else the reference's own form.
    for (std::size_t index = 0; index < accepted.groupEnds.size(); ++index) {
        const QStringList group = accepted.group(index);
        if (std::any_of(group.begin(), group.end(), [&](const QString &each) {
                return judge::Judge(each, stored, field).verdict != judge::Verdict::Wrong;
            }))
            return group;
    }
    return accepted.shownIsOneGroup ? accepted.shown : QStringList();
}

} // namespace quillane::reference
