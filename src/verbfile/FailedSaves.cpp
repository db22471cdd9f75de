#include "FailedSaves.h"

#include "SafeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillane {

namespace {

// The largest note read back: the journal's name and three numbers.
constexpr qint64 MaxNoteBytes = 8192;

// One note a journal, named after the journal's full name.
QString NotePath(const QByteArray &journal)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/quillane/failed-saves");
    const QByteArray name = QCryptographicHash::hash(journal, QCryptographicHash::Sha256).toHex();
    return folder + u'/' + QString::fromLatin1(name);
}

QByteArray NoteOf(const JournalEntryId &entry)
{
    return entry.journal + '\n' + QByteArray::number(static_cast<quint64>(entry.device)) + ' '
        + QByteArray::number(static_cast<quint64>(entry.inode)) + ' ' + QByteArray::number(entry.check)
        + '\n';
}

} // namespace

bool NoteFailedSave(const JournalEntryId &entry, const VerbFile &file)
{
    const QString path = NotePath(entry.journal);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    SafeFile note(path);
    return note.start(file) && note.write(NoteOf(entry)) >= 0 && note.commit();
}

bool IsNotedFailedSave(const JournalEntryId &entry)
{
    // Only a plain file: nothing at that name can hold the start up.
    QFile note(NotePath(entry.journal));
    if (!QFileInfo(note).isFile() || !note.open(QIODevice::ReadOnly))
        return false;
    return note.read(MaxNoteBytes) == NoteOf(entry);
}

void DropFailedSave(const QByteArray &journal)
{
    QFile::remove(NotePath(journal));
}

} // namespace quillane
