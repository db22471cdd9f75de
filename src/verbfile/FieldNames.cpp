#include "FieldNames.h"

#include "VerbRecord.h"

#include <cstddef>

namespace quillane {

QString FieldName(int index)
{
    if (index < HeaderFieldCount)
        return QString::fromUtf16(HeaderFieldNames.at(static_cast<std::size_t>(index)));
    const int form = index - HeaderFieldCount;
    return QStringLiteral("%1 %2").arg(TenseName(form / FormsPerTense)).arg(form % FormsPerTense + 1);
}

QString TenseName(int block)
{
    return QString::fromUtf16(TenseNames.at(static_cast<std::size_t>(block)));
}

} // namespace quillane
