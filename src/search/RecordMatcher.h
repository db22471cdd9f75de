#pragma once

#include "FormSearch.h"

#include "verbfile/VerbRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The search's byte kernel: one query against whole records as the file holds them.
namespace quillane::search {

// The record is looked at 64 bytes at a time: a bit of a 64-bit mask for each byte.
inline constexpr int MaskBits = 64;
inline constexpr int MaskWords = (RecordBytes + MaskBits - 1) / MaskBits;
inline constexpr std::size_t ChunkedBytes
    = std::size_t { MaskWords } * MaskBits; // the record and a little more
// Bytes readable before and after a record's: the last 64 bytes run past its end.
inline constexpr std::size_t Margin = 32;
static_assert(ChunkedBytes - RecordBytes <= Margin);

// One field of a record that matches, with the field's bytes for showing.
struct Hit {
    std::array<unsigned char, FieldLength> text;
    unsigned char field;
    Rank rank;
    // The matched words, in the field's characters.
    unsigned char start;
    unsigned char length;
};

// The row for `hit` of record number `record`, whose infinitive's bytes are at `infinitive`.
Found MakeFound(int record, const unsigned char *infinitive, const Hit &hit);

// What the query's first two characters are compared with.
struct Lead {
    unsigned char first;
    unsigned char second;
    bool one; // the query has one character: no second to compare
    bool anywhere; // the query may start inside a word
};

// Bit k of word w for byte 64w + k of the folded record: where it is the query's first
// character, its second, and a blank or an apostrophe.
struct Masks {
    std::array<std::uint64_t, MaskWords> first;
    std::array<std::uint64_t, MaskWords> second;
    std::array<std::uint64_t, MaskWords> separator;
};

// Matches one query against whole records as the file holds them. A record is folded at once,
// a byte for a byte, many bytes at a step (bytes from 0x80 up, a few in a record, through the
// table), and in the same step each folded byte is compared with the query's first two
// characters and with the separators; the masks then give the places where those two
// characters stand, at a word's start unless the query may match inside words, and only those
// places are compared. A record holding a ligature, whose folded text is longer than its bytes,
// goes field by field through MatchField instead.
class RecordMatcher {
public:
    RecordMatcher(const Query &query, Kernel kernel);

    // `record` is a record's 1060 bytes followed by `Margin` readable bytes. Appends to `hits`
    // every field that matches, best first, and within a rank by field; how many it appended.
    std::size_t match(const unsigned char *record, std::vector<Hit> &hits);

private:
    unsigned char *text() { return text_.data() + Margin; }

    // Each field's match in the folded record, as MatchField finds it, in field order, from the
    // masks.
    void findEach(const unsigned char *record, std::vector<Hit> &hits);
    void matchByField(const unsigned char *record, std::vector<Hit> &hits);

    const Query &query_;
    const std::string &q_;
    Lead lead_ {};
    // Folds the record into text() and fills the masks; false when one of its bytes is a
    // ligature.
    bool (*scan_)(const unsigned char *record, unsigned char *text, const Lead &lead, Masks &masks) = nullptr;
    Masks masks_ {};
    // The record folded, blanks before and after.
    std::array<unsigned char, Margin + ChunkedBytes + Margin> text_;
};

} // namespace quillane::search
