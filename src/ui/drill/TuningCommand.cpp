#include "TuningCommand.h"

#include "background/Background.h"
#include "drill/AnswerLog.h"
#include "drill/Choices.h"
#include "drill/Tuning.h"
#include "state/Messages.h"
#include "state/Views.h"
#include "ui/platform/ProgressWindow.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>
#include <utility>

namespace quillane {

namespace {

using drill::Tuning;

// What the fit shows of itself across threads: how far it is, in thousandths, and whether to
// stop. Its result is handed over on the window's thread.
struct FitRun {
    std::atomic<int> done { 0 };
    std::atomic<bool> stop { false };
    std::optional<Tuning> result;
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
    auto run = std::make_shared<FitRun>();
    auto window = std::make_shared<ProgressWindow>(parent);
    window->start({ drill::messages::TuningProgress(), Steps, true, std::chrono::milliseconds(0),
        QStringLiteral("dlgTuningProgress") });
    // The dialog follows the fit a few times a second and its cancel button is read then. The
    // end is taken here too, once the dialog has handled its events: the result may be handed
    // over while the dialog takes them, and the dialog must not be closed from within itself.
    auto *poll = new QTimer(parent);
    QObject::connect(poll, &QTimer::timeout, poll, [run, window, poll, parent, &prompts] {
        if (!window->advance(run->done))
            run->stop = true;
        if (!run->result)
            return;
        poll->stop();
        poll->deleteLater();
        window->close();
        ShowTuning(parent, prompts, *run->result);
    });
    poll->start(50);
    // A frame closed while the fit runs stops it: the program does not wait out a whole fit.
    QObject::connect(parent, &QObject::destroyed, [run] { run->stop = true; });
    // The callback belongs to the timer: once the frame and its timer are gone, it never runs.
    background::Run(
        poll,
        [logPath, pacing, run] {
            return drill::TuneFromLog(logPath, pacing, [run](double done) {
                run->done = static_cast<int>(done * Steps);
                return !run->stop;
            });
        },
        [run](Tuning tuning) { run->result = std::move(tuning); });
}

} // namespace quillane
