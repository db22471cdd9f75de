// The answer log's line parser. On any line, with or without the time to answer: nothing crashes,
// and a line it takes is written as one it takes again, the same answer, and written again byte
// for byte the same. An answer made from the input is read back as written, its time clamped.
#include "drill/AnswerLog.h"
#include "drill/Progress.h"
#include "verbfile/VerbFile.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace quillane;
using namespace quillane::drill;

namespace {

bool Same(const LoggedAnswer &a, const LoggedAnswer &b)
{
    return a.day == b.day && a.time == b.time && a.record == b.record && a.field == b.field
        && a.verdict == b.verdict && a.milliseconds == b.milliseconds;
}

// The line as the log holds it, without its line feed: what the reader hands the parser.
QByteArray Written(const LoggedAnswer &answer)
{
    QByteArray line = answerlog::Line(answer);
    if (!line.endsWith('\n'))
        std::abort();
    line.chop(1);
    return line;
}

void RoundTrip(const QByteArrayView line)
{
    const std::optional<LoggedAnswer> parsed = answerlog::ParseLine(line);
    if (!parsed)
        return;
    const QByteArray written = Written(*parsed);
    const std::optional<LoggedAnswer> again = answerlog::ParseLine(written);
    if (!again || !Same(*parsed, *again) || Written(*again) != written)
        std::abort();
}

template <typename T> T Take(const std::uint8_t *&data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    data += sizeof value;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    ++data;
    --size;
    if (mode % 2 == 0) {
        RoundTrip(QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
        return 0;
    }

    // An answer any drill could log: a day of four-digit years, a record and a field in range.
    constexpr std::size_t Needed = 4 + 4 + 2 + 2 + 1 + 8;
    if (size < Needed)
        return 0;
    const std::uint8_t *at = data;
    const auto days = Take<std::uint32_t>(at);
    const auto seconds = Take<std::uint32_t>(at);
    const auto record = Take<std::uint16_t>(at);
    const auto field = Take<std::uint16_t>(at);
    const auto verdict = Take<std::uint8_t>(at);
    const auto milliseconds = Take<qint64>(at);
    const QDate first(1000, 1, 1);
    const qint64 span = first.daysTo(QDate(9999, 12, 31)) + 1;
    LoggedAnswer answer { first.addDays(static_cast<qint64>(days % span)),
        QTime(0, 0).addSecs(static_cast<int>(seconds % 86400)), 1 + record % MaxRecords,
        field % (LastFormField + 1), judge::Verdicts.at(verdict % judge::Verdicts.size()) };
    if (mode & 2)
        answer.milliseconds = milliseconds;
    const std::optional<LoggedAnswer> back = answerlog::ParseLine(Written(answer));
    if (answer.milliseconds)
        answer.milliseconds = std::clamp<qint64>(*answer.milliseconds, 0, answerlog::MostMilliseconds);
    if (!back || !Same(*back, answer))
        std::abort();
    RoundTrip(Written(answer));
    return 0;
}
