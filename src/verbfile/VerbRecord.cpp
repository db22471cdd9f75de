/*
 * Reaches a record's named fields and its forms through one index, and keeps each field at a fixed
 * width: text is cut or blank-padded going in, and the padding can be dropped coming out.
 */
#include "VerbRecord.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace quillane {

VerbField &VerbRecord::field(int index)
{
    // The cast only gives back the write access this non-const record already had.
    return const_cast<VerbField &>(std::as_const(*this).field(index));
}

const VerbField &VerbRecord::field(int index) const
{
    switch (index) {
    case 0:
        return infinitive;
    case 1:
        return pastParticiple;
    case 2:
        return presentParticiple;
    case 3:
        return auxiliary;
    case 4:
        return gerund;
    default:
        // A negative index wraps to a huge unsigned value, so `at` throws for it too.
        return forms.at(static_cast<std::size_t>(index - HeaderFieldCount));
    }
}

void StoreField(VerbField &field, QStringView text)
{
    const auto kept = std::min<qsizetype>(text.size(), FieldLength);
    auto out = std::copy_n(text.utf16(), kept, field.begin());
    std::fill(out, field.end(), u' ');
}

QString FieldText(const VerbField &field)
{
    return QString(reinterpret_cast<const QChar *>(field.data()), FieldLength);
}

QStringView Unpadded(QStringView text)
{
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

QStringView FieldShownView(const VerbField &field)
{
    // The view points into `field`, so it must not outlive it.
    return Unpadded(QStringView(field.data(), FieldLength));
}

QString FieldShownText(const VerbField &field)
{
    return FieldShownView(field).toString();
}

void BlankRecord(VerbRecord &record)
{
    for (int i = 0; i < FieldCount; ++i)
        StoreField(record.field(i), {});
}

} // namespace quillane
