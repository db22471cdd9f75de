/*
 * Turns what the user typed into a query and ranks a single field against it. Query encodes the
 * text in the file's code page, trims it, and keeps both the exact bytes and their folding.
 * MatchField folds the field the same way, tries the whole field first and then each position in
 * it, and reports the best rank with the span in the field's own characters. Found only turns
 * stored bytes into text.
 */
#include "FormSearch.h"

#include "Folding.h"

#include "verbfile/CodePage.h"
#include "verbfile/RecordCodec.h"

#include <cstring>

namespace quillane::search {

namespace {

bool IsBlankByte(unsigned char byte)
{
    const Folded &folded = Fold(byte);
    return folded.length == 1 && folded.text[0] == Blank;
}

} // namespace

Query::Query(QStringView typed)
{
    // Composed first, so that an e followed by a combining accent becomes the one character the
    // code page holds.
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
            // Both strings are still empty here, which is what makes isEmpty true.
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

    // Counts typed characters, not folded ones: "œu" is two although it folds to "oeu", so it does
    // not match inside words.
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
    // The first pass assumes one character for each byte; a ligature shifts the rest, so text and
    // from are built again.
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
    // Also drops a blank field, since the query has at least one character here.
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
        // The query "coeur" on the field "cœur" is equal after folding, but 4 bytes against 5 make
        // it Folded, not Exact.
        const bool same = count == static_cast<int>(exact.size())
            && std::memcmp(field + first, exact.data(), exact.size()) == 0;
        return span(same ? Rank::Exact : Rank::Folded, begin, end);
    }

    std::optional<FieldMatch> best;
    const bool inside = query.matchesInside();
    for (int at = begin; at + length <= end; ++at) {
        if (text[at] != q[0])
            continue;
        // A query may itself start with a separator: "'aime" starts a word in "j'aime".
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
        // A lower rank is better, and on a tie the leftmost match stays.
        if (best && best->rank <= rank)
            continue;
        // The whole words the match lies in.
        int first = at;
        // "arl" in "je parle" is found at 4 and widened to "parle": start 3, length 5.
        while (first > begin && !IsSeparator(text[first - 1]))
            --first;
        int last = after;
        while (last < end && !IsSeparator(text[last]))
            ++last;
        best = span(rank, first, last);
        // Nothing better can follow, as equality with the whole field was settled above.
        if (rank == Rank::Word)
            break;
    }
    return best;
}

QString Found::infinitiveText() const
{
    return FieldShownText(infinitive.data());
}

QString Found::fieldText() const
{
    return FieldShownText(text.data());
}

} // namespace quillane::search
