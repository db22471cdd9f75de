#pragma once

#include "FormSearch.h"
#include "Kernels.h"

#include "verbfile/VerbRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The search's matching: one query against whole records as the file holds them.
namespace quillane::search {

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

// Matches one query against whole records as the file holds them. A record is folded at once
// by a kernel, a byte for a byte, and in the same step each folded byte is compared with the query's first
// two characters and with the separators; the masks then give the places where those two characters stand, at
// a word's start unless the query may match inside words, and only those places are compared. A record
// holding a ligature, whose folded text is longer than its bytes, goes field by field through MatchField
// instead.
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
    Lead lead_;
    Scan scan_;
    Masks masks_ {};
    // The record folded, blanks before and after.
    std::array<unsigned char, Margin + ChunkedBytes + Margin> text_;
};

} // namespace quillane::search
