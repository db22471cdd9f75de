#pragma once

#include "AnswerLog.h"
#include "Fit.h"
#include "Memory.h"
#include "Progress.h"
#include "ProgressFile.h"
#include "Questions.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

// The numbers the history window draws: how steady the forms are, when they come back, and how
// the answers of the last days went.
namespace quillane::drill {

inline constexpr int DaysAhead = 30; // the days whose due forms are counted, today first
inline constexpr int DaysBack = 30; // the days whose answers are counted, today last
inline constexpr int GroupCount = HeaderGroup + 1; // the eight tenses, then the header fields
// The stabilities the forms are counted in: below 1 day, then below 7, 30 and 180 days, then the
// rest.
inline constexpr std::array<double, 4> StabilityBandEnds = { 1.0, 7.0, 30.0, 180.0 };
inline constexpr int StabilityBandCount = static_cast<int>(StabilityBandEnds.size()) + 1;

// The true retention: the share of right first answers of a day to forms answered on an earlier
// day, by how long before the form was last seen (less than a day, 1–7, 8–20, 21 days or more)
// and over how many days back from today (today, 7, 30, a year).
inline constexpr int SinceBands = 4;
inline constexpr std::array<int, SinceBands - 1> SinceBandStarts = { 1, 8, 21 }; // days
inline constexpr std::array<int, 4> RetentionPeriods = { 1, 7, 30, 365 }; // days, today included

// The model's honesty: its predictions of recall in ten bands of 10 %, each against the share of
// those answers that were right.
inline constexpr int RecallBands = 10;

struct Share {
    int right = 0;
    int total = 0;
};

struct Band {
    double foreseen = 0; // the predictions' sum: over `total`, their mean
    int right = 0;
    int total = 0;
};

// The set-up's group of field `field`: its tense, or HeaderGroup for the header fields.
int GroupOf(int field);

// A form the learner keeps failing: missed LeechLapses times or more in all.
struct Leech {
    int record;
    int field;
    QString infinitive; // the verb's, as the data file holds it now
    QString form; // the form as it was answered
    int lapses;
};

struct HistoryNumbers {
    // Forms in each band of stability, by group: bands[group][band].
    std::array<std::array<int, StabilityBandCount>, GroupCount> bands {};
    // Forms due on each day from today; what is overdue counts today.
    std::array<int, DaysAhead> due {};
    // Answers of the last days by group and verdict: answers[group][verdict].
    std::array<judge::VerdictCounts, GroupCount> answers {};
    // Answers on each of the last days, the oldest first, by verdict: days[day][verdict].
    std::array<judge::VerdictCounts, DaysBack> days {};
    // True retention: retention[since band][period].
    std::array<std::array<Share, RetentionPeriods.size()>, SinceBands> retention {};
    // Predicted recall against measured, by band of prediction.
    std::array<Band, RecallBands> calibration {};
    // Every 苦手 form, in record, then field order.
    std::vector<Leech> leeches;
};

// The numbers on `today` from the progress and from the logged answers (those before the
// counted days are passed over). A form whose text in `file` changed since its answer is new,
// as the drill takes it, and is not counted; when the file cannot be read, every line counts.
HistoryNumbers CountHistory(const Progress &progress, const std::vector<LoggedAnswer> &answers, QDate today,
    const Schedule &schedule, const VerbFile &file);

// The true retention on `today` from every answer logged, in the order given.
void CountRetention(const std::vector<LoggedAnswer> &answers, QDate today, HistoryNumbers &numbers);
// The model's predictions of every answer with weights `w`, by band.
void CountCalibration(const std::vector<GradedAnswer> &answers, const Parameters &w, HistoryNumbers &numbers);

// The forms of `progress` missed LeechLapses times or more whose text in `file` is still the one
// answered (the record's own fields only).
std::vector<Leech> LeechesOf(const Progress &progress, const VerbFile &file);

// The numbers from the progress file and the answer log as they are on disk, against the data
// file as saved and the retention the set-up keeps. A file that cannot be read is reported,
// each once, and left as it is: the numbers then come from the other alone.
HistoryNumbers ReadHistory(
    QDate today, const QString &progressPath = ProgressFilePath(), const QString &logPath = AnswerLogPath());

} // namespace quillane::drill
