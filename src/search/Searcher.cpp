#include "FormSearch.h"

#include "RecordMatcher.h"

#include "verbfile/FileIo.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <system_error>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// The search's fan-out: the file in parts, each searched on a thread of its own.
namespace quillane::search {

namespace {

// Read in blocks small enough to stay in the processor's cache while they are searched.
constexpr int BlockRecords = 128;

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

// One part of the file, searched on a thread of its own; its buffers are kept for the next
// search.
struct Searcher::Part {
    // What to search: records first..last, or only those of `only` (ascending) when not empty.
    int first = 0;
    int last = 0;
    std::span<const int> only;
    std::vector<unsigned char> block; // `Margin` blanks, the records read, `Margin` blanks
    std::vector<Verb> found; // by number
    std::vector<Hit> hits; // the rows of each record found, together
    std::size_t named = 0; // the records found whose infinitive is the query
    FileError error;
    bool read = true;

    // Stops between blocks once `stop` is requested, what it found then left for the searcher to
    // drop.
    void search(const SavedFile &file, const Query &query, Kernel kernel, std::stop_token stop)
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
        if (only.empty()) {
            for (int at = first; at <= last && !stop.stop_requested(); at += BlockRecords) {
                const int wanted = std::min(BlockRecords, last - at + 1);
                const int got = readRecords(file, at, wanted);
                for (int r = 0; r < got; ++r)
                    take(at + r, records() + static_cast<std::size_t>(r) * RecordBytes);
                if (got < wanted)
                    return;
            }
            return;
        }
        // A read of its own for each record costs more than reading past a few between them.
        constexpr int ReadPast = 8;
        for (std::size_t i = 0; i < only.size() && !stop.stop_requested();) {
            const int at = only[i];
            std::size_t j = i + 1;
            while (j < only.size() && only[j] - at < BlockRecords && only[j] - only[j - 1] <= ReadPast)
                ++j;
            const int wanted = only[j - 1] - at + 1;
            const int got = readRecords(file, at, wanted);
            for (; i < j; ++i) {
                if (only[i] - at >= got)
                    return;
                take(only[i], records() + static_cast<std::size_t>(only[i] - at) * RecordBytes);
            }
        }
    }

    unsigned char *records() { return block.data() + Margin; }

    // Reads `count` records from `at` on into the block: how many the file holds, the last one
    // possibly in part and then blanks after its end; -1 when the file could not be read.
    int readRecords(const SavedFile &file, int at, int count)
    {
        std::size_t got = 0;
        if (!file.readRecords(
                at, std::span(records(), static_cast<std::size_t>(count) * RecordBytes), got, error)) {
            read = false;
            return -1;
        }
        const int whole = static_cast<int>(got / RecordBytes);
        if (got % RecordBytes == 0)
            return whole;
        std::fill(records() + got, records() + static_cast<std::ptrdiff_t>(whole + 1) * RecordBytes, ' ');
        return whole + 1;
    }
};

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

bool SavedFile::readRecords(
    int first, std::span<unsigned char> bytes, std::size_t &got, FileError &error) const
{
    const ssize_t read
        = fd_ < 0 ? -1 : fileio::ReadAll(fd_, bytes.data(), bytes.size(), off_t { first - 1 } * RecordBytes);
    if (read < 0) {
        error = FileError { FileError::Kind::System, fd_ < 0 ? openError_ : errno };
        return false;
    }
    got = static_cast<std::size_t>(read);
    return true;
}

Searcher::Searcher(Kernel kernel) : kernel_(kernel) { }
Searcher::~Searcher() = default;

void Searcher::foundRecords(std::vector<int> &records) const
{
    records.clear();
    for (std::size_t i = 0; i < active_; ++i) {
        for (const Verb &each : parts_[i].found)
            records.push_back(each.record);
    }
}

bool Searcher::search(const VerbFile &file, int records, const Query &query, FileError &error)
{
    return search(SavedFile(file), records, query, error, {}, *this);
}

bool Searcher::search(const SavedFile &file, int records, const Query &query, FileError &error,
    std::stop_token stop, const Searcher &before)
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
    active_ = 0;
    if (query.isEmpty() || records < 1 || (narrow && only_.empty())) {
        last_.valid = !query.isEmpty();
        return true;
    }

    // A part per core, but none so small that starting a thread costs more than it saves.
    constexpr int LeastPart = 2048;
    constexpr int MostParts = 4;
    const int cores
        = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, unsigned { MostParts }));
    const int searched = narrow ? static_cast<int>(only_.size()) : records;
    const int count = std::clamp(searched / LeastPart, 1, cores);
    // Parts are kept, with their buffers, when a search needs fewer.
    if (parts_.size() < static_cast<std::size_t>(count))
        parts_.resize(static_cast<std::size_t>(count));
    active_ = static_cast<std::size_t>(count);
    for (int i = 0; i < count; ++i) {
        Part &part = parts_[static_cast<std::size_t>(i)];
        const int from = static_cast<int>(qint64 { searched } * i / count);
        const int to = static_cast<int>(qint64 { searched } * (i + 1) / count);
        if (narrow) {
            part.only = std::span<const int>(only_).subspan(
                static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
        } else {
            part.only = {};
            part.first = from + 1;
            part.last = to;
        }
        // Room for every record of the part: no copying as the results grow.
        part.found.reserve(static_cast<std::size_t>(to - from));
    }
    std::vector<std::thread> threads; // thread i searches part i + 1
    threads.reserve(active_ - 1);
    std::size_t started = 1;
    for (; started < active_; ++started) {
        try {
            threads.emplace_back(
                &Part::search, &parts_[started], std::cref(file), std::cref(query), kernel_, stop);
        } catch (const std::system_error &) {
            break; // the parts no thread took are searched here
        }
    }
    parts_[0].search(file, query, kernel_, stop);
    for (std::size_t i = started; i < active_; ++i)
        parts_[i].search(file, query, kernel_, stop);
    for (std::thread &thread : threads)
        thread.join();
    if (stop.stop_requested()) {
        active_ = 0; // what the parts found so far is not all there is
        return true;
    }

    for (std::size_t i = 0; i < active_; ++i) {
        if (!parts_[i].read) {
            error = parts_[i].error;
            active_ = 0;
            return false;
        }
    }
    std::size_t rows = 0;
    // The verbs the query names come first: someone typing "etre" is looking for être itself
    // before the verbs conjugated with it.
    const bool anyNamed = std::any_of(parts_.begin(), parts_.begin() + static_cast<std::ptrdiff_t>(active_),
        [](const Part &part) { return part.named > 0; });
    for (const bool named : { true, false }) {
        if (named && !anyNamed)
            continue;
        for (const Rank rank : { Rank::Exact, Rank::Folded, Rank::Word, Rank::WordStart, Rank::Inside }) {
            for (std::size_t i = 0; i < active_; ++i) {
                for (Verb &each : parts_[i].found) {
                    if (each.named != named || each.best != rank)
                        continue;
                    each.hits = parts_[i].hits.data() + each.first;
                    order_.push_back(&each);
                    rows += each.count;
                    ends_.push_back(rows);
                }
            }
        }
    }
    last_.valid = true;
    return true;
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
