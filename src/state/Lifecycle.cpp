#include "Lifecycle.h"

#include "Commands.h"
#include "FileOperations.h"
#include "Messages.h"
#include "RecordOperations.h"
#include "RecordState.h"
#include "Views.h"

namespace quillane {

bool Startup()
{
    RecordState &s = Shared();
    if (!OpenVerbFile())
        return false;
    const ReadResult<int> count = CountVerbRecords();
    if (!count) {
        EndAfterReadFailure(*count.failure);
        return false;
    }
    s.RecordCount = static_cast<qint16>(count.value);
    s.frame->recordBar().setMaximum(s.RecordCount);

    if (s.RecordCount == 0) {
        s.prompts->inform(messages::NoData());
        s.frame->setCardState(WindowState::Normal);
        s.frame->setListState(WindowState::Minimized);
        return AppendNewRecord() && !s.ended;
    }
    s.frame->recordBar().setLabel(1);
    s.CurrentRecord = 1;
    s.frame->setCardState(WindowState::Minimized);
    if (s.ended)
        return false;
    s.frame->setListState(WindowState::Normal);
    return !s.ended;
}

void ExitSequence()
{
    if (!SaveCurrentRecord())
        return;
    CloseVerbFile();
    EndProgram(0);
}

bool FrameCloseHandler()
{
    if (!SettleCardEdits())
        return false;
    CloseVerbFile();
    EndProgram(0);
    return true;
}

} // namespace quillane
