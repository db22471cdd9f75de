/*
 * Builds the Japanese texts that the program's boxes, list and status line show; it displays
 * nothing itself and keeps no state, so the functions can be called in any order. Failure texts
 * share one path: a message takes a FileError, Reason picks a sentence by its kind, and kinds
 * without a sentence of their own fall through to SystemReason, which picks one by errno. Texts
 * that depend on the location of the files look up the current folder at each call, so they follow
 * a change of it.
 */
#include "Messages.h"

#include "FileOperations.h"

#include "verbfile/CodePage.h"
#include "verbfile/FieldNames.h"
#include "verbfile/Journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QtGlobal>

#include <cstring>

#include <cerrno>

namespace quillane::messages {

namespace {

// The longest file whose records can be counted.
constexpr qint64 MaxFileBytes = TooLargeLength - 1;

// The system's own words for an error, in English: shown only as a detail line below ours.
QString Detail(int error)
{
    // The number is the one saved in the error, not the current errno, which later calls may have
    // overwritten. strerror may reuse its buffer, and fromLocal8Bit copies the words out at once.
    return QStringLiteral("（詳細: %1）").arg(QString::fromLocal8Bit(std::strerror(error)));
}

QString SystemReason(int error)
{
    // Errors that call for the same remedy share a sentence. Two labels with the same value do not
    // compile, so an alias such as EWOULDBLOCK, equal to EAGAIN on Linux, cannot be added beside
    // it.
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセスが許可されていません。");
    case EROFS:
        return QStringLiteral("読み取り専用の場所にあるため書き込めません。");
    case EISDIR:
        return QStringLiteral("同じ名前のフォルダーがあります。");
    case ELOOP:
        return QStringLiteral("リンクが循環しています。");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("ファイルまたはフォルダーが見つかりません。");
    case ENXIO: // a socket, or a device nobody answers
    case ENODEV:
    case ETXTBSY:
        return NotAPlainFile();
    case ENAMETOOLONG:
        return QStringLiteral("ファイルの場所を示す名前が長すぎます。");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクの空き容量が足りません。");
    case EFBIG:
        return QStringLiteral("ファイルサイズの上限を超えます。");
    case EIO:
        return QStringLiteral("入出力エラーが発生しました。ディスクや接続を確かめてください。");
    case EMFILE:
    case ENFILE:
        return QStringLiteral(
            "開いているファイルが多すぎます。ほかのプログラムを終了してから試してください。");
    case ENOMEM:
        return QStringLiteral("メモリーが足りません。");
    case EBUSY:
    case EAGAIN:
        return QStringLiteral("ファイルがほかのプログラムによって使用中です。");
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ETIMEDOUT:
        return QStringLiteral("ネットワーク上のファイルに接続できません。");
    default:
        // The number is kept in the sentence so that an error without a group can still be told
        // apart.
        return QStringLiteral("システムエラーが発生しました（エラー番号 %1）。").arg(error);
    }
}

QString Reason(const FileError &error)
{
    using Kind = FileError::Kind;
    // Without a default label the compiler can warn when a new kind has no case here. Every kind
    // that returns inside the switch ignores error.error, which is why callers below can build
    // such an error with 0.
    switch (error.kind) {
    case Kind::NotRegular:
        return NotAPlainFile();
    case Kind::DanglingLink:
        return QStringLiteral("リンク先のファイルが存在しません。");
    case Kind::Locked:
        // The lock does not tell who holds it: another copy of this program or anything else.
        return QStringLiteral("ほかのプログラムがこのファイルを使用中です。"
                              "Quillane をもう一つ起動している場合は、そちらを終了してください。");
    case Kind::Changed:
        return QStringLiteral("ファイルがほかのプログラムによって変更されました。");
    case Kind::TooLarge:
        // The multi-argument arg takes only strings, so both numbers are converted first. The byte
        // limit gets thousands separators from the English locale; the record count stays plain.
        return QStringLiteral("ファイルが大きすぎます。活用表は %1 件（%2 バイト）までしか扱えません。")
            .arg(QString::number(MaxRecords), QLocale(QLocale::English).toString(MaxFileBytes));
    case Kind::Unencodable:
        return QStringLiteral("ファイルに保存できない文字が含まれています。");
    case Kind::BadRecordNumber:
        return QStringLiteral("データの番号が範囲外です。");
    case Kind::Shared:
        return QStringLiteral("Quillane が作ったファイルではありません（別の名前が付いているか、"
                              "所有者が違います）。");
    case Kind::NotJournal:
        return QStringLiteral("Quillane の保存記録ではない内容が入っています。");
    case Kind::Mismatch:
        return QStringLiteral("中の保存記録は、今のデータファイルのために書かれたものではないか、"
                              "そのあとでデータファイルがほかのプログラムによって変更されています。"
                              "書き戻すと内容を壊すおそれがあるため、書き戻していません。");
    case Kind::Damaged:
        return QStringLiteral("中の保存記録が途中で切れているか、壊れているか、"
                              "この版の Quillane では扱わない形式です。"
                              "書き戻すと内容を壊すおそれがあるため、書き戻していません。");
    case Kind::ReportedFailed:
        return QStringLiteral("前回保存できなかった変更が残っています。");
    case Kind::Linked:
        return QStringLiteral("このファイルには別の名前（ハードリンク）も付いています。"
                              "ジャーナル（%1）は一つの名前にしか対応できないため、"
                              "読み取り専用で開いています。")
            .arg(JournalName());
    case Kind::None:
    case Kind::System:
        break;
    }
    // Only None and System get here. The result is two lines, our sentence and then the system's
    // words, so a message that embeds it grows by a line.
    return SystemReason(error.error) + u'\n' + Detail(error.error);
}

} // namespace

QString AppTitle()
{
    return QStringLiteral("Quillane");
}

QString FrameCaption()
{
    return QStringLiteral("Quillane　Ver.%1").arg(Version());
}

QString DataFileName()
{
    return QStringLiteral("fra_verb.dat");
}

QString Version()
{
    // QUILLANE_VERSION must expand to a quoted string literal, because QStringLiteral builds its
    // data at compile time and cannot take a variable.
    return QStringLiteral(QUILLANE_VERSION);
}

QString DataFilePath()
{
    // Links are not followed here, while JournalPath starts from the real file. When the data file
    // is a link, the two paths can therefore lie in different folders.
    return QDir::toNativeSeparators(QDir::current().absoluteFilePath(DataFileName()));
}

QString JournalPath()
{
    // The journal's own rule for its name, after the real file through any link, so that the
    // box shows the file the saves write.
    return QDir::toNativeSeparators(QFile::decodeName(JournalPathFor(RealDataPath())));
}

QString NoData()
{
    return QStringLiteral("データがありません。新しく活用表を作ります");
}

QString FirstRecord()
{
    return QStringLiteral("先頭のデータです");
}

QString AddConjugationTable()
{
    return QStringLiteral("新しく活用表を追加します");
}

QString AddConjugation()
{
    return QStringLiteral("新しく活用形を追加します");
}

QString RecordLimit()
{
    return QStringLiteral("活用表は %1 件までしか登録できません。これ以上は追加できません").arg(MaxRecords);
}

QString ListHeader(int column)
{
    // The number, the verb itself, then the other header fields by their own names.
    switch (column) {
    case 0:
        return NumberHeading();
    case 1:
        return QStringLiteral("動詞（不定形）");
    default:
        // Column 1 is field 0 under a longer heading of its own, so the later columns are shifted
        // by one: column 2 shows the name of field 1.
        return FieldName(column - 1);
    }
}

QString NewEntry()
{
    return QStringLiteral("[新規登録]");
}

QString SaveChanges()
{
    return QStringLiteral("この活用形の変更を保存しますか？");
}

QString GoToNumber(int count)
{
    return QStringLiteral("移動先の番号 (1～%1):").arg(count);
}

QString FileChanged()
{
    // The text puts the export before the restart because the unsaved input exists only in the
    // card's boxes and would be lost with the program.
    return QStringLiteral("データファイル「%1」がほかのプログラムによって変更されました"
                          "（書き足し・切り詰め・削除・置き換えなど）。\n"
                          "ほかのプログラムの内容を上書きしないよう、保存を中止しました。"
                          "入力した内容はカードに残っています。\n"
                          "これからは保存できませんが、表示・一覧・検索・書き出しはできます。"
                          "すべてを残すには、「ファイル › CSV に書き出す」で書き出してください"
                          "（カードの入力内容も含まれます）。そのあとで Quillane を起動し直してください。")
        .arg(DataFileName());
}

QString OpenedReadOnly()
{
    // The reason is the one an error of kind Linked gives, with the journal's name already filled
    // in; the 0 is never read for that kind.
    return QStringLiteral("データファイル「%1」を読み取り専用で開きました。\n%2\n"
                          "表示・一覧・検索・書き出しはできますが、保存はできません。"
                          "保存するには、ほかの名前を削除してから Quillane を起動し直してください。")
        .arg(DataFileName(), Reason({ FileError::Kind::Linked, 0 }));
}

QString JournalName()
{
    // The journal's own rule for its name, the one its saves write by.
    return JournalPathFor(DataFileName());
}

QString NotAPlainFile()
{
    // A complete sentence with its full stop, because RefusedWriteTarget appends another one
    // directly to it.
    return QStringLiteral("通常のファイルではありません（フォルダーや特殊なファイルです）。");
}

QString SettingsSetAside(const QString &path, const QString &aside)
{
    // Both paths go in with one arg call. Chained calls would search the inserted text again, so a
    // folder named "50%2" would have the second path put into its name.
    return QStringLiteral("設定ファイル %1 は通常のファイルでないか大きすぎるため、%2 に移しました。"
                          "設定は最初の状態に戻ります。")
        .arg(ShownPath(path), ShownPath(aside));
}

QString SettingsUnused(const QString &path)
{
    return QStringLiteral("設定ファイル %1 は通常のファイルでないか大きすぎ、移すこともできませんでした。"
                          "このファイルは使わず、今回は最初の設定で続けます。")
        .arg(ShownPath(path));
}

QString CannotOpen(const FileError &error, const QString &journal)
{
    // The same kinds can come from either file, so inJournal decides first which one is named. The
    // remedy is a rename, which keeps the journal's contents.
    if (error.inJournal)
        return QStringLiteral("ジャーナル（%1）を使えません。\n%2\n"
                              "「%1」の名前を（たとえば「%1.unused」に）変えてから、"
                              "Quillane を起動し直してください。\nプログラムを終了します。")
            .arg(journal, Reason(error));
    return QStringLiteral("データファイル「%1」を開けません。\n%2\nプログラムを終了します。")
        .arg(DataFileName(), Reason(error));
}

QString ApplyFailedSave(const QString &journal, const QString &setAside)
{
    // The text refers to the "いいえ" button, so the box that shows it has to offer a yes and a no.
    return QStringLiteral(
        "前回保存できなかった変更がジャーナルに残っています。適用しますか？\n"
        "ジャーナル: %1\n"
        "「いいえ」を選ぶと、データファイルはそのままにして、ジャーナルを「%2」として残します。")
        .arg(journal, setAside);
}

QString FailedSaveMayReturn(const QString &journal)
{
    return QStringLiteral("ディスクに何も書き込めないため、この変更はジャーナル（%1）に残っています。"
                          "次の起動で適用されることがあります。")
        .arg(journal);
}

QString CutShortJournalSetAside(const QString &journal, const QString &setAside)
{
    return QStringLiteral("ジャーナル（%1）は前回の保存の途中で書き込みが止まっていたため、"
                          "データファイルは保存前のままにして、ジャーナルを「%2」として残しました。")
        .arg(journal, setAside);
}

QString TooLargeToCount()
{
    return QStringLiteral("データファイル「%1」の件数を数えられません。\n%2\nプログラムを終了します。")
        .arg(DataFileName(), Reason({ FileError::Kind::TooLarge, 0 }));
}

QString CannotRead(const FileError &error)
{
    return QStringLiteral("データファイル「%1」を読み込めません。\n%2\nプログラムを終了します。")
        .arg(DataFileName(), Reason(error));
}

QString CannotWrite(const FileError &error, const QString &journal)
{
    // The order of the tests matters. A replaced journal has the kind Changed too, and if the data
    // file's test came first the user would be told that the data file had changed.
    if (error.inJournal && error.kind == FileError::Kind::Changed)
        return QStringLiteral("ジャーナル（%1）がほかのプログラムによって置き換えられたため、"
                              "保存を中止しました。入力した内容はカードに残っています。\n"
                              "「%1」という名前のファイルをほかのフォルダーへ移してから、"
                              "もう一度保存してください。")
            .arg(journal);
    // A full disk or an I/O error stops the save whichever of the two files it hit first, and
    // the remedy is the same: such a failure reads as the save's.
    if (error.inJournal && error.kind != FileError::Kind::System)
        return QStringLiteral("ジャーナル（%1）を使えないため、保存を中止しました。\n%2\n"
                              "入力した内容はカードに残っています。\n"
                              "「%1」をほかのフォルダーへ移してから、もう一度保存してください。")
            .arg(journal, Reason(error));
    // Only the data file's own change is left here, the journal's having returned above. A full
    // disk met in the journal (System, ENOSPC) passes all three tests and is reported below as a
    // failed write of the data file.
    if (error.kind == FileError::Kind::Changed)
        return FileChanged();
    return QStringLiteral("データファイル「%1」に書き込めません。\n%2\n"
                          "入力した内容はカードに残っています。")
        .arg(DataFileName(), Reason(error));
}

QString RefusedWriteTarget(WriteTarget target)
{
    switch (target) {
    case WriteTarget::DataFile:
        return QStringLiteral("そこはデータファイル「%1」です（別の名前やリンクを通しても同じファイルです）。"
                              "書き出すと活用表が失われます。別の名前を指定してください。")
            .arg(DataFileName());
    case WriteTarget::Journal:
        return QStringLiteral("そこはジャーナル（%1）です。別の名前を指定してください。").arg(JournalName());
    case WriteTarget::NotRegular:
        return NotAPlainFile() + QStringLiteral("別の名前を指定してください。");
    case WriteTarget::Allowed:
        break;
    }
    // Reached for Allowed, which has no reason to give: the result is an empty string.
    return {};
}

QString CannotAddImported(const FileError &error, const QString &journal)
{
    // As in CannotWrite, a system error in the journal is told without naming the journal. A
    // Changed error keeps its short reason here instead of switching to FileChanged, whose text
    // speaks of the card's input.
    const QString reason = error.inJournal && error.kind != FileError::Kind::System
        ? QStringLiteral("ジャーナル（%1）を使えません。\n%2").arg(journal, Reason(error))
        : Reason(error);
    return QStringLiteral("データファイル「%1」に CSV の活用形を書き込めません。\n%2\n"
                          "データファイルには何も書き込んでいません（追加も置き換えもしていません）。")
        .arg(DataFileName(), reason);
}

QString FoundCount(int count)
{
    if (count == 0)
        return QStringLiteral("見つかりません");
    // The count is written without separators, 1234 as "1234", unlike the one in Written.
    return QStringLiteral("%1 件見つかりました").arg(count);
}

QString CannotSearch(const FileError &error)
{
    // The text does not announce the program's end, as CannotRead's does; the same holds for
    // CannotDrill and CannotCheck.
    return QStringLiteral("データファイル「%1」を読み込めないため、検索できません。\n%2")
        .arg(DataFileName(), Reason(error));
}

QString ShownFileName(const QString &path)
{
    const QFileInfo file(path);
    // The folders are compared as text, with no links resolved. With /home/u/data as the current
    // folder, /home/u/data/x.csv becomes "x.csv" and /home/u/x.csv stays whole.
    const QString where
        = file.absolutePath() == QDir::current().absolutePath() ? file.fileName() : file.absoluteFilePath();
    return ShownPath(where);
}

QString Written(int count, const QString &path)
{
    // The Japanese locale groups the digits, so 32767 reads "32,767".
    return QStringLiteral("%1 件を %2 に書き出しました")
        .arg(QLocale(QLocale::Japanese).toString(count), ShownFileName(path));
}

QString AboutText()
{
    // qVersion() gives the Qt library the program is running with, which can be newer than the one
    // it was built against.
    return QStringLiteral("Quillane　バージョン %1\n"
                          "自分で作るフランス語動詞の活用表\n\n"
                          "ライセンス: GPL-3.0-or-later\n"
                          "（GNU 一般公衆利用許諾書 第 3 版またはそれ以降）\n"
                          "このプログラムは無保証です。\n\n"
                          "Qt %2\n\n"
                          "データファイル: %3\n"
                          "ジャーナル: %4")
        .arg(Version(), QString::fromLatin1(qVersion()), DataFilePath(), JournalPath());
}

QString BoxToolTip()
{
    return QStringLiteral("F2: アクセント記号をつける (e → é → è → ê → ë)\n"
                          "右クリック: フランス語の文字パレット");
}

QString CannotDrill(const FileError &error)
{
    return QStringLiteral("データファイル「%1」を読み込めないため、練習を始められません。\n%2")
        .arg(DataFileName(), Reason(error));
}

QString CannotCheck(const FileError &error)
{
    return QStringLiteral("データファイル「%1」を読み込めないため、照合できません。\n%2")
        .arg(DataFileName(), Reason(error));
}

QString CannotWritePdf(const QString &path, const QString &reason)
{
    // Only the path has its control characters marked. The reason is a finished text that may have
    // several lines, and marking would replace its line ends.
    return QStringLiteral("PDF ファイル「%1」を書き出せません。\n%2").arg(ShownPath(path), reason);
}

namespace {

QString Marked(QString text)
{
    // The text is a by-value copy, so the caller's string stays as it was. Each control character
    // is replaced by exactly one other, which keeps the length. The cast to a byte relies on
    // IsControl accepting only codes that fit in one.
    for (QChar &c : text) {
        if (codepage::IsControl(c.unicode()))
            c = QChar(codepage::Decode(static_cast<unsigned char>(c.unicode())));
    }
    return text;
}

} // namespace

QString ShownValue(const QString &text)
{
    constexpr qsizetype Shown = 30;
    // The text is cut before it is marked, so a huge value costs no more than a short one. Exactly
    // 30 units are shown whole; 31 give the first 30 and "…", judged by the original's size.
    const QString marked = Marked(text.left(Shown));
    return text.size() > Shown ? marked + QStringLiteral("…") : marked;
}

QString ShownCharacter(const QString &character)
{
    // The character must not be empty, since its first unit is read unchecked. Two units are taken
    // as a surrogate pair: D83D DE00 gives 1F600.
    const char32_t code
        = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
    // The code is padded to at least four digits: ā is 101 in hexadecimal and shows as U+0101,
    // while 1F600 keeps its five.
    return QStringLiteral("「%1」(U+%2)")
        .arg(character, QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, u'0'));
}

QString CannotStoreInBox(int field, const QString &character)
{
    // The field is the card's zero-based index, as FieldName takes it. SaveCurrentRecord stops at
    // the first box it cannot store, so several bad boxes are reported one save at a time.
    return QStringLiteral(
        "「%1」の欄の %2 はデータファイルに保存できない文字のため、保存できません。"
        "その文字を消すか替えてから、もう一度保存してください。入力した内容はカードに残っています。")
        .arg(FieldName(field), ShownCharacter(character));
}

QString ShownPath(const QString &path)
{
    // The result is for display only: once a character has been marked, it no longer names the
    // file.
    return Marked(QDir::toNativeSeparators(path));
}

QString WriteFailed(const QString &systemText)
{
    // There is no error number here to choose a sentence by, so the text lists the usual things to
    // check and leaves the specific cause to the detail line.
    return QStringLiteral(
        "ファイルを書き込めませんでした。場所、書き込みの権限、ディスクの空き容量を確かめてください。\n"
        "（詳細: %1）")
        .arg(systemText);
}

} // namespace quillane::messages
