#include "Journal.h"

#include "FileIo.h"
#include "VerbFile.h"
#include "VerbRecord.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <cstdio>

#include <fcntl.h>
#include <libgen.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace quillane {

namespace {

// Every failure here is the journal's own: the message sends the user to that file.
bool Fail(FileError &error, FileError::Kind kind, int code = 0)
{
    error = { kind, code, true };
    return false;
}

bool FailErrno(FileError &error)
{
    return Fail(error, FileError::Kind::System, errno);
}

// What the journal's name adds to the data file's.
constexpr char JournalSuffix[] = "-journal";

} // namespace

QByteArray JournalPathFor(const QByteArray &dataPath)
{
    return dataPath + JournalSuffix;
}

QString JournalPathFor(const QString &dataPath)
{
    return dataPath + QLatin1StringView(JournalSuffix);
}

QByteArray UnusedJournalPathFor(const QByteArray &journalPath)
{
    return journalPath + ".unused";
}

namespace {

using namespace fileio;

// An entry: a 56-byte head, the bytes for the data file, then the bytes they replace (as much of
// the range as the file held). All numbers little-endian.
//   0  8 bytes  Marker
//   8  8 bytes  offset in the data file
//  16  8 bytes  number of bytes
//  24  8 bytes  the data file's length before the save
//  32  4 bytes  CRC-32 of bytes 8 to 31, of 37 to 55 and of everything after the head
//  36  1 byte   Pending or Done
//  37  3 bytes  zero
//  40  8 bytes  the data file's device
//  48  8 bytes  the data file's inode
// The device and inode tie an entry to the one file it was written for: a journal carried to
// another folder, or left beside another name of the file, is never played there. The old bytes
// let a replay make sure that file is as the save left it: every byte of the range is still old,
// already new, or a hole the save's extension left. Anything else is refused rather than written
// over.
constexpr std::array<unsigned char, 8> Marker { 'Q', 'L', 'N', 'W', 'A', 'L', '0', '3' };
// Every journal this program has written starts so, older layouts included.
constexpr std::size_t FamilyBytes = 6;
constexpr std::size_t HeadBytes = 56;
// The largest entry gathered into one buffer before it is written.
constexpr qint64 GatheredEntryBytes = qint64 { 4 } << 20;
constexpr off_t StateOffset = 36;
constexpr std::size_t DeviceOffset = 40;
constexpr std::size_t InodeOffset = 48;
constexpr unsigned char Pending = 0;
constexpr unsigned char Done = 1;
// How many journals set aside beside one data file get a name of their own.
constexpr int MaxSetAside = 99;
// No save covers more than the largest file.
constexpr quint64 MaxBytes = quint64 { MaxRecords } * RecordBytes;

// The layout before, without the device and inode: a 48-byte head, the same up to byte 47. Bound
// only to the file's length, it cannot tell this file from a copy elsewhere: a save left pending
// in it is refused, and a done one let go.
constexpr std::array<unsigned char, 8> Marker02 { 'Q', 'L', 'N', 'W', 'A', 'L', '0', '2' };
constexpr std::size_t HeadBytes02 = 48;

// The CRC-32 of zlib (the polynomial 0xEDB88320, as in gzip and PNG), carried on from `crc`.
quint32 Crc(quint32 crc, const unsigned char *data, std::size_t size)
{
    // zlib takes no bytes at a null pointer as a request for the starting value.
    if (size == 0)
        return crc;
    return static_cast<quint32>(crc32_z(crc, data, size));
}

// The CRC of an entry's head, to be carried on over the bytes after it.
quint32 HeadCrc(const unsigned char *head, std::size_t headBytes)
{
    const quint32 crc = Crc(0, head + 8, 24);
    return Crc(crc, head + StateOffset + 1, headBytes - StateOffset - 1);
}

quint32 EntryCrc(const unsigned char *entry, std::size_t size, std::size_t headBytes)
{
    return Crc(HeadCrc(entry, headBytes), entry + headBytes, size - headBytes);
}

// True for a range a save of this program can have written: whole records inside the file, or
// appended at its end (from a last record held only in part on), never reaching past the
// largest file.
bool WholeRecords(quint64 offset, quint64 size, quint64 oldLength)
{
    if (size == 0 || size > MaxBytes || offset > MaxBytes - size
        || oldLength >= static_cast<quint64>(TooLargeLength) || offset > oldLength)
        return false;
    return (offset + size) % RecordBytes == 0 && (offset % RecordBytes == 0 || offset == oldLength);
}

// How many bytes of a range at `offset`, `size` long, a file `length` long holds.
std::size_t HeldOf(quint64 offset, quint64 size, quint64 length)
{
    return static_cast<std::size_t>(length > offset ? std::min(size, length - offset) : 0);
}

// Makes the journal's directory entry durable, once, when the journal is created: without it
// a power cut could take the file away with the entry in it.
void SyncDirectory(const QByteArray &path)
{
    QByteArray copy = path;
    const int dir = ::open(::dirname(copy.data()), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        DataSync(dir);
        ::close(dir);
    }
}

int OpenJournal(const QByteArray &path, int extraFlags)
{
    // Never through a symbolic link: the journal is ours alone.
    int fd;
    do {
        fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | extraFlags, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Renames `from` to `to` unless `to` exists (EEXIST). Where the file system cannot refuse to
// replace in the rename itself, the new name is linked first and the old one removed after.
bool RenameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    return ::link(from.constData(), to.constData()) == 0 && ::unlink(from.constData()) == 0;
}

// A journal is a plain file with no other name, of the user running the program.
bool CheckOwn(const struct stat &info, FileError &error)
{
    if (!S_ISREG(info.st_mode))
        return Fail(error, FileError::Kind::NotRegular);
    if (info.st_nlink != 1 || info.st_uid != ::geteuid())
        return Fail(error, FileError::Kind::Shared);
    return true;
}

} // namespace

Journal::~Journal()
{
    close();
}

bool Journal::openExisting(FileError &error)
{
    const int fd = OpenJournal(path_, O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            return true;
        // O_NOFOLLOW's answer for a symbolic link; no loop is involved.
        return errno == ELOOP ? Fail(error, FileError::Kind::NotRegular) : FailErrno(error);
    }
    struct stat info { };
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        return Fail(error, FileError::Kind::System, code);
    }
    if (!CheckOwn(info, error)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    journalLength_ = info.st_size;
    return true;
}

bool Journal::replay(const QByteArray &dataPath, int dataFd, FailedSave choice, FileError &error)
{
    close();
    setAside_ = JournalSetAside::No;
    setAsidePath_.clear();
    path_ = JournalPathFor(dataPath);
    struct stat data { };
    if (::fstat(dataFd, &data) != 0)
        return FailErrno(error);
    dataDevice_ = data.st_dev;
    dataInode_ = data.st_ino;
    if (!openExisting(error))
        return false;
    if (fd_ < 0)
        return true;

    // Only an entry this program wrote whole is used. Anything else (a layout this build does
    // not write, numbers no save has, an entry damaged) is refused and kept: the user decides
    // what becomes of it, and the data file is not touched. An entry cut short in its own write
    // is the one exception: its save never reached the data file, since the entry's sync comes
    // before the data file's write, so it is set aside and the start goes on.
    std::array<unsigned char, HeadBytes> head {};
    const ssize_t got = ReadAll(fd_, head.data(), head.size(), 0);
    if (got < 0)
        return FailErrno(error);
    const auto read = static_cast<std::size_t>(got);
    const auto family = std::min(read, FamilyBytes);
    if (!std::equal(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(family), Marker.begin()))
        return Fail(error, FileError::Kind::NotJournal);
    // Made, and its head written in part or not at all.
    const auto marked = std::min(read, Marker.size());
    if (read < HeadBytes && journalLength_ == got
        && std::equal(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(marked), Marker.begin()))
        return putAside(JournalSetAside::CutShort, error);
    const bool current = read >= HeadBytes && std::equal(Marker.begin(), Marker.end(), head.begin());
    const bool earlier = read >= HeadBytes02 && std::equal(Marker02.begin(), Marker02.end(), head.begin());
    if (!current && !earlier)
        return Fail(error, FileError::Kind::Damaged);
    const std::size_t headBytes = current ? HeadBytes : HeadBytes02;
    const unsigned char state = head[StateOffset];
    const auto offset = qFromLittleEndian<quint64>(head.data() + 8);
    const auto size = qFromLittleEndian<quint64>(head.data() + 16);
    const auto oldLength = qFromLittleEndian<quint64>(head.data() + 24);
    if ((state != Pending && state != Done) || !WholeRecords(offset, size, oldLength))
        return Fail(error, FileError::Kind::Damaged);
    if (current
        && (qFromLittleEndian<quint64>(head.data() + DeviceOffset) != static_cast<quint64>(data.st_dev)
            || qFromLittleEndian<quint64>(head.data() + InodeOffset) != static_cast<quint64>(data.st_ino)))
        return Fail(error, FileError::Kind::Mismatch);
    const std::size_t oldCount = HeldOf(offset, size, oldLength);
    const std::size_t entryBytes = headBytes + static_cast<std::size_t>(size) + oldCount;
    // A pending entry of ours for this file, shorter than it says, was stopped while it was
    // written; one followed by more was stopped before a longer entry before it was cut off.
    // Either way the entry's sync, and so the data file's write, never came: the file still has
    // the length the entry found.
    if (current && state == Pending && journalLength_ != static_cast<qint64>(entryBytes)) {
        if (static_cast<quint64>(data.st_size) != oldLength)
            return Fail(error, FileError::Kind::Mismatch);
        return putAside(JournalSetAside::CutShort, error);
    }
    if (journalLength_ != static_cast<qint64>(entryBytes))
        return Fail(error, FileError::Kind::Damaged);
    std::vector<unsigned char> entry(entryBytes);
    const ssize_t have = ReadAll(fd_, entry.data(), entry.size(), 0);
    if (have < 0)
        return FailErrno(error);
    check_ = qFromLittleEndian<quint32>(head.data() + 32);
    if (have != static_cast<ssize_t>(entry.size())
        || EntryCrc(entry.data(), entry.size(), headBytes) != check_)
        return Fail(error, FileError::Kind::Damaged);
    if (state == Done) {
        DropFailedSave(path_);
        return true; // its save finished: the close removes it
    }
    if (!current)
        return Fail(error, FileError::Kind::Damaged);
    const unsigned char *bytes = entry.data() + headBytes;
    const unsigned char *old = bytes + size;

    // The data file must be as the save left it.
    const auto length = static_cast<quint64>(data.st_size);
    if (length < oldLength || length > std::max(oldLength, offset + size))
        return Fail(error, FileError::Kind::Mismatch);
    const std::size_t heldNow = HeldOf(offset, size, length);
    std::vector<unsigned char> now(heldNow);
    if (ReadAll(dataFd, now.data(), now.size(), static_cast<off_t>(offset)) != static_cast<ssize_t>(heldNow))
        return FailErrno(error);
    bool allNew = heldNow == size;
    for (std::size_t k = 0; k < heldNow; ++k) {
        const bool isNew = now[k] == bytes[k];
        // Past the old end only the save's own bytes or the hole its extension left.
        const bool isOld = k < oldCount ? now[k] == old[k] : now[k] == 0;
        if (!isNew && !isOld)
            return Fail(error, FileError::Kind::Mismatch);
        allNew = allNew && isNew;
    }

    // The user was told this save failed: it comes back only when the user wants it.
    if (IsNotedFailedSave(this->entry())) {
        if (choice == FailedSave::Ask)
            return Fail(error, FileError::Kind::ReportedFailed);
        if (choice == FailedSave::SetAside) {
            if (!putAside(JournalSetAside::Declined, error))
                return false;
            DropFailedSave(path_);
            return true;
        }
    }
    if (!allNew
        && (WriteAll(dataFd, bytes, static_cast<std::size_t>(size), static_cast<off_t>(offset)) != size
            || !DataSync(dataFd)))
        return FailErrno(error);
    pending_ = true;
    if (!markDone(true))
        return FailErrno(error);
    DropFailedSave(path_);
    return true;
}

bool Journal::putAside(JournalSetAside why, FileError &error)
{
    // Never over another file: a journal set aside before keeps its name, and this one takes
    // the first free one after it.
    const QByteArray unused = UnusedJournalPathFor(path_);
    QByteArray name = unused;
    for (int k = 2;; ++k) {
        if (RenameNoReplace(path_, name))
            break;
        if (errno != EEXIST || k > MaxSetAside)
            return FailErrno(error);
        name = unused + '.' + QByteArray::number(k);
    }
    SyncDirectory(path_);
    abandon();
    setAside_ = why;
    setAsidePath_ = name;
    return true;
}

bool Journal::checkOwn(FileError &error)
{
    if (fd_ >= 0) {
        struct stat held { };
        if (::fstat(fd_, &held) != 0)
            return FailErrno(error);
        struct stat named { };
        if (::lstat(path_.constData(), &named) == 0) {
            if (named.st_dev == device_ && named.st_ino == inode_)
                return CheckOwn(held, error);
            // Another file took the journal's name: ours is gone, and that one is not ours.
            return Fail(error, FileError::Kind::Changed);
        }
        if (errno != ENOENT)
            return FailErrno(error);
        // Deleted meanwhile: made again below, so that no save goes unprotected.
        abandon();
    }
    const int fd = OpenJournal(path_, O_CREAT | O_EXCL);
    if (fd < 0)
        return errno == EEXIST ? Fail(error, FileError::Kind::Changed) : FailErrno(error);
    struct stat info { };
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        ::unlink(path_.constData());
        return Fail(error, FileError::Kind::System, code);
    }
    fd_ = fd;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    journalLength_ = 0;
    SyncDirectory(path_);
    return true;
}

bool Journal::record(off_t offset, std::span<const unsigned char> bytes, std::span<const unsigned char> old,
    qint64 oldLength, FileError &error)
{
    if (!checkOwn(error))
        return false;
    // Head, bytes and old bytes in one write where a copy costs little (every save of a card);
    // a larger entry (an import of many records) is written where its parts lie, since a copy of
    // both would double what the import of a whole table holds. Either way, one sync.
    std::array<unsigned char, HeadBytes> head {};
    std::copy(Marker.begin(), Marker.end(), head.begin());
    qToLittleEndian<quint64>(static_cast<quint64>(offset), head.data() + 8);
    qToLittleEndian<quint64>(static_cast<quint64>(bytes.size()), head.data() + 16);
    qToLittleEndian<quint64>(static_cast<quint64>(oldLength), head.data() + 24);
    head[StateOffset] = Pending;
    qToLittleEndian<quint64>(static_cast<quint64>(dataDevice_), head.data() + DeviceOffset);
    qToLittleEndian<quint64>(static_cast<quint64>(dataInode_), head.data() + InodeOffset);
    const quint32 crc
        = Crc(Crc(HeadCrc(head.data(), HeadBytes), bytes.data(), bytes.size()), old.data(), old.size());
    qToLittleEndian<quint32>(crc, head.data() + 32);
    check_ = crc;

    pending_ = true;
    markCached_ = false;
    const auto oldAt = static_cast<off_t>(HeadBytes + bytes.size());
    const std::size_t entrySize = HeadBytes + bytes.size() + old.size();
    const auto entryBytes = static_cast<qint64>(entrySize);
    bool written;
    if (entryBytes <= GatheredEntryBytes) {
        std::vector<unsigned char> entry(head.begin(), head.end());
        entry.insert(entry.end(), bytes.begin(), bytes.end());
        entry.insert(entry.end(), old.begin(), old.end());
        written = WriteAll(fd_, entry.data(), entry.size(), 0) == entry.size();
    } else {
        written = WriteAll(fd_, head.data(), head.size(), 0) == head.size()
            && WriteAll(fd_, bytes.data(), bytes.size(), HeadBytes) == bytes.size()
            && WriteAll(fd_, old.data(), old.size(), oldAt) == old.size();
    }
    // A longer entry before this one is cut to this one's length in the same sync: the journal
    // is always exactly one entry long.
    if (written && journalLength_ > entryBytes) {
        int result;
        do {
            result = ::ftruncate(fd_, entryBytes);
        } while (result != 0 && errno == EINTR);
        written = result == 0;
    }
    if (!written || !DataSync(fd_)) {
        // Whatever part of the entry reached the disk must not be played later: the caller
        // forgets it.
        return FailErrno(error);
    }
    journalLength_ = entryBytes;
    return true;
}

bool Journal::markDone(bool durable)
{
    if (fd_ < 0)
        return true;
    const unsigned char done = Done;
    if (WriteAll(fd_, &done, 1, StateOffset) != 1)
        return false;
    pending_ = false;
    markCached_ = !durable;
    if (durable && !DataSync(fd_)) {
        markCached_ = true;
        return false;
    }
    return true;
}

bool Journal::forget()
{
    unretired_ = !retire();
    return !unretired_;
}

bool Journal::retire()
{
    if (fd_ < 0 || markDone(true))
        return true;
    // The mark could not be made durable: the entry must go some other way, or the next start
    // would bring back a save the user was told had failed. Removed, not emptied: an empty file
    // at the journal's name is set aside at the next start.
    if (unlinkOwn()) {
        SyncDirectory(path_);
        abandon();
        return true;
    }
    // Where it cannot be removed, emptied: the next start then sets it aside rather than play it.
    int result;
    do {
        result = ::ftruncate(fd_, 0);
    } while (result != 0 && errno == EINTR);
    if (result == 0 && DataSync(fd_)) {
        pending_ = false;
        markCached_ = false;
        journalLength_ = 0;
        return true;
    }
    return false;
}

bool Journal::unlinkOwn()
{
    // Only the file we made: another one may have taken its name meanwhile.
    struct stat named { };
    return ::lstat(path_.constData(), &named) == 0 && named.st_dev == device_ && named.st_ino == inode_
        && ::unlink(path_.constData()) == 0;
}

void Journal::close()
{
    if (fd_ < 0)
        return;
    // A failed save's entry the save could not retire: the disk may take it now, and then its
    // note is needed no more.
    if (unretired_ && retire()) {
        unretired_ = false;
        DropFailedSave(path_);
        if (fd_ < 0)
            return; // removed
    }
    if (markCached_ && DataSync(fd_))
        markCached_ = false;
    // Kept when an entry may still be needed: a save whose outcome could not be recorded.
    if (!pending_ && !markCached_)
        (void)unlinkOwn();
    abandon();
}

void Journal::abandon()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    pending_ = false;
    markCached_ = false;
    unretired_ = false;
}

} // namespace quillane
