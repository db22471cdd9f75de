#include "ImportPlan.h"

#include "verbfile/VerbFile.h"

#include <algorithm>
#include <utility>

namespace quillane::csv {

std::optional<ImportPlan> PlanImport(const VerbRows &rows, int existing, const ReadStored &stored)
{
    // Rows naming a stored record, by that number: the stored records are read in file order,
    // each once, as the reader refuses a number given twice.
    std::vector<std::pair<int, std::size_t>> named;
    std::vector<std::size_t> additions;
    for (std::size_t row = 0; row < rows.records.size(); ++row) {
        const int number = row < rows.numbers.size() ? rows.numbers[row] : 0;
        if (number >= 1 && number <= existing)
            named.emplace_back(number, row);
        else
            additions.push_back(row);
    }
    std::ranges::sort(named);

    ImportPlan plan;
    VerbRecord old;
    for (const auto &[number, row] : named) {
        if (!stored(number, old))
            return std::nullopt;
        // A table cut down to a few columns replaces those fields only.
        VerbRecord record = old;
        for (int f = 0; f < FieldCount; ++f) {
            if (rows.given[static_cast<std::size_t>(f)])
                record.field(f) = rows.records[row].field(f);
        }
        if (record == old)
            ++plan.unchanged;
        else
            plan.writes.push_back({ number, record });
    }
    plan.replaced = static_cast<int>(plan.writes.size());
    plan.added = static_cast<int>(additions.size());
    // Copied straight from the rows: a second copy of every record added would double what a
    // large import holds.
    plan.writes.reserve(plan.writes.size() + additions.size());
    int number = existing;
    for (const std::size_t row : additions)
        plan.writes.push_back({ ++number, rows.records[row] });
    return plan;
}

} // namespace quillane::csv
