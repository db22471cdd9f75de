#pragma once

class QWidget;

namespace quillane {

class Prompts;

// 練習 › 記録から調整: fits the schedule's weights to the answer log away from the window, a
// progress dialog over `parent` that can stop it, then shows both log losses and offers to apply
// the fitted weights or to go back to the defaults. Returns at once; `prompts` tells what was done.
void TuneFromLogCommand(QWidget *parent, Prompts &prompts);

} // namespace quillane
