#pragma once

#include <array>

// How the bytes of the data file read when forms are compared: lower case without accents,
// ligatures spelt out, every apostrophe the straight one, every blank or control a blank.
namespace quillane::search {

inline constexpr char Blank = ' ';
inline constexpr char Apostrophe = '\'';

// The folded text of one byte: one character, or two for a ligature (œ → "oe", ß → "ss").
struct Folded {
    unsigned char length;
    char text[2];
};

extern const std::array<Folded, 256> FoldTable;

inline const Folded &Fold(unsigned char byte)
{
    return FoldTable[byte];
}

// The same folding for a byte below 0x80, as plain arithmetic, which the search does for many
// bytes at once: the letters to small ones, the controls and DEL to blanks. A byte from 0x80 up
// comes back as it is.
constexpr unsigned char FoldAscii(unsigned char byte)
{
    const unsigned char letter = static_cast<unsigned char>(byte - 'A') < 26 ? byte | 0x20 : byte;
    return byte <= 0x20 || byte == 0x7F ? static_cast<unsigned char>(Blank) : letter;
}

// Words are split at blanks and apostrophes.
inline bool IsSeparator(char folded)
{
    return folded == Blank || folded == Apostrophe;
}

} // namespace quillane::search
