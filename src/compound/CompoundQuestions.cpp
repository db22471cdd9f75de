/*
 * Turns a compound field number into what the drill needs: the forms expected, whether there is
 * anything to ask, and the judgement of an answer. A field is reduced to a form, whose quotient by
 * six is the tense and whose remainder is the person. Expected composes the record while
 * AskableForms only looks at the auxiliaries, so a change to when a form exists has to reach both.
 */
#include "CompoundQuestions.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace quillane::compound {

namespace {

constexpr int ImperativeTense = CompoundTenseCount - 1;

std::size_t Slot(int place)
{
    return static_cast<std::size_t>(place);
}

} // namespace

int SubjectField(int field)
{
    const int form = CompoundFormOf(field);
    const int block = AuxiliaryBlock.at(Slot(form / FormsPerTense));
    // Field 67 is form 14, tense 2 and row 2; its auxiliary block is 6, so the result is
    // HeaderFieldCount + 38.
    return HeaderFieldCount + block * FormsPerTense + form % FormsPerTense;
}

Form Expected(const VerbRecord &record, const Auxiliaries &auxiliaries, int field)
{
    const int form = CompoundFormOf(field);
    Form out;
    QStringList shown;
    for (const Series &series : Compose(record, auxiliaries).series) {
        const Form &each = series.tenses.at(Slot(form / FormsPerTense)).forms.at(Slot(form % FormsPerTense));
        // Skipping an empty form keeps a stray " / " out of the joined text when only one series
        // has the person.
        if (each.shown.isEmpty())
            continue;
        shown.append(each.shown);
        out.accepted.append(each.accepted);
    }
    out.shown = shown.join(QStringLiteral(" / "));
    out.accepted.removeDuplicates();
    return out;
}

std::bitset<CompoundFormCount> AskableForms(const VerbRecord &record, const Auxiliaries &auxiliaries)
{
    std::bitset<CompoundFormCount> askable;
    if (FieldShownView(record.pastParticiple).trimmed().isEmpty())
        return askable;
    const std::vector<Auxiliary> which = AuxiliariesOf(record);
    const bool reflexive = reference::ParseInfinitive(FieldShownView(record.infinitive)).reflexive;
    for (int form = 0; form < CompoundFormCount; ++form) {
        const int tense = form / FormsPerTense;
        if (tense == ImperativeTense && reflexive)
            continue;
        const int place = AuxiliaryBlock.at(Slot(tense)) * FormsPerTense + form % FormsPerTense;
        // One auxiliary with a form for the person is enough; when none is known the list is empty
        // and the flag stays off.
        askable.set(Slot(form), std::any_of(which.begin(), which.end(), [&](Auxiliary each) {
            return !auxiliaries.of(each).forms.at(Slot(place)).trimmed().isEmpty();
        }));
    }
    return askable;
}

judge::Judgement JudgeCompound(QStringView answer, const Form &expected, int field, QString &spelling)
{
    // Right, then a slip, then wrong: the first spelling that judges best is the one shown.
    judge::Judgement best;
    spelling.clear();
    for (const QString &each : expected.accepted) {
        judge::Judgement judged = judge::Judge(answer, each, SubjectField(field));
        // A lower verdict value is better, and the strict comparison keeps the earlier spelling on
        // a tie. An empty `spelling` means nothing has been judged yet, so the first is taken
        // whatever its verdict.
        if (spelling.isEmpty() || static_cast<int>(judged.verdict) < static_cast<int>(best.verdict)) {
            best = std::move(judged);
            spelling = each;
        }
        if (best.verdict == judge::Verdict::Right)
            break;
    }
    return best;
}

} // namespace quillane::compound
