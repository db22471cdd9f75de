#pragma once

#include <QByteArrayView>

#include <cstddef>

#include <sys/types.h>

// Whole reads, writes and syncs on a descriptor, retried where the system was interrupted. The
// writes and syncs of the data file and its journal go through the crash simulator's probe when
// one is set (WriteProbe.h).
namespace quillane::fileio {

// Writes `size` bytes at `offset`; returns how many were written before a failure (errno set).
std::size_t WriteAll(int fd, const unsigned char *data, std::size_t size, off_t offset);
// Writes all of `bytes` where the file's offset stands; false on failure, errno set (ENOSPC for a
// write that took nothing).
bool WriteAll(int fd, QByteArrayView bytes);
// Reads up to `size` bytes at `offset`; fewer only at the end of the file. -1 on failure.
ssize_t ReadAll(int fd, unsigned char *data, std::size_t size, off_t offset);
bool DataSync(int fd);

} // namespace quillane::fileio
