#pragma once

#include <QtGlobal>

// What the windows' buttons, menus and handlers do. The windows only call these.
namespace quillane {

// The toolbar's four buttons and their menu items.
enum class FormCommand { ShowList = 0, ShowCard = 1, NewCard = 2, Exit = 3 };
void SelectForm(FormCommand command);

// The card's six buttons.
enum class CardCommand { First = 0, Previous = 1, Next = 2, Last = 3, Revert = 4, Close = 5 };
void SelectCard(CardCommand command);
// The card is asked to close: it is put away like its close button (the window refuses the
// close itself and stays, minimized).
void CardCloseRequest();
// The record number on the bar and the bar at it.
void ShowRecordNumber();
// The same, and the focus in box 0.
void ShowRecordPosition();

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
