#include "RecordMatcher.h"

#include "Folding.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace quillane::search {

namespace {

// Bit k of word w set where byte 64w + k starts a field, at every 20th byte.
constexpr std::array<std::uint64_t, MaskWords> FieldStarts = [] {
    std::array<std::uint64_t, MaskWords> starts {};
    for (int i = 0; i < RecordBytes; i += FieldLength)
        starts[static_cast<std::size_t>(i / MaskBits)] |= std::uint64_t { 1 } << (i % MaskBits);
    return starts;
}();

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

RecordMatcher::RecordMatcher(const Query &query, Kernel kernel)
    : query_(query), q_(query.folded()), lead_(LeadOf(q_, query.matchesInside())),
      scan_(ScanOf(kernel, lead_))
{
    text_.fill(static_cast<unsigned char>(Blank));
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
