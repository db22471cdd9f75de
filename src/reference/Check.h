#pragma once

#include "Conjugator.h"

#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// The check of the learner's table against the reference: every stored form the reference
// spells otherwise. The forms are compared as the drill judges an answer, the reference's form
// taken as the answer: blanks, apostrophes and a leading pronoun aside.
namespace quillane::reference {

enum class Kind {
    AccentSlip, // the same letters but for accents, capitals or a ligature spelt out
    Different,
};

struct Difference {
    int record = 0;
    int field = 0; // 1..52: never the infinitive, nor the auxiliary, which the reference lacks
    QString infinitive; // as shown on the card
    QString stored; // as shown on the card
    QString reference; // the reference's form, its other spellings after " / "
    Kind kind = Kind::Different;
};

// A record whose infinitive the reference does not know.
struct UnknownVerb {
    int record = 0;
    QString infinitive;
};

struct CheckResult {
    std::vector<Difference> differences; // in record and field order
    std::vector<UnknownVerb> unknown;
    int verbs = 0; // the records with an infinitive that the reference knows
};

// Compares record `number` with the reference and adds what it finds to `result`. A record
// without an infinitive is left out; an empty box is never a difference.
void CheckRecord(const Conjugator &conjugator, int number, const VerbRecord &record, CheckResult &result);

// The same for records `first` to `last` of the file as saved.
FileResult<> CheckFile(
    const Conjugator &conjugator, const VerbFile &file, int first, int last, CheckResult &result);

// The same for the table as saved now: the whole of it, or the card's verb alone.
FileResult<> CheckSavedTable(const Conjugator &conjugator, bool cardOnly, CheckResult &result);

// The reference's form for field `field` of the verb `infinitive` when `stored` differs from it;
// none when it agrees, is empty, or the reference has nothing to say about it.
std::optional<QString> ReferenceWhereDifferent(
    const Conjugator &conjugator, QStringView infinitive, int field, QStringView stored);

// The reference's spellings for field `field` of the verb `infinitive` that the drill accepts
// beside `stored`: those of the same kind as the stored form (the same agreement of the
// participle, the same person of the imperative, with or without the reflexive pronoun as it
// is), the usual one first. Empty when the reference does not know the verb or the field, or
// cannot tell which person an imperative row holds.
QStringList SpellingsOfBox(
    const Conjugator &conjugator, QStringView infinitive, int field, QStringView stored);

} // namespace quillane::reference
