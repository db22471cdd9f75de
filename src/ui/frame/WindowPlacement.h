#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QString;
class QWidget;

// Where the frame and its windows go and how large they are, so that the frame keeps only its
// commands.
namespace quillane {

// The buttons on a child window's title bar besides its close box.
enum class TitleButtons { None, Minimize, MinimizeMaximize };
// Whether a child window, once closed, is gone for good or only put away.
enum class ChildLife { Kept, DeletedOnClose };

// `window` as a child window of `area`, named `name`, with the program's icon; not yet shown.
QMdiSubWindow *AddChildWindow(
    QMdiArea *area, QWidget *window, const QString &name, TitleButtons buttons, ChildLife life);

// The frame's place and size before the card fits it.
QRect FrameFirstRect();

// The card's window, as large as the card and its border so that the card never scrolls inside
// it, at its place in the frame's area.
void PlaceCard(QMdiSubWindow *card);

// The frame's first size: the whole card, where it is placed, with the toolbar and the record
// bar, as far as the screen's free area allows. The card is made before the list, which then
// takes its size from the client area this leaves; `frame` is laid out at once, hidden.
void FitFrameToCard(QMainWindow *frame, const QMdiArea *area, const QMdiSubWindow *card);

// The frame's width that shows the whole card, its border and margin included.
int FrameWidthForCard(const QWidget *frame, const QMdiArea *area, const QMdiSubWindow *card);

// The list's window at the top left, as wide as the area and three quarters as high.
void PlaceList(const QMdiArea *area, QMdiSubWindow *list);
// The find window at the top right of the area, beside the card rather than over its first boxes.
void PlaceFind(const QMdiArea *area, QMdiSubWindow *find);
// The drill's window near the area's top left corner.
void PlaceDrill(QMdiSubWindow *drill);

// Scrolls `area` just enough to show `widget` whole (its top-left corner first, should it be
// larger than the area).
void ScrollIntoView(QMdiArea *area, const QWidget *widget);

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
