#include "Folding.h"

#include <cstddef>

namespace quillane::search {

namespace {

constexpr Folded One(char c)
{
    return { 1, { c, 0 } };
}

constexpr Folded Two(char a, char b)
{
    return { 2, { a, b } };
}

// Windows-1252 bytes 0xC0..0xFF, capitals and small letters alike.
constexpr char LatinLetters[] = "aaaaaa?ceeeeiiiidnooooo?ouuuuy??aaaaaa?ceeeeiiiidnooooo?ouuuuy?y";

constexpr std::array<Folded, 256> MakeTable()
{
    std::array<Folded, 256> table {};
    for (int b = 0; b < 256; ++b)
        table[static_cast<std::size_t>(b)] = One(static_cast<char>(b));
    for (int b = 0; b <= 0x20; ++b)
        table[static_cast<std::size_t>(b)] = One(Blank);
    // DEL, the five bytes the code page leaves undefined, and the no-break space.
    for (int b : { 0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D, 0xA0 })
        table[static_cast<std::size_t>(b)] = One(Blank);
    for (int b = 'A'; b <= 'Z'; ++b)
        table[static_cast<std::size_t>(b)] = One(static_cast<char>(b - 'A' + 'a'));
    // ' ‘ ’
    for (int b : { 0x27, 0x91, 0x92 })
        table[static_cast<std::size_t>(b)] = One(Apostrophe);
    table[0x83] = One('f'); // ƒ
    table[0x8A] = table[0x9A] = One('s'); // Š š
    table[0x8C] = table[0x9C] = Two('o', 'e'); // Œ œ
    table[0x8E] = table[0x9E] = One('z'); // Ž ž
    table[0x9F] = One('y'); // Ÿ
    for (int b = 0xC0; b <= 0xFF; ++b) {
        const char letter = LatinLetters[b - 0xC0];
        if (letter != '?')
            table[static_cast<std::size_t>(b)] = One(letter);
    }
    table[0xC6] = table[0xE6] = Two('a', 'e'); // Æ æ
    table[0xDE] = table[0xFE] = Two('t', 'h'); // Þ þ
    table[0xDF] = Two('s', 's'); // ß
    return table;
}

} // namespace

constexpr std::array<Folded, 256> FoldTable = MakeTable();

namespace {

// The arithmetic and the table agree below 0x80.
constexpr bool AsciiFoldsAsTheTable()
{
    for (int b = 0; b < 0x80; ++b) {
        const Folded &folded = FoldTable[static_cast<std::size_t>(b)];
        if (folded.length != 1
            || static_cast<unsigned char>(folded.text[0]) != FoldAscii(static_cast<unsigned char>(b)))
            return false;
    }
    return true;
}
static_assert(AsciiFoldsAsTheTable());

} // namespace

} // namespace quillane::search
