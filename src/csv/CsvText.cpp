/*
 * Writes single CSV fields and splits CSV text back into records. AppendField quotes a field only
 * where it must, and the reader undoes that quoting. ReadSomeRecords walks the text once, gathers
 * fields until a line end and hands each finished record to the row handler. It can work on a text
 * that arrives in pieces: a record cut off by the end of a piece is not handed over, and used
 * tells where it starts so that it can be read again with more text.
 */
#include "CsvText.h"

#include <algorithm>

namespace quillane::csv {

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool NeedsQuotes(QStringView field)
{
    // Must come first, since front() and back() need at least one character.
    if (field.isEmpty())
        return false;
    if (IsBlank(field.front()) || IsBlank(field.back()))
        return true;
    return std::ranges::any_of(
        field, [](QChar c) { return c == u',' || c == u'"' || c == u'\r' || c == u'\n'; });
}

bool IsLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

} // namespace

void AppendField(QString &line, QStringView field)
{
    // Only the field itself is added; commas and line ends are up to the caller. A field a"b
    // becomes "a""b".
    if (!NeedsQuotes(field)) {
        line.append(field);
        return;
    }
    line.append(u'"');
    for (QChar c : field) {
        if (c == u'"')
            line.append(u'"');
        line.append(c);
    }
    line.append(u'"');
}

// Rows count records, not lines of text, so a line break inside quotes does not advance them. A
// blank line is a record with one empty field. To go on after a piece, pass the text from used
// onwards with nextRow as firstRow.
RecordsRead ReadSomeRecords(QStringView text, int firstRow, bool last, const RowHandler &row)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    RecordsRead read;
    read.nextRow = firstRow;
    QStringList fields;
    QString field;
    qsizetype recordStart = 0;
    // The record the text ends inside waits for the rest of it, unless this is the whole text.
    auto unfinished = [&] {
        read.used = recordStart;
        return read;
    };
    auto error = [&](QuoteError::Kind kind, int column) {
        read.error = { kind, read.nextRow, column };
        return read;
    };
    while (i < size) {
        // At the start of a field, which may be empty.
        const int column = static_cast<int>(fields.size()) + 1;
        if (fields.isEmpty())
            recordStart = i;
        // One past the longest record allowed, or the end of the text if that is nearer.
        const qsizetype recordEnd = std::min(size, recordStart + MaxRecordChars + 1);
        field.clear();
        if (text[i] == u'"') {
            ++i;
            for (;;) {
                const qsizetype quote = text.indexOf(u'"', i);
                // Tested before the wait for more text, so a quote that is never closed ends in an
                // error instead of an ever longer unfinished record.
                if (quote < 0 && size > recordEnd)
                    return error(QuoteError::Kind::TooLong, column);
                if (quote < 0 && !last)
                    return unfinished();
                if (quote < 0)
                    return error(QuoteError::Kind::Unclosed, column);
                if (quote >= recordEnd)
                    return error(QuoteError::Kind::TooLong, column);
                field.append(text.mid(i, quote - i));
                i = quote + 1;
                // A quote last may be the first of a doubled one.
                if (i == size && !last)
                    return unfinished();
                if (i < size && text[i] == u'"') {
                    field.append(u'"');
                    ++i;
                    continue;
                }
                break;
            }
            // After a closing quote only a comma, a line end or the end of the text may follow;
            // "ab"c is an error.
            if (i < size && text[i] != u',' && !IsLineEnd(text[i]))
                return error(QuoteError::Kind::Stray, column);
        } else {
            const qsizetype start = i;
            while (i < recordEnd && text[i] != u',' && !IsLineEnd(text[i])) {
                if (text[i] == u'"')
                    return error(QuoteError::Kind::Stray, column);
                ++i;
            }
            if (i == recordEnd && i < size)
                return error(QuoteError::Kind::TooLong, column);
            // The field may go on in the next piece, so "ab" here could still turn out to be
            // "abc".
            if (i == size && !last)
                return unfinished();
            field.append(text.mid(start, i - start));
        }
        fields.append(field);
        if (i < size && text[i] == u',') {
            ++i;
            // Keeps i below recordEnd at the start of the next field. A comma after a quoted field
            // could otherwise carry i past it, where the test for i == recordEnd no longer catches
            // the excess.
            if (i - recordStart > MaxRecordChars)
                return error(QuoteError::Kind::TooLong, column);
            if (i == size && !last)
                return unfinished();
            // A comma at the very end of the text still opens one more, empty, field.
            if (i == size) {
                fields.append(QString());
                (void)row(read.nextRow, fields);
                ++read.nextRow;
            }
            continue;
        }
        // A line end or the end of the text closes the record; a CR last may have its LF next.
        if (i < size && text[i] == u'\r') {
            ++i;
            // If the record were closed here, an LF opening the next piece would be read as a
            // blank record.
            if (i == size && !last)
                return unfinished();
            if (i < size && text[i] == u'\n')
                ++i;
        } else if (i < size && text[i] == u'\n') {
            ++i;
        }
        // The handler may refuse to go on. used then lies after this record, while nextRow still
        // names it.
        if (!row(read.nextRow, fields)) {
            read.stopped = true;
            read.used = i;
            return read;
        }
        fields.clear();
        ++read.nextRow;
    }
    read.used = size;
    return read;
}

QuoteError ReadRecords(QStringView text, const RowHandler &row)
{
    // With last set nothing is left unfinished. A stop by the handler looks the same as a full
    // read, since only the error is passed on.
    return ReadSomeRecords(text, 1, true, row).error;
}

} // namespace quillane::csv
