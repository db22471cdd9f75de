#include "MainFrame.h"

#include "RecordBarWidget.h"

#include "search/FormSearch.h"
#include "state/Commands.h"
#include "state/Lifecycle.h"
#include "state/Messages.h"
#include "state/RecordState.h"
#include "ui/card/CardWindow.h"
#include "ui/csv/CsvCommands.h"
#include "ui/find/FindWindow.h"
#include "ui/list/ListWindow.h"
#include "ui/list/VerbGrid.h"
#include "ui/platform/Colors.h"
#include "ui/platform/CommandButton.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/ProcessEnd.h"
#include "ui/platform/Twips.h"
#include "ui/print/PrintCommands.h"
#include "ui/print/WidgetPrintDialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace quillane {

namespace {

using colors::Blue;

struct ToolbarButton {
    int left, width;
    const char16_t *caption;
};

const ToolbarButton ToolbarButtons[] = {
    { 0, 1335, u"活用形一覧" },
    { 1320, 1455, u"活用形表示" },
    { 2760, 1455, u"活用形登録" },
    { 4200, 1335, u"終了" },
};

// The toolbar's decoration: a quill over an open book, in white on blue.
QPixmap Decoration()
{
    QPixmap pixmap(twips::ToPixels(615), twips::ToPixels(495));
    pixmap.fill(Blue);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawLine(6, 26, 20, 22);
    painter.drawLine(20, 22, 34, 26);
    painter.drawLine(6, 26, 6, 15);
    painter.drawLine(34, 26, 34, 15);
    painter.drawLine(20, 22, 20, 12);
    painter.setPen(QPen(colors::LightYellow, 2));
    painter.drawLine(14, 20, 32, 3);
    return pixmap;
}

} // namespace

MainFrame::MainFrame(ProgramEnd endProgram, Prompts *prompts)
    : endProgram_(endProgram ? std::move(endProgram) : ProgramEnd(EndProcessNow)), messageBoxes_(this),
      prompts_(prompts ? prompts : &messageBoxes_)
{
    setObjectName(QStringLiteral("mdiMain"));
    setWindowTitle(messages::FrameCaption());
    setWindowIcon(CardWindow::icon());
    setGeometry(twips::Rect(795, 1545, 8085, 6840));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolbar());
    area_ = new QMdiArea(central);
    area_->setObjectName(QStringLiteral("mdiArea"));
    area_->setBackground(Blue);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(area_, 1);
    bar_ = new RecordBarWidget(central);
    layout->addWidget(bar_);
    setCentralWidget(central);
    buildMenus();

    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        if (window && window == cardSub_)
            card_->activated();
    });
    // Whatever moves the focus to a box (Enter, Tab, a click, a command), the box comes into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (card_ && now && card_->isAncestorOf(now))
            scrollIntoView(now);
    });
}

MainFrame::~MainFrame()
{
    // The shared state must not outlive the frame's windows.
    ReleaseSharedState(this);
    // Destroying the windows moves the focus; the frame is no longer there to follow it.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

QWidget *MainFrame::buildToolbar()
{
    auto *toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("Picture1"));
    toolbar->setFixedHeight(twips::ToPixels(495));
    colors::Fill(toolbar, Blue);
    for (int i = 0; i < 4; ++i) {
        const ToolbarButton &place = ToolbarButtons[i];
        auto *button = new CommandButton(QString::fromUtf16(place.caption), toolbar);
        button->setObjectName(QStringLiteral("cmdSelectForm_%1").arg(i));
        button->setGeometry(twips::Rect(place.left, 0, place.width, 420));
        button->setFont(fonts::PGothic(9.75));
        connect(button, &QPushButton::clicked, this, [i] { SelectForm(static_cast<FormCommand>(i)); });
        toolbarButtons_[static_cast<std::size_t>(i)] = button;
    }
    // The find command on the toolbar's right, apart from the four that switch the windows.
    auto *find = new QPushButton(QStringLiteral("検索"), toolbar);
    find->setObjectName(QStringLiteral("cmdFind"));
    find->setGeometry(twips::Rect(5640, 0, 855, 420));
    find->setFont(fonts::PGothic(9.75));
    find->setAutoDefault(false);
    connect(find, &QPushButton::clicked, this, &MainFrame::showFind);
    auto *decoration = new QLabel(toolbar);
    decoration->setObjectName(QStringLiteral("Picture3"));
    decoration->setGeometry(twips::Rect(6600, 0, 615, 495));
    decoration->setPixmap(Decoration());
    return toolbar;
}

void MainFrame::buildMenus()
{
    auto addItem = [this](QMenu *menu, const char *name, const char16_t *caption, QKeySequence shortcut,
                       std::function<void()> action) {
        QAction *item = menu->addAction(QString::fromUtf16(caption));
        item->setObjectName(QLatin1String(name));
        item->setShortcut(shortcut);
        item->setShortcutContext(Qt::ApplicationShortcut);
        connect(item, &QAction::triggered, this, std::move(action));
    };
    auto addMenu = [this](const char *name, const char16_t *caption) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf16(caption));
        menu->setObjectName(QLatin1String(name));
        return menu;
    };

    QMenu *file = addMenu("mnuF", u"ファイル(&F)");
    addItem(file, "mnuFE", u"CSV に書き出す(&E)...", {}, [this] { ExportCsvCommand(this); });
    addItem(file, "mnuFI", u"CSV から読み込む(&I)...", {}, [this] { ImportCsvCommand(this); });
    addItem(file, "mnuFP", u"印刷(&P)...", QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
        WidgetPrintDialogs dialogs(this);
        PrintCommand(dialogs);
    });
    addItem(file, "mnuFD", u"PDF に書き出す(&D)...", {}, [this] {
        WidgetPrintDialogs dialogs(this);
        ExportPdfCommand(dialogs);
    });
    file->addSeparator();
    addItem(file, "mnuFX", u"終了(&X)", {}, [] { SelectForm(FormCommand::Exit); });

    QMenu *edit = addMenu("mnuE", u"編集(&E)");
    addItem(edit, "mnuET", u"切り取り(&T)", QKeySequence(Qt::CTRL | Qt::Key_X),
        [this] { CutCommand(editTarget(), clipboard_); });
    addItem(edit, "mnuEC", u"コピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C),
        [this] { CopyCommand(editTarget(), clipboard_); });
    addItem(edit, "mnuEP", u"貼り付け(&P)", QKeySequence(Qt::CTRL | Qt::Key_V),
        [this] { PasteCommand(editTarget(), clipboard_); });
    addItem(edit, "mnuEF", u"検索(&F)...", QKeySequence(Qt::CTRL | Qt::Key_F), [this] { showFind(); });

    QMenu *insert = addMenu("mnuEI", u"挿入(&I)");
    addItem(insert, "mnuIC", u"活用形登録(&C)", {}, [] { SelectForm(FormCommand::NewCard); });

    QMenu *view = addMenu("mnuV", u"表示(&V)");
    addItem(view, "mnuVT", u"活用形一覧(&T)", {}, [] { SelectForm(FormCommand::ShowList); });
    addItem(view, "mnuVC", u"活用形表示(&C)", {}, [] { SelectForm(FormCommand::ShowCard); });
}

TextTarget *MainFrame::editTarget() const
{
    // The active control of the active child window, when it is one of the card's boxes.
    QMdiSubWindow *active = area_->currentSubWindow();
    if (!active || active != cardSub_ || active->isMinimized())
        return nullptr;
    return card_->editTarget();
}

bool MainFrame::load()
{
    // Lay the frame out before it is shown, so the list can size itself from the client area.
    layout()->activate();
    centralWidget()->layout()->activate();
    ResetSharedState(this, prompts_);
    return Startup();
}

CardBoxes &MainFrame::card()
{
    if (!card_)
        createCard();
    return *card_;
}

ListGrid &MainFrame::list()
{
    if (!list_)
        createList();
    return *list_->grid();
}

RecordBar &MainFrame::recordBar()
{
    return *bar_;
}

void MainFrame::createCard()
{
    card_ = new CardWindow;
    cardSub_ = area_->addSubWindow(card_,
        Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint);
    cardSub_->setObjectName(QStringLiteral("frmCardWindow"));
    cardSub_->setWindowIcon(CardWindow::icon());
    cardSub_->setOption(QMdiSubWindow::RubberBandResize, false);
    // The card's window is as large as the card and its border: the card never scrolls inside it.
    const QRect placed = twips::Rect(1440, 870, 0, 0);
    cardSub_->setFixedSize(cardSub_->minimumSizeHint());
    cardSub_->move(placed.topLeft());
    fitToCard();
    cardSub_->show();
    CardLoadHandler();
}

void MainFrame::fitToCard()
{
    // The frame's first size: the whole card, where it is placed, with the toolbar and the
    // record bar, as far as the screen's free area allows. The card is made before the list,
    // which then takes its size from the client area this leaves.
    centralWidget()->layout()->activate();
    const int margin = twips::ToPixels(120); // right of and below the card, as the card keeps inside
    // Hidden, the area has its size from the layout but its viewport has none yet.
    const QSize around = size() - area_->contentsRect().size();
    QSize wanted = QSize(cardSub_->geometry().right() + 1, cardSub_->geometry().bottom() + 1)
        + QSize(margin, margin) + around;
    // The window manager's border is not known before the frame is shown: keep room for one
    // like the style's own title bar and frame.
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const QSize decoration(2 * border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
    const QRect free = screen()->availableGeometry();
    wanted = wanted.boundedTo(free.size() - decoration).expandedTo(minimumSizeHint());
    QPoint corner = twips::Rect(795, 1545, 0, 0).topLeft() + free.topLeft();
    corner.setX(
        std::max(free.left(), std::min(corner.x(), free.right() + 1 - wanted.width() - decoration.width())));
    corner.setY(std::max(
        free.top(), std::min(corner.y(), free.bottom() + 1 - wanted.height() - decoration.height())));
    resize(wanted);
    move(corner); // the corner of the frame's border, where the window manager has one
    // Hidden, the frame gets no resize event yet: lay it out at once for the list.
    for (QLayout *each : { layout(), centralWidget()->layout() }) {
        each->invalidate();
        each->activate();
    }
}

void MainFrame::scrollIntoView(QWidget *widget)
{
    // Scrolls the MDI area just enough to show the widget whole (its top-left corner first,
    // should it be larger than the area).
    const QRect shown(widget->mapTo(area_->viewport(), QPoint(0, 0)), widget->size());
    auto scroll = [](QScrollBar *bar, int low, int high, int extent) {
        int by = 0;
        if (high > extent)
            by = high - extent;
        if (low - by < 0)
            by = low;
        bar->setValue(bar->value() + by);
    };
    scroll(area_->horizontalScrollBar(), shown.left(), shown.right() + 1, area_->viewport()->width());
    scroll(area_->verticalScrollBar(), shown.top(), shown.bottom() + 1, area_->viewport()->height());
}

void MainFrame::createList()
{
    list_ = new ListWindow;
    listSub_ = area_->addSubWindow(list_);
    listSub_->setObjectName(QStringLiteral("frmTableWindow"));
    // Placed at the top left, as wide as the frame's client area and three quarters as high.
    const QSize client = area_->contentsRect().size();
    const float height = static_cast<float>(client.height()) * 3.0f / 4.0f;
    listSub_->setGeometry(0, 0, client.width(), static_cast<int>(height));
    listSub_->show();
    VerbGrid *grid = list_->grid();
    grid->beginBuild();
    ListLoadHandler(*grid);
    grid->endBuild();
}

void MainFrame::createFind()
{
    find_ = new FindWindow(
        [this](const search::Found &found) {
            if (OpenRecord(found.record))
                card_->focusBox(found.field, found.match.start, found.match.length);
        },
        [this] { putFindAway(); });
    findSub_ = area_->addSubWindow(
        find_, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    findSub_->setObjectName(QStringLiteral("frmFindWindow"));
    findSub_->setWindowIcon(CardWindow::icon());
    // At the top right of the client area, beside the card rather than over its first boxes.
    const QRect place = twips::Rect(0, 0, 5400, 4200);
    findSub_->setGeometry(
        std::max(0, area_->contentsRect().width() - place.width()), 0, place.width(), place.height());
}

void MainFrame::showFind()
{
    if (!find_)
        createFind();
    findSub_->show();
    area_->setActiveSubWindow(findSub_);
    find_->focusQuery();
}

void MainFrame::putFindAway()
{
    findSub_->hide();
    // The child window used last before it becomes active again.
    for (QMdiSubWindow *other : area_->subWindowList(QMdiArea::ActivationHistoryOrder)) {
        if (other != findSub_ && !other->isMinimized())
            area_->setActiveSubWindow(other);
    }
}

void MainFrame::setState(QMdiSubWindow *window, WindowState state)
{
    QMdiArea *area = window->mdiArea();
    if (state == WindowState::Minimized) {
        const bool hadFocus = window->isAncestorOf(QApplication::focusWidget());
        window->showMinimized();
        // As in any MDI frame, minimizing the active child activates one still open.
        QMdiSubWindow *next = nullptr;
        if (area->activeSubWindow() == window || area->currentSubWindow() == window) {
            for (QMdiSubWindow *other : area->subWindowList(QMdiArea::ActivationHistoryOrder)) {
                if (other != window && !other->isMinimized() && !other->isHidden()) {
                    area->setActiveSubWindow(other);
                    next = other;
                }
            }
        }
        // The keyboard never stays in a window put away, where typing would change what the
        // user cannot see: it goes to the window now in front, or to the area itself.
        if (hadFocus || window->isAncestorOf(QApplication::focusWidget())) {
            if (next && next->widget())
                next->widget()->setFocus(Qt::OtherFocusReason);
            else
                area->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // Restoring a child window also brings it to the front and activates it.
    if (window->isMinimized() || window->isMaximized() || !window->isVisible())
        window->showNormal();
    area->setActiveSubWindow(window);
}

void MainFrame::setCardState(WindowState state)
{
    card();
    setState(cardSub_, state);
}

void MainFrame::setListState(WindowState state)
{
    list();
    setState(listSub_, state);
}

void MainFrame::endProgram(int exitCode)
{
    endProgram_(exitCode);
}

bool MainFrame::focusNextPrevChild(bool next)
{
    // The frame's own controls take Tab among themselves: the record bar, then the toolbar's
    // buttons. The child windows keep their own cycles.
    std::array<QWidget *, 5> cycle { bar_->scrollBar() };
    std::copy(toolbarButtons_.begin(), toolbarButtons_.end(), cycle.begin() + 1);
    const auto at = std::find(cycle.begin(), cycle.end(), QApplication::focusWidget());
    if (at == cycle.end())
        return QMainWindow::focusNextPrevChild(next);
    const auto position = static_cast<std::size_t>(at - cycle.begin());
    const std::size_t step = next ? 1 : cycle.size() - 1;
    cycle[(position + step) % cycle.size()]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void MainFrame::closeEvent(QCloseEvent *event)
{
    // Nothing is saved unless the user asks to save the card's edits; no child window's close
    // handler runs. The frame stays when the user cancels or the save fails.
    if (FrameCloseHandler())
        event->accept();
    else
        event->ignore();
}

} // namespace quillane
