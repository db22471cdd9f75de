#pragma once

#include "VerbCsv.h"

#include "verbfile/VerbRecord.h"

#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// What an import will do to the data file, decided whole before anything is written, so that
// the user can see every change it makes and choose the verbs to write, and the writes can go
// in one pass.
namespace quillane::csv {

// The reference conjugator as an import asks it, handed in by the window: the import knows no
// conjugator of its own.
class ReferenceForms {
public:
    virtual ~ReferenceForms() = default;
    // True when the reference marks `form`, field `field` of the verb `infinitive`, as different
    // from its own forms; false when it agrees, or has nothing to say about it.
    virtual bool marksDifferent(QStringView infinitive, int field, QStringView form) const = 0;
};

struct ImportPlan {
    // One record to write: a replacement of a stored record or a record added after the last.
    struct Write {
        int number;
        bool added;
        // The fields it changes, bit f for field f: for a replacement those that differ from the
        // stored record, for an addition those it fills.
        std::uint64_t fields;
        // A replacement: where the stored forms of those fields begin in `stored`.
        std::size_t firstStored;
        // Of those fields, the ones it changes from a form the reference agrees with to one it
        // marks as different: an older table read back over corrections made since.
        std::uint64_t reverts = 0;
        // An addition without a number: the first stored record with its infinitive, 0 for none.
        int sameInfinitive = 0;

        // Whether the list of changes starts with the verb ticked: not when it puts a corrected
        // form back, nor when it adds again a verb the table holds.
        bool startsTicked() const { return reverts == 0 && sameInfinitive == 0; }
    };
    // One field a write changes, as the user reads it: the form now (empty for an addition) and
    // the form after, without their padding blanks.
    struct Change {
        int field;
        QStringView now;
        QStringView after;
        // The form after is one the reference marks as different, the form now one it agrees with.
        bool reverts = false;
        // A form is taken away and nothing put in its place: what an older export read back does
        // to the boxes filled since.
        bool empties() const { return !now.isEmpty() && after.isEmpty(); }
    };

    // The records from number `first` on as the import leaves them: every record from the first
    // written to the last, the records between them that it leaves alone as stored, so that the
    // whole import is one write.
    int first = 0;
    std::vector<VerbRecord> run;
    std::vector<Write> writes; // by ascending number: the replacements, then the additions
    std::vector<VerbField> stored; // the replaced fields' stored forms, write by write, by field
    int replaced = 0;
    int added = 0;
    int unchanged = 0; // rows naming a record whose fields they equal: not written

    const VerbRecord &record(const Write &write) const;
    // The infinitive the user knows the verb by: as stored for a replacement, as read for an
    // addition.
    QStringView knownInfinitive(const Write &write) const;
    // How many fields `write` changes, and the `k`-th of them in field order.
    static int changeCount(const Write &write);
    Change change(const Write &write, int k) const;
};

// Reads stored record `number` into `record`; false when it could not (the import stops).
using ReadStored = std::function<bool(int number, VerbRecord &record)>;

// Matches `rows` to the `existing` records: a row whose number names one of them replaces it,
// unless its fields equal what `stored` reads of it; a field the file has no column for keeps
// what is stored. Every other row, numbered past the last record or not numbered, is added
// after the last one in file order, its missing fields blank. `stored` is called in
// ascending number order, once a record, for the records the rows name and those between
// them, and for every record when a row without a number is added (to find its infinitive).
// With `reference`, the replaced forms are asked about (Write::reverts). The rows' records are
// moved into the plan. Nothing when a read failed.
std::optional<ImportPlan> PlanImport(
    VerbRows &rows, int existing, const ReadStored &stored, const ReferenceForms *reference);

// Leaves in `plan` only the writes whose flag in `chosen` (one per write) is set: a replacement
// left out keeps its stored record, the additions kept follow the last record without a gap.
void KeepChosen(ImportPlan &plan, const std::vector<bool> &chosen);

} // namespace quillane::csv
