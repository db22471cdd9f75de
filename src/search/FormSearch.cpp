#include "FormSearch.h"

#include "Folding.h"

#include "verbfile/CodePage.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <system_error>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillane::search {

namespace {

bool IsBlankByte(unsigned char byte)
{
    const Folded &folded = Fold(byte);
    return folded.length == 1 && folded.text[0] == Blank;
}

QString FieldString(const std::array<unsigned char, FieldLength> &bytes)
{
    VerbField field;
    std::transform(bytes.begin(), bytes.end(), field.begin(), codepage::Decode);
    return FieldShownText(field);
}

} // namespace

Query::Query(QStringView typed)
{
    const QString composed = typed.toString().normalized(QString::NormalizationForm_C);
    std::string bytes;
    for (const QChar ch : composed) {
        if (const auto byte = codepage::Encode(ch.unicode())) {
            bytes.push_back(static_cast<char>(*byte));
            continue;
        }
        // Full-width letters and digits from an input method read as the plain ones.
        const QString plain = QString(ch).normalized(QString::NormalizationForm_KC);
        for (const QChar unit : plain) {
            const auto byte = codepage::Encode(unit.unicode());
            if (!byte)
                return; // no field can hold it: nothing matches
            bytes.push_back(static_cast<char>(*byte));
        }
    }
    auto first = bytes.begin();
    auto last = bytes.end();
    while (first != last && IsBlankByte(static_cast<unsigned char>(*first)))
        ++first;
    while (last != first && IsBlankByte(static_cast<unsigned char>(*(last - 1))))
        --last;
    exact_.assign(first, last);

    int letters = 0;
    for (const char byte : exact_) {
        const Folded &folded = Fold(static_cast<unsigned char>(byte));
        folded_.append(folded.text, folded.length);
        if (!IsSeparator(folded.text[0]))
            ++letters;
    }
    inside_ = letters >= 3;
}

std::optional<FieldMatch> MatchField(const Query &query, const unsigned char *field)
{
    if (query.isEmpty())
        return std::nullopt;
    // The folded field, and for each folded character the field character it came from.
    char text[2 * FieldLength];
    int from[2 * FieldLength + 1];
    int n = 0;
    bool ligature = false;
    for (int i = 0; i < FieldLength; ++i) {
        const Folded &folded = Fold(field[i]);
        text[i] = folded.text[0];
        from[i] = i;
        ligature |= folded.length > 1;
    }
    n = FieldLength;
    if (ligature) {
        n = 0;
        for (int i = 0; i < FieldLength; ++i) {
            const Folded &folded = Fold(field[i]);
            for (int k = 0; k < folded.length; ++k) {
                text[n] = folded.text[k];
                from[n++] = i;
            }
        }
    }
    int begin = 0;
    int end = n;
    while (begin < end && text[begin] == Blank)
        ++begin;
    while (end > begin && text[end - 1] == Blank)
        --end;
    const std::string &q = query.folded();
    const int length = static_cast<int>(q.size());
    if (end - begin < length)
        return std::nullopt;
    auto span = [&](Rank rank, int first, int last) {
        return FieldMatch { rank, from[first], from[last - 1] + 1 - from[first] };
    };

    if (end - begin == length && std::memcmp(text + begin, q.data(), q.size()) == 0) {
        // Equal after folding; equal as typed when the field's own bytes are the query's.
        const std::string &exact = query.exact();
        const int first = from[begin];
        const int count = from[end - 1] + 1 - first;
        const bool same = count == static_cast<int>(exact.size())
            && std::memcmp(field + first, exact.data(), exact.size()) == 0;
        return span(same ? Rank::Exact : Rank::Folded, begin, end);
    }

    std::optional<FieldMatch> best;
    const bool inside = query.matchesInside();
    for (int at = begin; at + length <= end; ++at) {
        if (text[at] != q[0])
            continue;
        const bool startsWord = at == begin || IsSeparator(text[at - 1]) || IsSeparator(text[at]);
        if (!startsWord && !inside)
            continue;
        if (length > 1 && std::memcmp(text + at + 1, q.data() + 1, q.size() - 1) != 0)
            continue;
        const int after = at + length;
        const bool endsWord = after == end || IsSeparator(text[after]) || IsSeparator(text[after - 1]);
        Rank rank;
        if (startsWord)
            rank = endsWord ? Rank::Word : Rank::WordStart;
        else
            rank = Rank::Inside;
        if (best && best->rank <= rank)
            continue;
        // The whole words the match lies in.
        int first = at;
        while (first > begin && !IsSeparator(text[first - 1]))
            --first;
        int last = after;
        while (last < end && !IsSeparator(text[last]))
            ++last;
        best = span(rank, first, last);
        if (rank == Rank::Word)
            break;
    }
    return best;
}

QString Found::infinitiveText() const
{
    return FieldString(infinitive);
}

QString Found::fieldText() const
{
    return FieldString(text);
}

namespace {

// The record is looked at 16 bytes at a time.
constexpr int Chunk = 16;
constexpr int Chunks = (RecordBytes + Chunk - 1) / Chunk;
constexpr std::size_t ChunkedBytes = std::size_t { Chunks } * Chunk; // the record and a little more
// Bytes readable before and after a record's: the last chunk runs past its end, and the
// candidate test looks at each byte's neighbours.
constexpr std::size_t Margin = Chunk;

// 0xFF where a field starts in a record, at every 20th byte.
constexpr std::array<unsigned char, ChunkedBytes> FieldStarts = [] {
    std::array<unsigned char, ChunkedBytes> starts {};
    for (int i = 0; i < RecordBytes; i += FieldLength)
        starts[static_cast<std::size_t>(i)] = 0xFF;
    return starts;
}();

// What the query's first two characters are compared with.
struct Lead {
    unsigned char first;
    unsigned char second;
    bool one; // the query has one character: no second to compare
    bool anywhere; // the query may start inside a word
};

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

// Matches one query against whole records as the file holds them. A record is folded at once,
// a byte for a byte, 16 bytes at a step (bytes from 0x80 up, a few in a record, through the
// table); then one pass over the folded record finds the places where the query's first two
// characters stand, at a word's start unless the query may match inside words, and only those
// places are compared. A record holding a ligature, whose folded text is longer than its bytes,
// goes field by field through MatchField instead.
class RecordMatcher {
public:
    explicit RecordMatcher(const Query &query) : query_(query), q_(query.folded())
    {
        text_.fill(static_cast<unsigned char>(Blank));
        lead_.first = static_cast<unsigned char>(q_.front());
        lead_.second = q_.size() > 1 ? static_cast<unsigned char>(q_[1]) : 0;
        lead_.one = q_.size() == 1;
        lead_.anywhere = query.matchesInside() || IsSeparator(q_.front());
    }

    // `record` is a record's 1060 bytes followed by `Margin` readable bytes.
    std::optional<Found> match(int number, const unsigned char *record)
    {
        std::optional<FieldMatch> best;
        int bestField = 0;
        if (fold(record))
            findBest(record, best, bestField);
        else
            matchByField(record, best, bestField);
        if (!best)
            return std::nullopt;
        Found found { number, bestField, *best, {}, {} };
        std::copy_n(record, FieldLength, found.infinitive.begin());
        std::copy_n(
            record + static_cast<std::ptrdiff_t>(bestField) * FieldLength, FieldLength, found.text.begin());
        return found;
    }

private:
    unsigned char *text() { return text_.data() + Margin; }

    // The record's bytes folded into text(); false when one of them is a ligature.
    bool fold(const unsigned char *record)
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

    bool equals(const unsigned char *text, std::size_t length) const
    {
        for (std::size_t i = 0; i < length; ++i) {
            if (text[i] != static_cast<unsigned char>(q_[i]))
                return false;
        }
        return true;
    }

    // The best match in the folded record, as MatchField finds it field by field: the lowest
    // rank, in the first field that has it, at its first place there.
    void findBest(const unsigned char *record, std::optional<FieldMatch> &best, int &bestField)
    {
        const unsigned char *t = text();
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
                // The query's first and last characters are never blanks, so a match at the
                // field's first or last character other than a blank starts or ends it.
                const bool startsWord = at == start || Separates(t[at - 1]) || firstSeparates;
                const bool endsWord = after == end || Separates(t[after]) || lastSeparates;
                Rank rank = !startsWord ? Rank::Inside : endsWord ? Rank::Word : Rank::WordStart;
                // Only a word may still turn out to be the whole field.
                if (best && best->rank <= rank && rank != Rank::Word)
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
                if (best && best->rank <= rank)
                    continue;
                best = FieldMatch { rank, from - start, to - from };
                bestField = field;
                if (rank == Rank::Exact)
                    return;
            }
        }
    }

    void matchByField(const unsigned char *record, std::optional<FieldMatch> &best, int &bestField)
    {
        for (int f = 0; f < FieldCount && !(best && best->rank == Rank::Exact); ++f) {
            const auto match = MatchField(query_, record + static_cast<std::ptrdiff_t>(f) * FieldLength);
            if (match && (!best || match->rank < best->rank)) {
                best = match;
                bestField = f;
            }
        }
    }

    const Query &query_;
    const std::string &q_;
    Lead lead_ {};
    // The record folded, blanks before and after.
    std::array<unsigned char, Margin + ChunkedBytes + Margin> text_;
};

// Read in blocks small enough to stay in the processor's cache while they are searched.
constexpr int BlockRecords = 128;

} // namespace

// One part of the file, searched on a thread of its own; its buffers are kept for the next
// search.
struct Searcher::Part {
    // What to search: records first..last, or only those of `only` (ascending) when not empty.
    int first = 0;
    int last = 0;
    std::span<const int> only;
    std::vector<unsigned char> block; // `Margin` blanks, the records read, `Margin` blanks
    std::vector<Found> found; // by number
    FileError error;
    bool read = true;

    void search(const VerbFile &file, const Query &query)
    {
        found.clear();
        read = true;
        block.resize(Margin + std::size_t { BlockRecords } * RecordBytes + Margin, ' ');
        RecordMatcher matcher(query);
        auto take = [&](int number, const unsigned char *bytes) {
            if (auto match = matcher.match(number, bytes))
                found.push_back(*match);
        };
        if (only.empty()) {
            for (int at = first; at <= last; at += BlockRecords) {
                const int wanted = std::min(BlockRecords, last - at + 1);
                const int got = readRecords(file, at, wanted);
                for (int r = 0; r < got; ++r)
                    take(at + r, records() + static_cast<std::size_t>(r) * RecordBytes);
                if (got < wanted)
                    return;
            }
            return;
        }
        // A read of its own for each record costs more than reading past a few between them.
        constexpr int ReadPast = 8;
        for (std::size_t i = 0; i < only.size();) {
            const int at = only[i];
            std::size_t j = i + 1;
            while (j < only.size() && only[j] - at < BlockRecords && only[j] - only[j - 1] <= ReadPast)
                ++j;
            const int wanted = only[j - 1] - at + 1;
            const int got = readRecords(file, at, wanted);
            for (; i < j; ++i) {
                if (only[i] - at >= got)
                    return;
                take(only[i], records() + static_cast<std::size_t>(only[i] - at) * RecordBytes);
            }
        }
    }

    unsigned char *records() { return block.data() + Margin; }

    // Reads `count` records from `at` on into the block: how many the file holds, the last one
    // possibly in part and then blanks after its end; -1 when the file could not be read.
    int readRecords(const VerbFile &file, int at, int count)
    {
        std::size_t got = 0;
        if (!file.readRecords(
                at, std::span(records(), static_cast<std::size_t>(count) * RecordBytes), got, error)) {
            read = false;
            return -1;
        }
        const int whole = static_cast<int>(got / RecordBytes);
        if (got % RecordBytes == 0)
            return whole;
        std::fill(records() + got, records() + static_cast<std::ptrdiff_t>(whole + 1) * RecordBytes, ' ');
        return whole + 1;
    }
};

std::optional<Found> MatchRecord(const Query &query, int number, const unsigned char *record)
{
    if (query.isEmpty())
        return std::nullopt;
    std::array<unsigned char, Margin + RecordBytes + Margin> bytes;
    bytes.fill(' ');
    std::copy_n(record, RecordBytes, bytes.begin() + Margin);
    return RecordMatcher(query).match(number, bytes.data() + Margin);
}

Searcher::Searcher() = default;
Searcher::~Searcher() = default;

bool Searcher::search(const VerbFile &file, int records, const Query &query, FileError &error)
{
    order_.clear();
    // While the query only grows and nothing was written, only the records found for the last
    // query can match the new one; but a query that has just reached three letters matches
    // inside words too, also where the last one found nothing.
    const bool narrow = last_.valid && last_.file == &file && last_.version == file.version()
        && last_.records == records && query.folded().starts_with(last_.folded)
        && (last_.inside || !query.matchesInside());
    if (narrow) {
        only_.clear();
        for (std::size_t i = 0; i < active_; ++i) {
            for (const Found &each : parts_[i].found)
                only_.push_back(each.record);
        }
    }
    last_ = Last { &file, file.version(), records, query.folded(), query.matchesInside(), false };
    active_ = 0;
    if (query.isEmpty() || records < 1 || (narrow && only_.empty())) {
        last_.valid = !query.isEmpty();
        return true;
    }

    // A part per core, but none so small that starting a thread costs more than it saves.
    constexpr int LeastPart = 2048;
    constexpr int MostParts = 4;
    const int cores
        = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, unsigned { MostParts }));
    const int searched = narrow ? static_cast<int>(only_.size()) : records;
    const int count = std::clamp(searched / LeastPart, 1, cores);
    // Parts are kept, with their buffers, when a search needs fewer.
    if (parts_.size() < static_cast<std::size_t>(count))
        parts_.resize(static_cast<std::size_t>(count));
    active_ = static_cast<std::size_t>(count);
    for (int i = 0; i < count; ++i) {
        Part &part = parts_[static_cast<std::size_t>(i)];
        const int from = static_cast<int>(qint64 { searched } * i / count);
        const int to = static_cast<int>(qint64 { searched } * (i + 1) / count);
        if (narrow) {
            part.only = std::span<const int>(only_).subspan(
                static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
        } else {
            part.only = {};
            part.first = from + 1;
            part.last = to;
        }
        // Room for every record of the part: no copying as the results grow.
        part.found.reserve(static_cast<std::size_t>(to - from));
    }
    std::vector<std::thread> threads; // thread i searches part i + 1
    threads.reserve(active_ - 1);
    std::size_t started = 1;
    for (; started < active_; ++started) {
        try {
            threads.emplace_back(&Part::search, &parts_[started], std::cref(file), std::cref(query));
        } catch (const std::system_error &) {
            break; // the parts no thread took are searched here
        }
    }
    parts_[0].search(file, query);
    for (std::size_t i = started; i < active_; ++i)
        parts_[i].search(file, query);
    for (std::thread &thread : threads)
        thread.join();

    for (std::size_t i = 0; i < active_; ++i) {
        if (!parts_[i].read) {
            error = parts_[i].error;
            active_ = 0;
            return false;
        }
    }
    for (const Rank rank : { Rank::Exact, Rank::Folded, Rank::Word, Rank::WordStart, Rank::Inside }) {
        for (std::size_t i = 0; i < active_; ++i) {
            for (const Found &each : parts_[i].found) {
                if (each.match.rank == rank)
                    order_.push_back(&each);
            }
        }
    }
    last_.valid = true;
    return true;
}

} // namespace quillane::search
