/*
 * Moves the drill's set-up and the day's answer counts between the settings store and plain
 * structs. Loading starts from the struct's defaults, clamps numbers into range and skips text it
 * can't parse, so a damaged setting costs only its own value. Each load and save pair shares a
 * text format, and the two must change together.
 */
#include "Choices.h"

#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include "state/Settings.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quillane::drill {

namespace {

// Indexed by the value of Range: LoadChoices casts the index back to the enum and SaveChoices
// looks the word up by it, so both orders must match.
constexpr std::array<const char *, 3> RangeWords = { "all", "shown", "numbers" };

} // namespace

Choices LoadChoices()
{
    Choices choices;
    const QString range = settings::Read(settings::DrillRange);
    // A word not in the table leaves the range at its default.
    for (std::size_t i = 0; i < RangeWords.size(); ++i) {
        if (range == QLatin1String(RangeWords.at(i)))
            choices.range = static_cast<Range>(i);
    }
    // Forces a stored number into least..most: a saved DrillFrom of 0 becomes 1, a daily limit of
    // 12000 becomes 9999.
    const auto number = [](const settings::Setting<int> &setting, int most, int least = 1) {
        return std::clamp(settings::Read(setting), least, most);
    };
    choices.from = number(settings::DrillFrom, MaxRecords);
    choices.to = number(settings::DrillTo, MaxRecords);
    choices.count = number(settings::DrillCount, MaxRecords * FormCount);
    Pacing &pacing = choices.pacing;
    pacing.retention = number(settings::DrillRetention, MostRetention, LeastRetention);
    pacing.slipIsHard = settings::Read(settings::DrillSlipIsHard);
    pacing.fastIsEasy = settings::Read(settings::DrillFastIsEasy);
    // The daily limits may be 0, unlike the numbers above, and then no form of that kind is
    // allowed.
    pacing.freshPerDay = number(settings::DrillFreshPerDay, MostPerDay, 0);
    pacing.reviewsPerDay = number(settings::DrillReviewsPerDay, MostPerDay, 0);
    // One 0 or 1 for each choice of fields, in the set-up's order; a choice saved before the
    // compound tenses were offered leaves them off.
    const QString groups = settings::Read(settings::DrillFields);
    // Text of another length, or with another character in it, leaves the default groups whole
    // rather than half applied.
    if ((groups.size() == static_cast<qsizetype>(choices.groups.size())
            || groups.size() == FirstCompoundGroup)
        && std::all_of(groups.begin(), groups.end(), [](QChar c) { return c == u'0' || c == u'1'; })) {
        for (std::size_t i = 0; i < choices.groups.size(); ++i)
            choices.groups.set(
                i, static_cast<qsizetype>(i) < groups.size() && groups.at(static_cast<qsizetype>(i)) == u'1');
    }
    return choices;
}

void SaveChoices(const Choices &choices)
{
    // Lives until the function returns, so it spans every Keep below.
    const settings::Batch batch;
    settings::Keep(
        settings::DrillRange, QString::fromLatin1(RangeWords.at(static_cast<std::size_t>(choices.range))));
    settings::Keep(settings::DrillFrom, choices.from);
    settings::Keep(settings::DrillTo, choices.to);
    settings::Keep(settings::DrillCount, choices.count);
    const Pacing &pacing = choices.pacing;
    settings::Keep(settings::DrillRetention, pacing.retention);
    settings::Keep(settings::DrillSlipIsHard, pacing.slipIsHard);
    settings::Keep(settings::DrillFastIsEasy, pacing.fastIsEasy);
    settings::Keep(settings::DrillFreshPerDay, pacing.freshPerDay);
    settings::Keep(settings::DrillReviewsPerDay, pacing.reviewsPerDay);
    // Character i stands for group i, the order LoadChoices reads back.
    QString groups;
    for (std::size_t i = 0; i < choices.groups.size(); ++i)
        groups.append(choices.groups.test(i) ? u'1' : u'0');
    settings::Keep(settings::DrillFields, groups);
}

DayTally LoadDayTally()
{
    // "YYYY-MM-DD reviews fresh"; nothing understood is a day with nothing answered.
    const QStringList parts = settings::Read(settings::DrillTally).split(u' ');
    if (parts.size() != 3)
        return {};
    bool reviewsOk = false;
    bool freshOk = false;
    // toInt gives 0 on failure, so the flags are what tell a real 0 from text such as "x".
    const DayTally tally { QDate::fromString(parts.at(0), Qt::ISODate), parts.at(1).toInt(&reviewsOk),
        parts.at(2).toInt(&freshOk) };
    if (!tally.day.isValid() || !reviewsOk || !freshOk || tally.reviews < 0 || tally.fresh < 0)
        return {};
    return tally;
}

void SaveDayTally(const DayTally &tally)
{
    settings::Keep(settings::DrillTally,
        QStringLiteral("%1 %2 %3").arg(tally.day.toString(Qt::ISODate)).arg(tally.reviews).arg(tally.fresh));
}

} // namespace quillane::drill
