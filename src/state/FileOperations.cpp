#include "FileOperations.h"

#include "Messages.h"
#include "RecordState.h"
#include "Views.h"

#include <QDir>
#include <QFile>

namespace quillane {

namespace {

// The journal as the user finds it: its name beside the data file, or where it lives when the
// data file is a link to another folder.
QString ShownJournal()
{
    const QString path = QFile::decodeName(Shared().file.journalPath());
    const QString relative = QDir::current().relativeFilePath(path);
    return path.isEmpty()                           ? messages::JournalName()
        : relative.startsWith(QStringLiteral("..")) ? messages::ShownPath(path)
                                                    : messages::ShownPath(relative);
}

void EndAfterMessage(const QString &text)
{
    Shared().prompts->inform(text);
    EndProgram(1);
}

} // namespace

bool OpenVerbFile()
{
    RecordState &s = Shared();
    FileError error;
    if (!s.file.open(messages::DataFileName(), error)) {
        EndAfterMessage(messages::CannotOpen(error, ShownJournal()));
        return false;
    }
    if (s.file.linked())
        s.prompts->inform(messages::OpenedReadOnly());
    return true;
}

void EndAfterReadFailure(const ReadFailure &failure)
{
    EndAfterMessage(
        failure.tooLargeToCount ? messages::TooLargeToCount() : messages::CannotRead(failure.error));
}

ReadResult<qint64> VerbFileLength()
{
    ReadResult<qint64> result;
    FileError error;
    if (!Shared().file.length(result.value, error))
        result.failure = ReadFailure { error, false };
    return result;
}

ReadResult<int> CountVerbRecords()
{
    const ReadResult<qint64> length = VerbFileLength();
    ReadResult<int> result;
    if (!length) {
        result.failure = length.failure;
    } else if (length.value >= TooLargeLength) {
        result.failure = ReadFailure { FileError(), true };
    } else if (length.value > 0 && length.value < RecordBytes) {
        // A file too short to round to one record still holds bytes the user has never seen: it
        // counts as one record, shown on the card (its missing part blank) like a file of 531
        // bytes, so that the first save writes back what the card showed instead of a blank
        // record.
        result.value = 1;
    } else {
        result.value = CountRecords(length.value);
    }
    return result;
}

bool RecordPastEnd(int number, qint64 length)
{
    if (length > 0 && length < RecordBytes)
        return number > 1;
    return RecordBeyondEnd(number, length);
}

ReadOutcome ReadVerbRecord(int number, VerbRecord &record)
{
    FileError error;
    if (Shared().file.read(number, record, error))
        return {};
    return { ReadFailure { error, false } };
}

ReadOutcome ReadVerbRecord(VerbFileScan &scan, int number, VerbRecord &record)
{
    FileError error;
    if (scan.read(number, record, error))
        return {};
    return { ReadFailure { error, false } };
}

WriteOutcome WriteVerbRecord(int number, const VerbRecord &record)
{
    FileError error;
    if (Shared().file.write(number, record, error))
        return {};
    return { error };
}

WriteOutcome WriteImportedRecords(int first, std::span<const VerbRecord> records)
{
    FileError error;
    if (Shared().file.write(first, records, error))
        return {};
    return { error };
}

void TellWriteFailure(const FileError &error)
{
    Shared().prompts->inform(messages::CannotWrite(error, ShownJournal()));
}

void TellImportFailure(const FileError &error)
{
    Shared().prompts->inform(messages::CannotAddImported(error, ShownJournal()));
}

void CloseVerbFile()
{
    RecordState &s = Shared();
    s.file.close();
}

void EndProgram(int exitCode)
{
    RecordState &s = Shared();
    s.ended = true;
    s.frame->endProgram(exitCode);
}

} // namespace quillane
