/*
 * Turns verdicts into the Japanese text shown for them; a whole judgement gets the bare verdict
 * name unless the reference made it right.
 */
#include "JudgeMessages.h"

namespace quillane::judge::messages {

QString VerdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Right:
        return QStringLiteral("正解");
    case Verdict::AccentSlip:
        return QStringLiteral("アクセント違い");
    // Leaves the switch, so a value outside the enum also ends at the last return.
    case Verdict::Wrong:
        break;
    }
    return QStringLiteral("不正解");
}

QString VerdictText(const Judgement &judgement)
{
    // Judge sets a basis other than Table only on right answers.
    if (judgement.verdict != Verdict::Right)
        return VerdictText(judgement.verdict);
    switch (judgement.basis) {
    case Basis::OtherSpelling:
        return QStringLiteral("正解（別の形: %1）").arg(judgement.spelling);
    case Basis::Reference:
        return QStringLiteral("正解（参照の形）");
    case Basis::Table:
        break;
    }
    return VerdictText(Verdict::Right);
}

QString TableDiffers(const QString &stored)
{
    return QStringLiteral("表の形「%1」は参照と違います。").arg(stored);
}

} // namespace quillane::judge::messages
