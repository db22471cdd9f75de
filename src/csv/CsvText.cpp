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

QuoteError ReadRecords(QStringView text, const RowHandler &row)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    int rowNumber = 1;
    QStringList fields;
    QString field;
    qsizetype recordStart = 0;
    while (i < size) {
        // At the start of a field, which may be empty.
        const int column = static_cast<int>(fields.size()) + 1;
        if (fields.isEmpty())
            recordStart = i;
        const qsizetype recordEnd = std::min(size, recordStart + MaxRecordChars + 1);
        field.clear();
        if (text[i] == u'"') {
            ++i;
            for (;;) {
                const qsizetype quote = text.indexOf(u'"', i);
                if (quote < 0 && size > recordEnd)
                    return { QuoteError::Kind::TooLong, rowNumber, column };
                if (quote < 0)
                    return { QuoteError::Kind::Unclosed, rowNumber, column };
                if (quote >= recordEnd)
                    return { QuoteError::Kind::TooLong, rowNumber, column };
                field.append(text.mid(i, quote - i));
                i = quote + 1;
                if (i < size && text[i] == u'"') {
                    field.append(u'"');
                    ++i;
                    continue;
                }
                break;
            }
            if (i < size && text[i] != u',' && !IsLineEnd(text[i]))
                return { QuoteError::Kind::Stray, rowNumber, column };
        } else {
            const qsizetype start = i;
            while (i < recordEnd && text[i] != u',' && !IsLineEnd(text[i])) {
                if (text[i] == u'"')
                    return { QuoteError::Kind::Stray, rowNumber, column };
                ++i;
            }
            if (i == recordEnd && i < size)
                return { QuoteError::Kind::TooLong, rowNumber, column };
            field.append(text.mid(start, i - start));
        }
        fields.append(field);
        if (i < size && text[i] == u',') {
            ++i;
            if (i - recordStart > MaxRecordChars)
                return { QuoteError::Kind::TooLong, rowNumber, column };
            // A comma at the very end of the text still opens one more, empty, field.
            if (i == size) {
                fields.append(QString());
                (void)row(rowNumber, fields);
            }
            continue;
        }
        // A line end or the end of the text closes the record.
        if (i < size && text[i] == u'\r') {
            ++i;
            if (i < size && text[i] == u'\n')
                ++i;
        } else if (i < size && text[i] == u'\n') {
            ++i;
        }
        if (!row(rowNumber, fields))
            return {};
        fields.clear();
        ++rowNumber;
    }
    return {};
}

} // namespace quillane::csv
