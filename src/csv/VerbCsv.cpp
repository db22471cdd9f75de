#include "VerbCsv.h"

#include "CsvText.h"

#include "verbfile/CodePage.h"
#include "verbfile/FieldNames.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

namespace quillane::csv {

namespace {

constexpr QChar Bom = QChar(0xFEFF);
const QString LineEnd = QStringLiteral("\r\n");

// Bytes read from a CSV file at a time: neither the file's bytes nor its text is ever held
// whole, only the piece being read and the record it ends inside.
constexpr qint64 ReadPiece = qint64 { 1 } << 20;

// A spreadsheet reads a cell beginning with one of these as a formula to run.
bool StartsFormula(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// True for a text that export writes with one more "'" in front: one that begins with a formula
// character, after any number of "'". Import takes one "'" off exactly such a cell with one or
// more in front, so that every text comes back as it was written.
bool NeedsFormulaMark(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u'\'')
        ++i;
    return i < text.size() && StartsFormula(text[i]);
}

// Column roles found in the header row.
constexpr int NumberColumn = -1;
constexpr int UnnamedColumn = -2;

class RowReader {
public:
    // Rows between two reports to the progress.
    static constexpr int ReportEvery = 256;

    RowReader(VerbRows &result, int room, const ReadProgress &progress)
        : result_(result), room_(room), progress_(progress)
    {
    }

    // False once the file holds more rows than there is room for: nothing of it can be added,
    // and reading on would only fill memory.
    bool operator()(int row, QStringList &fields)
    {
        if (row == 1) {
            readHeader(fields);
            return true;
        }
        if (std::all_of(fields.cbegin(), fields.cend(), [](const QString &f) { return f.isEmpty(); }))
            return true;
        if (++rows_ > room_) {
            result_.records.clear();
            result_.records.shrink_to_fit();
            return false;
        }
        if (rows_ % ReportEvery == 0 && progress_ && !progress_(rows_)) {
            result_ = VerbRows {};
            result_.stopped = true;
            return false;
        }
        // Once anything is wrong no record is kept, but every row is still looked through.
        VerbRecord *record = nullptr;
        int *number = nullptr;
        if (result_.problemCount == 0) {
            record = &result_.records.emplace_back();
            BlankRecord(*record);
            number = &result_.numbers.emplace_back(0);
        }
        checkRow(row, fields, record, number);
        return true;
    }

    void finish()
    {
        if (rows_ > room_) {
            // The whole file's problem goes first, before those of single rows.
            Problem problem { Problem::Kind::TooManyRecords };
            problem.count = rows_;
            problem.room = room_;
            result_.problems.insert(result_.problems.begin(), problem);
            if (result_.problems.size() > ListedProblems)
                result_.problems.pop_back();
            ++result_.problemCount;
        }
        if (result_.problemCount > 0) {
            result_.records.clear();
            result_.numbers.clear();
        }
    }

    void add(Problem problem)
    {
        if (result_.problems.size() < ListedProblems)
            result_.problems.push_back(std::move(problem));
        ++result_.problemCount;
    }

    // A problem of `kind` in the cell at `row`, `column`, named by the column's header.
    Problem at(Problem::Kind kind, int row, int column) const
    {
        Problem problem { kind, row, column };
        const int role = column <= roles_.size() ? roles_[column - 1] : UnnamedColumn;
        if (role >= 0)
            problem.columnName = FieldName(role);
        return problem;
    }

private:
    void readHeader(const QStringList &names)
    {
        QHash<QString, int> known;
        known.insert(NumberHeading(), NumberColumn);
        for (int f = 0; f < FieldCount; ++f)
            known.insert(FieldName(f), f);
        QSet<int> seen;
        for (int c = 0; c < names.size(); ++c) {
            const QString name = names[c].trimmed();
            int role = UnnamedColumn;
            if (!name.isEmpty()) {
                const auto found = known.constFind(name);
                if (found == known.cend()) {
                    Problem problem { Problem::Kind::UnknownHeader, 1, c + 1 };
                    problem.text = names[c];
                    add(problem);
                } else if (seen.contains(*found)) {
                    Problem problem { Problem::Kind::DuplicateHeader, 1, c + 1 };
                    problem.text = name;
                    add(problem);
                } else {
                    role = *found;
                    seen.insert(role);
                    if (role >= 0)
                        result_.given[static_cast<std::size_t>(role)] = true;
                }
            }
            roles_.append(role);
        }
    }

    void checkRow(int row, const QStringList &fields, VerbRecord *record, int *number)
    {
        for (int c = 0; c < fields.size(); ++c) {
            const QString &value = fields[c];
            const int role = c < roles_.size() ? roles_[c] : UnnamedColumn;
            if (role == NumberColumn) {
                checkNumber(row, c + 1, value, number);
                continue;
            }
            if (role == UnnamedColumn) {
                if (!value.isEmpty())
                    add(at(Problem::Kind::UnnamedValue, row, c + 1));
                continue;
            }
            // Trailing blanks are what pads a field: they may run past its length.
            QStringView text = Unpadded(value);
            if (text.startsWith(u'\'') && NeedsFormulaMark(text))
                text = text.mid(1);
            if (!codepage::CanEncode(text)) {
                Problem problem = at(Problem::Kind::Unencodable, row, c + 1);
                problem.text = codepage::FirstUnencodable(text);
                add(problem);
            } else if (text.size() > FieldLength) {
                Problem problem = at(Problem::Kind::TooLong, row, c + 1);
                problem.count = static_cast<int>(text.size());
                add(problem);
            } else if (record)
                StoreField(record->field(role), text);
        }
    }

    // An empty number cell asks for a new record. Anything else must be a whole number from 1
    // that no earlier row gave: a guess at what "x" or a second "12" meant could overwrite the
    // wrong verb.
    void checkNumber(int row, int column, const QString &value, int *number)
    {
        const QString text = value.trimmed();
        if (text.isEmpty())
            return;
        bool ok = false;
        const int given = text.toInt(&ok);
        if (!ok || given < 1) {
            Problem problem { Problem::Kind::BadNumber, row, column, NumberHeading() };
            problem.text = value;
            add(problem);
            return;
        }
        const auto earlier = numberRows_.constFind(given);
        if (earlier != numberRows_.cend()) {
            Problem problem { Problem::Kind::DuplicateNumber, row, column, NumberHeading() };
            problem.text = text;
            problem.count = *earlier;
            add(problem);
            return;
        }
        numberRows_.insert(given, row);
        if (number)
            *number = given;
    }

    VerbRows &result_;
    const int room_;
    const ReadProgress &progress_;
    QList<int> roles_; // per column: a field index, NumberColumn or UnnamedColumn
    QHash<int, int> numberRows_; // each number given so far, and the row that gave it
    int rows_ = 0;
};

} // namespace

QString HeaderLine()
{
    QString line = NumberHeading();
    for (int f = 0; f < FieldCount; ++f) {
        line.append(u',');
        AppendField(line, FieldName(f));
    }
    return line + LineEnd;
}

void AppendRecordLine(QString &out, int number, const VerbRecord &record)
{
    out.append(QString::number(number));
    for (int f = 0; f < FieldCount; ++f) {
        out.append(u',');
        const QStringView text = FieldShownView(record.field(f));
        if (NeedsFormulaMark(text))
            AppendField(out, u'\'' + text.toString());
        else
            AppendField(out, text);
    }
    out.append(LineEnd);
}

VerbRows ReadVerbRows(QIODevice &file, int room, const ReadProgress &progress)
{
    VerbRows result;
    RowReader reader(result, room, progress);
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The record the last piece ended inside, then the next piece's text after it.
    QString text;
    bool first = true;
    bool anyText = false;
    bool last = false;
    int row = 1;
    QuoteError quote;
    while (!last) {
        const QByteArray bytes = file.read(ReadPiece);
        last = bytes.isEmpty(); // the end of the file, or a read error the caller asks the file for
        text.append(decoder(bytes));
        if (decoder.hasError()) {
            result = VerbRows {};
            result.problems.push_back({ Problem::Kind::NotUtf8 });
            result.problemCount = 1;
            return result;
        }
        if (first && text.startsWith(Bom))
            text.remove(0, 1);
        first = false;
        anyText = anyText || !text.isEmpty();
        if (!anyText) {
            if (last) {
                result.problems.push_back({ Problem::Kind::NoHeader });
                result.problemCount = 1;
                return result;
            }
            continue;
        }
        const RecordsRead read = ReadSomeRecords(
            text, row, last, [&reader](int number, QStringList &fields) { return reader(number, fields); });
        if (result.stopped)
            return result;
        if (read.error.kind != QuoteError::Kind::None) {
            quote = read.error;
            break;
        }
        if (read.stopped)
            break;
        row = read.nextRow;
        text.remove(0, read.used);
    }
    if (quote.kind != QuoteError::Kind::None) {
        const Problem::Kind kind = quote.kind == QuoteError::Kind::Stray ? Problem::Kind::StrayQuote
            : quote.kind == QuoteError::Kind::Unclosed                   ? Problem::Kind::UnclosedQuote
                                                                         : Problem::Kind::RecordTooLong;
        reader.add(reader.at(kind, quote.row, quote.column));
        result.records.clear();
        result.numbers.clear();
        return result;
    }
    reader.finish();
    return result;
}

} // namespace quillane::csv
