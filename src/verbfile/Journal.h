#pragma once

#include "FailedSaves.h"
#include "VerbFile.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <span>

#include <sys/types.h>

namespace quillane {

// The journal's name for the data file named `dataPath`: "fra_verb.dat-journal" beside
// "fra_verb.dat". The journal of an open file lives beside the file its name reaches through
// every link (VerbFile::journalPath()).
QByteArray JournalPathFor(const QByteArray &dataPath);
QString JournalPathFor(const QString &dataPath);

// The name a journal the start does not play is set aside under: "fra_verb.dat-journal.unused"
// for "fra_verb.dat-journal".
QByteArray UnusedJournalPathFor(const QByteArray &journalPath);

// The write-ahead copy of a save: before bytes are written into the data file they are written,
// with where they go and a checksum, to a file beside it and synced, so that a power cut in the
// middle of the data file's write is mended at the next open by writing them again. It holds one
// entry at a time and is used only under the data file's lock.
class Journal {
public:
    Journal() = default;
    ~Journal();
    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;

    // Writes into `dataFd` and syncs an entry a save left pending when it never finished.
    // Nothing to do when there is no journal or its entry is done. A journal of ours whose entry
    // was cut short in its own write, before the data file was touched, is set aside
    // (UnusedJournalPathFor) and the file left as it is. The entry of a save the user was told
    // had failed (FailedSaves.h) is played only with `choice` Apply, set aside with SetAside,
    // and otherwise refused (Kind::ReportedFailed) for the caller to ask. Everything else is
    // refused and the journal kept as it is, the data file untouched: a journal that is not a
    // plain file of ours with one name, anything but one whole entry in the current layout, and
    // an entry not written for this very file (another device or inode) or whose range the file
    // no longer holds as the save left it. From here on the journal belongs to the file of
    // `dataFd`: every entry names it.
    [[nodiscard]] bool replay(const QByteArray &dataPath, int dataFd, FailedSave choice, FileError &error);
    // Why the last replay set the journal aside, and the name it now has.
    JournalSetAside setAside() const { return setAside_; }
    const QByteArray &setAsidePath() const { return setAsidePath_; }

    // Writes and syncs an entry: `bytes` are to go at `offset` of the data file, now
    // `oldLength` long, over `old` (what the file holds of that range). Makes the journal anew
    // when it does not exist or was deleted, and refuses (nothing written) when its name now
    // belongs to another file or it has gained another name or owner. After a failure the
    // caller forgets what part of the entry was written (forget()).
    [[nodiscard]] bool record(off_t offset, std::span<const unsigned char> bytes,
        std::span<const unsigned char> old, qint64 oldLength, FileError &error);

    // Marks the entry done. The mark is synced only with `durable`: a done entry played again
    // writes what the data file already holds, and the next entry replaces it anyway; the close
    // syncs it.
    bool markDone(bool durable);
    // Makes sure the entry is never played: for a save that failed. When the done mark cannot
    // be made durable, removes the journal, or else empties it (the next start sets an empty
    // journal aside rather than play it). False when none of them worked: the caller notes the
    // entry (entry()) so that the next start asks, and the close tries again.
    [[nodiscard]] bool forget();
    // The entry written last.
    JournalEntryId entry() const { return { path_, device_, inode_, check_ }; }

    // Syncs a done mark still cached, and removes the journal: nothing in it is needed once the
    // data file is closed after a save that finished.
    void close();
    // Lets go of the journal and leaves it as it is: after a replay that failed, its entry is
    // still needed.
    void abandon();

private:
    [[nodiscard]] bool openExisting(FileError &error);
    // The journal before a save: ours, or made now.
    [[nodiscard]] bool checkOwn(FileError &error);
    bool unlinkOwn();
    // Retires the entry: a durable done mark, else the journal removed, else emptied.
    bool retire();
    // Renames the journal to UnusedJournalPathFor its name, for `why`.
    [[nodiscard]] bool putAside(JournalSetAside why, FileError &error);

    QByteArray path_;
    int fd_ = -1;
    dev_t device_ = 0; // of the journal we opened or made
    ino_t inode_ = 0;
    qint64 journalLength_ = 0; // as our own writes left it
    dev_t dataDevice_ = 0; // of the data file every entry is for
    ino_t dataInode_ = 0;
    bool pending_ = false; // an entry written and not yet marked done
    bool markCached_ = false; // a done mark not synced yet
    bool unretired_ = false; // a failed save's entry that could not be retired
    quint32 check_ = 0; // of the entry written last
    JournalSetAside setAside_ = JournalSetAside::No;
    QByteArray setAsidePath_;
};

} // namespace quillane
