#include "JudgeMessages.h"

namespace quillane::judge::messages {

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

} // namespace quillane::judge::messages
