#pragma once

#include "verbfile/VerbFile.h"
#include "verbfile/WriteTarget.h"

#include <QString>

// The texts of the data file, its journal and the shared state, Japanese as the user reads them,
// and the pieces every room's messages share: the program's title, the data file's name, a
// path or a value as a message shows it, and why a file failed. The rooms above keep their own
// texts in their own messages file and ask these.
namespace quillane::messages {

QString AppTitle(); // "Quillane", every message box's caption
QString FrameCaption(); // "Quillane　Ver.1.0.0"
QString DataFileName(); // "fra_verb.dat"
QString Version(); // "1.0.0"
// Where the program keeps its files, whole paths as the About box shows them: the data file in
// the current folder and the journal of its saves beside it.
QString DataFilePath();
QString JournalPath();
QString NoData(); // startup on an empty file
QString FirstRecord(); // "<" at record 1
QString AddConjugationTable(); // ">" past the last record
QString AddConjugation(); // the list's new-entry row
QString RecordLimit(); // no record 32768
QString SaveChanges(); // the card has edits that a command would drop
QString GoToNumber(int count); // the question of 番号を指定して移動
QString ListHeader(int column); // the list's column headers, the number's first
QString NewEntry(); // "[新規登録]", the list's new-entry row

// A reason: a folder, a FIFO, a device where a plain file was wanted.
QString NotAPlainFile();

// The settings file was not a regular file of a sane size: set aside as `aside`, or left where
// it is and not used this run.
QString SettingsSetAside(const QString &path, const QString &aside);
QString SettingsUnused(const QString &path);

// `journal`: the journal's name as the user finds it ("fra_verb.dat-journal" beside the data
// file), for an error of the journal's.
QString CannotOpen(const FileError &error, const QString &journal);
QString CannotRead(const FileError &error);
// The open file has grown past what a record count can hold.
QString TooLargeToCount();
// A failed write; for a file changed by someone else, FileChanged.
QString CannotWrite(const FileError &error, const QString &journal);
// The start found in `journal` the change of a save the user was told had failed: apply it, or
// set the journal aside as `setAside`?
QString ApplyFailedSave(const QString &journal, const QString &setAside);
// After a failed save: neither `journal` nor the user's own files could record that it failed.
QString FailedSaveMayReturn(const QString &journal);
// The start set `journal`, cut short in its own write, aside as `setAside`.
QString CutShortJournalSetAside(const QString &journal, const QString &setAside);
// "fra_verb.dat-journal": every message names the journal "ジャーナル（fra_verb.dat-journal）".
QString JournalName();
// An import's records could not be written: none of them is in the file.
QString CannotAddImported(const FileError &error, const QString &journal);
// The data file is not what this program left: the save was refused.
QString FileChanged();
QString OpenedReadOnly(); // the data file has other names (hard links)

// Why an export may not be written where the user chose: the reason line below the export's
// own "cannot write" line. Not for WriteTarget::Allowed.
QString RefusedWriteTarget(WriteTarget target);

QString FoundCount(int count); // under the find window's results
QString CannotSearch(const FileError &error); // the find window could not read the file
QString CannotDrill(const FileError &error); // a drill could not read the file to choose its questions
QString CannotCheck(const FileError &error); // the check with the reference could not read the file

// The status line after an export: "32,767 件を fra_verb.csv に書き出しました", the file named
// by its name alone when it is in the data file's folder.
QString Written(int count, const QString &path);
// A file as the status line names it: by its name alone when it is in the data file's folder,
// else by its whole path.
QString ShownFileName(const QString &path);
// The About box: the version, the licence, the Qt version and where the files are.
QString AboutText();
// The card's boxes name their keys: F2 and the palette.
QString BoxToolTip();

// A PDF that could not be written, and why; the reason when its name is the data file's.
QString CannotWritePdf(const QString &path, const QString &reason);

// A value from a file as a message shows it: its first few dozen characters, then "…", control
// characters as the marks the card shows them with, so that a box stays readable whatever the
// file holds.
QString ShownValue(const QString &text);
// One character as a message names it, with its code so that a blank-looking one can still be
// found: 「ā」(U+0101).
QString ShownCharacter(const QString &character);
// A save refused because box `field` holds `character`, which the data file cannot store.
QString CannotStoreInBox(int field, const QString &character);
// A path as a message shows it: whole, with the system's separators and control characters as
// marks (a name may hold a line end).
QString ShownPath(const QString &path);

// A file of the user's could not be written: what to check, and the system's own text as the
// detail line.
QString WriteFailed(const QString &systemText);

} // namespace quillane::messages
