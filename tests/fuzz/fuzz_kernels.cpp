// The kernels against each other: for any record and any query, every kernel this build runs
// finds the same fields, ranks and words, in the same order, as the portable one.
#include "search/FormSearch.h"

#include "verbfile/VerbRecord.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <vector>

using namespace quillane;

namespace {

// The query's characters come from the input's first bytes, as Latin-1: the code page's letters,
// accents and ligatures included.
constexpr std::size_t MaxQueryBytes = 24;

auto Shown(const std::vector<search::Found> &found)
{
    std::vector<std::tuple<int, int, int, int, std::array<unsigned char, FieldLength>>> rows;
    for (const search::Found &each : found)
        rows.emplace_back(
            each.field, static_cast<int>(each.match.rank), each.match.start, each.match.length, each.text);
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t queryBytes = std::min<std::size_t>(data[0] % (MaxQueryBytes + 1), size - 1);
    const QString typed
        = QString::fromLatin1(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(queryBytes));
    // The rest is the record, repeated to fill it, so that short inputs still reach every field.
    std::array<unsigned char, RecordBytes> record {};
    record.fill(' ');
    const std::uint8_t *rest = data + 1 + queryBytes;
    const std::size_t restBytes = size - 1 - queryBytes;
    for (std::size_t k = 0; restBytes > 0 && k < record.size(); ++k)
        record[k] = rest[k % restBytes];

    const search::Query query(typed);
    const auto portable = Shown(search::MatchRecord(query, 1, record.data(), search::Kernel::Portable));
    for (const search::Kernel kernel : search::KernelsHere()) {
        if (Shown(search::MatchRecord(query, 1, record.data(), kernel)) != portable)
            std::abort();
    }
    return 0;
}
