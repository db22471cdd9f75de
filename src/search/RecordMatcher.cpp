#include "RecordMatcher.h"

#include "Folding.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace quillane::search {

namespace {

// Bit k of word w set where byte 64w + k starts a field, at every 20th byte.
constexpr std::array<std::uint64_t, MaskWords> FieldStarts = [] {
    std::array<std::uint64_t, MaskWords> starts {};
    for (int i = 0; i < RecordBytes; i += FieldLength)
        starts[static_cast<std::size_t>(i / MaskBits)] |= std::uint64_t { 1 } << (i % MaskBits);
    return starts;
}();

// The bits of the last word that fall past the record's end.
constexpr std::uint64_t PastTheEnd = ~std::uint64_t { 0 } << (RecordBytes % MaskBits);
static_assert(RecordBytes % MaskBits != 0);

// The bits of one step (a byte, or 16 or 32 of them): where each folded byte is the query's
// first character, its second, and a separator.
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

// The bytes from 0x80 up at the bits of `high`, in the step from byte `at` of the record on,
// folded through the table into `text` and their bits put right, from what the arithmetic left
// for them; false when one of the record's is a ligature. What lies past the record's end is
// folded too, and put right afterwards. Byte by byte in place, never read back as a whole step:
// a wide read of bytes just written one at a time would wait for the writes.
bool FoldHigh(
    const unsigned char *record, unsigned char *text, int at, unsigned high, const Lead &lead, StepBits &bits)
{
    for (; high != 0; high &= high - 1) {
        const int j = std::countr_zero(high);
        const Folded &folded = Fold(record[at + j]);
        if (folded.length > 1 && at + j < RecordBytes)
            return false;
        const auto c = static_cast<unsigned char>(folded.text[0]);
        text[at + j] = c;
        const unsigned bit = 1U << j;
        bits.first = (bits.first & ~bit) | (c == lead.first ? bit : 0);
        bits.second = (bits.second & ~bit) | (c == lead.second ? bit : 0);
        bits.separator = (bits.separator & ~bit) | (IsSeparator(static_cast<char>(c)) ? bit : 0);
    }
    return true;
}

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

// 16 bytes at a step. Below 0x80 the folding is arithmetic, as FoldAscii; bytes from 0x80 up go
// through the table.
bool ScanSse2(const unsigned char *record, unsigned char *text, const Lead &lead, Masks &masks)
{
    const __m128i first = _mm_set1_epi8(static_cast<char>(lead.first));
    const __m128i second = _mm_set1_epi8(static_cast<char>(lead.second));
    const __m128i blank = _mm_set1_epi8(Blank);
    const __m128i apostrophe = _mm_set1_epi8(Apostrophe);
    for (int w = 0; w < MaskWords; ++w) {
        WordBits word;
        for (int k = 0; k < MaskBits; k += 16) {
            const int at = w * MaskBits + k;
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(record + at));
            const __m128i fromA = _mm_sub_epi8(b, _mm_set1_epi8('A'));
            const __m128i capital = _mm_cmpeq_epi8(_mm_min_epu8(fromA, _mm_set1_epi8(25)), fromA);
            const __m128i letter = _mm_or_si128(b, _mm_and_si128(capital, _mm_set1_epi8(0x20)));
            const __m128i control = _mm_or_si128(
                _mm_cmpeq_epi8(_mm_min_epu8(b, blank), b), _mm_cmpeq_epi8(b, _mm_set1_epi8(0x7F)));
            const __m128i folded
                = _mm_or_si128(_mm_and_si128(control, blank), _mm_andnot_si128(control, letter));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(text + at), folded);
            StepBits step { static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, first))),
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, second))),
                static_cast<unsigned>(_mm_movemask_epi8(
                    _mm_or_si128(_mm_cmpeq_epi8(folded, blank), _mm_cmpeq_epi8(folded, apostrophe)))) };
            if (const auto high = static_cast<unsigned>(_mm_movemask_epi8(b));
                high != 0 && !FoldHigh(record, text, at, high, lead, step))
                return false;
            word.add(step, k);
        }
        word.store(masks, w);
    }
    EndRecord(text, masks);
    return true;
}

#endif

#if defined(__x86_64__) || defined(__i386__)

// The bytes from 0x80 up, folded, by their low seven bits; a ligature is 0, which no folded byte
// is.
using HighFolds = std::array<unsigned char, 128>;

const HighFolds &High()
{
    static const HighFolds folds = [] {
        HighFolds made {};
        for (int b = 0x80; b <= 0xFF; ++b) {
            const Folded &folded = Fold(static_cast<unsigned char>(b));
            made[static_cast<std::size_t>(b - 0x80)]
                = folded.length > 1 ? 0 : static_cast<unsigned char>(folded.text[0]);
        }
        return made;
    }();
    return folds;
}

// The bits of a step from byte `at` on that are the record's.
unsigned InRecord(int at, int width)
{
    return RecordBytes - at >= width ? ~0U : (1U << (RecordBytes - at)) - 1;
}

// The 16 folds of the bytes from `from` up in both halves of a register, for a lookup in each
// half.
__attribute__((target("avx2"))) __m256i BothLanes(const HighFolds &folds, int from)
{
    return _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i *>(folds.data() + (from - 0x80))));
}

// The same, 32 bytes at a step, for processors with AVX2. The letters from 0xC0 up, most of the
// bytes from 0x80 up in French, are folded in the step too, by four table lookups; the others go
// through the table one by one.
__attribute__((target("avx2"))) bool ScanAvx2(
    const unsigned char *record, unsigned char *text, const Lead &lead, Masks &masks)
{
    const __m256i first = _mm256_set1_epi8(static_cast<char>(lead.first));
    const __m256i second = _mm256_set1_epi8(static_cast<char>(lead.second));
    const __m256i blank = _mm256_set1_epi8(Blank);
    const __m256i apostrophe = _mm256_set1_epi8(Apostrophe);
    const HighFolds &folds = High();
    const __m256i rowC = BothLanes(folds, 0xC0);
    const __m256i rowD = BothLanes(folds, 0xD0);
    const __m256i rowE = BothLanes(folds, 0xE0);
    const __m256i rowF = BothLanes(folds, 0xF0);
    for (int w = 0; w < MaskWords; ++w) {
        WordBits word;
        for (int k = 0; k < MaskBits; k += 32) {
            const int at = w * MaskBits + k;
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(record + at));
            const __m256i fromA = _mm256_sub_epi8(b, _mm256_set1_epi8('A'));
            const __m256i capital = _mm256_cmpeq_epi8(_mm256_min_epu8(fromA, _mm256_set1_epi8(25)), fromA);
            const __m256i letter = _mm256_or_si256(b, _mm256_and_si256(capital, _mm256_set1_epi8(0x20)));
            const __m256i control = _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(b, blank), b),
                _mm256_cmpeq_epi8(b, _mm256_set1_epi8(0x7F)));
            __m256i folded
                = _mm256_or_si256(_mm256_and_si256(control, blank), _mm256_andnot_si256(control, letter));
            const auto high = static_cast<unsigned>(_mm256_movemask_epi8(b));
            unsigned others = 0; // bytes from 0x80 up below 0xC0
            if (high != 0) {
                // Bit 7 of each byte of `bit4` is the byte's own bit 4, of `bit5` its bit 5, and
                // the shift by one brings up its bit 6: a 16-bit shift by at most 3 carries the
                // low byte's top bits only into the high byte's lowest ones.
                const __m256i bit4 = _mm256_slli_epi16(b, 3);
                const __m256i bit5 = _mm256_slli_epi16(b, 2);
                const auto fromC0
                    = high & static_cast<unsigned>(_mm256_movemask_epi8(_mm256_slli_epi16(b, 1)));
                const __m256i low = _mm256_and_si256(b, _mm256_set1_epi8(0x0F));
                const __m256i cd = _mm256_blendv_epi8(
                    _mm256_shuffle_epi8(rowC, low), _mm256_shuffle_epi8(rowD, low), bit4);
                const __m256i ef = _mm256_blendv_epi8(
                    _mm256_shuffle_epi8(rowE, low), _mm256_shuffle_epi8(rowF, low), bit4);
                const __m256i latinFolded = _mm256_blendv_epi8(cd, ef, bit5);
                const auto ligatures = fromC0 & InRecord(at, 32)
                    & static_cast<unsigned>(
                        _mm256_movemask_epi8(_mm256_cmpeq_epi8(latinFolded, _mm256_setzero_si256())));
                if (ligatures != 0)
                    return false;
                folded = _mm256_blendv_epi8(folded, latinFolded, b);
                others = high & ~fromC0;
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(text + at), folded);
            StepBits step { static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(folded, first))),
                static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(folded, second))),
                static_cast<unsigned>(_mm256_movemask_epi8(_mm256_or_si256(
                    _mm256_cmpeq_epi8(folded, blank), _mm256_cmpeq_epi8(folded, apostrophe)))) };
            if (others != 0 && !FoldHigh(record, text, at, others, lead, step))
                return false;
            word.add(step, k);
        }
        word.store(masks, w);
    }
    EndRecord(text, masks);
    return true;
}

// 64 bytes at a step, for processors with AVX-512 and its byte permutes: the bytes from 0x80 up
// are folded in the step by one lookup in a table of 128.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) bool ScanAvx512(
    const unsigned char *record, unsigned char *text, const Lead &lead, Masks &masks)
{
    const __m512i first = _mm512_set1_epi8(static_cast<char>(lead.first));
    const __m512i second = _mm512_set1_epi8(static_cast<char>(lead.second));
    const __m512i blank = _mm512_set1_epi8(Blank);
    const __m512i apostrophe = _mm512_set1_epi8(Apostrophe);
    const HighFolds &high = High();
    const __m512i highLow = _mm512_loadu_si512(high.data());
    const __m512i highHigh = _mm512_loadu_si512(high.data() + 64);
    for (int w = 0; w < MaskWords; ++w) {
        const int at = w * MaskBits;
        const __m512i b = _mm512_loadu_si512(record + at);
        const __mmask64 capital
            = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(b, _mm512_set1_epi8('A')), _mm512_set1_epi8(26));
        const __mmask64 control
            = _mm512_cmple_epu8_mask(b, blank) | _mm512_cmpeq_epi8_mask(b, _mm512_set1_epi8(0x7F));
        __m512i folded = _mm512_mask_blend_epi8(capital, b, _mm512_or_si512(b, _mm512_set1_epi8(0x20)));
        folded = _mm512_mask_blend_epi8(control, folded, blank);
        if (const __mmask64 fromHigh = _mm512_movepi8_mask(b); fromHigh != 0) {
            const __m512i looked = _mm512_permutex2var_epi8(highLow, b, highHigh);
            const std::uint64_t inRecord = w + 1 < MaskWords ? ~std::uint64_t { 0 } : ~PastTheEnd;
            if ((fromHigh & _mm512_cmpeq_epi8_mask(looked, _mm512_setzero_si512()) & inRecord) != 0)
                return false;
            folded = _mm512_mask_blend_epi8(fromHigh, folded, looked);
        }
        _mm512_storeu_si512(text + at, folded);
        const auto i = static_cast<std::size_t>(w);
        masks.first[i] = _mm512_cmpeq_epi8_mask(folded, first);
        masks.second[i] = _mm512_cmpeq_epi8_mask(folded, second);
        masks.separator[i]
            = _mm512_cmpeq_epi8_mask(folded, blank) | _mm512_cmpeq_epi8_mask(folded, apostrophe);
    }
    EndRecord(text, masks);
    return true;
}

#endif

// The 20 bits of a field that starts at byte `start`, from masks of the whole record.
std::uint32_t FieldBits(const std::array<std::uint64_t, MaskWords> &mask, int start)
{
    const auto word = static_cast<std::size_t>(start / MaskBits);
    const int offset = start % MaskBits;
    std::uint64_t bits = mask[word] >> offset;
    if (offset > MaskBits - FieldLength)
        bits |= mask[word + 1] << (MaskBits - offset);
    return static_cast<std::uint32_t>(bits) & ((1U << FieldLength) - 1);
}

bool Separates(unsigned char folded)
{
    return folded == static_cast<unsigned char>(Blank) || folded == static_cast<unsigned char>(Apostrophe);
}

} // namespace

std::vector<Kernel> KernelsHere()
{
    std::vector<Kernel> kernels { Kernel::Portable };
#if defined(__SSE2__)
    kernels.push_back(Kernel::Sse2);
#endif
#if defined(__x86_64__) || defined(__i386__)
    // The processor is asked here, not trusted to have been asked already: a search may be set
    // up while static objects are still being made.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        kernels.push_back(Kernel::Avx2);
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi"))
        kernels.push_back(Kernel::Avx512);
#endif
    return kernels;
}

const char *KernelName(Kernel kernel)
{
    switch (kernel) {
    case Kernel::Portable:
        return "portable";
    case Kernel::Sse2:
        return "SSE2";
    case Kernel::Avx2:
        return "AVX2";
    case Kernel::Avx512:
        return "AVX-512";
    }
    return "?";
}

Kernel FastestKernel()
{
    static const Kernel fastest = KernelsHere().back();
    return fastest;
}

RecordMatcher::RecordMatcher(const Query &query, Kernel kernel) : query_(query), q_(query.folded())
{
    switch (kernel) {
    case Kernel::Portable:
        scan_ = ScanPortable;
        break;
    case Kernel::Sse2:
#if defined(__SSE2__)
        scan_ = ScanSse2;
#endif
        break;
    case Kernel::Avx2:
#if defined(__x86_64__) || defined(__i386__)
        scan_ = ScanAvx2;
#endif
        break;
    case Kernel::Avx512:
#if defined(__x86_64__) || defined(__i386__)
        scan_ = ScanAvx512;
#endif
        break;
    }
    if (scan_ == nullptr)
        scan_ = ScanPortable; // a kernel this build has not got

    text_.fill(static_cast<unsigned char>(Blank));
    lead_.first = static_cast<unsigned char>(q_.front());
    lead_.second = q_.size() > 1 ? static_cast<unsigned char>(q_[1]) : 0;
    lead_.one = q_.size() == 1;
    lead_.anywhere = query.matchesInside() || IsSeparator(q_.front());
}

std::size_t RecordMatcher::match(const unsigned char *record, std::vector<Hit> &hits)
{
    const std::size_t first = hits.size();
    if (scan_(record, text(), lead_, masks_))
        findEach(record, hits);
    else
        matchByField(record, hits);
    // Best first, and within a rank by field: the hits came in field order, and a record has
    // few of them, so the insertion sort keeps them stable at little cost.
    for (std::size_t i = first + 1; i < hits.size(); ++i) {
        for (std::size_t j = i; j > first && hits[j].rank < hits[j - 1].rank; --j)
            std::swap(hits[j], hits[j - 1]);
    }
    return hits.size() - first;
}

// Each field's match in the folded record, as MatchField finds it: the lowest rank, at its
// first place in the field. The candidates come in the record's order, so a field's hit, once
// begun, is always the last one.
void RecordMatcher::findEach(const unsigned char *record, std::vector<Hit> &hits)
{
    const unsigned char *t = text();
    const std::size_t first = hits.size();
    const int length = static_cast<int>(q_.size());
    const bool firstSeparates = Separates(lead_.first);
    const bool lastSeparates = Separates(static_cast<unsigned char>(q_.back()));
    for (int w = 0; w < MaskWords; ++w) {
        const auto i = static_cast<std::size_t>(w);
        std::uint64_t bits = masks_.first[i];
        if (bits == 0)
            continue;
        if (!lead_.one)
            bits &= (masks_.second[i] >> 1) | (w + 1 < MaskWords ? masks_.second[i + 1] << 63 : 0);
        // At a word's start: after a separator, or at a field's start.
        if (!lead_.anywhere)
            bits &= (masks_.separator[i] << 1) | (w > 0 ? masks_.separator[i - 1] >> 63 : 1) | FieldStarts[i];
        for (; bits != 0; bits &= bits - 1) {
            const int at = w * MaskBits + std::countr_zero(bits);
            const int field = at / FieldLength;
            const int start = field * FieldLength;
            const int end = start + FieldLength;
            const int after = at + length;
            // The masks have compared the first two characters already.
            if (after > end || (length > 2 && std::memcmp(t + at + 2, q_.data() + 2, q_.size() - 2) != 0))
                continue;
            Hit *hit = hits.size() > first && hits.back().field == field ? &hits.back() : nullptr;
            // The query's first and last characters are never blanks, so a match at the
            // field's first or last character other than a blank starts or ends it.
            const bool startsWord = at == start || Separates(t[at - 1]) || firstSeparates;
            const bool endsWord = after == end || Separates(t[after]) || lastSeparates;
            Rank rank = !startsWord ? Rank::Inside : endsWord ? Rank::Word : Rank::WordStart;
            // Only a word may still turn out to be the whole field.
            if (hit && hit->rank <= rank && rank != Rank::Word)
                continue;
            int from = at;
            int to = after;
            auto blank = [](unsigned char b) { return b == static_cast<unsigned char>(Blank); };
            if (rank == Rank::Word && std::all_of(t + start, t + at, blank)
                && std::all_of(t + after, t + end, blank)) {
                const std::string &exact = query_.exact();
                const bool same = static_cast<std::size_t>(length) == exact.size()
                    && std::memcmp(record + at, exact.data(), exact.size()) == 0;
                rank = same ? Rank::Exact : Rank::Folded;
            } else {
                // The whole words the match lies in: from the separator before it, or the
                // field's start, to the one after it, or the field's end.
                const std::uint32_t separators = FieldBits(masks_.separator, start);
                if (const std::uint32_t before = separators & ((1U << (at - start)) - 1); before != 0)
                    from = start + std::bit_width(before);
                else
                    from = start;
                if (const std::uint32_t past = separators >> (after - start); past != 0)
                    to = after + std::countr_zero(past);
                else
                    to = end;
            }
            if (hit && hit->rank <= rank)
                continue;
            if (!hit) {
                hit = &hits.emplace_back();
                std::memcpy(hit->text.data(), record + start, FieldLength);
                hit->field = static_cast<unsigned char>(field);
            }
            hit->rank = rank;
            hit->start = static_cast<unsigned char>(from - start);
            hit->length = static_cast<unsigned char>(to - from);
        }
    }
}

void RecordMatcher::matchByField(const unsigned char *record, std::vector<Hit> &hits)
{
    for (int f = 0; f < FieldCount; ++f) {
        const unsigned char *field = record + static_cast<std::ptrdiff_t>(f) * FieldLength;
        if (const auto match = MatchField(query_, field)) {
            Hit &hit = hits.emplace_back();
            std::copy_n(field, FieldLength, hit.text.begin());
            hit.field = static_cast<unsigned char>(f);
            hit.rank = match->rank;
            hit.start = static_cast<unsigned char>(match->start);
            hit.length = static_cast<unsigned char>(match->length);
        }
    }
}

Found MakeFound(int record, const unsigned char *infinitive, const Hit &hit)
{
    Found found { record, hit.field, FieldMatch { hit.rank, hit.start, hit.length }, {}, hit.text };
    std::copy_n(infinitive, FieldLength, found.infinitive.begin());
    return found;
}

std::vector<Found> MatchRecord(const Query &query, int number, const unsigned char *record, Kernel kernel)
{
    std::vector<Found> rows;
    if (query.isEmpty())
        return rows;
    std::array<unsigned char, Margin + RecordBytes + Margin> bytes;
    bytes.fill(' ');
    std::copy_n(record, RecordBytes, bytes.begin() + Margin);
    std::vector<Hit> hits;
    RecordMatcher(query, kernel).match(bytes.data() + Margin, hits);
    for (const Hit &hit : hits)
        rows.push_back(MakeFound(number, record, hit));
    return rows;
}

} // namespace quillane::search
