#pragma once

#include <QStringView>

#include <optional>

// The data file's code page: Windows-1252, one byte per character. The five byte values
// that Windows-1252 leaves undefined map to the C1 controls of the same number, so every
// byte survives a read and a write unchanged.
namespace quillane::codepage {

char16_t Decode(unsigned char byte);

// The byte for `unit`, or nothing when the code page cannot hold it.
std::optional<unsigned char> Encode(char16_t unit);

// True when every unit of `text` can be stored in the data file.
bool CanEncode(QStringView text);

} // namespace quillane::codepage
