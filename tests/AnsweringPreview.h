#pragma once

#include "csv/ImportPlan.h"
#include "csv/ImportPreview.h"
#include "state/RecordState.h"
#include "state/Views.h"
#include "verbfile/FieldNames.h"

#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

// The import's list of changes answered in code instead of a window: its question goes to the
// shared prompts as a yes/no question, the verbs numbered in `untick` are unticked, and the rows
// the list shows for its first verbs are kept as lines, a verb's ("3 être 置き換え") and under it
// its fields' ("  直説法半過去 3: il était → ", with " [空欄]" when the change empties the box).
// The rows of every verb of a large import would take more memory than the import itself.
struct AnsweringPreview : quillane::csv::ImportPreview {
    static constexpr std::size_t ListedVerbs = 100;
    std::vector<int> untick;
    QStringList rows;

    std::optional<std::vector<bool>> choose(
        const QString &question, const quillane::csv::ImportPlan &plan) override
    {
        rows.clear();
        std::vector<bool> ticks;
        for (const quillane::csv::ImportPlan::Write &write : plan.writes) {
            ticks.push_back(std::ranges::find(untick, write.number) == untick.end());
            if (ticks.size() > ListedVerbs)
                continue;
            rows << QStringLiteral("%1 %2 %3")
                        .arg(write.number)
                        .arg(plan.knownInfinitive(write))
                        .arg(write.added ? QStringLiteral("追加") : QStringLiteral("置き換え"));
            for (int k = 0; k < quillane::csv::ImportPlan::changeCount(write); ++k) {
                const quillane::csv::ImportPlan::Change change = plan.change(write, k);
                rows << QStringLiteral("  %1: %2 → %3%4")
                            .arg(quillane::FieldName(change.field), change.now, change.after,
                                change.empties() ? QStringLiteral(" [空欄]") : QString());
            }
        }
        if (!quillane::Shared().prompts->ask(question))
            return std::nullopt;
        return ticks;
    }
};
