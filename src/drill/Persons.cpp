/*
 * Narrows a field set by clearing the forms of persons not chosen, and stores that choice in the
 * settings as one number, a bit per person.
 */
#include "Persons.h"

#include "compound/CompoundQuestions.h"
#include "state/Settings.h"

namespace quillane::drill {

namespace {

// The imperative must stay the last tense, since its block is found by position.
constexpr int ImperativeBlock = TenseCount - 1;
constexpr int CompoundImperative = compound::CompoundTenseCount - 1;
// The persons the imperative has: tu, nous, vous.
const Persons ImperativePersons = Persons().set(1).set(3).set(4);

} // namespace

FieldSet WithPersons(FieldSet fields, Persons persons)
{
    const bool imperative = (persons & ImperativePersons).any();
    // Fields are only ever cleared, so a form missing from the incoming set stays out.
    for (int person = 0; person < FormsPerTense; ++person) {
        for (int tense = 0; tense < TenseCount; ++tense) {
            const bool kept
                = tense == ImperativeBlock ? imperative : persons.test(static_cast<std::size_t>(person));
            // With six persons, person 3 of tense 2 lies 15 fields past the first form.
            const int field = HeaderFieldCount + (tense * FormsPerTense) + person;
            if (!kept)
                fields.reset(static_cast<std::size_t>(field));
        }
        for (int tense = 0; tense < compound::CompoundTenseCount; ++tense) {
            const bool kept
                = tense == CompoundImperative ? imperative : persons.test(static_cast<std::size_t>(person));
            const int field = compound::CompoundFieldOf((tense * FormsPerTense) + person);
            if (!kept)
                fields.reset(static_cast<std::size_t>(field));
        }
    }
    return fields;
}

Persons KeptPersons()
{
    // Bits above the sixth are dropped: a stored 66 reads as 2, tu alone.
    return Persons(static_cast<unsigned long>(settings::Read(settings::DrillPersons))) & AllPersons;
}

void KeepPersons(Persons persons)
{
    // Six flags give at most 63, so the cast to int loses nothing.
    settings::Keep(settings::DrillPersons, static_cast<int>(persons.to_ulong()));
}

} // namespace quillane::drill
