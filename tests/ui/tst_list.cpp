#include "FrameFixture.h"

#include "state/Messages.h"
#include "ui/list/GridModel.h"
#include "ui/platform/Twips.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QMdiArea>
#include <QScrollBar>

using namespace quillane;

namespace {

QPoint CellCentre(VerbGrid *grid, int gridRow, int gridCol)
{
    return grid->visualRect(grid->model()->index(gridRow - 1, gridCol - 1)).center();
}

} // namespace

class TestList : public QObject {
    Q_OBJECT

private slots:
    void emptyFile()
    {
        FrameFixture f(0);
        QAbstractItemModelTester tester(
            f.grid()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(f.grid()->gridRows(), 3);
        QCOMPARE(f.grid()->cellText(1, 0), QString());
        QCOMPARE(f.grid()->cellText(2, 1), QStringLiteral("[新規登録]"));
        QCOMPARE(f.frame->listWindow()->windowTitle(), QStringLiteral("活用一覧表"));
    }

    void threeRecords()
    {
        FrameFixture f(3);
        VerbGrid *grid = f.grid();
        QAbstractItemModelTester tester(
            grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(grid->gridRows(), 5);
        const QStringList headers
            = { QStringLiteral("番号"), QStringLiteral("動詞（不定形）"), QStringLiteral("過去分詞"),
                  QStringLiteral("現在分詞"), QStringLiteral("助動詞"), QStringLiteral("ジェルンディオ") };
        for (int c = 0; c < 6; ++c)
            QCOMPARE(grid->cellText(0, c), headers[c]);
        for (int r = 1; r <= 3; ++r) {
            QCOMPARE(grid->cellText(r, 0), QStringLiteral(" %1").arg(r));
            QCOMPARE(grid->model()->headerData(r - 1, Qt::Vertical).toString(), QStringLiteral(" %1").arg(r));
            for (int c = 1; c <= 5; ++c)
                QCOMPARE(grid->cellText(r, c), Padded(QStringLiteral("v%1f%2").arg(r).arg(c - 1)));
        }
        QCOMPARE(grid->cellText(4, 1), QStringLiteral("[新規登録]"));
        QCOMPARE(grid->Row(), 1);
        // the widths come from record 1's header fields in the window's font
        const QFontMetricsF metrics(f.frame->listWindow()->font());
        const int expected
            = twips::ToPixels(qRound(metrics.horizontalAdvance(Padded(QStringLiteral("v1f0"))) * 15));
        QCOMPARE(grid->columnWidth(0), expected);
        // the window: top left, the client area's width, three quarters of its height
        const QRect placed = f.frame->listSubWindow()->geometry();
        const QSize client = f.frame->mdiArea()->contentsRect().size();
        QCOMPARE(placed.topLeft(), QPoint(0, 0));
        QCOMPARE(placed.width(), client.width());
        QCOMPARE(placed.height(), client.height() * 3 / 4);
    }

    void openingRows()
    {
        FrameFixture f(3);
        VerbGrid *grid = f.grid();
        f.box(0)->setText(QStringLiteral("lost"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 2, 1));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 2, 1));
        QCOMPARE(f.current(), 2);
        QCOMPARE(f.box(0)->text(), Padded(QStringLiteral("v2f0")));
        QVERIFY(!f.frame->cardSubWindow()->isMinimized());
        QCOMPARE(f.bar()->value(), 2);
        QCOMPARE(f.label(), QStringLiteral("2"));

        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->Row(), 3);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(f.current(), 3);

        QTest::keyClick(grid, Qt::Key_Down); // the new-entry row; No changes nothing
        f.frame->prompts().queueAnswer(false);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(f.shown().last(), messages::AddConjugation());
        QCOMPARE(grid->gridRows(), 5);
        QCOMPARE(f.current(), 3);

        f.frame->prompts().queueAnswer(true);
        QTest::keyClick(grid, Qt::Key_Enter);
        QCOMPARE(grid->gridRows(), 6);
        QCOMPARE(grid->cellText(4, 1), QString());
        QCOMPARE(grid->cellText(5, 1), QStringLiteral("[新規登録]"));
        QCOMPARE(f.current(), 4);
        QCOMPARE(f.bar()->maximum(), 4);
        QCOMPARE(f.box(0)->text(), QString());
        QCOMPARE(f.folder.bytes(), FileOfRecords(3));

        // a save fills the new row at once
        f.box(0)->setText(QStringLiteral("finir"));
        QTest::mouseClick(f.cardButton(5), Qt::LeftButton);
        QCOMPARE(grid->cellText(4, 0), QStringLiteral(" 4"));
        QCOMPARE(grid->cellText(4, 1), Padded(QStringLiteral("finir")));
    }

    void halfRecordAsksToAdd()
    {
        TempFolder folder;
        folder.write(QByteArray(1590, 'a'));
        MainFrame frame([](int) {});
        frame.prompts().queueAnswer(false);
        QVERIFY(frame.load());
        VerbGrid *grid = frame.listWindow()->grid();
        QCOMPARE(grid->gridRows(), 4);
        grid->SetRow(2);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(frame.prompts().shown(), QStringList { messages::AddConjugation() });
        grid->SetRow(1);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(frame.prompts().shown().size(), 1);
        QCOMPARE(folder.bytes(), QByteArray(1590, 'a'));
    }

    void closeMinimizesAndKeepsRows()
    {
        FrameFixture f(2);
        f.frame->listSubWindow()->close();
        QVERIFY(f.frame->listSubWindow()->isMinimized());
        QCOMPARE(f.grid()->gridRows(), 4);
        f.named<QPushButton>(QStringLiteral("cmdSelectForm_0"))->click();
        QVERIFY(!f.frame->listSubWindow()->isMinimized());
    }

    void gridCoversTheWindow()
    {
        FrameFixture f(2);
        ListWindow *window = f.frame->listWindow();
        for (QSize size : { QSize(300, 200), QSize(520, 410) }) {
            f.frame->listSubWindow()->resize(size);
            QCOMPARE(f.grid()->geometry(), window->rect());
        }
        f.frame->listSubWindow()->showMaximized();
        QCOMPARE(f.grid()->geometry(), window->rect());
    }

    void makingARowCurrentNeverScrollsSideways()
    {
        FrameFixture f(60);
        VerbGrid *grid = f.grid();
        f.frame->listSubWindow()->resize(300, 200); // narrower than the row
        QApplication::processEvents();
        QVERIFY(grid->horizontalScrollBar()->maximum() > 0);
        grid->SetRow(40);
        QTest::keyClick(grid, Qt::Key_Return); // opens record 40
        QCOMPARE(f.current(), 40);
        f.named<QPushButton>(QStringLiteral("cmdSelectForm_2"))->click(); // saves 40, adds 61
        QCOMPARE(f.current(), 61);
        QCOMPARE(grid->Row(), 40);
        QCOMPARE(grid->horizontalScrollBar()->value(), 0);
        QCOMPARE(grid->columnViewportPosition(0), 0);
        // the saved row is in view
        const QRect row = grid->visualRect(grid->model()->index(39, 0));
        QVERIFY(grid->viewport()->rect().contains(row));
    }

    void doubleClickAnywhereOpensTheRow_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("a cell") << "cell";
        QTest::newRow("the number") << "number";
        QTest::newRow("below the last row") << "below";
    }

    void doubleClickAnywhereOpensTheRow()
    {
        QFETCH(QString, where);
        FrameFixture f(3);
        VerbGrid *grid = f.grid();
        if (where == QStringLiteral("cell")) {
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 2, 3));
        } else if (where == QStringLiteral("number")) {
            QHeaderView *numbers = grid->verticalHeader();
            QTest::mouseDClick(numbers->viewport(), Qt::LeftButton, {},
                QPoint(numbers->width() / 2, numbers->sectionViewportPosition(1) + 3));
        } else {
            grid->SetRow(2);
            QTest::mouseDClick(
                grid->viewport(), Qt::LeftButton, {}, QPoint(20, grid->viewport()->height() - 3));
        }
        QCOMPARE(f.current(), 2);
        QCOMPARE(f.label(), QStringLiteral("2"));
        QVERIFY(!f.frame->cardSubWindow()->isMinimized());
        QCOMPARE(f.box(0)->text(), Padded(QStringLiteral("v2f0")));
    }
};

QTEST_MAIN(TestList)
#include "tst_list.moc"
