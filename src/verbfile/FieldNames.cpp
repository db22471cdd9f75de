#include "FieldNames.h"

#include "VerbRecord.h"

#include <cstddef>

namespace quillane {

QString FieldName(int index)
{
    if (index < HeaderFieldCount)
        return QString::fromUtf16(HeaderFieldNames.at(static_cast<std::size_t>(index)));
    const int form = index - HeaderFieldCount;
    return QStringLiteral("%1 %2")
        .arg(QString::fromUtf16(TenseNames.at(static_cast<std::size_t>(form / FormsPerTense))))
        .arg(form % FormsPerTense + 1);
}

} // namespace quillane
