#include "Choices.h"

#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include "state/Settings.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quillane::drill {

namespace {

constexpr std::array<const char *, 3> RangeWords = { "all", "shown", "numbers" };

} // namespace

Choices LoadChoices()
{
    Choices choices;
    const QString range = settings::Read(settings::DrillRange);
    for (std::size_t i = 0; i < RangeWords.size(); ++i) {
        if (range == QLatin1String(RangeWords.at(i)))
            choices.range = static_cast<Range>(i);
    }
    const auto number = [](const settings::Setting<int> &setting, int most) {
        return std::clamp(settings::Read(setting), 1, most);
    };
    choices.from = number(settings::DrillFrom, MaxRecords);
    choices.to = number(settings::DrillTo, MaxRecords);
    choices.count = number(settings::DrillCount, MaxRecords * FormCount);
    // One 0 or 1 for each choice of fields, in the set-up's order.
    const QString groups = settings::Read(settings::DrillFields);
    if (groups.size() == static_cast<qsizetype>(choices.groups.size())
        && std::all_of(groups.begin(), groups.end(), [](QChar c) { return c == u'0' || c == u'1'; })) {
        for (std::size_t i = 0; i < choices.groups.size(); ++i)
            choices.groups.set(i, groups.at(static_cast<qsizetype>(i)) == u'1');
    }
    return choices;
}

void SaveChoices(const Choices &choices)
{
    settings::Keep(
        settings::DrillRange, QString::fromLatin1(RangeWords.at(static_cast<std::size_t>(choices.range))));
    settings::Keep(settings::DrillFrom, choices.from);
    settings::Keep(settings::DrillTo, choices.to);
    settings::Keep(settings::DrillCount, choices.count);
    QString groups;
    for (std::size_t i = 0; i < choices.groups.size(); ++i)
        groups.append(choices.groups.test(i) ? u'1' : u'0');
    settings::Keep(settings::DrillFields, groups);
}

} // namespace quillane::drill
