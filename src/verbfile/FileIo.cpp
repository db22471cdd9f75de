/*
 * Loops over the system calls until the whole range is done, a call fails or a read meets the end.
 * The calls that take an offset leave the descriptor's own position alone, while the other write
 * moves it. Failures are reported through errno, so callers must read it before another call
 * changes it.
 */
#include "FileIo.h"

#include "WriteProbe.h"

#include <cerrno>

#include <unistd.h>

namespace quillane::fileio {

std::size_t WriteAll(int fd, const unsigned char *data, std::size_t size, off_t offset)
{
    WriteProbe *probe = CurrentWriteProbe();
    std::size_t done = 0;
    while (done < size) {
        const std::size_t ask = probe ? probe->bytes(size - done) : size - done;
        const ssize_t written = ::pwrite(fd, data + done, ask, offset + static_cast<off_t>(done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return done;
        }
        // Without this a write that takes nothing would loop forever; errno is set because the
        // call itself reported no error.
        if (written == 0) {
            errno = EIO;
            return done;
        }
        done += static_cast<std::size_t>(written);
    }
    return done;
}

bool WriteAll(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), static_cast<std::size_t>(bytes.size()));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            if (wrote == 0)
                errno = ENOSPC;
            return false;
        }
        // After a short write only the rest is sent: 300 of 1000 bytes taken leaves 700.
        bytes = bytes.sliced(wrote);
    }
    return true;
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
    // With a probe set its answer stands in for the sync, and fdatasync is not called.
    if (WriteProbe *probe = CurrentWriteProbe()) {
        if (probe->sync())
            return true;
        errno = EIO;
        return false;
    }
    int result;
    do {
        result = ::fdatasync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

} // namespace quillane::fileio
