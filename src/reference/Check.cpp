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

// The reflexive pronoun of each person, and the same before a vowel.
constexpr std::array<const char16_t *, FormsPerTense> Reflexive
    = { u"me ", u"te ", u"se ", u"nous ", u"vous ", u"se " };
constexpr std::array<const char16_t *, FormsPerTense> ReflexiveElided
    = { u"m'", u"t'", u"s'", u"nous ", u"vous ", u"s'" };
// After the imperative of tu, nous and vous.
constexpr std::array<const char16_t *, ImperativePersons> ReflexiveImperative
    = { u"-toi", u"-nous", u"-vous" };

// Whether a pronoun before `form` may lose its vowel: before a vowel, and before an h that may
// be mute (both spellings are then accepted).
enum class Elision { Never, Always, Either };
Elision ElisionBefore(QStringView form)
{
    if (form.isEmpty())
        return Elision::Never;
    const QChar first = form.front().toLower();
    if (first == u'h')
        return Elision::Either;
    return QStringView(u"aàâäeéèêëiîïoôöuùûüyœæ").contains(first) ? Elision::Always : Elision::Never;
}

// Each spelling with the reflexive pronoun of person `person` before it.
void AddReflexive(const QStringList &spellings, int person, QStringList &into)
{
    const auto p = static_cast<std::size_t>(person);
    for (const QString &each : spellings) {
        const Elision elision = ElisionBefore(each);
        if (elision != Elision::Always)
            into.append(QString::fromUtf16(Reflexive.at(p)) + each);
        if (elision != Elision::Never)
            into.append(QString::fromUtf16(ReflexiveElided.at(p)) + each);
    }
}

// What field `field` may hold by the reference (the spellings it accepts), and what the window
// shows as the reference's form. Nothing to accept: the field is not checked.
struct Accepted {
    QStringList spellings;
    QStringList shown;
};

Accepted AcceptedFor(const Conjugation &conjugation, bool reflexive, int field)
{
    Accepted out;
    switch (field) {
    case PastParticipleField:
        // Any of the four: the table keeps whichever agreement its learner chose.
        for (const QStringList &each : conjugation.pastParticiple)
            out.spellings += each;
        out.shown = conjugation.pastParticiple[0];
        return out;
    case PresentParticipleField:
    case GerundField: {
        const QString before = field == GerundField ? QStringLiteral("en ") : QString();
        for (const QString &each : conjugation.presentParticiple) {
            out.spellings.append(before + each);
            out.shown.append(before + each);
        }
        if (reflexive) {
            QStringList withPronoun;
            AddReflexive(conjugation.presentParticiple, 2, withPronoun);
            for (const QString &each : withPronoun)
                out.spellings.append(before + each);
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
        for (std::size_t p = 0; p < ImperativePersons; ++p) {
            for (const QString &each : conjugation.imperative.at(p)) {
                out.spellings.append(each);
                if (reflexive)
                    out.spellings.append(each + QString::fromUtf16(ReflexiveImperative.at(p)));
            }
        }
        // Shown: the person of the row where a table with no other lead keeps it (rows 2, 4
        // and 5), all three elsewhere.
        constexpr std::array<int, FormsPerTense> RowPerson = { -1, 0, -1, 1, 2, -1 };
        const int person = RowPerson.at(static_cast<std::size_t>(form % FormsPerTense));
        if (person >= 0) {
            out.shown = conjugation.imperative.at(static_cast<std::size_t>(person));
        } else {
            for (const QStringList &each : conjugation.imperative) {
                if (!each.isEmpty())
                    out.shown.append(each.front());
            }
        }
        return out;
    }
    const QStringList &spellings = conjugation.forms.at(static_cast<std::size_t>(form));
    out.spellings = spellings;
    out.shown = spellings;
    if (reflexive)
        AddReflexive(spellings, form % FormsPerTense, out.spellings);
    return out;
}

// How the stored form stands against the reference: none when it agrees.
struct Disagreement {
    Kind kind;
    QString reference;
};

std::optional<Disagreement> Compare(QStringView stored, const Accepted &accepted)
{
    // Most forms agree: found cheaply before any is judged for a slip.
    if (std::any_of(accepted.spellings.begin(), accepted.spellings.end(),
            [&](const QString &each) { return judge::IsRight(each, stored); }))
        return std::nullopt;
    std::optional<QString> slip;
    for (const QString &each : accepted.spellings) {
        // The reference's form plays the answer: the stored form may add a pronoun before it.
        switch (judge::Judge(each, stored).verdict) {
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

std::optional<Disagreement> CompareField(
    const Conjugation &conjugation, bool reflexive, int field, QStringView stored)
{
    if (stored.trimmed().isEmpty())
        return std::nullopt;
    const Accepted accepted = AcceptedFor(conjugation, reflexive, field);
    if (accepted.spellings.isEmpty())
        return std::nullopt;
    return Compare(stored, accepted);
}

} // namespace

void CheckRecord(const Conjugator &conjugator, int number, const VerbRecord &record, CheckResult &result)
{
    const QStringView shown = FieldShownView(record.infinitive);
    const Infinitive infinitive = ParseInfinitive(shown);
    if (infinitive.bare.isEmpty())
        return;
    const std::optional<Conjugation> conjugation = conjugator.conjugate(infinitive.bare, false);
    if (!conjugation) {
        result.unknown.push_back({ number, shown.toString() });
        return;
    }
    ++result.verbs;
    for (int field = 1; field < FieldCount; ++field) {
        if (std::optional<Disagreement> found
            = CompareField(*conjugation, infinitive.reflexive, field, FieldShownView(record.field(field)))) {
            result.differences.push_back({ number, field, shown.toString(),
                FieldShownText(record.field(field)), std::move(found->reference), found->kind });
        }
    }
}

bool CheckFile(const Conjugator &conjugator, const VerbFile &file, int first, int last, CheckResult &result,
    FileError &error)
{
    VerbFileScan scan(file);
    VerbRecord record;
    for (int number = first; number <= last; ++number) {
        if (!scan.read(number, record, error))
            return false;
        CheckRecord(conjugator, number, record, result);
    }
    return true;
}

bool CheckSavedTable(const Conjugator &conjugator, bool cardOnly, CheckResult &result, FileError &error)
{
    const RecordState &s = Shared();
    const int first = cardOnly ? s.CurrentRecord : 1;
    const int last = cardOnly ? std::min<int>(s.CurrentRecord, s.RecordCount) : s.RecordCount;
    return CheckFile(conjugator, s.file, first, last, result, error);
}

std::optional<QString> ReferenceWhereDifferent(
    const Conjugator &conjugator, QStringView infinitive, int field, QStringView stored)
{
    const Infinitive parsed = ParseInfinitive(infinitive);
    if (parsed.bare.isEmpty() || field <= 0 || field >= FieldCount)
        return std::nullopt;
    const std::optional<Conjugation> conjugation = conjugator.conjugate(parsed.bare, false);
    if (!conjugation)
        return std::nullopt;
    std::optional<Disagreement> found = CompareField(*conjugation, parsed.reflexive, field, stored);
    if (!found)
        return std::nullopt;
    return std::move(found->reference);
}

} // namespace quillane::reference
