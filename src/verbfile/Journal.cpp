#include "Journal.h"

#include "VerbFile.h"
#include "VerbRecord.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <libgen.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace quillane {

namespace {

WriteProbe *Probe = nullptr;

bool Fail(FileError &error, FileError::Kind kind, int code = 0)
{
    error = { kind, code };
    return false;
}

bool FailErrno(FileError &error)
{
    return Fail(error, FileError::Kind::System, errno);
}

} // namespace

void SetWriteProbe(WriteProbe *probe)
{
    Probe = probe;
}

namespace fileio {

std::size_t WriteAll(int fd, const unsigned char *data, std::size_t size, off_t offset)
{
    std::size_t done = 0;
    while (done < size) {
        const std::size_t ask = Probe ? Probe->bytes(size - done) : size - done;
        const ssize_t written = ::pwrite(fd, data + done, ask, offset + static_cast<off_t>(done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return done;
        }
        if (written == 0) {
            errno = EIO;
            return done;
        }
        done += static_cast<std::size_t>(written);
    }
    return done;
}

ssize_t ReadAll(int fd, unsigned char *data, std::size_t size, off_t offset)
{
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, data + got, size - got, offset + static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

bool DataSync(int fd)
{
    if (Probe) {
        Probe->sync();
        return true;
    }
    int result;
    do {
        result = ::fdatasync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

} // namespace fileio

namespace {

using namespace fileio;

// An entry: a 32-byte head, then the bytes for the data file. All numbers little-endian.
//   0  8 bytes  Marker
//   8  8 bytes  offset in the data file
//  16  8 bytes  number of bytes
//  24  4 bytes  CRC-32 of bytes 8 to 23 and of the bytes for the data file
//  28  1 byte   Pending or Done
constexpr std::array<unsigned char, 8> Marker { 'Q', 'L', 'N', 'W', 'A', 'L', '0', '1' };
constexpr std::size_t HeadBytes = 32;
constexpr off_t StateOffset = 28;
constexpr unsigned char Pending = 0;
constexpr unsigned char Done = 1;
// No save covers more than the largest file.
constexpr quint64 MaxBytes = quint64 { MaxRecords } * RecordBytes;

// The CRC-32 of zlib (the polynomial 0xEDB88320, as in gzip and PNG), carried on from `crc`.
quint32 Crc(quint32 crc, const unsigned char *data, std::size_t size)
{
    return static_cast<quint32>(crc32_z(crc, data, size));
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
        fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | extraFlags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

Journal::~Journal()
{
    close();
}

QByteArray Journal::PathFor(const QByteArray &dataPath)
{
    return dataPath + "-journal";
}

bool Journal::openExisting(FileError &error)
{
    const int fd = OpenJournal(path_, O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? true : FailErrno(error);
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int code = errno;
        ::close(fd);
        return S_ISREG(info.st_mode) ? Fail(error, FileError::Kind::System, code)
                                     : Fail(error, FileError::Kind::NotRegular);
    }
    fd_ = fd;
    return true;
}

bool Journal::replay(const QByteArray &dataPath, int dataFd, FileError &error)
{
    close();
    path_ = PathFor(dataPath);
    if (!openExisting(error))
        return false;
    if (fd_ < 0)
        return true;

    std::array<unsigned char, HeadBytes> head {};
    const ssize_t got = ReadAll(fd_, head.data(), head.size(), 0);
    if (got < 0)
        return FailErrno(error);
    if (got < static_cast<ssize_t>(head.size()) || !std::equal(Marker.begin(), Marker.end(), head.begin())
        || head[StateOffset] != Pending)
        return true;
    const auto offset = qFromLittleEndian<quint64>(head.data() + 8);
    const auto size = qFromLittleEndian<quint64>(head.data() + 16);
    struct stat data { };
    if (::fstat(dataFd, &data) != 0)
        return FailErrno(error);
    // A save starts at or before the data file's end, and its bytes never shrink the file.
    if (size == 0 || size > MaxBytes || offset > MaxBytes - size
        || offset > static_cast<quint64>(data.st_size))
        return true;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    const ssize_t have = ReadAll(fd_, bytes.data(), bytes.size(), HeadBytes);
    if (have < 0)
        return FailErrno(error);
    if (have != static_cast<ssize_t>(bytes.size())
        || Crc(Crc(0, head.data() + 8, 16), bytes.data(), bytes.size())
            != qFromLittleEndian<quint32>(head.data() + 24))
        return true; // cut off while it was written: its save never touched the data file

    if (WriteAll(dataFd, bytes.data(), bytes.size(), static_cast<off_t>(offset)) != bytes.size()
        || !DataSync(dataFd))
        return FailErrno(error);
    pending_ = true;
    if (!markDone(true))
        return FailErrno(error);
    return true;
}

bool Journal::record(off_t offset, std::span<const unsigned char> bytes, FileError &error)
{
    if (fd_ < 0) {
        const int fd = OpenJournal(path_, O_CREAT);
        if (fd < 0)
            return FailErrno(error);
        fd_ = fd;
        SyncDirectory(path_);
    }
    // Head and bytes in one write and one sync.
    std::vector<unsigned char> entry(HeadBytes + bytes.size(), 0);
    std::copy(Marker.begin(), Marker.end(), entry.begin());
    qToLittleEndian<quint64>(static_cast<quint64>(offset), entry.data() + 8);
    qToLittleEndian<quint64>(static_cast<quint64>(bytes.size()), entry.data() + 16);
    const quint32 crc = Crc(Crc(0, entry.data() + 8, 16), bytes.data(), bytes.size());
    qToLittleEndian<quint32>(crc, entry.data() + 24);
    entry[StateOffset] = Pending;
    std::copy(bytes.begin(), bytes.end(), entry.begin() + HeadBytes);

    pending_ = true;
    markCached_ = false;
    if (WriteAll(fd_, entry.data(), entry.size(), 0) != entry.size() || !DataSync(fd_)) {
        FailErrno(error);
        // Whatever part of the entry reached the disk must not be played later.
        markDone(true);
        return false;
    }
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

void Journal::close()
{
    if (fd_ < 0)
        return;
    if (markCached_ && DataSync(fd_))
        markCached_ = false;
    // Kept when an entry may still be needed: a save whose outcome could not be recorded.
    if (!pending_ && !markCached_)
        ::unlink(path_.constData());
    abandon();
}

void Journal::abandon()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    pending_ = false;
    markCached_ = false;
}

} // namespace quillane
