#pragma once

#include <QString>
#include <QStringList>

// The texts of the check and the fill.
namespace quillane::reference::messages {

QString CheckTitle(); // "参照との照合", the window's caption
QString KindText(bool accentOnly); // アクセント違い or 相違
QString DifferenceCount(int count); // the window's status
QString UnknownCount(int count); // "参照にない動詞 12 件"
QString Missing(); // the tooltip of the commands when the reference is not installed
// The library is there but would not load; `reason`, its own words, goes on the detail line.
QString CannotLoad(const QString &reason);
QString Loading(); // the progress shown while the reference loads

QString AskFill(
    int count, const QStringList &tooLong); // "空欄 41 か所に参照の活用形を入れます。よろしいですか？"
QString NoInfinitive();
QString UnknownVerb(const QString &infinitive);
QString NothingToFill();

QString DrillReference(const QString &form); // "参照: allâmes"

} // namespace quillane::reference::messages
