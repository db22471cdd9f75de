/*
 * Gathers the figures for the learner's record from the progress file and the answer log.
 * ReadRecord() loads both and hands them to CountRecord(), which does the counting without
 * touching files, with `today` as the reference for both the days ahead and the days back.
 */
#include "Record.h"

#include "DrillMessages.h"
#include "ProgressFile.h"

#include "state/RecordState.h"
#include "state/Views.h"

#include <cstddef>

namespace quillane::drill {

// The reverse of FieldsOf(): with 5 header fields and 6 forms per tense, field 17 gives (17 - 5) /
// 6 = 2.
int GroupOf(int field)
{
    return field < HeaderFieldCount ? HeaderGroup : (field - HeaderFieldCount) / FormsPerTense;
}

RecordNumbers CountRecord(const Progress &progress, const std::vector<LoggedAnswer> &answers, QDate today)
{
    RecordNumbers numbers;
    const qint64 todayNumber = today.toJulianDay();
    for (const ProgressLine &line : progress.lines()) {
        const auto group = static_cast<std::size_t>(GroupOf(line.field));
        ++numbers.boxes.at(group).at(static_cast<std::size_t>(line.box - 1));
        // Overdue forms count as due today: 3 days late gives -3, raised to 0.
        const qint64 days = std::max<qint64>(line.due.toJulianDay() - todayNumber, 0);
        if (days < DaysAhead)
            ++numbers.due.at(static_cast<std::size_t>(days));
    }
    for (const LoggedAnswer &answer : answers) {
        const qint64 ago = todayNumber - answer.day.toJulianDay();
        if (ago < 0 || ago >= DaysBack)
            continue; // before the counted days, or a clock set ahead
        const auto verdict = static_cast<std::size_t>(answer.verdict);
        ++numbers.answers.at(static_cast<std::size_t>(GroupOf(answer.field))).at(verdict);
        // The oldest day comes first and today takes the last place, DaysBack - 1.
        ++numbers.days.at(static_cast<std::size_t>(DaysBack - 1 - ago)).at(verdict);
    }
    return numbers;
}

RecordNumbers ReadRecord(QDate today, const QString &progressPath, const QString &logPath)
{
    Prompts &prompts = *Shared().prompts;
    ProgressFile progress(progressPath);
    // open() leaves the progress empty unless the file was read, so counting can go on either way.
    if (progress.open() == ProgressFile::Opened::Unreadable)
        prompts.inform(messages::ProgressUnreadable());
    // This is the oldest day CountRecord() still counts, the one at index 0.
    const LogRead log = ReadAnswerLog(logPath, today.addDays(1 - DaysBack));
    if (log.status == LogRead::Status::Unreadable)
        prompts.inform(messages::LogUnreadable());
    return CountRecord(progress.progress(), log.answers, today);
}

} // namespace quillane::drill
