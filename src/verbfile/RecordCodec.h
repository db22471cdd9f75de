#pragma once

#include "VerbRecord.h"

#include <array>

namespace quillane {

using RecordImage = std::array<unsigned char, RecordBytes>;

// Field f takes the 20 bytes at 20 × f, one byte a character.
void DecodeRecord(const RecordImage &bytes, VerbRecord &record);

// False, with `bytes` undefined, when a field holds a character the code page cannot
// store: such a record is never written with substitutes.
[[nodiscard]] bool EncodeRecord(const VerbRecord &record, RecordImage &bytes);

} // namespace quillane
