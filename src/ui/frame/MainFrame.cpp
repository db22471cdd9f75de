#include "MainFrame.h"

#include "Pronounce.h"
#include "RecordBarWidget.h"
#include "WindowPlacement.h"

#include "ChildWindow.h"

#include "reference/ReferenceMessages.h"
#include "search/FormSearch.h"
#include "speech/Speech.h"
#include "state/Commands.h"
#include "state/Lifecycle.h"
#include "state/Messages.h"
#include "state/RecordState.h"
#include "ui/card/CardWindow.h"
#include "ui/card/VerbBox.h"
#include "ui/classroom/LearnersDialog.h"
#include "ui/csv/CsvCommands.h"
#include "ui/drill/DrillWindow.h"
#include "ui/drill/HistoryLoader.h"
#include "ui/drill/TuningCommand.h"
#include "ui/find/FindWindow.h"
#include "ui/help/HelpWindow.h"
#include "ui/list/ListWindow.h"
#include "ui/list/VerbGrid.h"
#include "ui/platform/Colors.h"
#include "ui/platform/CommandButton.h"
#include "ui/platform/FocusStyle.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/ProcessEnd.h"
#include "ui/platform/ProgramSpeech.h"
#include "ui/platform/StatusLine.h"
#include "ui/platform/Twips.h"
#include "ui/print/PrintCommands.h"
#include "ui/print/WidgetPrintDialogs.h"
#include "ui/reference/ReferenceCommands.h"
#include "ui/reference/ReferenceLibrary.h"
#include "ui/voice/VoiceDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace quillane {

namespace {

using colors::Blue;

// The two reference commands need the reference installed and loadable, and wait while it
// loads.
Availability ReferenceAvailability()
{
    if (!reference::Available())
        return { false, reference::messages::Missing() };
    const reference::Loader &loader = reference::Loader::instance();
    if (loader.loading())
        return { false, reference::messages::Loading() };
    if (!loader.failure().isEmpty())
        return { false, loader.failure() };
    return {};
}

Availability SpeechAvailability()
{
    const speech::CommandState state = speech::SpeechCommandState(ProgramSpeaker());
    return { state.enabled, state.toolTip };
}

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

// The frame's menus, left to right. An action names the menu it sits in.
struct FrameMenu {
    const char *name;
    const char16_t *caption;
};

const FrameMenu FrameMenus[] = {
    { "mnuF", u"ファイル(&F)" },
    { "mnuE", u"編集(&E)" },
    { "mnuEI", u"挿入(&I)" },
    { "mnuV", u"表示(&V)" },
    { "mnuR", u"練習(&R)" },
    { "mnuH", u"ヘルプ(&H)" },
};

} // namespace

MainFrame::MainFrame(ProgramEnd endProgram, Prompts *prompts)
    : endProgram_(endProgram ? std::move(endProgram) : ProgramEnd(EndProcessNow)), messageBoxes_(this),
      prompts_(prompts ? prompts : &messageBoxes_)
{
    fonts::UseInterfaceFace();
    UseFocusStyle();
    setObjectName(QStringLiteral("mdiMain"));
    setWindowTitle(messages::FrameCaption());
    setWindowIcon(CardWindow::icon());
    setGeometry(FrameFirstRect());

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
    // Made with the frame, so that the first message does not shrink the area under the card.
    statusBar()->setObjectName(QStringLiteral("statusLine"));
    buildMenus();
    // While the reference loads, its commands wait disabled and the status line says so.
    reference::Loader &reference = reference::Loader::instance();
    connect(&reference, &reference::Loader::loadingChanged, this, [this, &reference] {
        showAvailability(Command::CheckReference);
        showAvailability(Command::FillFromReference);
        ShowOnStatusLine(this, reference.loading() ? reference::messages::Loading() : QString());
    });
    connect(&reference, &reference::Loader::failed, this,
        [this](const QString &message) { prompts_->inform(message); });
    // The speech learns in the background whether it can speak French: the command follows.
    connect(&ProgramSpeechNews(), &SpeechNews::availabilityChanged, this, [this] {
        showAvailability(Command::Pronounce);
        showAvailability(Command::VoiceSettings);
    });

    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        if (window && window == cardSub_)
            card_->activated();
    });
    // Whatever moves the focus to a box (Enter, Tab, a click, a command), the box comes into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (card_ && now && card_->isAncestorOf(now)) {
            ScrollIntoView(area_, now);
            card_->focusTaken(now);
        }
    });
    qApp->installEventFilter(this);
}

MainFrame::~MainFrame()
{
    // The shared state must not outlive the frame's windows.
    ReleaseSharedState(this);
    // Destroying the windows moves the focus; the frame is no longer there to follow it.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    qApp->removeEventFilter(this);
}

// Every command of the frame, in the order of its menus: its menu, its item, its key, for those
// on the toolbar its button (placed in twips), and when it can be used. One row per command.
const MainFrame::Action MainFrame::Actions[] = {
    { Command::ExportCsv, Menu::File, "mnuFE", u"CSV に書き出す(&E)...", NoKey, {}, false,
        [](MainFrame &f) { ExportCsvCommand(&f); } },
    { Command::ImportCsv, Menu::File, "mnuFI", u"CSV から読み込む(&I)...", NoKey, {}, false,
        [](MainFrame &f) { ImportCsvCommand(&f); } },
    { Command::Print, Menu::File, "mnuFP", u"印刷(&P)...", Qt::CTRL | Qt::Key_P, {}, false,
        [](MainFrame &f) {
            WidgetPrintDialogs dialogs(&f);
            PrintCommand(dialogs);
        } },
    { Command::ExportPdf, Menu::File, "mnuFD", u"PDF に書き出す(&D)...", NoKey, {}, false,
        [](MainFrame &f) {
            WidgetPrintDialogs dialogs(&f);
            ExportPdfCommand(dialogs);
        } },
    { Command::Exit, Menu::File, "mnuFX", u"終了(&X)", NoKey, { "cmdSelectForm_3", u"終了", 4200, 1335 },
        true, [](MainFrame &) { SelectForm(FormCommand::Exit); } },
    { Command::Cut, Menu::Edit, "mnuET", u"切り取り(&T)", Qt::CTRL | Qt::Key_X, {}, false,
        [](MainFrame &f) { CutCommand(f.editTarget(), f.clipboard_); } },
    { Command::Copy, Menu::Edit, "mnuEC", u"コピー(&C)", Qt::CTRL | Qt::Key_C, {}, false,
        [](MainFrame &f) { CopyCommand(f.editTarget(), f.clipboard_); } },
    { Command::Paste, Menu::Edit, "mnuEP", u"貼り付け(&P)", Qt::CTRL | Qt::Key_V, {}, false,
        [](MainFrame &f) { PasteCommand(f.editTarget(), f.clipboard_); } },
    { Command::Find, Menu::Edit, "mnuEF", u"検索(&F)...", Qt::CTRL | Qt::Key_F,
        { "cmdFind", u"検索", 5640, 855 }, false, [](MainFrame &f) { f.showFind(); } },
    { Command::CheckReference, Menu::Edit, "mnuEK", u"参照と照合(&K)...", NoKey, {}, false,
        [](MainFrame &f) { ShowReferenceCheck(f); }, ReferenceAvailability },
    { Command::FillFromReference, Menu::Edit, "mnuER", u"参照から入力(&R)", NoKey, {}, false,
        [](MainFrame &f) { FillFromReference(f); }, ReferenceAvailability },
    { Command::Pronounce, Menu::Edit, "mnuEV", u"発音(&P)", Qt::Key_F4, {}, false,
        [](MainFrame &f) { PronounceCommand(f); }, SpeechAvailability },
    { Command::VoiceSettings, Menu::Edit, "mnuEW", u"発音の設定(&V)...", NoKey, {}, false,
        [](MainFrame &f) { ShowVoiceDialog(&f); }, SpeechAvailability },
    { Command::NewCard, Menu::Insert, "mnuIC", u"活用形登録(&C)", NoKey,
        { "cmdSelectForm_2", u"活用形登録", 2760, 1455 }, false,
        [](MainFrame &) { SelectForm(FormCommand::NewCard); } },
    { Command::ShowList, Menu::View, "mnuVT", u"活用形一覧(&T)", NoKey,
        { "cmdSelectForm_0", u"活用形一覧", 0, 1335 }, false,
        [](MainFrame &) { SelectForm(FormCommand::ShowList); } },
    { Command::ShowCard, Menu::View, "mnuVC", u"活用形表示(&C)", NoKey,
        { "cmdSelectForm_1", u"活用形表示", 1320, 1455 }, false,
        [](MainFrame &) { SelectForm(FormCommand::ShowCard); } },
    { Command::GoToNumber, Menu::View, "mnuVG", u"番号を指定して移動(&G)...", Qt::CTRL | Qt::Key_G, {}, false,
        [](MainFrame &) { GoToNumberCommand(); } },
    { Command::StartDrill, Menu::Drill, "mnuRS", u"練習を始める(&S)...", Qt::CTRL | Qt::Key_R,
        { "cmdDrill", u"練習", 7260, 735 }, false, [](MainFrame &f) { f.showDrill(); } },
    { Command::DrillHistory, Menu::Drill, "mnuRL", u"練習の記録(&L)...", NoKey, {}, false,
        [](MainFrame &f) {
            ShowHistoryWindow(f.mdiArea(), *f.prompts_,
                { [&f](int record, int field) { f.openAt(record, field, 0, 0); },
                    [&f](int record, int field) {
                        f.openAt(record, field, 0, 0);
                        ShowReferenceCheck(f, CheckScope::CardVerb);
                    } });
        } },
    { Command::TuneFromLog, Menu::Drill, "mnuRT", u"記録から調整(&T)...", NoKey, {}, false,
        [](MainFrame &f) { TuneFromLogCommand(&f, *f.prompts_); } },
    // Another learner's drill starts afresh: what is open shows the one before.
    { Command::ChooseLearner, Menu::Drill, "mnuRU", u"学習者(&U)...", NoKey, {}, true,
        [](MainFrame &f) {
            ShowLearnersDialog(&f, *f.prompts_, [&f] {
                if (f.drillSub_)
                    f.drillSub_->close();
                CloseHistoryWindow(f.mdiArea());
            });
        } },
    { Command::Help, Menu::Help, "mnuHH", u"使い方(&H)", Qt::Key_F1, {}, false,
        [](MainFrame &f) { f.showHelp(f.helpTopic()); } },
    { Command::About, Menu::Help, "mnuHA", u"バージョン情報(&A)", NoKey, {}, false,
        [](MainFrame &f) { ShowAbout(&f); } },
};

QWidget *MainFrame::buildToolbar()
{
    auto *toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("Picture1"));
    toolbar->setFixedHeight(twips::ToPixels(495));
    colors::Fill(toolbar, Blue);
    for (const Action &action : Actions) {
        const ToolbarButton &place = action.button;
        if (!place.name)
            continue;
        auto *button = new CommandButton(QString::fromUtf16(place.caption), toolbar);
        button->setObjectName(QLatin1String(place.name));
        button->setGeometry(twips::Rect(place.left, 0, place.width, 420));
        button->setFont(fonts::PGothic(9.75));
        // As on any desktop toolbar, a click leaves the keyboard where the work is; Tab still
        // reaches the buttons.
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QPushButton::clicked, this, [this, run = action.run] { run(*this); });
        toolbarButtons_.push_back(button);
    }
    // Tab takes the buttons as they stand, left to right.
    std::sort(toolbarButtons_.begin(), toolbarButtons_.end(),
        [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
    auto *decoration = new QLabel(toolbar);
    decoration->setObjectName(QStringLiteral("Picture3"));
    decoration->setGeometry(twips::Rect(6600, 0, 615, 495));
    decoration->setPixmap(Decoration());
    return toolbar;
}

void MainFrame::buildMenus()
{
    static_assert(std::size(Actions) == CommandCount, "one row for each command");
    std::vector<QMenu *> menus;
    for (const FrameMenu &each : FrameMenus) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf16(each.caption));
        menu->setObjectName(QLatin1String(each.name));
        menus.push_back(menu);
    }
    for (const Action &action : Actions) {
        QMenu *menu = menus.at(static_cast<std::size_t>(action.menu));
        if (action.lineBefore)
            menu->addSeparator();
        QAction *item = menu->addAction(QString::fromUtf16(action.caption));
        item->setObjectName(QLatin1String(action.name));
        item->setShortcut(QKeySequence(action.key));
        item->setShortcutContext(Qt::ApplicationShortcut);
        connect(item, &QAction::triggered, this, [this, run = action.run] { run(*this); });
        actions_.at(static_cast<std::size_t>(action.command)) = item;
    }
    for (const Action &action : Actions) {
        if (action.available)
            showAvailability(action.command);
    }
}

void MainFrame::showAvailability(Command command)
{
    const Action &row = *std::find_if(std::begin(Actions), std::end(Actions),
        [command](const Action &each) { return each.command == command; });
    const Availability now = row.available ? row.available() : Availability {};
    QAction *item = action(command);
    item->setEnabled(now.enabled);
    item->setToolTip(now.toolTip);
    item->setStatusTip(now.toolTip);
    // A menu shows its items' tooltips only when told to: when one of them says why it cannot
    // be used.
    for (QObject *shownIn : item->associatedObjects()) {
        auto *menu = qobject_cast<QMenu *>(shownIn);
        if (!menu)
            continue;
        const QList<QAction *> items = menu->actions();
        menu->setToolTipsVisible(std::any_of(items.begin(), items.end(),
            [](const QAction *each) { return !each->isEnabled() && !each->toolTip().isEmpty(); }));
    }
}

ChildWindow *MainFrame::windowInFront() const
{
    if (QWidget *dialog = QApplication::activeModalWidget())
        return qobject_cast<ChildWindow *>(dialog);
    QMdiSubWindow *active = area_->currentSubWindow();
    if (!active || active->isMinimized() || !active->isVisible())
        return nullptr;
    // The keyboard on the toolbar or the record bar, or in a window of its own such as the
    // help: no child window is being worked in.
    const QWidget *focus = QApplication::focusWidget();
    if (focus && !active->isAncestorOf(focus))
        return nullptr;
    return qobject_cast<ChildWindow *>(active->widget());
}

TextTarget *MainFrame::editTarget() const
{
    ChildWindow *window = windowInFront();
    return window ? window->editTarget() : nullptr;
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
    cardSub_ = AddChildWindow(
        area_, card_, QStringLiteral("frmCardWindow"), TitleButtons::Minimize, ChildLife::Kept);
    cardSub_->setOption(QMdiSubWindow::RubberBandResize, false);
    PlaceCard(cardSub_);
    FitFrameToCard(this, area_, cardSub_);
    cardSub_->show();
    CardLoadHandler();
}

void MainFrame::showHelp(HelpTopic topic)
{
    auto *help = findChild<HelpWindow *>(QString(), Qt::FindDirectChildrenOnly);
    if (!help) {
        help = new HelpWindow(this);
        card(); // the frame narrows no further than the card's width
        PlaceBesideFrame(this, FrameWidthForCard(this, area_, cardSub_), help, HelpWindow::rememberedPlace());
    }
    help->showTopic(topic);
}

HelpTopic MainFrame::helpTopic() const
{
    if (const ChildWindow *window = windowInFront())
        return window->helpTopic();
    // Qt's own dialogs of CSV and printing cannot answer; they are known by their names.
    return DialogHelpTopic(QApplication::activeModalWidget()).value_or(HelpTopic::Contents);
}

bool MainFrame::eventFilter(QObject *watched, QEvent *event)
{
    // A dialog over the frame holds back the frame's keys; F1 and F4 still run the frame's
    // commands, which ask the dialog.
    if (event->type() == QEvent::KeyPress && QApplication::activeModalWidget()) {
        for (const Command command : { Command::Help, Command::Pronounce }) {
            QAction *item = action(command);
            if (static_cast<QKeyEvent *>(event)->keyCombination() == item->shortcut()[0]) {
                if (item->isEnabled())
                    item->trigger();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainFrame::createList()
{
    list_ = new ListWindow;
    listSub_ = AddChildWindow(
        area_, list_, QStringLiteral("frmTableWindow"), TitleButtons::MinimizeMaximize, ChildLife::Kept);
    PlaceList(area_, listSub_);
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
            openAt(found.record, found.field, found.match.start, found.match.length);
        },
        [this] { putFindAway(); });
    findSub_
        = AddChildWindow(area_, find_, QStringLiteral("frmFindWindow"), TitleButtons::None, ChildLife::Kept);
    PlaceFind(area_, findSub_);
}

void MainFrame::openAt(int record, int field, int start, int length)
{
    if (OpenRecord(record))
        card_->focusBox(field, start, length);
}

void MainFrame::showFind()
{
    if (!find_)
        createFind();
    findSub_->show();
    area_->setActiveSubWindow(findSub_);
    find_->focusQuery();
}

DrillWindow *MainFrame::drillWindow() const
{
    return drill_;
}

void MainFrame::showDrill()
{
    if (!SettleCardEdits())
        return;
    if (!drill_) {
        drill_ = new DrillWindow;
        drillSub_ = AddChildWindow(area_, drill_, QStringLiteral("frmDrillWindow"), TitleButtons::Minimize,
            ChildLife::DeletedOnClose);
        PlaceDrill(drillSub_);
        connect(drill_, &DrillWindow::openBoxOnCard, this,
            [this](int record, int field) { openAt(record, field, 0, 0); });
    }
    drillSub_->showNormal();
    area_->setActiveSubWindow(drillSub_);
    drill_->setFocus(Qt::OtherFocusReason);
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
    // The card is never shown maximized, whatever the window in front was: it has its one size.
    if (cardSub_->isMaximized())
        cardSub_->showNormal();
    // A card brought back has the keyboard at once, in box 0 unless one of its controls has it.
    if (state == WindowState::Normal)
        card_->activated();
}

void MainFrame::setListState(WindowState state)
{
    list();
    setState(listSub_, state);
    // A list brought back has the keyboard at once, on its current row.
    if (state == WindowState::Normal && !list_->isAncestorOf(QApplication::focusWidget()))
        list_->grid()->setFocus(Qt::OtherFocusReason);
}

void MainFrame::endProgram(int exitCode)
{
    endProgram_(exitCode);
}

bool MainFrame::focusNextPrevChild(bool next)
{
    // The frame's own controls take Tab among themselves: the record bar, then the toolbar's
    // buttons. The child windows keep their own cycles.
    std::vector<QWidget *> cycle { bar_->scrollBar() };
    cycle.insert(cycle.end(), toolbarButtons_.begin(), toolbarButtons_.end());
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
