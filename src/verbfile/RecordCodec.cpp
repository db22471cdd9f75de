#include "RecordCodec.h"

#include "CodePage.h"

namespace quillane {

void DecodeRecord(const RecordImage &bytes, VerbRecord &record)
{
    for (int f = 0; f < FieldCount; ++f) {
        VerbField &field = record.field(f);
        const auto base = static_cast<std::size_t>(f * FieldLength);
        for (std::size_t c = 0; c < FieldLength; ++c)
            field[c] = codepage::Decode(bytes[base + c]);
    }
}

bool EncodeRecord(const VerbRecord &record, RecordImage &bytes)
{
    for (int f = 0; f < FieldCount; ++f) {
        const VerbField &field = record.field(f);
        const auto base = static_cast<std::size_t>(f * FieldLength);
        for (std::size_t c = 0; c < FieldLength; ++c) {
            const auto byte = codepage::Encode(field[c]);
            if (!byte)
                return false;
            bytes[base + c] = *byte;
        }
    }
    return true;
}

} // namespace quillane
