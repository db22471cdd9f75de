#pragma once

#include "FormSearch.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <array>
#include <cstddef>
#include <memory>

// The search as the user types, off the thread that asks for it, so that typing never waits for
// a search.
namespace quillane::search {

// Told, on the thread that asks for the searches, around each replacement of the rows shown.
class RowsShown {
public:
    virtual void replacing() = 0; // the rows are about to be replaced
    virtual void replaced() = 0; // the rows of a newer search are there

protected:
    ~RowsShown() = default;
};

// Each query is searched on a thread of the search's own, a newer query stopping the search still
// running; the rows of the newest are taken on the asking thread once they are there, and until
// then the rows shown stay as they were. Two searchers take turns: the one shown is only read
// while the other searches, narrowing from it.
class LiveSearch {
public:
    explicit LiveSearch(RowsShown *shown = nullptr, Kernel kernel = ChosenKernel());
    // Stops the search still running and waits for it.
    ~LiveSearch();
    LiveSearch(const LiveSearch &) = delete;
    LiveSearch &operator=(const LiveSearch &) = delete;

    // Searches records 1..`records` of `file` as saved now for `typed`, in place of the search
    // still running.
    void start(const VerbFile &file, int records, const QString &typed);
    // Waits for the newest search, if its rows are not shown yet, and shows them.
    void settle();
    // True from a start until its rows are shown.
    bool busy() const { return newest_ != nullptr; }

    // The rows shown, of the newest search whose rows came: as Searcher::count and found.
    std::size_t count() const { return shown().count(); }
    Found found(std::size_t row) const { return shown().found(row); }
    // What that search looked for, and whether it could read the file.
    const QString &typed() const { return typed_; }
    bool failed() const { return failed_; }
    const FileError &error() const { return error_; }

private:
    struct Job;
    const Searcher &shown() const { return *searchers_[shown_]; }
    // Shows the rows of `job`, when it is still the newest.
    void take(const std::shared_ptr<Job> &job);

    RowsShown *listener_;
    std::array<std::unique_ptr<Searcher>, 2> searchers_;
    std::size_t shown_ = 0;
    QString typed_;
    bool failed_ = false;
    FileError error_;
    std::shared_ptr<Job> newest_; // started, its rows not shown yet
    QObject receiver_; // hands finished searches to the asking thread
    QThreadPool pool_; // the search's one thread
};

} // namespace quillane::search
