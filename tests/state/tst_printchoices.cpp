#include "FakeViews.h"
#include "FileFixtures.h"

#include "state/Commands.h"
#include "state/Lifecycle.h"
#include "state/Messages.h"
#include "state/PrintChoices.h"
#include "verbfile/VerbRecord.h"
#include "verbfile/WriteTarget.h"

#include <QFile>
#include <QTest>

using namespace quillane;

using Spans = std::vector<std::pair<int, int>>;
Q_DECLARE_METATYPE(PageRange::Kind)

namespace {

// A started program on a file of `records` records, showing record `current`.
struct Started : fake::Program {
    // The base program is constructed before this folder, so writing the file and starting up wait
    // for the constructor body, when both exist.
    TempFolder folder;
    explicit Started(int records, int current = 1)
    {
        folder.write(FileOfRecords(records));
        // A QVERIFY here would only leave the constructor and let the test run on; qFatal aborts
        // the run.
        if (!Startup())
            qFatal("startup failed");
        if (current != 1)
            RecordBarChanged(current);
    }
};

} // namespace

class TestPrintChoices : public QObject {
    Q_OBJECT

private slots:
    void rangesSelectRecordsAscendingAndOnce_data()
    {
        QTest::addColumn<PageRange::Kind>("kind");
        QTest::addColumn<Spans>("spans");
        QTest::addColumn<std::vector<int>>("records");
        QTest::newRow("current") << PageRange::Kind::Current << Spans {} << std::vector<int> { 3 };
        QTest::newRow("all") << PageRange::Kind::All << Spans {} << std::vector<int> { 1, 2, 3, 4, 5 };
        // Records 2 and 4 each fall in two spans, yet come out once, and the order of the spans
        // does not matter.
        QTest::newRow("spans overlapping, out of order")
            << PageRange::Kind::Spans << Spans { { 4, 5 }, { 1, 2 }, { 2, 4 } }
            << std::vector<int> { 1, 2, 3, 4, 5 };
        // With five records, 4 to 9 is cut to 4 and 5.
        QTest::newRow("spans past the last record")
            << PageRange::Kind::Spans << Spans { { 4, 9 } } << std::vector<int> { 4, 5 };
        QTest::newRow("spans wholly past the end")
            << PageRange::Kind::Spans << Spans { { 7, 9 } } << std::vector<int> {};
        // Records are numbered from 1, so the 0 selects nothing and only record 1 remains.
        QTest::newRow("a span from 0")
            << PageRange::Kind::Spans << Spans { { 0, 1 } } << std::vector<int> { 1 };
    }

    void rangesSelectRecordsAscendingAndOnce()
    {
        QFETCH(PageRange::Kind, kind);
        QFETCH(Spans, spans);
        QFETCH(std::vector<int>, records);
        QCOMPARE(RecordsInRange(PageRange { kind, spans }, 3, 5), records);
    }

    // The card's verb names a job of the card's record alone; any other job is the file's.
    // Right after start too, when the list has read the last record.
    void jobsAreTitledByTheCardsVerbOrTheFile_data()
    {
        QTest::addColumn<int>("current");
        QTest::newRow("right after start") << 1;
        QTest::newRow("after a move") << 3;
    }

    void jobsAreTitledByTheCardsVerbOrTheFile()
    {
        QFETCH(int, current);
        Started program(5, current);
        const QString verb = QStringLiteral("v%1f0").arg(current);
        const PrintJob one = JobForScope(PrintScope::ThisVerb);
        QCOMPARE(one.records, std::vector<int> { current });
        QCOMPARE(one.title, verb);
        const PrintJob all = JobForScope(PrintScope::AllVerbs);
        QCOMPARE(all.records, (std::vector<int> { 1, 2, 3, 4, 5 }));
        QCOMPARE(all.title, QStringLiteral("fra_verb.dat"));
        QCOMPARE(JobForRange(PageRange { PageRange::Kind::Spans, { { current, current } } }).title, verb);
        QCOMPARE(JobForRange(PageRange { PageRange::Kind::Spans, { { 2, 2 } } }).title,
            QStringLiteral("fra_verb.dat"));
        const PrintStart start = StartPrint();
        QCOMPARE(start.title, verb);
        QCOMPARE(start.count, 5);
        QCOMPARE(start.current, current);
        QCOMPARE(ProposedPdfName(PrintScope::ThisVerb), verb + QStringLiteral(".pdf"));
        QCOMPARE(ProposedPdfName(PrintScope::AllVerbs), QStringLiteral("fra_verb.pdf"));
    }

    // After another program changed the file the card cannot be saved, yet printing goes on over
    // the file as the program holds it; a save refused for another reason stops it.
    void printingGoesOnReadOnlyAfterAnOutsideChange()
    {
        Started program(3);
        // The typed text gives the save something to write, so the changed file matters.
        program.windows.cardBoxes.boxes[0] = QStringLiteral("edited");
        QVERIFY(QFile::remove(program.folder.path())); // another program deletes it
        program.folder.write("theirs");
        QVERIFY(SaveBeforePrinting());
        QCOMPARE(program.prompts.shown, QStringList { messages::FileChanged() });
        QCOMPARE(program.folder.bytes(), QByteArray("theirs"));
        JobReader reader;
        VerbRecord record;
        QVERIFY(reader.read(3, record)); // the records as the program holds them
        // The file on disk now has only six bytes, so record 3 cannot have come from it.
        QCOMPARE(FieldShownText(record.field(0)), QStringLiteral("v3f0"));
    }

    // The data file, under any of its names, is never a PDF's target; the user is told why.
    void aPdfNeverTakesTheDataFilesPlace()
    {
        Started program(2);
        const QString data = program.folder.path();
        QVERIFY(QFile::link(data, program.folder.path(QStringLiteral("link.pdf"))));
        for (const QString &path : { data, program.folder.path(QStringLiteral("link.pdf")) }) {
            // Emptied on each pass, so the comparison proves exactly one message, naming the path
            // as it was asked for.
            program.prompts.shown.clear();
            QVERIFY(!PdfTargetAllowed(path));
            QCOMPARE(program.prompts.shown,
                QStringList {
                    messages::CannotWritePdf(path, messages::RefusedWriteTarget(WriteTarget::DataFile)) });
        }
        program.prompts.shown.clear();
        QVERIFY(PdfTargetAllowed(program.folder.path(QStringLiteral("verbs.pdf"))));
        QVERIFY(program.prompts.shown.isEmpty());
        QCOMPARE(program.folder.bytes(), FileOfRecords(2));
    }
};

QTEST_GUILESS_MAIN(TestPrintChoices)
#include "tst_printchoices.moc"
