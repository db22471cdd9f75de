#pragma once

#include "WriteTarget.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace quillane {

class VerbFile;

// A whole file the program writes apart from the data file and its journal: an export, the
// drill's progress, and any such file to come. The bytes go, gathered in pieces of 64 KiB, to a
// temporary file beside the target, every write checked for its full length, and take the target's place only
// once all of them are synced: the target is always the old file whole or the new one whole, and a failure
// leaves the old one. The temporary file has no name while it is written wherever the system
// allows it; elsewhere it is named after the target with ".quillane-" and six characters, and the
// next write to the same target removes what a crash left under such a name.
class SafeFile : public QIODevice {
public:
    // `path`: where the file goes; a symbolic link there is followed, as an editor would.
    explicit SafeFile(QString path);
    ~SafeFile() override; // a file not committed is dropped
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;

    // Opens the temporary file when the write guard lets `path` be written beside `file`. False
    // when refused (`refused()` says why) or when the system failed (`errorString()`).
    [[nodiscard]] bool start(const VerbFile &file);
    // Why the guard refused the path; WriteTarget::Allowed when it did not.
    WriteTarget refused() const { return refused_; }
    // Puts the written file in the target's place. False, the target left as it was, when any
    // write, the sync or the rename failed; `errorString()` holds the system's text.
    [[nodiscard]] bool commit();
    // Drops the temporary file; the target stays as it was.
    void cancel();

    bool isSequential() const override { return true; }
    void close() override { cancel(); }

protected:
    qint64 readData(char *data, qint64 size) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    // Records the system's error `code` (an errno) as the device's error; false for the caller.
    bool fail(int code);
    // Writes the bytes gathered so far, all of them or fails.
    bool writePending();
    void sweepLeftovers() const;
    bool openNamedTemporary();
    bool openUnnamedTemporary();
    // Gives the unnamed temporary file a name beside the target, for the rename.
    bool nameTemporary();

    QByteArray target_; // the resolved path the file takes
    QByteArray temporary_; // the temporary file's name; empty while it has none
    QByteArray pending_; // written by the caller, not yet by the system
    int fd_ = -1;
    bool failed_ = false;
    WriteTarget refused_ = WriteTarget::Allowed;
    QString path_;
};

} // namespace quillane
