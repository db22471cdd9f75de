/*
 * Keeps the one shared record state in a function-local static, built on first use, and binds it
 * to a frame or unbinds it.
 */
#include "RecordState.h"

#include "Views.h"

namespace quillane {

RecordState &Shared()
{
    static RecordState state;
    return state;
}

void ResetSharedState(Frame *frame, Prompts *prompts)
{
    RecordState &state = Shared();
    state.file.close();
    state.RecordCount = 0;
    state.CurrentRecord = 0;
    state.WorkingRecord = {};
    state.SavedRecord = {};
    state.UnchangedRecord = {};
    state.frame = frame;
    state.prompts = prompts;
    state.ended = false;
    state.barDrag = {};
}

void ReleaseSharedState(const Frame *frame)
{
    // A frame released after another was bound leaves the newer one's state and open file alone.
    if (Shared().frame == frame)
        ResetSharedState(nullptr, nullptr);
}

} // namespace quillane
