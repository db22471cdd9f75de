#pragma once

#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <QtGlobal>

#include <optional>
#include <span>

// The data file as the rest of the program uses it. A failed open ends the program. A read or a
// write tells nobody: it returns why it failed, and the command that asked for it decides (a
// failed read ends the program, a failed write leaves it running with the card as it was).
namespace quillane {

// Why the data file could not be read: what the system said, or a file grown too long to count.
struct ReadFailure {
    FileError error;
    bool tooLargeToCount = false;
};

// A read's outcome: true, or why it failed.
struct [[nodiscard]] ReadOutcome {
    std::optional<ReadFailure> failure;
    explicit operator bool() const { return !failure.has_value(); }
};

// A read that gives a value: `value` when it succeeded.
template <typename T> struct [[nodiscard]] ReadResult : ReadOutcome {
    T value {};
};

// Tells the user why the data file could not be read and ends the program: nothing the user
// could do would make the file readable again.
void EndAfterReadFailure(const ReadFailure &failure);

[[nodiscard]] bool OpenVerbFile();
// The open file's length in bytes.
ReadResult<qint64> VerbFileLength();
// The record count rule applied to VerbFileLength, a file shorter than one record but not
// empty counting 1.
ReadResult<int> CountVerbRecords();
// Whether record `number` lies (even partly) past a file of `length` bytes as CountVerbRecords
// counts: a file shorter than one record but not empty holds record 1.
bool RecordPastEnd(int number, qint64 length);
ReadOutcome ReadVerbRecord(int number, VerbRecord &record);
// ReadVerbRecord within one pass in record order that nothing writes during.
ReadOutcome ReadVerbRecord(VerbFileScan &scan, int number, VerbRecord &record);
// A write's outcome: true, or why it failed. Nothing is shown: the command that asked tells the
// user (TellWriteFailure, TellImportFailure) and the program goes on.
struct [[nodiscard]] WriteOutcome {
    std::optional<FileError> failure;
    explicit operator bool() const { return !failure.has_value(); }
};

WriteOutcome WriteVerbRecord(int number, const VerbRecord &record);
// New records from `first` on, in one write and one sync: an import. On failure none of them is
// in the file.
WriteOutcome WriteImportedRecords(int first, std::span<const VerbRecord> records);
// Tells the user why a record could not be saved; the card stays as it was.
void TellWriteFailure(const FileError &error);
// Tells the user why an import's records could not be written: nothing was added.
void TellImportFailure(const FileError &error);
void CloseVerbFile();

// Ends the program at once through the frame.
void EndProgram(int exitCode);

} // namespace quillane
