#pragma once

#include "AnswerLog.h"
#include "Drill.h"
#include "Fit.h"
#include "Memory.h"

#include <QString>

#include <functional>
#include <optional>

// 練習 › 記録から調整: the memory model's weights fitted to the learner's own answer log, shown
// against the defaults, and kept in the settings when the learner applies them. The schedule runs
// on the kept weights.
namespace quillane::drill {

// The weights the schedule runs on: those applied from a fit, else the defaults.
Parameters KeptParameters();
// Whether fitted weights are kept, rather than the defaults.
bool FittedParametersKept();
void KeepParameters(const Parameters &w);
// "既定に戻す": the defaults again.
void RestoreDefaultParameters();

// What a fit of the log came to.
struct Tuning {
    enum class Status {
        Fitted, // `report` holds both log losses
        TooShort, // `shortfall` says how many more answers and forms it needs
        Unreadable, // the log is not one this program wrote: left as it is
        Stopped, // the learner stopped it
    } status
        = Status::TooShort;
    FitShortfall shortfall;
    std::optional<FitReport> report;

    // The fitted weights may be applied: they foresee the held-out answers better.
    bool applicable() const { return report && report->better(); }
};

// Reads the whole log at `logPath` and fits it, its answers graded under `pacing`, new forms
// starting from their siblings as the drill starts them. Runs away from the window: it touches
// nothing shared. `going` as FitParameters.
Tuning TuneFromLog(const QString &logPath, const Pacing &pacing, const std::function<bool(double)> &going);

// The log's answers as the fit and the history window's predictions read them: each graded as
// the drill grades it under `pacing`. A line of the older log, which holds no answer's time, is
// never quick.
std::vector<GradedAnswer> GradedAnswers(const std::vector<LoggedAnswer> &log, const Pacing &pacing);

namespace messages {
QString TuningTitle();
QString TuningProgress();
// What the command found, for its dialog: both log losses, and whether the fit is applied.
QString TuningText(const Tuning &tuning, bool fittedKept);
QString TuningApplied();
QString TuningRestored();
} // namespace messages

} // namespace quillane::drill
