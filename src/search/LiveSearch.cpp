#include "LiveSearch.h"

#include <algorithm>
#include <future>
#include <stop_token>

namespace quillane::search {

// One query to search, with what it found.
struct LiveSearch::Job {
    Job(const VerbFile &data, int count, const QString &text)
        : file(data), records(count), typed(text), query(text)
    {
    }

    const SavedFile file;
    const int records;
    const QString typed;
    const Query query;
    std::stop_source stop;
    FileResult<> read;
    std::promise<void> done;
    std::shared_future<void> finished = done.get_future().share();
    // The search started before this one, which hands this one the searcher once it has ended.
    std::shared_ptr<Job> before;
    // The searcher, from this search's start on the search's thread until it is handed on.
    std::unique_ptr<Searcher> searcher;
};

LiveSearch::LiveSearch(RowsShown *shown, Kernel kernel)
    : listener_(shown), searcher_(std::make_unique<Searcher>(kernel))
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

void LiveSearch::start(const VerbFile &file, int records, const QString &typed, Rows keep)
{
    auto job = std::make_shared<Job>(file, records, typed);
    if (newest_) {
        newest_->stop.request_stop();
        job->before = newest_;
    } else {
        // The searcher is the search's from here on: what the screen shows meanwhile is copied.
        keptFirst_ = std::min(keep.first, count_);
        const std::size_t end = std::min(keep.first + keep.count, count_);
        kept_.clear();
        for (std::size_t row = keptFirst_; row < end; ++row)
            kept_.push_back(searcher_->found(row));
        job->searcher = std::move(searcher_);
    }
    newest_ = job;
    pool_.start([this, job] {
        // The searches run one at a time in their order: the one before has ended.
        if (job->before) {
            job->searcher = std::move(job->before->searcher);
            job->before.reset();
        }
        // Each search narrows from the last one that was not stopped.
        Searcher &searcher = *job->searcher;
        if (!job->stop.stop_requested()) {
            job->read = searcher.search(job->file, job->records, job->query, job->stop.get_token(), searcher);
        }
        job->done.set_value();
        QMetaObject::invokeMethod(
            &receiver_, [this, job] { take(job); }, Qt::QueuedConnection);
    });
}

Found LiveSearch::found(std::size_t row) const
{
    if (!newest_)
        return searcher_->found(row);
    if (row >= keptFirst_ && row - keptFirst_ < kept_.size())
        return kept_[row - keptFirst_];
    Found blank {};
    blank.infinitive.fill(' ');
    blank.text.fill(' ');
    return blank;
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
    searcher_ = std::move(job->searcher);
    count_ = searcher_->count();
    kept_.clear();
    typed_ = job->typed;
    failed_ = !job->read;
    error_ = job->read.failure.value_or(FileError {});
    newest_.reset();
    if (listener_)
        listener_->replaced();
}

} // namespace quillane::search
