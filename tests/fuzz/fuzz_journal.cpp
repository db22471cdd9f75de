// The journal's replay over any journal beside any data file. Whatever the start does, it never
// writes outside what the entry names: refused, both files stay byte for byte; set aside, the
// data file stays and the journal is kept whole under its new name; played, only the entry's
// range changes, to the entry's bytes. The input's first byte chooses how much of an entry of
// ours it is, so that the fuzzer gets past the checks: the next two bytes cut the rest into
// the data file and the journal.
#include "verbfile/FailedSaves.h"
#include "verbfile/Journal.h"
#include "verbfile/VerbFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <sys/stat.h>
#include <zlib.h>

using namespace quillane;

namespace {

const QString DataName = QStringLiteral("fra_verb.dat");
const QString JournalName = QStringLiteral("fra_verb.dat-journal");
const QString UnusedName = QStringLiteral("fra_verb.dat-journal.unused");

// The head's places, as the journal writes them.
constexpr qsizetype HeadBytes = 56;
constexpr qsizetype CheckAt = 32;
constexpr qsizetype StateAt = 36;
constexpr qsizetype DeviceAt = 40;
constexpr qsizetype InodeAt = 48;

// What the first byte asks of the journal.
constexpr std::uint8_t BindToFile = 1; // the data file's device and inode in its head
constexpr std::uint8_t MakeCheck = 2; // its check made anew over what it holds
constexpr std::uint8_t NoteFailed = 4; // a note that its save was told as failed
constexpr int ChoiceShift = 3; // two bits: FailedSave

QByteArray Read(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    if (::chmod(QFile::encodeName(name).constData(), 0600) != 0)
        std::abort();
}

quint32 Check(const QByteArray &entry)
{
    uLong crc = crc32(0, reinterpret_cast<const Bytef *>(entry.constData() + 8), 24);
    crc = crc32(crc, reinterpret_cast<const Bytef *>(entry.constData() + StateAt + 1),
        static_cast<uInt>(entry.size() - StateAt - 1));
    return static_cast<quint32>(crc);
}

// A folder of its own for the whole run, made the current one.
QTemporaryDir &Folder()
{
    static const auto folder = [] {
        auto made = std::make_unique<QTemporaryDir>();
        if (!made->isValid() || !QDir::setCurrent(made->path()))
            std::abort();
        qputenv("XDG_DATA_HOME", QFile::encodeName(made->filePath(QStringLiteral("data-home"))));
        return made;
    }();
    return *folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    Folder();
    const std::uint8_t ask = data[0];
    const std::size_t split = std::min<std::size_t>(qFromLittleEndian<quint16>(data + 1), size - 3);
    const QByteArray before(reinterpret_cast<const char *>(data + 3), static_cast<qsizetype>(split));
    QByteArray journal(
        reinterpret_cast<const char *>(data + 3 + split), static_cast<qsizetype>(size - 3 - split));
    QFile::remove(UnusedName);
    QFile::remove(JournalName);
    Write(DataName, before);

    struct stat info { };
    if (::stat("fra_verb.dat", &info) != 0)
        std::abort();
    if ((ask & BindToFile) && journal.size() >= HeadBytes) {
        qToLittleEndian<quint64>(static_cast<quint64>(info.st_dev), journal.data() + DeviceAt);
        qToLittleEndian<quint64>(static_cast<quint64>(info.st_ino), journal.data() + InodeAt);
    }
    if ((ask & MakeCheck) && journal.size() >= HeadBytes)
        qToLittleEndian<quint32>(Check(journal), journal.data() + CheckAt);
    Write(JournalName, journal);
    const QByteArray journalPath = QFile::encodeName(QDir::current().absoluteFilePath(JournalName));
    DropFailedSave(journalPath);
    if ((ask & NoteFailed) && journal.size() >= HeadBytes) {
        struct stat made { };
        if (::stat("fra_verb.dat-journal", &made) != 0)
            std::abort();
        (void)NoteFailedSave({ journalPath, made.st_dev, made.st_ino,
                                 qFromLittleEndian<quint32>(journal.constData() + CheckAt) },
            VerbFile());
    }

    const auto choice = static_cast<FailedSave>(((ask >> ChoiceShift) & 3) % 3);
    VerbFile file;
    const bool opened = static_cast<bool>(file.open(DataName, choice));
    const JournalSetAside setAside = file.journalSetAside();
    file.close();
    const QByteArray after = Read(DataName);

    if (!opened) {
        if (after != before || Read(JournalName) != journal || QFile::exists(UnusedName))
            std::abort();
        return 0;
    }
    if (setAside != JournalSetAside::No) {
        if (after != before || Read(UnusedName) != journal || QFile::exists(JournalName))
            std::abort();
        return 0;
    }
    if (QFile::exists(JournalName) && !journal.isEmpty())
        std::abort(); // a journal used or let go is removed at the close
    if (after == before)
        return 0;
    // Played: only the entry's range changed, to its bytes; the file no shorter.
    const auto offset = static_cast<qsizetype>(qFromLittleEndian<quint64>(journal.constData() + 8));
    const auto count = static_cast<qsizetype>(qFromLittleEndian<quint64>(journal.constData() + 16));
    const qsizetype end = offset + count;
    if (journal[StateAt] != 0 || after.size() != std::max(before.size(), end)
        || after.first(offset) != before.first(offset)
        || after.sliced(offset, count) != journal.sliced(HeadBytes, count)
        || after.sliced(end) != before.sliced(std::min(end, before.size())))
        std::abort();
    return 0;
}
