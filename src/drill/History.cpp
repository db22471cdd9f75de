/*
 * Turns the learner's progress lines and answer log into the counts and shares held in
 * HistoryNumbers. ReadHistory drives it: it loads both sources, builds one Schedule from the kept
 * retention and weights, and lets CountHistory create the result, which CountRetention and
 * CountCalibration then add to. The progress lines give the stability bands, due days and leeches;
 * the log gives the verdict counts, retention and calibration. Both passes over the progress lines
 * compare a line with the form's present text in the verb file, so an edited form drops out.
 */
#include "History.h"

#include "Choices.h"
#include "DrillMessages.h"
#include "ProgressFile.h"
#include "Tuning.h"

#include "state/RecordState.h"
#include "state/Views.h"
#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

namespace quillane::drill {

int GroupOf(int field)
{
    // Header fields come first in a record but take the last group. The first field after them
    // gives (HeaderFieldCount - HeaderFieldCount) / FormsPerTense = 0, and each further run of
    // FormsPerTense fields moves one group on.
    return field < HeaderFieldCount ? HeaderGroup : (field - HeaderFieldCount) / FormsPerTense;
}

HistoryNumbers CountHistory(const Progress &progress, const std::vector<LoggedAnswer> &answers, QDate today,
    const Schedule &schedule, const VerbFile &file)
{
    HistoryNumbers numbers;
    const qint64 todayNumber = today.toJulianDay();
    VerbRecord record;
    int loaded = 0;
    // Once a read fails this stays false: no further read is tried, and the remaining lines are
    // counted without comparing their text.
    bool readable = true;
    for (const ProgressLine &line : progress.lines()) {
        if (line.field < FieldCount && readable) {
            if (line.record != loaded) {
                // A record past the file's end reads as blank: its forms are gone, not due.
                readable = static_cast<bool>(file.read(line.record, record));
                loaded = line.record;
            }
            if (readable
                && StandingOf(&line, FieldShownText(record.field(line.field)), today, schedule)
                    == Standing::Fresh)
                continue;
        }
        // An end belongs to the band above it: a stability of 7.0 skips the ends 1 and 7 and lands
        // in band 2, while 6.9 stays in band 1.
        const auto band = static_cast<std::size_t>(
            std::upper_bound(StabilityBandEnds.begin(), StabilityBandEnds.end(), line.stability)
            - StabilityBandEnds.begin());
        // A line with a field outside the record has no group, yet it still counts among the due
        // forms below.
        if (line.field < FieldCount)
            ++numbers.bands.at(static_cast<std::size_t>(GroupOf(line.field))).at(band);
        const qint64 days = std::max<qint64>(schedule.dueDay(line).toJulianDay() - todayNumber, 0);
        if (days < DaysAhead)
            ++numbers.due.at(static_cast<std::size_t>(days));
    }
    for (const LoggedAnswer &answer : answers) {
        const qint64 ago = todayNumber - answer.day.toJulianDay();
        if (ago < 0 || ago >= DaysBack || answer.field >= FieldCount)
            continue; // before the counted days, a clock set ahead, or a form the groups do not hold
        const auto verdict = static_cast<std::size_t>(answer.verdict);
        ++numbers.answers.at(static_cast<std::size_t>(GroupOf(answer.field))).at(verdict);
        // The oldest day comes first: with 30 days, today (ago 0) goes to index 29 and 29 days ago
        // to index 0.
        ++numbers.days.at(static_cast<std::size_t>(DaysBack - 1 - ago)).at(verdict);
    }
    return numbers;
}

std::vector<Leech> LeechesOf(const Progress &progress, const VerbFile &file)
{
    std::vector<Leech> leeches;
    VerbRecord record;
    int loaded = 0;
    for (const ProgressLine &line : progress.lines()) {
        if (line.lapses < LeechLapses || line.field >= FieldCount)
            continue;
        if (line.record != loaded) {
            // A failed read ends the search, and the leeches found up to then are still returned.
            if (!file.read(line.record, record))
                break;
            loaded = line.record;
        }
        const QString form = FieldShownText(record.field(line.field));
        if (SameForm(line, form))
            leeches.push_back(
                { line.record, line.field, FieldShownText(record.field(0)), form, line.lapses });
    }
    return leeches;
}

// Each answer is measured against the form's previous one, so `answers` must be in time order.
void CountRetention(const std::vector<LoggedAnswer> &answers, QDate today, HistoryNumbers &numbers)
{
    // When each form was last answered, in days with their fraction.
    std::unordered_map<int, double> last;
    const qint64 todayNumber = today.toJulianDay();
    for (const LoggedAnswer &answer : answers) {
        const double at = static_cast<double>(answer.day.toJulianDay())
            + answer.time.msecsSinceStartOfDay() / 86'400'000.0;
        const auto [seen, fresh] = last.try_emplace(FormKey(answer.record, answer.field), at);
        const double before = seen->second;
        // Stored before any test below, so that answers left out of the shares still move the time
        // the form was last seen.
        seen->second = at;
        // Only the first answer of a day to a form answered on an earlier day counts.
        if (fresh || std::floor(before) >= std::floor(at))
            continue;
        const qint64 ago = todayNumber - answer.day.toJulianDay();
        if (ago < 0)
            continue; // a clock set ahead
        // Real time, not calendar days: 22:00 one evening to 07:00 the next morning is a later day
        // but only 0.375 days, so it falls in band 0.
        const double since = at - before;
        const auto band
            = static_cast<std::size_t>(std::upper_bound(SinceBandStarts.begin(), SinceBandStarts.end(), since)
                - SinceBandStarts.begin());
        for (std::size_t period = 0; period < RetentionPeriods.size(); ++period) {
            // The periods overlap: an answer 3 days ago counts in those of 7, 30 and 365 days, but
            // not in today's.
            if (ago < RetentionPeriods.at(period)) {
                Share &share = numbers.retention.at(band).at(period);
                share.right += answer.verdict == judge::Verdict::Right ? 1 : 0;
                ++share.total;
            }
        }
    }
}

void CountCalibration(const std::vector<GradedAnswer> &answers, const Parameters &w, HistoryNumbers &numbers)
{
    for (const Prediction &prediction : PredictionsOf(answers, w, true)) {
        // A recall of 0.87 goes to band 8; exactly 1.0 would give 10, past the end, so the clamp
        // keeps it in band 9.
        Band &band = numbers.calibration.at(static_cast<std::size_t>(
            std::clamp(static_cast<int>(prediction.recall * RecallBands), 0, RecallBands - 1)));
        band.foreseen += prediction.recall;
        band.right += prediction.remembered ? 1 : 0;
        ++band.total;
    }
}

HistoryNumbers ReadHistory(QDate today, const QString &progressPath, const QString &logPath)
{
    Prompts &prompts = *Shared().prompts;
    ProgressFile progress(progressPath);
    if (progress.open() == ProgressFile::Opened::Unreadable)
        prompts.inform(messages::ProgressUnreadable());
    // The whole log: the true retention needs when each form was seen before the counted days.
    const LogRead log = ReadAnswerLog(logPath, QDate());
    if (log.status == LogRead::Status::Unreadable)
        prompts.inform(messages::LogUnreadable());
    const Pacing pacing = LoadChoices().pacing;
    const Schedule schedule(pacing.retention, KeptParameters());
    HistoryNumbers numbers = CountHistory(progress.progress(), log.answers, today, schedule, Shared().file);
    CountRetention(log.answers, today, numbers);
    // Takes the weights from the schedule, so the predictions are judged with the same ones that
    // set the due days above.
    CountCalibration(GradedAnswers(log.answers, pacing), schedule.weights(), numbers);
    numbers.leeches = LeechesOf(progress.progress(), Shared().file);
    return numbers;
}

} // namespace quillane::drill
