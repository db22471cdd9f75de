#pragma once

#include "Progress.h"

#include <QString>

#include <optional>
#include <utility>

#include <sys/types.h>

#include <ctime>
namespace quillane {
class VerbFile;
} // namespace quillane

namespace quillane::drill {

// The progress file's name: the drilling learner's, "fra_verb.drill" for the default learner.
QString ProgressFileName();
// Where it lives: beside the data file, as the journal is (BesideDataFile).
QString ProgressFilePath();
// Where an older progress file at `path` is kept once converted: "fra_verb.drill.v1".
QString OlderProgressPath(const QString &path);

// The progress file as one drill uses it: read when the drill starts, saved after every answer.
// A file that cannot be read as one this program wrote is left as it is: the drill then keeps
// its answers in memory only and writes nothing over it. A file of the older kind is read and
// converted; its first save keeps the older file as it was beside it (OlderProgressPath).
class ProgressFile {
public:
    enum class Opened {
        Fresh, // no file yet: everything is new
        Read,
        Unreadable, // damaged, another format, not a regular file, or not readable
    };

    // What a path names, taken when the file is read and after each save: any other program's
    // change shows in one of these.
    struct Stamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified {};
        timespec changed {};
        bool operator==(const Stamp &other) const;
    };

    explicit ProgressFile(QString path = ProgressFilePath()) : path_(std::move(path)) { }

    Opened open();
    Progress &progress() { return progress_; }
    const Progress &progress() const { return progress_; }
    // True when saving is allowed: the file was read, or there was none.
    bool writable() const { return writable_; }
    // True when the file read was of the older kind and is not yet saved converted.
    bool awaitsConversion() const { return !older_.isEmpty(); }

    // Writes the progress whole through the safe writer, so the file is always either the old
    // one or the new one whole, and only where the write guard allows beside `file`. Writes only
    // over a regular file (never through a symbolic link). False when it was not written;
    // `saveError()` then holds the system's text, if it gave one.
    //
    // A file another program made, changed or replaced since it was read or last saved here
    // (a backup put back, say) is not written over: nothing is saved from then on until the
    // next open, and changedOutside() tells why.
    [[nodiscard]] bool save(const VerbFile &file);
    bool changedOutside() const { return changedOutside_; }
    const QString &saveError() const { return saveError_; }

    const QString &path() const { return path_; }

private:
    bool keepOlder(const VerbFile &file);

    QString path_;
    Progress progress_;
    QByteArray older_; // the older file's text as read, until kept beside it
    bool writable_ = false;
    bool changedOutside_ = false;
    std::optional<Stamp> stamp_; // as read or as our last save left it; nothing: not known
    QString saveError_;
};

} // namespace quillane::drill
