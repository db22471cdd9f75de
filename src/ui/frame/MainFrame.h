#pragma once

#include "state/Views.h"
#include "ui/help/HelpWindow.h"
#include "ui/platform/EditCommands.h"
#include "ui/platform/MessagePrompts.h"
#include "ui/platform/SystemClipboard.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;

namespace quillane {

class CardWindow;
class ChildWindow;
class DrillWindow;
class FindWindow;
class ListWindow;
class RecordBarWidget;

// Every command of the frame, one menu item each, in the order of the menus.
enum class Command {
    ExportCsv,
    ImportCsv,
    Print,
    ExportPdf,
    Exit,
    Cut,
    Copy,
    Paste,
    Find,
    CheckReference,
    FillFromReference,
    Pronounce,
    VoiceSettings,
    NewCard,
    ShowList,
    ShowCard,
    GoToNumber,
    StartDrill,
    DrillHistory,
    TuneFromLog,
    ChooseLearner,
    Help,
    About,
};
inline constexpr std::size_t CommandCount = static_cast<std::size_t>(Command::About) + 1;

// Whether a command can be used now, and if not the tooltip that says why.
struct Availability {
    bool enabled = true;
    QString toolTip;
};

// The frame: toolbar, menus, the MDI area with the card and the list, and the record bar.
// Its child windows come into existence on their first touch.
class MainFrame : public QMainWindow, public Frame {
    Q_OBJECT

public:
    using ProgramEnd = std::function<void(int exitCode)>;

    // By default the end ends the process at once and the questions are message boxes over the
    // frame; tests and the benchmark pass their own.
    explicit MainFrame(ProgramEnd endProgram = {}, Prompts *prompts = nullptr);
    ~MainFrame() override;

    // The frame's load handler, before it is first shown. False: the program has ended.
    [[nodiscard]] bool load();

    CardBoxes &card() override;
    ListGrid &list() override;
    RecordBar &recordBar() override;
    void setCardState(WindowState state) override;
    void setListState(WindowState state) override;
    void endProgram(int exitCode) override;

    CardWindow *cardWindow() const { return card_; }
    ListWindow *listWindow() const { return list_; }
    QMdiSubWindow *cardSubWindow() const { return cardSub_; }
    QMdiSubWindow *listSubWindow() const { return listSub_; }
    QMdiArea *mdiArea() const { return area_; }
    RecordBarWidget *recordBarWidget() const { return bar_; }
    FindWindow *findWindow() const { return find_; }
    QMdiSubWindow *findSubWindow() const { return findSub_; }

    // Opens record `record` on the card, with the question about unsaved edits when needed, at
    // box `field` with `length` characters from `start` selected.
    void openAt(int record, int field, int start, int length);

    // The Edit menu's find command: the find window, made on first use, in front with its text
    // selected.
    void showFind();

    // The drill menu's command and the toolbar's 練習: the drill window, made on first use, in
    // front. The card's unsaved edits are settled first; cancelling opens nothing.
    void showDrill();
    DrillWindow *drillWindow() const;

    // Help › 使い方 and F1: the help window, made on first use beside the frame, in front at
    // `topic`'s section.
    void showHelp(HelpTopic topic);
    // The section of the guide for the window in front.
    HelpTopic helpTopic() const;

    // The window the frame's commands act on: a dialog of ours over the frame, else the child
    // window in front unless it is minimized or the keyboard is elsewhere (the frame's own
    // controls, the help).
    ChildWindow *windowInFront() const;

    QAction *action(Command command) const { return actions_.at(static_cast<std::size_t>(command)); }
    // The command enabled, or disabled with its reason, as its row says it is now.
    void showAvailability(Command command);

protected:
    void closeEvent(QCloseEvent *event) override;
    // F1 and F4 in a dialog over the frame, which holds the keyboard while the frame's keys wait.
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // A toolbar button: its object name, caption and place in twips. No name: none.
    struct ToolbarButton {
        const char *name = nullptr;
        const char16_t *caption = nullptr;
        int left = 0, width = 0;
    };
    enum class Menu { File, Edit, Insert, View, Drill, Help };
    // One command of the frame: its menu item (in `menu`, after a separator when `lineBefore`),
    // its key and its toolbar button if it has one, what it does and when it can be used (none:
    // always).
    struct Action {
        Command command;
        Menu menu;
        const char *name;
        const char16_t *caption;
        QKeyCombination key;
        ToolbarButton button;
        bool lineBefore;
        void (*run)(MainFrame &frame);
        Availability (*available)() = nullptr;
    };
    static constexpr QKeyCombination NoKey = QKeyCombination::fromCombined(0);
    static const Action Actions[];

    QWidget *buildToolbar();
    void buildMenus();
    void createCard();
    void createList();
    void createFind();
    void putFindAway();
    static void setState(QMdiSubWindow *window, WindowState state);
    TextTarget *editTarget() const;

    ProgramEnd endProgram_;
    MessagePrompts messageBoxes_;
    Prompts *prompts_;
    SystemClipboard clipboard_;
    QMdiArea *area_ = nullptr;
    RecordBarWidget *bar_ = nullptr;
    CardWindow *card_ = nullptr;
    ListWindow *list_ = nullptr;
    QMdiSubWindow *cardSub_ = nullptr;
    QMdiSubWindow *listSub_ = nullptr;
    FindWindow *find_ = nullptr;
    QMdiSubWindow *findSub_ = nullptr;
    QPointer<DrillWindow> drill_; // gone once its window is closed
    QPointer<QMdiSubWindow> drillSub_;
    std::vector<QPushButton *> toolbarButtons_;
    std::array<QAction *, CommandCount> actions_ {};
};

} // namespace quillane
