#pragma once

#include <QString>

// The seven operations that move a record between the file, the shared copies, the card,
// the list row and the record bar. Those that reach the file return false when it failed:
// the caller's command stops there.
namespace quillane {

// Reads record CurrentRecord into WorkingRecord, snapshots it into SavedRecord, shows it.
[[nodiscard]] bool LoadCurrentRecord();
// Takes the card into WorkingRecord, refreshes the list row, writes record CurrentRecord.
[[nodiscard]] bool SaveCurrentRecord();
// Counts one more record, makes it current, extends the record bar, adds an empty list row
// and clears the card. Nothing is written. Refused (with the message) at 32767 records.
[[nodiscard]] bool AppendNewRecord();
void RevertCard();
void ClearCard();
void CardToRecord();
void RecordToCard();

// The list's column-0 text for record `number`: a blank in the place of the sign, then digits.
QString ListNumberText(int number);
void AppendListNumber(QString &text, int number);

} // namespace quillane
