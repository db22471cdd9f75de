#pragma once

#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <QtGlobal>

#include <span>

// The data file as the rest of the program uses it. A failure shows its message: a failed
// open or read ends the program, a failed write leaves it running with the card as it was.
namespace quillane {

[[nodiscard]] bool OpenVerbFile();
// The open file's length in bytes; -1 when it could not be taken (the program has ended).
qint64 VerbFileLength();
// The record count rule applied to VerbFileLength, a file shorter than one record but not
// empty counting 1; -1 when the program has ended.
int CountVerbRecords();
// Whether record `number` lies (even partly) past a file of `length` bytes as CountVerbRecords
// counts: a file shorter than one record but not empty holds record 1.
bool RecordPastEnd(int number, qint64 length);
[[nodiscard]] bool ReadVerbRecord(int number, VerbRecord &record);
// ReadVerbRecord within one pass in record order that nothing writes during.
[[nodiscard]] bool ReadVerbRecord(VerbFileScan &scan, int number, VerbRecord &record);
[[nodiscard]] bool WriteVerbRecord(int number, const VerbRecord &record);
// New records from `first` on, in one write and one sync: an import. On failure none of them is
// in the file, and the message says that nothing was added.
[[nodiscard]] bool WriteImportedRecords(int first, std::span<const VerbRecord> records);
void CloseVerbFile();

// Ends the program at once through the frame.
void EndProgram(int exitCode);

} // namespace quillane
