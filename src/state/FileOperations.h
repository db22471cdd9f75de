#pragma once

#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <span>

// The data file as the rest of the program uses it. A failed open ends the program. A read or a
// write tells nobody: it returns why it failed, and the command that asked for it decides (a
// failed read ends the program, a failed write leaves it running with the card as it was).
namespace quillane {

// The names the CSV commands still use for a read's and a write's outcome.

// Tells the user why the data file could not be read and ends the program: nothing the user
// could do would make the file readable again. The one place a failed read ends the program.
void EndAfterReadFailure(const FileError &error);

// The value of a read the command cannot go on without. A failed read ends the program
// (EndAfterReadFailure) and gives nothing: the command stops there.
template <typename T> [[nodiscard]] std::optional<T> OrEnd(const FileResult<T> &result)
{
    if (!result) {
        EndAfterReadFailure(*result.failure);
        return std::nullopt;
    }
    return result.value;
}
// The same for a read that gives no value: false when it failed and ended the program.
[[nodiscard]] bool OrEnd(const FileResult<> &result);

[[nodiscard]] bool OpenVerbFile();
// The open file's length in bytes.
FileResult<qint64> VerbFileLength();
// The record count rule applied to VerbFileLength, a file shorter than one record but not
// empty counting 1. A file grown past what a record count can hold fails with
// FileError::Kind::TooLarge.
FileResult<int> CountVerbRecords();
// Whether record `number` lies (even partly) past a file of `length` bytes as CountVerbRecords
// counts: a file shorter than one record but not empty holds record 1.
bool RecordPastEnd(int number, qint64 length);
FileResult<> ReadVerbRecord(int number, VerbRecord &record);
// ReadVerbRecord within one pass in record order that nothing writes during.
FileResult<> ReadVerbRecord(VerbFileScan &scan, int number, VerbRecord &record);
// A write shows nothing when it fails: the command that asked tells the user (TellWriteFailure,
// TellImportFailure) and the program goes on.
FileResult<> WriteVerbRecord(int number, const VerbRecord &record);
// New records from `first` on, in one write and one sync: an import. On failure none of them is
// in the file.
FileResult<> WriteImportedRecords(int first, std::span<const VerbRecord> records);
// Tells the user why a record could not be saved; the card stays as it was.
void TellWriteFailure(const FileError &error);
// Tells the user why an import's records could not be written: nothing was added.
void TellImportFailure(const FileError &error);
void CloseVerbFile();

// The data file's real path, through every link: of the file opened, or of the one the data
// file's name reaches now when none is open. The journal is named after it.
QByteArray RealDataPath();
// Where the program's own file `name` lives (the drill's progress and answer log): beside the
// data file, in the folder of the file its name reaches through every link, as the journal is,
// so that every name of one data file shares them. The folder of the file opened, or of the one
// the data file's name reaches now when none is open.
QString BesideDataFile(const QString &name);

// Ends the program at once through the frame.
void EndProgram(int exitCode);

} // namespace quillane
