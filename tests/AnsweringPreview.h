#pragma once

#include "csv/CsvMessages.h"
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

// The import's list of changes answered in code instead of a window: the verbs start ticked as
// the plan says, those numbered in `untick` are unticked and those in `tick` ticked, and the
// question with the counts of the verbs ticked goes to the shared prompts as a yes/no question.
// The rows the list shows for its first verbs are kept as lines, a verb's ("3 être 置き換え",
// with " [未選択]" when it starts unticked) and under it its fields' ("  直説法半過去 3: il était
// → ", with " [空欄]" when the change empties the box and " [参照と違う]" when it puts back a
// form the reference marks as different). The rows of every verb of a large import would take
// more memory than the import itself. `forms` stands for the reference.
struct AnsweringPreview : quillane::csv::ImportPreview {
    static constexpr std::size_t ListedVerbs = 100;
    std::vector<int> untick;
    std::vector<int> tick;
    QStringList rows;
    const quillane::csv::ReferenceForms *forms = nullptr;

    const quillane::csv::ReferenceForms *reference() override { return forms; }

    std::optional<std::vector<bool>> choose(const quillane::csv::ImportPlan &plan) override
    {
        rows.clear();
        std::vector<bool> ticks;
        int replaced = 0;
        int added = 0;
        for (const quillane::csv::ImportPlan::Write &write : plan.writes) {
            bool ticked = write.startsTicked();
            if (std::ranges::find(untick, write.number) != untick.end())
                ticked = false;
            if (std::ranges::find(tick, write.number) != tick.end())
                ticked = true;
            ticks.push_back(ticked);
            (write.added ? added : replaced) += ticked ? 1 : 0;
            if (ticks.size() > ListedVerbs)
                continue;
            rows << QStringLiteral("%1 %2 %3%4")
                        .arg(write.number)
                        .arg(plan.knownInfinitive(write))
                        .arg(write.added ? QStringLiteral("追加") : QStringLiteral("置き換え"),
                            write.startsTicked() ? QString() : QStringLiteral(" [未選択]"));
            for (int k = 0; k < quillane::csv::ImportPlan::changeCount(write); ++k) {
                const quillane::csv::ImportPlan::Change change = plan.change(write, k);
                rows << QStringLiteral("  %1: %2 → %3%4%5")
                            .arg(quillane::FieldName(change.field), change.now, change.after,
                                change.empties() ? QStringLiteral(" [空欄]") : QString(),
                                change.reverts ? QStringLiteral(" [参照と違う]") : QString());
            }
        }
        if (!quillane::Shared().prompts->ask(
                quillane::csv::messages::ConfirmImport(replaced, added, plan.unchanged)))
            return std::nullopt;
        return ticks;
    }
};
