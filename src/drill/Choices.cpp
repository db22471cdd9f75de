#include "Choices.h"

#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include "state/UserSettings.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quillane::drill {

namespace {

constexpr std::array<const char *, 3> RangeWords = { "all", "shown", "numbers" };

} // namespace

Choices LoadChoices()
{
    UserSettings settings;
    settings.beginGroup(QStringLiteral("drill"));
    Choices choices;
    const QString range = settings.value(QStringLiteral("range")).toString();
    for (std::size_t i = 0; i < RangeWords.size(); ++i) {
        if (range == QLatin1String(RangeWords.at(i)))
            choices.range = static_cast<Range>(i);
    }
    const auto number = [&](const QString &key, int fallback, int most, int least = 1) {
        bool ok = false;
        const int value = settings.value(key).toInt(&ok);
        return ok ? std::clamp(value, least, most) : fallback;
    };
    const auto flag = [&](const QString &key, bool fallback) {
        const QString value = settings.value(key).toString();
        return value == u"true" ? true : value == u"false" ? false : fallback;
    };
    choices.from = number(QStringLiteral("from"), choices.from, MaxRecords);
    choices.to = number(QStringLiteral("to"), choices.to, MaxRecords);
    choices.count = number(QStringLiteral("count"), choices.count, MaxRecords * FormCount);
    Pacing &pacing = choices.pacing;
    pacing.retention = number(QStringLiteral("retention"), pacing.retention, MostRetention, LeastRetention);
    pacing.slipIsHard = flag(QStringLiteral("slipIsHard"), pacing.slipIsHard);
    pacing.fastIsEasy = flag(QStringLiteral("fastIsEasy"), pacing.fastIsEasy);
    pacing.freshPerDay = number(QStringLiteral("freshPerDay"), pacing.freshPerDay, MostPerDay, 0);
    pacing.reviewsPerDay = number(QStringLiteral("reviewsPerDay"), pacing.reviewsPerDay, MostPerDay, 0);
    // One 0 or 1 for each choice of fields, in the set-up's order; a choice saved before the
    // compound tenses were offered leaves them off.
    const QString groups = settings.value(QStringLiteral("fields")).toString();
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
    UserSettings settings;
    settings.beginGroup(QStringLiteral("drill"));
    settings.setValue(
        QStringLiteral("range"), QLatin1String(RangeWords.at(static_cast<std::size_t>(choices.range))));
    settings.setValue(QStringLiteral("from"), choices.from);
    settings.setValue(QStringLiteral("to"), choices.to);
    settings.setValue(QStringLiteral("count"), choices.count);
    const Pacing &pacing = choices.pacing;
    settings.setValue(QStringLiteral("retention"), pacing.retention);
    settings.setValue(QStringLiteral("slipIsHard"), pacing.slipIsHard);
    settings.setValue(QStringLiteral("fastIsEasy"), pacing.fastIsEasy);
    settings.setValue(QStringLiteral("freshPerDay"), pacing.freshPerDay);
    settings.setValue(QStringLiteral("reviewsPerDay"), pacing.reviewsPerDay);
    QString groups;
    for (std::size_t i = 0; i < choices.groups.size(); ++i)
        groups.append(choices.groups.test(i) ? u'1' : u'0');
    settings.setValue(QStringLiteral("fields"), groups);
}

DayTally LoadDayTally()
{
    UserSettings settings;
    settings.beginGroup(QStringLiteral("drill"));
    // "YYYY-MM-DD reviews fresh"; nothing understood is a day with nothing answered.
    const QStringList parts = settings.value(QStringLiteral("tally")).toString().split(u' ');
    if (parts.size() != 3)
        return {};
    bool reviewsOk = false;
    bool freshOk = false;
    const DayTally tally { QDate::fromString(parts.at(0), Qt::ISODate), parts.at(1).toInt(&reviewsOk),
        parts.at(2).toInt(&freshOk) };
    if (!tally.day.isValid() || !reviewsOk || !freshOk || tally.reviews < 0 || tally.fresh < 0)
        return {};
    return tally;
}

void SaveDayTally(const DayTally &tally)
{
    UserSettings settings;
    settings.beginGroup(QStringLiteral("drill"));
    settings.setValue(QStringLiteral("tally"),
        QStringLiteral("%1 %2 %3").arg(tally.day.toString(Qt::ISODate)).arg(tally.reviews).arg(tally.fresh));
}

} // namespace quillane::drill
