#pragma once

#include "verbfile/VerbRecord.h"

#include <QString>

#include <array>
#include <span>

// The seven operations that move a record between the file, the shared copies, the card,
// the list row and the record bar. Those that reach the file return false when it failed:
// the caller's command stops there.
namespace quillane {

// Reads record CurrentRecord into WorkingRecord, snapshots it into SavedRecord, shows it.
[[nodiscard]] bool LoadCurrentRecord();
// Takes the card into WorkingRecord, writes record CurrentRecord and, once written, refreshes
// the list row.
[[nodiscard]] bool SaveCurrentRecord();
// Saves the card only when the file lacks what it shows: edits, or a record not yet in the file
// that was typed into. A command that then only reads the file (an export, a print) writes
// nothing for an untouched card, so a full disk under the data file does not stop it.
[[nodiscard]] bool SaveCardIfEdited();
// True when the card shows the new record at the end that is not in the file yet and holds
// nothing but blanks: nobody typed into it, or all that was typed was taken back. Such a record
// is never written: a verb nobody typed would stay in the list, every CSV and every PDF.
[[nodiscard]] bool CardIsUntypedNewRecord();
// When the card shows an untyped new record and another record is left to show: takes it out
// of the count, the list and the record bar, and the card shows the record before it. With no
// other record (an empty file) the card keeps it, still unwritten. False when the record before
// could not be read (the program ends).
[[nodiscard]] bool DropUntypedNewRecord();
// Before the card leaves its record for another or the program ends: drops an untyped new
// record, saves any other (SaveCurrentRecord). False when the command must stop.
[[nodiscard]] bool SaveOrDropCurrentRecord();
// True when the file has room for another record; otherwise says it has not (the limit
// message) and returns false.
[[nodiscard]] bool RoomForAnotherRecord();
// Counts one more record, makes it current, extends the record bar, adds an empty list row
// and clears the card. Nothing is written. Refused (with the message) at 32767 records.
[[nodiscard]] bool AppendNewRecord();
// The list's current row goes to the record the card shows, wherever the user had moved it:
// the list never highlights one verb while the card holds another.
void ListFollowsCard();
// Puts the record as loaded back on the card; what the card held can be taken back.
void RevertCard();
// Brings back what RevertCard replaced, if the card still shows what it left. False otherwise.
bool TakeBackRevert();
// True when the card holds something SaveCurrentRecord would write that the record as loaded,
// cleared or last saved does not: its boxes, taken by the field rule, differ from it. Text an
// input method is still composing counts, so it is confirmed first.
[[nodiscard]] bool CardHasEdits();
void ClearCard();
void CardToRecord();
void RecordToCard();

// The list's column-0 text for record `number`: a blank in the place of the sign, then digits.
QString ListNumberText(int number);

// Tells the user `text`: a window's own failure, such as a printer that refused the pages.
void TellUser(const QString &text);

// What a list row shows of a record: its five header fields.
using ListFields = std::array<VerbField, HeaderFieldCount>;

// The header fields of records `first`, `first` + 1, ... into `rows`, as many as it holds, as
// the file holds them now; what lies past the file's end reads as blanks. The list reads the
// rows it shows this way, so a failure says nothing (there is no one to answer a message in
// the middle of a paint): false, and the rows show no fields.
[[nodiscard]] bool ReadListRows(int first, std::span<ListFields> rows);

} // namespace quillane
