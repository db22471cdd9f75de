/*
 * Counts what the record window draws, from the progress lines and the logged answers. ReadRecord
 * loads both from disk, reports what cannot be read and hands the results to CountRecord, which
 * does the counting. CountRecord also reads the verb file, because a line whose form has since
 * changed must not be counted.
 */
#include "Record.h"

#include "Choices.h"
#include "DrillMessages.h"
#include "ProgressFile.h"

#include "state/RecordState.h"
#include "state/Views.h"
#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <algorithm>
#include <cstddef>

namespace quillane::drill {

// Undoes the layout FieldsOf builds: the first field of tense 3, HeaderFieldCount + 3 *
// FormsPerTense, gives 3. It fits the record's own fields only, so the callers here test for
// FieldCount first.
int GroupOf(int field)
{
    return field < HeaderFieldCount ? HeaderGroup : (field - HeaderFieldCount) / FormsPerTense;
}

RecordNumbers CountRecord(const Progress &progress, const std::vector<LoggedAnswer> &answers, QDate today,
    const Schedule &schedule, const VerbFile &file)
{
    RecordNumbers numbers;
    const qint64 todayNumber = today.toJulianDay();
    VerbRecord record;
    int loaded = 0;
    bool readable = true;
    for (const ProgressLine &line : progress.lines()) {
        // Once a read fails, no other is tried and the remaining lines are counted without
        // comparing their text. Compound lines are never compared.
        if (line.field < FieldCount && readable) {
            FileError error;
            if (line.record != loaded) {
                // A record past the file's end reads as blank: its forms are gone, not due.
                readable = file.read(line.record, record, error);
                loaded = line.record;
            }
            if (readable
                && StandingOf(&line, FieldShownText(record.field(line.field)), today, schedule)
                    == Standing::Fresh)
                continue;
        }
        const auto band = static_cast<std::size_t>(
            std::upper_bound(StabilityBandEnds.begin(), StabilityBandEnds.end(), line.stability)
            - StabilityBandEnds.begin());
        if (line.field < FieldCount)
            ++numbers.bands.at(static_cast<std::size_t>(GroupOf(line.field))).at(band);
        // Days run from today as 0, and an overdue form is raised to 0. Forms due DaysAhead days
        // from now or later are not counted.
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
        // Today's answers have `ago` 0 and land in the last place, 29 of 30; those from 29 days
        // ago land in place 0.
        ++numbers.days.at(static_cast<std::size_t>(DaysBack - 1 - ago)).at(verdict);
    }
    return numbers;
}

// Uses the shared prompts and verb file. An unreadable source is reported but does not stop the
// count.
RecordNumbers ReadRecord(QDate today, const QString &progressPath, const QString &logPath)
{
    Prompts &prompts = *Shared().prompts;
    ProgressFile progress(progressPath);
    if (progress.open() == ProgressFile::Opened::Unreadable)
        prompts.inform(messages::ProgressUnreadable());
    // Asks for answers from 29 days back, which with today makes the 30 days CountRecord has
    // places for.
    const LogRead log = ReadAnswerLog(logPath, today.addDays(1 - DaysBack));
    if (log.status == LogRead::Status::Unreadable)
        prompts.inform(messages::LogUnreadable());
    return CountRecord(
        progress.progress(), log.answers, today, Schedule(LoadChoices().pacing.retention), Shared().file);
}

} // namespace quillane::drill
