/*
 * Runs the PDF export and print commands on a main frame with a known data file, then checks the
 * documents they make. FakeDialogs stands in for the dialogs: a test sets its answers before
 * calling a command and afterwards reads what was asked, proposed and reported. The finished PDF
 * is read back through the external programs pdftotext and pdfinfo, which must be installed, and
 * its text is compared in reading order with what PageInOrder builds. Other tests check that a
 * cancelled or failed export leaves the folder unchanged, and which records and file names the
 * commands choose.
 */
#include "FrameFixture.h"
#include "compound/AuxiliaryTables.h"

#include "state/Commands.h"
#include "state/Messages.h"
#include "state/RecordOperations.h"
#include "ui/print/PrintCommands.h"
#include "verbfile/RecordCodec.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <optional>

using namespace quillane;

namespace {

// Answers the print commands' questions in code and keeps what they were asked.
struct FakeDialogs : PrintDialogs {
    // Left empty, the scope question is answered with no scope.
    std::optional<PrintScope> scope;
    QString path;
    // Serves as answer and action in one: when set, it may change the printer and the dialog
    // counts as accepted; when empty, askPrinter() returns false as if cancelled.
    std::function<void(QPrinter &)> setUpPrinter;
    // Finished pages count from 1, so neither -1 nor 0 ever matches and the progress runs to its
    // end.
    int cancelAfter = -1; // the page after which the progress's cancel is pressed

    // The questions in the order they came, so a test can check the sequence and also that nothing
    // was asked.
    QStringList asked;
    // Set by both the path question and the printer question; the later one wins.
    QString proposed;
    int printerPages = 0;
    QList<int> reported;
    QStringList done;

    std::optional<PrintScope> askPdfScope() override
    {
        asked << QStringLiteral("scope");
        return scope;
    }
    QString askPdfPath(const QString &offered) override
    {
        asked << QStringLiteral("path");
        proposed = offered;
        return path;
    }
    bool askPrinter(QPrinter &printer, int count, const QString &offered) override
    {
        asked << QStringLiteral("printer");
        proposed = offered;
        printerPages = count;
        if (setUpPrinter)
            setUpPrinter(printer);
        return bool(setUpPrinter);
    }

    // Writes into the dialogs object instead of keeping its own list, because the command owns the
    // progress and may destroy it before the test looks. The FakeDialogs must outlive it.
    struct Progress : PageProgress {
        FakeDialogs &owner;
        explicit Progress(FakeDialogs &o) : owner(o) { }
        bool pageDone(int done, int) override
        {
            owner.reported << done;
            // False asks the command to stop. With cancelAfter at 2, page 1 answers true and page
            // 2 answers false.
            return done != owner.cancelAfter;
        }
    };
    std::unique_ptr<PageProgress> progress(const QString &, int total) override
    {
        asked << QStringLiteral("progress %1").arg(total);
        return std::make_unique<Progress>(*this);
    }
    void showDone(const QString &text) override { done << text; }
    bool compound = false;
    bool compoundTenses() const override { return compound; }
};

QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started, runs longer than 60 seconds or exits with an error gives
    // an empty string. The helpers below then find no text, no page count and no words, so the
    // comparison in the test fails.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF's text in the order it was set, blanks of every width as one.
QString PdfText(const QString &path)
{
    // The final "-" sends the text to standard output, which is what Run() returns. Line breaks
    // become single blanks too, so a caption and the form under it can be searched as one running
    // text.
    return Run(QStringLiteral("pdftotext"),
        { QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
            QStringLiteral("-") })
        .simplified();
}

int PdfPages(const QString &path)
{
    // pdfinfo prints one "Name: value" pair per line. "Pages:" has six characters, so "Pages:   3"
    // leaves "3" after mid(6) and trimming.
    const QString info = Run(QStringLiteral("pdfinfo"), { path });
    for (const QString &line : info.split(u'\n')) {
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    // No real page count is negative, so a missing line cannot be mistaken for a match.
    return -1;
}

// The boxes of the words of a one-page PDF, and the page's.
struct WordBoxes {
    // Stays an empty rectangle when no page element is found, and then contains no word's box.
    QRectF page;
    QList<std::pair<QString, QRectF>> words;
};

WordBoxes PdfWordBoxes(const QString &path)
{
    const QString html
        = Run(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), path, QStringLiteral("-") });
    WordBoxes boxes;
    // The raw strings use the delimiter x because the patterns contain a closing parenthesis
    // followed by a quote, which would end a plain raw string early.
    const QRegularExpression page(QStringLiteral(R"x(<page width="([\d.]+)" height="([\d.]+)")x"));
    if (const QRegularExpressionMatch m = page.match(html); m.hasMatch())
        boxes.page = QRectF(0, 0, m.captured(1).toDouble(), m.captured(2).toDouble());
    const QRegularExpression word(QStringLiteral(
        R"x(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)x"));
    for (const QRegularExpressionMatch &m : word.globalMatch(html)) {
        // The coordinates start at the page's top left corner with y growing downwards, so the
        // minimum values are the top left of the box.
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        boxes.words.append({ m.captured(5), QRectF(topLeft, bottomRight) });
    }
    return boxes;
}

// Where `expected` first fails to follow the texts before it in `text`; empty when all do.
QString FirstOutOfOrder(const QString &text, const QStringList &expected)
{
    // The search goes on behind each text found, so a text listed twice must also appear twice.
    // For "a b a" and the list a, b, a the finds are at 0, 2 and 4; a fourth "a" would be returned
    // as missing.
    qsizetype at = 0;
    for (const QString &each : expected) {
        // The expected text is simplified like the PDF's text, since padding or double blanks
        // could otherwise never match.
        const qsizetype found = text.indexOf(each.simplified(), at);
        if (found < 0)
            return each;
        at = found + each.simplified().size();
    }
    return {};
}

// In the order of the record's first five fields.
const QStringList Captions = { QStringLiteral("不定法"), QStringLiteral("過去分詞"),
    QStringLiteral("現在分詞"), QStringLiteral("助動詞"), QStringLiteral("ジェロンディフ") };
// In the order of the record's blocks of six forms, which start at field 5.
const QStringList Tenses = { QStringLiteral("直説法現在"), QStringLiteral("直説法半過去"),
    QStringLiteral("直説法単純未来"), QStringLiteral("接続法現在"), QStringLiteral("接続法半過去"),
    QStringLiteral("条件法現在"), QStringLiteral("直説法単純過去"), QStringLiteral("命令法") };

// Everything a page of record `number` of FileOfRecords shows, in reading order: header
// captions and fields, then every tense caption over its six forms, then the footer.
QStringList PageInOrder(int number, QStringList fields)
{
    if (fields.isEmpty()) {
        // 53 fields: 5 in the header and 8 tenses of 6 forms. A caller that passes its own list
        // must give as many, because the loops below index up to 52.
        for (int f = 0; f < 53; ++f)
            fields << QStringLiteral("v%1f%2").arg(number).arg(f);
    }
    QStringList page = { Captions[0], fields[0] };
    for (int f = 1; f < 5; ++f)
        page << Captions[f] << fields[f];
    for (int b = 0; b < 8; ++b) {
        page << Tenses[b];
        for (int r = 0; r < 6; ++r) {
            // Form r of tense b is field 5 + 6 * b + r; tense 6, form 3 is field 44. An empty form
            // prints nothing, so it is left out of the list.
            if (!fields[5 + 6 * b + r].isEmpty())
                page << fields[5 + 6 * b + r];
        }
    }
    return page << QStringLiteral("fra_verb.dat") << QStringLiteral("番号 %1").arg(number);
}

} // namespace

class TestPrint : public QObject {
    Q_OBJECT

private slots:
    void theCardIsSavedAndItsVerbFillsOnePage()
    {
        FrameFixture f(3);
        QVERIFY(OpenRecord(2));
        QStringList fields;
        for (int i = 0; i < 53; ++i)
            fields << QStringLiteral("v2f%1").arg(i);
        // French as typed, an emptied form, and padding blanks that must not reach the page
        fields[0] = QStringLiteral("être");
        // Fields 5 and 12 are the first form of the first tense and the second form of the second;
        // field 44 is the fourth form of the seventh.
        fields[5] = QStringLiteral("je suis");
        fields[44] = QStringLiteral("nous fûmes");
        fields[12] = QString();
        // The texts are typed but not saved here, so they can reach the PDF and the file only
        // through the save the command makes itself.
        for (int i : { 0, 5, 12, 44 }) {
            f.box(i)->clear();
            Type(f.box(i), fields[i]);
        }
        FakeDialogs dialogs;
        dialogs.scope = PrintScope::ThisVerb;
        dialogs.path = f.folder.path(QStringLiteral("out.pdf"));
        ExportPdfCommand(dialogs);

        // A single verb needs no progress, so there are just these two questions, the scope before
        // the path.
        QCOMPARE(dialogs.asked, (QStringList { QStringLiteral("scope"), QStringLiteral("path") }));
        QCOMPARE(dialogs.proposed, QStringLiteral("être.pdf"));
        // Record 2 starts at byte 1060. The ê is stored as the single byte EA, so five bytes cover
        // the verb and its first padding blank.
        QCOMPARE(f.folder.bytes().mid(1060, 5),
            QByteArray("\xea"
                       "tre "));
        QCOMPARE(PdfPages(dialogs.path), 1);
        const QString text = PdfText(dialogs.path);
        QCOMPARE(FirstOutOfOrder(text, PageInOrder(2, fields)), QString());
        // The form that field 12 held before it was emptied must not be printed from an older copy
        // of the record.
        QVERIFY(!text.contains(QStringLiteral("v2f12")));
        QVERIFY(f.shown().isEmpty());
    }

    void allVerbsOnePageEach()
    {
        FrameFixture f(3);
        FakeDialogs dialogs;
        dialogs.scope = PrintScope::AllVerbs;
        dialogs.path = f.folder.path(QStringLiteral("all.pdf"));
        ExportPdfCommand(dialogs);

        // With the whole file exported, the name comes from the data file instead of the verb on
        // the card.
        QCOMPARE(dialogs.proposed, QStringLiteral("fra_verb.pdf"));
        QCOMPARE(dialogs.asked.last(), QStringLiteral("progress 3"));
        QCOMPARE(dialogs.reported, (QList<int> { 1, 2, 3 }));
        QCOMPARE(dialogs.done, QStringList { QStringLiteral("3 件を all.pdf に書き出しました") });
        QCOMPARE(PdfPages(dialogs.path), 3);
        // The three pages are joined into one list, so this checks the order of the pages as well
        // as their content.
        QCOMPARE(FirstOutOfOrder(
                     PdfText(dialogs.path), PageInOrder(1, {}) + PageInOrder(2, {}) + PageInOrder(3, {})),
            QString());
    }

    void compoundTensesFollowTheirVerbWhenAsked()
    {
        using namespace auxiliary_tables;
        QByteArray data;
        // The participle and auxiliary of avoir are filled in by hand so that compound tenses can
        // be made for it. The être record below is left as the table gives it, to be the case
        // without a participle.
        VerbRecord avoir = TableRecord(QStringLiteral("avoir"), Avoir, true);
        StoreField(avoir.pastParticiple, u"eu");
        StoreField(avoir.auxiliary, u"avoir");
        for (const VerbRecord &record :
            { Record(QStringLiteral("aller"), QStringLiteral("allé"), QStringLiteral("être")),
                Record(QStringLiteral("monter"), QStringLiteral("monté"), QStringLiteral("avoir / être")),
                Record(QStringLiteral("parler"), QStringLiteral("parlé"), QString()), avoir,
                TableRecord(QStringLiteral("être"), Etre, true) }) {
            RecordImage image {};
            // The records are encoded one after another into the bytes of a data file, so their
            // numbers follow the order of the list: aller is 1 and être is 5.
            QVERIFY(EncodeRecord(record, image));
            data.append(reinterpret_cast<const char *>(image.data()), static_cast<qsizetype>(image.size()));
        }
        FrameFixture f(data, true);
        FakeDialogs dialogs;
        dialogs.scope = PrintScope::AllVerbs;
        dialogs.path = f.folder.path(QStringLiteral("all.pdf"));
        ExportPdfCommand(dialogs);
        QCOMPARE(PdfPages(dialogs.path), 5);
        // The compound pages are off by default, so there is one page per record and no compound
        // caption.
        QVERIFY(!PdfText(dialogs.path).contains(QStringLiteral("直説法複合過去")));

        // A page for each series a verb takes, after its own; none where nothing can be made
        // (parler's empty auxiliary, être's missing participle).
        dialogs.compound = true;
        ExportPdfCommand(dialogs);
        // Nine pages: the five verbs' own, one more for aller, two for monter, which takes both
        // auxiliaries, and one for avoir.
        QCOMPARE(PdfPages(dialogs.path), 9);
        const QString text = PdfText(dialogs.path);
        // The second "aller" must be found after the first page's captions, so the compound page
        // has to name its verb again. For monter the series with être comes before the one with
        // avoir.
        QCOMPARE(FirstOutOfOrder(text,
                     { QStringLiteral("aller"), QStringLiteral("直説法現在"), QStringLiteral("aller"),
                         QStringLiteral("直説法複合過去"), QStringLiteral("je suis allé(e)"),
                         QStringLiteral("直説法大過去"), QStringLiteral("j'étais allé(e)"),
                         QStringLiteral("番号 1"), QStringLiteral("monter"), QStringLiteral("（自動詞）"),
                         QStringLiteral("je suis monté(e)"), QStringLiteral("（他動詞）"),
                         QStringLiteral("j'ai monté"), QStringLiteral("parler"), QStringLiteral("avoir"),
                         QStringLiteral("j'ai eu"), QStringLiteral("番号 5") }),
            QString());
    }

    void longWordsStayInTheirPlaces()
    {
        // Every field 20 of the widest letter: narrowed, none may leave the page or run into
        // its neighbour on the line.
        FrameFixture f(QByteArray(1060, 'W'), true);
        FakeDialogs dialogs;
        dialogs.scope = PrintScope::ThisVerb;
        dialogs.path = f.folder.path(QStringLiteral("wide.pdf"));
        ExportPdfCommand(dialogs);

        const WordBoxes boxes = PdfWordBoxes(dialogs.path);
        const QString field(20, u'W');
        // 1060 bytes are 53 fields of 20, and each must come back as one whole word. A field that
        // was cut, wrapped or left out would lower the count.
        QCOMPARE(std::count_if(
                     boxes.words.begin(), boxes.words.end(), [&](const auto &w) { return w.first == field; }),
            53);
        for (const auto &[text, box] : boxes.words) {
            QVERIFY2(boxes.page.contains(box), qPrintable(text));
            for (const auto &[otherText, other] : boxes.words) {
                // Two boxes count as being on one line when their heights overlap at all, even if
                // their tops differ.
                const bool sameLine = box.top() < other.bottom() && other.top() < box.bottom();
                // The addresses are compared because the 53 fields have equal text, so only the
                // address tells a word from itself. The 0.01 allows for rounding in the printed
                // coordinates of boxes that touch.
                if (&box != &other && sameLine)
                    QVERIFY2(box.right() <= other.left() + 0.01 || other.right() <= box.left() + 0.01,
                        qPrintable(text + QStringLiteral(" / ") + otherText));
            }
        }
    }

    // A write cut short by the file size limit fails the whole document: the PDF writer itself
    // never looks at what its writes return.
    void cancelOrFailureLeavesTheFolderAsItWas_data()
    {
        // A row says whether the target exists beforehand, its name, whether a message is
        // expected, and the file size limit in bytes, where 0 means none. Cancelling is the user's
        // own choice and shows no message.
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("message");
        QTest::addColumn<int>("limit");
        QTest::newRow("cancel, no file before") << false << "all.pdf" << false << 0;
        QTest::newRow("cancel, a file before") << true << "all.pdf" << false << 0;
        QTest::newRow("no such folder") << false << "missing/all.pdf" << true << 0;
        QTest::newRow("the data file itself") << false << "fra_verb.dat" << true << 0;
        QTest::newRow("cut short, no file before") << false << "all.pdf" << true << 4096;
        QTest::newRow("cut short, a file before") << true << "all.pdf" << true << 4096;
    }

    void cancelOrFailureLeavesTheFolderAsItWas()
    {
        QFETCH(bool, existing);
        QFETCH(QString, name);
        QFETCH(bool, message);
        QFETCH(int, limit);
        FrameFixture f(3);
        if (existing)
            f.folder.write("an older document", name);
        // The command saves the card first; a first save leaves the journal beside the data file.
        QVERIFY(SaveCurrentRecord());
        // Hidden files are listed as well, so a temporary file left behind by the export would
        // show up in the comparison.
        const QStringList before = QDir(f.folder.path(QString())).entryList(QDir::Files | QDir::Hidden);
        const QByteArray bytesBefore = f.folder.bytes(name);
        FakeDialogs dialogs;
        dialogs.scope = PrintScope::AllVerbs;
        dialogs.path = f.folder.path(name);
        // With a limit set, 0 keeps the progress from cancelling, so the failed write alone ends
        // the export. Otherwise the export is cancelled after the second of three pages.
        dialogs.cancelAfter = limit > 0 ? 0 : 2;
        {
            // The limit object lives just for this block, around the export alone, and is gone
            // before the folder is read again.
            std::optional<FileSizeLimit> small;
            if (limit > 0)
                small.emplace(static_cast<rlim_t>(limit));
            ExportPdfCommand(dialogs);
        }

        QCOMPARE(QDir(f.folder.path(QString())).entryList(QDir::Files | QDir::Hidden), before);
        QCOMPARE(f.folder.bytes(name), bytesBefore);
        QCOMPARE(f.shown().size(), message ? 1 : 0);
        QVERIFY(dialogs.done.isEmpty());
        if (message)
            QVERIFY(f.shown().first().startsWith(
                QStringLiteral("PDF ファイル「%1」を書き出せません").arg(dialogs.path)));
        // The system's own words, in English, only as the detail line.
        if (name.startsWith(u"missing"))
            QCOMPARE(f.shown().first().split(u'\n').value(2).left(5), QStringLiteral("（詳細: "));
        // The detail is the message's third line. value(2) gives an empty string when there are
        // fewer lines, so a shorter message fails the comparison instead of reading past the
        // list's end.
        if (limit > 0)
            QCOMPARE(f.shown().first().split(u'\n').value(2), QStringLiteral("（詳細: File too large）"));
    }

    void aFailedSaveStopsTheCommand()
    {
        FrameFixture f(3);
        QVERIFY(OpenRecord(1));
        f.box(0)->setText(
            QStringLiteral("語")); // pasted past the box's guard: the code page has no place for it
        FakeDialogs dialogs;
        dialogs.scope = PrintScope::ThisVerb;
        dialogs.path = f.folder.path(QStringLiteral("out.pdf"));
        ExportPdfCommand(dialogs);
        PrintCommand(dialogs);

        // Both commands save the card before they ask anything, so a character that cannot be
        // stored stops each of them at once. That gives one message per command, no PDF and an
        // unchanged file.
        QVERIFY(dialogs.asked.isEmpty());
        QCOMPARE(f.shown().size(), 2);
        QCOMPARE(f.shown().first(), messages::CannotStoreInBox(0, QStringLiteral("語")));
        QVERIFY(!QFile::exists(dialogs.path));
        QCOMPARE(f.folder.bytes(), FileOfRecords(3));
    }

    void printingToAFileTakesTheDialogsRange()
    {
        FrameFixture f(4);
        QVERIFY(OpenRecord(3));
        FakeDialogs dialogs;
        const QString path = f.folder.path(QStringLiteral("printed.pdf"));
        // A failed comparison in here returns from the lambda alone; the command still runs on,
        // but the test is already marked as failed.
        dialogs.setUpPrinter = [&](QPrinter &printer) {
            QCOMPARE(printer.printRange(), QPrinter::CurrentPage); // this verb unless the user widens it
            // Writing to a PDF file lets the test run without a printer and gives it pages to read
            // back.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            printer.setPrintRange(QPrinter::PageRange);
            printer.setPageRanges(QPageRanges::fromString(QStringLiteral("2,4")));
        };
        PrintCommand(dialogs);

        // The dialog is told of four pages, one per record, so page numbers typed there are record
        // numbers. "2,4" therefore prints records 2 and 4, although the card shows 3.
        QCOMPARE(dialogs.printerPages, 4);
        QCOMPARE(dialogs.proposed, QStringLiteral("v3f0.pdf"));
        QCOMPARE(dialogs.done, QStringList { QStringLiteral("2 件を printed.pdf に書き出しました") });
        QCOMPARE(PdfPages(path), 2);
        QCOMPARE(FirstOutOfOrder(PdfText(path), PageInOrder(2, {}) + PageInOrder(4, {})), QString());
    }

    void recordsTheRangeSelects_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<QList<int>>("records");
        QTest::newRow("current page") << int(QPrinter::CurrentPage) << "" << QList<int> { 3 };
        QTest::newRow("all") << int(QPrinter::AllPages) << "" << QList<int> { 1, 2, 3, 4, 5 };
        // With five records, 4-9 is cut to 4 and 5, and the 2 given twice is printed once. The
        // result is in ascending order, whatever order the ranges were typed in.
        QTest::newRow("ranges, overlapping and past the end")
            << int(QPrinter::PageRange) << "4-9,2,1-2" << QList<int> { 1, 2, 4, 5 };
    }

    void recordsTheRangeSelects()
    {
        QFETCH(int, range);
        QFETCH(QString, pages);
        QFETCH(QList<int>, records);
        QPrinter printer;
        printer.setPrintRange(QPrinter::PrintRange(range));
        if (!pages.isEmpty())
            printer.setPageRanges(QPageRanges::fromString(pages));
        // The card's record is 3 of 5, which is why the current page selects record 3.
        const std::vector<int> numbers = RecordsToPrint(printer, 3, 5);
        QCOMPARE(QList<int>(numbers.begin(), numbers.end()), records);
    }

    void proposedNames_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("infinitive");
        QTest::addColumn<QString>("name");
        QTest::newRow("the verb, unpadded") << false << " aller"
                                            << "aller.pdf";
        // Both kinds of slash would make the proposed name a path, so each becomes an underscore.
        QTest::newRow("no folders in it") << false << "a/b\\c"
                                          << "a_b_c.pdf";
        QTest::newRow("no infinitive") << false << ""
                                       << "fra_verb_7.pdf";
        QTest::newRow("all") << true << "aller"
                             << "fra_verb.pdf";
    }

    void proposedNames()
    {
        QFETCH(bool, all);
        QFETCH(QString, infinitive);
        QFETCH(QString, name);
        VerbRecord record;
        BlankRecord(record);
        StoreField(record.infinitive, infinitive);
        // The 7 is the record's number and appears in the name only when there is no infinitive to
        // use: "fra_verb_7.pdf".
        QCOMPARE(ProposedPdfName(all ? PrintScope::AllVerbs : PrintScope::ThisVerb, record, 7), name);
    }

    void theFileMenuOffersBothBeforeExit()
    {
        FrameFixture f(1);
        auto *file = f.named<QMenu>(QStringLiteral("mnuF"));
        QStringList items;
        // A separator is written as "-" so that its place in the menu is compared along with the
        // names.
        for (QAction *action : file->actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        QCOMPARE(items,
            (QStringList { QStringLiteral("mnuFE"), QStringLiteral("mnuFI"), QStringLiteral("mnuFP"),
                QStringLiteral("mnuFD"), QStringLiteral("-"), QStringLiteral("mnuFX") }));
        QCOMPARE(f.named<QAction>(QStringLiteral("mnuFP"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    }
};

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
