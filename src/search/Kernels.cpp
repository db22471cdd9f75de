#include "Kernels.h"

#include "Folding.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillane::search {

namespace {

// The bits of the last word that fall past the record's end.
constexpr std::uint64_t PastTheEnd = ~std::uint64_t { 0 } << (RecordBytes % MaskBits);
static_assert(RecordBytes % MaskBits != 0);

// The bits of one byte: whether, folded, it is the query's first character, its second, and a
// separator.
struct StepBits {
    unsigned first;
    unsigned second;
    unsigned separator;
};

// The bits of one 64-byte word of the record, gathered a step at a time.
struct WordBits {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::uint64_t separator = 0;

    // The bits of the step that starts at bit `k`.
    void add(const StepBits &step, int k)
    {
        first |= std::uint64_t { step.first } << k;
        second |= std::uint64_t { step.second } << k;
        separator |= std::uint64_t { step.separator } << k;
    }

    void store(Masks &masks, int w) const
    {
        const auto i = static_cast<std::size_t>(w);
        masks.first[i] = first;
        masks.second[i] = second;
        masks.separator[i] = separator;
    }
};

// What the record's last step folded and compared past its end is not the record's: there are
// blanks.
void EndRecord(unsigned char *text, Masks &masks)
{
    std::fill(text + RecordBytes, text + ChunkedBytes, static_cast<unsigned char>(Blank));
    masks.first.back() &= ~PastTheEnd;
    masks.second.back() &= ~PastTheEnd;
    masks.separator.back() |= PastTheEnd;
}

bool ScanPortable(const unsigned char *record, unsigned char *text, const Lead &lead, Masks &masks)
{
    for (int w = 0; w < MaskWords; ++w) {
        WordBits word;
        for (int k = 0; k < MaskBits; ++k) {
            const int at = w * MaskBits + k;
            const Folded &folded = Fold(record[at]);
            if (folded.length > 1 && at < RecordBytes)
                return false;
            const auto c = static_cast<unsigned char>(folded.text[0]);
            text[at] = c;
            word.add(StepBits { c == lead.first, c == lead.second, IsSeparator(static_cast<char>(c)) }, k);
        }
        word.store(masks, w);
    }
    EndRecord(text, masks);
    return true;
}

#if defined(__SSE2__)

// The bytes from 0x80 up at the bits of `high`, in the word from byte `at` of the record on,
// folded through the table into `text` and their bits put right, from what the arithmetic left
// for them; false when one of the record's is a ligature. What lies past the record's end is
// folded too, and put right afterwards. Byte by byte in place, never read back as a whole step:
// a wide read of bytes just written one at a time would wait for the writes.
bool FoldHigh(const unsigned char *record, unsigned char *text, int at, std::uint64_t high, const Lead &lead,
    WordBits &word)
{
    for (; high != 0; high &= high - 1) {
        const int j = std::countr_zero(high);
        const Folded &folded = Fold(record[at + j]);
        if (folded.length > 1 && at + j < RecordBytes)
            return false;
        const auto c = static_cast<unsigned char>(folded.text[0]);
        text[at + j] = c;
        const std::uint64_t bit = std::uint64_t { 1 } << j;
        word.first = (word.first & ~bit) | (c == lead.first ? bit : 0);
        word.second = (word.second & ~bit) | (c == lead.second ? bit : 0);
        word.separator = (word.separator & ~bit) | (IsSeparator(static_cast<char>(c)) ? bit : 0);
    }
    return true;
}

// 16 bytes at a step, with the instructions every x86-64 processor has. Below 0x80 the folding
// is arithmetic, as FoldAscii; bytes from 0x80 up go through the table, once the word's four
// steps are done: most words have none, and those that have are put right together.
bool ScanSse2(const unsigned char *record, unsigned char *text, const Lead &lead, Masks &masks)
{
    const __m128i first = _mm_set1_epi8(static_cast<char>(lead.first));
    const __m128i second = _mm_set1_epi8(static_cast<char>(lead.second));
    const __m128i blank = _mm_set1_epi8(Blank);
    const __m128i apostrophe = _mm_set1_epi8(Apostrophe);
    // The bits of one step's 16 bytes, put at bit `k` of a word.
    auto bitsAt = [](__m128i set, int k) {
        return std::uint64_t { static_cast<unsigned>(_mm_movemask_epi8(set)) } << k;
    };
    for (int w = 0; w < MaskWords; ++w) {
        WordBits word;
        std::uint64_t high = 0;
        const int at = w * MaskBits;
        for (int k = 0; k < MaskBits; k += 16) {
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(record + at + k));
            const __m128i fromA = _mm_sub_epi8(b, _mm_set1_epi8('A'));
            const __m128i capital = _mm_cmpeq_epi8(_mm_min_epu8(fromA, _mm_set1_epi8(25)), fromA);
            const __m128i letter = _mm_or_si128(b, _mm_and_si128(capital, _mm_set1_epi8(0x20)));
            const __m128i control = _mm_or_si128(
                _mm_cmpeq_epi8(_mm_min_epu8(b, blank), b), _mm_cmpeq_epi8(b, _mm_set1_epi8(0x7F)));
            const __m128i folded
                = _mm_or_si128(_mm_and_si128(control, blank), _mm_andnot_si128(control, letter));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(text + at + k), folded);
            word.first |= bitsAt(_mm_cmpeq_epi8(folded, first), k);
            word.second |= bitsAt(_mm_cmpeq_epi8(folded, second), k);
            word.separator
                |= bitsAt(_mm_or_si128(_mm_cmpeq_epi8(folded, blank), _mm_cmpeq_epi8(folded, apostrophe)), k);
            high |= bitsAt(b, k);
        }
        if (high != 0 && !FoldHigh(record, text, at, high, lead, word))
            return false;
        word.store(masks, w);
    }
    EndRecord(text, masks);
    return true;
}

#endif

// The kernel QUILLANE_FIND_KERNEL names, or the fastest here when it names none this build runs.
Kernel KernelFromEnvironment()
{
    const QByteArray wanted = qgetenv("QUILLANE_FIND_KERNEL").trimmed().toLower();
    const std::vector<Kernel> here = KernelsHere();
    if (wanted.isEmpty())
        return here.back();
    for (const Kernel kernel : AllKernels) {
        if (wanted == KernelName(kernel)) {
            if (std::find(here.begin(), here.end(), kernel) != here.end())
                return kernel;
            qWarning("QUILLANE_FIND_KERNEL: %s is not built for this processor", KernelName(kernel));
            return here.back();
        }
    }
    qWarning("QUILLANE_FIND_KERNEL: no kernel is called \"%s\"", wanted.constData());
    return here.back();
}

} // namespace

std::vector<Kernel> KernelsHere()
{
    std::vector<Kernel> kernels { Kernel::Portable };
#if defined(__SSE2__)
    kernels.push_back(Kernel::Sse2);
#endif
    return kernels;
}

const char *KernelName(Kernel kernel)
{
    switch (kernel) {
    case Kernel::Portable:
        return "portable";
    case Kernel::Sse2:
        return "sse2";
    }
    return "?";
}

Kernel ChosenKernel()
{
    static const Kernel chosen = KernelFromEnvironment();
    return chosen;
}

Scan ScanOf(Kernel kernel)
{
#if defined(__SSE2__)
    if (kernel == Kernel::Sse2)
        return ScanSse2;
#endif
    (void)kernel;
    return ScanPortable;
}

} // namespace quillane::search
