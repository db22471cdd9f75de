#include "VerbFile.h"

#include "FailedSaves.h"
#include "FileIo.h"
#include "Journal.h"
#include "RecordCodec.h"
#include "VerbRecord.h"
#include "WriteTarget.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <linux/falloc.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillane {

using namespace fileio;

namespace {

FileError Fail(FileError::Kind kind, int code = 0)
{
    return { kind, code };
}

FileError FailErrno()
{
    return Fail(FileError::Kind::System, errno);
}

int OpenExisting(const QByteArray &path)
{
    // O_NONBLOCK keeps a FIFO from blocking the open; it is cleared once the file is
    // known to be a regular file.
    int fd;
    do {
        fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int CreateNew(const QByteArray &path)
{
    // O_EXCL also refuses to create a file through a dangling symbolic link.
    int fd;
    do {
        fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_CREAT | O_EXCL, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool IsSymbolicLink(const QByteArray &path)
{
    struct stat info { };
    return ::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A record number the file can hold.
bool IsRecordNumber(int number)
{
    return number >= 1 && number <= MaxRecords;
}

} // namespace

qint16 CountRecords(qint64 length)
{
    // The default rounding mode sends an exact half to the even neighbour.
    return static_cast<qint16>(
        std::nearbyint(static_cast<double>(length) / static_cast<double>(RecordBytes)));
}

bool RecordBeyondEnd(int number, qint64 length)
{
    return static_cast<double>(number) > static_cast<double>(length) / static_cast<double>(RecordBytes);
}

VerbFile::VerbFile() : journal_(std::make_unique<Journal>()) { }

VerbFile::~VerbFile()
{
    close();
}

FileResult<> VerbFile::open(const QString &path, FailedSave choice)
{
    close();
    ++version_;

    const QByteArray name = QFile::encodeName(path);
    int fd = OpenExisting(name);
    if (fd < 0 && errno == ENOENT) {
        if (IsSymbolicLink(name))
            return { Fail(FileError::Kind::DanglingLink) };
        fd = CreateNew(name);
    }
    if (fd < 0)
        return { FailErrno() };

    auto refuse = [&](FileError::Kind kind, int code = 0) -> FileResult<> {
        ::close(fd);
        return { Fail(kind, code) };
    };
    struct stat info { };
    if (::fstat(fd, &info) != 0)
        return refuse(FileError::Kind::System, errno);
    if (!S_ISREG(info.st_mode))
        return refuse(FileError::Kind::NotRegular);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return refuse(FileError::Kind::System, errno);
    // flock, unlike fcntl locks, stays while any descriptor of ours is open.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return refuse(FileError::Kind::Locked);
        return refuse(FileError::Kind::System, errno);
    }
    if (info.st_size >= TooLargeLength)
        return refuse(FileError::Kind::TooLarge);
    const QByteArray resolved = ResolvedPath(name);
    resolvedPath_ = resolved; // names the journal in a message should the replay fail
    // A save cut short by a power cut or a crash is finished before anything is read.
    if (FileError error; !journal_->replay(resolved, fd, choice, error)) {
        journal_->abandon();
        ::close(fd);
        return { error };
    }
    if (::fstat(fd, &info) != 0)
        return refuse(FileError::Kind::System, errno);

    fd_ = fd;
    path_ = name;
    resolvedPath_ = resolved;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    linked_ = info.st_nlink > 1;
    remember(info);
    return {};
}

void VerbFile::remember(const struct stat &info)
{
    expectedLength_ = info.st_size;
    expectedLinks_ = info.st_nlink;
    expectedChange_ = info.st_ctim;
}

void VerbFile::rememberNow()
{
    struct stat info { };
    if (::fstat(fd_, &info) == 0)
        remember(info);
}

FileResult<> VerbFile::checkUnchanged() const
{
    struct stat held { };
    if (::fstat(fd_, &held) != 0)
        return { FailErrno() };
    // Any change at all leaves a new change time, a rewrite in place of the same length too.
    if (held.st_nlink != expectedLinks_ || held.st_size != expectedLength_
        || held.st_ctim.tv_sec != expectedChange_.tv_sec || held.st_ctim.tv_nsec != expectedChange_.tv_nsec)
        return { Fail(FileError::Kind::Changed) };
    struct stat named { };
    if (::stat(path_.constData(), &named) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return { Fail(FileError::Kind::Changed) };
        return { FailErrno() };
    }
    if (named.st_dev != device_ || named.st_ino != inode_)
        return { Fail(FileError::Kind::Changed) };
    return {};
}

bool VerbFile::changedOutside() const
{
    if (fd_ < 0)
        return false;
    const FileResult<> unchanged = checkUnchanged();
    return !unchanged && unchanged.failure->kind == FileError::Kind::Changed;
}

bool VerbFile::isFile(dev_t device, ino_t inode) const
{
    return fd_ >= 0 && device == device_ && inode == inode_;
}

bool VerbFile::isJournal(dev_t device, ino_t inode) const
{
    if (fd_ < 0)
        return false;
    struct stat info { };
    return ::stat(journalPath().constData(), &info) == 0 && info.st_dev == device && info.st_ino == inode;
}

QByteArray VerbFile::journalPath() const
{
    if (resolvedPath_.isEmpty())
        return {};
    return JournalPathFor(resolvedPath_);
}

JournalSetAside VerbFile::journalSetAside() const
{
    return journal_->setAside();
}

QByteArray VerbFile::setAsideJournalPath() const
{
    return journal_->setAsidePath();
}

FileResult<qint64> VerbFile::length() const
{
    struct stat info { };
    if (::fstat(fd_, &info) != 0)
        return { FailErrno() };
    return { std::nullopt, info.st_size };
}

FileResult<> VerbFile::read(int number, VerbRecord &record) const
{
    RecordImage bytes;
    if (const FileResult<int> block = readBlock(number, bytes); !block)
        return { block.failure };
    DecodeRecord(bytes, record);
    return {};
}

FileResult<int> VerbFile::readBlock(int first, std::span<unsigned char> block) const
{
    const FileResult<std::size_t> got = readRecords(first, block);
    if (!got)
        return { got.failure };
    // What lies beyond the end of the file reads as blanks.
    std::fill(block.begin() + static_cast<std::ptrdiff_t>(got.value), block.end(), ' ');
    return { std::nullopt, static_cast<int>((got.value + RecordBytes - 1) / RecordBytes) };
}

FileResult<std::size_t> VerbFile::readRecords(int first, std::span<unsigned char> bytes) const
{
    if (!IsRecordNumber(first))
        return { Fail(FileError::Kind::BadRecordNumber) };
    const ssize_t read = ReadAll(fd_, bytes.data(), bytes.size(), off_t { first - 1 } * RecordBytes);
    if (read < 0)
        return { FailErrno() };
    return { std::nullopt, static_cast<std::size_t>(read) };
}

FileResult<> VerbFileScan::read(int number, VerbRecord &record)
{
    if (!IsRecordNumber(number))
        return { Fail(FileError::Kind::BadRecordNumber) };
    if (first_ == 0 || number < first_ || number >= first_ + BlockRecords) {
        block_.resize(std::size_t { BlockRecords } * RecordBytes);
        if (const FileResult<int> block = file_.readBlock(number, block_); !block) {
            first_ = 0;
            return { block.failure };
        }
        first_ = number;
    }
    DecodeRecord(block_.data() + static_cast<std::size_t>(number - first_) * RecordBytes, record);
    return {};
}

namespace {

// Reserves the blocks of [offset, offset + size) without changing the file's length. True when
// they are reserved or the file system cannot reserve (the caller then relies on putting old
// bytes back); false, errno set, when the reservation was refused (a full disk, a quota).
bool Reserve(int fd, off_t offset, std::size_t size)
{
    int result;
    do {
        result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    return result == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
}

void TruncateTo(int fd, qint64 length)
{
    while (::ftruncate(fd, length) != 0 && errno == EINTR) { }
}

} // namespace

FileResult<> VerbFile::write(int number, const VerbRecord &record)
{
    return write(number, std::span(&record, 1));
}

FileResult<> VerbFile::write(int first, std::span<const VerbRecord> records)
{
    ++version_;
    failedSaveMayReturn_ = false;
    const auto count = static_cast<int>(records.size());
    if (count < 1 || count > MaxRecords || !IsRecordNumber(first) || !IsRecordNumber(first + count - 1))
        return { Fail(FileError::Kind::BadRecordNumber) };
    if (linked_)
        return { Fail(FileError::Kind::Linked) };
    if (FileResult<> unchanged = checkUnchanged(); !unchanged)
        return unchanged;
    // From here on every way out leaves the file as ours to write over next time: the file
    // as the write, or the putting back after its failure, left it. Only a change seen from
    // outside is not taken as ours, and a write whose sync worked keeps what it left before the
    // sync.
    struct Remember {
        VerbFile &file;
        bool outside = false;
        std::optional<struct stat> left;
        ~Remember()
        {
            if (left)
                file.remember(*left);
            else if (!outside)
                file.rememberNow();
        }
    } settle { *this, false, std::nullopt };

    const qint64 oldLength = expectedLength_;
    const off_t offset = off_t { first - 1 } * RecordBytes;
    const qint64 newLength = std::max<qint64>(oldLength, offset + qint64 { count } * RecordBytes);

    // Records skipped over beyond the end are written as blanks, in one write with the records.
    const off_t start = std::min<off_t>(offset, oldLength);
    const auto gap = static_cast<std::size_t>(offset - start);
    std::vector<unsigned char> buffer(gap + records.size() * RecordBytes, ' ');
    RecordImage image;
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (!EncodeRecord(records[k], image))
            return { Fail(FileError::Kind::Unencodable) };
        std::copy(
            image.begin(), image.end(), buffer.begin() + static_cast<std::ptrdiff_t>(gap + k * RecordBytes));
    }

    // What the write will cover of the old file, to be put back should the write fail.
    std::vector<unsigned char> old(
        static_cast<std::size_t>(std::min<qint64>(oldLength - start, static_cast<qint64>(buffer.size()))));
    if (!old.empty()) {
        const ssize_t got = ReadAll(fd_, old.data(), old.size(), start);
        if (got < 0)
            return { FailErrno() };
        if (got != static_cast<ssize_t>(old.size())) // shorter than fstat said a moment ago
            return { Fail(FileError::Kind::Changed) };
    }

    if (!Reserve(fd_, start, buffer.size())) {
        const FileError refused = FailErrno();
        if (newLength > oldLength)
            TruncateTo(fd_, oldLength); // gives back any blocks reserved past the end
        return { refused };
    }
    // A reservation gives the file a new change time of its own, and nothing else.
    struct stat reserved { };
    if (::fstat(fd_, &reserved) != 0)
        return { FailErrno() };
    if (reserved.st_size != expectedLength_ || reserved.st_nlink != expectedLinks_) {
        settle.outside = true;
        return { Fail(FileError::Kind::Changed) };
    }
    remember(reserved);

    // The new bytes go to the journal first: should the data file's write be cut short, the
    // next open writes them again, so every record ends wholly old or wholly new.
    if (FileError error; !journal_->record(start, buffer, old, oldLength, error)) {
        dropEntry();
        if (newLength > oldLength)
            TruncateTo(fd_, oldLength);
        return { error };
    }

    // Changed while the journal's entry was synced: the other program's bytes stay, and so does
    // the end of the file it left, any blocks reserved past it notwithstanding.
    if (FileResult<> unchanged = checkUnchanged(); !unchanged) {
        settle.outside = unchanged.failure->kind == FileError::Kind::Changed;
        dropEntry();
        return unchanged;
    }

    const std::size_t written = WriteAll(fd_, buffer.data(), buffer.size(), start);
    struct stat left { };
    const bool seen = written == buffer.size() && ::fstat(fd_, &left) == 0;
    if (written == buffer.size() && DataSync(fd_)) {
        journal_->markDone(false);
        if (seen)
            settle.left = left;
        return {};
    }
    const FileError failed = FailErrno();
    // The save failed: the journal must not bring it back at the next open.
    dropEntry();
    // Back to the old bytes and the old length. After a failed sync every byte may have
    // changed; after a failed write only those written.
    const std::size_t changed = written == buffer.size() ? old.size() : std::min(written, old.size());
    (void)WriteAll(fd_, old.data(), changed, start);
    if (newLength > oldLength)
        TruncateTo(fd_, oldLength);
    DataSync(fd_);
    // Should putting back have failed too, what the file holds now is ours to keep writing over.
    return { failed };
}

void VerbFile::dropEntry()
{
    // Where the disk refuses even that, the next start asks before it plays the entry; where
    // the note fails too, nothing more can be done.
    failedSaveMayReturn_ = !journal_->forget() && !NoteFailedSave(journal_->entry(), *this);
}

void VerbFile::close()
{
    ++version_;
    if (fd_ >= 0) {
        journal_->close(); // while the lock is still held
        ::close(fd_); // also releases the lock
        fd_ = -1;
    }
}

} // namespace quillane
