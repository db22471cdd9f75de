#pragma once

#include <QtGlobal>

// What the windows' buttons, menus and handlers do. The windows only call these.
namespace quillane {

// The frame's commands that switch the windows, from the menus and the toolbar.
enum class FormCommand { ShowList, ShowCard, NewCard, Exit };
void SelectForm(FormCommand command);

// The card's buttons and their keys.
enum class CardCommand { First, Previous, Next, Last, Revert, Close };
void SelectCard(CardCommand command);
// Ctrl+Z in a box that has nothing left to undo: takes back 元に戻す when it was the last change.
void UndoRevertCommand();
// The card is asked to close: it is put away like its close button (the window refuses the
// close itself and stays, minimized).
void CardCloseRequest();
// The record number on the bar and the bar at it.
void ShowRecordNumber();
// The same, and the focus in box 0.
void ShowRecordPosition();

// 番号を指定して移動: asks for a record number and goes there as the record bar does, with its
// question about unsaved edits.
void GoToNumberCommand();

// The record bar's value changed, by the user or by code; also while its thumb is dragged.
void RecordBarChanged(int value);
// The thumb was pressed, and released after its last change was handled: between the two,
// the question about unsaved edits is asked at most once.
void RecordBarDragStarted();
void RecordBarDragEnded();

// Before a command loads another record or ends without saving: when the card has unsaved
// edits, asks whether to save them. True when the command may go on (nothing to save, saved,
// or the user let the edits go); false when the user cancelled or the save failed.
[[nodiscard]] bool SettleCardEdits();

// Run once when the card window is created.
void CardLoadHandler();

class ListGrid;
// Run once when the list window is created, after it has placed itself: column widths,
// headers, the new-entry row, the recount and one row per record.
void ListLoadHandler(ListGrid &grid);
// A double-click or Enter on the list's current row.
void OpenListRow();
// Opens record `number` on the card as the list's row `number` opens; past the last record it
// offers a new one. False when no record was opened.
bool OpenRecord(int number);

} // namespace quillane
