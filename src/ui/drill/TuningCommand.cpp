#include "TuningCommand.h"

#include "drill/AnswerLog.h"
#include "drill/Choices.h"
#include "drill/Tuning.h"
#include "state/Messages.h"
#include "state/Views.h"
#include "ui/platform/ProgressWindow.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

namespace quillane {

namespace {

using drill::Tuning;

// Runs `work` on Qt's thread pool, then `done` with its result on the window's thread. The one
// place the fit leaves the window's thread, so that a shared helper for background work can take
// its place in one step.
void InBackground(std::function<Tuning()> work, std::function<void(Tuning)> done)
{
    QThreadPool::globalInstance()->start([work = std::move(work), done = std::move(done)]() mutable {
        Tuning result = work();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [result = std::move(result), done = std::move(done)] { done(result); }, Qt::QueuedConnection);
    });
}

// What the fit shows of itself across threads: how far it is, in thousandths, and whether to stop.
struct FitProgress {
    std::atomic<int> done { 0 };
    std::atomic<bool> stop { false };
};
constexpr int Steps = 1000;

void ShowTuning(QWidget *parent, Prompts &prompts, const Tuning &tuning)
{
    const bool kept = drill::FittedParametersKept();
    QMessageBox box(QMessageBox::NoIcon, messages::AppTitle(), drill::messages::TuningText(tuning, kept),
        QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("dlgTuning"));
    box.setTextFormat(Qt::PlainText);
    QPushButton *apply
        = tuning.applicable() ? box.addButton(QStringLiteral("適用"), QMessageBox::AcceptRole) : nullptr;
    QPushButton *restore
        = kept ? box.addButton(QStringLiteral("既定に戻す"), QMessageBox::ResetRole) : nullptr;
    QPushButton *close = box.addButton(QStringLiteral("閉じる"), QMessageBox::RejectRole);
    box.setDefaultButton(apply ? apply : close);
    box.setEscapeButton(close);
    box.exec();
    if (apply && box.clickedButton() == apply) {
        drill::KeepParameters(tuning.report->fitted);
        prompts.inform(drill::messages::TuningApplied());
    } else if (restore && box.clickedButton() == restore) {
        drill::RestoreDefaultParameters();
        prompts.inform(drill::messages::TuningRestored());
    }
}

} // namespace

void TuneFromLogCommand(QWidget *parent, Prompts &prompts)
{
    const QString logPath = drill::AnswerLogPath();
    const drill::Pacing pacing = drill::LoadChoices().pacing;
    auto progress = std::make_shared<FitProgress>();
    auto window = std::make_shared<ProgressWindow>(parent);
    window->start({ drill::messages::TuningProgress(), Steps, true, std::chrono::milliseconds(0),
        QStringLiteral("dlgTuningProgress") });
    // The dialog follows the fit a few times a second; its cancel button is read then too.
    auto *poll = new QTimer(parent);
    QObject::connect(poll, &QTimer::timeout, poll, [progress, window] {
        if (!window->advance(progress->done))
            progress->stop = true;
    });
    poll->start(50);
    // A frame closed while the fit runs stops it: the program does not wait out a whole fit.
    QObject::connect(parent, &QObject::destroyed, [progress] { progress->stop = true; });
    InBackground(
        [logPath, pacing, progress] {
            return drill::TuneFromLog(logPath, pacing, [progress](double done) {
                progress->done = int(done * Steps);
                return !progress->stop;
            });
        },
        [parent = QPointer<QWidget>(parent), &prompts, poll = QPointer<QTimer>(poll), window](
            const Tuning &tuning) {
            delete poll.data();
            window->close();
            if (parent)
                ShowTuning(parent, prompts, tuning);
        });
}

} // namespace quillane
