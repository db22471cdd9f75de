#pragma once

#include "Drill.h"
#include "Questions.h"

#include "state/Settings.h"

// What the set-up offers, as the learner last chose it: kept per user between drills and
// between runs of the program.
namespace quillane::drill {

inline constexpr int DefaultQuestionCount = settings::DrillCount.fallback;

struct Choices {
    Range range = Range::All;
    int from = settings::DrillFrom.fallback;
    int to = settings::DrillTo.fallback;
    // Every simple tense and the header fields; the compound tenses only when ticked.
    FieldGroups groups = FieldGroups((1ULL << FirstCompoundGroup) - 1);
    int count = DefaultQuestionCount;
    Pacing pacing;
};

// The largest daily limit the set-up takes.
inline constexpr int MostPerDay = 9999;

// The choices saved last; the defaults for anything never saved or not understood.
Choices LoadChoices();
void SaveChoices(const Choices &choices);

// The forms the drills of the last day with answers asked, against the day's limits.
DayTally LoadDayTally();
void SaveDayTally(const DayTally &tally);

} // namespace quillane::drill
