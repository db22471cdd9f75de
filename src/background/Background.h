#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class QThreadPool;

// The one way the program works beside the window: a function runs on the program's thread pool
// and hands its result, moved, to a callback that runs on the caller's thread once it ends. The
// callback belongs to a context object: once that is gone, it never runs, so nothing runs after
// its window is closed. The work and the callback share nothing but the result they pass.
namespace quillane::background {

// The pool the program's background work runs on.
QThreadPool &Pool();
// Runs `task` there.
void Start(std::function<void()> task);

template <typename Work, typename Done> void Run(QObject *context, Work work, Done done)
{
    using Result = std::invoke_result_t<Work &>;
    static_assert(!std::is_void_v<Result>, "the work hands a result to the callback");
    auto promise = std::make_shared<QPromise<Result>>();
    auto *watcher = new QFutureWatcher<Result>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
        [watcher, context, done = std::move(done)]() mutable {
            // Once only, and the callback from the event loop, not from within the watcher's own
            // event: it may open a modal window, whose event loop may deliver the watcher's end
            // again or delete the watcher while its event is still being handled. It still runs
            // only while its context lives.
            QObject::disconnect(watcher, &QFutureWatcherBase::finished, nullptr, nullptr);
            auto result = std::make_shared<Result>(watcher->future().takeResult());
            auto callback = std::make_shared<Done>(std::move(done));
            watcher->deleteLater();
            QMetaObject::invokeMethod(
                context, [result, callback] { (*callback)(std::move(*result)); }, Qt::QueuedConnection);
        });
    watcher->setFuture(promise->future());
    promise->start();
    Start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
}

} // namespace quillane::background
