/*
 * Builds the Japanese texts the drill shows: messages about its files, names for fields and
 * groups, and the counts line. The functions keep no state; each returns a fresh string, and
 * several promise behaviour that Drill carries out, so wording and code must change together.
 */
#include "DrillMessages.h"

#include "AnswerLog.h"
#include "Drill.h"
#include "ProgressFile.h"

#include "compound/CompoundQuestions.h"
#include "verbfile/FieldNames.h"

#include <algorithm>

namespace quillane::drill::messages {

QString WindowTitle()
{
    return QStringLiteral("活用形練習");
}

namespace {

// The first line of every message about a file of the drill that is not one this program wrote.
QString CannotRead(const QString &name)
{
    // Ends with a line break, so each caller adds only the second line, saying what happens next.
    return QStringLiteral("練習の記録「%1」を読み込めません（壊れているか、別の形式のファイルです）。\n")
        .arg(name);
}

} // namespace

QString ProgressUnreadable()
{
    // Holds because Drill::answer() skips a progress file that isn't writable.
    return CannotRead(ProgressFileName())
        + QStringLiteral("このファイルはそのまま残し、今回の練習の結果は記録しません。");
}

QString ProgressLeftAlone()
{
    return CannotRead(ProgressFileName()) + QStringLiteral("このファイルはそのまま残します。");
}

QString LogLeftAlone()
{
    return CannotRead(AnswerLogName()) + QStringLiteral("このファイルはそのまま残します。");
}

QString LogUnreadable()
{
    return CannotRead(AnswerLogName()) + QStringLiteral("このファイルはそのまま残し、解答を書き足しません。");
}

QString LogNotSaved()
{
    return QStringLiteral(
        "練習の記録「%1」に書き込めません。\n練習は続けられますが、解答は書き足されません。")
        .arg(AnswerLogName());
}

QString ProgressNotSaved(const QString &systemText)
{
    // The promised retry is real: Drill::save() tries again at the next answer that changes the
    // progress, though it shows this message once a drill.
    QString text
        = QStringLiteral("練習の記録「%1」に書き込めません。ファイルは書き込む前のままです。\n"
                         "練習は続けられます。ここまでの結果は、次の解答のときにもう一度書き込みます。")
              .arg(ProgressFileName());
    // Without a system text the detail line is left out, not shown empty.
    if (!systemText.isEmpty())
        text += QStringLiteral("\n（詳細: %1）").arg(systemText);
    return text;
}

QString ProgressChanged()
{
    return QStringLiteral("練習の記録「%1」がほかのプログラムによって変更されたか置き換えられたため、"
                          "上書きしません。\n練習は続けられますが、今回の練習の結果は記録しません。")
        .arg(ProgressFileName());
}

QString NothingToAsk()
{
    return QStringLiteral("出題できる活用形がありません。範囲と項目を確かめてください。");
}

QString NoFieldChosen()
{
    return QStringLiteral("出題する項目を一つ以上選んでください。");
}

QString QuestionName(int field)
{
    if (compound::IsCompoundField(field))
        return compound::CompoundFormCaption(compound::CompoundFormOf(field));
    const QString person = PersonOf(field);
    // Both values go in through one arg() call, so a percent sign in the name can't be taken for
    // the second marker.
    return person.isEmpty() ? FieldName(field) : QStringLiteral("%1（%2）").arg(FieldName(field), person);
}

QString FieldTitle(int field)
{
    return compound::IsCompoundField(field) ? compound::CompoundFormName(compound::CompoundFormOf(field))
                                            : FieldName(field);
}

QString CountsText(const FormCounts &counts, const DayAllowance &allowance)
{
    // Chained arg() calls fill the lowest marker first, so their order is the order of the
    // numbers. With 30 due and 25 reviews allowed, %1 shows 30 and %4 shows 25.
    return QStringLiteral("今日の復習 %1・新しい形 %2・まだ先 %3（今日の出題: 復習 %4・新しい形 %5）")
        .arg(counts.due)
        .arg(counts.fresh)
        .arg(counts.later)
        .arg(std::min(counts.due, allowance.reviews))
        .arg(std::min(counts.fresh, allowance.fresh));
}

QString LeechNote()
{
    // The constant can stand for the form's own count because leechNow() is raised at exactly that
    // number.
    return QStringLiteral("この形は %1 回間違えています。表の形が正しいか参照と照合で確かめてください。")
        .arg(LeechLapses);
}

QString HistoryTitle()
{
    return QStringLiteral("練習の記録");
}

QString HistoryPartMissing(const QString &detail)
{
    return QStringLiteral("練習の記録を表示できません。グラフを描く部品を読み込めません。\n（詳細: %1）")
        .arg(detail);
}

QString GroupName(int group)
{
    // Compound groups are numbered on from FirstCompoundGroup: that value plus 2 is compound tense
    // 2. Below it, numbers under TenseCount are simple tenses and the rest share the header
    // fields' name.
    if (group >= FirstCompoundGroup)
        return compound::CompoundTenseName(group - FirstCompoundGroup);
    return group < TenseCount ? TenseName(group) : QStringLiteral("分詞・助動詞・ジェロンディフ");
}

} // namespace quillane::drill::messages
