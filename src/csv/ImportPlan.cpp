#include "ImportPlan.h"

#include "verbfile/VerbFile.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <utility>

namespace quillane::csv {

namespace {

std::uint64_t FieldBit(int field)
{
    return std::uint64_t { 1 } << field;
}

// Whether changing field `field` of `infinitive` from `now` to `after` puts back a form the
// reference marks as different over one it agrees with. An empty box agrees with nothing.
bool PutsBackADifference(const ReferenceForms &reference, const QString &infinitive, int field,
    const VerbField &now, const VerbField &after)
{
    const QStringView was = FieldShownView(now);
    const QStringView will = FieldShownView(after);
    return !was.isEmpty() && !will.isEmpty() && reference.marksDifferent(infinitive, field, will)
        && !reference.marksDifferent(infinitive, field, was);
}

// Drops the records before the first write and after the last from the run: they would only be
// written as they are.
void TrimRun(ImportPlan &plan)
{
    if (plan.writes.empty()) {
        plan.run.clear();
        plan.first = 0;
        return;
    }
    const int first = plan.writes.front().number;
    const int last = plan.writes.back().number;
    const int kept = last - plan.first + 1;
    plan.run.resize(static_cast<std::size_t>(kept));
    plan.run.erase(plan.run.begin(), plan.run.begin() + (first - plan.first));
    plan.first = first;
}

} // namespace

const VerbRecord &ImportPlan::record(const Write &write) const
{
    return run[static_cast<std::size_t>(write.number - first)];
}

QStringView ImportPlan::knownInfinitive(const Write &write) const
{
    // The infinitive is field 0: when it changes, its stored form comes first.
    if (!write.added && (write.fields & FieldBit(0)) != 0)
        return FieldShownView(stored[write.firstStored]);
    return FieldShownView(record(write).infinitive);
}

int ImportPlan::changeCount(const Write &write)
{
    return std::popcount(write.fields);
}

ImportPlan::Change ImportPlan::change(const Write &write, int k) const
{
    std::uint64_t fields = write.fields;
    for (int skip = 0; skip < k; ++skip)
        fields &= fields - 1; // clears the lowest field left
    const int field = std::countr_zero(fields);
    const QStringView now = write.added
        ? QStringView()
        : FieldShownView(stored[write.firstStored + static_cast<std::size_t>(k)]);
    return { field, now, FieldShownView(record(write).field(field)), (write.reverts & FieldBit(field)) != 0 };
}

std::optional<ImportPlan> PlanImport(
    VerbRows &rows, int existing, const ReadStored &stored, const ReferenceForms *reference)
{
    // Rows naming a stored record, by that number: the stored records are read in file order,
    // each once, as the reader refuses a number given twice.
    std::vector<std::pair<int, std::size_t>> named;
    std::vector<std::size_t> additions;
    bool unnumbered = false;
    for (std::size_t row = 0; row < rows.records.size(); ++row) {
        const int number = row < rows.numbers.size() ? rows.numbers[row] : 0;
        if (number >= 1 && number <= existing) {
            named.emplace_back(number, row);
        } else {
            additions.push_back(row);
            unnumbered = unnumbered || number == 0;
        }
    }
    std::ranges::sort(named);

    ImportPlan plan;
    // The run reaches from the first record named to the last written: to the last record
    // named, or through the last stored one to the additions.
    plan.first = named.empty() ? existing + 1 : named.front().first;
    const int lastStored = additions.empty() && !named.empty() ? named.back().first : existing;
    const int storedCount = lastStored - plan.first + 1;
    plan.run.resize(static_cast<std::size_t>(storedCount) + additions.size());
    // A row without a number is a verb the table may hold already: a file imported twice. The
    // infinitives of the records before the run are read for it too, in the same pass.
    QHash<QString, int> infinitives; // each to the first record that has it
    VerbRecord before;
    for (int number = unnumbered ? 1 : plan.first; number <= lastStored; ++number) {
        VerbRecord &record
            = number < plan.first ? before : plan.run[static_cast<std::size_t>(number - plan.first)];
        if (!stored(number, record))
            return std::nullopt;
        const QStringView infinitive = FieldShownView(record.infinitive);
        if (unnumbered && !infinitive.isEmpty() && !infinitives.contains(infinitive.toString()))
            infinitives.insert(infinitive.toString(), number);
    }

    for (const auto &[number, row] : named) {
        VerbRecord &record = plan.run[static_cast<std::size_t>(number - plan.first)];
        const VerbRecord &given = rows.records[row];
        ImportPlan::Write write { number, false, 0, plan.stored.size() };
        // The reference is asked of the verb as the table knows it now.
        const QString infinitive = FieldShownView(record.infinitive).toString();
        // A table cut down to a few columns replaces those fields only.
        for (int f = 0; f < FieldCount; ++f) {
            if (rows.given[static_cast<std::size_t>(f)] && given.field(f) != record.field(f)) {
                write.fields |= FieldBit(f);
                if (reference
                    && PutsBackADifference(*reference, infinitive, f, record.field(f), given.field(f)))
                    write.reverts |= FieldBit(f);
                plan.stored.push_back(record.field(f));
                record.field(f) = given.field(f);
            }
        }
        if (write.fields == 0)
            ++plan.unchanged;
        else
            plan.writes.push_back(write);
    }
    plan.replaced = static_cast<int>(plan.writes.size());
    plan.added = static_cast<int>(additions.size());
    int number = existing;
    for (const std::size_t row : additions) {
        ImportPlan::Write write { ++number, true, 0, 0 };
        VerbRecord &record = plan.run[static_cast<std::size_t>(number - plan.first)];
        record = rows.records[row];
        if (row >= rows.numbers.size() || rows.numbers[row] == 0)
            write.sameInfinitive = infinitives.value(FieldShownView(record.infinitive).toString());
        for (int f = 0; f < FieldCount; ++f) {
            if (!FieldShownView(record.field(f)).isEmpty())
                write.fields |= FieldBit(f);
        }
        plan.writes.push_back(write);
    }
    // The run holds what is written from here on: a second copy of every record would double
    // what a large import holds. Assigning an empty vector gives the memory back, where clearing
    // would keep it.
    rows.records = std::vector<VerbRecord>();
    TrimRun(plan);
    return plan;
}

void KeepChosen(ImportPlan &plan, const std::vector<bool> &chosen)
{
    std::vector<ImportPlan::Write> kept;
    int number = -1; // the number of the last addition kept, or of the last stored record
    for (std::size_t w = 0; w < plan.writes.size(); ++w) {
        ImportPlan::Write write = plan.writes[w];
        VerbRecord &record = plan.run[static_cast<std::size_t>(write.number - plan.first)];
        const bool keep = w < chosen.size() && chosen[w];
        if (write.added) {
            if (number < 0)
                number = write.number - 1;
            if (!keep)
                continue;
            // Closes up over the additions left out; a record only ever moves towards the front.
            ++number;
            if (number != write.number)
                plan.run[static_cast<std::size_t>(number - plan.first)] = record;
            write.number = number;
        } else if (!keep) {
            for (int k = 0; k < ImportPlan::changeCount(write); ++k) {
                const int field = plan.change(write, k).field;
                record.field(field) = plan.stored[write.firstStored + static_cast<std::size_t>(k)];
            }
            continue;
        }
        kept.push_back(write);
    }
    plan.writes = std::move(kept);
    plan.replaced = static_cast<int>(std::ranges::count(plan.writes, false, &ImportPlan::Write::added));
    plan.added = static_cast<int>(plan.writes.size()) - plan.replaced;
    TrimRun(plan);
}

} // namespace quillane::csv
