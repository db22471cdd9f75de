#include "FormSearch.h"

#include "RecordMatcher.h"

#include "verbfile/FileIo.h"

#include "background/Background.h"

#include <QByteArray>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <latch>
#include <memory>
#include <span>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// The search's fan-out: the file in blocks, taken in turn by parts on threads of their own.
namespace quillane::search {

namespace {

// Read in blocks small enough to stay in the processor's cache while they are searched.
constexpr int BlockRecords = 128;

// The parts a search of a large file is made of: one for each core the process may run on.
std::size_t Cores()
{
    constexpr int MostParts = 4;
    return static_cast<std::size_t>(std::clamp(QThread::idealThreadCount(), 1, MostParts));
}

} // namespace

// A record found: its number, its best rank, whether the query is its infinitive, its
// infinitive, and where its rows are among its part's hits.
struct Searcher::Verb {
    int record;
    Rank best;
    bool named;
    std::size_t first; // the first of its part's hits
    std::size_t count;
    std::array<unsigned char, FieldLength> infinitive;
    const Hit *hits = nullptr; // its first hit, once the search is over
};

// What the parts of one search share: the records to search, block by block, and where each
// block's verbs are. A part takes the next block not taken yet, so that a part whose thread
// starts late, or shares its core, leaves more of the file to the others.
struct Searcher::Work {
    int records = 0; // the file's records 1..records, or
    std::span<const int> only; // only these (ascending), when not empty
    int blocks = 0;
    std::atomic<int> next { 0 }; // the next block to take
    std::atomic<bool> ended { false }; // the file ends before the records asked for, or failed
    std::vector<Block> *found = nullptr; // each block's verbs, written by the part that took it
};

// One thread's share of the search; its buffers are kept for the next search.
struct Searcher::Part {
    std::vector<unsigned char> block; // `Margin` blanks, the records read, `Margin` blanks
    std::vector<Verb> found; // block by block, by number within a block
    std::vector<Hit> hits; // the rows of each record found, together
    std::size_t named = 0; // the records found whose infinitive is the query
    FileError error;
    bool read = true;

    // Stops between blocks once `stop` is requested, what it found then left for the searcher to
    // drop.
    void search(const SavedFile &file, const Query &query, Kernel kernel, std::stop_token stop, Work &work,
        std::size_t self)
    {
        found.clear();
        hits.clear();
        named = 0;
        read = true;
        block.resize(Margin + std::size_t { BlockRecords } * RecordBytes + Margin, ' ');
        RecordMatcher matcher(query, kernel);
        auto take = [&](int number, const unsigned char *bytes) {
            const std::size_t start = hits.size();
            if (const std::size_t count = matcher.match(bytes, hits)) {
                // A verb whose infinitive the query names shows that row first, though another
                // of its fields may match as well or better.
                // The rows come best first, so only the leading ones that match whole can be it:
                // most records look at one row.
                const auto rows = hits.begin() + static_cast<std::ptrdiff_t>(start);
                auto at = rows;
                while (at != hits.end() && at->rank <= Rank::Folded && at->field != 0)
                    ++at;
                const bool isNamed = at != hits.end() && at->rank <= Rank::Folded;
                const Rank best = rows->rank;
                if (isNamed) {
                    std::rotate(rows, at, at + 1);
                    ++named;
                }
                Verb &verb = found.emplace_back(Verb { number, best, isNamed, start, count, {} });
                std::copy_n(bytes, FieldLength, verb.infinitive.begin());
            }
        };
        for (int b = work.next++; b < work.blocks && !stop.stop_requested() && !work.ended; b = work.next++) {
            const std::size_t begin = found.size();
            const bool whole = work.only.empty() ? searchBlock(file, b, work.records, take)
                                                 : searchAmong(file, b, work.only, take);
            (*work.found)[static_cast<std::size_t>(b)] = Block { self, begin, found.size() };
            if (!whole)
                work.ended = true;
        }
    }

    // Block `b` of records 1..`last`: false when the file ends within it or cannot be read.
    template <typename Take> bool searchBlock(const SavedFile &file, int b, int last, Take &take)
    {
        const int at = b * BlockRecords + 1;
        const int wanted = std::min(BlockRecords, last - at + 1);
        const int got = readRecords(file, at, wanted);
        for (int r = 0; r < got; ++r)
            take(at + r, records() + static_cast<std::size_t>(r) * RecordBytes);
        return got == wanted;
    }

    // Block `b` of the records of `only`, the same.
    template <typename Take>
    bool searchAmong(const SavedFile &file, int b, std::span<const int> only, Take &take)
    {
        const auto from = static_cast<std::size_t>(b) * BlockRecords;
        only = only.subspan(from, std::min<std::size_t>(BlockRecords, only.size() - from));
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
                    return false;
                take(only[i], records() + static_cast<std::size_t>(only[i] - at) * RecordBytes);
            }
        }
        return true;
    }

    unsigned char *records() { return block.data() + Margin; }

    // Reads `count` records from `at` on into the block: how many the file holds, the last one
    // possibly in part and then blanks after its end; -1 when the file could not be read.
    int readRecords(const SavedFile &file, int at, int count)
    {
        const FileResult<std::size_t> held
            = file.readRecords(at, std::span(records(), static_cast<std::size_t>(count) * RecordBytes));
        if (!held) {
            error = *held.failure;
            read = false;
            return -1;
        }
        const std::size_t got = held.value;
        const int whole = static_cast<int>(got / RecordBytes);
        if (got % RecordBytes == 0)
            return whole;
        std::fill(records() + got, records() + static_cast<std::ptrdiff_t>(whole + 1) * RecordBytes, ' ');
        return whole + 1;
    }
};

// The threads that search the parts after the first, started with the searcher and kept from one
// search to the next: a thread started afresh for each search is often put beside the one that
// started it, and waits there for its turn while another core is free.
namespace {

// Runs `task` for parts 0 to `count` - 1, part 0 on this thread and the others on the program's
// pool, and waits for them all. The parts take the file's blocks in turn: a part the pool has not
// started by the time this thread has taken the last block would find nothing, and is taken back
// rather than waited for, so a busy pool never holds a search up.
void RunParts(std::size_t count, const std::function<void(std::size_t)> &task)
{
    std::latch done(static_cast<std::ptrdiff_t>(count - 1));
    std::vector<std::unique_ptr<QRunnable>> helpers;
    for (std::size_t i = 1; i < count; ++i) {
        helpers.emplace_back(QRunnable::create([&task, &done, i] {
            task(i);
            done.count_down();
        }));
        helpers.back()->setAutoDelete(false);
        background::Pool().start(helpers.back().get());
    }
    task(0);
    for (const std::unique_ptr<QRunnable> &helper : helpers) {
        if (background::Pool().tryTake(helper.get()))
            done.count_down();
    }
    done.wait();
}

} // namespace

SavedFile::SavedFile(const VerbFile &file) : file_(&file), version_(file.version())
{
    if (!file.isOpen()) {
        openError_ = EBADF; // as a read of the closed file would fail
        return;
    }
    // Opened anew through the descriptor rather than duplicated: a duplicate would share the
    // file's lock and keep it after the file is closed, refusing a second open of the same file
    // until the search ends.
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(file.descriptor());
    fd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0)
        openError_ = errno;
}

SavedFile::~SavedFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FileResult<std::size_t> SavedFile::readRecords(int first, std::span<unsigned char> bytes) const
{
    const ssize_t read
        = fd_ < 0 ? -1 : fileio::ReadAll(fd_, bytes.data(), bytes.size(), off_t { first - 1 } * RecordBytes);
    if (read < 0)
        return { FileError { FileError::Kind::System, fd_ < 0 ? openError_ : errno } };
    return { std::nullopt, static_cast<std::size_t>(read) };
}

Searcher::Searcher(Kernel kernel) : kernel_(kernel) { }
Searcher::~Searcher() = default;

void Searcher::foundRecords(std::vector<int> &records) const
{
    records.clear();
    for (const Block &block : blocks_) {
        const std::vector<Verb> &found = parts_[block.part].found;
        for (std::size_t i = block.begin; i < block.end; ++i)
            records.push_back(found[i].record);
    }
}

FileResult<> Searcher::search(const VerbFile &file, int records, const Query &query)
{
    return search(SavedFile(file), records, query, {}, *this);
}

FileResult<> Searcher::search(
    const SavedFile &file, int records, const Query &query, std::stop_token stop, const Searcher &before)
{
    order_.clear();
    ends_.clear();
    // While the query only grows and nothing was written, only the records found for the last
    // query can match the new one; but a query that has just reached three letters matches
    // inside words too, also where the last one found nothing.
    const Last &last = before.last_;
    bool narrow = last.valid && last.file == file.file() && last.version == file.version()
        && last.records == records && query.folded().starts_with(last.folded)
        && (last.inside || !query.matchesInside());
    if (narrow) {
        before.foundRecords(only_);
        // Picking out most of the file costs more than reading it whole: a query such as "qu"
        // still finds every verb.
        narrow = only_.size() <= static_cast<std::size_t>(records) / 2;
    }
    last_ = Last { file.file(), file.version(), records, query.folded(), query.matchesInside(), false };
    blocks_.clear();
    if (query.isEmpty() || records < 1 || (narrow && only_.empty())) {
        last_.valid = !query.isEmpty();
        return {};
    }

    Work work;
    work.records = records;
    if (narrow)
        work.only = only_;
    const int searched = narrow ? static_cast<int>(only_.size()) : records;
    work.blocks = (searched + BlockRecords - 1) / BlockRecords;
    blocks_.resize(static_cast<std::size_t>(work.blocks));
    work.found = &blocks_;
    // A part per core the process may run on, but none so small that starting a thread costs more
    // than it saves.
    constexpr int LeastPart = 2048;
    const std::size_t count
        = std::clamp(static_cast<std::size_t>(searched / LeastPart), std::size_t { 1 }, Cores());
    // Parts are kept, with their buffers, when a search needs fewer.
    if (parts_.size() < count)
        parts_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Room for every record the search may find: no copying as the results grow, and the
        // pages no record is written to are never touched.
        parts_[i].found.reserve(static_cast<std::size_t>(searched));
    }
    const std::function<void(std::size_t)> task
        = [&](std::size_t i) { parts_[i].search(file, query, kernel_, stop, work, i); };
    RunParts(count, task);
    if (stop.stop_requested()) {
        blocks_.clear(); // what the parts found so far is not all there is
        return {};
    }

    for (std::size_t i = 0; i < count; ++i) {
        if (!parts_[i].read) {
            blocks_.clear();
            return { parts_[i].error };
        }
    }
    std::size_t rows = 0;
    // The verbs the query names come first: someone typing "etre" is looking for être itself
    // before the verbs conjugated with it.
    const bool anyNamed = std::any_of(parts_.begin(), parts_.begin() + static_cast<std::ptrdiff_t>(count),
        [](const Part &part) { return part.named > 0; });
    for (const bool named : { true, false }) {
        if (named && !anyNamed)
            continue;
        for (const Rank rank : { Rank::Exact, Rank::Folded, Rank::Word, Rank::WordStart, Rank::Inside }) {
            for (const Block &block : blocks_) {
                Part &part = parts_[block.part];
                for (std::size_t i = block.begin; i < block.end; ++i) {
                    Verb &each = part.found[i];
                    if (each.named != named || each.best != rank)
                        continue;
                    each.hits = part.hits.data() + each.first;
                    order_.push_back(&each);
                    rows += each.count;
                    ends_.push_back(rows);
                }
            }
        }
    }
    last_.valid = true;
    return {};
}

Found Searcher::found(std::size_t row) const
{
    const auto verb
        = static_cast<std::size_t>(std::upper_bound(ends_.begin(), ends_.end(), row) - ends_.begin());
    const Verb &each = *order_[verb];
    const std::size_t before = verb == 0 ? 0 : ends_[verb - 1];
    return MakeFound(each.record, each.infinitive.data(), each.hits[row - before]);
}

} // namespace quillane::search
