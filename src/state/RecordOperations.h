#pragma once

#include "verbfile/VerbRecord.h"

#include <QString>

#include <array>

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
// True when the card holds something SaveCurrentRecord would write that the record as loaded,
// cleared or last saved does not: its boxes, taken by the field rule, differ from it. Text an
// input method is still composing counts, so it is confirmed first.
[[nodiscard]] bool CardHasEdits();
void ClearCard();
void CardToRecord();
void RecordToCard();

// The list's column-0 text for record `number`: a blank in the place of the sign, then digits.
QString ListNumberText(int number);

// The text a list row is built from: the number as in column 0, then the five header fields,
// separated by tabs. Composed in `buffer`, which the returned text shares: one row at a time.
using ListRowBuffer = std::array<char16_t, 8 + HeaderFieldCount *(FieldLength + 1)>;
QString ListRowText(int number, const VerbRecord &record, ListRowBuffer &buffer);

} // namespace quillane
