#include "SkipWithout.h"
#include "FrameFixture.h"
#include "ui/platform/FrenchTyping.h"

#include "drill/DrillMessages.h"
#include "drill/Persons.h"
#include "drill/ProgressFile.h"
#include "state/Messages.h"
#include "state/Settings.h"
#include "ui/drill/DrillWindow.h"
#include "ui/drill/PacingBox.h"
#include "ui/reference/ReferenceLibrary.h"
#include "ui/reference/ReferenceWindow.h"
#include "verbfile/RecordCodec.h"

#include <QAction>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

using namespace quillane;

namespace {

constexpr int PresentTu = 6; // 直説法現在 2
constexpr int SimplePastNous = 5 + 36 + 3; // 直説法単純過去 4

// One verb with three forms to ask.
QByteArray AllerFile()
{
    return FileOfVerbs({ { { 0, QStringLiteral("aller") }, { 1, QStringLiteral("allé") },
        { PresentTu, QStringLiteral("tu vas") }, { SimplePastNous, QStringLiteral("nous allâmes") } } });
}

// The set-up's choices are kept in the test run's own settings, fresh for each test.
struct FreshSettings {
    FreshSettings() { QFile::remove(settings::FilePath()); }
};

struct DrillFixture : FreshSettings, FrameFixture {
    explicit DrillFixture(const QByteArray &data = AllerFile()) : FrameFixture(data, true) { }

    DrillWindow *drill() const { return frame->drillWindow(); }
    void openDrill() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier); }

    // Types `text` into the answer box and presses Enter; returns the verdict shown.
    QString answer(const QString &text)
    {
        Type(drill()->answerBox(), text);
        QTest::keyClick(drill()->answerBox(), Qt::Key_Return);
        return drill()->verdict()->text();
    }
    void next() { QTest::keyClick(drill()->answerBox(), Qt::Key_Return); }
};

} // namespace

class TestDrill : public QObject {
    Q_OBJECT

private slots:
    // 人称 narrows the questions, the participle kept (it has no person), and the choice is kept
    // for the next drill.
    void personsNarrowTheQuestions()
    {
        DrillFixture f;
        f.openDrill();
        auto *tu = f.drill()->findChild<QCheckBox *>(QStringLiteral("chkDrillPerson_1"));
        QVERIFY(tu);
        tu->setChecked(false);
        QTest::keyClick(f.drill(), Qt::Key_Return);
        QCOMPARE(f.drill()->drill().size(), 2);
        QVERIFY(f.drill()->drill().current().field != PresentTu);
        QCOMPARE(drill::KeptPersons(), drill::Persons(drill::AllPersons).reset(1));
    }

    // Ctrl+R settles the card's edits first: Cancel opens nothing, No lets them go and opens
    // the window with its set-up as it starts.
    void opensAfterTheCardsEdits()
    {
        DrillFixture f;
        f.box(1)->setText(QStringLiteral("allée"));
        f.prompts.queueAnswer(Answer::Cancel);
        f.openDrill();
        QVERIFY(!f.drill());
        QCOMPARE(f.shown(), QStringList { messages::SaveChanges() });
        f.prompts.queueAnswer(Answer::No);
        f.openDrill();
        QVERIFY(f.drill());
        QCOMPARE(f.frame->mdiArea()->activeSubWindow()->widget(), f.drill());
        QCOMPARE(f.drill()->windowTitle(), QStringLiteral("活用形練習"));
        QCOMPARE(f.drill()->page(), DrillWindow::Page::Setup);
        QVERIFY(f.drill()->allRecords()->isChecked());
        for (int group = 0; group <= drill::HeaderGroup; ++group)
            QVERIFY(f.drill()->fieldGroup(group)->isChecked());
        QCOMPARE(f.drill()->fieldGroup(6)->text(), QStringLiteral("直説法単純過去"));
        QCOMPARE(f.drill()->fieldGroup(drill::HeaderGroup)->text(),
            QStringLiteral("分詞・助動詞・ジェロンディフ"));
        QCOMPARE(f.drill()->questionCount()->value(), 20);
        QCOMPARE(f.drill()->formCounts()->text(),
            QStringLiteral("今日の復習 0・新しい形 3・まだ先 0（今日の出題: 復習 0・新しい形 3）"));
        // The window has room for every choice: none is squeezed over its neighbours.
        f.drill()->layout()->activate();
        for (int group = 0; group <= drill::HeaderGroup; ++group) {
            const QCheckBox *check = f.drill()->fieldGroup(group);
            QVERIFY2(check->height() >= check->sizeHint().height(), qPrintable(check->text()));
        }
        // The drill reads the file as saved: the edit let go is not asked.
        QTest::keyClick(f.drill(), Qt::Key_Return);
        QCOMPARE(f.drill()->page(), DrillWindow::Page::Question);
        QCOMPARE(f.drill()->drill().size(), 3);
        QCOMPARE(f.folder.bytes(), AllerFile());
        // Closed, it is gone; the toolbar's 練習 opens a fresh one (the card's edit asked again).
        f.frame->mdiArea()->activeSubWindow()->close();
        QTRY_VERIFY(!f.drill());
        f.prompts.queueAnswer(Answer::No);
        f.named<QPushButton>(QStringLiteral("cmdDrill"))->click();
        QVERIFY(f.drill());
        QCOMPARE(f.drill()->page(), DrillWindow::Page::Setup);
    }

    // Right, an accent slip and a wrong form; the two missed come back at the end; the end lists
    // them; again asks exactly those. The progress file holds a line for each form answered, the
    // data file is unchanged.
    void aWholeDrill()
    {
        DrillFixture f;
        f.openDrill();
        QTest::keyClick(f.drill(), Qt::Key_Return);
        QCOMPARE(f.drill()->infinitive()->text(), QStringLiteral("aller"));
        QSet<QString> asked;
        for (int i = 0; i < 3; ++i) {
            const QString field = f.drill()->fieldName()->text();
            asked << field;
            if (field == QStringLiteral("過去分詞")) {
                QCOMPARE(f.answer(QStringLiteral("allé")),
                    QStringLiteral("<b style=\"color:#007000\">正解</b> allé"));
            } else if (field == QStringLiteral("直説法現在 2（tu）")) {
                const QString verdict = f.answer(QStringLiteral("Vas"));
                QVERIFY2(verdict.contains(QStringLiteral("アクセント違い")), qPrintable(verdict));
                QVERIFY2(verdict.contains(QStringLiteral("tu&nbsp;<span style=\"color:#c00000; "
                                                         "text-decoration:underline\">v</span>as")),
                    qPrintable(verdict));
            } else {
                QCOMPARE(field, QStringLiteral("直説法単純過去 4（nous）"));
                const QString verdict = f.answer(QStringLiteral("allons"));
                QVERIFY2(verdict.contains(QStringLiteral("不正解")), qPrintable(verdict));
            }
            QVERIFY(f.drill()->answerBox()->isReadOnly());
            f.next();
        }
        QCOMPARE(asked.size(), 3);
        QCOMPARE(f.drill()->page(), DrillWindow::Page::Question);
        QCOMPARE(f.drill()->drill().size(), 5);
        QTest::keyClick(f.drill()->answerBox(), Qt::Key_Escape);
        QCOMPARE(f.drill()->page(), DrillWindow::Page::End);
        QCOMPARE(f.drill()->counts()->text(), QStringLiteral("正解 1　アクセント違い 1　不正解 1"));
        QTreeWidget *missed = f.drill()->missedList();
        QCOMPARE(missed->topLevelItemCount(), 2);
        QSet<QString> rows;
        for (int r = 0; r < 2; ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << missed->topLevelItem(r)->text(c);
            rows << cells.join(u'|');
        }
        QCOMPARE(rows,
            (QSet<QString> { QStringLiteral("aller|直説法現在 2|Vas|tu vas"),
                QStringLiteral("aller|直説法単純過去 4|allons|nous allâmes") }));
        const QDate today = QDate::currentDate();
        const auto day = [&](int days) { return today.addDays(days).toString(Qt::ISODate).toUtf8(); };
        const QByteArray progress = "# quillane drill 2\n1\t1\t2.3065\t2.1181\t" + day(0) + '\t' + day(2)
            + "\t0\tallé\n1\t6\t0.212\t6.4133\t" + day(0) + '\t' + day(0)
            + "\t1\ttu vas\n1\t44\t0.212\t6.4133\t" + day(0) + '\t' + day(0) + "\t1\tnous allâmes\n";
        QCOMPARE(f.folder.bytes(drill::ProgressFileName()), progress);

        f.drill()->againButton()->click();
        QCOMPARE(f.drill()->page(), DrillWindow::Page::Question);
        QCOMPARE(f.drill()->drill().size(), 2);
        QVERIFY(f.drill()->fieldName()->text() != QStringLiteral("過去分詞"));
        // The pronoun may be left out; Escape ends the drill, the answer given recorded.
        const bool simplePast = f.drill()->fieldName()->text() == QStringLiteral("直説法単純過去 4（nous）");
        // The verdict shows the whole stored form, pronoun and all.
        QCOMPARE(f.answer(simplePast ? QStringLiteral("allâmes") : QStringLiteral("vas")),
            QStringLiteral("<b style=\"color:#007000\">正解</b> ")
                + (simplePast ? QStringLiteral("nous&nbsp;allâmes") : QStringLiteral("tu&nbsp;vas")));
        QTest::keyClick(f.drill()->answerBox(), Qt::Key_Escape);
        QCOMPARE(f.drill()->page(), DrillWindow::Page::End);
        QCOMPARE(f.drill()->counts()->text(), QStringLiteral("正解 1　アクセント違い 0　不正解 0"));
        QVERIFY(!f.drill()->againButton()->isEnabled());
        // Right the day it was missed: due again the next day.
        QVERIFY(f.folder.bytes(drill::ProgressFileName())
                    .contains((simplePast ? "1\t44\t" : "1\t6\t") + QByteArray("0.2467\t6.4021\t") + day(0)
                        + '\t' + day(1) + (simplePast ? "\t1\tnous allâmes\n" : "\t1\ttu vas\n")));
        QCOMPARE(f.folder.bytes(), AllerFile());
        QVERIFY(f.shown().isEmpty());
        // Back in the set-up, the form still missed is due today.
        f.drill()->findChild<QPushButton *>(QStringLiteral("cmdDrillSetup"))->click();
        QCOMPARE(f.drill()->formCounts()->text(),
            QStringLiteral("今日の復習 1・新しい形 0・まだ先 2（今日の出題: 復習 1・新しい形 0）"));
    }

    // The eighth miss of a form is named under its verdict, and the next question clears it.
    void aFormMissedEightTimesIsNamed()
    {
        DrillFixture f;
        f.folder.write("# quillane drill 2\n1\t44\t0.5\t9\t2000-01-01\t2000-01-01\t7\tnous allâmes\n",
            drill::ProgressFileName());
        f.openDrill();
        QTest::keyClick(f.drill(), Qt::Key_Return);
        QCOMPARE(f.drill()->fieldName()->text(), QStringLiteral("直説法単純過去 4（nous）"));
        f.answer(QStringLiteral("allons"));
        QCOMPARE(f.drill()->leechNote()->text(), drill::messages::LeechNote());
        f.next();
        QCOMPARE(f.drill()->leechNote()->text(), QString());
    }

    // With the reference loaded as the drill starts, another of its spellings is right, and so
    // is its form over a typo in the table, whose box 表を開く opens on the card; a pronoun
    // typed wrong is shown marked before the form.
    void verdictsByTheReference()
    {
        if (!reference::Available())
            SKIP_WITHOUT("the reference conjugator");
        constexpr int PresentJe = 5;
        constexpr int PresentNous = 8;
        DrillFixture f(FileOfVerbs(
            { { { 0, QStringLiteral("commencer") }, { PresentNous, QStringLiteral("commencons") } },
                { { 0, QStringLiteral("payer") }, { PresentJe, QStringLiteral("paie") },
                    { PresentTu, QStringLiteral("paies") } } }));
        f.openDrill();
        QTest::keyClick(f.drill(), Qt::Key_Return);
        QCOMPARE(f.drill()->drill().size(), 3);
        // The drill starts loading the reference; its verdicts take its spellings once loaded.
        QTRY_VERIFY(reference::LoadedReference());
        for (int i = 0; i < 3; ++i) {
            const int field = f.drill()->drill().current().field;
            if (field == PresentJe) {
                QCOMPARE(f.answer(QStringLiteral("je paye")),
                    QStringLiteral("<b style=\"color:#007000\">正解（別の形: paye）</b> paie"));
                QVERIFY(!f.drill()->openTableButton()->isVisible());
            } else if (field == PresentTu) {
                QCOMPARE(f.answer(QStringLiteral("je paies")),
                    QStringLiteral("<b style=\"color:#c00000\">不正解</b> <span style=\"color:#c00000; "
                                   "text-decoration:underline\">je</span>&nbsp;paies"));
            } else {
                QCOMPARE(f.answer(QStringLiteral("commençons")),
                    QStringLiteral("<b style=\"color:#007000\">正解（参照の形）</b> commencons<br><span "
                                   "style=\"color:#808080; font-weight:normal\">表の形「commencons」は参照と"
                                   "違います。</span>"));
                QVERIFY(f.drill()->openTableButton()->isVisible());
                f.drill()->openTableButton()->click();
                QCOMPARE(f.current(), 1);
                QCOMPARE(QApplication::focusWidget(), f.box(PresentNous));
            }
            f.next();
        }
        // The form missed comes back once more before the end.
        QCOMPARE(f.drill()->drill().current().field, PresentTu);
        f.answer(QStringLiteral("tu paies"));
        f.next();
        QCOMPARE(f.drill()->counts()->text(), QStringLiteral("正解 3　アクセント違い 0　不正解 1"));
    }

    // The answer box is the card's: the accent key, undo, and no more than a field holds.
    void theAnswerBoxIsTheCards()
    {
        DrillFixture f;
        f.openDrill();
        QTest::keyClick(f.drill(), Qt::Key_Return);
        VerbBox *box = f.drill()->answerBox();
        QTest::keyClicks(box, QStringLiteral("alle"));
        QTest::keyClick(box, AccentKey);
        QCOMPARE(box->text(), QStringLiteral("allé"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("alle"));
        QTest::keyClicks(box, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
        QCOMPARE(box->text().size(), FieldLength);
        // The Edit menu's paste reaches it as it reaches a card box.
        box->clear();
        QApplication::clipboard()->setText(QStringLiteral("allâmes"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("allâmes"));
        // Enter with the focus in the set-up starts; an empty range says so and stays.
        QTest::keyClick(box, Qt::Key_Escape);
        f.drill()->findChild<QPushButton *>(QStringLiteral("cmdDrillSetup"))->click();
        for (int group = 0; group < drill::HeaderGroup; ++group)
            f.drill()->fieldGroup(group)->setChecked(false);
        f.drill()->numberedRecords()->setChecked(true);
        f.drill()->fromNumber()->setValue(2);
        f.drill()->toNumber()->setValue(5);
        f.drill()->startButton()->click();
        QCOMPARE(f.shown(), QStringList { drill::messages::NothingToAsk() });
        QCOMPARE(f.drill()->page(), DrillWindow::Page::Setup);
        QCOMPARE(f.drill()->questionCount()->minimum(), 1);
    }

    // 練習 › 練習の記録 draws the four charts from the progress file and the answer log, each
    // with its numbers in a table beside it.
    void theHistoryWindow()
    {
        DrillFixture f;
        const QDate today = QDate::currentDate();
        const auto day = [&](int days) { return today.addDays(days).toString(Qt::ISODate).toUtf8(); };
        // allé missed 8 times: a 苦手 form.
        f.folder.write("# quillane drill 2\n1\t1\t3\t5\t" + day(-5) + '\t' + day(-2)
                + "\t8\tallé\n1\t6\t10\t5\t" + day(-7) + '\t' + day(3) + "\t0\ttu vas\n",
            drill::ProgressFileName());
        f.folder.write("# quillane drill log 1\n" + day(-1) + "T09:00:00\t1\t6\twrong\n" + day(0)
                + "T09:00:00\t1\t6\tright\n" + day(0) + "T09:00:01\t1\t1\tslip\n" + day(0) + "T09:00",
            drill::AnswerLogName());
        f.frame->findChild<QAction *>(QStringLiteral("mnuRL"))->trigger();
        QVERIFY2(f.shown().isEmpty(), qPrintable(f.shown().join(u'\n')));
        QMdiSubWindow *sub = f.frame->mdiArea()->activeSubWindow();
        QVERIFY(sub);
        QCOMPARE(sub->windowTitle(), QStringLiteral("練習の記録"));
        auto *tabs = sub->findChild<QTabWidget *>(QStringLiteral("tabRecord"));
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 7);
        QList<QTableWidget *> tables;
        for (int i = 0; i < 5; ++i)
            tables << sub->findChild<QTableWidget *>(QStringLiteral("tblRecord_%1").arg(i));
        QVERIFY(!tables.contains(nullptr));
        const auto row = [](const QTableWidget *table, int r) {
            QStringList cells;
            for (int c = 0; c < table->columnCount(); ++c)
                cells << table->item(r, c)->text();
            return cells.join(u'|');
        };
        // How steady: tu vas at 10 days under 直説法現在, allé at 3 under the header fields.
        QCOMPARE(tabs->tabText(0), QStringLiteral("定着(&B)"));
        QCOMPARE(tables[0]->horizontalHeaderItem(1)->text(), QStringLiteral("1 日未満"));
        QCOMPARE(tables[0]->horizontalHeaderItem(3)->text(), QStringLiteral("7–30 日"));
        QCOMPARE(row(tables[0], 0), QStringLiteral("直説法現在|0|0|1|0|0"));
        QCOMPARE(row(tables[0], 8), QStringLiteral("分詞・助動詞・ジェロンディフ|0|1|0|0|0"));
        // Due: allé overdue counts today, tu vas in three days.
        QCOMPARE(row(tables[1], 0), QStringLiteral("今日|1"));
        QCOMPARE(tables[1]->item(3, 1)->text(), QStringLiteral("1"));
        // The share right per tense, and the answers per day (the torn last line skipped).
        QCOMPARE(row(tables[2], 0), QStringLiteral("直説法現在|50|2"));
        // The days newest first, the table opened at today's row, in view.
        QCOMPARE(row(tables[3], 0), today.toString(QStringLiteral("M/d")) + QStringLiteral("|1|1|0"));
        QCOMPARE(
            row(tables[3], 1), today.addDays(-1).toString(QStringLiteral("M/d")) + QStringLiteral("|0|0|1"));
        QCOMPARE(tables[3]->rowCount(), 30);
        QCOMPARE(tables[3]->currentRow(), 0);
        tabs->setCurrentIndex(3);
        QVERIFY(tables[3]->viewport()->rect().contains(tables[3]->visualItemRect(tables[3]->item(0, 0))));
        // tu vas first answered today a day after it was seen: right, 1–7 days before, today on.
        auto *retention = sub->findChild<QTableWidget *>(QStringLiteral("tblRetention"));
        QVERIFY(retention);
        QCOMPARE(row(retention, 0), QStringLiteral("1 日未満|—（0）|—（0）|—（0）|—（0）"));
        QCOMPARE(row(retention, 1), QStringLiteral("1〜7 日|100 %（1）|100 %（1）|100 %（1）|100 %（1）"));
        // Its one prediction, a day after a miss: 77 % foreseen, right.
        QCOMPARE(row(tables[4], 7), QStringLiteral("70〜80 %|77|100|1"));
        QCOMPARE(row(tables[4], 9), QStringLiteral("90〜100 %|0|0|0"));
        QCOMPARE(sub->findChildren<QChartView *>().size(), 5);
        QCOMPARE(sub->findChildren<QLabel *>(QStringLiteral("lblRecordHelp")).size(), 7);
        // The 苦手 list, and its button that opens the form's box on the card.
        auto *leeches = sub->findChild<QTableWidget *>(QStringLiteral("tblLeeches"));
        QVERIFY(leeches);
        QCOMPARE(leeches->rowCount(), 1);
        QCOMPARE(row(leeches, 0), QStringLiteral("aller|過去分詞|allé|8"));
        sub->findChild<QPushButton *>(QStringLiteral("cmdLeechOpen"))->click();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.box(1)));
        // Its other button checks that verb alone against the reference, where it is installed.
        if (reference::Available()) {
            sub->findChild<QPushButton *>(QStringLiteral("cmdLeechCheck"))->click();
            QTRY_VERIFY(f.frame->mdiArea()->findChild<reference::CheckWindow *>());
            QVERIFY(f.frame->mdiArea()->findChild<reference::CheckWindow *>()->cardOnly()->isChecked());
        }
    }

    // The counts follow the choices; with no field ticked 開始 says so; the choices come back
    // in the next window, both ends of the range and the schedule's among them.
    void theSetUpCountsAndRemembers()
    {
        DrillFixture f;
        const auto day
            = [](int days) { return QDate::currentDate().addDays(days).toString(Qt::ISODate).toUtf8(); };
        f.folder.write("# quillane drill 2\n1\t1\t3\t5\t2000-01-01\t2000-01-04\t0\tallé\n1\t6\t10\t5\t"
                + day(0) + '\t' + day(10) + "\t0\ttu vas\n",
            drill::ProgressFileName());
        f.openDrill();
        const auto counts = [&](int due, int fresh, int later, int reviewsToday, int freshToday) {
            return QStringLiteral("今日の復習 %1・新しい形 %2・まだ先 %3（今日の出題: 復習 %4・新しい形 %5）")
                .arg(due)
                .arg(fresh)
                .arg(later)
                .arg(reviewsToday)
                .arg(freshToday);
        };
        PacingBox *pacing = f.drill()->pacingBox();
        QCOMPARE(pacing->retentionBox()->value(), 90);
        QCOMPARE(pacing->retentionBox()->minimum(), 80);
        QCOMPARE(pacing->retentionBox()->maximum(), 97);
        QVERIFY(!pacing->slipIsHardBox()->isChecked());
        QVERIFY(!pacing->fastIsEasyBox()->isChecked());
        QCOMPARE(pacing->freshPerDayBox()->value(), 20);
        QCOMPARE(pacing->reviewsPerDayBox()->value(), 200);
        QCOMPARE(f.drill()->formCounts()->text(), counts(1, 1, 1, 1, 1));
        // The limits and the retention move the counts as they change.
        pacing->freshPerDayBox()->setValue(0);
        QCOMPARE(f.drill()->formCounts()->text(), counts(1, 1, 1, 1, 0));
        pacing->retentionBox()->setValue(97); // tu vas, answered today, is not yet due even so
        QCOMPARE(f.drill()->formCounts()->text(), counts(1, 1, 1, 1, 0));
        f.drill()->fieldGroup(drill::HeaderGroup)->setChecked(false);
        QCOMPARE(f.drill()->formCounts()->text(), counts(0, 1, 1, 0, 0));
        for (int group = 0; group < drill::HeaderGroup; ++group)
            f.drill()->fieldGroup(group)->setChecked(false);
        QCOMPARE(f.drill()->formCounts()->text(), counts(0, 0, 0, 0, 0));
        f.drill()->startButton()->click();
        QCOMPARE(f.shown(), QStringList { drill::messages::NoFieldChosen() });
        QCOMPARE(f.drill()->page(), DrillWindow::Page::Setup);

        f.drill()->fieldGroup(6)->setChecked(true);
        f.drill()->numberedRecords()->setChecked(true);
        f.drill()->fromNumber()->setValue(3);
        f.drill()->toNumber()->setValue(9);
        f.drill()->questionCount()->setValue(7);
        pacing->retentionBox()->setValue(85);
        pacing->slipIsHardBox()->setChecked(true);
        pacing->fastIsEasyBox()->setChecked(true);
        pacing->freshPerDayBox()->setValue(5);
        pacing->reviewsPerDayBox()->setValue(50);
        QVERIFY(!f.drill()->start()); // records 3 to 9 hold nothing: the choices are kept all the same
        QCOMPARE(
            f.shown(), (QStringList { drill::messages::NoFieldChosen(), drill::messages::NothingToAsk() }));
        f.frame->mdiArea()->activeSubWindow()->close();
        QTRY_VERIFY(!f.drill());
        f.openDrill();
        QVERIFY(f.drill()->numberedRecords()->isChecked());
        QCOMPARE(f.drill()->fromNumber()->value(), 3);
        QCOMPARE(f.drill()->toNumber()->value(), 9);
        QCOMPARE(f.drill()->questionCount()->value(), 7);
        for (int group = 0; group <= drill::HeaderGroup; ++group)
            QCOMPARE(f.drill()->fieldGroup(group)->isChecked(), group == 6);
        pacing = f.drill()->pacingBox();
        QCOMPARE(pacing->retentionBox()->value(), 85);
        QVERIFY(pacing->slipIsHardBox()->isChecked());
        QVERIFY(pacing->fastIsEasyBox()->isChecked());
        QCOMPARE(pacing->freshPerDayBox()->value(), 5);
        QCOMPARE(pacing->reviewsPerDayBox()->value(), 50);
        QCOMPARE(f.drill()->formCounts()->text(), counts(0, 0, 0, 0, 0));
    }
};

QUILLANE_TEST_MAIN(TestDrill)
#include "tst_drill.moc"
