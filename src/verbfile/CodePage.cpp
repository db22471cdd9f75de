/*
 * Converts between single bytes and UTF-16 units, with Encode() undoing Decode() for all 256
 * bytes. One table serves both directions for 0x80 to 0x9F: decoding indexes it and encoding
 * searches it, so its entries must stay distinct and in byte order. The text checks rest on
 * Encode() and so agree on what can be stored.
 */
#include "CodePage.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>

namespace quillane::codepage {

namespace {

// 0x80..0x9F. The undefined bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D read as marks.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC,
    0x2422,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x2423,
    0x017D,
    0x2424,
    0x2425,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x2426,
    0x017E,
    0x0178,
};

constexpr char16_t ControlMarks = 0x2400; // U+2400 + byte for 0x00..0x1F
constexpr char16_t DeleteMark = 0x2421;
constexpr char16_t LastMark = 0x2426; // the undefined 0x9D

bool IsMark(char16_t unit)
{
    // Within the table this picks out the undefined bytes: their entries lie in U+2422 to U+2426,
    // while real characters such as U+20AC fall outside.
    return unit >= ControlMarks && unit <= LastMark;
}

} // namespace

char16_t Decode(unsigned char byte)
{
    if (byte < 0x20)
        return static_cast<char16_t>(ControlMarks + byte);
    if (byte == 0x7F)
        return DeleteMark;
    if (byte >= 0x80 && byte <= 0x9F)
        return HighControls[byte - 0x80];
    return byte;
}

std::optional<unsigned char> Encode(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<unsigned char>(unit);
    // U+2409 gives 0x09.
    if (unit >= ControlMarks && unit < ControlMarks + 0x20)
        return static_cast<unsigned char>(unit - ControlMarks);
    if (unit == DeleteMark)
        return 0x7F;
    // U+20AC matches entry 0 and gives 0x80. U+0081 gives 0x81 because entry 1 is a mark, but
    // U+0080 gives nothing, as its entry is a real character.
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        // An undefined byte's mark also stands for the control character of the same number.
        if (HighControls[i] == unit || (unit == 0x80 + i && IsMark(HighControls[i])))
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

bool IsControl(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
}

bool CanEncode(QStringView text)
{
    return std::ranges::all_of(text, [](QChar ch) { return Encode(ch.unicode()).has_value(); });
}

QString FirstUnencodable(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate never encodes, so the pair is returned without asking Encode(); a high one
        // at the very end is caught below and returned alone.
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            return text.mid(i, 2).toString();
        if (!Encode(text[i].unicode()))
            return text.mid(i, 1).toString();
    }
    return {};
}

bool CanType(QStringView text)
{
    // The control test comes on top because Encode() accepts raw controls: a tab or U+0081 can be
    // stored but not typed. Empty text passes.
    return std::ranges::all_of(
        text, [](QChar ch) { return !IsControl(ch.unicode()) && Encode(ch.unicode()).has_value(); });
}

} // namespace quillane::codepage
