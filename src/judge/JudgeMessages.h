#pragma once

#include "Verdict.h"

#include <QString>

// The names of the verdicts, shared by the drill and the check against the reference.
namespace quillane::judge::messages {

QString VerdictText(Verdict verdict); // 正解, アクセント違い, 不正解

} // namespace quillane::judge::messages
