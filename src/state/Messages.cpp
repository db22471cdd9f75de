#include "Messages.h"

#include <cstring>

#include <cerrno>

namespace quillane::messages {

namespace {

QString Reason(const FileError &error)
{
    using Kind = FileError::Kind;
    switch (error.kind) {
    case Kind::NotRegular:
        return QStringLiteral("通常のファイルではありません（フォルダーや特殊なファイルです）。");
    case Kind::DanglingLink:
        return QStringLiteral("リンク先のファイルが存在しません。");
    case Kind::Locked:
        return QStringLiteral("ほかの Quillane がこのファイルを使用中です。");
    case Kind::TooLarge:
        return QStringLiteral(
            "ファイルが大きすぎます。活用表は 32767 件（34,733,549 バイト）までしか扱えません。");
    case Kind::Unencodable:
        return QStringLiteral("ファイルに保存できない文字が含まれています。");
    case Kind::BadRecordNumber:
        return QStringLiteral("データの番号が範囲外です。");
    case Kind::None:
    case Kind::System:
        break;
    }
    switch (error.error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("アクセスが許可されていません。");
    case EISDIR:
        return QStringLiteral("同じ名前のフォルダーがあります。");
    case ELOOP:
        return QStringLiteral("リンクが循環しています。");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクの空き容量が足りません。");
    case EFBIG:
        return QStringLiteral("ファイルサイズの上限を超えます。");
    case EIO:
        return QStringLiteral("入出力エラーが発生しました。");
    default:
        return QStringLiteral("システムエラー: %1").arg(QString::fromLocal8Bit(std::strerror(error.error)));
    }
}

} // namespace

QString AppTitle()
{
    return QStringLiteral("Quillane");
}

QString FrameCaption()
{
    return QStringLiteral("Quillane　Ver.1.0.0");
}

QString DataFileName()
{
    return QStringLiteral("fra_verb.dat");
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
    return QStringLiteral("活用表は 32767 件までしか登録できません。これ以上は追加できません");
}

QString CannotOpen(const FileError &error)
{
    return QStringLiteral("データファイル「fra_verb.dat」を開けません。\n%1\nプログラムを終了します。")
        .arg(Reason(error));
}

QString CannotRead(const FileError &error)
{
    return QStringLiteral("データファイル「fra_verb.dat」を読み込めません。\n%1\nプログラムを終了します。")
        .arg(Reason(error));
}

QString CannotWrite(const FileError &error)
{
    return QStringLiteral("データファイル「fra_verb.dat」に書き込めません。\n%1\n"
                          "入力した内容はカードに残っています。")
        .arg(Reason(error));
}

QString FoundCount(int count)
{
    if (count == 0)
        return QStringLiteral("見つかりません");
    return QStringLiteral("%1 件見つかりました").arg(count);
}

QString CannotSearch(const FileError &error)
{
    return QStringLiteral("データファイル「fra_verb.dat」を読み込めないため、検索できません。\n%1")
        .arg(Reason(error));
}

} // namespace quillane::messages
