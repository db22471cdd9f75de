/*
 * Brings the program up on its data file and takes it down again. Startup counts the records
 * before it shows a window, since the card's load handler relies on that count. Both ways out deal
 * with the card first and close the file only after that succeeds.
 */
#include "Lifecycle.h"

#include "Commands.h"
#include "FileOperations.h"
#include "Messages.h"
#include "RecordOperations.h"
#include "RecordState.h"
#include "Views.h"

#include <optional>

namespace quillane {

bool Startup()
{
    RecordState &s = Shared();
    if (!OpenVerbFile())
        return false;
    const std::optional<int> count = OrEnd(CountVerbRecords());
    if (!count)
        return false;
    s.RecordCount = static_cast<qint16>(*count);
    s.frame->recordBar().setMaximum(s.RecordCount);

    if (s.RecordCount == 0) {
        s.prompts->inform(messages::NoData());
        s.frame->setCardState(WindowState::Normal);
        s.frame->setListState(WindowState::Minimized); // the list's load reads the file
        if (s.ended)
            return false;
        return AppendNewRecord();
    }
    s.frame->recordBar().setLabel(1);
    s.CurrentRecord = 1;
    // Comes before the list, whose column widths are measured from the record the card's load
    // leaves in WorkingRecord.
    s.frame->setCardState(WindowState::Minimized);
    if (s.ended)
        return false;
    s.frame->setListState(WindowState::Normal);
    return !s.ended;
}

void ExitSequence()
{
    if (!SaveOrDropCurrentRecord())
        return;
    CloseVerbFile();
    EndProgram(0);
}

bool FrameCloseHandler()
{
    // Answering No closes without saving; Cancel or a failed save keeps the program running.
    if (!SettleCardEdits())
        return false;
    CloseVerbFile();
    EndProgram(0);
    return true;
}

} // namespace quillane
