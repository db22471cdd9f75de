// The CSV reader: any bytes are read to rows or to problems, never both, and the same text read
// a part at a time, cut anywhere, gives the same records as read whole.
#include "csv/CsvText.h"
#include "csv/VerbCsv.h"

#include <QBuffer>
#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace quillane;

namespace {

struct Rows {
    std::vector<QStringList> records;
    csv::QuoteError error;
};

bool operator==(const Rows &a, const Rows &b)
{
    return a.records == b.records && a.error.kind == b.error.kind && a.error.row == b.error.row
        && a.error.column == b.error.column;
}

Rows Whole(QStringView text)
{
    Rows rows;
    rows.error = csv::ReadRecords(text, [&](int, QStringList &fields) {
        rows.records.push_back(fields);
        return true;
    });
    return rows;
}

// Read in two parts cut at `cut`, as the import reads a file a piece at a time.
Rows InParts(QStringView text, qsizetype cut)
{
    Rows rows;
    const auto keep = [&](int, QStringList &fields) {
        rows.records.push_back(fields);
        return true;
    };
    const csv::RecordsRead first = csv::ReadSomeRecords(text.first(cut), 1, false, keep);
    if (first.error.kind != csv::QuoteError::Kind::None) {
        rows.error = first.error;
        return rows;
    }
    rows.error = csv::ReadSomeRecords(text.sliced(first.used), first.nextRow, true, keep).error;
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));

    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    const int room = data[0] % 8;
    const csv::VerbRows read = csv::ReadVerbRows(file, room);
    if (!read.problems.empty() && !read.records.empty())
        std::abort();
    if (read.records.size() != read.numbers.size() || static_cast<int>(read.records.size()) > room
        || read.problemCount < static_cast<int>(read.problems.size())
        || read.problems.size() > std::size_t { csv::ListedProblems })
        std::abort();

    const QString text = QString::fromUtf8(bytes);
    const qsizetype cut = text.isEmpty() ? 0 : data[0] % (text.size() + 1);
    if (!(Whole(text) == InParts(text, cut)))
        std::abort();
    return 0;
}
