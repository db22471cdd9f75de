/*
 * Builds the Japanese texts shown around CSV export and import, from dialog titles to the report
 * of what was imported. For a file that is refused, CannotImport puts together one line per listed
 * problem from ProblemText, which in turn takes the position from Place. The functions keep no
 * state and write nothing, so what they say about the data file rests on when the caller uses
 * them.
 */
#include "CsvMessages.h"

#include "VerbCsv.h"

#include "state/Messages.h"
#include "verbfile/FieldNames.h"
#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <QDir>
#include <QLocale>

#include <vector>

namespace quillane::csv::messages {

namespace {

// "12 行目「直説法現在 3」" where the column has a name, "12 行目 55 列目" where it has none.
QString Place(const Problem &problem)
{
    // Column 0 marks a problem of the whole row, so no column is named.
    if (problem.column == 0)
        return QStringLiteral("%1 行目").arg(problem.row);
    // The column name goes in last, so a "%1" inside it is not taken for a placeholder.
    if (!problem.columnName.isEmpty())
        return QStringLiteral("%1 行目「%2」").arg(problem.row).arg(problem.columnName);
    return QStringLiteral("%1 行目 %2 列目").arg(problem.row).arg(problem.column);
}

} // namespace

QString ExportFileName()
{
    return QStringLiteral("fra_verb.csv");
}

QString ExportTitle()
{
    return QStringLiteral("CSV に書き出す");
}

QString ImportTitle()
{
    return QStringLiteral("CSV から読み込む");
}

QString FileFilter()
{
    // Two semicolons separate the filters in a Qt file dialog.
    return QStringLiteral("CSV ファイル (*.csv);;すべてのファイル (*)");
}

QString Exporting()
{
    return QStringLiteral("CSV ファイルに書き出しています...");
}

QString Importing()
{
    return QStringLiteral("CSV ファイルから読み込んでいます...");
}

QString CannotWriteCsv(const QString &path, const QString &reason)
{
    // Giving both strings to one arg call fills them in a single pass, so a "%2" in the path stays
    // as it is.
    return QStringLiteral("CSV ファイル「%1」に書き出せません。\n%2")
        .arg(quillane::messages::ShownPath(path), reason);
}

QString CannotReadCsv(const QString &path, const QString &reason)
{
    return QStringLiteral("CSV ファイル「%1」を読み込めません。\n%2")
        .arg(quillane::messages::ShownPath(path), reason);
}

QString TooLargeToImport()
{
    return QStringLiteral("活用表の CSV ファイルとしては大きすぎます。");
}

QString ReadFailed(const QString &systemText)
{
    return QStringLiteral(
        "ファイルを読み込めませんでした。場所と読み込みの権限を確かめてください。\n（詳細: %1）")
        .arg(systemText);
}

QString ProblemText(const Problem &problem)
{
    using Kind = Problem::Kind;
    // Worked out for every kind, though the encoding, empty file and record limit texts do not use
    // it.
    const QString place = Place(problem);
    switch (problem.kind) {
    case Kind::NotUtf8:
        return QStringLiteral(
            "文字コードが UTF-8 ではありません。UTF-8 で保存した CSV ファイルを選んでください");
    case Kind::NoHeader:
        return QStringLiteral("ファイルが空です。1 行目に見出しが必要です");
    case Kind::StrayQuote:
        return QStringLiteral("%1: 引用符 (\") の位置が正しくありません").arg(place);
    case Kind::UnclosedQuote:
        return QStringLiteral("%1: 引用符 (\") が閉じられないままファイルが終わっています").arg(place);
    case Kind::UnknownHeader:
        // The place and the heading go in together because either can hold text containing a
        // percent sign.
        return QStringLiteral("%1: 見出し「%2」は活用表の項目ではありません")
            .arg(place, quillane::messages::ShownValue(problem.text));
    case Kind::DuplicateHeader:
        return QStringLiteral("%1: 見出し「%2」が二つあります")
            .arg(place, quillane::messages::ShownValue(problem.text));
    case Kind::UnnamedValue:
        return QStringLiteral("%1: 見出しのない列に値があります").arg(place);
    case Kind::TooLong:
        // Here `count` is the number of characters in the value, set against the limit
        // FieldLength.
        return QStringLiteral("%1: %2 文字あります (%3 文字まで)")
            .arg(place)
            .arg(problem.count)
            .arg(FieldLength);
    case Kind::Unencodable:
        return QStringLiteral("%1: %2 はデータファイルに保存できない文字です")
            .arg(place, quillane::messages::ShownCharacter(problem.text));
    case Kind::TooManyRecords:
        // Two numbers are given: the limit of the whole table and `room`, the number of rows the
        // file exceeds.
        return QStringLiteral("活用表は %1 件までです。このファイルの行は %2 件より多く、追加できません")
            .arg(MaxRecords)
            .arg(problem.room);
    case Kind::RecordTooLong:
        return QStringLiteral("%1: 行が長すぎます。活用表の CSV ファイルではないようです").arg(place);
    case Kind::BadNumber:
        return QStringLiteral("%1: 「%2」は番号ではありません (1 からの整数か、空欄で新しい活用形)")
            .arg(place, quillane::messages::ShownValue(problem.text));
    case Kind::DuplicateNumber:
        // Here `count` is the other row that has the same number, not a length as for TooLong.
        return QStringLiteral("%1: 番号 %2 は %3 行目にもあります")
            .arg(place, problem.text)
            .arg(problem.count);
    }
    // Reached only by a kind without a case above. Having no default lets the compiler warn when
    // an enumerator is added and not handled.
    return {};
}

QString CannotImport(const VerbRows &rows)
{
    QString text = QStringLiteral("CSV ファイルを読み込めません。\n");
    for (const Problem &problem : rows.problems)
        text += ProblemText(problem) + u'\n';
    // `problems` may list fewer than were counted: with 25 counted and 20 listed, the extra line
    // speaks of 5. When all are listed the line is left out.
    const int more = rows.problemCount - static_cast<int>(rows.problems.size());
    if (more > 0)
        text += QStringLiteral("ほかに %1 件の問題があります。\n").arg(more);
    // This sentence holds only if the caller has written nothing yet, so the rows must be checked
    // before the first write.
    return text + QStringLiteral("データファイルには何も書き込んでいません。");
}

QString NothingToImport()
{
    return QStringLiteral("CSV ファイルに読み込む活用形がありません");
}

QString ConfirmImport(int replaced, int added, int unchanged)
{
    // With nothing to replace the question speaks of additions alone; otherwise both numbers are
    // given, even when `added` is 0.
    QString text = replaced == 0
        ? QStringLiteral("%1 件の活用形を追加します。よろしいですか？").arg(added)
        : QStringLiteral("既存の活用形 %1 件を置き換え、%2 件を追加します。よろしいですか？")
              .arg(replaced)
              .arg(added);
    if (unchanged > 0)
        text += QStringLiteral("\n(変更のない %1 件はそのままにします)").arg(unchanged);
    return text;
}

QString NothingChanged(int unchanged)
{
    return QStringLiteral("CSV ファイルの %1 件はどれも活用表と同じです。何も書き込んでいません。")
        .arg(unchanged);
}

QString PreviewTitle(int replaced, int added)
{
    // The locale groups digits, so 1234 is shown as "1,234", whereas the plain arg calls in
    // ConfirmImport give "1234".
    const QLocale japanese(QLocale::Japanese);
    return QStringLiteral("置き換え %1 件・追加 %2 件")
        .arg(japanese.toString(replaced), japanese.toString(added));
}

QString PutsBackADifference()
{
    return QStringLiteral("参照と違う形に戻ります");
}

QString SameInfinitive(int number)
{
    return QStringLiteral("同じ不定法の活用形があります（番号 %1）")
        .arg(QLocale(QLocale::Japanese).toString(number));
}

QString Imported(int replaced, int added, const QString &path)
{
    const QLocale japanese(QLocale::Japanese);
    // All three are already strings and go in with one call, so a percent sign in the file name is
    // left alone.
    return QStringLiteral("%1 件を置き換え、%2 件を追加しました（%3 から）")
        .arg(japanese.toString(replaced), japanese.toString(added), quillane::messages::ShownFileName(path));
}

} // namespace quillane::csv::messages
