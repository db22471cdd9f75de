/*
 * Drives the main frame with its card, list, record bar, menus and toolbar by keys, mouse and
 * actions, then checks the widgets, the focus and the bytes of the data file. Nearly every test
 * builds its own FrameFixture, usually over numbered records whose text names its place, v2f0
 * being field 0 of record 2. Answers are queued in the fixture's prompts before the action that
 * asks, and the questions shown are read back afterwards. A test with a matching _data slot runs
 * once for each row that slot adds.
 */
#include "FrameFixture.h"

#include "state/Messages.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

using namespace quillane;

class TestFrame : public QObject {
    Q_OBJECT

private slots:
    // With no records the card is open and the list minimized, the reverse of startupWithRecords,
    // and the user is told that there is no data.
    void startupOnAnEmptyFolder()
    {
        FrameFixture f(0, false);
        QVERIFY(f.started);
        QCOMPARE(f.shown(), QStringList { messages::NoData() });
        QCOMPARE(f.frame->windowTitle(), QStringLiteral("Quillane　Ver.1.0.0"));
        QVERIFY(!f.frame->cardSubWindow()->isMinimized());
        QVERIFY(f.frame->listSubWindow()->isMinimized());
        // The bar keeps the range 1 to 1 on an empty file, so the blank card has a position and
        // the label a number.
        QCOMPARE(f.bar()->minimum(), 1);
        QCOMPARE(f.bar()->maximum(), 1);
        QCOMPARE(f.bar()->value(), 1);
        QCOMPARE(f.label(), QStringLiteral("1"));
        // No records give three rows while two records give four in
        // childWindowsAreMinimizedNotClosed, so the row count is not simply the record count plus
        // a constant.
        QCOMPARE(f.grid()->gridRows(), 3);
        QCOMPARE(f.box(0)->text(), QString());
        // closing the frame saves nothing
        f.frame->show();
        f.frame->close();
        // The frame reports its end through the exit callback with 0, and the file stays at zero
        // bytes: the blank card is not written as a record.
        QCOMPARE(f.exitCode, 0);
        QCOMPARE(f.folder.bytes().size(), 0);
    }

    void startupWithRecords()
    {
        FrameFixture f(3);
        QVERIFY(f.started);
        QVERIFY(f.shown().isEmpty());
        QVERIFY(f.frame->cardSubWindow()->isMinimized());
        QVERIFY(!f.frame->listSubWindow()->isMinimized());
        QCOMPARE(f.box(0)->text(), QStringLiteral("v1f0"));
        // The boxes run from 0 to 52, so this and the line before check both ends of the record.
        QCOMPARE(f.box(52)->text(), QStringLiteral("v1f52"));
        QCOMPARE(f.bar()->maximum(), 3);
        QCOMPARE(f.label(), QStringLiteral("1"));
    }

    void unusableFileEndsWithTheMessage()
    {
        TempFolder folder;
        // A folder bearing the data file's name cannot be opened as a file, which brings about the
        // failure without depending on file permissions.
        QVERIFY(QDir().mkdir(QStringLiteral("fra_verb.dat")));
        // Starting at -1 tells a callback that was not called from one that reported 0 or 1.
        int exitCode = -1;
        AnsweringPrompts prompts;
        // The frame is given a callback that refers to exitCode and a pointer to prompts. Both are
        // declared before it, so they are destroyed after it and stay valid while it goes away.
        MainFrame frame([&](int code) { exitCode = code; }, &prompts);
        QVERIFY(!frame.load());
        QCOMPARE(exitCode, 1);
        // value(0) gives an empty string when nothing was shown, so a missing message fails the
        // check instead of reading past the end of the list.
        QVERIFY(prompts.shown().value(0).startsWith(
            QStringLiteral("データファイル「fra_verb.dat」を開けません")));
        // A failed load leaves no card window, so code that runs after load() returned false must
        // not use one.
        QVERIFY(!frame.cardWindow());
    }

    void layoutFollowsTheTwips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        // Each rectangle is x, y, width and height in pixels, relative to the widget's parent.
        QTest::newRow("toolbar button 1") << "cmdSelectForm_1" << QRect(88, 0, 97, 28);
        QTest::newRow("toolbar button 3") << "cmdSelectForm_3" << QRect(280, 0, 89, 28);
        QTest::newRow("decoration") << "Picture3" << QRect(440, 0, 41, 33);
        QTest::newRow("bar label") << "lblRecordNumber" << QRect(0, 0, 49, 21);
        // The label's last column is 0 + 49 - 1 = 48, the same x at which the scroll bar starts,
        // so an error of one pixel in either would show here.
        QTest::newRow("scroll bar") << "hsbRecordNumber" << QRect(48, 0, 491, 21);
    }

    void layoutFollowsTheTwips()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        FrameFixture f(1);
        QWidget *widget = f.named(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
        QCOMPARE(f.named(QStringLiteral("Picture1"))->height(), 33);
        QCOMPARE(f.named(QStringLiteral("Picture2"))->height(), 23);
    }

    void barsSpanTheFrameWhenResized()
    {
        FrameFixture f(1);
        // The scroll bar ends 48 + 491 = 539 pixels along. The first width leaves room beyond that
        // and the second is too narrow for it, yet the scroll bar must keep 491 in both.
        for (QSize size : { QSize(700, 500), QSize(420, 380) }) {
            f.frame->resize(size);
            // Pending events are handled first, so that the bars have followed the new size before
            // they are measured.
            QApplication::processEvents();
            const int width = f.frame->centralWidget()->width();
            QCOMPARE(f.named(QStringLiteral("Picture1"))->width(), width);
            QCOMPARE(f.named(QStringLiteral("Picture2"))->width(), width);
            QCOMPARE(f.named(QStringLiteral("Picture2"))->height(), 23);
            QCOMPARE(f.named(QStringLiteral("hsbRecordNumber"))->width(), 491); // its size stays
        }
    }

    void menusAsTheUserSeesThem()
    {
        FrameFixture f(1);
        QStringList titles;
        for (QAction *menu : f.frame->menuBar()->actions())
            titles << menu->text();
        // The ampersand marks a menu's Alt key, so a changed access key fails here as well as a
        // changed title.
        QCOMPARE(titles,
            (QStringList { QStringLiteral("ファイル(&F)"), QStringLiteral("編集(&E)"),
                QStringLiteral("挿入(&I)"), QStringLiteral("表示(&V)"), QStringLiteral("練習(&R)"),
                QStringLiteral("ヘルプ(&H)") }));
        // An empty string stands for an item without a shortcut. The names are plain char pointers
        // because QVERIFY2 takes its message in that form.
        const std::pair<const char *, QString> items[] = { { "mnuFX", QString() },
            { "mnuET", QStringLiteral("Ctrl+X") }, { "mnuEC", QStringLiteral("Ctrl+C") },
            { "mnuEP", QStringLiteral("Ctrl+V") }, { "mnuIC", QString() }, { "mnuVT", QString() },
            { "mnuVC", QString() }, { "mnuRS", QStringLiteral("Ctrl+R") }, { "mnuHH", QStringLiteral("F1") },
            { "mnuHA", QString() } };
        for (const auto &[name, shortcut] : items) {
            auto *action = f.named<QAction>(QLatin1String(name));
            QVERIFY2(action, name);
            QCOMPARE(action->shortcut().toString(), shortcut);
        }
    }

    void eachToolbarCommandEqualsItsMenuItem_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("item");
        QTest::newRow("list") << 0 << "mnuVT";
        QTest::newRow("show card") << 1 << "mnuVC";
        QTest::newRow("new card") << 2 << "mnuIC";
        QTest::newRow("exit") << 3 << "mnuFX";
    }

    void eachToolbarCommandEqualsItsMenuItem()
    {
        QFETCH(int, command);
        QFETCH(QString, item);
        // Runs the command on a fresh fixture and returns the state it may change as strings: the
        // file in hex, field 0, the label, the exit code and whether each window is minimized. The
        // test compares the two routes with each other, so a command's own result is not spelled
        // out here.
        auto run = [&](bool byMenu) {
            FrameFixture f(2);
            // With records the list starts open, so it is minimized first; otherwise the list
            // command would change nothing that the comparison can see.
            f.frame->listSubWindow()->showMinimized();
            // An edit is pending so that the routes would differ in the file or the box if one of
            // them saved, dropped or kept it differently.
            f.box(0)->setText(QStringLiteral("edited"));
            if (command == 1) // showing the card again would drop the edit: let it go
                f.prompts.queueAnswer(quillane::Answer::No);
            if (byMenu)
                f.named<QAction>(item)->trigger();
            else
                f.named<QPushButton>(QStringLiteral("cmdSelectForm_%1").arg(command))->click();
            return QStringList { QString::fromLatin1(f.folder.bytes().toHex()), f.box(0)->text(), f.label(),
                QString::number(f.exitCode), QString::number(f.frame->listSubWindow()->isMinimized()),
                QString::number(f.frame->cardSubWindow()->isMinimized()) };
        };
        QCOMPARE(run(true), run(false));
    }

    void recordBarMovesDiscardEdits()
    {
        FrameFixture f(3);
        QCOMPARE(f.bar()->maximum(), 3);
        f.box(0)->setText(QStringLiteral("edited"));
        f.prompts.queueAnswer(quillane::Answer::Cancel); // stays, the edit kept
        f.bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(f.current(), 1);
        // A cancelled move must leave the bar, the label and the card on the same record; a bar
        // left at 2 would disagree with the card.
        QCOMPARE(f.bar()->value(), 1);
        QCOMPARE(f.label(), QStringLiteral("1"));
        QCOMPARE(f.box(0)->text(), QStringLiteral("edited"));
        f.prompts.queueAnswer(quillane::Answer::No);
        f.bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(f.label(), QStringLiteral("2"));
        QCOMPARE(f.current(), 2);
        QCOMPARE(f.box(0)->text(), QStringLiteral("v2f0"));
        f.bar()->triggerAction(QAbstractSlider::SliderPageStepAdd); // one step a trough click
        QCOMPARE(f.current(), 3);
        f.bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); // at the maximum: nothing
        QCOMPARE(f.current(), 3);
        f.bar()->triggerAction(QAbstractSlider::SliderToMinimum);
        QCOMPARE(f.box(0)->text(), QStringLiteral("v1f0"));
        // The edit was let go by No and the later moves had none, so after all of them the file is
        // as it was written.
        QCOMPARE(f.folder.bytes(), FileOfRecords(3));

        // With one record the minimum and maximum are both 1, so a step has nowhere to go.
        FrameFixture one(1);
        one.bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(one.bar()->value(), 1);
        QCOMPARE(one.current(), 1);
    }

    void childWindowsAreMinimizedNotClosed()
    {
        FrameFixture f(2);
        // With records the card starts minimized, so it is opened first to give the close
        // something to do.
        f.frame->cardSubWindow()->showNormal();
        f.box(0)->setText(QStringLiteral("put away"));
        f.frame->cardSubWindow()->close();
        QVERIFY(f.frame->cardSubWindow()->isMinimized());
        // No answer is queued, so putting the card away writes the edit without a question. Field
        // 0 stands at the start of the record, which puts its text in the first bytes of the file.
        QCOMPARE(f.folder.bytes().left(8), QByteArray("put away"));
        f.frame->listSubWindow()->close();
        QVERIFY(f.frame->listSubWindow()->isMinimized());
        QCOMPARE(f.grid()->gridRows(), 4);
        // Both child windows still exist after their close, which is why the command below can
        // restore the list instead of making a new one.
        QCOMPARE(f.frame->mdiArea()->subWindowList().size(), 2);
        // restored, a child window comes to the front
        f.named<QPushButton>(QStringLiteral("cmdSelectForm_0"))->click();
        QVERIFY(!f.frame->listSubWindow()->isMinimized());
        QCOMPARE(f.frame->mdiArea()->currentSubWindow(), f.frame->listSubWindow());
    }

    void firstSizeShowsTheWholeCard()
    {
        // The tests' screen is 1280 × 1024, as a user's.
        FrameFixture f(1);
        // The card starts minimized when there are records, so it is brought up before anything is
        // measured.
        f.named<QPushButton>(QStringLiteral("cmdSelectForm_1"))->click();
        // frameGeometry takes in the title bar and borders that geometry leaves out, so the window
        // as a whole must fit on the screen.
        QVERIFY(f.frame->screen()->availableGeometry().contains(f.frame->frameGeometry()));
        QMdiArea *area = f.frame->mdiArea();
        QVERIFY(!area->verticalScrollBar()->isVisible());
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(ShownWhole(f.frame->cardSubWindow(), area->viewport()));
        for (int i = 0; i < 53; ++i)
            QVERIFY2(ShownWhole(f.box(i), area->viewport()), qPrintable(QString::number(i)));
        QVERIFY(ShownWhole(f.cardButton(5), area->viewport()));
        QVERIFY(ShownWhole(f.named(QStringLiteral("cmdSelectForm_3")), f.frame.get()));
        QVERIFY(ShownWhole(f.named(QStringLiteral("Picture2")), f.frame.get()));
        // the list starts wide enough for the number and the infinitive
        VerbGrid *grid = f.grid();
        // The sum is the right edge of column 0 in viewport pixels; past the viewport's width the
        // column would be cut off.
        QVERIFY(grid->columnViewportPosition(0) + grid->columnWidth(0) <= grid->viewport()->width());
    }

    void focusedBoxComesIntoView_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter") << "enter";
        QTest::newRow("Tab") << "tab";
        QTest::newRow("Shift+Tab from box 0") << "backtab";
        QTest::newRow("a command") << "command";
    }

    void focusedBoxComesIntoView()
    {
        QFETCH(QString, how);
        FrameFixture f(1);
        f.frame->resize(420, 380);
        f.named<QPushButton>(QStringLiteral("cmdSelectForm_1"))->click();
        QMdiArea *area = f.frame->mdiArea();
        QVERIFY(ShownWhole(f.box(0), area->viewport()));
        // At this size the last box must start out of view, or finding it in view later would
        // prove nothing about scrolling.
        QVERIFY(!ShownWhole(f.box(52), area->viewport()));
        if (how == QStringLiteral("command")) {
            // The focus is set without a key here, so the scrolling has to follow the focus itself
            // and not the handling of Tab or Enter.
            f.box(52)->setFocus(Qt::OtherFocusReason);
        } else if (how == QStringLiteral("backtab")) {
            QTest::keyClick(f.box(0), Qt::Key_Backtab); // to ">"
            // The tab order is a ring in which box 52 leads to ">" and that to box 0, so two steps
            // back from box 0 arrive at box 52.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        } else {
            f.box(51)->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(f.box(51), how == QStringLiteral("enter") ? Qt::Key_Return : Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), f.box(52));
        QVERIFY(ShownWhole(f.box(52), area->viewport()));
        // and back up to the first box, Tab from ">"
        QTest::keyClick(f.box(52), Qt::Key_Tab);
        QVERIFY(ShownWhole(f.cardButton(2), area->viewport()));
        QTest::keyClick(f.cardButton(2), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.box(0));
        QVERIFY(ShownWhole(f.box(0), area->viewport()));
    }

    void recordBarTakesTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("record");
        // The rows start from record 3 of 5, which leaves room on both sides. The page keys move
        // by one record like the arrows, and Home and End reach 1 and 5.
        QTest::newRow("Right") << int(Qt::Key_Right) << 4;
        QTest::newRow("Left") << int(Qt::Key_Left) << 2;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 4;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 2;
        QTest::newRow("Home") << int(Qt::Key_Home) << 1;
        QTest::newRow("End") << int(Qt::Key_End) << 5;
    }

    void recordBarTakesTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, record);
        FrameFixture f(5);
        f.bar()->setValue(3);
        QTest::mouseClick(
            f.bar(), Qt::LeftButton, {}, QPoint(f.bar()->width() / 2, 5)); // a click in the trough
        QCOMPARE(QApplication::focusWidget(), f.bar());
        // The bar shows that it has the keyboard by its label's background.
        // recordBarIsInTheFramesTabOrder checks that the colour goes back to Base once the focus
        // leaves.
        QCOMPARE(f.frame->recordBarWidget()->label()->backgroundRole(), QPalette::Highlight);
        // The click that gave the bar the focus may also have moved it, so it is put back on 3
        // before the key is tried.
        f.bar()->setValue(3);
        QTest::keyClick(f.bar(), Qt::Key(key));
        QCOMPARE(f.current(), record);
        QCOMPARE(f.label(), QString::number(record));
        QCOMPARE(f.box(0)->text(), QStringLiteral("v%1f0").arg(record));
    }

    void recordBarIsInTheFramesTabOrder()
    {
        FrameFixture f(2);
        f.bar()->setFocus(Qt::OtherFocusReason);
        QWidgetList order { f.bar() };
        // Six presses of Tab visit the four command buttons, then find and drill. The seventh,
        // below, must come round to the bar again, so nothing else may slip into the ring.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget();
        }
        QCOMPARE(order,
            (QWidgetList { f.bar(), f.named(QStringLiteral("cmdSelectForm_0")),
                f.named(QStringLiteral("cmdSelectForm_1")), f.named(QStringLiteral("cmdSelectForm_2")),
                f.named(QStringLiteral("cmdSelectForm_3")), f.named(QStringLiteral("cmdFind")),
                f.named(QStringLiteral("cmdDrill")) }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.bar());
        QTest::keyClick(f.bar(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), f.named(QStringLiteral("cmdDrill")));
        QCOMPARE(f.frame->recordBarWidget()->label()->backgroundRole(), QPalette::Base);
    }
    // A press held on the bar's arrow or trough: with edits, one question and at most one
    // step, however long the button stays down; without, the bar repeats as any scroll bar.
    void barPressWithEditsAsksOnceAndStepsOnce_data()
    {
        QTest::addColumn<bool>("trough");
        QTest::addColumn<bool>("save");
        QTest::newRow("arrow, cancel") << false << false;
        QTest::newRow("arrow, yes") << false << true;
        QTest::newRow("trough, cancel") << true << false;
        QTest::newRow("trough, yes") << true << true;
    }

    void barPressWithEditsAsksOnceAndStepsOnce()
    {
        QFETCH(bool, trough);
        QFETCH(bool, save);
        FrameFixture f(9);
        QScrollBar *bar = f.bar();
        // Four pixels from the right end lies on the arrow that steps forward. Three quarters
        // along lies in the trough to the right of the thumb, which stands at record 1 of 9, so
        // either press asks for a forward move.
        const QPoint at(trough ? bar->width() * 3 / 4 : bar->width() - 4, bar->height() / 2);
        f.box(0)->setText(QStringLiteral("edited"));
        f.prompts.queueAnswer(save ? quillane::Answer::Yes : quillane::Answer::Cancel);
        for (int spare = 0; spare < 20; ++spare) // a second question would be shown, not abort
            f.prompts.queueAnswer(quillane::Answer::Cancel);
        // The queued answer comes back at once, while the button is still down. That is the state
        // in which the scroll bar's repeat could ask again or step further.
        QTest::mousePress(bar, Qt::LeftButton, {}, at);
        // qWait keeps the event loop running, so a repeat timer left active gets its chance to
        // fire.
        QTest::qWait(900); // well past the scroll bar's repeat delay
        QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
        QTest::qWait(100);
        QCOMPARE(f.shown(), QStringList { messages::SaveChanges() });
        QCOMPARE(f.current(), save ? 2 : 1);
        QCOMPARE(bar->value(), f.current());
        QCOMPARE(f.label(), QString::number(f.current()));
        QCOMPARE(f.box(0)->text(), save ? QStringLiteral("v2f0") : QStringLiteral("edited"));
        // Fields are padded with blanks, so the first six bytes of the untouched record are v1f0
        // and two blanks.
        QCOMPARE(f.folder.bytes().left(6), save ? QByteArray("edited") : QByteArray("v1f0  "));

        // without edits the held arrow repeats, and asks nothing
        f.box(0)->setText(save ? QStringLiteral("v2f0") : QStringLiteral("v1f0"));
        const QPoint arrow(bar->width() - 4, bar->height() / 2);
        QTest::mousePress(bar, Qt::LeftButton, {}, arrow);
        QTest::qWait(900);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, arrow);
        // The hold starts from record 2 or 1, so passing 4 takes at least three steps, more than a
        // single press without repeat could give.
        QVERIFY(f.current() > 4);
        QCOMPARE(f.shown().size(), 1);
    }

    // A toolbar button never keeps the keyboard: its command leaves it where the work is, as
    // the menu item does, and Space or Enter typed afterwards never press the button again.
    void toolbarCommandsLeaveTheKeyboardWithTheWork()
    {
        FrameFixture f(2);
        for (QPushButton *button : f.frame->findChildren<QPushButton *>()) {
            // Limits the check to the buttons lying directly on the toolbar. Qt::TabFocus lets Tab
            // reach them but keeps a click from taking the focus.
            if (button->parentWidget()->objectName() == QStringLiteral("Picture1"))
                QCOMPARE(button->focusPolicy(), Qt::TabFocus);
        }
        f.box(7)->setFocus();
        QTest::mouseClick(f.named<QPushButton>(QStringLiteral("cmdSelectForm_2")), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), f.box(0));
        // The text holds spaces and is followed by Enter, the two keys that would set off the
        // command again if the button had kept the focus.
        Type(QApplication::focusWidget(), QStringLiteral("s'être fait avoir pa"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.box(0)->text(), QStringLiteral("s'être fait avoir pa"));
        QCOMPARE(f.current(), 3);
        // Two records of 1060 bytes make 2120. The card is on record 3, which is new and not yet
        // in the file.
        QCOMPARE(f.folder.bytes().size(), 2 * 1060); // nothing written but the two records

        QTest::mouseClick(f.named<QPushButton>(QStringLiteral("cmdSelectForm_0")), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), f.grid());
        QTest::mouseClick(f.named<QPushButton>(QStringLiteral("cmdFind")), Qt::LeftButton);
        QVERIFY(f.frame->findSubWindow()->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    }

    // A window brought back by a command takes the keyboard at once: the list its current row,
    // where the arrows and Enter work without another key first.
    void windowsBroughtBackHaveTheKeyboard()
    {
        FrameFixture f(3);
        f.frame->listSubWindow()->showMinimized();
        // The focus is placed in the card so that the command has to move it, not merely restore
        // the window.
        f.box(4)->setFocus();
        f.named<QAction>(QStringLiteral("mnuVT"))->trigger();
        QCOMPARE(QApplication::focusWidget(), f.grid());
        // The list's current row is record 1, so a single Down and Enter must open record 2. Had
        // the focus been elsewhere, the first key would have been lost.
        QTest::keyClick(f.grid(), Qt::Key_Down);
        QTest::keyClick(f.grid(), Qt::Key_Return);
        QCOMPARE(f.current(), 2);
        QCOMPARE(QApplication::focusWidget(), f.box(0));

        f.frame->cardSubWindow()->showMinimized();
        f.grid()->setFocus();
        f.named<QAction>(QStringLiteral("mnuVC"))->trigger();
        QCOMPARE(QApplication::focusWidget(), f.box(0));
    }

    // 活用形表示 brings the card forward as it is: the typing kept, nothing asked or written,
    // the keyboard back in the box it left, the list back on the card's record.
    void showCardKeepsTheTyping_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("toolbar") << "toolbar";
        QTest::newRow("menu") << "menu";
    }

    void showCardKeepsTheTyping()
    {
        QFETCH(QString, from);
        FrameFixture f(3);
        f.named<QPushButton>(QStringLiteral("cmdSelectForm_1"))->click();
        f.box(7)->setFocus();
        Type(f.box(7), QStringLiteral("il finirait"));
        VerbGrid *grid = f.grid();
        // Model rows count from 0 and the grid's row() from 1, so index 2 is record 3.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
            grid->visualRect(grid->model()->index(2, 0)).center()); // one click: no record opened
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->row(), 3);
        if (from == QStringLiteral("toolbar"))
            QTest::mouseClick(f.named<QPushButton>(QStringLiteral("cmdSelectForm_1")), Qt::LeftButton);
        else
            f.named<QAction>(QStringLiteral("mnuVC"))->trigger();
        QCOMPARE(f.shown(), QStringList()); // no question
        QCOMPARE(f.frame->mdiArea()->currentSubWindow(), f.frame->cardSubWindow());
        QCOMPARE(f.box(7)->text(), QStringLiteral("il finirait"));
        QCOMPARE(QApplication::focusWidget(), f.box(7));
        QCOMPARE(f.current(), 1);
        // The click had moved the list to row 3 while the card stayed on record 1; showing the
        // card brings the list back to that record.
        QCOMPARE(grid->row(), 1);
        // The typed text is in the box but not in the file: showing the card does not save.
        QCOMPARE(f.folder.bytes(), FileOfRecords(3));
    }

    // The control that has the keyboard is ringed in the highlight colour, whichever way the
    // focus came: ">" after Enter from the last box, a toolbar button reached by Tab.
    void focusIsMarked()
    {
        FrameFixture f(1);
        f.named<QPushButton>(QStringLiteral("cmdSelectForm_1"))->click();
        f.box(52)->setFocus();
        // Enter in the last box passes the focus to ">", so the first turn of the loop tests that
        // button without setting its focus. The toolbar button gets it in its own turn.
        QTest::keyClick(f.box(52), Qt::Key_Return);
        auto *toolbarButton = f.named<QPushButton>(QStringLiteral("cmdSelectForm_0"));
        for (QPushButton *button : { f.cardButton(2), toolbarButton }) {
            if (button == toolbarButton)
                button->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), button);
            const QColor ring = button->palette().color(QPalette::Active, QPalette::Highlight);
            // Looks down the button's middle column in the rows y = 1 to 3 and accepts one pixel
            // of the highlight colour, so the ring need not lie on one exact row.
            auto ringed = [&] {
                const QImage shown = button->grab().toImage();
                for (int y = 1; y <= 3; ++y) {
                    if (shown.pixelColor(button->width() / 2, y) == ring)
                        return true;
                }
                return false;
            };
            QVERIFY(ringed());
            f.box(0)->setFocus();
            // Once the focus is gone the colour must be gone too, which shows that it came from
            // the focus and is not part of the button's usual look.
            QVERIFY(!ringed());
        }
    }

    // Whatever window is maximized, the card shows at its one size with its title bar.
    void theCardIsNeverMaximized()
    {
        FrameFixture f(2);
        // By default QMdiArea maximizes a window it activates when the one active before was
        // maximized. A maximized list is therefore the case that could carry over to the card.
        f.frame->listSubWindow()->showMaximized();
        f.frame->cardSubWindow()->showMinimized();
        f.named<QAction>(QStringLiteral("mnuVC"))->trigger();
        QVERIFY(!f.frame->cardSubWindow()->isMaximized());
        QVERIFY(!f.frame->cardSubWindow()->isMinimized());
        QCOMPARE(f.frame->cardSubWindow()->size(), f.frame->cardSubWindow()->minimumSizeHint());
        // Opening a record from the list is a second way to bring the card forward, and it must
        // keep the card's size as well.
        QTest::keyClick(f.grid(), Qt::Key_Return);
        QVERIFY(!f.frame->cardSubWindow()->isMaximized());
    }

    // 番号を指定して移動 asks for a number and goes there as the bar does: its question when
    // the card has edits, and nothing moved when either is cancelled.
    void goToNumberTakesTheBarsPath()
    {
        FrameFixture f(5);
        QAction *go = f.named<QAction>(QStringLiteral("mnuVG"));
        QCOMPARE(go->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
        f.prompts.queueNumber(4);
        go->trigger();
        QCOMPARE(f.current(), 4);
        QCOMPARE(f.label(), QStringLiteral("4"));
        QCOMPARE(f.bar()->value(), 4);
        QCOMPARE(QApplication::focusWidget(), f.box(0));
        QCOMPARE(f.box(0)->text(), QStringLiteral("v4f0"));

        f.box(0)->setText(QStringLiteral("edited"));
        // No number is the answer of a cancelled number prompt. The move ends there, before the
        // question about the edits, so no answer is queued for that.
        f.prompts.queueNumber(std::nullopt);
        go->trigger();
        f.prompts.queueNumber(2);
        // Here a number is given but the question about the edits is cancelled, which must also
        // leave the card, the bar and the typing alone.
        f.prompts.queueAnswer(quillane::Answer::Cancel);
        go->trigger();
        QCOMPARE(f.current(), 4);
        QCOMPARE(f.bar()->value(), 4);
        QCOMPARE(f.box(0)->text(), QStringLiteral("edited"));
        f.prompts.queueNumber(2);
        f.prompts.queueAnswer(quillane::Answer::Yes);
        go->trigger();
        QCOMPARE(f.current(), 2);
        // Record 4 starts at byte (4 - 1) × 1060 = 3180, so the edit was saved to the record being
        // left, not to record 2.
        QCOMPARE(f.folder.bytes().mid(3 * 1060, 6), QByteArray("edited"));
        // The four triggers show one, one, two and two prompts. The number comes first and the
        // question about edits follows only when there is a number to go to; the 5 matches the
        // file's record count.
        QCOMPARE(f.shown(),
            (QStringList { messages::GoToNumber(5), messages::GoToNumber(5), messages::GoToNumber(5),
                messages::SaveChanges(), messages::GoToNumber(5), messages::SaveChanges() }));
    }
};

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
