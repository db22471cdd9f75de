#pragma once

#include "AnswerLog.h"
#include "Progress.h"
#include "ProgressFile.h"
#include "Questions.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

// The numbers the record window draws: where the forms stand in the boxes, when they come
// back, and how the answers of the last days went.
namespace quillane::drill {

inline constexpr int DaysAhead = 16; // the days whose due forms are counted, today first
inline constexpr int DaysBack = 30; // the days whose answers are counted, today last
inline constexpr int GroupCount = HeaderGroup + 1; // the eight tenses, then the header fields

// The set-up's group of field `field`: its tense, or HeaderGroup for the header fields.
int GroupOf(int field);

struct RecordNumbers {
    // Forms in each box, by group: boxes[group][box - 1].
    std::array<std::array<int, LastBox>, GroupCount> boxes {};
    // Forms due on each day from today; what is overdue counts today.
    std::array<int, DaysAhead> due {};
    // Answers of the last days by group and verdict: answers[group][verdict].
    std::array<judge::VerdictCounts, GroupCount> answers {};
    // Answers on each of the last days, the oldest first, by verdict: days[day][verdict].
    std::array<judge::VerdictCounts, DaysBack> days {};
};

// The numbers on `today` from the progress and from the logged answers (those before the
// counted days are passed over).
RecordNumbers CountRecord(const Progress &progress, const std::vector<LoggedAnswer> &answers, QDate today);

// The numbers from the progress file and the answer log as they are on disk. A file that
// cannot be read is reported, each once, and left as it is: the numbers then come from the
// other alone.
RecordNumbers ReadRecord(
    QDate today, const QString &progressPath = ProgressFilePath(), const QString &logPath = AnswerLogPath());

} // namespace quillane::drill
