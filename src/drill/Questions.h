#pragma once

#include "Progress.h"

#include "compound/Compound.h"

#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <QDate>
#include <QString>

#include <bitset>
#include <random>
#include <vector>

namespace quillane::drill {

// The fields a drill may ask, one flag per field in file order, the compound forms after the
// record's own. The infinitive is never asked: it is the question.
using FieldSet = std::bitset<LastFormField + 1>;

// The eight tenses, one flag each, the four header fields after the infinitive (past and
// present participle, auxiliary, gerund) as one more choice, then the eight compound tenses.
inline constexpr int HeaderGroup = TenseCount;
inline constexpr int FirstCompoundGroup = HeaderGroup + 1;
using FieldGroups = std::bitset<FirstCompoundGroup + compound::CompoundTenseCount>;
FieldSet FieldsOf(FieldGroups groups);

// What a drill asks about: records `first`..`last` and the fields in `fields`. Compound fields
// are asked with `auxiliaries`, and not at all without them.
struct Scope {
    int first = 1;
    int last = 0;
    FieldSet fields;
    const compound::Auxiliaries *auxiliaries = nullptr;
};

// Where a form stands on a day: due (or overdue), never answered (or answered when it read
// otherwise), not yet due.
enum class Standing { Due, Fresh, Later };

// How a stored form stands on `today` by its progress line, if it has one: the one rule for the
// drill's set-up and for the history window alike.
Standing StandingOf(const ProgressLine *line, QStringView form, QDate today, const Schedule &schedule);

// One question: the verb's infinitive and one of its stored forms, padding removed, and how the
// form stood when the drill chose it.
struct Question {
    int record;
    int field;
    QString infinitive;
    QString form;
    Standing standing = Standing::Fresh;
    bool reasked = false; // put again after a miss in this drill
    // A compound form's every right spelling; `form` is what shows them.
    QStringList accepted {};
};

// How the forms in a scope stand on a day.
struct FormCounts {
    int due = 0;
    int fresh = 0;
    int later = 0;
};

// What is left of a day's limits: the reviews of due forms, and the forms asked for the first
// time.
struct DayAllowance {
    int reviews = 0;
    int fresh = 0;
};

// Counts the forms in `scope` that are not empty, as ChooseQuestions sorts them; fails when the
// file could not be read.
FileResult<FormCounts> CountForms(const VerbFile &file, const Scope &scope, const Progress &progress,
    QDate today, const Schedule &schedule);

// The questions of a drill on `today`, at most `count` of them, from the forms in `scope` that
// are not empty, in the data file as saved: first the forms that are due, the least likely to
// be recalled first, as many as `allowance` leaves; then forms never answered in random order,
// as many as it leaves; then, to make up the count, forms not yet due, the most likely to be
// recalled last. Fails when the file could not be read.
FileResult<> ChooseQuestions(const VerbFile &file, const Scope &scope, const Progress &progress, QDate today,
    const Schedule &schedule, int count, DayAllowance allowance, std::mt19937 &random,
    std::vector<Question> &questions);

} // namespace quillane::drill
