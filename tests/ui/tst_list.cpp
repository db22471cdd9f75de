/*
 * Tests the verb list inside a running main frame: what its grid shows, how its rows open records
 * on the card, and how it follows saves and changes to the data file. A test lays down a file of
 * known content, acts through mouse, keys, buttons or commands, then compares the grid, the card,
 * the questions shown and the file's bytes. Grid, card and record bar share one current record, so
 * several tests check more than one of them after a step. An answer has to be queued before the
 * action that raises its question, because the question comes up during that action.
 */
#include "FrameFixture.h"

#include "state/Commands.h"
#include "state/Messages.h"
#include "ui/list/GridModel.h"
#include "ui/platform/Twips.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QHeaderView>
#include <QMdiArea>
#include <QScrollBar>

using namespace quillane;

namespace {

// Grid coordinates count the header line as row 0 and the number column as column 0, while the
// model leaves both out. Grid cell (2, 1) is therefore model index (1, 0). The point is in
// viewport coordinates, so clicks that use it must go to grid->viewport(), not to the grid.
QPoint CellCentre(VerbGrid *grid, int gridRow, int gridCol)
{
    return grid->visualRect(grid->model()->index(gridRow - 1, gridCol - 1)).center();
}

} // namespace

class TestList : public QObject {
    Q_OBJECT

private slots:
    // An empty file still gives three grid rows: the header, one blank row without a number, and
    // the new-entry row.
    void emptyFile()
    {
        FrameFixture f(0);
        // The tester listens to the model for as long as it lives and fails the test when the
        // model breaks the item model rules.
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
        // Header, three records and the new-entry row make five.
        QCOMPARE(grid->gridRows(), 5);
        const QStringList headers
            = { QStringLiteral("番号"), QStringLiteral("動詞（不定形）"), QStringLiteral("過去分詞"),
                  QStringLiteral("現在分詞"), QStringLiteral("助動詞"), QStringLiteral("ジェロンディフ") };
        for (int c = 0; c < 6; ++c)
            QCOMPARE(grid->cellText(0, c), headers[c]);
        for (int r = 1; r <= 3; ++r) {
            // The number is stored with a leading blank, and the vertical header must give the
            // same text as grid column 0.
            QCOMPARE(grid->cellText(r, 0), QStringLiteral(" %1").arg(r));
            QCOMPARE(grid->model()->headerData(r - 1, Qt::Vertical).toString(), QStringLiteral(" %1").arg(r));
            // Grid column c shows field c - 1 of the record, so row 2, column 3 holds "v2f2",
            // padded to the field's length.
            for (int c = 1; c <= 5; ++c)
                QCOMPARE(grid->cellText(r, c), Padded(QStringLiteral("v%1f%2").arg(r).arg(c - 1)));
        }
        QCOMPARE(grid->cellText(4, 1), QStringLiteral("[新規登録]"));
        QCOMPARE(grid->row(), 1);
        // the widths: record 1's header fields measured in twips in the window's font, each
        // column within half a pixel of its measure (the rounding to whole twips is checked
        // against a fake grid, whose measures can be chosen)
        const QFontMetricsF metrics(f.frame->listWindow()->font());
        // columnWidth() takes the model's column, hence c - 1, and answers in pixels, which
        // PerPixel turns into twips for the comparison.
        for (int c = 1; c <= 5; ++c) {
            const QString text = Padded(QStringLiteral("v1f%1").arg(c - 1));
            const double measure = metrics.horizontalAdvance(text) * twips::PerPixel;
            QCOMPARE(grid->textWidthTwips(text), measure);
            QVERIFY(qAbs(grid->columnWidth(c - 1) * twips::PerPixel - measure) <= twips::PerPixel / 2.0);
        }
        // the window: top left, the client area's width, three quarters of its height
        const QRect placed = f.frame->listSubWindow()->geometry();
        const QSize client = f.frame->mdiArea()->contentsRect().size();
        QCOMPARE(placed.topLeft(), QPoint(0, 0));
        QCOMPARE(placed.width(), client.width());
        // Multiplying before dividing keeps the integer result exact to the pixel: a height of 401
        // gives 1203 / 4 = 300.
        QCOMPARE(placed.height(), client.height() * 3 / 4);
    }

    void openingRows()
    {
        FrameFixture f(3);
        VerbGrid *grid = f.grid();
        // An unsaved edit on record 1 is what makes opening another row ask first; without it the
        // queued answers would not be used.
        f.box(0)->setText(QStringLiteral("lost"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 2, 1));
        // Cancel must undo the row change as well as the opening: the click before it had moved to
        // row 2 while the card stayed on record 1.
        f.prompts.queueAnswer(quillane::Answer::Cancel);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 2, 1));
        QCOMPARE(f.current(), 1);
        QCOMPARE(f.box(0)->text(), QStringLiteral("lost"));
        QCOMPARE(grid->row(), 1); // back on the card's record
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 2, 1));
        // No drops the edit and goes on, so the card shows record 2 as the file holds it.
        f.prompts.queueAnswer(quillane::Answer::No);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 2, 1));
        QCOMPARE(f.current(), 2);
        QCOMPARE(f.box(0)->text(), QStringLiteral("v2f0"));
        QVERIFY(!f.frame->cardSubWindow()->isMinimized());
        QCOMPARE(f.bar()->value(), 2);
        QCOMPARE(f.label(), QStringLiteral("2"));

        // The double click brought up the card, so the focus is put back on the grid before the
        // keys are sent.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->row(), 3);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(f.current(), 3);

        QTest::keyClick(grid, Qt::Key_Down); // the new-entry row; No changes nothing
        f.prompts.queueAnswer(false);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(f.shown().last(), messages::AddConjugation());
        QCOMPARE(grid->gridRows(), 5);
        QCOMPARE(f.current(), 3);
        QCOMPARE(grid->row(), 3); // back on the card's record

        // The refusal put the grid back on row 3, so one step down reaches the new-entry row
        // again. This time the keypad's Enter is used, which has a key code of its own.
        QTest::keyClick(grid, Qt::Key_Down);
        f.prompts.queueAnswer(true);
        QTest::keyClick(grid, Qt::Key_Enter);
        // The added record takes row 4 and pushes the new-entry row down to 5. The file still
        // holds three records: adding makes a blank card and row, and nothing is written until a
        // save.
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

    void rowsShowTheirRecordsAcrossReadBlocks()
    {
        FrameFixture f(200);
        VerbGrid *grid = f.grid();
        // 200 records plus the header and the new-entry row.
        QCOMPARE(grid->gridRows(), 202);
        // The rows lie at both ends and on either side of 64 and 128. Going back to 130 and 2
        // after 200 checks that a row read earlier, or skipped over, still gets its own record.
        for (const int r : { 1, 63, 64, 65, 128, 129, 200, 130, 2 }) { // in and out of order
            QCOMPARE(grid->cellText(r, 0), QStringLiteral(" %1").arg(r));
            QCOMPARE(grid->cellText(r, 1), Padded(QStringLiteral("v%1f0").arg(r)));
            QCOMPARE(grid->cellText(r, 5), Padded(QStringLiteral("v%1f4").arg(r)));
        }
        QCOMPARE(grid->cellText(201, 1), QStringLiteral("[新規登録]"));
        // a saved row shows what was saved; the file cut short by someone else afterwards
        // leaves the rows it no longer holds blank, and the saved row as it was
        QVERIFY(OpenRecord(150));
        f.box(0)->setText(QStringLiteral("sauvé"));
        // The save works on the program's current record, which OpenRecord(150) set, and must
        // reach row 150 of the grid without a reload.
        QVERIFY(SaveCurrentRecord());
        QCOMPARE(grid->cellText(150, 1), Padded(QStringLiteral("sauvé")));
        // A record is 1060 bytes, so 106000 bytes leave exactly records 1 to 100. Row 100 is then
        // the last one the file can still fill, and row 120 keeps its number but has blank fields.
        QVERIFY(QFile::resize(f.folder.path(QStringLiteral("fra_verb.dat")), qint64(100) * 1060));
        // Scrolling to the end and letting events run gives the view a chance to ask for rows past
        // the cut before they are compared.
        grid->scrollToBottom();
        QApplication::processEvents();
        QCOMPARE(grid->cellText(100, 1), Padded(QStringLiteral("v100f0")));
        QCOMPARE(grid->cellText(120, 0), QStringLiteral(" 120"));
        QCOMPARE(grid->cellText(120, 1), Padded(QString()));
        QCOMPARE(grid->cellText(150, 1), Padded(QStringLiteral("sauvé")));
    }

    void halfRecordAsksToAdd()
    {
        TempFolder folder;
        // 1590 bytes are one record of 1060 and half of another. The half counts as a row, which
        // makes four with the header and the new-entry row, but opening it asks whether to add a
        // record.
        folder.write(QByteArray(1590, 'a'));
        AnsweringPrompts prompts;
        MainFrame frame([](int) {}, &prompts);
        prompts.queueAnswer(false);
        QVERIFY(frame.load());
        VerbGrid *grid = frame.listWindow()->grid();
        QCOMPARE(grid->gridRows(), 4);
        grid->setRow(2);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(prompts.shown(), QStringList { messages::AddConjugation() });
        grid->setRow(1);
        QTest::keyClick(grid, Qt::Key_Return);
        // The count is still one, so the whole record in row 1 opened without a question. The file
        // check after it shows that neither the refusal nor the opening wrote anything.
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(folder.bytes(), QByteArray(1590, 'a'));
    }

    void recordsAddedOutsideNeverReachTheNewEntryRow()
    {
        FrameFixture f(2);
        VerbGrid *grid = f.grid();
        // The grid was filled from two records and keeps its four rows, so its row 3 is still the
        // new-entry row although the file now has a record 3.
        f.folder.write(FileOfRecords(4)); // another program appends two records
        grid->setFocus();
        grid->setRow(3); // the new-entry row now opens the other program's record 3
        QTest::keyClick(grid, Qt::Key_Return);
        f.box(0)->setText(QStringLiteral("typed"));
        // The save is tried three times because a refusal must not change the outcome of the next
        // try: the same message comes each time, the typed text stays on the card and the other
        // program's records stay in the file.
        for (int step = 0; step < 3; ++step)
            QTest::mouseClick(f.cardButton(2), Qt::LeftButton);
        QCOMPARE(f.shown(), QStringList(3, messages::FileChanged()));
        QCOMPARE(f.exitCode, -1);
        QCOMPARE(f.box(0)->text(), QStringLiteral("typed"));
        QCOMPARE(grid->gridRows(), 4);
        QCOMPARE(grid->cellText(3, 1), QStringLiteral("[新規登録]"));
        QCOMPARE(f.folder.bytes(), FileOfRecords(4));
        // a record numbered at the new-entry row or past it finds no row to write over
        VerbRecord other;
        // The record is blanked first so that the fields not stored below hold defined content.
        BlankRecord(other);
        StoreField(other.infinitive, QStringLiteral("x"));
        for (const int row : { 3, 40 })
            grid->setRecordRow(row, row, other);
        QCOMPARE(grid->cellText(3, 1), QStringLiteral("[新規登録]"));
        // Row 40 lies outside the grid, and cellText() answers an empty string for it.
        QCOMPARE(grid->cellText(40, 1), QString());
        QCOMPARE(grid->gridRows(), 4);
    }

    void aFieldHoldingATabShowsWholeInItsCell()
    {
        FrameFixture f(2);
        VerbGrid *grid = f.grid();
        VerbRecord record;
        BlankRecord(record);
        // If the tab were taken as a separator between columns, "b" would land in column 2. The
        // last column is tried too, where a split text could spill into the next row.
        StoreField(record.infinitive, QStringLiteral("ta\tb"));
        StoreField(record.gerund, QStringLiteral("en\tfin"));
        grid->setRecordRow(1, 1, record);
        QCOMPARE(grid->cellText(1, 0), QStringLiteral(" 1"));
        QCOMPARE(grid->cellText(1, 1), Padded(QStringLiteral("ta\tb")));
        QCOMPARE(grid->cellText(1, 5), Padded(QStringLiteral("en\tfin")));
        QCOMPARE(grid->cellText(2, 1), Padded(QStringLiteral("v2f0"))); // the next row untouched
    }

    void controlBytesShowAsMarksAndSurvive()
    {
        TempFolder folder;
        QByteArray record = RecordBytesFor(1);
        // The length 6 is given because the bytes contain a zero, at which a plain C string would
        // end. They replace "v1f0" and two padding blanks, so the field keeps its length.
        record.replace(0, 6, QByteArray("a\tb\0\x7F\x81", 6));
        folder.write(record);
        AnsweringPrompts prompts;
        MainFrame frame([](int) {}, &prompts);
        QVERIFY(frame.load());
        const QString marked = Padded(QStringLiteral("a\u2409b\u2400\u2421\u2422"));
        VerbGrid *grid = frame.listWindow()->grid();
        QCOMPARE(grid->cellText(1, 1), marked);
        QVERIFY(OpenRecord(1));
        VerbBox *box = frame.cardWindow()->box(0);
        QCOMPARE(box->text(), marked.trimmed());
        box->setFocus();
        // Position 6 is just behind the six characters shown.
        box->setCursorPosition(6);
        Type(box, QStringLiteral("\u0001z\u0085")); // the controls are refused, the letter taken
        QCOMPARE(box->text(), QStringLiteral("a\u2409b\u2400\u2421\u2422z"));
        SelectCard(CardCommand::Close);
        // Closing the card saves it. The marks must turn back into the bytes they stand for, with
        // "z" at offset 6 and blanks up to the field's 20 bytes: 6 + 14 = 20.
        record.replace(6, 14, QByteArray("z             "));
        QCOMPARE(folder.bytes(), record);
    }

    void closeMinimizesAndKeepsRows()
    {
        FrameFixture f(2);
        // Closing the list's window must not destroy it, because the button pressed below brings
        // the same window back with its rows.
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
        // One size is small and one larger, so the grid has to follow its window both when it
        // shrinks and when it grows.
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
        // Without room to scroll sideways, the checks for position 0 below would pass whatever the
        // grid did.
        QVERIFY(grid->horizontalScrollBar()->maximum() > 0);
        grid->setRow(40);
        QTest::keyClick(grid, Qt::Key_Return); // opens record 40
        QCOMPARE(f.current(), 40);
        f.named<QPushButton>(QStringLiteral("cmdSelectForm_2"))->click(); // saves 40, adds 61
        QCOMPARE(f.current(), 61);
        QCOMPARE(grid->row(), 61); // the new record's, as the card shows it
        QCOMPARE(grid->horizontalScrollBar()->value(), 0);
        // Making a cell current can scroll a table view to show that cell, so the first column's
        // place is checked as well as the scroll bar.
        QCOMPARE(grid->columnViewportPosition(0), 0);
        // the card's row is in view
        const QRect row = grid->visualRect(grid->model()->index(60, 0));
        QVERIFY(grid->viewport()->rect().contains(row));
    }

    // A row clicked but not opened does not stay highlighted while the card keeps its record:
    // neither after キャンセル (or Escape) to the question nor once 活用形表示 brings the card.
    void rowFollowsTheCard_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("open the row, Cancel") << "open";
        QTest::newRow("show the card") << "show card";
    }

    void rowFollowsTheCard()
    {
        QFETCH(QString, way);
        FrameFixture f(3);
        VerbGrid *grid = f.grid();
        f.box(0)->setText(QStringLiteral("lost"));
        // A single click moves the grid's row but leaves the card on record 1, which sets up the
        // mismatch that both ways must repair.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 3, 1));
        QCOMPARE(grid->row(), 3);
        if (way == QStringLiteral("open")) {
            f.prompts.queueAnswer(quillane::Answer::Cancel);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 3, 1));
        } else {
            f.named<QAction>(QStringLiteral("mnuVC"))->trigger();
        }
        QCOMPARE(f.current(), 1);
        QCOMPARE(f.box(0)->text(), QStringLiteral("lost"));
        // Grid row 1 is model row 0. Both are checked so that the grid's own row and the view's
        // current cell cannot drift apart.
        QCOMPARE(grid->row(), 1);
        QCOMPARE(grid->currentIndex().row(), 0); // what the view highlights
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
            // The record numbers are the view's vertical header, a widget with its own viewport.
            // Section 1 is the second record, and 3 pixels down lands inside it.
            QHeaderView *numbers = grid->verticalHeader();
            QTest::mouseDClick(numbers->viewport(), Qt::LeftButton, {},
                QPoint(numbers->width() / 2, numbers->sectionViewportPosition(1) + 3));
        } else {
            // A double click on empty space has no row of its own and opens the current one. That
            // is set to 2 because the card starts on record 1, where a click without effect would
            // go unnoticed.
            grid->setRow(2);
            QTest::mouseDClick(
                grid->viewport(), Qt::LeftButton, {}, QPoint(20, grid->viewport()->height() - 3));
        }
        QCOMPARE(f.current(), 2);
        QCOMPARE(f.label(), QStringLiteral("2"));
        QVERIFY(!f.frame->cardSubWindow()->isMinimized());
        QCOMPARE(f.box(0)->text(), QStringLiteral("v2f0"));
    }
    // The first start in an empty folder: verbs made while the list is put away, then the
    // list shown. Its view starts at its first column, and every header is shown whole.
    void listMadeWhileMinimizedShowsItsColumns()
    {
        FrameFixture f(0);
        QVERIFY(f.frame->listSubWindow()->isMinimized());
        for (const QString &verb : { QStringLiteral("aimer"), QStringLiteral("finir") }) {
            f.box(0)->setFocus();
            Type(f.box(0), verb);
            f.named<QAction>(QStringLiteral("mnuIC"))->trigger();
        }
        f.named<QAction>(QStringLiteral("mnuVT"))->trigger();
        QApplication::processEvents();
        VerbGrid *grid = f.grid();
        QCOMPARE(grid->columnViewportPosition(0), 0);
        QCOMPARE(grid->horizontalHeader()->offset(), 0);
        QCOMPARE(grid->cellText(1, 1), Padded(QStringLiteral("aimer")));
        // The new-entry row is at 4: aimer filled the blank first record, finir the second, and
        // the last command left a blank third.
        QCOMPARE(grid->cellText(4, 1), QStringLiteral("[新規登録]"));
        // Columns includes the number column, which the view shows as its vertical header, so the
        // view has one column fewer. Header c of the view is grid column c + 1, named in the
        // message on failure.
        for (int c = 0; c < GridModel::Columns - 1; ++c)
            QVERIFY2(grid->columnWidth(c) >= grid->horizontalHeader()->sectionSizeHint(c),
                qPrintable(grid->cellText(0, c + 1)));
    }

    // A refused save leaves the row showing what the file holds.
    void refusedSaveLeavesTheRowAsStored()
    {
        FrameFixture f(3);
        f.folder.write(FileOfRecords(4)); // another program appends a record
        f.box(0)->setText(QStringLiteral("mourir"));
        // The file no longer matches what the program loaded, so the save is refused. The typed
        // verb stays on the card for the user, but must reach neither the row nor the file.
        QTest::mouseClick(f.cardButton(2), Qt::LeftButton);
        QCOMPARE(f.shown(), QStringList { messages::FileChanged() });
        QCOMPARE(f.grid()->cellText(1, 1), Padded(QStringLiteral("v1f0")));
        QCOMPARE(f.box(0)->text(), QStringLiteral("mourir"));
        QCOMPARE(f.folder.bytes(), FileOfRecords(4));
    }

    // A file shorter than one record holds one record, shown in row 1 and opened from there.
    void shortFileOpensFromRowOne_data()
    {
        QTest::addColumn<int>("length");
        // The lengths are a single byte, exactly half a record, one byte more than half, and one
        // byte short of a whole one.
        for (const int length : { 1, 530, 531, 1059 })
            QTest::addRow("%d bytes", length) << length;
    }

    void shortFileOpensFromRowOne()
    {
        QFETCH(int, length);
        FrameFixture f(QByteArray(length, 'a'), true);
        VerbGrid *grid = f.grid();
        QCOMPARE(grid->gridRows(), 3);
        grid->setFocus();
        grid->setRow(1);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(f.shown(), QStringList());
        QCOMPARE(f.current(), 1);
        // The first field is 20 characters long. A 1-byte file fills one of them and the other
        // lengths fill the whole field, so the expected start is the smaller of the two numbers.
        QVERIFY(f.box(0)->text().startsWith(QString(std::min(length, 20), u'a')));
        QCOMPARE(f.folder.bytes(), QByteArray(length, 'a'));
    }
};

// The class is declared in this source file, so the code moc generates for it has to be included
// at the end, after the declaration.
QTEST_MAIN(TestList)
#include "tst_list.moc"
