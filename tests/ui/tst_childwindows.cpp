#include "SkipWithout.h"
#include "FrameFixture.h"

#include "csv/ImportPlan.h"
#include "state/Settings.h"
#include "ui/csv/ImportPreviewDialog.h"
#include "ui/drill/DrillWindow.h"
#include "ui/find/FindWindow.h"
#include "ui/help/HelpWindow.h"
#include "ui/reference/ReferenceLibrary.h"
#include "ui/reference/ReferenceWindow.h"
#include "verbfile/RecordCodec.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextBrowser>

using namespace quillane;
using namespace Qt::StringLiterals;

namespace {

constexpr int SimplePastNous = 5 + 36 + 3; // 直説法単純過去 4

// aller, its nous form of the simple past with its accent missing: the reference check lists it.
QByteArray AllerFile()
{
    return FileOfVerbs({ { { 0, u"aller"_s }, { SimplePastNous, u"nous allames"_s } } });
}

// Notes what it was asked to say and how often the bell rang.
struct NotingSpeaker : speech::Speaker {
    QStringList said;
    int beeps = 0;
    bool available() const override { return true; }
    void say(const speech::Utterance &utterance) override { said << utterance.text; }
    void beep() override { ++beeps; }
};

// The line of the guide at the top of its view.
QString TopLine(const FrameFixture &f)
{
    const auto *help = f.frame->findChild<HelpWindow *>();
    if (!help || !help->isVisible())
        return {};
    return help->browser()->cursorForPosition(QPoint(8, 8)).block().text();
}

} // namespace

class TestChildWindows : public QObject {
    Q_OBJECT

private slots:
    void init() { QFile::remove(settings::FilePath()); }

    // The frame's one 使い方 (F1), 発音 (F4) and コピー (Ctrl+C) ask the window in front, in the
    // windows opened by a command as in the card: each opens its own section of the guide, reads
    // its own French and copies its own text.
    void theFrameCommandsAskTheWindowInFront_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("spoken"); // empty: the bell
        QTest::addColumn<QString>("copied"); // its start; empty: Copy is not tried
        QTest::newRow("card") << u"card"_s << u"活用形表示"_s << u"nous allames"_s << QString();
        QTest::newRow("drill's speech choices") << u"drill"_s << u"発音"_s << QString() << QString();
        QTest::newRow("reference check")
            << u"reference"_s << u"参照との照合"_s << u"nous allames"_s << u"番号\t不定法"_s;
        QTest::newRow("drill record") << u"record"_s << u"練習"_s << QString() << u"項目\t1 日未満\t"_s;
    }

    void theFrameCommandsAskTheWindowInFront()
    {
        QFETCH(QString, window);
        QFETCH(QString, section);
        QFETCH(QString, spoken);
        QFETCH(QString, copied);
        if (window == u"reference" && !reference::Available())
            SKIP_WITHOUT("the reference conjugator");
        NotingSpeaker speaker;
        SetProgramSpeaker(&speaker);
        const auto silence = qScopeGuard([] { SetProgramSpeaker(&noSpeech); });
        FrameFixture f(AllerFile(), true);
        QVERIFY(f.started);
        f.frame->setGeometry(0, 0, 700, 600);
        if (window == u"card") {
            f.frame->setCardState(WindowState::Normal);
            f.box(SimplePastNous)->setFocus();
        } else if (window == u"drill") {
            f.frame->showDrill();
            f.frame->drillWindow()->readAnswersBox()->setFocus();
        } else if (window == u"reference") {
            auto *check = f.named<QAction>(u"mnuEK"_s);
            QTRY_VERIFY(check->isEnabled()); // the drill may have started loading the reference
            check->trigger();
            QTRY_VERIFY(f.frame->findChild<reference::CheckWindow *>());
        } else {
            f.named<QAction>(u"mnuRL"_s)->trigger();
            QVERIFY2(f.shown().isEmpty(), qPrintable(f.shown().join(u'\n')));
            f.frame->mdiArea()->activeSubWindow()->findChild<QTableWidget *>()->setFocus();
        }
        QGuiApplication::clipboard()->clear();

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QCOMPARE(speaker.said, spoken.isEmpty() ? QStringList() : QStringList { spoken });
        QCOMPARE(speaker.beeps, spoken.isEmpty() ? 1 : 0);
        if (!copied.isEmpty()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
            QVERIFY2(QGuiApplication::clipboard()->text().startsWith(copied),
                qPrintable(QGuiApplication::clipboard()->text()));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QVERIFY2(TopLine(f).startsWith(section), qPrintable(TopLine(f)));
    }

    // The history window copies the cells chosen when there are some, without the headers; Cut
    // and Paste leave its table as it is.
    void theRecordWindowCopiesTheCellsChosen()
    {
        FrameFixture f(AllerFile(), true);
        f.named<QAction>(u"mnuRL"_s)->trigger();
        auto *tabs = f.frame->mdiArea()->activeSubWindow()->findChild<QTabWidget *>();
        QVERIFY(tabs);
        tabs->setCurrentIndex(1); // the days ahead: 今日, then the dates
        auto *table = tabs->currentWidget()->findChild<QTableWidget *>();
        table->setFocus();
        table->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY2(copied.startsWith(u"今日\t0\n"_s) && copied.count(u'\n') == 2, qPrintable(copied));
        f.named<QAction>(u"mnuET"_s)->trigger();
        f.named<QAction>(u"mnuEP"_s)->trigger();
        QCOMPARE(table->item(0, 0)->text(), u"今日"_s);
    }

    // In the find window the Edit menu acts on its text box, which keeps the keyboard.
    void theEditMenuActsOnTheFindBox()
    {
        FrameFixture f(AllerFile(), true);
        f.frame->showFind();
        QLineEdit *query = f.frame->findWindow()->queryBox();
        QGuiApplication::clipboard()->setText(u"allâmes"_s);
        f.named<QAction>(u"mnuEP"_s)->trigger();
        QCOMPARE(query->text(), u"allâmes"_s);
        query->setSelection(0, 3);
        f.named<QAction>(u"mnuET"_s)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), u"all"_s);
        QCOMPARE(query->text(), u"âmes"_s);
        query->selectAll();
        f.named<QAction>(u"mnuEC"_s)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), u"âmes"_s);
        f.frame->findWindow()->settle();
    }

    // The import's question, a dialog that holds the frame's keys, still answers F1 and F4.
    void theImportQuestionAnswersF1AndF4()
    {
        NotingSpeaker speaker;
        SetProgramSpeaker(&speaker);
        const auto silence = qScopeGuard([] { SetProgramSpeaker(&noSpeech); });
        FrameFixture f(AllerFile(), true);
        f.frame->setGeometry(0, 0, 700, 600);
        csv::ImportPlan plan;
        plan.first = 2;
        VerbRecord added;
        BlankRecord(added);
        StoreField(added.field(0), u"partir"_s);
        plan.run.push_back(added);
        plan.writes.push_back({ 2, true, std::uint64_t { 1 }, 0 });
        plan.added = 1;
        ImportPreviewDialog dialog(plan, f.frame.get());
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QCOMPARE(speaker.said, QStringList { u"partir"_s });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QVERIFY2(TopLine(f).startsWith(u"CSV"_s), qPrintable(TopLine(f)));
        dialog.reject();
    }
};

QUILLANE_TEST_MAIN(TestChildWindows)
#include "tst_childwindows.moc"
