/*
 * Checks the help menu, the guide window it opens and the about box, working through the frame's
 * own actions and key presses. The guide is a separate, non-modal window placed beside the frame,
 * and the F1 tests follow the keyboard focus to the section it should open at. The placement
 * arithmetic is also tested alone, with plain rectangles in place of real windows. The guide's
 * place is kept in the settings file, which is removed before each test so that one test's window
 * cannot move another's.
 */
#include "FrameFixture.h"

#include "state/Settings.h"

#include "state/Messages.h"
#include "ui/drill/DrillWindow.h"
#include "ui/find/FindWindow.h"
#include "ui/frame/WindowPlacement.h"
#include "ui/help/HelpWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextBrowser>

using namespace quillane;

namespace {

// Gives null when no action has that name, and callers use the result unchecked, so a renamed
// action crashes the test rather than failing a comparison.
QAction *MenuItem(const FrameFixture &f, const char *name)
{
    return f.frame->findChild<QAction *>(QLatin1String(name));
}

// The line of the guide at the top of its view, as the reader sees it scrolled.
QString TopLine(const HelpWindow *help)
{
    // The point is in viewport coordinates, a few pixels in from the corner. The whole block's
    // text comes back, even where the paragraph wraps over several lines on screen.
    const QTextCursor at = help->browser()->cursorForPosition(QPoint(8, 8));
    return at.block().text();
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, but not between two fixtures inside one
    // test, which is what lets a test check that a place is remembered.
    void init() { QFile::remove(settings::FilePath()); }

    void helpMenuComesLast()
    {
        FrameFixture f(3);
        const QList<QAction *> menus = f.frame->menuBar()->actions();
        QVERIFY(!menus.isEmpty());
        QCOMPARE(menus.last()->text(), QStringLiteral("ヘルプ(&H)"));
        // The lists must match exactly, so an extra item or a separator in this menu fails too.
        QCOMPARE(menus.last()->menu()->actions(),
            (QList<QAction *> { MenuItem(f, "mnuHH"), MenuItem(f, "mnuHA") }));
        QCOMPARE(MenuItem(f, "mnuHH")->text(), QStringLiteral("使い方(&H)"));
        QCOMPARE(MenuItem(f, "mnuHA")->text(), QStringLiteral("バージョン情報(&A)"));
    }

    void f1OpensTheGuideBesideTheFrameAndLetsTheWorkGoOn()
    {
        FrameFixture f(0); // the card in front, blank
        f.frame->setGeometry(0, 0, 700, 600); // room beside it on the test's screen
        QTest::keyClick(f.frame.get(), Qt::Key_F1);
        auto *help = f.frame->findChild<HelpWindow *>();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        // A window of its own that blocks nothing: it belongs to the frame as a child object, yet
        // leaves the frame usable.
        QVERIFY(help->isWindow());
        QVERIFY(!help->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!help->frameGeometry().intersects(f.frame->frameGeometry()));

        // Every subject of the guide, each key by its name.
        const QString text = help->browser()->toPlainText();
        for (const char16_t *expected : { u"活用形表示（カード）", u"活用形一覧（一覧）", u"レコードバー",
                 u"Enter", u"Tab", u"F2", u"文字パレット", u"Page Up / Page Down", u"Ctrl+G", u"Ctrl+F",
                 u"Ctrl+W", u"Ctrl+Z", u"この活用形の変更を保存しますか？", u"fra_verb.dat-journal",
                 u"クラッシュや停電のあと", u"ほかのプログラムが fra_verb.dat を変えたとき",
                 u"CSV に書き出す", u"CSV から読み込む", u"ファイル › 印刷", u"PDF に書き出す",
                 u"編集 › 検索", u"練習 › 練習を始める", u"アクセント違い", u"fra_verb.drill" })
            QVERIFY2(text.contains(QString::fromUtf16(expected)), qPrintable(QString::fromUtf16(expected)));

        // The card still takes typing while the guide is open; the menu item brings back the
        // same window rather than a second one.
        f.box(0)->setFocus();
        Type(f.box(0), QStringLiteral("x"));
        QCOMPARE(f.box(0)->text(), QStringLiteral("x"));
        // Closing must only hide the guide: the same pointer is used again below, and a window
        // deleted on close would leave it dangling.
        help->close();
        MenuItem(f, "mnuHH")->trigger();
        QVERIFY(help->isVisible());
        QCOMPARE(f.frame->findChildren<HelpWindow *>().size(), 1);
    }

    // Outer rectangles, borders included: the frame's, where the screen has room for the guide
    // beside it, stays; else the two share the screen, the frame at its left edge and never
    // narrower than its card.
    void sideBySide_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("placedFrame");
        QTest::addColumn<QRect>("placedWindow");
        const QRect wide(0, 0, 1280, 1024);
        const QRect laptop(0, 0, 1366, 740); // 768 less a panel
        const QSize guide(430, 600);
        // The frame ends at 700 and the guide needs 430, so it fits up to 1130 of 1280 and the
        // frame stays put.
        QTest::newRow("room on the right")
            << wide << QRect(0, 30, 700, 600) << guide << QRect(0, 30, 700, 600) << QRect(700, 30, 430, 600);
        // The frame reaches the right edge at 580 + 700 = 1280, so the guide goes to its left, at
        // 580 - 430 = 150.
        QTest::newRow("room on the left") << wide << QRect(580, 30, 700, 600) << guide
                                          << QRect(580, 30, 700, 600) << QRect(150, 30, 430, 600);
        // Neither side has 430 free: 54 on the left, 1366 - 956 = 410 on the right. With the frame
        // at the left edge, 1366 - 902 = 464 is left over and the guide takes it all.
        QTest::newRow("1366 × 768: the frame moves left")
            << laptop << QRect(54, 40, 902, 700) << guide << QRect(0, 40, 902, 700)
            << QRect(902, 40, 464, 600);
        // Moving left is not enough here: 1024 - 902 = 122. Leaving 430 for the guide would cut
        // the frame to 594, below its minimum of 700, so the frame stops at 700 and the guide gets
        // 324.
        QTest::newRow("narrowed to its card") << QRect(0, 0, 1024, 740) << QRect(54, 40, 902, 700) << guide
                                              << QRect(0, 40, 700, 700) << QRect(700, 40, 324, 600);
        // The width fits without moving the frame; only the height is cut, from 900 to the
        // screen's 740.
        QTest::newRow("a guide taller than the screen") << laptop << QRect(0, 0, 700, 740) << QSize(430, 900)
                                                        << QRect(0, 0, 700, 740) << QRect(700, 0, 430, 740);
    }

    void sideBySide()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, frame);
        QFETCH(QSize, window);
        QFETCH(QRect, placedFrame);
        QFETCH(QRect, placedWindow);
        // 700 is the least width the frame may be narrowed to.
        const SideBySide placed = PlaceSideBySide(screen, frame, 700, window);
        QCOMPARE(placed.frame, placedFrame);
        QCOMPARE(placed.window, placedWindow);
        QVERIFY(!placed.frame.intersects(placed.window));
        QVERIFY(screen.contains(placed.window));
    }

    // F1 opens the guide at the section of the window that has the keyboard; the guide stays
    // open under Escape, and a second F1 scrolls the same window.
    void f1OpensTheSectionOfTheWindowInUse_data()
    {
        // The last two rows have no section of their own and expect the guide's opening title.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("topLine");
        QTest::newRow("card") << "card"
                              << "活用形表示（カード）";
        QTest::newRow("list") << "list"
                              << "活用形一覧（一覧）";
        QTest::newRow("find") << "find"
                              << "検索";
        QTest::newRow("drill") << "drill"
                               << "練習";
        QTest::newRow("the toolbar") << "toolbar"
                                     << "Quillane の使い方";
        QTest::newRow("the guide itself") << "guide"
                                          << "Quillane の使い方";
    }

    void f1OpensTheSectionOfTheWindowInUse()
    {
        QFETCH(QString, window);
        QFETCH(QString, topLine);
        FrameFixture f(3);
        f.frame->setGeometry(0, 0, 700, 600);
        if (window == u"card") {
            MenuItem(f, "mnuVC")->trigger();
        } else if (window == u"list") {
            MenuItem(f, "mnuVT")->trigger();
        } else if (window == u"find") {
            f.frame->showFind();
        } else if (window == u"drill") {
            f.frame->showDrill();
        } else if (window == u"guide") {
            // The card stays in front of the frame while the guide has the keyboard.
            f.frame->showHelp(HelpTopic::Card);
            auto *guide = f.frame->findChild<HelpWindow *>();
            // The guide's window is made active first, so that setting the focus in its browser
            // makes it the application's focus widget.
            QApplication::setActiveWindow(guide);
            guide->browser()->setFocus();
            QCOMPARE(QApplication::focusWidget(), guide->browser());
        } else {
            f.named(QStringLiteral("cmdFind"))->setFocus(Qt::TabFocusReason);
        }
        // Sent to whatever has the focus rather than to the frame, so the key starts from the
        // window in use, as it would for a reader.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        auto *help = f.frame->findChild<HelpWindow *>();
        QVERIFY(help && help->isVisible());
        QVERIFY2(TopLine(help).startsWith(topLine), qPrintable(TopLine(help)));
        QTest::keyClick(help->browser(), Qt::Key_Escape);
        QVERIFY(help->isVisible());
    }

    void theGuideRemembersItsPlace()
    {
        // Starts at x 760, clear of a frame whose contents end at 700, so the place can be
        // restored as it was.
        const QRect left(760, 100, 400, 500);
        {
            // The inner scope destroys this fixture and its guide, so the second one can learn the
            // place only from what was kept.
            FrameFixture f(1);
            f.frame->setGeometry(0, 0, 700, 600);
            MenuItem(f, "mnuHH")->trigger();
            auto *help = f.frame->findChild<HelpWindow *>();
            help->setGeometry(left);
            help->close();
        }
        FrameFixture f(1);
        f.frame->setGeometry(0, 0, 700, 600);
        MenuItem(f, "mnuHH")->trigger();
        QCOMPARE(f.frame->findChild<HelpWindow *>()->geometry(), left);
        // A place the frame now covers keeps only its size.
        f.frame->findChild<HelpWindow *>()->close();
        // This place lies across the frame, from x 100 to 500, so only its 400 by 500 size can be
        // used.
        settings::Keep(settings::HelpPlace, QRect(100, 100, 400, 500));
        // An existing guide would simply be shown again where it was; with it deleted, the menu
        // item has to build a new one from the kept place.
        delete f.frame->findChild<HelpWindow *>();
        MenuItem(f, "mnuHH")->trigger();
        auto *help = f.frame->findChild<HelpWindow *>();
        QCOMPARE(help->size(), QSize(400, 500));
        QVERIFY(!help->frameGeometry().intersects(f.frame->frameGeometry()));
    }

    void aboutSaysTheVersionTheLicenceQtAndWhereTheFilesAre()
    {
        FrameFixture f(3);
        MenuItem(f, "mnuHA")->trigger();
        auto *about = f.frame->findChild<QMessageBox *>(QStringLiteral("dlgAbout"));
        QVERIFY(about);
        QVERIFY(about->isVisible());
        const QString text = about->text();
        const QString folder = QDir::currentPath();
        // The line break after fra_verb.dat matters: without it the journal's path, which begins
        // the same way, would satisfy the check on its own. The Qt version is that of the library
        // running, not the one compiled against.
        for (const QString &expected : { QStringLiteral("1.0.0"), QStringLiteral("GPL-3.0-or-later"),
                 QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion())),
                 folder + QStringLiteral("/fra_verb.dat\n"),
                 folder + QStringLiteral("/fra_verb.dat-journal") })
            QVERIFY2(text.contains(expected), qPrintable(expected));
        about->accept();
    }

    void boxesNameTheAccentKeyAndThePalette()
    {
        FrameFixture f(1);
        // Two boxes far apart are tried, so a tool tip set on the first alone would not pass.
        for (int i : { 0, 52 }) {
            QVERIFY(f.box(i)->toolTip().contains(QStringLiteral("F2")));
            QVERIFY(f.box(i)->toolTip().contains(QStringLiteral("パレット")));
        }
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
