#include "FileOperations.h"

#include "Messages.h"
#include "RecordState.h"
#include "Views.h"

#include "verbfile/Journal.h"
#include "verbfile/WriteTarget.h"

#include <QDir>
#include <QFile>

namespace quillane {

namespace {

// The journal as the user finds it: its name beside the data file, or where it lives when the
// data file is a link to another folder.
// A file beside the data file by its name, one in another folder (the data file a link) by its
// full path.
QString ShownPathOf(const QString &path)
{
    const QString relative = QDir::current().relativeFilePath(path);
    return relative.startsWith(QStringLiteral("..")) ? messages::ShownPath(path)
                                                     : messages::ShownPath(relative);
}

QString ShownJournal()
{
    const QString path = QFile::decodeName(Shared().file.journalPath());
    return path.isEmpty() ? messages::JournalName() : ShownPathOf(path);
}

// Where the journal was set aside, as ShownJournal shows the journal.
QString ShownSetAside()
{
    return ShownPathOf(QFile::decodeName(Shared().file.setAsideJournalPath()));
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
    FileResult<> opened = s.file.open(messages::DataFileName());
    // A save the user was told had failed is still in the journal: it is the user's to apply.
    if (!opened && opened.failure->kind == FileError::Kind::ReportedFailed) {
        const QString unused = ShownPathOf(QFile::decodeName(UnusedJournalPathFor(s.file.journalPath())));
        const bool apply = s.prompts->ask(messages::ApplyFailedSave(ShownJournal(), unused));
        opened = s.file.open(messages::DataFileName(), apply ? FailedSave::Apply : FailedSave::SetAside);
    }
    if (!opened) {
        EndAfterMessage(messages::CannotOpen(*opened.failure, ShownJournal()));
        return false;
    }
    if (s.file.journalSetAside() == JournalSetAside::CutShort)
        s.prompts->inform(messages::CutShortJournalSetAside(ShownJournal(), ShownSetAside()));
    if (s.file.linked())
        s.prompts->inform(messages::OpenedReadOnly());
    return true;
}

void EndAfterReadFailure(const FileError &error)
{
    EndAfterMessage(
        error.kind == FileError::Kind::TooLarge ? messages::TooLargeToCount() : messages::CannotRead(error));
}

bool OrEnd(const FileResult<> &result)
{
    if (!result)
        EndAfterReadFailure(*result.failure);
    return static_cast<bool>(result);
}

FileResult<qint64> VerbFileLength()
{
    return Shared().file.length();
}

FileResult<int> CountVerbRecords()
{
    const FileResult<qint64> length = VerbFileLength();
    FileResult<int> result;
    if (!length) {
        result.failure = length.failure;
    } else if (length.value >= TooLargeLength) {
        result.failure = FileError { FileError::Kind::TooLarge };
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

FileResult<> ReadVerbRecord(int number, VerbRecord &record)
{
    return Shared().file.read(number, record);
}

FileResult<> ReadVerbRecord(VerbFileScan &scan, int number, VerbRecord &record)
{
    return scan.read(number, record);
}

FileResult<> WriteVerbRecord(int number, const VerbRecord &record)
{
    return Shared().file.write(number, record);
}

FileResult<> WriteImportedRecords(int first, std::span<const VerbRecord> records)
{
    return Shared().file.write(first, records);
}

namespace {

// A failure's text, and what the next start may still do with it when the disk let nothing
// record that it failed.
QString WithWhatMayReturn(const QString &text)
{
    return Shared().file.failedSaveMayReturn() ? text + u'\n' + messages::FailedSaveMayReturn(ShownJournal())
                                               : text;
}

} // namespace

void TellWriteFailure(const FileError &error)
{
    Shared().prompts->inform(WithWhatMayReturn(messages::CannotWrite(error, ShownJournal())));
}

void TellImportFailure(const FileError &error)
{
    Shared().prompts->inform(WithWhatMayReturn(messages::CannotAddImported(error, ShownJournal())));
}

void CloseVerbFile()
{
    RecordState &s = Shared();
    s.file.close();
}

QByteArray RealDataPath()
{
    const VerbFile &file = Shared().file;
    return file.isOpen() ? file.resolvedPath() : ResolvedPath(QFile::encodeName(messages::DataFileName()));
}

QString BesideDataFile(const QString &name)
{
    return QFile::decodeName(FolderOf(RealDataPath()) + '/' + QFile::encodeName(name));
}

void EndProgram(int exitCode)
{
    RecordState &s = Shared();
    s.ended = true;
    s.frame->endProgram(exitCode);
}

} // namespace quillane
