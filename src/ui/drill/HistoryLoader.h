#pragma once

#include <functional>

class QMdiArea;
class QWidget;

namespace quillane {

class Prompts;

// What the history window's list of 苦手 forms does with one: opens its box on the card, and
// checks its verb against the reference.
struct LeechActions {
    std::function<void(int record, int field)> openOnCard;
    std::function<void(int record, int field)> checkVerb;
};

// 練習 › 練習の記録: the drill's history in a window of `area`, made afresh from the progress file
// and the answer log as they are now (one such window at a time), in front. The window's module
// is loaded the first time; when it cannot be, the user is told through `prompts` and nothing
// opens.
void ShowHistoryWindow(QMdiArea *area, Prompts &prompts, const LeechActions &actions = {});
// Closes the history window of `area`, if one is open.
void CloseHistoryWindow(QMdiArea *area);

} // namespace quillane
