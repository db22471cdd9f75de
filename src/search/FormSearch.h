#pragma once

#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <string>
#include <vector>

// Finding a verb by any of its forms: every field of every record is compared with what the
// user typed, words folded alike, and each matching record is ranked by its best field.
namespace quillane::search {

// Best first. Every rank but the first compares folded text; a word is split at blanks and
// apostrophes.
enum class Rank : unsigned char {
    Exact = 1, // the field is the query as typed, accents and case included
    Folded, // the field is the query
    Word, // a word of the field is the query (or a run of whole words, for a query of several)
    WordStart, // a word of the field starts with the query
    Inside, // a word of the field holds the query; only for queries of three letters or more
};

// What the user typed, prepared once for all fields. Leading and trailing blanks do not count.
class Query {
public:
    explicit Query(QStringView typed);

    // True when nothing can match: a blank query, or one holding a character no field can hold.
    bool isEmpty() const { return folded_.empty(); }

    const std::string &folded() const { return folded_; }
    const std::string &exact() const { return exact_; }
    bool matchesInside() const { return inside_; }
    // True when the byte's folded text holds the query's rarest character: a field without
    // such a byte cannot match.
    bool isKeyByte(unsigned char byte) const { return key_[byte]; }
    // For a query that matches only at the start of a word: true when a word of the 20-byte
    // field starts with a byte whose folded text starts as the query does.
    bool mayStartWord(const unsigned char *field) const;
    bool matchesOnlyAtWordStart() const { return startsOnly_; }
    // True when `size` bytes hold a byte that may be a key byte (a cheap test that lets through
    // a few more bytes than the key bytes).
    bool mayHoldKey(const unsigned char *bytes, std::size_t size) const;

private:
    std::string folded_;
    std::string exact_; // the query's bytes in the file's code page
    bool inside_ = false;
    std::array<bool, 256> key_ {};
    bool startsOnly_ = false;
    std::array<bool, 256> starts_ {}; // bytes whose folded text starts with the query's first character
    // The key bytes, widened to four ranges first..first + width.
    std::array<unsigned char, 4> rangeFirst_ {};
    std::array<unsigned char, 4> rangeWidth_ {};
};

// How a field matches: its rank and the words that matched, in the field's characters.
struct FieldMatch {
    Rank rank;
    int start;
    int length;
};

// `field` is the field's 20 bytes as the file holds them.
std::optional<FieldMatch> MatchField(const Query &query, const unsigned char *field);

// One record found: its number, its best field (the first of them at the best rank) and how
// it matched, with the bytes of its infinitive and of that field for showing.
struct Found {
    int record;
    int field;
    FieldMatch match;
    std::array<unsigned char, FieldLength> infinitive;
    std::array<unsigned char, FieldLength> text;

    QString infinitiveText() const; // without the blanks that pad it
    QString fieldText() const;
};

// `record` is the record's 1060 bytes as the file holds them.
std::optional<Found> MatchRecord(const Query &query, int number, const unsigned char *record);

// Searches records 1..`records` of the file as it is now, reading it a block at a time:
// records the file does not hold (yet) are not searched. `found` gets the matching records
// by rank, and within a rank by number. False, with `error`, when the file could not be read.
[[nodiscard]] bool SearchFile(
    const VerbFile &file, int records, const Query &query, std::vector<Found> &found, FileError &error);

} // namespace quillane::search
