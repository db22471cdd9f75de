#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// Comma-separated text as spreadsheets write it (RFC 4180): fields separated by commas,
// records ended by CR LF, a field in double quotes when it holds a comma, a quote, a line end
// or blanks at either end, a quote inside doubled.
namespace quillane::csv {

// Appends `field` to `line`, quoted when it must be. The caller puts the commas between fields.
void AppendField(QString &line, QStringView field);

// Where reading stopped on a quote that breaks the format.
struct QuoteError {
    enum class Kind {
        None,
        Stray, // a quote inside an unquoted field, or text after a closing quote
        Unclosed, // a quoted field that the file ends inside
        TooLong, // a record longer than MaxRecordChars: nothing storable is so long
    };
    Kind kind = Kind::None;
    int row = 0; // counted from 1, each record one row however many lines it spans
    int column = 0; // counted from 1
};

// The longest record read, in characters: far more than 54 fields of 20 characters, every one a
// doubled quote, with room for blanks that pad them; a longer one is no table of verbs.
inline constexpr qsizetype MaxRecordChars = 16384;

// Splits `text` into records and hands each to `row` with its row number, fields in order. A
// record ends at CR LF, LF or a lone CR outside quotes; the line end after the last record is
// optional. Stops at the first quote error or record too long and returns it, or when `row`
// returns false; records before it have been handed. An empty line is a record of one empty
// field.
using RowHandler = std::function<bool(int row, QStringList &fields)>;
QuoteError ReadRecords(QStringView text, const RowHandler &row);

// How far reading a part of a text went.
struct RecordsRead {
    QuoteError error {};
    qsizetype used = 0; // characters read: the next part starts with the rest
    int nextRow = 1; // the row number the next part's first record takes
    bool stopped = false; // `row` returned false
};

// As ReadRecords, over one part of a text read a piece at a time, its first record numbered
// `firstRow`. Unless the part is the `last`, a record it ends inside (or may go on from, after a
// quote, a comma or a CR) is left unread for the next part, which begins with it.
RecordsRead ReadSomeRecords(QStringView text, int firstRow, bool last, const RowHandler &row);

} // namespace quillane::csv
