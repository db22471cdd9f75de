#pragma once

#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

// Finding a verb by any of its forms: every field of every record is compared with what the
// user typed, words folded alike, and every field that matches is a row of the results; a
// record's rows stay together, the records ranked by their best field. The query and the
// ranking field by field are FormSearch.cpp; the matching of whole records, RecordMatcher, over
// the folding kernels of Kernels.cpp; the search of the file in parts on the program's pool,
// Searcher.cpp; the search as the user types, on a thread of its own, LiveSearch.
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

private:
    std::string folded_;
    std::string exact_; // the query's bytes in the file's code page
    bool inside_ = false;
};

// How a field matches: its rank and the words that matched, in the field's characters.
struct FieldMatch {
    Rank rank;
    int start;
    int length;
};

// `field` is the field's 20 bytes as the file holds them. Folds the field on its own, ligatures
// spelt out: the search goes through here only for records that hold a ligature.
std::optional<FieldMatch> MatchField(const Query &query, const unsigned char *field);

// One place a form stands: a record's field that matches and how, with the bytes of the
// record's infinitive and of that field for showing.
struct Found {
    int record;
    int field;
    FieldMatch match;
    std::array<unsigned char, FieldLength> infinitive;
    std::array<unsigned char, FieldLength> text;

    QString infinitiveText() const; // without the blanks that pad it
    QString fieldText() const;
};

// The ways of folding a record and finding where the query may stand in it: the same results,
// one byte at a time or 16 at a time with the instructions every x86-64 processor has.
enum class Kernel : unsigned char { Portable, Sse2 };
inline constexpr Kernel AllKernels[] = { Kernel::Portable, Kernel::Sse2 };
// Every kernel this build runs, the fastest last.
std::vector<Kernel> KernelsHere();
// The kernel the environment variable QUILLANE_FIND_KERNEL names ("portable", "sse2"), else the
// fastest here; a name this build cannot run is warned of once and the fastest taken.
Kernel ChosenKernel();
// Its name, as QUILLANE_FIND_KERNEL, the benchmark and the tests write it.
const char *KernelName(Kernel kernel);

// `record` is the record's 1060 bytes as the file holds them. Every field that matches, best
// first, and within a rank by field.
std::vector<Found> MatchRecord(
    const Query &query, int number, const unsigned char *record, Kernel kernel = ChosenKernel());

// The data file as saved when this was made, for reading on another thread: a descriptor of its
// own for the same file, so that the thread that owns the file may save, close it or open another
// meanwhile.
class SavedFile {
public:
    // On the thread that owns `file`.
    explicit SavedFile(const VerbFile &file);
    ~SavedFile();
    SavedFile(const SavedFile &) = delete;
    SavedFile &operator=(const SavedFile &) = delete;

    // As VerbFile::readRecords.
    FileResult<std::size_t> readRecords(int first, std::span<unsigned char> bytes) const;

    // Which file it was and what it held: VerbFile::version then.
    const VerbFile *file() const { return file_; }
    std::uint64_t version() const { return version_; }

private:
    const VerbFile *file_;
    std::uint64_t version_;
    int fd_ = -1;
    int openError_ = 0; // why the file could not be opened again
};

// Searches the data file for one query after another, keeping its buffers from one search to
// the next: a search at each keystroke would otherwise fault in fresh memory for every result.
class Searcher {
public:
    explicit Searcher(Kernel kernel = ChosenKernel());
    ~Searcher();
    Searcher(const Searcher &) = delete;
    Searcher &operator=(const Searcher &) = delete;

    // Searches records 1..`records` of the file as it is now, reading it a block at a time, a
    // large file in parts on the processor's cores at once: records the file does not hold
    // (yet) are not searched. Finds every matching field, a row each: first the records whose
    // infinitive is the query (folded alike), then the others; each group by best rank, and
    // within a rank by number; each record's rows together, best first and within a rank by
    // field, but the infinitive's row first where the query is the infinitive. Fails when the
    // file could not be read. When the query only adds to the last one and nothing was written
    // since, only the records found then are read again.
    FileResult<> search(const VerbFile &file, int records, const Query &query);
    // The same over `file` as it was saved then, on any thread. Narrows from what `before` found
    // last: this searcher, or another that does not search meanwhile. Once `stop` is requested
    // it ends early, having found nothing.
    FileResult<> search(
        const SavedFile &file, int records, const Query &query, std::stop_token stop, const Searcher &before);

    // What the last search found, until the next one: how many rows, and each row.
    std::size_t count() const { return ends_.empty() ? 0 : ends_.back(); }
    Found found(std::size_t row) const;

private:
    struct Part;
    struct Verb;
    struct Work;
    // The verbs a block of the file found: those from `begin` to `end` of its part's.
    struct Block {
        std::size_t part = 0;
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    // The records found by the last search, for a search that narrows from it.
    void foundRecords(std::vector<int> &records) const;

    std::vector<Part> parts_; // each holds what it found, by number
    std::vector<Block> blocks_; // what the last search found, block by block in the file's order
    std::vector<const Verb *> order_; // the records found, in the rows' order
    std::vector<std::size_t> ends_; // for each of them, the rows up to its last one
    std::vector<int> only_; // the records a narrowed search reads
    Kernel kernel_;

    // The last search.
    struct Last {
        const VerbFile *file = nullptr;
        std::uint64_t version = 0;
        int records = 0;
        std::string folded;
        bool inside = false;
        bool valid = false; // it succeeded, for a query that is not blank
    } last_;
};

} // namespace quillane::search
