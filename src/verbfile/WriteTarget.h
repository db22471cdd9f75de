#pragma once

#include <QByteArray>
#include <QString>

namespace quillane {

class VerbFile;

// Whether a file the program writes at the user's choice (a CSV or PDF export, and any
// such file to come) may go to a path. Writing one replaces the file the path reaches, so
// it must never reach a file the program keeps nor anything that is not a plain file.
enum class WriteTarget {
    Allowed, // a regular file, or nothing yet
    DataFile, // the open data file, under any name or link
    Journal, // the data file's journal, existing or not yet made
    NotRegular, // a folder, a device, a FIFO, a socket
};

// Decides for `path` against the open `file`: the device and inode the path reaches, through
// every link, and, for a path that reaches nothing yet, where a file written there would land.
[[nodiscard]] WriteTarget CheckWriteTarget(const QString &path, const VerbFile &file);

// `path` with every symbolic link of its last name followed and its folder made absolute
// without links: where a file opened or created through `path` lands. The path as given
// when its folder cannot be resolved.
[[nodiscard]] QByteArray ResolvedPath(const QByteArray &path);

// The folder of `path` ("." for a bare name, "/" at the root) and its last name.
[[nodiscard]] QByteArray FolderOf(const QByteArray &path);
[[nodiscard]] QByteArray NameOf(const QByteArray &path);

} // namespace quillane
