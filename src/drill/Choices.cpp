/*
 * Keeps the drill's set-up choices in the user settings, under the "drill" group, and reads them
 * back. LoadChoices starts from a default Choices and replaces only what it can make sense of, so
 * a missing or damaged entry costs that one value and no other. SaveChoices writes the same five
 * keys, and the two must change together.
 */
#include "Choices.h"

#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include "state/UserSettings.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quillane::drill {

namespace {

// Indexed by the value of Range, so the words must stand in the enum's order.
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
    // A number out of range is pulled to the nearest end, so 0 becomes 1; a missing or non-numeric
    // entry gives the fallback.
    const auto number = [&](const QString &key, int fallback, int most) {
        bool ok = false;
        const int value = settings.value(key).toInt(&ok);
        return ok ? std::clamp(value, 1, most) : fallback;
    };
    choices.from = number(QStringLiteral("from"), choices.from, MaxRecords);
    choices.to = number(QStringLiteral("to"), choices.to, MaxRecords);
    choices.count = number(QStringLiteral("count"), choices.count, MaxRecords * FormCount);
    // One 0 or 1 for each choice of fields, in the set-up's order.
    const QString groups = settings.value(QStringLiteral("fields")).toString();
    // Text of another length is dropped whole, leaving every group chosen.
    if (groups.size() == static_cast<qsizetype>(choices.groups.size())
        && std::all_of(groups.begin(), groups.end(), [](QChar c) { return c == u'0' || c == u'1'; })) {
        for (std::size_t i = 0; i < choices.groups.size(); ++i)
            choices.groups.set(i, groups.at(static_cast<qsizetype>(i)) == u'1');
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
    QString groups;
    for (std::size_t i = 0; i < choices.groups.size(); ++i)
        groups.append(choices.groups.test(i) ? u'1' : u'0');
    settings.setValue(QStringLiteral("fields"), groups);
}

} // namespace quillane::drill
