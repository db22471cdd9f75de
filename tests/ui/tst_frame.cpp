#include "FrameFixture.h"

#include "state/Messages.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

using namespace quillane;

class TestFrame : public QObject {
    Q_OBJECT

private slots:
    void startupOnAnEmptyFolder()
    {
        FrameFixture f(0, false);
        QVERIFY(f.started);
        QCOMPARE(f.shown(), QStringList { messages::NoData() });
        QCOMPARE(f.frame->windowTitle(), QStringLiteral("Quillane　Ver.1.0.0"));
        QVERIFY(!f.frame->cardSubWindow()->isMinimized());
        QVERIFY(f.frame->listSubWindow()->isMinimized());
        QCOMPARE(f.bar()->minimum(), 1);
        QCOMPARE(f.bar()->maximum(), 1);
        QCOMPARE(f.bar()->value(), 1);
        QCOMPARE(f.label(), QStringLiteral("1"));
        QCOMPARE(f.grid()->gridRows(), 3);
        QCOMPARE(f.box(0)->text(), QString());
        // closing the frame saves nothing
        f.frame->show();
        f.frame->close();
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
        QCOMPARE(f.box(52)->text(), QStringLiteral("v1f52"));
        QCOMPARE(f.bar()->maximum(), 3);
        QCOMPARE(f.label(), QStringLiteral("1"));
    }

    void unusableFileEndsWithTheMessage()
    {
        TempFolder folder;
        QVERIFY(QDir().mkdir(QStringLiteral("fra_verb.dat")));
        int exitCode = -1;
        MainFrame frame([&](int code) { exitCode = code; });
        frame.prompts().answerAutomatically();
        QVERIFY(!frame.load());
        QCOMPARE(exitCode, 1);
        QVERIFY(frame.prompts().shown().value(0).startsWith(
            QStringLiteral("データファイル「fra_verb.dat」を開けません")));
        QVERIFY(!frame.cardWindow());
    }

    void layoutFollowsTheTwips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("toolbar button 1") << "cmdSelectForm_1" << QRect(88, 0, 97, 28);
        QTest::newRow("toolbar button 3") << "cmdSelectForm_3" << QRect(280, 0, 89, 28);
        QTest::newRow("decoration") << "Picture3" << QRect(440, 0, 41, 33);
        QTest::newRow("bar label") << "lblRecordNumber" << QRect(0, 0, 49, 21);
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
        for (QSize size : { QSize(700, 500), QSize(420, 380) }) {
            f.frame->resize(size);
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
        QCOMPARE(titles,
            (QStringList { QStringLiteral("ファイル(&F)"), QStringLiteral("編集(&E)"),
                QStringLiteral("挿入(&I)"), QStringLiteral("表示(&V)") }));
        const std::pair<const char *, QString> items[]
            = { { "mnuFX", QString() }, { "mnuET", QStringLiteral("Ctrl+X") },
                  { "mnuEC", QStringLiteral("Ctrl+C") }, { "mnuEP", QStringLiteral("Ctrl+V") },
                  { "mnuIC", QString() }, { "mnuVT", QString() }, { "mnuVC", QString() } };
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
        auto run = [&](bool byMenu) {
            FrameFixture f(2);
            f.frame->listSubWindow()->showMinimized();
            f.box(0)->setText(QStringLiteral("edited"));
            if (command == 1) // showing the card again would drop the edit: let it go
                f.frame->prompts().queueAnswer(quillane::Answer::No);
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
        f.frame->prompts().queueAnswer(quillane::Answer::Cancel); // stays, the edit kept
        f.bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(f.current(), 1);
        QCOMPARE(f.bar()->value(), 1);
        QCOMPARE(f.label(), QStringLiteral("1"));
        QCOMPARE(f.box(0)->text(), QStringLiteral("edited"));
        f.frame->prompts().queueAnswer(quillane::Answer::No);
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
        QCOMPARE(f.folder.bytes(), FileOfRecords(3));

        FrameFixture one(1);
        one.bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(one.bar()->value(), 1);
        QCOMPARE(one.current(), 1);
    }

    void childWindowsAreMinimizedNotClosed()
    {
        FrameFixture f(2);
        f.frame->cardSubWindow()->showNormal();
        f.box(0)->setText(QStringLiteral("put away"));
        f.frame->cardSubWindow()->close();
        QVERIFY(f.frame->cardSubWindow()->isMinimized());
        QCOMPARE(f.folder.bytes().left(8), QByteArray("put away"));
        f.frame->listSubWindow()->close();
        QVERIFY(f.frame->listSubWindow()->isMinimized());
        QCOMPARE(f.grid()->gridRows(), 4);
        QCOMPARE(f.frame->mdiArea()->subWindowList().size(), 2);
        // restored, a child window comes to the front
        f.named<QPushButton>(QStringLiteral("cmdSelectForm_0"))->click();
        QVERIFY(!f.frame->listSubWindow()->isMinimized());
        QCOMPARE(f.frame->mdiArea()->currentSubWindow(), f.frame->listSubWindow());
    }
};

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
