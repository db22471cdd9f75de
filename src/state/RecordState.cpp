#include "RecordState.h"

namespace quillane {

RecordState &Shared()
{
    static RecordState state;
    return state;
}

void ResetSharedState(WindowStates *windows, Prompts *prompts)
{
    RecordState &state = Shared();
    state.file.close();
    state.RecordCount = 0;
    state.CurrentRecord = 0;
    state.WorkingRecord = {};
    state.SavedRecord = {};
    state.UnchangedRecord = {};
    state.windows = windows;
    state.prompts = prompts;
    state.ended = false;
    state.barDrag = {};
}

} // namespace quillane
