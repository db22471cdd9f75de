/*
 * Builds the Japanese texts shown by the check, the fill and the drill for the reference, with
 * counts, names and forms put into fixed sentences. The package's name comes from the loader's
 * code and the accent verdict from the judge's, so a change there shows here too.
 */
#include "ReferenceMessages.h"

#include "LibraryConjugator.h"

#include "judge/JudgeMessages.h"

namespace quillane::reference::messages {

QString CheckTitle()
{
    return QStringLiteral("参照との照合");
}

QString KindText(bool accentOnly)
{
    // The same name as the drill's verdict: the check finds it by the same comparison.
    return accentOnly ? judge::messages::VerdictText(judge::Verdict::AccentSlip) : QStringLiteral("相違");
}

QString DifferenceCount(int count)
{
    // Zero has a sentence of its own, so that a check without findings does not read as a count.
    return count == 0 ? QStringLiteral("参照との違いはありません。")
                      : QStringLiteral("違い %1 か所").arg(count);
}

QString UnknownCount(int count)
{
    return QStringLiteral("参照にない動詞 %1 件").arg(count);
}

QString Missing()
{
    return QStringLiteral("参照の活用表がありません。パッケージ %1 をインストールしてください。")
        .arg(PackageName());
}

QString CannotLoad(const QString &reason)
{
    // The library's own words are English: below ours, as a detail.
    return QStringLiteral("参照の活用表を読み込めません。パッケージ %1 を入れ直してください。\n（詳細: %2）")
        .arg(PackageName(), reason);
}

QString Loading()
{
    return QStringLiteral("参照の活用表を読み込んでいます...");
}

QString AskFill(int count, const QStringList &tooLong)
{
    QString text = QStringLiteral("空欄 %1 か所に参照の活用形を入れます。よろしいですか？").arg(count);
    // The note appears only when some forms were too long, and names their boxes.
    if (!tooLong.isEmpty())
        text += QStringLiteral("\n（20 文字を超えるため空欄のまま: %1）")
                    .arg(tooLong.join(QStringLiteral("、")));
    return text;
}

QString NoInfinitive()
{
    return QStringLiteral("不定法が空欄です。");
}

QString UnknownVerb(const QString &infinitive)
{
    return QStringLiteral("「%1」は参照にない動詞です。").arg(infinitive);
}

QString NothingToFill()
{
    return QStringLiteral("参照の活用形を入れられる空欄がありません。");
}

QString DrillReference(const QString &form)
{
    return QStringLiteral("参照: %1").arg(form);
}

} // namespace quillane::reference::messages
