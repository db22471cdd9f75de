/*
 * Fills the card's empty boxes from the reference in the table's own manner. The command reads the
 * boxes, looks up the infinitive, samples the saved table for its style, makes a plan, and touches
 * the card only after the user agrees. The style comes from counts gathered verb by verb: forms
 * with and without pronouns, and votes for the rows where the imperative's persons stand. Planning
 * itself changes nothing, so the number of boxes in the question is the number then written.
 */
#include "Fill.h"

#include "ReferenceMessages.h"

#include "judge/Verdict.h"
#include "state/RecordState.h"
#include "verbfile/FieldNames.h"

#include <algorithm>
#include <cstddef>

namespace quillane::reference {

namespace {

// With 5 header fields and 8 blocks of 6 forms this is 5 + 7 * 6 = 47, so the imperative's rows
// are fields 47 to 52.
constexpr int ImperativeFirst = HeaderFieldCount + (TenseCount - 1) * FormsPerTense;

QString FirstOf(const QStringList &spellings)
{
    return spellings.isEmpty() ? QString() : spellings.front();
}

// The form of block `block`, person `person` of a reflexive verb: "me lave", and with pronouns
// "je me lave", "qu'il se lave".
struct Spelt {
    QString bare, withPronoun;
};

// The reflexive pronoun stands between the subject and the verb, so the verb's first letter elides
// that pronoun and leaves the subject whole: "je m'habille", not "j'".
Spelt Reflexive(const QString &form, int block, int person, bool muteH)
{
    const auto p = static_cast<std::size_t>(person);
    QString pronoun = QString::fromUtf16(ReflexivePronouns.at(p)) + u' ';
    // Size 3 picks out "me ", "te " and "se ", which become "m'", "t'" and "s'"; "nous " and "vous
    // " have 5 characters and do not elide.
    if (Elides(form, muteH) && pronoun.size() == 3)
        pronoun = pronoun.left(1) + u'\'';
    Spelt out;
    out.bare = pronoun + form;
    const bool vowel = person == 2 || person == 5; // il, ils after que
    QString subject = QString::fromUtf16(SubjectPronouns.at(p)) + u' ';
    if (IsSubjunctive(block))
        subject.prepend(vowel ? QStringLiteral("qu'") : QStringLiteral("que "));
    out.withPronoun = subject + out.bare;
    return out;
}

} // namespace

// Takes one verb into the counts. The pronoun count uses the blocks before the imperative, whose
// forms have no subject, and goes on for each record read; the imperative part costs a lookup and
// stops after enough verbs have given a lead.
void StyleReader::read(const VerbRecord &record)
{
    for (int f = 0; f < ImperativeFirst - HeaderFieldCount; ++f) {
        const QStringView form = FieldShownView(record.forms.at(static_cast<std::size_t>(f)));
        if (form.trimmed().isEmpty())
            continue;
        if (PronounsLength(form) > 0)
            ++withPronoun_;
        else
            ++withoutPronoun_;
    }
    if (leads_ >= EnoughLeads)
        return;
    const Infinitive infinitive = ParseInfinitive(FieldShownView(record.infinitive));
    bool anyImperative = false;
    for (int row = 0; row < FormsPerTense && !anyImperative; ++row)
        anyImperative = !FieldShownView(record.field(ImperativeFirst + row)).trimmed().isEmpty();
    if (infinitive.bare.isEmpty() || !anyImperative)
        return;
    // The bare forms are enough to match the imperative, so the pronouns are not asked for.
    const std::optional<Conjugation> conjugation = conjugator_.conjugate(infinitive.bare, false);
    if (!conjugation)
        return;
    bool lead = false;
    for (int row = 0; row < FormsPerTense; ++row) {
        const QStringView stored = FieldShownView(record.field(ImperativeFirst + row));
        if (stored.trimmed().isEmpty())
            continue;
        for (std::size_t p = 0; p < ImperativePersons; ++p) {
            const QStringList &spellings = conjugation->imperative.at(p);
            const bool matches = std::any_of(spellings.begin(), spellings.end(), [&](const QString &each) {
                // Anything but Wrong counts as a match, so a learner's accent slip still shows
                // which person the row holds.
                return judge::Judge(each, stored, ImperativeFirst + row).verdict != judge::Verdict::Wrong;
            });
            if (matches) {
                ++votes_.at(p).at(static_cast<std::size_t>(row));
                lead = true;
                // A row votes for one person at most, the first that matches in the order tu,
                // nous, vous.
                break;
            }
        }
    }
    // Counts verbs, not rows: a verb with three matching rows adds three votes but one lead.
    if (lead)
        ++leads_;
}

TableStyle StyleReader::style() const
{
    TableStyle style;
    // A tie, an empty table included, gives bare forms.
    style.pronouns = withPronoun_ > withoutPronoun_;
    for (std::size_t p = 0; p < ImperativePersons; ++p) {
        const auto &rows = votes_.at(p);
        const auto best = std::max_element(rows.begin(), rows.end());
        // A person without votes keeps its default row. Between rows with equal votes max_element
        // takes the upper one.
        if (*best > 0)
            style.imperativeRows.at(p) = static_cast<int>(best - rows.begin());
    }
    // Two persons in one row: the lead is not clear, and the persons' own rows are kept.
    auto rows = style.imperativeRows;
    // A copy is sorted because adjacent_find sees neighbours alone. If tu has no votes and keeps
    // row 1 while nous is voted into row 1, the rows are 1, 1, 4, and the three persons go back to
    // 1, 3, 4.
    std::sort(rows.begin(), rows.end());
    if (std::adjacent_find(rows.begin(), rows.end()) != rows.end())
        style.imperativeRows = TableStyle().imperativeRows;
    return style;
}

FileResult<> ReadStyle(
    const Conjugator &conjugator, const VerbFile &file, int records, int skip, TableStyle &style)
{
    // A sample of verbs spread evenly over the table tells its style as well as all of them, and
    // keeps the fill of a card as quick in a full table as in a small one.
    constexpr int Sample = 1024;
    // 5000 records give a stride of 4 and 1250 reads (1, 5, 9 and so on); below 2048 records the
    // stride is 1. The lower bound of 1 matters for fewer than 1024, where the division gives 0
    // and the loop would not advance.
    const int stride = std::max(1, records / Sample);
    StyleReader reader(conjugator);
    VerbRecord record;
    for (int number = 1; number <= records; number += stride) {
        if (number == skip)
            continue;
        // The first failed read ends the sampling, and `style` keeps what the caller had in it.
        if (FileResult<> read = file.read(number, record); !read)
            return read;
        reader.read(record);
    }
    style = reader.style();
    return {};
}

// Works in two passes: the first spells the wanted form for each field without looking at the
// boxes, the second keeps those whose box is blank and whose text fits. `conjugation` should hold
// its forms with pronouns: without them an h is taken as not mute, and a verb that is not
// reflexive goes in bare whatever the style.
FillPlan PlanFill(const Conjugation &conjugation, bool reflexive,
    const std::array<QString, FieldCount> &boxes, const TableStyle &style)
{
    const bool muteH = MuteH(conjugation);
    std::array<Spelt, FieldCount> wanted;
    // Fields 0 and 3 get no wanted form, and so are left alone by the second pass.
    wanted[1].bare = FirstOf(conjugation.pastParticiple[0]);
    wanted[2].bare = FirstOf(conjugation.presentParticiple);
    if (!wanted[2].bare.isEmpty()) {
        const QString pronoun = !reflexive  ? QString()
            : Elides(wanted[2].bare, muteH) ? QStringLiteral("s'")
                                            : QStringLiteral("se ");
        // The reflexive pronoun goes into this field but not into field 2: "se laver" gives
        // "lavant" there and "en se lavant" here, "s'habiller" gives "en s'habillant".
        wanted[4].bare = QStringLiteral("en ") + pronoun + wanted[2].bare;
    }
    for (int f = 0; f < ImperativeFirst - HeaderFieldCount; ++f) {
        const auto at = static_cast<std::size_t>(f);
        const QString form = FirstOf(conjugation.forms.at(at));
        if (form.isEmpty())
            continue;
        Spelt &spelt = wanted.at(static_cast<std::size_t>(HeaderFieldCount) + at);
        if (reflexive) {
            // The index splits into block and person: 20 is block 3, person 2, which gives "qu'il
            // se lave".
            spelt = Reflexive(form, f / FormsPerTense, f % FormsPerTense, muteH);
        } else {
            spelt.bare = form;
            spelt.withPronoun = FirstOf(conjugation.withPronouns.at(at));
        }
    }
    static const std::array<const char16_t *, ImperativePersons> ImperativePronouns
        = { u"-toi", u"-nous", u"-vous" };
    for (std::size_t p = 0; p < ImperativePersons; ++p) {
        QString form = FirstOf(conjugation.imperative.at(p));
        if (!form.isEmpty() && reflexive)
            form += QString::fromUtf16(ImperativePronouns.at(p));
        // Row 1, the default for tu, is field 48. The three rows must differ, or a later person
        // would overwrite an earlier one; style() sees to that.
        const int field = ImperativeFirst + style.imperativeRows.at(p);
        wanted.at(static_cast<std::size_t>(field)).bare = form;
    }

    FillPlan plan;
    for (int field = 1; field < FieldCount; ++field) {
        const auto at = static_cast<std::size_t>(field);
        const Spelt &spelt = wanted.at(at);
        if (spelt.bare.isEmpty() || !boxes.at(at).trimmed().isEmpty())
            continue;
        // A form too long with its pronoun goes in without it.
        QString text
            = style.pronouns && !spelt.withPronoun.isEmpty() && spelt.withPronoun.size() <= FieldLength
            ? spelt.withPronoun
            : spelt.bare;
        // By now the text is the shortest there is: a form with its pronoun was taken only if it
        // fits, so this is a bare form over the limit. It is reported and not counted.
        if (text.size() > FieldLength) {
            plan.tooLong.append(FieldName(field));
            continue;
        }
        plan.boxes.at(at) = std::move(text);
        ++plan.count;
    }
    return plan;
}

void FillCardCommand(const Conjugator &conjugator)
{
    RecordState &s = Shared();
    CardBoxes &card = s.frame->card();
    card.commitComposition();
    std::array<QString, FieldCount> boxes;
    for (int i = 0; i < FieldCount; ++i)
        boxes.at(static_cast<std::size_t>(i)) = card.boxText(i);
    const Infinitive infinitive = ParseInfinitive(boxes[0]);
    if (infinitive.bare.isEmpty()) {
        s.prompts->inform(messages::NoInfinitive());
        return;
    }
    // Asked with pronouns, as the plan needs them for the mute h and for a table written with
    // subjects.
    const std::optional<Conjugation> conjugation = conjugator.conjugate(infinitive.bare, true);
    if (!conjugation) {
        s.prompts->inform(messages::UnknownVerb(boxes[0].trimmed()));
        return;
    }
    // The table's style as saved; a file that cannot be read leaves the style bare.
    TableStyle style;
    if (!ReadStyle(conjugator, s.file, s.RecordCount, s.CurrentRecord, style))
        style = {};
    const FillPlan plan = PlanFill(*conjugation, infinitive.reflexive, boxes, style);
    // This also ends the command when the forms left over are all too long; their boxes are then
    // not named.
    if (plan.count == 0) {
        s.prompts->inform(messages::NothingToFill());
        return;
    }
    if (!s.prompts->ask(messages::AskFill(plan.count, plan.tooLong)))
        return;
    for (int i = 0; i < FieldCount; ++i) {
        if (const std::optional<QString> &text = plan.boxes.at(static_cast<std::size_t>(i)))
            card.setBoxText(i, *text);
    }
}

} // namespace quillane::reference
