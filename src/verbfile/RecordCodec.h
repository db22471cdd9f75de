#pragma once

#include "VerbRecord.h"

#include <QString>

#include <array>

namespace quillane {

using RecordImage = std::array<unsigned char, RecordBytes>;

// Field f takes the 20 bytes at 20 × f, one byte a character.
void DecodeRecord(const RecordImage &bytes, VerbRecord &record);
// The same from the record's 1060 bytes wherever they lie.
void DecodeRecord(const unsigned char *bytes, VerbRecord &record);

// Only the five header fields, from the record's first 100 bytes; the forms stay as they were.
void DecodeHeaderFields(const unsigned char *bytes, VerbRecord &record);

// The shown text of the field whose 20 bytes start at `bytes`: decoded, without the blanks that
// pad it, as FieldShownText gives it for the field read into a record.
QString FieldShownText(const unsigned char *bytes);

// False, with `bytes` undefined, when a field holds a character the code page cannot
// store: such a record is never written with substitutes.
[[nodiscard]] bool EncodeRecord(const VerbRecord &record, RecordImage &bytes);

} // namespace quillane
