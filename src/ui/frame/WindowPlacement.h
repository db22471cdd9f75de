#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace quillane {

// Where a window of its own (the help) goes beside the frame, so that neither covers the other:
// on the side of the frame with room for it, else both side by side across the screen, the
// frame moved to the screen's left edge and, if need be, narrowed as far as `frameNarrowest`.
// Every rectangle is a window's outer one, the window manager's border and title bar included.
struct SideBySide {
    QRect frame;
    QRect window;
};
SideBySide PlaceSideBySide(const QRect &screen, const QRect &frame, int frameNarrowest, QSize window);

// The same for real windows: `window` (not yet shown) beside `frame`, both moved and sized.
// `remembered` is where the user last left the window, its size kept and its place too unless
// the frame is there now. The window manager's border of a window not yet shown is taken to be
// the frame's.
void PlaceBesideFrame(
    QWidget *frame, int frameNarrowest, QWidget *window, const std::optional<QRect> &remembered);

} // namespace quillane
