#include "FakeViews.h"
#include "FileFixtures.h"

#include "state/FileOperations.h"
#include "state/Lifecycle.h"
#include "state/Messages.h"
#include "state/RecordOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace quillane;

namespace {

const QString Blank20(20, u' ');

QString Padded(const QString &text)
{
    return text + QString(20 - text.size(), u' ');
}

} // namespace

class TestRecordOperations : public QObject {
    Q_OBJECT

private slots:
    void startupOnAnEmptyFolder()
    {
        TempFolder folder;
        fake::Program program;
        QVERIFY(Startup());
        auto &w = program.windows;
        // the message comes before any window
        QCOMPARE(w.log.value(0), QStringLiteral("message"));
        QCOMPARE(program.prompts.shown, QStringList { messages::NoData() });
        QCOMPARE(w.cardState, WindowState::Normal);
        QCOMPARE(w.listState, WindowState::Minimized);
        QCOMPARE(program.state().RecordCount, 1);
        QCOMPARE(program.state().CurrentRecord, 1);
        QCOMPARE(w.bar.maximum, 1);
        QCOMPARE(w.bar.value, 1);
        QCOMPARE(w.bar.label, QStringLiteral("1"));
        QCOMPARE(w.bar.changes, 0);
        QCOMPARE(w.grid.rows.size(), std::size_t(3)); // header, empty row 1, new-entry row
        QCOMPARE(w.grid.rows[1], QStringList(6, QString()));
        QCOMPARE(w.grid.cell(2, 1), QStringLiteral("[新規登録]"));
        QCOMPARE(w.cardBoxes.boxes, QStringList(FieldCount, QString()));
        QCOMPARE(folder.bytes().size(), 0);
        QVERIFY(QFileInfo::exists(folder.path()));

        QVERIFY(FrameCloseHandler()); // saves nothing
        QCOMPARE(w.exitCode, 0);
        QCOMPARE(folder.bytes().size(), 0);
    }

    // The new record an empty start offers is written once something is typed into it.
    void exitAfterAnEmptyStartWritesWhatWasTyped()
    {
        for (const QString &typed : { QString(), QStringLiteral("   "), QStringLiteral("aimer") }) {
            TempFolder folder;
            fake::Program program;
            QVERIFY(Startup());
            program.windows.cardBoxes.boxes[7] = typed;
            ExitSequence();
            QCOMPARE(program.windows.exitCode, 0);
            QCOMPARE(folder.bytes().size(), typed.trimmed().isEmpty() ? 0 : 1060);
        }
    }

    void startupWithRecords()
    {
        TempFolder folder;
        folder.write(FileOfRecords(3));
        fake::Program program;
        QVERIFY(Startup());
        auto &w = program.windows;
        QCOMPARE(w.log, (QStringList { QStringLiteral("card created"), QStringLiteral("list created") }));
        QVERIFY(program.prompts.shown.isEmpty());
        QCOMPARE(w.cardState, WindowState::Minimized);
        QCOMPARE(w.listState, WindowState::Normal);
        // boxes show the fields without the blanks that pad them
        QCOMPARE(w.cardBoxes.boxes[0], QStringLiteral("v1f0"));
        QCOMPARE(w.cardBoxes.boxes[52], QStringLiteral("v1f52"));
        QCOMPARE(FieldText(program.state().SavedRecord.infinitive), Padded(QStringLiteral("v1f0")));
        QCOMPARE(w.bar.maximum, 3);
        QCOMPARE(w.bar.label, QStringLiteral("1"));
        QCOMPARE(w.bar.changes, 0);
        QCOMPARE(w.grid.rows.size(), std::size_t(5));
        QCOMPARE(w.grid.rows[2],
            (QStringList { QStringLiteral(" 2"), Padded(QStringLiteral("v2f0")),
                Padded(QStringLiteral("v2f1")), Padded(QStringLiteral("v2f2")),
                Padded(QStringLiteral("v2f3")), Padded(QStringLiteral("v2f4")) }));
        QCOMPARE(w.grid.rows[4],
            (QStringList {
                QString(), QStringLiteral("[新規登録]"), QString(), QString(), QString(), QString() }));
        // widths measured from record 1, which the card loaded just before
        QCOMPARE(w.grid.widths[1], 1810); // 20 × 90.5
        // the build leaves the last record it read, whole, in WorkingRecord
        QCOMPARE(FieldText(program.state().WorkingRecord.infinitive), Padded(QStringLiteral("v3f0")));
        QCOMPARE(FieldText(program.state().WorkingRecord.forms[47]), Padded(QStringLiteral("v3f52")));
        // an edit closed away is not written; an edit exited is
        w.cardBoxes.boxes[0] = QStringLiteral("aimer");
        ExitSequence();
        QCOMPARE(folder.bytes().left(20), QByteArray("aimer               "));
        QCOMPARE(folder.bytes().mid(20), FileOfRecords(3).mid(20));
    }

    void columnWidthsAreRecordOnesTextsInWholeTwips()
    {
        TempFolder folder;
        folder.write(FileOfRecords(3));
        fake::Program program;
        // record 1's header texts; any other text measures 1810
        const std::pair<double, qint32> measured[] = {
            { 1000.5, 1000 }, // a half goes to the even neighbour, down here
            { 1001.5, 1002 }, // and up here
            { 1002.4, 1002 },
            { 1002.6, 1003 },
            { 0.5, 0 },
        };
        for (int k = 1; k <= 5; ++k)
            program.windows.grid.textWidths.insert(
                Padded(QStringLiteral("v1f%1").arg(k - 1)), measured[k - 1].first);
        QVERIFY(Startup());
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(program.windows.grid.widths[std::size_t(k)], measured[k - 1].second);
    }

    void oddLengthsTakeTheCountedPath_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("count");
        QTest::newRow("530") << 530 << 1; // shorter than a record, yet not empty
        QTest::newRow("600") << 600 << 1;
        QTest::newRow("1590") << 1590 << 2;
        QTest::newRow("2650") << 2650 << 2;
    }

    void oddLengthsTakeTheCountedPath()
    {
        QFETCH(int, length);
        QFETCH(int, count);
        TempFolder folder;
        folder.write(QByteArray(length, 'a'));
        fake::Program program;
        QVERIFY(Startup());
        QCOMPARE(program.state().RecordCount, count);
        QCOMPARE(folder.bytes().size(), length); // opening writes nothing
        if (length < 1060) {
            ExitSequence(); // the first save of record 1 writes back what the card showed
            QCOMPARE(folder.bytes(), QByteArray(length, 'a') + QByteArray(1060 - length, ' '));
        }
    }

    void appendOnNRecords()
    {
        TempFolder folder;
        folder.write(FileOfRecords(3));
        fake::Program program;
        QVERIFY(Startup());
        auto &w = program.windows;
        w.cardBoxes.boxes[7] = QStringLiteral("typed");
        QVERIFY(AppendNewRecord());
        QCOMPARE(program.state().RecordCount, 4);
        QCOMPARE(program.state().CurrentRecord, 4);
        QCOMPARE(w.bar.maximum, 4);
        QCOMPARE(w.bar.value, 4);
        QCOMPARE(w.bar.label, QStringLiteral("4"));
        QCOMPARE(w.bar.changes, 1); // the nested handler read record 4, beyond the end
        QCOMPARE(w.grid.rows.size(), std::size_t(6));
        QCOMPARE(w.grid.rows[4], QStringList(6, QString()));
        QCOMPARE(w.grid.cell(5, 1), QStringLiteral("[新規登録]"));
        QCOMPARE(w.cardBoxes.boxes, QStringList(FieldCount, QString()));
        for (int f = 0; f < FieldCount; ++f)
            QCOMPARE(FieldText(program.state().SavedRecord.field(f)), Blank20);
        QCOMPARE(folder.bytes(), FileOfRecords(3));

        RevertCard(); // the blank record shows empty boxes
        QCOMPARE(w.cardBoxes.boxes, QStringList(FieldCount, QString()));
    }

    void saveWritesTheListRowThenTheFile()
    {
        TempFolder folder;
        folder.write(FileOfRecords(8));
        fake::Program program;
        QVERIFY(Startup());
        auto &w = program.windows;
        program.state().CurrentRecord = 7;
        QVERIFY(LoadCurrentRecord());
        const QString longText = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        w.cardBoxes.boxes[0] = longText;
        w.cardBoxes.boxes[52] = QStringLiteral("fin");
        QVERIFY(SaveCurrentRecord());
        QCOMPARE(w.grid.cell(7, 0), QStringLiteral(" 7"));
        QCOMPARE(w.grid.cell(7, 1), longText.left(20));
        QCOMPARE(w.grid.row(), 7);
        QCOMPARE(w.cardBoxes.boxes[0], longText); // the box keeps what was typed
        const QByteArray bytes = folder.bytes();
        QCOMPARE(bytes.mid(6 * 1060, 20), longText.left(20).toLatin1());
        QCOMPARE(bytes.mid(6 * 1060 + 1040, 20), QByteArray("fin                 "));
        QCOMPARE(bytes.left(6 * 1060), FileOfRecords(6));

        // revert brings back the record as loaded, not as saved
        RevertCard();
        QCOMPARE(w.cardBoxes.boxes[0], QStringLiteral("v7f0"));
        // a record shown unchanged is written back byte for byte
        program.state().CurrentRecord = 3;
        QVERIFY(LoadCurrentRecord());
        QVERIFY(SaveCurrentRecord());
        QCOMPARE(folder.bytes().mid(2 * 1060, 1060), RecordBytesFor(3));
    }

    // Whatever takes the journal's place during a session fails the save with a message about
    // the journal, what is wrong with it and what to do, and not a word of the data file.
    void aSaveNamesTheJournalsProblem_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : { "another file", "symbolic link", "hard link", "folder", "FIFO" })
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

    void aSaveNamesTheJournalsProblem()
    {
        QFETCH(QString, kind);
        TempFolder folder;
        folder.write(FileOfRecords(2));
        folder.write("my notes\n", QStringLiteral("notes.txt"));
        fake::Program program;
        QVERIFY(Startup());
        program.windows.cardBoxes.boxes[0] = QStringLiteral("first");
        QVERIFY(SaveCurrentRecord()); // the journal is made
        const QByteArray saved = folder.bytes();
        const QByteArray journal = messages::JournalName().toLatin1();
        QVERIFY(QFile::remove(QString::fromLatin1(journal)));
        if (kind == u"another file")
            folder.write("my notes\n", messages::JournalName());
        else if (kind == u"symbolic link")
            QVERIFY(::symlink("notes.txt", journal) == 0);
        else if (kind == u"hard link")
            QVERIFY(::link("notes.txt", journal) == 0);
        else if (kind == u"folder")
            QVERIFY(QDir().mkdir(messages::JournalName()));
        else
            QVERIFY(::mkfifo(journal, 0600) == 0);

        program.windows.cardBoxes.boxes[0] = QStringLiteral("second");
        QVERIFY(!SaveCurrentRecord());
        const QString shown = program.prompts.shown.last();
        QVERIFY2(shown.startsWith(QStringLiteral("ジャーナル（fra_verb.dat-journal）")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("ほかのフォルダーへ移して")), qPrintable(shown));
        QVERIFY2(!shown.contains(QStringLiteral("データファイル")), qPrintable(shown));
        QCOMPARE(folder.bytes(), saved);
        QCOMPARE(folder.bytes(QStringLiteral("notes.txt")), QByteArray("my notes\n"));
    }

    // A data file with other names opens read-only and says why at the start; moving between
    // records goes on, and a save of typed text is refused with the same reason.
    void aFileWithOtherNamesOpensReadOnly()
    {
        TempFolder folder;
        folder.write(FileOfRecords(2));
        QVERIFY(::link("fra_verb.dat", "other.dat") == 0);
        fake::Program program;
        QVERIFY(Startup());
        QCOMPARE(program.prompts.shown, QStringList { messages::OpenedReadOnly() });
        QVERIFY(messages::OpenedReadOnly().contains(QStringLiteral("ハードリンク")));
        QVERIFY(SaveCurrentRecord()); // nothing typed: nothing to write
        program.windows.cardBoxes.boxes[0] = QStringLiteral("typed");
        QVERIFY(!SaveCurrentRecord());
        QCOMPARE(program.prompts.shown.size(), 2);
        QCOMPARE(program.prompts.shown.last(), messages::CannotWrite({ FileError::Kind::Linked, 0 }, {}));
        QCOMPARE(program.windows.cardBoxes.boxes[0], QStringLiteral("typed"));
        QCOMPARE(folder.bytes(), FileOfRecords(2));
        QVERIFY(!QFileInfo::exists(folder.path(messages::JournalName())));
    }

    // Every message that names the journal calls it by one name, the guide's, with its file name.
    void everyMessageNamesTheJournalAlike()
    {
        const QString journal = messages::JournalName();
        const FileError damaged { .kind = FileError::Kind::Damaged, .inJournal = true };
        const FileError replaced { .kind = FileError::Kind::Changed, .inJournal = true };
        for (const QString &text :
            { messages::CannotOpen(damaged, journal), messages::CannotWrite(damaged, journal),
                messages::CannotWrite(replaced, journal), messages::CannotAddImported(damaged, journal),
                messages::RefusedWriteTarget(WriteTarget::Journal), messages::OpenedReadOnly() }) {
            QVERIFY2(text.contains(u"ジャーナル（fra_verb.dat-journal）"), qPrintable(text));
            QVERIFY2(!text.contains(u"作業ファイル"), qPrintable(text));
        }
    }

    // A journal the start cannot use ends the program with a message that names it; both files
    // are left as they were.
    void aJournalRefusedAtTheStartIsNamedAndKept()
    {
        TempFolder folder;
        folder.write(FileOfRecords(2));
        const QByteArray journal = "QLNWAL99"; // a layout no version wrote
        folder.write(journal, messages::JournalName());
        QVERIFY(::chmod(messages::JournalName().toLatin1(), 0600) == 0);
        fake::Program program;
        QVERIFY(!Startup());
        QCOMPARE(program.windows.exitCode, 1);
        const QString shown = program.prompts.shown.value(0);
        QVERIFY2(shown.startsWith(QStringLiteral("ジャーナル（fra_verb.dat-journal）を使えません。")),
            qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("壊れている")), qPrintable(shown));
        QCOMPARE(folder.bytes(), FileOfRecords(2));
        QVERIFY(QFileInfo::exists(folder.path(messages::JournalName())));
        QCOMPARE(folder.bytes(messages::JournalName()), journal);
    }

    void loadDiscardsTyping()
    {
        TempFolder folder;
        folder.write(FileOfRecords(2));
        fake::Program program;
        QVERIFY(Startup());
        program.windows.cardBoxes.boxes[3] = QStringLiteral("lost");
        QVERIFY(LoadCurrentRecord());
        QCOMPARE(program.windows.cardBoxes.boxes[3], QStringLiteral("v1f3"));
        QCOMPARE(folder.bytes(), FileOfRecords(2));
    }

    void unchangedRecordIsWrittenBackByteForByte()
    {
        // Blanks the user typed before the padding, NULs of a never-stored field, the code
        // page's unassigned bytes and a field full to its 20th byte.
        QByteArray record = RecordBytesFor(2);
        record.replace(0, 20, QByteArray("aime  x   ").leftJustified(20, ' '));
        record.replace(20, 20, QByteArray(20, '\0'));
        record.replace(40, 20, QByteArray("\x81\x8d\x8f\x90\x9d").leftJustified(20, ' '));
        record.replace(60, 20, QByteArray("ab\0cd").leftJustified(20, '\0'));
        record.replace(1040, 20, QByteArray("abcdefghijklmnopqrst"));
        TempFolder folder;
        folder.write(RecordBytesFor(1) + record);
        fake::Program program;
        QVERIFY(Startup());
        program.state().CurrentRecord = 2;
        QVERIFY(LoadCurrentRecord());
        QCOMPARE(program.windows.cardBoxes.boxes[0], QStringLiteral("aime  x"));
        QVERIFY(!CardHasEdits());
        for (int save = 0; save < 3; ++save)
            QVERIFY(SaveCurrentRecord());
        QCOMPARE(folder.bytes(), RecordBytesFor(1) + record);
        program.windows.cardBoxes.boxes[0] = QStringLiteral("aime  x ");
        QVERIFY(!CardHasEdits()); // a trailing blank is padding
        program.windows.cardBoxes.boxes[0] = QStringLiteral("aime x");
        QVERIFY(CardHasEdits());
    }

    void unusableFileEndsBeforeAnyWindow()
    {
        TempFolder folder;
        QVERIFY(QDir().mkdir(QStringLiteral("fra_verb.dat")));
        fake::Program program;
        QVERIFY(!Startup());
        QCOMPARE(program.windows.exitCode, 1);
        QCOMPARE(program.windows.log, QStringList { QStringLiteral("message") });
        QVERIFY(program.prompts.shown.value(0).contains(QStringLiteral("fra_verb.dat")));
    }

    void fileGrownPastCountingSaysSo()
    {
        TempFolder folder;
        folder.write(FileOfRecords(1));
        fake::Program program;
        QVERIFY(Startup());
        QVERIFY(QFile::resize(folder.path(), TooLargeLength)); // grown by someone else, sparse
        const FileResult<int> count = CountVerbRecords();
        QVERIFY(count.failure && count.failure->kind == FileError::Kind::TooLarge);
        QCOMPARE(program.windows.exitCode, -1); // the read tells nobody: its command decides
        QVERIFY(!OrEnd(count));
        QCOMPARE(program.windows.exitCode, 1);
        QCOMPARE(program.prompts.shown.value(0), messages::TooLargeToCount());
        QVERIFY(messages::TooLargeToCount().contains(QStringLiteral("大きすぎます")));
    }
};

QTEST_GUILESS_MAIN(TestRecordOperations)
#include "tst_recordoperations.moc"
