#pragma once

#include "FormSearch.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <cstddef>
#include <memory>
#include <vector>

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
// running; the rows of the newest are taken on the asking thread once they are there. One
// searcher holds the rows, to keep the memory of one broad search only: while it searches, the
// rows shown until then are those kept when it started, the ones on the screen.
class LiveSearch {
public:
    explicit LiveSearch(RowsShown *shown = nullptr, Kernel kernel = ChosenKernel());
    // Stops the search still running and waits for it.
    ~LiveSearch();
    LiveSearch(const LiveSearch &) = delete;
    LiveSearch &operator=(const LiveSearch &) = delete;

    // Rows from `first` on, `count` of them.
    struct Rows {
        std::size_t first = 0;
        std::size_t count = 0;
    };

    // Searches records 1..`records` of `file` as saved now for `typed`, in place of the search
    // still running. Of the rows shown, those of `keep` are still there while it runs.
    void start(const VerbFile &file, int records, const QString &typed, Rows keep);
    // Waits for the newest search, if its rows are not shown yet, and shows them.
    void settle();
    // True from a start until its rows are shown.
    bool busy() const { return newest_ != nullptr; }

    // The rows shown, of the newest search whose rows came: as Searcher::count and found; while
    // a search runs, a row not kept is blank, of record 0.
    std::size_t count() const { return count_; }
    Found found(std::size_t row) const;
    // What that search looked for, and whether it could read the file.
    const QString &typed() const { return typed_; }
    bool failed() const { return failed_; }
    const FileError &error() const { return error_; }

private:
    struct Job;
    // Shows the rows of `job`, when it is still the newest.
    void take(const std::shared_ptr<Job> &job);

    RowsShown *listener_;
    // The searcher, here while no search runs. A search takes it with it to the search's thread
    // and hands it on, to the search started after it or back here once its rows are shown: one
    // thread holds it at a time.
    std::unique_ptr<Searcher> searcher_;
    std::size_t count_ = 0;
    std::vector<Found> kept_; // while a search runs, the rows kept from `keptFirst_` on
    std::size_t keptFirst_ = 0;
    QString typed_;
    bool failed_ = false;
    FileError error_;
    std::shared_ptr<Job> newest_; // started, its rows not shown yet
    QObject receiver_; // hands finished searches to the asking thread
    QThreadPool pool_; // the search's one thread
};

} // namespace quillane::search
