#include "FakeViews.h"
#include "FileFixtures.h"

#include "state/Commands.h"
#include "state/FormFinder.h"
#include "state/Lifecycle.h"
#include "state/Messages.h"
#include "state/RecordOperations.h"

#include <QTest>

#include <functional>
#include <optional>

#include <sys/resource.h>

using namespace quillane;

// A command the user gives: a card button or a toolbar command.
using Command = std::function<void()>;
// Test columns are stored in QVariant, which needs these types declared to Qt.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(std::optional<quillane::Answer>)
Q_DECLARE_METATYPE(quillane::CardCommand)

namespace {

// Only wraps the command: it runs later, when the test has set up the file limit or the outside
// change. The value is captured by copy because the test row outlives this call.
Command Card(CardCommand command)
{
    return [command] { SelectCard(command); };
}

Command Toolbar(FormCommand command)
{
    return [command] { SelectForm(command); };
}

// List cells keep a field's full 20 characters while card boxes drop the trailing blanks, so
// "kept" becomes "kept" and 16 spaces. The text must have at most 20 characters.
QString Padded(const QString &text)
{
    return text + QString(20 - text.size(), u' ');
}

// A started program on a file of `records` records, showing record `current`.
struct Started : fake::Program {
    TempFolder folder;
    // The base constructor has already bound the fakes, so Startup works on them. With 0 records
    // no file is written beforehand, and Startup must succeed all the same.
    explicit Started(int records, int current = 1)
    {
        if (records > 0)
            folder.write(FileOfRecords(records));
        if (!Startup())
            qFatal("startup failed");
        // Goes to the record through the bar's handler. The two fields after it are set by hand so
        // that the bar agrees with the record and a later focus move shows as a change from -1.
        if (current != 1)
            RecordBarChanged(current);
        windows.bar.value = current;
        windows.cardBoxes.focusedBox = -1;
    }
    QString box(int i) const { return windows.cardBoxes.boxes.at(i); }
    void type(int i, const QString &text) { windows.cardBoxes.boxes[i] = text; }
    int current() { return state().CurrentRecord; }
};

} // namespace

class TestCommands : public QObject {
    Q_OBJECT

private slots:
    // The three ways to leave the card without saving it: each asks first when the card has
    // edits, and then saves (Yes), drops them (No) or does nothing (Cancel). The list's row
    // ends on the record the card shows, whichever row the user had picked.
    void leavingAnEditedCardAsks_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<std::optional<Answer>>("answer"); // none: the card is not edited
        QTest::addColumn<bool>("saveFails");
        for (const char16_t *name : { u"bar", u"open row", u"close frame" }) {
            const QString way = QString::fromUtf16(name);
            using Given = std::optional<Answer>;
            QTest::addRow("%s, Yes", qPrintable(way)) << way << Given(Answer::Yes) << false;
            QTest::addRow("%s, No", qPrintable(way)) << way << Given(Answer::No) << false;
            QTest::addRow("%s, Cancel", qPrintable(way)) << way << Given(Answer::Cancel) << false;
            // The failing save is tried with Yes alone, the one answer that writes.
            QTest::addRow("%s, Yes, the save fails", qPrintable(way)) << way << Given(Answer::Yes) << true;
            QTest::addRow("%s, not edited", qPrintable(way)) << way << Given() << false;
        }
    }

    void leavingAnEditedCardAsks()
    {
        QFETCH(QString, way);
        QFETCH(std::optional<Answer>, answer);
        QFETCH(bool, saveFails);
        Started p(3, 3);
        // An unedited card gets no queued answer, so a question in that case aborts the test.
        if (answer) {
            p.type(0, QStringLiteral("edited"));
            p.prompts.saveAnswers = { *answer };
        }
        bool closed = false;
        {
            // Record 3 starts at byte 2 * 1060 = 2120, past a limit of 1060, so its write fails.
            // The block ends the limit before the checks begin.
            FileSizeLimit limit(saveFails ? 1060 : RLIM_INFINITY);
            if (way == u"bar") {
                p.windows.bar.setValue(2);
            } else if (way == u"open row") {
                // The user's pick comes before the command, while the card still shows record 3.
                p.windows.grid.current = 2;
                OpenListRow();
            } else {
                closed = FrameCloseHandler();
            }
        }
        // An empty queue shows that the question was asked when one was due.
        QVERIFY(p.prompts.saveAnswers.empty());
        const bool saved = answer == Answer::Yes && !saveFails;
        // Two cases hold the user on the card: Cancel, and a Yes whose save failed. For the
        // unedited card `answer` is empty and equals neither, so the command goes on.
        const bool goesOn = answer != Answer::Cancel && !(answer == Answer::Yes && saveFails);
        QCOMPARE(p.folder.bytes().mid(2 * 1060, 6), saved ? QByteArray("edited") : QByteArray("v3f0  "));
        QCOMPARE(p.folder.bytes().size(), 3 * 1060);
        if (saveFails)
            QVERIFY(p.prompts.shown.last().contains(QStringLiteral("書き込めません")));
        const bool moves = way == u"bar" || way == u"open row";
        QCOMPARE(p.current(), goesOn && moves ? 2 : 3);
        QCOMPARE(p.windows.bar.value, p.current());
        QCOMPARE(p.windows.bar.label, QString::number(p.current()));
        if (way != u"close frame")
            QCOMPARE(p.windows.grid.current, p.current());
        if (way == u"close frame") {
            QCOMPARE(closed, goesOn);
            QCOMPARE(p.windows.exitCode, goesOn ? 0 : -1);
        }
        // What the card shows: the record loaded, or the edits kept.
        QString shown;
        // Closing the frame does not reload the card, so the typed text still stands in the box
        // even after No. After a move the box holds record 2.
        if (!goesOn || way == u"close frame")
            shown = answer ? QStringLiteral("edited") : QStringLiteral("v3f0");
        else
            shown = QStringLiteral("v2f0");
        QCOMPARE(p.box(0), shown);
    }

    // No question (the fake fails on one) for a new record never typed into, nor for a card
    // just saved.
    void cardWithNothingUnsavedAsksNothing()
    {
        Started p(2, 2);
        // Answers the offer to add a record; the queue for unsaved edits stays empty.
        p.prompts.answers = { true };
        SelectCard(CardCommand::Next); // record 3, only in memory
        QCOMPARE(p.current(), 3);
        // Leaving record 3 does not write it either: the file keeps its two records.
        p.windows.bar.setValue(1);
        QCOMPARE(p.current(), 1);
        QCOMPARE(p.folder.bytes(), FileOfRecords(2));
        p.type(0, QStringLiteral("saved"));
        QVERIFY(SaveCurrentRecord());
        // The save made the typed text the stored one, so this move has nothing to ask about.
        p.windows.bar.setValue(2);
        QCOMPARE(p.current(), 2);
        QCOMPARE(p.folder.bytes().left(5), QByteArray("saved"));
    }

    // A drag of the record bar's thumb asks once; its answer holds for the rest of the drag.
    void barDragAsksOnce()
    {
        Started p(5, 3);
        p.type(0, QStringLiteral("edited"));
        // One answer for two moves: a second question would abort the test.
        p.prompts.saveAnswers = { Answer::Cancel };
        RecordBarDragStarted();
        p.windows.bar.setValue(4);
        p.windows.bar.setValue(5);
        RecordBarDragEnded();
        QCOMPARE(p.current(), 3);
        QCOMPARE(p.windows.bar.value, 3);
        QCOMPARE(p.box(0), QStringLiteral("edited"));

        // The first text still stands on record 3, so the first move of this drag asks, and the No
        // drops it.
        p.prompts.saveAnswers = { Answer::No };
        RecordBarDragStarted();
        p.windows.bar.setValue(4);
        p.type(0, QStringLiteral("edited again"));
        p.windows.bar.setValue(5); // the No holds: dropped without a question
        RecordBarDragEnded();
        QCOMPARE(p.current(), 5);
        QCOMPARE(p.box(0), QStringLiteral("v5f0"));
        QCOMPARE(p.folder.bytes(), FileOfRecords(5));
    }

    void toolbarCommands()
    {
        Started p(3, 2);
        p.type(1, QStringLiteral("edited"));
        p.windows.grid.current = 3; // a row picked, not opened
        SelectForm(FormCommand::ShowCard); // show card: forward as it is, nothing asked or read
        QCOMPARE(p.windows.cardState, WindowState::Normal);
        QCOMPARE(p.box(1), QStringLiteral("edited"));
        QCOMPARE(p.windows.grid.current, 2);
        QCOMPARE(p.folder.bytes(), FileOfRecords(3));
        p.type(1, QStringLiteral("v2f1"));

        SelectForm(
            FormCommand::NewCard); // new card: the unedited record is rewritten unchanged, then appended
        QCOMPARE(p.folder.bytes(), FileOfRecords(3));
        QCOMPARE(p.current(), 4);
        QCOMPARE(p.windows.bar.maximum, 4);
        QCOMPARE(p.windows.bar.label, QStringLiteral("4"));
        SelectForm(FormCommand::NewCard); // twice: the new record nobody typed is the new one
        QCOMPARE(p.state().RecordCount, 4);
        QCOMPARE(p.folder.bytes(), FileOfRecords(3));

        p.windows.listState = WindowState::Minimized;
        SelectForm(FormCommand::ShowList);
        QCOMPARE(p.windows.listState, WindowState::Normal);

        p.type(0, QStringLiteral("last"));
        SelectForm(FormCommand::Exit);
        QCOMPARE(p.windows.exitCode, 0);
        QCOMPARE(p.folder.bytes().mid(3 * 1060, 4), QByteArray("last"));
    }

    // A new record nobody typed into, or whose typing was taken back, is not written when the
    // card leaves it: it leaves the count, the list and the record bar, whichever way the card
    // goes. One with text is written.
    void leavingAnUntypedNewRecordDropsIt_data()
    {
        QTest::addColumn<Command>("leave");
        QTest::addColumn<int>("to"); // the record the card then shows
        QTest::addColumn<bool>("reverted"); // typed into, then 元に戻す
        const std::pair<const char *, std::pair<Command, int>> ways[] = {
            { "|<<", { Card(CardCommand::First), 1 } },
            { "<", { Card(CardCommand::Previous), 3 } },
            { ">>|", { Card(CardCommand::Last), 3 } },
            { "close", { Card(CardCommand::Close), 3 } },
            { "bar", { [] { Shared().frame->recordBar().setValue(2); }, 2 } },
            { "list row", { [] { (void)OpenRecord(1); }, 1 } },
            { "go to", { [] { GoToNumberCommand(); }, 2 } },
            { "exit", { Toolbar(FormCommand::Exit), 3 } },
        };
        for (const auto &[name, way] : ways) {
            QTest::addRow("%s", name) << way.first << way.second << false;
            QTest::addRow("%s after 元に戻す", name) << way.first << way.second << true;
        }
    }

    void leavingAnUntypedNewRecordDropsIt()
    {
        QFETCH(Command, leave);
        QFETCH(int, to);
        QFETCH(bool, reverted);
        Started p(3, 2);
        auto &w = p.windows;
        SelectForm(FormCommand::NewCard);
        QCOMPARE(p.current(), 4);
        if (reverted) {
            p.type(0, QStringLiteral("typed"));
            SelectCard(CardCommand::Revert);
        }
        p.prompts.numbers = { 2 };
        leave();
        QCOMPARE(p.folder.bytes(), FileOfRecords(3));
        QCOMPARE(p.state().RecordCount, 3);
        QCOMPARE(w.bar.maximum, 3);
        QCOMPARE(w.grid.rows.size(), std::size_t(5)); // the headers, three verbs, the new-entry row
        QCOMPARE(w.grid.cell(4, 1), QStringLiteral("[新規登録]"));
        QCOMPARE(p.current(), to);
        QCOMPARE(p.box(0), QStringLiteral("v%1f0").arg(to));
    }

    // Text in any box of a new record, a form's as well as the infinitive's, has it written.
    void leavingATypedNewRecordWritesIt()
    {
        Started p(3, 2);
        SelectForm(FormCommand::NewCard);
        p.type(52, QStringLiteral("x"));
        SelectCard(CardCommand::First);
        QCOMPARE(p.state().RecordCount, 4);
        QCOMPARE(p.folder.bytes().size(), 4 * 1060);
        QCOMPARE(p.folder.bytes().mid(4 * 1060 - 20, 1), QByteArray("x"));
        QCOMPARE(p.windows.bar.maximum, 4);
    }

    void cardButtons_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("from");
        QTest::addColumn<CardCommand>("button");
        // Answers to the offer of a new record, used in order; an empty list means that no
        // question may come.
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("fileRecords");
        const QString none;
        using enum CardCommand;
        QTest::newRow("|<< from 3") << 5 << 3 << First << QList<bool> {} << 1 << none << 5;
        QTest::newRow("< at 1") << 3 << 1 << Previous << QList<bool> {} << 1 << messages::FirstRecord() << 3;
        QTest::newRow("< at 2") << 3 << 2 << Previous << QList<bool> {} << 1 << none << 3;
        QTest::newRow("> at 3 of 5") << 5 << 3 << Next << QList<bool> {} << 4 << none << 5;
        // After Yes, record 4 exists only in memory, so the file keeps its 3 records.
        QTest::newRow("> at the end, Yes")
            << 3 << 3 << Next << QList<bool> { true } << 4 << messages::AddConjugationTable() << 3;
        QTest::newRow("> at the end, No")
            << 3 << 3 << Next << QList<bool> { false } << 3 << messages::AddConjugationTable() << 3;
        QTest::newRow(">>| from 1") << 4 << 1 << Last << QList<bool> {} << 4 << none << 4;
    }

    void cardButtons()
    {
        QFETCH(int, records);
        QFETCH(int, from);
        QFETCH(CardCommand, button);
        QFETCH(QList<bool>, answers);
        QFETCH(int, to);
        QFETCH(QString, message);
        QFETCH(int, fileRecords);
        Started p(records, from);
        p.prompts.answers.assign(answers.begin(), answers.end());
        // Field 5 starts at byte 5 * 20 = 100 of its record. The buttons save the edit unasked: no
        // answer about unsaved edits is queued, so such a question would abort.
        p.type(5, QStringLiteral("edit"));
        SelectCard(button);
        QCOMPARE(p.current(), to);
        QCOMPARE(p.prompts.shown, message.isEmpty() ? QStringList() : QStringList { message });
        // the record left was written, the edit with it
        const QByteArray bytes = p.folder.bytes();
        QCOMPARE(bytes.size(), fileRecords * 1060);
        QCOMPARE(bytes.mid((from - 1) * 1060 + 100, 20), QByteArray("edit                "));
        const bool declined = !answers.isEmpty() && !answers.front();
        if (declined) { // the bar and the focus stay as they were
            QCOMPARE(p.windows.cardBoxes.focusedBox, -1);
            QCOMPARE(p.box(5), QStringLiteral("edit"));
        } else {
            QCOMPARE(p.windows.bar.value, to);
            QCOMPARE(p.windows.bar.label, QString::number(to));
            QCOMPARE(p.windows.cardBoxes.focusedBox, 0);
            // "< at 1" stays on its record, so the edit remains in the box; going from 3 to 4 of 5
            // shows "v4f5". A record beyond those in the file has empty boxes.
            const QString shown = to == from ? QStringLiteral("edit") : QStringLiteral("v%1f5").arg(to);
            QCOMPARE(p.box(5), to > records ? QString() : shown);
        }
    }

    void nextAfterAnAppendWritesItAndAsksAgain()
    {
        Started p(2, 2);
        p.prompts.answers = { true, true };
        SelectCard(CardCommand::Next);
        QCOMPARE(p.current(), 3);
        p.type(0, QStringLiteral("new"));
        SelectCard(CardCommand::Next);
        QCOMPARE(p.prompts.shown.size(), 2);
        QCOMPARE(p.current(), 4);
        QCOMPARE(p.folder.bytes().size(), 3 * 1060);
        QCOMPARE(p.folder.bytes().mid(2 * 1060, 3), QByteArray("new"));
        // the new record nobody typed goes as the card leaves it, and ">>|" ends before it
        SelectCard(CardCommand::First);
        SelectCard(CardCommand::Last);
        QCOMPARE(p.current(), 3);
        QCOMPARE(p.folder.bytes().size(), 3 * 1060);
    }

    void revertAndClose()
    {
        Started p(3, 2);
        p.type(0, QStringLiteral("edit"));
        // Revert drops the edit without a question, keeps the record number and puts the focus in
        // the first box.
        SelectCard(CardCommand::Revert);
        QCOMPARE(p.box(0), QStringLiteral("v2f0"));
        QCOMPARE(p.current(), 2);
        QCOMPARE(p.windows.cardBoxes.focusedBox, 0);

        p.type(0, QStringLiteral("kept"));
        p.windows.listState = WindowState::Minimized;
        // Closing the card saves it, minimizes it and restores the list, whose row then shows the
        // saved text.
        CardCloseRequest();
        QCOMPARE(p.windows.cardState, WindowState::Minimized);
        QCOMPARE(p.windows.listState, WindowState::Normal);
        QCOMPARE(p.windows.bar.label, QStringLiteral("2"));
        QCOMPARE(p.folder.bytes().mid(1060, 4), QByteArray("kept"));
        // Column 0 holds the record number, so field 0 is in column 1.
        QCOMPARE(p.windows.grid.cell(2, 1), Padded(QStringLiteral("kept")));
    }

    void openingListRows()
    {
        Started p(3, 1);
        auto &w = p.windows;
        w.cardState = WindowState::Minimized;
        p.type(0, QStringLiteral("lost"));
        w.grid.current = 2;
        p.prompts.saveAnswers = { Answer::No };
        OpenListRow();
        QCOMPARE(p.current(), 2);
        QCOMPARE(p.box(0), QStringLiteral("v2f0"));
        QCOMPARE(w.cardState, WindowState::Normal);
        QCOMPARE(w.bar.value, 2);
        QCOMPARE(w.bar.label, QStringLiteral("2"));
        QCOMPARE(p.folder.bytes(), FileOfRecords(3));

        w.grid.current = 4; // the new-entry row
        p.prompts.answers = { false };
        OpenListRow();
        QCOMPARE(p.current(), 2);
        QCOMPARE(w.grid.current, 2); // back on the card's record
        QCOMPARE(w.grid.rows.size(), std::size_t(5));
        w.grid.current = 4;
        p.prompts.answers = { true };
        OpenListRow();
        QCOMPARE(w.grid.current, 4);
        QCOMPARE(p.current(), 4);
        QCOMPARE(w.grid.rows.size(), std::size_t(6));
        QCOMPARE(w.grid.cell(5, 1), QStringLiteral("[新規登録]"));
        QCOMPARE(p.prompts.shown.last(), messages::AddConjugation());
        QCOMPARE(p.folder.bytes().size(), 3 * 1060);
        // the empty row of the new record nobody typed opens it as it is, asking nothing
        OpenListRow();
        QCOMPARE(p.current(), 4);
        QCOMPARE(w.grid.rows.size(), std::size_t(6));
        // the new-entry row behind it asks, and Yes gives the one new record again
        w.grid.current = 5;
        p.prompts.answers = { true };
        OpenListRow();
        QCOMPARE(p.current(), 4);
        QCOMPARE(w.grid.rows.size(), std::size_t(6));
        QCOMPARE(p.folder.bytes().size(), 3 * 1060);
    }

    void rowCountedButNotInTheFileAsks()
    {
        Started p(0);
        // `p` supplies the folder. Its shared state is dropped so that `fresh` can start anew on
        // this file of one and a half records: 1590 = 1060 + 530.
        p.folder.write(QByteArray(1590, 'a'));
        ResetSharedState(&p.windows, &p.prompts);
        fake::Program fresh;
        QVERIFY(Startup());
        // The half record is counted, so the list has a row 2 with no complete record behind it.
        QCOMPARE(fresh.state().RecordCount, 2);
        fresh.windows.grid.current = 2;
        fresh.prompts.answers = { false };
        OpenListRow();
        QCOMPARE(fresh.prompts.shown, QStringList { messages::AddConjugation() });
        // Record 1 is whole in the file, so its row opens without a question; no answer is left
        // for one.
        fresh.windows.grid.current = 1;
        OpenListRow();
        QCOMPARE(fresh.state().CurrentRecord, 1);
    }

    void recordLimit()
    {
        Started p(0);
        // Resizing gives the file its full length without building MaxRecords records one by one.
        QVERIFY(QFile::resize(p.folder.path(), qint64 { MaxRecords } * 1060));
        fake::Program full;
        QVERIFY(Startup());
        QCOMPARE(full.state().RecordCount, MaxRecords);
        SelectCard(CardCommand::Last);
        QCOMPARE(full.state().CurrentRecord, MaxRecords);
        full.windows.cardBoxes.boxes[0] = QStringLiteral("last");
        SelectCard(CardCommand::Next); // saved, then refused without a question
        QCOMPARE(full.prompts.shown, QStringList { messages::RecordLimit() });
        // No answers are queued in this test, so the refusal must come before the offer of a new
        // record. This command and the list row below each add one message to `shown`.
        SelectForm(FormCommand::NewCard);
        QCOMPARE(full.prompts.shown.size(), 2);
        QCOMPARE(full.state().RecordCount, MaxRecords);
        QCOMPARE(full.state().CurrentRecord, MaxRecords);
        QCOMPARE(QFileInfo(p.folder.path()).size(), qint64 { MaxRecords } * 1060);
        // Rows 1 to MaxRecords are records, so this is the new-entry row. With the headers the
        // list has MaxRecords + 2 rows, and the refusal leaves that number as it is.
        full.windows.grid.current = MaxRecords + 1;
        OpenListRow();
        QCOMPARE(full.prompts.shown.size(), 3);
        QCOMPARE(full.windows.grid.rows.size(), std::size_t(MaxRecords + 2));
    }

    // A full disk, or a box holding a character the file cannot store (text put there whole, as
    // a form from a modified reference is): the save is refused, named by its box in the second
    // case, and the command stops.
    void failedSaveStopsTheCommand_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<bool>("unstorable");
        const std::pair<const char *, Command> commands[] = {
            { ">", Card(CardCommand::Next) },
            { "|<<", Card(CardCommand::First) },
            { "close", Card(CardCommand::Close) },
            { "new card", Toolbar(FormCommand::NewCard) },
            { "exit", Toolbar(FormCommand::Exit) },
        };
        for (const auto &[name, command] : commands) {
            QTest::addRow("%s, disk full", name) << command << false;
            QTest::addRow("%s, a character the file cannot store", name) << command << true;
        }
    }

    void failedSaveStopsTheCommand()
    {
        QFETCH(Command, command);
        QFETCH(bool, unstorable);
        Started p(2, 2);
        p.prompts.answers = { true };
        SelectCard(CardCommand::Next); // record 3, not yet in the file
        p.type(0, QStringLiteral("typed"));
        const QString taken = QStringLiteral("il ōta");
        if (unstorable)
            p.type(13, taken);
        p.windows.cardBoxes.focusedBox = -1;
        const int changes = p.windows.bar.changes;
        p.windows.cardState = WindowState::Normal;
        {
            FileSizeLimit limit(unstorable ? RLIM_INFINITY : 2 * 1060);
            command();
        }
        QCOMPARE(p.prompts.shown.size(), 2);
        if (unstorable) {
            QCOMPARE(p.prompts.shown.last(), messages::CannotStoreInBox(13, QStringLiteral("ō")));
            QVERIFY(p.prompts.shown.last().contains(QStringLiteral("「直説法半過去 3」")));
            QCOMPARE(p.box(13), taken);
            p.type(13, QString());
        } else {
            QVERIFY(p.prompts.shown.last().contains(QStringLiteral("書き込めません")));
        }
        QCOMPARE(p.current(), 3);
        QCOMPARE(p.state().RecordCount, 3);
        QCOMPARE(p.box(0), QStringLiteral("typed"));
        QCOMPARE(p.windows.cardState, WindowState::Normal);
        QCOMPARE(p.windows.exitCode, -1);
        QCOMPARE(p.windows.bar.changes, changes);
        QCOMPARE(p.folder.bytes(), FileOfRecords(2));
        SelectForm(FormCommand::Exit); // lifted: the retry writes it
        QCOMPARE(p.folder.bytes().mid(2 * 1060, 5), QByteArray("typed"));
    }

    void saveAfterAnOutsideAppendIsRefused_data()
    {
        QTest::addColumn<Command>("command");
        QTest::newRow(">") << Card(CardCommand::Next);
        QTest::newRow(">>|") << Card(CardCommand::Last);
        QTest::newRow("new card") << Toolbar(FormCommand::NewCard);
        QTest::newRow("exit") << Toolbar(FormCommand::Exit);
    }

    void saveAfterAnOutsideAppendIsRefused()
    {
        QFETCH(Command, command);
        Started p(2, 2);
        // The file now holds 3 records while the state still counts 2. Next or a new card would
        // claim number 3 as well, which the other program has taken.
        QByteArray outside = FileOfRecords(2) + RecordBytesFor(3, QStringLiteral("theirs"));
        p.folder.write(outside); // another program appends record 3 while the card is open
        p.type(0, QStringLiteral("typed"));
        // Spare answers: if a command did ask, its question would land in `shown` and fail the
        // comparison below instead of aborting the test.
        p.prompts.answers = { true, true, true };
        // A refusal must not wear off: it may not take over the new file length in a way that lets
        // the second or third try through.
        for (int round = 0; round < 3; ++round) { // the user tries again, and again
            command();
        }
        QCOMPARE(p.prompts.shown, QStringList(3, messages::FileChanged()));
        QCOMPARE(p.current(), 2);
        QCOMPARE(p.state().RecordCount, 2);
        QCOMPARE(p.box(0), QStringLiteral("typed"));
        QCOMPARE(p.windows.exitCode, -1);
        // Record 3 stays as the other program wrote it, and the typed text has not reached the
        // file.
        QCOMPARE(p.folder.bytes(), outside);
    }

    void shortFileIsShownAndKept_data()
    {
        // Each length is less than one record of 1060 bytes, 530 being exactly half, and must
        // still count as 1 record.
        QTest::addColumn<int>("length");
        QTest::newRow("1 byte") << 1;
        QTest::newRow("300 bytes") << 300;
        QTest::newRow("530 bytes") << 530;
    }

    void shortFileIsShownAndKept()
    {
        QFETCH(int, length);
        TempFolder folder;
        const QByteArray start = RecordBytesFor(1).left(length);
        folder.write(start);
        fake::Program p;
        QVERIFY(Startup());
        QCOMPARE(p.prompts.shown, QStringList()); // not "no data": there is some
        QCOMPARE(p.state().RecordCount, 1);
        SelectForm(FormCommand::ShowCard); // the card shows what the file holds
        // With 1 byte there is only "v" to compare; with 300 or 530 the whole "v1f0" is there.
        QCOMPARE(p.windows.cardBoxes.boxes[0].left(std::min(length, 4)), QStringLiteral("v1f0").left(length));
        SelectForm(FormCommand::Exit); // and the save writes it back, the missing part blank
        // A file of 300 bytes keeps them and gains 1060 - 300 = 760 blanks.
        QCOMPARE(folder.bytes(), start + QByteArray(1060 - length, ' '));
    }

    // The find command reads the file as saved: the card's edit is found once saved, at the
    // next key though the query only grew; what it cannot read, it says under the results.
    void findCommand()
    {
        Started p(3); // field f of record n holds "v<n>f<f>"
        FormFinder finder;
        // The blanks around the query are dropped and its case is ignored, so it finds "v2f1".
        finder.find(u" V2F1 ");
        // every place: the field itself, then the fields v2f10 .. v2f19 that start with it
        QCOMPARE(finder.count(), 11);
        // The match of a whole field comes first, ranked Folded because the query differs from it
        // in case. The longer fields follow, ending with v2f19.
        QCOMPARE(finder.found(0).record, 2);
        QCOMPARE(finder.found(0).field, 1);
        QCOMPARE(finder.found(0).match.rank, search::Rank::Folded);
        QCOMPARE(finder.found(10).record, 2);
        QCOMPARE(finder.found(10).field, 19);
        QCOMPARE(finder.found(10).match.rank, search::Rank::WordStart);
        QCOMPARE(finder.status(), QStringLiteral("11 件見つかりました"));

        // Typed but not saved, so a search of the file does not find it yet.
        p.type(7, QStringLiteral("nous fûmes"));
        finder.find(u"fu");
        QCOMPARE(finder.count(), 0);
        QCOMPARE(finder.status(), QStringLiteral("見つかりません"));
        QVERIFY(SaveCurrentRecord());
        // Accents are folded too: "fum" finds "fûmes". Narrowing the empty result of "fu" instead
        // of reading the file again would miss it.
        finder.find(u"fum");
        QCOMPARE(finder.count(), 1);
        QCOMPARE(finder.found(0).record, 1);
        QCOMPARE(finder.found(0).field, 7);

        // A blank query is no failed search: the status is empty instead of saying that nothing
        // was found.
        finder.find(u"  ");
        QCOMPARE(finder.count(), 0);
        QCOMPARE(finder.status(), QString());
        // a query no field can hold is still answered
        for (const char16_t *nothing : { u"\U0001F600", u"\u0301", u"日本" }) {
            finder.find(nothing);
            QCOMPARE(finder.status(), QStringLiteral("見つかりません"));
        }

        // With the file closed under the finder, the next read fails with EBADF. The status must
        // then name that error, so the user can tell it from a search that found nothing.
        p.state().file.close();
        finder.find(u"v");
        QCOMPARE(finder.count(), 0);
        QCOMPARE(finder.status(), messages::CannotSearch(FileError { FileError::Kind::System, EBADF }));
    }
};

QTEST_GUILESS_MAIN(TestCommands)
#include "tst_commands.moc"
