#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <sys/types.h>

namespace quillane {

class VerbFile;

// One entry of one journal: the journal's name, which file it is, and the entry's check.
struct JournalEntryId {
    QByteArray journal;
    dev_t device = 0;
    ino_t inode = 0;
    quint32 check = 0;
};

// Saves the user was told had failed while their journal's entry could not be retired (its done
// mark, its removal and its truncation all refused, as on a disk gone read-only): a note of each
// is kept among the user's own files, away from the journal's folder, whose disk may refuse every
// write by then, so that the next start asks before it plays that entry.

// Notes the entry, through the one safe writer beside `file`'s guard. False when the note could
// not be written either.
[[nodiscard]] bool NoteFailedSave(const JournalEntryId &entry, const VerbFile &file);
// True when the entry is the one noted for its journal.
[[nodiscard]] bool IsNotedFailedSave(const JournalEntryId &entry);
// Removes the note of `journal`, if any: its entry is played, set aside or retired.
void DropFailedSave(const QByteArray &journal);

} // namespace quillane
