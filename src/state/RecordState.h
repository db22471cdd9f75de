#pragma once

#include "Views.h"

#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <QString>

#include <array>
#include <optional>

namespace quillane {

// What every window shares, alive for the whole run. The one global of the program.
struct RecordState {
    qint16 RecordCount = 0;
    // The record the card shows, which LoadCurrentRecord and SaveCurrentRecord read and write.
    qint16 CurrentRecord = 0;
    // The buffer every record passes through on its way to and from the file.
    VerbRecord WorkingRecord;
    // The record as last loaded, or blank after ClearCard: what RevertCard restores.
    VerbRecord SavedRecord;
    // What the card holds when nothing on it is unsaved: the record as last loaded, cleared or
    // written. Unlike SavedRecord it follows saves, so a card just saved asks nothing.
    VerbRecord UnchangedRecord;

    VerbFile file;
    Frame *frame = nullptr;
    Prompts *prompts = nullptr;
    // Set once the program has been told to end. The program's own end leaves the process at
    // once, but an end that returns (a test's or the benchmark's, which only note the exit code)
    // comes back into the command that ended: each command checks this after every step that
    // may end the program, so that nothing runs after the end in either case.
    bool ended = false;

    // A drag of the record bar's thumb: the answer to the question about unsaved edits, once
    // asked, holds for the rest of the drag, so one drag asks at most once.
    struct BarDrag {
        bool active = false;
        std::optional<bool> goOn;
    } barDrag;

    // What 元に戻す replaced on the card and what it left there. While the card still shows
    // what it left, Ctrl+Z takes it back; another record or a change on the card ends that.
    struct Reverted {
        std::array<QString, FieldCount> before, after;
    };
    std::optional<Reverted> reverted;
};

RecordState &Shared();

// Closes the file and starts the state afresh, bound to `frame` and `prompts`.
void ResetSharedState(Frame *frame, Prompts *prompts);
// Starts the state afresh, bound to nothing, when it is bound to `frame`: a frame going away
// takes its windows with it.
void ReleaseSharedState(const Frame *frame);

} // namespace quillane
