#pragma once

#include "VerbRecord.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>

namespace quillane {

class Journal;

inline constexpr int MaxRecords = 32767;
// The first length whose record count no longer fits in 16 bits.
inline constexpr qint64 TooLargeLength = qint64 { MaxRecords } * RecordBytes + RecordBytes / 2;

// Why a file operation failed. `error` is the errno value where the system gave one.
struct FileError {
    enum class Kind {
        None,
        System, // see `error`
        NotRegular, // a directory, a FIFO, a device...
        DanglingLink, // a symbolic link to nothing: never created through
        Locked, // another process holds the file's lock
        Changed, // the path no longer names the file opened, or its length is not what we left
        TooLarge, // more records than a 16-bit number can count
        Unencodable, // a field holds a character the code page cannot store
        BadRecordNumber,
        Linked, // the file has other names (hard links): opened read-only
        // Of the journal only:
        Shared, // it has other names (hard links) or another owner: not a file we made
        NotJournal, // a file of the journal's name that holds something else
        Mismatch, // its entry was not written for this data file, or not as the file is now
        Damaged, // cut short or damaged otherwise, or in a layout this version does not finish
        ReportedFailed, // its entry is of a save the user was told had failed: played only when asked
    };
    Kind kind = Kind::None;
    int error = 0;
    // The problem is the journal's, not the data file's: the user has to look at that file.
    bool inJournal = false;
};

// What an operation on the data file gives the commands: its value (none for `void`) when it
// succeeded, else why it failed.
template <typename T = void> struct [[nodiscard]] FileResult {
    std::optional<FileError> failure;
    T value {};
    explicit operator bool() const { return !failure.has_value(); }
};
template <> struct [[nodiscard]] FileResult<void> {
    std::optional<FileError> failure;
    explicit operator bool() const { return !failure.has_value(); }
};

// What the open does with the journal's entry of a save the user was told had failed.
enum class FailedSave {
    Ask, // refuses the open (FileError::Kind::ReportedFailed) for the caller to ask
    Apply,
    SetAside, // the file stays as it is, the journal is renamed
};

// Why the open set the journal aside, untouched, under UnusedJournalPathFor its name.
enum class JournalSetAside {
    No,
    CutShort, // a save stopped inside the journal's own write, the data file not yet touched
    Declined, // the user chose not to apply a failed save's entry
};

// Record count of a file `length` bytes long: length ÷ 1060 in double precision, rounded
// to the nearest whole number, an exact half to the even neighbour. Only for lengths below
// TooLargeLength, whose count fits in 16 bits.
qint16 CountRecords(qint64 length);

// True when record `number` lies (even partly) beyond `length`: number > length ÷ 1060.
bool RecordBeyondEnd(int number, qint64 length);

// The data file: fixed 1060-byte records numbered from 1, no header. Every write is on
// disk when it returns; nothing is cached.
class VerbFile {
public:
    VerbFile();
    ~VerbFile();
    VerbFile(const VerbFile &) = delete;
    VerbFile &operator=(const VerbFile &) = delete;

    // Opens `path` for reading and writing and locks it against a second copy of the
    // program. A missing file is created empty; a dangling link, a non-regular file, a
    // locked file or a file too large to count is refused and left as it was.
    // What `choice` says becomes of the journal's entry of a save the user was told had failed.
    FileResult<> open(const QString &path, FailedSave choice = FailedSave::Ask);
    bool isOpen() const { return fd_ >= 0; }
    // True when device `device` and inode `inode` are the file opened, under whatever name.
    [[nodiscard]] bool isFile(dev_t device, ino_t inode) const;
    // True when they are the open file's journal.
    [[nodiscard]] bool isJournal(dev_t device, ino_t inode) const;
    // Where the file opened lives, every link followed: its journal lives beside it, so that
    // every name of one file shares one journal.
    const QByteArray &resolvedPath() const { return resolvedPath_; }
    QByteArray journalPath() const;
    // True when the last write failed and its entry could neither be retired in the journal nor
    // noted as failed: the next start may still play it.
    bool failedSaveMayReturn() const { return failedSaveMayReturn_; }
    // Whether the last open set the journal aside, and where it went.
    JournalSetAside journalSetAside() const;
    QByteArray setAsideJournalPath() const;
    int descriptor() const { return fd_; }

    // True when another program has changed, linked, replaced or deleted the file since our last
    // write: every write is refused from then on.
    [[nodiscard]] bool changedOutside() const;
    // True when the file had other names (hard links) when it was opened. Its journal lives
    // beside one name only, so a save through another name could be undone by this one's
    // journal: every write is refused (Kind::Linked) and the file is only read.
    bool linked() const { return linked_; }
    // True when nothing can be written any more: linked, or changed by another program.
    [[nodiscard]] bool readOnly() const { return linked_ || changedOutside(); }

    // The file's length as it is now, every write of this run included.
    FileResult<qint64> length() const;

    // What the file holds of record `number`, and blanks for any part beyond its end.
    FileResult<> read(int number, VerbRecord &record) const;

    // Reads a block of records from `first` on into `block`, room for a whole number of them:
    // what the file holds, and blanks for every byte beyond its end, so that a last record the
    // file holds only in part reads as the card reads it. Its value is how many of them the file
    // holds (the last possibly in part): fewer than the block has room for only at the end of the
    // file.
    FileResult<int> readBlock(int first, std::span<unsigned char> block) const;

    // Reads the bytes of records `first`, `first` + 1, ... into `bytes`, as many as it holds;
    // its value is how many were read, fewer at the end of the file (the last record possibly in
    // part), and nothing is padded: readBlock's own read. (The search reads the saved file
    // through a descriptor of its own.)
    FileResult<std::size_t> readRecords(int first, std::span<unsigned char> bytes) const;

    // Writes record `number` at (number - 1) × 1060. Records skipped over beyond the old
    // end are filled with blanks. Every record write of the program goes through here.
    //
    // Before writing, the file must still be the one opened and hold what this program left:
    // the path names the same device and inode, the file has a link, and its length and change
    // time are the ones our own writes left. Otherwise nothing is written (Kind::Changed):
    // something else has appended, truncated, deleted or replaced it, and a write could land
    // over bytes nobody here has seen, or into a file no name reaches any more. It is checked
    // again once the journal's entry is synced, right before the data file is written; what the
    // write leaves is taken before the data file's sync, so that a change made while either
    // sync runs counts as another program's too.
    //
    // All or nothing across a power cut or a crash too: the bytes are first written and synced
    // to the journal beside the file, and the next open writes them again should the data
    // file's write have been cut short.
    //
    // All or nothing when it fails: the blocks are reserved before the first byte is written,
    // so a full disk refuses the write up front; where the file system cannot reserve, the
    // bytes a partial write changed are put back. Either way the file keeps its old length.
    FileResult<> write(int number, const VerbRecord &record);
    // The same for consecutive records from `first` on, in one write and one sync: all of them
    // are written or, on failure, the file keeps its old length.
    FileResult<> write(int first, std::span<const VerbRecord> records);

    void close();

    // Changes whenever what the file holds may have changed through this object: at each open,
    // close and write, failed ones included. What was read before is still what the file holds
    // while it stays the same (other programs aside).
    std::uint64_t version() const { return version_; }

private:
    FileResult<> checkUnchanged() const;
    // Takes what the file is like now as what our own writes left.
    void remember(const struct stat &info);
    void rememberNow();
    // Makes sure a failed save's entry is never played unasked.
    void dropEntry();

    int fd_ = -1;
    QByteArray path_; // as given to open, in the file system's encoding
    QByteArray resolvedPath_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    bool linked_ = false;
    // What our own writes left: any other change shows in one of them.
    qint64 expectedLength_ = 0;
    nlink_t expectedLinks_ = 0;
    timespec expectedChange_ {};
    bool failedSaveMayReturn_ = false;
    std::unique_ptr<Journal> journal_;
    std::uint64_t version_ = 0;
};

// One pass over the file in ascending record order, a block of records per read. Only for a
// pass during which nothing writes to the file (an export, a PDF of many verbs).
class VerbFileScan {
public:
    // Records read from the file at once.
    static constexpr int BlockRecords = 256;

    explicit VerbFileScan(const VerbFile &file) : file_(file) { }

    // As VerbFile::read.
    FileResult<> read(int number, VerbRecord &record);

private:
    const VerbFile &file_;
    std::vector<unsigned char> block_;
    int first_ = 0; // the record at the start of the block; 0: nothing read yet
};

} // namespace quillane
