#pragma once

class QString;
class QWidget;

namespace quillane {

// Shows `text` on the status line at the bottom of the frame that holds `within`, until the next
// text replaces it: what a command has done, without a box to close.
void ShowOnStatusLine(QWidget *within, const QString &text);

} // namespace quillane
