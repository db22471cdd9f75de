// The progress file's parser on any text, after either version's first line or none: nothing
// crashes, and a text it takes is written as one it takes again, each line the same, and written
// again byte for byte the same. An older file is converted once: what it is written as is current.
#include "drill/Progress.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace quillane::drill;

namespace {

bool SameLines(const Progress &a, const Progress &b)
{
    if (a.lines().size() != b.lines().size())
        return false;
    for (std::size_t i = 0; i < a.lines().size(); ++i) {
        const ProgressLine &x = a.lines()[i];
        const ProgressLine &y = b.lines()[i];
        // Stability and difficulty are written rounded: the text written twice tells those.
        if (x.record != y.record || x.field != y.field || x.last != y.last || x.due != y.due
            || x.lapses != y.lapses || x.form != y.form)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses the first line, so that the runs go to the lines below it.
    QByteArray text;
    switch (data[0] % 3) {
    case 0:
        text = Progress::FirstLine + '\n';
        break;
    case 1:
        text = Progress::FirstLineVersion1 + '\n';
        break;
    default:
        break; // the input's own first line
    }
    text.append(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));

    const std::optional<Progress> parsed = Progress::parse(text);
    if (!parsed)
        return 0;
    const QByteArray written = parsed->text();
    if (!written.startsWith(Progress::FirstLine + '\n'))
        std::abort();
    const std::optional<Progress> again = Progress::parse(written);
    if (!again || again->converted() || !SameLines(*parsed, *again) || again->text() != written)
        std::abort();
    return 0;
}
