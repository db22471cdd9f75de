#include "WindowPlacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace quillane {

SideBySide PlaceSideBySide(const QRect &screen, const QRect &frame, int frameNarrowest, QSize window)
{
    window = window.boundedTo(screen.size());
    QRect placedFrame = frame;
    int x = 0;
    if (frame.right() + 1 + window.width() <= screen.right() + 1) {
        x = frame.right() + 1;
    } else if (frame.left() - window.width() >= screen.left()) {
        x = frame.left() - window.width();
    } else {
        // Across the screen: the frame at its left edge, as wide as the window leaves it but
        // never narrower than it may be; the window takes the rest, or its own width at the
        // right edge should the frame need more than the screen gives both.
        const int frameWidth = std::clamp(
            screen.width() - window.width(), std::min(frameNarrowest, frame.width()), frame.width());
        placedFrame = QRect(screen.left(), frame.top(), frameWidth, frame.height());
        x = placedFrame.right() + 1;
        window.setWidth(std::max(screen.right() + 1 - x, std::min(window.width(), screen.width() / 4)));
        x = std::min(x, screen.right() + 1 - window.width());
    }
    const int y = std::clamp(frame.top(), screen.top(), screen.bottom() + 1 - window.height());
    return { placedFrame, QRect(QPoint(x, y), window) };
}

void PlaceBesideFrame(
    QWidget *frame, int frameNarrowest, QWidget *window, const std::optional<QRect> &remembered)
{
    const QRect screen = frame->screen()->availableGeometry();
    const QRect outer = frame->frameGeometry();
    const QMargins border(frame->geometry().left() - outer.left(), frame->geometry().top() - outer.top(),
        outer.right() - frame->geometry().right(), outer.bottom() - frame->geometry().bottom());
    if (remembered) {
        const QRect there = remembered->marginsAdded(border);
        if (screen.contains(there) && !there.intersects(outer)) {
            window->setGeometry(*remembered);
            return;
        }
        window->resize(remembered->size());
    }
    const QSize wanted = window->size().grownBy(border);
    const SideBySide placed
        = PlaceSideBySide(screen, outer, frameNarrowest + border.left() + border.right(), wanted);
    // Placed by their inner rectangles: a window manager keeps those where they are asked to
    // be, while a move of the outer corner can come out shifted by the border.
    if (placed.frame != outer)
        frame->setGeometry(placed.frame.marginsRemoved(border));
    window->setGeometry(placed.window.marginsRemoved(border));
}

} // namespace quillane
