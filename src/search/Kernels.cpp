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

// The bits of one step's 16 bytes, put at bit `k` of a word.
std::uint64_t BitsAt(__m128i set, int k)
{
    return std::uint64_t { static_cast<unsigned>(_mm_movemask_epi8(set)) } << k;
}

// The 64 bytes from `bytes` on, a step of 16 each.
void LoadWord(const unsigned char *bytes, __m128i (&word)[4])
{
    for (std::ptrdiff_t s = 0; s < 4; ++s)
        word[s] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + s * 16));
}

// Bit k for the top bit of byte k of a word's four steps: where a comparison held, or where a
// byte is from 0x80 up.
std::uint64_t TopBits(const __m128i (&steps)[4])
{
    std::uint64_t bits = 0;
    for (int s = 0; s < 4; ++s)
        bits |= BitsAt(steps[s], s * 16);
    return bits;
}

// Where a byte below 0x80 folds to `c`, which is not a blank, from the bytes as they are: a small
// letter is its capital with the bit 0x20 set, any other character only itself. A byte from 0x80
// up never matches here when `c` is a letter, and otherwise matches when it is `c`, which then
// folds to itself: the table puts them right.
struct Finder {
    explicit Finder(unsigned char wanted)
        : caseBit(_mm_set1_epi8(static_cast<unsigned char>(wanted - 'a') < 26 ? 0x20 : 0)),
          c(_mm_set1_epi8(static_cast<char>(wanted)))
    {
    }
    __m128i at(__m128i bytes) const { return _mm_cmpeq_epi8(_mm_or_si128(bytes, caseBit), c); }

    __m128i caseBit;
    __m128i c;
};

// Folds the 64 bytes of word `w` into `text` and gives the word's bits for the query's second
// character, unless `seconds` holds them already, and for the separators. Below 0x80 the folding
// is arithmetic, as FoldAscii; the bytes from 0x80 up, at the bits of `high`, go through the
// table afterwards, byte by byte in place and never read back as a whole step: a wide read of
// bytes just written one at a time would wait for the writes.
template <bool SecondsKnown>
void FoldWord(const unsigned char *record, const __m128i (&bytes)[4], std::uint64_t high, unsigned char *text,
    int w, const Lead &lead, std::uint64_t seconds, Masks &masks)
{
    const __m128i second = _mm_set1_epi8(static_cast<char>(lead.second));
    const __m128i blank = _mm_set1_epi8(Blank);
    const __m128i apostrophe = _mm_set1_epi8(Apostrophe);
    const int at = w * MaskBits;
    std::uint64_t separators = 0;
    for (int s = 0; s < 4; ++s) {
        const __m128i b = bytes[s];
        const int k = s * 16;
        const __m128i fromA = _mm_sub_epi8(b, _mm_set1_epi8('A'));
        const __m128i capital = _mm_cmpeq_epi8(_mm_min_epu8(fromA, _mm_set1_epi8(25)), fromA);
        const __m128i letter = _mm_or_si128(b, _mm_and_si128(capital, _mm_set1_epi8(0x20)));
        const __m128i control
            = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(b, blank), b), _mm_cmpeq_epi8(b, _mm_set1_epi8(0x7F)));
        const __m128i folded = _mm_or_si128(_mm_and_si128(control, blank), _mm_andnot_si128(control, letter));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(text + at + k), folded);
        if constexpr (!SecondsKnown)
            seconds |= BitsAt(_mm_cmpeq_epi8(folded, second), k);
        separators |= BitsAt(_mm_or_si128(control, _mm_cmpeq_epi8(b, apostrophe)), k);
    }
    for (; high != 0; high &= high - 1) {
        const int j = std::countr_zero(high);
        const auto c = static_cast<unsigned char>(Fold(record[at + j]).text[0]);
        text[at + j] = c;
        const std::uint64_t bit = std::uint64_t { 1 } << j;
        if constexpr (!SecondsKnown)
            seconds = (seconds & ~bit) | (c == lead.second ? bit : 0);
        separators = (separators & ~bit) | (IsSeparator(static_cast<char>(c)) ? bit : 0);
    }
    const auto i = static_cast<std::size_t>(w);
    masks.second[i] = seconds;
    masks.separator[i] = separators;
}

// 16 bytes at a step, with the instructions every x86-64 processor has. A first look at each
// 64-byte word finds where the query's first character stands (followed by its second, when
// that is not a blank); only the words where it does, and those either side of them, whose bytes
// the matching looks at, are folded whole. A word that has neither the first character nor a
// byte from 0x80 up is passed over after one test; the bytes from 0x80 up are looked up in the
// lead's table, for the ligatures and the accented forms of the first two characters.
template <bool WithSecond>
bool ScanSse2(const unsigned char *record, unsigned char *text, const Lead &lead, Masks &masks)
{
    const Finder first(lead.first);
    const Finder second(lead.second);
    int folded = -1; // the last word folded
    bool foldNext = false;
    for (int w = 0; w < MaskWords; ++w) {
        const int at = w * MaskBits;
        __m128i bytes[4];
        LoadWord(record + at, bytes);
        __m128i firstAt[4];
        for (int s = 0; s < 4; ++s)
            firstAt[s] = first.at(bytes[s]);
        const __m128i any = _mm_or_si128(
            _mm_or_si128(_mm_or_si128(firstAt[0], firstAt[1]), _mm_or_si128(firstAt[2], firstAt[3])),
            _mm_or_si128(_mm_or_si128(bytes[0], bytes[1]), _mm_or_si128(bytes[2], bytes[3])));
        std::uint64_t firsts = 0;
        std::uint64_t high = 0;
        std::uint64_t seconds = 0; // once found, when there are firsts
        if (_mm_movemask_epi8(any) != 0) {
            firsts = TopBits(firstAt);
            high = TopBits(bytes);
            // What the last step reads past the record's end is not the record's.
            if (w == MaskWords - 1) {
                firsts &= ~PastTheEnd;
                high &= ~PastTheEnd;
            }
            std::uint64_t highFirsts = 0;
            std::uint64_t highSeconds = 0;
            std::uint64_t ligatures = 0;
            for (std::uint64_t h = high; h != 0; h &= h - 1) {
                const int j = std::countr_zero(h);
                const std::uint64_t kind = lead.kinds[record[at + j]];
                highFirsts |= (kind & Lead::IsFirst) << j;
                highSeconds |= ((kind & Lead::IsSecond) >> 1) << j;
                ligatures |= ((kind & Lead::IsLigature) >> 2) << j;
            }
            if (ligatures != 0)
                return false;
            firsts = (firsts & ~high) | highFirsts;
            if constexpr (WithSecond) {
                if (firsts != 0) {
                    __m128i secondAt[4];
                    for (int s = 0; s < 4; ++s)
                        secondAt[s] = second.at(bytes[s]);
                    seconds = (TopBits(secondAt) & ~high) | highSeconds;
                    // The second character of the last byte's pair is in the next word, not
                    // looked at yet.
                    firsts &= (seconds >> 1) | (std::uint64_t { 1 } << 63);
                }
            }
        }
        masks.first[static_cast<std::size_t>(w)] = firsts;
        if (firsts != 0 && w > 0 && folded < w - 1) {
            __m128i before[4];
            LoadWord(record + at - MaskBits, before);
            FoldWord<false>(record, before, TopBits(before), text, w - 1, lead, 0, masks);
        }
        if (firsts != 0 || foldNext) {
            if (WithSecond && firsts != 0)
                FoldWord<true>(record, bytes, high, text, w, lead, seconds, masks);
            else
                FoldWord<false>(record, bytes, high, text, w, lead, 0, masks);
            folded = w;
        }
        foldNext = firsts != 0;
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

Lead LeadOf(const std::string &folded, bool inside)
{
    Lead lead {};
    lead.first = static_cast<unsigned char>(folded.front());
    lead.second = folded.size() > 1 ? static_cast<unsigned char>(folded[1]) : 0;
    lead.one = folded.size() == 1;
    lead.anywhere = inside || IsSeparator(folded.front());
    for (int b = 0; b < 256; ++b) {
        const Folded &f = Fold(static_cast<unsigned char>(b));
        const auto c = static_cast<unsigned char>(f.text[0]);
        lead.kinds[static_cast<std::size_t>(b)] = static_cast<unsigned char>(
            (c == lead.first ? Lead::IsFirst : 0) | (!lead.one && c == lead.second ? Lead::IsSecond : 0)
            | (f.length > 1 ? Lead::IsLigature : 0));
    }
    return lead;
}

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

Scan ScanOf(Kernel kernel, const Lead &lead)
{
#if defined(__SSE2__)
    // The first look compares the second character too, unless there is none or it is a blank.
    if (kernel == Kernel::Sse2)
        return lead.one || lead.second == static_cast<unsigned char>(Blank) ? ScanSse2<false>
                                                                            : ScanSse2<true>;
#endif
    (void)kernel;
    (void)lead;
    return ScanPortable;
}

} // namespace quillane::search
