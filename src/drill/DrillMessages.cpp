#include "DrillMessages.h"

#include "ProgressFile.h"

namespace quillane::drill::messages {

QString WindowTitle()
{
    return QStringLiteral("活用形練習");
}

QString VerdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Right:
        return QStringLiteral("正解");
    case Verdict::AccentSlip:
        return QStringLiteral("アクセント違い");
    case Verdict::Wrong:
        break;
    }
    return QStringLiteral("不正解");
}

QString ProgressUnreadable()
{
    return QStringLiteral("練習の記録「%1」を読み込めません（壊れているか、別の形式のファイルです）。\n"
                          "このファイルはそのまま残し、今回の練習の結果は記録しません。")
        .arg(ProgressFileName());
}

QString ProgressNotSaved(const QString &systemText)
{
    QString text = QStringLiteral("練習の記録「%1」に書き込めません。ファイルは書き込む前のままです。\n"
                                  "練習は続けられますが、結果は記録されません。")
                       .arg(ProgressFileName());
    if (!systemText.isEmpty())
        text += QStringLiteral("\n（詳細: %1）").arg(systemText);
    return text;
}

QString NothingToAsk()
{
    return QStringLiteral("出題できる活用形がありません。範囲と項目を確かめてください。");
}

} // namespace quillane::drill::messages
