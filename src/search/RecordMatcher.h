#pragma once

#include "FormSearch.h"

#include "verbfile/VerbRecord.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

// The search's byte kernel: one query against whole records as the file holds them.
namespace quillane::search {

// The record is looked at 16 bytes at a time.
inline constexpr int Chunk = 16;
inline constexpr int Chunks = (RecordBytes + Chunk - 1) / Chunk;
inline constexpr std::size_t ChunkedBytes = std::size_t { Chunks } * Chunk; // the record and a little more
// Bytes readable before and after a record's: the last chunk runs past its end, and the
// candidate test looks at each byte's neighbours.
inline constexpr std::size_t Margin = Chunk;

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

    // `record` is a record's 1060 bytes followed by `Margin` readable bytes.
    std::optional<Found> match(int number, const unsigned char *record);

private:
    unsigned char *text() { return text_.data() + Margin; }

    // The record's bytes folded into text(); false when one of them is a ligature.
    bool fold(const unsigned char *record);
    bool equals(const unsigned char *text, std::size_t length) const;
    // The best match in the folded record, as MatchField finds it field by field.
    void findBest(const unsigned char *record, std::optional<FieldMatch> &best, int &bestField);
    void matchByField(const unsigned char *record, std::optional<FieldMatch> &best, int &bestField);

    const Query &query_;
    const std::string &q_;
    Lead lead_ {};
    // The record folded, blanks before and after.
    std::array<unsigned char, Margin + ChunkedBytes + Margin> text_;
};

} // namespace quillane::search
