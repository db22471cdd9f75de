// The record count rule against the same rule in whole numbers: length ÷ 1060 rounded to the
// nearest, an exact half to the even neighbour; and the beyond-the-end test against n × 1060.
#include "verbfile/VerbFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace quillane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 12)
        return 0;
    std::uint64_t raw = 0;
    std::uint32_t number = 0;
    std::memcpy(&raw, data, 8);
    std::memcpy(&number, data + 8, 4);
    const qint64 length = qint64(raw % std::uint64_t(TooLargeLength));
    const qint64 whole = length / RecordBytes;
    const qint64 rest = length % RecordBytes;
    qint64 expected = whole;
    if (2 * rest > RecordBytes || (2 * rest == RecordBytes && whole % 2 == 1))
        ++expected;
    if (CountRecords(length) != expected || expected > MaxRecords)
        std::abort();
    const int n = int(number % std::uint32_t(MaxRecords + 2));
    if (RecordBeyondEnd(n, length) != (qint64(n) * RecordBytes > length))
        std::abort();
    return 0;
}
