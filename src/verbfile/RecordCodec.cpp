#include "RecordCodec.h"

#include "CodePage.h"

namespace quillane {

namespace {

void DecodeField(const unsigned char *bytes, VerbField &field)
{
    // Most bytes stand for themselves: widen them all, then mend the few in 0x80..0x9F.
    bool high = false;
    for (std::size_t c = 0; c < FieldLength; ++c) {
        field[c] = bytes[c];
        high |= (bytes[c] & 0xE0) == 0x80;
    }
    if (!high)
        return;
    for (std::size_t c = 0; c < FieldLength; ++c)
        field[c] = codepage::Decode(bytes[c]);
}

} // namespace

void DecodeRecord(const RecordImage &bytes, VerbRecord &record)
{
    const unsigned char *next = bytes.data();
    for (VerbField *header : {&record.infinitive, &record.pastParticiple, &record.presentParticiple,
                              &record.auxiliary, &record.gerund}) {
        DecodeField(next, *header);
        next += FieldLength;
    }
    for (VerbField &form : record.forms) {
        DecodeField(next, form);
        next += FieldLength;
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
