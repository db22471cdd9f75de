#include "LiveSearch.h"

#include <future>
#include <stop_token>

namespace quillane::search {

// One query to search, with what it found.
struct LiveSearch::Job {
    Job(const VerbFile &data, int count, const QString &text, Searcher &target, const Searcher &last)
        : file(data), records(count), typed(text), query(text), into(target), before(last)
    {
    }

    const SavedFile file;
    const int records;
    const QString typed;
    const Query query;
    Searcher &into;
    const Searcher &before;
    std::stop_source stop;
    bool read = true;
    FileError error;
    std::promise<void> done;
    std::shared_future<void> finished = done.get_future().share();
};

LiveSearch::LiveSearch(RowsShown *shown, Kernel kernel)
    : listener_(shown), searchers_ { std::make_unique<Searcher>(kernel), std::make_unique<Searcher>(kernel) }
{
    // One search at a time, in the order asked: a search stopped makes way for the next at once.
    pool_.setMaxThreadCount(1);
}

LiveSearch::~LiveSearch()
{
    if (newest_)
        newest_->stop.request_stop();
    pool_.waitForDone();
}

void LiveSearch::start(const VerbFile &file, int records, const QString &typed)
{
    if (newest_)
        newest_->stop.request_stop();
    // Into the searcher not shown: the thread only reads the one shown, and the shown one changes
    // only once the newest search is over, when nothing searches.
    newest_ = std::make_shared<Job>(file, records, typed, *searchers_[1 - shown_], shown());
    pool_.start([this, job = newest_] {
        if (!job->stop.stop_requested()) {
            job->read = job->into.search(
                job->file, job->records, job->query, job->error, job->stop.get_token(), job->before);
        }
        job->done.set_value();
        QMetaObject::invokeMethod(
            &receiver_, [this, job] { take(job); }, Qt::QueuedConnection);
    });
}

void LiveSearch::settle()
{
    if (!newest_)
        return;
    newest_->finished.wait();
    take(newest_);
}

void LiveSearch::take(const std::shared_ptr<Job> &job)
{
    if (job != newest_)
        return; // a newer search has started, or these rows are shown already
    if (listener_)
        listener_->replacing();
    shown_ = &job->into == searchers_[0].get() ? 0 : 1;
    typed_ = job->typed;
    failed_ = !job->read;
    error_ = job->error;
    newest_.reset();
    if (listener_)
        listener_->replaced();
}

} // namespace quillane::search
