#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The data file's code page: Windows-1252, one byte per character.
//
// Control bytes (0x00..0x1F, 0x7F) and the five bytes Windows-1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) read as visible marks from the Control Pictures block, which the
// code page has no byte for: U+2400 + byte for 0x00..0x1F, U+2421 for 0x7F, U+2422..U+2426
// for the five in order. A mark writes back as the byte it stands for, so every byte survives
// a read and a write unchanged and a box or a list row shows that something is there.
namespace quillane::codepage {

char16_t Decode(unsigned char byte);

// The byte for `unit`, or nothing when the code page cannot hold it. A mark gives the byte it
// stands for; so does the control character itself (a record nothing was stored into is NUL).
std::optional<unsigned char> Encode(char16_t unit);

// True for the control characters U+0000..U+001F and U+007F..U+009F.
bool IsControl(char16_t unit);

// True when every unit of `text` can be stored in the data file.
bool CanEncode(QStringView text);

// The first character of `text` the data file cannot store (a pair of surrogates whole), empty
// when it can store them all.
QString FirstUnencodable(QStringView text);

// True when `text` may be typed or pasted into a field: every unit storable and none a control
// character. A mark is accepted: copied from a box, it carries the byte it stands for.
bool CanType(QStringView text);

} // namespace quillane::codepage
