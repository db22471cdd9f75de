#include "background/Background.h"

#include <QEventLoop>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>

using namespace quillane;

class TestBackground : public QObject {
    Q_OBJECT

private slots:
    // The work runs off the caller's thread; its result, moved, comes back on the caller's.
    void theResultComesBackOnTheCallersThread()
    {
        QObject context;
        QThread *worked = nullptr;
        QThread *calledBack = nullptr;
        std::optional<int> got;
        background::Run(
            &context,
            [&worked] {
                worked = QThread::currentThread();
                return std::make_unique<int>(7);
            },
            [&](std::unique_ptr<int> result) {
                calledBack = QThread::currentThread();
                got = *result;
            });
        QVERIFY(!got); // never before the caller's thread takes events
        QTRY_COMPARE(got, std::optional<int>(7));
        QVERIFY(worked && worked != QThread::currentThread());
        QCOMPARE(calledBack, QThread::currentThread());
    }

    // A callback may run an event loop of its own, as a modal window does, that deletes what was
    // put away for deletion: the helper's own objects are not among what it still uses.
    void aCallbackMayRunAnEventLoop()
    {
        QObject context;
        bool done = false;
        background::Run(
            &context, [] { return 1; },
            [&done](int) {
                QEventLoop loop;
                QTimer::singleShot(10, &loop, &QEventLoop::quit);
                loop.exec();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                done = true;
            });
        QTRY_VERIFY(done);
        QTest::qWait(20);
        QVERIFY(context.children().isEmpty());
    }

    // Once its context is gone the callback never runs, though the work ends.
    void noCallbackAfterItsContextIsGone()
    {
        bool calledBack = false;
        std::atomic<bool> ended = false;
        auto context = std::make_unique<QObject>();
        background::Run(
            context.get(),
            [&ended] {
                QThread::msleep(50);
                ended = true;
                return 0;
            },
            [&calledBack](int) { calledBack = true; });
        context.reset();
        QTRY_VERIFY(ended.load());
        QTest::qWait(50);
        QVERIFY(!calledBack);
    }
};

QTEST_GUILESS_MAIN(TestBackground)
#include "tst_background.moc"
