#include "RecordMatcher.h"

#include "Folding.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillane::search {

namespace {

// 0xFF where a field starts in a record, at every 20th byte.
constexpr std::array<unsigned char, ChunkedBytes> FieldStarts = [] {
    std::array<unsigned char, ChunkedBytes> starts {};
    for (int i = 0; i < RecordBytes; i += FieldLength)
        starts[static_cast<std::size_t>(i)] = 0xFF;
    return starts;
}();

#if defined(__SSE2__)

// Folds 16 bytes below 0x80 as FoldAscii does into `out`; bytes from 0x80 up are copied as
// they are. Bit k of the result is set when byte k is from 0x80 up.
unsigned FoldChunk(const unsigned char *bytes, unsigned char *out)
{
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
    const __m128i fromA = _mm_sub_epi8(b, _mm_set1_epi8('A'));
    const __m128i capital = _mm_cmpeq_epi8(_mm_min_epu8(fromA, _mm_set1_epi8(25)), fromA);
    const __m128i letter = _mm_or_si128(b, _mm_and_si128(capital, _mm_set1_epi8(0x20)));
    const __m128i blank = _mm_or_si128(
        _mm_cmpeq_epi8(_mm_min_epu8(b, _mm_set1_epi8(0x20)), b), _mm_cmpeq_epi8(b, _mm_set1_epi8(0x7F)));
    const __m128i folded
        = _mm_or_si128(_mm_and_si128(blank, _mm_set1_epi8(Blank)), _mm_andnot_si128(blank, letter));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), folded);
    return static_cast<unsigned>(_mm_movemask_epi8(b));
}

// Bit k set when the query may start at folded byte k of `text`: its first two characters are
// there, at a word's start unless it may start inside one. `starts` marks the fields' starts.
unsigned CandidateChunk(const unsigned char *text, const unsigned char *starts, const Lead &lead)
{
    auto load
        = [](const unsigned char *at) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(at)); };
    __m128i found = _mm_cmpeq_epi8(load(text), _mm_set1_epi8(static_cast<char>(lead.first)));
    if (!lead.one)
        found = _mm_and_si128(
            found, _mm_cmpeq_epi8(load(text + 1), _mm_set1_epi8(static_cast<char>(lead.second))));
    if (!lead.anywhere) {
        const __m128i before = load(text - 1);
        const __m128i startsWord = _mm_or_si128(load(starts),
            _mm_or_si128(_mm_cmpeq_epi8(before, _mm_set1_epi8(Blank)),
                _mm_cmpeq_epi8(before, _mm_set1_epi8(Apostrophe))));
        found = _mm_and_si128(found, startsWord);
    }
    return static_cast<unsigned>(_mm_movemask_epi8(found));
}

#else

unsigned FoldChunk(const unsigned char *bytes, unsigned char *out)
{
    unsigned high = 0;
    for (int k = 0; k < Chunk; ++k) {
        out[k] = FoldAscii(bytes[k]);
        high |= static_cast<unsigned>(bytes[k] >> 7) << k;
    }
    return high;
}

unsigned CandidateChunk(const unsigned char *text, const unsigned char *starts, const Lead &lead)
{
    unsigned found = 0;
    for (int k = 0; k < Chunk; ++k) {
        const bool startsWord
            = lead.anywhere || starts[k] || text[k - 1] == Blank || text[k - 1] == Apostrophe;
        if (text[k] == lead.first && (lead.one || text[k + 1] == lead.second) && startsWord)
            found |= 1U << k;
    }
    return found;
}

#endif

bool Separates(unsigned char folded)
{
    return folded == static_cast<unsigned char>(Blank) || folded == static_cast<unsigned char>(Apostrophe);
}

} // namespace

RecordMatcher::RecordMatcher(const Query &query) : query_(query), q_(query.folded())
{
    text_.fill(static_cast<unsigned char>(Blank));
    lead_.first = static_cast<unsigned char>(q_.front());
    lead_.second = q_.size() > 1 ? static_cast<unsigned char>(q_[1]) : 0;
    lead_.one = q_.size() == 1;
    lead_.anywhere = query.matchesInside() || IsSeparator(q_.front());
}

std::size_t RecordMatcher::match(const unsigned char *record, std::vector<Hit> &hits)
{
    const std::size_t first = hits.size();
    if (fold(record))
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

bool RecordMatcher::fold(const unsigned char *record)
{
    unsigned char *t = text();
    for (int c = 0; c < Chunks; ++c) {
        const int at = c * Chunk;
        for (unsigned high = FoldChunk(record + at, t + at); high != 0; high &= high - 1) {
            const int k = at + std::countr_zero(high);
            const Folded &folded = Fold(record[k]);
            if (folded.length > 1 && k < RecordBytes)
                return false;
            t[k] = static_cast<unsigned char>(folded.text[0]);
        }
    }
    // What the last chunk folded past the record's end is not the record's.
    std::fill(t + RecordBytes, t + ChunkedBytes, static_cast<unsigned char>(Blank));
    return true;
}

bool RecordMatcher::equals(const unsigned char *text, std::size_t length) const
{
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] != static_cast<unsigned char>(q_[i]))
            return false;
    }
    return true;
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
    for (int c = 0; c < Chunks; ++c) {
        const int chunk = c * Chunk;
        for (unsigned bits = CandidateChunk(t + chunk, FieldStarts.data() + chunk, lead_); bits != 0;
             bits &= bits - 1) {
            const int at = chunk + std::countr_zero(bits);
            const int field = at / FieldLength;
            const int start = field * FieldLength;
            const int end = start + FieldLength;
            const int after = at + length;
            if (after > end || !equals(t + at, q_.size()))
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
                // The whole words the match lies in.
                while (from > start && !Separates(t[from - 1]))
                    --from;
                while (to < end && !Separates(t[to]))
                    ++to;
            }
            if (hit && hit->rank <= rank)
                continue;
            if (!hit) {
                hit = &hits.emplace_back();
                std::copy_n(record + start, FieldLength, hit->text.begin());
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

std::vector<Found> MatchRecord(const Query &query, int number, const unsigned char *record)
{
    std::vector<Found> rows;
    if (query.isEmpty())
        return rows;
    std::array<unsigned char, Margin + RecordBytes + Margin> bytes;
    bytes.fill(' ');
    std::copy_n(record, RecordBytes, bytes.begin() + Margin);
    std::vector<Hit> hits;
    RecordMatcher(query).match(bytes.data() + Margin, hits);
    for (const Hit &hit : hits)
        rows.push_back(MakeFound(number, record, hit));
    return rows;
}

} // namespace quillane::search
