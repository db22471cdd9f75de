#pragma once

#include "VerbCsv.h"

#include "verbfile/VerbRecord.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// What an import will do to the data file, decided whole before anything is written, so that
// the question can give its counts and the writes can go in one pass.
namespace quillane::csv {

struct ImportPlan {
    // One record to write, and its number.
    struct Write {
        int number;
        VerbRecord record;
    };
    std::vector<Write> writes; // by ascending number: the replacements, then the additions
    int replaced = 0;
    int added = 0;
    int unchanged = 0; // rows naming a record whose fields they equal: not written
};

// Reads stored record `number` into `record`; false when it could not (the import stops).
using ReadStored = std::function<bool(int number, VerbRecord &record)>;

// Matches `rows` to the `existing` records: a row whose number names one of them replaces it,
// unless its fields equal what `stored` reads of it; a field the file has no column for keeps
// what is stored. Every other row, numbered past the last record or not numbered, is added
// after the last one in file order, its missing fields blank. `stored` is called in
// ascending number order, once a record. Nothing when a read failed.
std::optional<ImportPlan> PlanImport(const VerbRows &rows, int existing, const ReadStored &stored);

} // namespace quillane::csv
