#include "Commands.h"

#include "FileOperations.h"
#include "Lifecycle.h"
#include "Messages.h"
#include "RecordOperations.h"
#include "RecordState.h"
#include "Views.h"

#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <cmath>
#include <optional>

namespace quillane {

namespace {

void GoToRecord(int number)
{
    Shared().CurrentRecord = static_cast<qint16>(number);
    if (LoadCurrentRecord())
        ShowRecordPosition();
}

void NextRecord()
{
    RecordState &s = Shared();
    // A new record nobody typed into is already the blank verb a move past the end would offer.
    if (CardIsUntypedNewRecord()) {
        ShowRecordPosition();
        return;
    }
    // The record is written first, so an appended record is in the file for the test below.
    if (!SaveCurrentRecord())
        return;
    const std::optional<qint64> length = OrEnd(VerbFileLength());
    if (!length)
        return;
    if (!RecordPastEnd(s.CurrentRecord + 1, *length)) {
        GoToRecord(s.CurrentRecord + 1);
        return;
    }
    if (!RoomForAnotherRecord())
        return;
    if (s.prompts->ask(messages::AddConjugationTable()) && AppendNewRecord())
        ShowRecordPosition();
}

} // namespace

bool SettleCardEdits()
{
    RecordState &s = Shared();
    if (!CardHasEdits())
        return true;
    switch (s.prompts->askYesNoCancel(messages::SaveChanges())) {
    case Answer::Yes:
        return SaveCurrentRecord();
    case Answer::No:
        return true;
    case Answer::Cancel:
        return false;
    }
    return false;
}

void SelectForm(FormCommand command)
{
    RecordState &s = Shared();
    switch (command) {
    case FormCommand::ShowList:
        s.frame->setListState(WindowState::Normal);
        break;
    case FormCommand::ShowCard:
        // The card comes forward as it is, edits and all, with the keyboard back in the box it
        // left: nothing is reloaded, so nothing needs asking. Only a move to another record
        // reloads the card.
        s.frame->setCardState(WindowState::Normal);
        ListFollowsCard();
        break;
    case FormCommand::NewCard:
        s.frame->setCardState(WindowState::Normal);
        // The new verb is typed from its infinitive on, whichever box or button had the keyboard.
        // A new record nobody typed into is that verb already: no second one goes after it.
        if (CardIsUntypedNewRecord() || (SaveCurrentRecord() && AppendNewRecord()))
            s.frame->card().focusFirstBox();
        break;
    case FormCommand::Exit:
        ExitSequence();
        break;
    }
}

void SelectCard(CardCommand command)
{
    RecordState &s = Shared();
    switch (command) {
    case CardCommand::First:
        if (SaveOrDropCurrentRecord())
            GoToRecord(1);
        break;
    case CardCommand::Previous: {
        // Counted before a new record nobody typed is dropped, which moves the card back one.
        const int previous = s.CurrentRecord - 1;
        if (!SaveOrDropCurrentRecord())
            break;
        if (previous < 1) {
            s.prompts->inform(messages::FirstRecord());
            GoToRecord(1); // read again
        } else {
            GoToRecord(previous);
        }
        break;
    }
    case CardCommand::Next:
        NextRecord();
        break;
    case CardCommand::Last:
        if (SaveOrDropCurrentRecord())
            GoToRecord(s.RecordCount); // the shared count, not the file's length
        break;
    case CardCommand::Revert:
        RevertCard();
        ShowRecordPosition();
        break;
    case CardCommand::Close:
        if (!SaveOrDropCurrentRecord())
            break;
        s.frame->setCardState(WindowState::Minimized);
        s.frame->setListState(WindowState::Normal);
        // The keyboard stays with the list: a box of the card put away must not take typing.
        ShowRecordNumber();
        break;
    }
}

void UndoRevertCommand()
{
    (void)TakeBackRevert();
}

void CardCloseRequest()
{
    SelectCard(CardCommand::Close);
}

void ShowRecordNumber()
{
    RecordState &s = Shared();
    RecordBar &bar = s.frame->recordBar();
    bar.setLabel(s.CurrentRecord);
    bar.setValue(s.CurrentRecord); // reloads the record when the value moves
}

void ShowRecordPosition()
{
    RecordState &s = Shared();
    ShowRecordNumber();
    if (s.ended)
        return;
    s.frame->card().focusFirstBox();
}

void RecordBarChanged(int value)
{
    RecordState &s = Shared();
    if (s.ended)
        return;
    RecordBar &bar = s.frame->recordBar();
    if (value == s.CurrentRecord) {
        // The bar came back to the record the card shows (a cancelled move, the end of a
        // drag): reloading it would drop what the card holds.
        bar.setLabel(s.CurrentRecord);
        if (CardHasEdits())
            return;
    } else {
        // A new record nobody typed into goes as the card leaves it; the bar is already past it.
        if (!DropUntypedNewRecord())
            return;
        bool goOn = false;
        if (s.barDrag.active && s.barDrag.goOn) {
            goOn = *s.barDrag.goOn;
        } else {
            // One press, one step, one question: a held arrow or trough stops before the
            // question, so no answer is followed by a move nobody asked for.
            if (CardHasEdits())
                bar.endPress();
            goOn = SettleCardEdits();
            if (s.barDrag.active)
                s.barDrag.goOn = goOn;
        }
        if (!goOn) {
            // The bar goes back to the record the card shows; nothing is loaded.
            bar.setLabel(s.CurrentRecord);
            bar.setValue(s.CurrentRecord);
            ListFollowsCard();
            return;
        }
        bar.setLabel(static_cast<qint16>(value));
        s.CurrentRecord = static_cast<qint16>(value);
    }
    if (LoadCurrentRecord())
        ListFollowsCard();
}

void GoToNumberCommand()
{
    RecordState &s = Shared();
    if (s.RecordCount < 1)
        return;
    const std::optional<int> number
        = s.prompts->askNumber(messages::GoToNumber(s.RecordCount), 1, s.RecordCount, s.CurrentRecord);
    if (!number)
        return;
    s.frame->recordBar().setValue(static_cast<qint16>(*number));
    if (s.ended || s.CurrentRecord != *number)
        return;
    // The record asked for is shown on the card, its infinitive ready for typing.
    s.frame->setCardState(WindowState::Normal);
    s.frame->card().focusFirstBox();
}

void RecordBarDragStarted()
{
    Shared().barDrag = { true, std::nullopt };
}

void RecordBarDragEnded()
{
    Shared().barDrag = {};
}

void CardLoadHandler()
{
    RecordState &s = Shared();
    if (s.RecordCount > 0) {
        s.CurrentRecord = 1;
        (void)LoadCurrentRecord();
    }
}

void ListLoadHandler(ListGrid &grid)
{
    RecordState &s = Shared();
    // The widths come from whatever WorkingRecord holds now: record 1 at a normal start.
    for (int k = 1; k <= HeaderFieldCount; ++k) {
        const double width = grid.textWidthTwips(FieldText(s.WorkingRecord.field(k - 1)));
        grid.setColumnWidth(k, static_cast<qint32>(std::nearbyint(width)));
    }
    for (int c = 0; c <= HeaderFieldCount; ++c)
        grid.setHeaderText(c, messages::ListHeader(c));
    // Row 1 as the grid is made becomes the new-entry row; the records' rows go in front of it.
    grid.setNewEntryRow(1, messages::NewEntry());

    const std::optional<int> count = OrEnd(CountVerbRecords());
    if (!count)
        return;
    s.RecordCount = static_cast<qint16>(*count);
    if (*count == 0)
        return;
    // The rows read what they show from the file as they come into view. WorkingRecord ends
    // holding the last record whole, as reading every record through it in turn would leave it.
    if (!OrEnd(ReadVerbRecord(*count, s.WorkingRecord)))
        return;
    grid.insertFileRows(1, *count);
}

bool OpenRecord(int number)
{
    RecordState &s = Shared();
    // Whatever stops the opening, the card keeps its record and the list goes back to it from
    // the row the user picked.
    auto keep = [] {
        ListFollowsCard();
        return false;
    };
    if (!SettleCardEdits())
        return keep();
    // The card's own new record nobody typed into is shown as it is; any other row leaves it.
    if (number != s.CurrentRecord || !CardIsUntypedNewRecord()) {
        if (!DropUntypedNewRecord())
            return false;
        const std::optional<qint64> length = OrEnd(VerbFileLength());
        if (!length)
            return false;
        if (RecordPastEnd(number, *length)) {
            if (!RoomForAnotherRecord() || !s.prompts->ask(messages::AddConjugation()))
                return keep();
            if (!AppendNewRecord())
                return false;
        } else {
            s.CurrentRecord = static_cast<qint16>(number);
            if (!LoadCurrentRecord())
                return false;
        }
    }
    s.frame->setCardState(WindowState::Normal);
    s.frame->recordBar().setLabel(s.CurrentRecord);
    s.frame->recordBar().setValue(s.CurrentRecord);
    if (s.ended)
        return false;
    ListFollowsCard();
    // Another record is typed from its infinitive on.
    s.frame->card().focusFirstBox();
    return true;
}

void OpenListRow()
{
    (void)OpenRecord(Shared().frame->list().row());
}

} // namespace quillane
