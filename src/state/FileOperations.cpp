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
        : relative.startsWith(QStringLiteral("..")) ? path
                                                    : relative;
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
    return true;
}

qint64 VerbFileLength()
{
    FileError error;
    qint64 length = 0;
    if (Shared().file.length(length, error))
        return length;
    EndAfterMessage(messages::CannotRead(error));
    return -1;
}

int CountVerbRecords()
{
    const qint64 length = VerbFileLength();
    if (length < 0)
        return -1;
    if (length >= TooLargeLength) {
        EndAfterMessage(messages::TooLargeToCount());
        return -1;
    }
    // A file too short to round to one record still holds bytes the user has never seen: it
    // counts as one record, shown on the card (its missing part blank) like a file of 531 bytes,
    // so that the first save writes back what the card showed instead of a blank record.
    if (length > 0 && length < RecordBytes)
        return 1;
    return CountRecords(length);
}

bool RecordPastEnd(int number, qint64 length)
{
    if (length > 0 && length < RecordBytes)
        return number > 1;
    return RecordBeyondEnd(number, length);
}

bool ReadVerbRecord(int number, VerbRecord &record)
{
    FileError error;
    if (Shared().file.read(number, record, error))
        return true;
    EndAfterMessage(messages::CannotRead(error));
    return false;
}

bool ReadVerbRecord(VerbFileScan &scan, int number, VerbRecord &record)
{
    FileError error;
    if (scan.read(number, record, error))
        return true;
    EndAfterMessage(messages::CannotRead(error));
    return false;
}

bool WriteVerbRecord(int number, const VerbRecord &record)
{
    FileError error;
    if (Shared().file.write(number, record, error))
        return true;
    Shared().prompts->inform(messages::CannotWrite(error, ShownJournal()));
    return false;
}

bool WriteImportedRecords(int first, std::span<const VerbRecord> records)
{
    FileError error;
    if (Shared().file.write(first, records, error))
        return true;
    Shared().prompts->inform(messages::CannotAddImported(error, ShownJournal()));
    return false;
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
