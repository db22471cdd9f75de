#pragma once

#include "Questions.h"

#include <QString>

// The drill's own texts.
namespace quillane::drill::messages {

QString WindowTitle(); // "活用形練習"
QString ProgressUnreadable(); // the progress file is damaged or of another kind: left as it is
// Saving the progress failed; the system's text, when there is one, as the detail line.
QString ProgressNotSaved(const QString &systemText);
QString ProgressChanged(); // another program changed the progress file: not written over
QString NothingToAsk(); // the range and fields hold no form to ask
QString NoFieldChosen(); // 開始 with no field ticked
QString LogUnreadable(); // the answer log is of another kind: left as it is, nothing appended
QString LogNotSaved(); // appending to the answer log failed
QString ProgressLeftAlone(); // the history window found the progress file unreadable
QString LogLeftAlone(); // the fit found the answer log unreadable
// The field a question asks, with its subject where its row has one: "直説法単純過去 4（nous）".
QString QuestionName(int field);
// The field's name alone, as the list of missed forms gives it: "直説法単純過去 4", "直説法複合過去 3".
QString FieldTitle(int field);
// The set-up's counts and what the day's limits leave of them:
// "今日の復習 12・新しい形 340・まだ先 55（今日の出題: 復習 12・新しい形 20）".
QString CountsText(const FormCounts &counts, const DayAllowance &allowance);
// Under the verdict of a form just missed for the LeechLapses-th time.
QString LeechNote();
QString HistoryTitle(); // "練習の記録"
QString HistoryPartMissing(const QString &detail); // the charts' part could not be loaded
// A choice of fields in the set-up and a row of the record: a tense, or the header fields.
QString GroupName(int group);

} // namespace quillane::drill::messages
