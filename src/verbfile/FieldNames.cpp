/*
 * Turns field and block indexes into display text through the header's constant tables, whose at()
 * throws on an index out of range.
 */
#include "FieldNames.h"

#include "VerbRecord.h"

#include <cstddef>

namespace quillane {

QString FieldName(int index)
{
    if (index < HeaderFieldCount)
        return QString::fromUtf16(HeaderFieldNames.at(static_cast<std::size_t>(index)));
    // Index 12 gives form 7, so block 1 and row 2: "直説法半過去 2".
    const int form = index - HeaderFieldCount;
    return QStringLiteral("%1 %2").arg(TenseName(form / FormsPerTense)).arg(form % FormsPerTense + 1);
}

QString PersonOf(int index)
{
    // Holds only while the imperative is the last block: the seven before it give indexes 5 to 46
    // a subject.
    constexpr int Imperative = TenseCount - 1;
    const int form = index - HeaderFieldCount;
    if (form < 0 || form >= Imperative * FormsPerTense)
        return {};
    return QString::fromUtf16(PersonNames.at(static_cast<std::size_t>(form % FormsPerTense)));
}

QString TenseName(int block)
{
    return QString::fromUtf16(TenseNames.at(static_cast<std::size_t>(block)));
}

QString NumberHeading()
{
    return QStringLiteral("番号");
}

QString PlaceHeading()
{
    return QStringLiteral("位置");
}

} // namespace quillane
