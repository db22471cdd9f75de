#pragma once

#include "FormSearch.h"

#include "verbfile/VerbRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The kernels that fold a whole record and find where the query's first two characters stand in
// it, the same results from one byte at a time to 16 at a time.
namespace quillane::search {

// The record is looked at 64 bytes at a time: a bit of a 64-bit mask for each byte.
inline constexpr int MaskBits = 64;
inline constexpr int MaskWords = (RecordBytes + MaskBits - 1) / MaskBits;
inline constexpr std::size_t ChunkedBytes
    = std::size_t { MaskWords } * MaskBits; // the record and a little more
// Bytes readable before and after a record's: the last 64 bytes run past its end.
inline constexpr std::size_t Margin = 32;
static_assert(ChunkedBytes - RecordBytes <= Margin);

// What the query's first two characters are compared with.
struct Lead {
    // The bits of `kinds`: what a byte is once folded.
    static constexpr unsigned char IsFirst = 1; // the query's first character
    static constexpr unsigned char IsSecond = 2; // its second
    static constexpr unsigned char IsLigature = 4; // more than one character

    unsigned char first;
    unsigned char second;
    bool one; // the query has one character: no second to compare
    bool anywhere; // the query may start inside a word
    std::array<unsigned char, 256> kinds; // for each byte
};

// The lead of a query folded as `folded` (not empty), which matches inside words or not.
Lead LeadOf(const std::string &folded, bool inside);

// Bit k of word w for byte 64w + k of the folded record: where it is the query's first
// character, its second, and a blank or an apostrophe.
struct Masks {
    std::array<std::uint64_t, MaskWords> first;
    std::array<std::uint64_t, MaskWords> second;
    std::array<std::uint64_t, MaskWords> separator;
};

// Looks at `record` (its 1060 bytes and `Margin` readable bytes after them) with `lead`; false
// when one of the record's bytes is a ligature, whose folded text is longer than its byte.
// Otherwise `first` holds the places where, folded, the query's first character stands, or at
// least those of them where its second follows. Around each word of `first` that is not
// zero, the word before and the word after it included, `text` holds the record folded (blanks
// past its end) and `second` and `separator` their bits; elsewhere they may be left as they
// were, as the matching looks only there.
using Scan = bool (*)(const unsigned char *record, unsigned char *text, const Lead &lead, Masks &masks);

// The scan of `kernel` for `lead`; the portable one for a kernel this build has not got.
Scan ScanOf(Kernel kernel, const Lead &lead);

} // namespace quillane::search
