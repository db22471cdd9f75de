#pragma once

class QMdiArea;
class QWidget;

namespace quillane {

class Prompts;

// 練習 › 練習の記録: the drill's history in a window of `area`, made afresh from the progress file
// and the answer log as they are now (one such window at a time), in front. The window's module
// is loaded the first time; when it cannot be, the user is told through `prompts` and nothing
// opens.
void ShowHistoryWindow(QMdiArea *area, Prompts &prompts);

} // namespace quillane
