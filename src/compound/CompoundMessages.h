#pragma once

#include <QString>

// The compound tenses' own texts: why a tense or a verb's compound forms are not shown.
namespace quillane::compound::messages {

QString NoParticiple(); // "過去分詞が空です"
QString NoAuxiliary(); // "助動詞が空です"
QString UnknownAuxiliary(const QString &typed); // the field names neither avoir nor être
// Neither the table nor the reference has the auxiliary `verb`'s forms of a tense; `reference`:
// the reference could be asked.
QString NoAuxiliaryForms(const QString &verb, bool reference);
QString NoReflexiveImperative(); // a pronominal verb's imperative has no past
QString IntransitiveNote(); // "（自動詞）", the être series of a verb that takes both
QString TransitiveNote(); // "（他動詞）"

} // namespace quillane::compound::messages
