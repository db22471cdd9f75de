/*
 * Converts between a record's 1060 stored bytes and its 53 fields of UTF-16 units. Reading first
 * scans the bytes and then picks one of two copy loops, so the code page lookup is paid for only
 * when some byte needs it. Writing looks up each unit and can fail; reading cannot.
 */
#include "RecordCodec.h"

#include "CodePage.h"
#include "VerbRecord.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace quillane {

namespace {

// True when any byte is one the code page does not simply widen: a control byte (shown as a
// mark) or one in 0x80..0x9F. Written as one plain pass so that the compiler can vectorize it:
// nearly every record has none.
bool HasBytesToMap(const unsigned char *bytes, std::size_t size)
{
    unsigned char found = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char byte = bytes[i];
        // Masking with 0xE0 keeps the top three bits, so 0x9C gives 0x80 and is caught, while 0xE9
        // gives 0xE0 and passes.
        found |= static_cast<unsigned char>((byte < 0x20) | (byte == 0x7F) | ((byte & 0xE0) == 0x80));
    }
    return found != 0;
}

// Without Mend a byte becomes the unit of the same value, which is right only after HasBytesToMap
// found nothing in the whole run.
template <bool Mend>
void DecodeFields(const unsigned char *bytes, VerbField *const *fields, std::size_t count)
{
    for (std::size_t f = 0; f < count; ++f) {
        VerbField &field = *fields[f];
        for (std::size_t c = 0; c < FieldLength; ++c)
            field[c] = Mend ? codepage::Decode(bytes[c]) : bytes[c];
        bytes += FieldLength;
    }
}

void Decode(const unsigned char *bytes, VerbField *const *fields, std::size_t count)
{
    if (HasBytesToMap(bytes, count * FieldLength))
        DecodeFields<true>(bytes, fields, count);
    else
        DecodeFields<false>(bytes, fields, count);
}

// The order must be that of the file's first 100 bytes, since Decode fills the fields by position.
std::array<VerbField *, HeaderFieldCount> Headers(VerbRecord &record)
{
    return { &record.infinitive, &record.pastParticiple, &record.presentParticiple, &record.auxiliary,
        &record.gerund };
}

} // namespace

void DecodeRecord(const unsigned char *bytes, VerbRecord &record)
{
    std::array<VerbField *, FieldCount> fields;
    for (int f = 0; f < FieldCount; ++f)
        fields[static_cast<std::size_t>(f)] = &record.field(f);
    Decode(bytes, fields.data(), fields.size());
}

void DecodeRecord(const RecordImage &bytes, VerbRecord &record)
{
    DecodeRecord(bytes.data(), record);
}

void DecodeHeaderFields(const unsigned char *bytes, VerbRecord &record)
{
    const auto headers = Headers(record);
    Decode(bytes, headers.data(), headers.size());
}

QString FieldShownText(const unsigned char *bytes)
{
    qsizetype length = FieldLength;
    // Only trailing spaces go: inner ones stay, and a field of 20 blanks gives an empty text.
    while (length > 0 && bytes[length - 1] == ' ')
        --length;
    QString text(length, Qt::Uninitialized);
    std::transform(bytes, bytes + length, text.begin(),
        [](unsigned char byte) { return QChar(codepage::Decode(byte)); });
    return text;
}

bool EncodeRecord(const VerbRecord &record, RecordImage &bytes)
{
    for (int f = 0; f < FieldCount; ++f) {
        const VerbField &field = record.field(f);
        const auto base = static_cast<std::size_t>(f) * FieldLength;
        for (std::size_t c = 0; c < FieldLength; ++c) {
            const auto byte = codepage::Encode(field[c]);
            // Fields before this one are already written to the image, so a caller must drop it on
            // failure.
            if (!byte)
                return false;
            bytes[base + c] = *byte;
        }
    }
    return true;
}

} // namespace quillane
