/*
 * Builds the short Japanese texts that explain why compound forms are not shown, and the notes
 * that tell two series apart, keeping no state between calls.
 */
#include "CompoundMessages.h"

namespace quillane::compound::messages {

QString NoParticiple()
{
    return QStringLiteral("過去分詞が空です");
}

QString NoAuxiliary()
{
    return QStringLiteral("助動詞が空です");
}

QString UnknownAuxiliary(const QString &typed)
{
    return QStringLiteral("助動詞「%1」は avoir でも être でもありません").arg(typed);
}

QString NoAuxiliaryForms(const QString &verb, bool reference)
{
    // Both texts name the verb; only the first says that the reference was consulted.
    return reference ? QStringLiteral("表にも参照にも「%1」の活用がありません").arg(verb)
                     : QStringLiteral("表に「%1」の活用がなく、参照も使えません").arg(verb);
}

QString NoReflexiveImperative()
{
    return QStringLiteral("代名動詞の命令法過去はありません");
}

QString IntransitiveNote()
{
    return QStringLiteral("（自動詞）");
}

QString TransitiveNote()
{
    return QStringLiteral("（他動詞）");
}

} // namespace quillane::compound::messages
