#pragma once

#include <QByteArrayView>
#include <QDate>

#include <optional>

// Numbers and days as the progress file and the answer log write them: plain ASCII digits, no
// sign, days as YYYY-MM-DD.
namespace quillane::drill::text {

// A whole number of `digits` digits at most; nothing for anything else.
std::optional<int> Number(QByteArrayView text, qsizetype digits);
// YYYY-MM-DD; invalid for anything else, and for a day the calendar does not have.
QDate Day(QByteArrayView text);
// A decimal of `digits` whole digits at most and, after a point, one to four more; nothing for
// anything else.
std::optional<double> Decimal(QByteArrayView text, qsizetype digits);

// Writes `value` in decimal at `out`, at least `width` digits; returns the end.
char *PutNumber(char *out, int value, int width = 0);
// Writes `day` as YYYY-MM-DD at `out`; returns the end.
char *PutDay(char *out, QDate day);
// Writes `value` (not negative) rounded to four decimals at `out`, without trailing zeros;
// returns the end.
char *PutDecimal(char *out, double value);
// The most characters PutDecimal writes for a value below 10^wholeDigits.
constexpr qsizetype DecimalLength(qsizetype wholeDigits)
{
    return wholeDigits + 1 + 4;
}

} // namespace quillane::drill::text
