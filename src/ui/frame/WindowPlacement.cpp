#include "WindowPlacement.h"

#include "ui/card/CardWindow.h"
#include "ui/platform/Twips.h"

#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace quillane {

namespace {

// The frame's top left corner on the screen, in twips.
constexpr int FrameLeft = 795;
constexpr int FrameTop = 1545;

// Room right of and below the card in the frame, as the card keeps inside, in twips.
constexpr int CardMargin = 120;

} // namespace

QMdiSubWindow *AddChildWindow(
    QMdiArea *area, QWidget *window, const QString &name, TitleButtons buttons, ChildLife life)
{
    Qt::WindowFlags flags
        = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (buttons != TitleButtons::None)
        flags |= Qt::WindowMinimizeButtonHint;
    if (buttons == TitleButtons::MinimizeMaximize)
        flags |= Qt::WindowMaximizeButtonHint;
    QMdiSubWindow *sub = area->addSubWindow(window, flags);
    sub->setObjectName(name);
    sub->setWindowIcon(CardWindow::icon());
    sub->setAttribute(Qt::WA_DeleteOnClose, life == ChildLife::DeletedOnClose);
    return sub;
}

QRect FrameFirstRect()
{
    return twips::Rect(FrameLeft, FrameTop, 8085, 6840);
}

void PlaceCard(QMdiSubWindow *card)
{
    card->setFixedSize(card->minimumSizeHint());
    card->move(twips::Rect(1440, 870, 0, 0).topLeft());
}

void FitFrameToCard(QMainWindow *frame, const QMdiArea *area, const QMdiSubWindow *card)
{
    frame->centralWidget()->layout()->activate();
    const int margin = twips::ToPixels(CardMargin);
    // Hidden, the area has its size from the layout but its viewport has none yet.
    const QSize around = frame->size() - area->contentsRect().size();
    QSize wanted
        = QSize(card->geometry().right() + 1, card->geometry().bottom() + 1) + QSize(margin, margin) + around;
    // The window manager's border is not known before the frame is shown: keep room for one
    // like the style's own title bar and frame.
    const int border = frame->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const QSize decoration(2 * border, frame->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
    const QRect free = frame->screen()->availableGeometry();
    wanted = wanted.boundedTo(free.size() - decoration).expandedTo(frame->minimumSizeHint());
    QPoint corner = twips::Rect(FrameLeft, FrameTop, 0, 0).topLeft() + free.topLeft();
    corner.setX(
        std::max(free.left(), std::min(corner.x(), free.right() + 1 - wanted.width() - decoration.width())));
    corner.setY(std::max(
        free.top(), std::min(corner.y(), free.bottom() + 1 - wanted.height() - decoration.height())));
    frame->resize(wanted);
    frame->move(corner); // the corner of the frame's border, where the window manager has one
    // Hidden, the frame gets no resize event yet: lay it out at once for the list.
    for (QLayout *each : { frame->layout(), frame->centralWidget()->layout() }) {
        each->invalidate();
        each->activate();
    }
}

int FrameWidthForCard(const QWidget *frame, const QMdiArea *area, const QMdiSubWindow *card)
{
    return card->geometry().right() + 1 + twips::ToPixels(CardMargin) + frame->width()
        - area->contentsRect().width();
}

void PlaceList(const QMdiArea *area, QMdiSubWindow *list)
{
    const QSize client = area->contentsRect().size();
    const float height = static_cast<float>(client.height()) * 3.0f / 4.0f;
    list->setGeometry(0, 0, client.width(), static_cast<int>(height));
}

void PlaceFind(const QMdiArea *area, QMdiSubWindow *find)
{
    const QRect place = twips::Rect(0, 0, 5400, 4200);
    find->setGeometry(
        std::max(0, area->contentsRect().width() - place.width()), 0, place.width(), place.height());
}

void PlaceDrill(QMdiSubWindow *drill)
{
    // Its usual place and size, grown where the set-up needs more room (a larger font, the
    // reading-aloud choices) so that no choice is drawn over another.
    const QRect place = twips::Rect(240, 240, 6600, 5400);
    drill->setGeometry(QRect(place.topLeft(), place.size().expandedTo(drill->sizeHint())));
}

void ScrollIntoView(QMdiArea *area, const QWidget *widget)
{
    const QRect shown(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
    auto scroll = [](QScrollBar *bar, int low, int high, int extent) {
        int by = 0;
        if (high > extent)
            by = high - extent;
        if (low - by < 0)
            by = low;
        bar->setValue(bar->value() + by);
    };
    scroll(area->horizontalScrollBar(), shown.left(), shown.right() + 1, area->viewport()->width());
    scroll(area->verticalScrollBar(), shown.top(), shown.bottom() + 1, area->viewport()->height());
}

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
