#include "FormSearch.h"

#include "Folding.h"

#include "verbfile/CodePage.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace quillane::search {

namespace {

// Characters from the rarest in conjugations to the commonest: the rarest of the query's is
// the one a field is first tested for.
constexpr std::string_view Commonness = "kwxjyhgbfqpmvcdlzuoaintrse";

bool IsBlankByte(unsigned char byte)
{
    const Folded &folded = Fold(byte);
    return folded.length == 1 && folded.text[0] == Blank;
}

// The position of `c` in the order of commonness: anything but a letter or a separator is rarer
// than any letter, a separator commoner.
int CommonnessOf(char c)
{
    if (IsSeparator(c))
        return int(Commonness.size()) + 1;
    const auto at = Commonness.find(c);
    return at == std::string_view::npos ? -1 : int(at);
}

QString FieldString(const std::array<unsigned char, FieldLength> &bytes)
{
    QString text(FieldLength, Qt::Uninitialized);
    for (int i = 0; i < FieldLength; ++i)
        text[i] = QChar(codepage::Decode(bytes[std::size_t(i)]));
    qsizetype length = text.size();
    while (length > 0 && text.at(length - 1) == u' ')
        --length;
    text.truncate(length);
    return text;
}

} // namespace

Query::Query(QStringView typed)
{
    const QString composed = typed.toString().normalized(QString::NormalizationForm_C);
    std::string bytes;
    for (const QChar ch : composed) {
        if (const auto byte = codepage::Encode(ch.unicode())) {
            bytes.push_back(char(*byte));
            continue;
        }
        // Full-width letters and digits from an input method read as the plain ones.
        const QString plain = QString(ch).normalized(QString::NormalizationForm_KC);
        for (const QChar unit : plain) {
            const auto byte = codepage::Encode(unit.unicode());
            if (!byte)
                return; // no field can hold it: nothing matches
            bytes.push_back(char(*byte));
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
    if (folded_.empty())
        return;

    const char key = *std::min_element(
        folded_.begin(), folded_.end(), [](char a, char b) { return CommonnessOf(a) < CommonnessOf(b); });
    for (int b = 0; b < 256; ++b) {
        const Folded &folded = Fold(static_cast<unsigned char>(b));
        key_[std::size_t(b)]
            = std::find(folded.text, folded.text + folded.length, key) != folded.text + folded.length;
    }
    startsOnly_ = !inside_ && !IsSeparator(folded_.front());
    for (int b = 0; b < 256; ++b)
        starts_[std::size_t(b)] = Fold(static_cast<unsigned char>(b)).text[0] == folded_.front();
    // The key bytes as runs, the closest runs joined until four are left.
    std::vector<std::pair<int, int>> runs; // first, last
    for (int b = 0; b < 256; ++b) {
        if (!key_[std::size_t(b)])
            continue;
        if (!runs.empty() && runs.back().second == b - 1)
            runs.back().second = b;
        else
            runs.emplace_back(b, b);
    }
    while (runs.size() > rangeFirst_.size()) {
        std::size_t closest = 0;
        for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
            if (runs[i + 1].first - runs[i].second < runs[closest + 1].first - runs[closest].second)
                closest = i;
        }
        runs[closest].second = runs[closest + 1].second;
        runs.erase(runs.begin() + std::ptrdiff_t(closest) + 1);
    }
    for (std::size_t i = 0; i < rangeFirst_.size(); ++i) {
        const auto &run = runs[std::min(i, runs.size() - 1)];
        rangeFirst_[i] = static_cast<unsigned char>(run.first);
        rangeWidth_[i] = static_cast<unsigned char>(run.second - run.first);
    }
}

bool Query::mayHoldKey(const unsigned char *bytes, std::size_t size) const
{
    // One plain pass of byte arithmetic, which the compiler vectorizes: this is the test every
    // byte of the file goes through.
    const unsigned char f0 = rangeFirst_[0], f1 = rangeFirst_[1], f2 = rangeFirst_[2], f3 = rangeFirst_[3];
    const unsigned char w0 = rangeWidth_[0], w1 = rangeWidth_[1], w2 = rangeWidth_[2], w3 = rangeWidth_[3];
    unsigned char hit = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char b = bytes[i];
        hit |= static_cast<unsigned char>(static_cast<unsigned char>(b - f0) <= w0)
            | static_cast<unsigned char>(static_cast<unsigned char>(b - f1) <= w1)
            | static_cast<unsigned char>(static_cast<unsigned char>(b - f2) <= w2)
            | static_cast<unsigned char>(static_cast<unsigned char>(b - f3) <= w3);
    }
    return hit != 0;
}

bool Query::mayStartWord(const unsigned char *field) const
{
    bool afterSeparator = true;
    for (int i = 0; i < FieldLength; ++i) {
        const unsigned char byte = field[i];
        if (afterSeparator && starts_[byte])
            return true;
        afterSeparator = IsSeparator(Fold(byte).text[0]); // a ligature starts with a letter
    }
    return false;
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
    const int length = int(q.size());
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
        const bool same
            = count == int(exact.size()) && std::memcmp(field + first, exact.data(), exact.size()) == 0;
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

std::optional<Found> MatchRecord(const Query &query, int number, const unsigned char *record)
{
    if (query.isEmpty() || !query.mayHoldKey(record, RecordBytes))
        return std::nullopt;
    std::optional<FieldMatch> best;
    int bestField = 0;
    for (int f = 0; f < FieldCount && !(best && best->rank == Rank::Exact); ++f) {
        const unsigned char *field = record + f * FieldLength;
        if (query.matchesOnlyAtWordStart()) {
            // Short queries: most fields hold their letters, few have a word starting with them.
            if (!query.mayStartWord(field))
                continue;
        } else {
            bool key = false;
            for (int i = 0; i < FieldLength; ++i)
                key |= query.isKeyByte(field[i]);
            if (!key)
                continue;
        }
        const auto match = MatchField(query, field);
        if (match && (!best || match->rank < best->rank)) {
            best = match;
            bestField = f;
        }
    }
    if (!best)
        return std::nullopt;
    Found found { number, bestField, *best, {}, {} };
    std::copy_n(record, FieldLength, found.infinitive.begin());
    std::copy_n(record + bestField * FieldLength, FieldLength, found.text.begin());
    return found;
}

bool SearchFile(
    const VerbFile &file, int records, const Query &query, std::vector<Found> &found, FileError &error)
{
    found.clear();
    if (query.isEmpty())
        return true;
    // Read in blocks small enough to stay in the processor's cache while they are searched.
    constexpr int BlockRecords = 128;
    std::vector<unsigned char> block(std::size_t { BlockRecords } * RecordBytes);
    std::array<std::vector<Found>, 5> byRank;
    for (int first = 1; first <= records; first += BlockRecords) {
        const int wanted = std::min(BlockRecords, records - first + 1);
        const qint64 got = file.readRecords(first, block.data(), std::size_t(wanted) * RecordBytes, error);
        if (got < 0)
            return false;
        const int whole = int(got / RecordBytes);
        auto take = [&](int number, const unsigned char *bytes) {
            if (auto match = MatchRecord(query, number, bytes))
                byRank[std::size_t(match->match.rank) - 1].push_back(*match);
        };
        for (int r = 0; r < whole; ++r)
            take(first + r, block.data() + std::size_t(r) * RecordBytes);
        if (whole < wanted) {
            // The file ends inside this block; a record it holds only part of reads as blanks.
            if (got % RecordBytes != 0) {
                std::fill(block.begin() + got, block.begin() + std::ptrdiff_t(whole + 1) * RecordBytes, ' ');
                take(first + whole, block.data() + std::size_t(whole) * RecordBytes);
            }
            break;
        }
    }
    for (auto &rank : byRank)
        found.insert(found.end(), rank.begin(), rank.end());
    return true;
}

} // namespace quillane::search
