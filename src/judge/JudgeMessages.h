#pragma once

#include "Verdict.h"

#include <QString>

// The names of the verdicts, shared by the drill and the check against the reference.
namespace quillane::judge::messages {

QString VerdictText(Verdict verdict); // 正解, アクセント違い, 不正解
// The verdict of one answer: its name, and for a right answer by the reference what it agrees
// with, "正解（別の形: paye）" or "正解（参照の形）".
QString VerdictText(const Judgement &judgement);
// Under an answer right by the reference where the table's form differs from it:
// "表の形「commencons」は参照と違います。"
QString TableDiffers(const QString &stored);

} // namespace quillane::judge::messages
