#pragma once

#include "FormSearch.h"

#include "verbfile/VerbRecord.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// The search's byte kernel: one query against whole records as the file holds them.
namespace quillane::search {

// The record is looked at 16 bytes at a time.
inline constexpr int Chunk = 16;
inline constexpr int Chunks = (RecordBytes + Chunk - 1) / Chunk;
inline constexpr std::size_t ChunkedBytes = std::size_t { Chunks } * Chunk; // the record and a little more
// Bytes readable before and after a record's: the last chunk runs past its end, and the
// candidate test looks at each byte's neighbours.
inline constexpr std::size_t Margin = Chunk;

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

// Matches one query against whole records as the file holds them. A record is folded at once,
// a byte for a byte, 16 bytes at a step (bytes from 0x80 up, a few in a record, through the
// table); then one pass over the folded record finds the places where the query's first two
// characters stand, at a word's start unless the query may match inside words, and only those
// places are compared. A record holding a ligature, whose folded text is longer than its bytes,
// goes field by field through MatchField instead.
class RecordMatcher {
public:
    explicit RecordMatcher(const Query &query);

    // `record` is a record's 1060 bytes followed by `Margin` readable bytes. Appends to `hits`
    // every field that matches, best first, and within a rank by field; how many it appended.
    std::size_t match(const unsigned char *record, std::vector<Hit> &hits);

private:
    unsigned char *text() { return text_.data() + Margin; }

    // The record's bytes folded into text(); false when one of them is a ligature.
    bool fold(const unsigned char *record);
    bool equals(const unsigned char *text, std::size_t length) const;
    // Each field's match in the folded record, as MatchField finds it, in field order.
    void findEach(const unsigned char *record, std::vector<Hit> &hits);
    void matchByField(const unsigned char *record, std::vector<Hit> &hits);

    const Query &query_;
    const std::string &q_;
    Lead lead_ {};
    // The record folded, blanks before and after.
    std::array<unsigned char, Margin + ChunkedBytes + Margin> text_;
};

} // namespace quillane::search
