#pragma once

#include <QString>
#include <QStringView>

class QWidget;

namespace quillane {

class MainFrame;

// What the check window checks when it is brought up: what it was set to (the whole table at
// first), or the card's verb alone (a form the history window names as missed again and again).
enum class CheckScope { AsSet, CardVerb };

// 編集 › 参照と照合: the check window, made on first use, in front and checked afresh, once the
// reference has loaded.
void ShowReferenceCheck(MainFrame &frame, CheckScope scope = CheckScope::AsSet);
// 編集 › 参照から入力: the card's empty boxes from the reference, once it has loaded.
void FillFromReference(MainFrame &frame);

// The drill's note under a verdict ("参照: allâmes") when the stored form of field `field` of
// `infinitive` differs from the reference; empty when it agrees or the reference is not loaded
// (the drill never waits for it).
QString DrillReferenceNote(QStringView infinitive, int field, QStringView stored);

} // namespace quillane
