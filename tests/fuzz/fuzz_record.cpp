// Decoding and encoding a record: any 1060 bytes decode to 53 fields of 20 units, and a record
// written back unchanged is byte-identical. Storing any text into a field keeps the field rule.
#include "verbfile/RecordCodec.h"
#include "verbfile/VerbRecord.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace quillane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    RecordImage image;
    image.fill(' ');
    std::memcpy(image.data(), data, std::min(size, image.size()));
    VerbRecord record;
    DecodeRecord(image, record);
    RecordImage back {};
    if (!EncodeRecord(record, back) || back != image)
        std::abort();

    // The rest of the input, as UTF-16, stored into a field.
    if (size > image.size()) {
        const std::size_t units = (size - image.size()) / 2;
        QString text(static_cast<qsizetype>(units), Qt::Uninitialized);
        std::memcpy(text.data(), data + image.size(), units * 2);
        StoreField(record.forms[47], text);
        const QString stored = FieldText(record.forms[47]);
        if (stored.size() != FieldLength
            || stored.left(qsizetype(std::min<std::size_t>(units, 20))) != text.left(20))
            std::abort();
        for (qsizetype i = qsizetype(units); i < FieldLength; ++i) {
            if (stored.at(i) != u' ')
                std::abort();
        }
    }
    return 0;
}
