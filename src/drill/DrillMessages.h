#pragma once

#include "Verdict.h"

#include <QString>

// The drill's own texts.
namespace quillane::drill::messages {

QString WindowTitle(); // "活用形練習"
QString VerdictText(Verdict verdict); // 正解, アクセント違い, 不正解
QString ProgressUnreadable(); // the progress file is damaged or of another kind: left as it is
// Saving the progress failed; the system's text, when there is one, as the detail line.
QString ProgressNotSaved(const QString &systemText);
QString NothingToAsk(); // the range and fields hold no form to ask

} // namespace quillane::drill::messages
