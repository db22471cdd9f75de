/*
 * Reads and writes the plain numbers, days and decimals of the drill's text files. The readers
 * refuse a malformed field as a whole, and Day and Decimal build on Number. The writers put
 * characters at a pointer and return the new end, so calls can be chained; the caller must provide
 * enough room.
 */
#include "TextFields.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace quillane::drill::text {

// The length limit is also what keeps `value` within an int, so `digits` should be nine at most.
std::optional<int> Number(QByteArrayView text, qsizetype digits)
{
    if (text.isEmpty() || text.size() > digits)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

QDate Day(QByteArrayView text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return {};
    const auto year = Number(text.sliced(0, 4), 4);
    const auto month = Number(text.sliced(5, 2), 2);
    const auto day = Number(text.sliced(8, 2), 2);
    if (!year || !month || !day)
        return {};
    // QDate itself rejects a day such as 2023-02-30 and comes out invalid.
    return { *year, *month, *day };
}

std::optional<double> Decimal(QByteArrayView text, qsizetype digits)
{
    const qsizetype point = text.indexOf('.');
    const QByteArrayView whole = point < 0 ? text : text.first(point);
    const std::optional<int> units = Number(whole, digits);
    if (!units)
        return std::nullopt;
    if (point < 0)
        return *units;
    const QByteArrayView decimals = text.sliced(point + 1);
    // Number refuses empty text, so "5." and ".5" both fail.
    const std::optional<int> fraction = Number(decimals, 4);
    if (!fraction)
        return std::nullopt;
    constexpr std::array<double, 5> Scales = { 1, 10, 100, 1000, 10000 };
    // The length of the decimals picks the divisor, which keeps leading zeros: "12.05" gives 12 +
    // 5 / 100.
    return *units + *fraction / Scales.at(static_cast<std::size_t>(decimals.size()));
}

// `value` must not be negative. Digits are collected from the last to the first, then written in
// reverse; 7 with a width of 2 becomes "07".
char *PutNumber(char *out, int value, int width)
{
    std::array<char, 12> digits {};
    int count = 0;
    // Runs at least once, so that 0 is written as a digit.
    do {
        digits[static_cast<std::size_t>(count++)] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int pad = count; pad < width; ++pad)
        *out++ = '0';
    while (count > 0)
        *out++ = digits[static_cast<std::size_t>(--count)];
    return out;
}

char *PutDay(char *out, QDate day)
{
    int year = 0;
    int month = 0;
    int date = 0;
    day.getDate(&year, &month, &date); // one conversion from the day number, not three
    out = PutNumber(out, year, 4);
    *out++ = '-';
    out = PutNumber(out, month, 2);
    *out++ = '-';
    return PutNumber(out, date, 2);
}

char *PutDecimal(char *out, double value)
{
    constexpr long long Scale = 10000;
    // Rounding before the split lets a carry reach the whole part: 1.99996 becomes 20000 and is
    // written as "2".
    const long long scaled = std::llround(value * Scale);
    out = PutNumber(out, static_cast<int>(scaled / Scale));
    long long fraction = scaled % Scale;
    if (fraction == 0)
        return out;
    *out++ = '.';
    int width = 4;
    // Width shrinks with each zero dropped, so leading zeros stay: 0.05 gives 500, then 5 with
    // width 2, written as "0.05". The zero test above is what makes this loop end.
    while (fraction % 10 == 0) {
        fraction /= 10;
        --width;
    }
    return PutNumber(out, static_cast<int>(fraction), width);
}

} // namespace quillane::drill::text
