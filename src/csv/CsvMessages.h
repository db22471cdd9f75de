#pragma once

#include "VerbCsv.h"

#include <QString>

// The texts of CSV export and import, Japanese as the user reads them.
namespace quillane::csv::messages {

QString ExportFileName(); // "fra_verb.csv"
QString ExportTitle(); // the export's save dialog
QString ImportTitle(); // the import's open dialog
QString FileFilter(); // both dialogs' file types: CSV first, then every file
QString Exporting(); // the progress of an export
QString Importing(); // the progress of an import, its check and its write alike
QString CannotWriteCsv(const QString &path, const QString &reason);
QString CannotReadCsv(const QString &path, const QString &reason);
QString TooLargeToImport(); // a reason for CannotReadCsv
// A reason for CannotReadCsv around the system's own words (English), which go only into the
// detail line (the state's WriteFailed is its twin for CannotWriteCsv).
QString ReadFailed(const QString &systemText);
// One line for one problem: "12 行目「直説法現在 3」: 21 文字あります (20 文字まで)".
QString ProblemText(const Problem &problem);
// The first problems, one a line, and that nothing was written.
QString CannotImport(const VerbRows &rows);
QString NothingToImport();
// "既存の活用形 N 件を置き換え、M 件を追加します。よろしいですか？", or
// "M 件の活用形を追加します。よろしいですか？"
// when nothing is replaced; then the rows left as they are, if any.
QString ConfirmImport(int replaced, int added, int unchanged);
// Every row equals the record its number names.
QString NothingChanged(int unchanged);
// The title of the list of an import's changes, counting the verbs ticked:
// "置き換え N 件・追加 M 件".
QString PreviewTitle(int replaced, int added);
// Beside a verb in the list of changes: it puts back a form the reference marks as different,
// "参照と違う形に戻ります".
QString PutsBackADifference();
// Beside a verb added without a number whose infinitive record `number` has:
// "同じ不定法の活用形があります（番号 N）".
QString SameInfinitive(int number);
// What the status line says once an import is written, the file named as the export names it:
// "N 件を置き換え、M 件を追加しました（X から）".
QString Imported(int replaced, int added, const QString &path);

} // namespace quillane::csv::messages
