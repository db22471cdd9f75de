#include "AnsweringPreview.h"
#include "FileFixtures.h"
#include "state/FakeViews.h"

#include "csv/CsvMessages.h"
#include "csv/CsvTransfer.h"
#include "state/Commands.h"
#include "state/Lifecycle.h"
#include "state/Messages.h"
#include "state/RecordOperations.h"
#include "verbfile/FieldNames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace quillane;
using namespace Qt::StringLiterals;

namespace {

// Whether this build runs under AddressSanitizer, whose quarantine holds freed memory and so
// raises the process's peak beyond the program's own.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// GCC defines __SANITIZE_ADDRESS__, while Clang answers through __has_feature. That question
// stands in an inner #if because a preprocessor without __has_feature cannot parse it in the same
// condition that tests for its presence.
constexpr bool AddressSanitized = true;
#else
constexpr bool AddressSanitized = false;
#endif
#else
constexpr bool AddressSanitized = false;
#endif

// Answers the progress as the dialog would; stops after `stopAt` steps when asked to.
struct Progress : csv::TransferProgress {
    // Negative means never stop, so a plain Progress lets the whole transfer run.
    int stopAt = -1;
    int total = -1;
    bool cancellable = false;
    bool ended = false;
    void begin(int t, bool c) override
    {
        total = t;
        cancellable = c;
    }
    // False asks the transfer to stop. With stopAt 512, a call with 511 goes on and one with 512
    // stops, as does one with more, so steps reported in larger strides still hit it.
    bool advance(int done) override { return stopAt < 0 || done < stopAt; }
    void end() override { ended = true; }
};

// One field as the data file stores it: the bytes given, blank-filled or cut to 20. The text must
// already be in the file's one-byte encoding, so ê is written \xEA, where a UTF-8 literal would
// take two bytes.
QByteArray Field(QByteArray text)
{
    return text.leftJustified(20, ' ', true);
}

// Records whose fields hold every byte value, most of them in the middle of a field, some at
// either end; and fields CSV must quote, with blanks at the start, and full to 20.
QByteArray DemandingFile()
{
    QByteArray data;
    // The 256 values run 12 times through the 3180 bytes, and 108 bytes are left for a last round.
    // As 256 is 16 more than a multiple of 20, a value moves 16 places on in its field with each
    // round and so turns up at five different positions: value 0 stands at 0, 16, 12, 8 and 4.
    for (int byte = 0; data.size() < 3 * 1060; byte = (byte + 1) % 256)
        data.append(char(byte));
    QByteArray record;
    // The order matters to the tests: 12345678901234567890 is the fifth text, so it lands in field
    // 4, and the 19 texts together sit at the start of record 4.
    for (const char *text : { "a,b", "\"quoted\"", "  two blanks", "x\r\ny", "12345678901234567890", "", " ",
             "\"", ",", "é\xe8\x80\x81", "=1+1", "+x", "@a", "'=b", "''@c", "'x", "a=b", "-1", "'-x" })
        record.append(Field(text));
    while (record.size() < 1060)
        record.append(Field("01234567890123456789"));
    return data + record;
}

// A field's text as the card and the list show it, padding included.
QString Padded(const QString &text)
{
    return text.leftJustified(FieldLength, u' ');
}

QString Python()
{
    // Empty when there is no python3 on the path; the tests that need it check this and fail, not
    // skip.
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// Runs `script` with `input` on its standard input; its standard output.
QByteArray RunPython(const QString &script, const QByteArray &input)
{
    // The process inherits the current directory, which is the test's temporary folder, so the
    // scripts open their files by bare name.
    QProcess python;
    python.start(Python(), { QStringLiteral("-c"), script });
    python.write(input);
    // json.load reads to the end of its input, so without this close the script would wait until
    // the minute below runs out.
    python.closeWriteChannel();
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        qWarning() << python.readAllStandardError();
    return python.readAllStandardOutput();
}

// The reference as a table of forms: one per verb and field, every other form marked as
// different from it; nothing said of what the table lacks.
struct FormsTable : csv::ReferenceForms {
    QHash<std::pair<QString, int>, QString> forms;
    bool marksDifferent(QStringView infinitive, int field, QStringView form) const override
    {
        const auto found = forms.constFind({ infinitive.toString(), field });
        return found != forms.constEnd() && *found != form;
    }
};

QString LastShown(fake::Program &program)
{
    // value() gives an empty text when nothing was shown, so a missing message fails the
    // comparison instead of stopping the run at an assertion.
    return program.prompts.shown.value(program.prompts.shown.size() - 1);
}

} // namespace

class TestCsvTransfer : public QObject {
    Q_OBJECT

private slots:
    // Exports four demanding records and imports the CSV into an empty data file. The bytes must
    // agree although the text passes from the file's encoding to UTF-8 and back, control
    // characters travel as marks, and some cells gain an apostrophe on the way out.
    void roundTripGivesTheSameBytes()
    {
        const QByteArray original = DemandingFile();
        QByteArray csvBytes;
        {
            // The block ends the first program and removes its folder before the second pair
            // starts; the CSV bytes are what passes between them.
            TempFolder folder;
            folder.write(original);
            fake::Program program;
            QVERIFY(Startup());
            Progress progress;
            QVERIFY(csv::ExportCsv(folder.path(QStringLiteral("out.csv")), progress));
            QCOMPARE(folder.bytes(), original); // exporting changes nothing
            QVERIFY(progress.cancellable);
            QVERIFY(progress.ended);
            csvBytes = folder.bytes(QStringLiteral("out.csv"));
        }
        QVERIFY(csvBytes.startsWith("\xEF\xBB\xBF\xE7\x95\xAA\xE5\x8F\xB7,")); // BOM, 番号
        // Record 4 begins with the chosen texts. Its CR and LF leave as the visible marks U+240D
        // and U+240A, so x and y stay in one unquoted cell, while the comma, the quotes and the
        // leading blanks do force quoting.
        QVERIFY(csvBytes.contains("\r\n4,\"a,b\",\"\"\"quoted\"\"\",\"  two "
                                  "blanks\",x\xE2\x90\x8D\xE2\x90\x8Ay,12345678901234567890,"));
        QVERIFY(csvBytes.endsWith("\r\n"));
        // a spreadsheet opens no cell as a formula; the marks come off again on import
        QVERIFY(csvBytes.contains(",'=1+1,'+x,'@a,''=b,'''@c,'x,a=b,'-1,''-x,"));

        TempFolder empty;
        empty.write(csvBytes, QStringLiteral("in.csv"));
        fake::Program program;
        QVERIFY(Startup()); // an empty file: a blank new record, only in memory
        program.prompts.answers = { true };
        Progress progress;
        AnsweringPreview preview;
        QVERIFY(csv::ImportCsv(empty.path(QStringLiteral("in.csv")), progress, preview));
        // Number 1 names the blank new record that exists in memory alone, so it is not a
        // replacement: all four rows count as added.
        QCOMPARE(program.prompts.shown.last(), QStringLiteral("4 件の活用形を追加します。よろしいですか？"));
        // Progress keeps the latest begin(). The check before the question can be stopped, the
        // write after it cannot.
        QVERIFY(!progress.cancellable);
        QCOMPARE(empty.bytes(), original);
    }

    // Export, change one cell as a spreadsheet would, import: that field's bytes change and no
    // other, even in records holding every byte value. The file as exported changes nothing.
    void editedExportChangesOnlyTheEditedField()
    {
        const QByteArray original = DemandingFile();
        TempFolder folder;
        folder.write(original);
        fake::Program program;
        QVERIFY(Startup());
        Progress progress;
        AnsweringPreview preview;
        QVERIFY(csv::ExportCsv(folder.path(QStringLiteral("out.csv")), progress));
        const QByteArray exported = folder.bytes(QStringLiteral("out.csv"));

        // An import with nothing to write gives back no result, the same as a refused one; no
        // answer is waiting, because no question comes.
        QVERIFY(!csv::ImportCsv(folder.path(QStringLiteral("out.csv")), progress, preview));
        QCOMPARE(LastShown(program), csv::messages::NothingChanged(4));
        QCOMPARE(folder.bytes(), original);

        QByteArray edited = exported;
        // The commas on both sides pin the search to the whole cell, the gerund of record 4. They
        // stay in place, since the 20 characters after the first one are replaced.
        const qsizetype at = edited.indexOf(",12345678901234567890,");
        QVERIFY(at > 0);
        edited.replace(at + 1, 20, "edited");
        folder.write(edited, QStringLiteral("edited.csv"));
        program.prompts.answers = { true };
        QVERIFY(csv::ImportCsv(folder.path(QStringLiteral("edited.csv")), progress, preview));
        // One record replaced, none added, and the other three left because their rows still match
        // them.
        QCOMPARE(program.prompts.shown.last(), csv::messages::ConfirmImport(1, 0, 3));
        QByteArray expected = original;
        // Record 4 starts at 3 × 1060 and its field 4 lies 80 bytes further, at 3260; the 20 bytes
        // there are all that may differ.
        expected.replace(3 * 1060 + 4 * 20, 20, Field("edited"));
        QCOMPARE(folder.bytes(), expected);
        QCOMPARE(program.state().CurrentRecord, 4);
        QCOMPARE(program.windows.cardBoxes.boxes[4], QStringLiteral("edited"));
        QCOMPARE(program.windows.grid.rows.size(), std::size_t(6)); // nothing added
    }

    // Rows naming a record replace it (the fields the file has columns for), rows equal to their
    // record are left, rows without a number or past the last record are added in file order.
    void numberedRowsReplaceTheirRecords()
    {
        TempFolder folder;
        folder.write(FileOfRecords(3));
        // The columns stand in another order than in the data file. Row 3 differs in its
        // infinitive alone, row 1 repeats what record 1 holds, the third row has no number, and 9
        // lies past record 3 and becomes record 5, not 9.
        folder.write("番号,助動詞,不定法\r\n3,v3f3,changed\r\n1,v1f3,v1f0\r\n,x,new\r\n9,,later\r\n",
            QStringLiteral("in.csv"));
        fake::Program program;
        QVERIFY(Startup());
        program.prompts.answers = { true };
        Progress progress;
        AnsweringPreview preview;
        QVERIFY(csv::ImportCsv(folder.path(QStringLiteral("in.csv")), progress, preview));
        QCOMPARE(program.prompts.shown.last(),
            QStringLiteral("既存の活用形 1 件を置き換え、2 件を追加します。よろしいですか？\n"
                           "(変更のない 1 件はそのままにします)"));
        QCOMPARE(progress.total, 3);
        QByteArray expected = FileOfRecords(3);
        expected.replace(2 * 1060, 20, Field("changed"));
        // Columns the CSV lacks are blank in an added record: the four fields written here and 980
        // blanks make 1060.
        expected += Field("new") + Field("") + Field("") + Field("x") + QByteArray(980, ' ');
        expected += Field("later") + QByteArray(1040, ' ');
        QCOMPARE(folder.bytes(), expected);
        auto &w = program.windows;
        QCOMPARE(program.state().RecordCount, 5);
        QCOMPARE(w.bar.maximum, 5);
        QCOMPARE(w.grid.rows.size(), std::size_t(7));
        QCOMPARE(w.grid.cell(3, 1), Padded(QStringLiteral("changed")));
        QCOMPARE(w.grid.cell(4, 1), Padded(QStringLiteral("new")));
        QCOMPARE(w.grid.cell(5, 1), Padded(QStringLiteral("later")));
        QCOMPARE(w.grid.cell(6, 1), QStringLiteral("[新規登録]"));
        QCOMPARE(program.state().CurrentRecord, 3); // the first record written
        QCOMPARE(w.cardBoxes.boxes[0], QStringLiteral("changed"));
    }

    // An older export read back: a box filled since the export would be emptied, and the list
    // of changes shows it so, beside the correction made in the table. Unticking that verb
    // writes the correction alone and keeps the form typed since.
    void olderExportShowsWhatItTakesAwayAndKeepsWhatIsUnticked()
    {
        TempFolder folder;
        QByteArray data = FileOfRecords(3);
        data.replace(1060 + 13 * 20, 20, Field(""));
        folder.write(data);
        fake::Program program;
        QVERIFY(Startup());
        Progress progress;
        QVERIFY(csv::ExportCsv(folder.path(QStringLiteral("out.csv")), progress));

        // Typed since on the card and saved: 直説法半過去 3 of verb 2.
        QVERIFY(OpenRecord(2));
        program.windows.cardBoxes.boxes[13] = QStringLiteral("il était");
        QVERIFY(SaveCurrentRecord());
        const QByteArray typed = folder.bytes();
        QCOMPARE(typed.mid(1060 + 13 * 20, 20), Field("il \xe9tait"));
        QByteArray table = folder.bytes(QStringLiteral("out.csv"));
        table.replace(",v3f5,", ",édité,");
        folder.write(table, QStringLiteral("old.csv"));

        AnsweringPreview preview;
        preview.untick = { 2 };
        program.prompts.answers = { true };
        const std::optional<csv::Imported> imported
            = csv::ImportCsv(folder.path(QStringLiteral("old.csv")), progress, preview);
        QCOMPARE(program.prompts.shown.last(), csv::messages::ConfirmImport(1, 0, 1)); // as ticked
        QCOMPARE(preview.rows,
            QStringList(
                { QStringLiteral("2 v2f0 置き換え"), QStringLiteral("  直説法半過去 3: il était →  [空欄]"),
                    QStringLiteral("3 v3f0 置き換え"), QStringLiteral("  直説法現在 1: v3f5 → édité") }));
        QVERIFY(imported);
        QCOMPARE(imported->replaced, 1);
        QCOMPARE(imported->added, 0);
        QByteArray expected = typed;
        expected.replace(2 * 1060 + 5 * 20, 20,
            Field("\xe9"
                  "dit\xe9"));
        QCOMPARE(folder.bytes(), expected);
    }

    // A verb left unticked between ticked ones comes back byte for byte, every field the table
    // changed in it put back as it was, however many.
    void anUntickedVerbBetweenTickedOnesIsKeptWhole()
    {
        TempFolder folder;
        folder.write(FileOfRecords(4));
        folder.write("番号,直説法現在 1,直説法半過去 3,直説法単純過去 6\r\n"
                     "1,a1,b1,c1\r\n2,a2,b2,c2\r\n3,a3,b3,c3\r\n",
            QStringLiteral("in.csv"));
        fake::Program program;
        QVERIFY(Startup());
        program.prompts.answers = { true };
        Progress progress;
        AnsweringPreview preview;
        preview.untick = { 2 };
        QVERIFY(csv::ImportCsv(folder.path(QStringLiteral("in.csv")), progress, preview));
        QByteArray expected = FileOfRecords(4);
        for (const int n : { 1, 3 }) {
            const QByteArray digit = QByteArray::number(n);
            expected.replace((n - 1) * 1060 + 5 * 20, 20, Field("a" + digit));
            expected.replace((n - 1) * 1060 + 13 * 20, 20, Field("b" + digit));
            expected.replace((n - 1) * 1060 + 46 * 20, 20, Field("c" + digit));
        }
        QCOMPARE(folder.bytes(), expected);
    }

    // A change the reference marks as different over a form it agrees with (an older table's
    // "fumes" over the "fûmes" corrected since) is marked, and its verb starts unticked: はい
    // keeps the correction. Other changes start ticked.
    void puttingBackADifferenceStartsUnticked_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("reference"); // empty: the reference does not know the verb
        QTest::addColumn<bool>("putsBack");
        QTest::newRow("a correction put back") << u"fûmes"_s << u"fumes"_s << u"fûmes"_s << true;
        QTest::newRow("a correction made") << u"fumes"_s << u"fûmes"_s << u"fûmes"_s << false;
        QTest::newRow("one difference for another") << u"fumes"_s << u"fummes"_s << u"fûmes"_s << false;
        QTest::newRow("a form emptied") << u"fûmes"_s << QString() << u"fûmes"_s << false;
        QTest::newRow("an empty box filled") << QString() << u"fumes"_s << u"fûmes"_s << false;
        QTest::newRow("a verb the reference lacks") << u"fûmes"_s << u"fumes"_s << QString() << false;
    }

    void puttingBackADifferenceStartsUnticked()
    {
        QFETCH(QString, now);
        QFETCH(QString, after);
        QFETCH(QString, reference);
        QFETCH(bool, putsBack);
        TempFolder folder;
        QByteArray data = FileOfRecords(3);
        data.replace(1060 + 44 * 20, 20, Field(now.toLatin1()));
        folder.write(data);
        folder.write(
            "番号,直説法単純過去 4,直説法単純過去 6\r\n1,v1f44,x\r\n2," + after.toUtf8() + ",v2f46\r\n",
            QStringLiteral("in.csv"));
        fake::Program program;
        QVERIFY(Startup());
        program.prompts.answers = { true };
        Progress progress;
        FormsTable forms;
        if (!reference.isEmpty())
            forms.forms.insert({ QStringLiteral("v2f0"), 44 }, reference);
        AnsweringPreview preview;
        preview.forms = &forms;
        QVERIFY(csv::ImportCsv(folder.path(QStringLiteral("in.csv")), progress, preview));

        QCOMPARE(preview.rows,
            QStringList({ u"1 v1f0 置き換え"_s, u"  直説法単純過去 6: v1f46 → x"_s,
                u"2 v2f0 置き換え"_s + (putsBack ? u" [未選択]"_s : QString()),
                u"  直説法単純過去 4: %1 → %2%3%4"_s.arg(now, after,
                    !now.isEmpty() && after.isEmpty() ? u" [空欄]"_s : QString(),
                    putsBack ? u" [参照と違う]"_s : QString()) }));
        QCOMPARE(program.prompts.shown.last(), csv::messages::ConfirmImport(putsBack ? 1 : 2, 0, 0));
        const QByteArray bytes = folder.bytes();
        QCOMPARE(bytes.mid(1060 + 44 * 20, 20), Field((putsBack ? now : after).toLatin1()));
        QCOMPARE(bytes.mid(46 * 20, 20), Field("x"));
    }

    // A row without a number whose infinitive the table holds starts unticked, naming the first
    // record that has it: a table imported twice adds nothing again. A numbered row is added
    // ticked, whatever its infinitive.
    void aVerbTheTableHoldsStartsUnticked()
    {
        TempFolder folder;
        folder.write(FileOfRecords(3) + RecordBytesFor(2));
        folder.write("番号,不定法\r\n,v2f0\r\n,neuf\r\n9,v3f0\r\n", QStringLiteral("in.csv"));
        fake::Program program;
        QVERIFY(Startup());
        program.prompts.answers = { true };
        Progress progress;
        AnsweringPreview preview;
        const std::optional<csv::Imported> imported
            = csv::ImportCsv(folder.path(QStringLiteral("in.csv")), progress, preview);
        QVERIFY(imported);

        QCOMPARE(preview.rows,
            QStringList({ u"5 v2f0 追加 [未選択]"_s, u"  不定法:  → v2f0"_s, u"6 neuf 追加"_s,
                u"  不定法:  → neuf"_s, u"7 v3f0 追加"_s, u"  不定法:  → v3f0"_s }));
        QCOMPARE(program.prompts.shown.last(), csv::messages::ConfirmImport(0, 2, 0));
        QCOMPARE(imported->added, 2);
        const QByteArray bytes = folder.bytes();
        QCOMPARE(bytes.size(), 6 * 1060);
        QCOMPARE(bytes.mid(4 * 1060, 20), Field("neuf"));
        QCOMPARE(bytes.mid(5 * 1060, 20), Field("v3f0"));
    }

    // Which verbs are written: those left ticked, the additions kept closing up after the last
    // record; いいえ, or nothing ticked, writes nothing.
    void onlyTheTickedVerbsAreWritten_data()
    {
        // untick holds the numbers shown in the list: 1 for the replaced record and 3, 4, 5 for
        // the additions after the two records. Record 2 is unchanged and is not offered. A -1 in
        // the last columns stands for an import that returns no result.
        QTest::addColumn<std::vector<int>>("untick");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("shown"); // of the records after the import
        QTest::addColumn<int>("replaced");
        QTest::addColumn<int>("added");
        const QString before = QStringLiteral("v1f0 v2f0");
        QTest::newRow("all ticked") << std::vector<int> {} << true << QStringLiteral("un v2f0 new1 new2 new3")
                                    << 1 << 3;
        // Without verb 4, which is new2, new3 moves up from 5 to 4, so no gap is left in the file.
        QTest::newRow("a replacement and an addition unticked")
            << std::vector<int> { 1, 4 } << true << QStringLiteral("v1f0 v2f0 new1 new3") << 0 << 2;
        QTest::newRow("the first addition unticked")
            << std::vector<int> { 3 } << true << QStringLiteral("un v2f0 new2 new3") << 1 << 2;
        QTest::newRow("none ticked") << std::vector<int> { 1, 3, 4, 5 } << true << before << -1 << -1;
        QTest::newRow("いいえ") << std::vector<int> {} << false << before << -1 << -1;
    }
    void onlyTheTickedVerbsAreWritten()
    {
        QFETCH(std::vector<int>, untick);
        QFETCH(bool, yes);
        QFETCH(QString, shown);
        const QStringList infinitives = shown.split(u' ');
        QFETCH(int, replaced);
        QFETCH(int, added);
        TempFolder folder;
        folder.write(FileOfRecords(2));
        folder.write(
            "番号,不定法\r\n1,un\r\n,new1\r\n2,v2f0\r\n,new2\r\n9,new3\r\n", QStringLiteral("in.csv"));
        fake::Program program;
        QVERIFY(Startup());
        program.prompts.answers = { yes };
        AnsweringPreview preview;
        preview.untick = untick;
        Progress progress;
        const std::optional<csv::Imported> imported
            = csv::ImportCsv(folder.path(QStringLiteral("in.csv")), progress, preview);
        // The replaced verb gives its own row and one for the changed infinitive, and so do the
        // three additions: 2 + 6 = 8 rows, whatever is unticked.
        QCOMPARE(preview.rows.size(), 1 + 1 + 3 * 2);
        // A result exists just when something was written; both the answer いいえ and an empty
        // selection give none.
        QCOMPARE(imported.has_value(), replaced >= 0);
        if (imported) {
            QCOMPARE(imported->replaced, replaced);
            QCOMPARE(imported->added, added);
        }
        const QByteArray bytes = folder.bytes();
        QCOMPARE(bytes.size(), infinitives.size() * 1060);
        auto &w = program.windows;
        QCOMPARE(program.state().RecordCount, infinitives.size());
        QCOMPARE(w.bar.maximum, infinitives.size());
        QCOMPARE(w.grid.rows.size(), std::size_t(infinitives.size() + 2));
        for (int n = 1; n <= infinitives.size(); ++n) {
            QCOMPARE(bytes.mid((n - 1) * 1060, 20), Field(infinitives[n - 1].toLatin1()));
            QCOMPARE(w.grid.cell(n, 1), Padded(infinitives[n - 1]));
        }
        QCOMPARE(w.grid.cell(infinitives.size() + 1, 1), QStringLiteral("[新規登録]"));
    }

    // A write that fails stops the import whole: the replacement goes with the rows added, and
    // the list, the count and the bar show what the file holds.
    void failedAdditionAfterReplacementLeavesTheListTrue()
    {
        TempFolder folder;
        folder.write(FileOfRecords(2));
        folder.write("番号,不定法\r\n1,changed\r\n,new\r\n", QStringLiteral("in.csv"));
        fake::Program program;
        QVERIFY(Startup());
        program.prompts.answers = { true };
        Progress progress;
        AnsweringPreview preview;
        {
            // The two records fill 2120 bytes exactly, so record 3 cannot be written under this
            // limit. The block lifts it again before the results are read.
            FileSizeLimit limit(2 * 1060);
            QVERIFY(!csv::ImportCsv(folder.path(QStringLiteral("in.csv")), progress, preview));
        }
        QVERIFY(LastShown(program).startsWith(
            QStringLiteral("データファイル「fra_verb.dat」に CSV の活用形を書き込めません。")));
        const QByteArray bytes = folder.bytes();
        QCOMPARE(bytes.size(), 2 * 1060);
        // The replacement of record 1, valid in itself, must be undone along with the failed
        // addition.
        QCOMPARE(bytes, FileOfRecords(2));
        auto &w = program.windows;
        QCOMPARE(program.state().RecordCount, 2);
        QCOMPARE(w.bar.maximum, 2);
        QCOMPARE(w.grid.rows.size(), std::size_t(4));
        QCOMPARE(w.grid.cell(1, 1), Padded(QString::fromLatin1(bytes.left(20)).trimmed()));
    }

    // Only the rows added need room: at one record short of the limit, a file replacing two
    // records and adding one is taken.
    void replacementsNeedNoRoom()
    {
        TempFolder folder;
        {
            // resize fills the file with zero bytes, 32766 records in 34,731,960 bytes, so there
            // is room for exactly one more.
            QFile file(folder.path());
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64 { MaxRecords - 1 } * 1060));
        }
        folder.write("番号,不定法\r\n1,a\r\n32766,b\r\n,c\r\n", QStringLiteral("in.csv"));
        fake::Program program;
        QVERIFY(Startup());
        program.prompts.answers = { true };
        Progress progress;
        AnsweringPreview preview;
        QVERIFY(csv::ImportCsv(folder.path(QStringLiteral("in.csv")), progress, preview));
        const QByteArray bytes = folder.bytes();
        QCOMPARE(bytes.size(), MaxRecords * 1060);
        QCOMPARE(bytes.left(20), Field("a"));
        QCOMPARE(bytes.mid((MaxRecords - 2) * 1060, 20), Field("b"));
        QCOMPARE(bytes.mid((MaxRecords - 1) * 1060, 20), Field("c"));
    }

    void importUpdatesTheWindows()
    {
        TempFolder folder;
        folder.write(FileOfRecords(2));
        // Without a number column every row is an addition, here as records 3 and 4 after the two
        // in the file.
        folder.write("不定法,助動詞\r\naimer,avoir\r\naller,être\r\n", QStringLiteral("in.csv"));
        fake::Program program;
        QVERIFY(Startup());
        auto &w = program.windows;
        w.cardBoxes.boxes[0] = QStringLiteral("typed"); // the card is saved first
        program.prompts.answers = { true };
        Progress progress;
        AnsweringPreview preview;
        QVERIFY(csv::ImportCsv(folder.path(QStringLiteral("in.csv")), progress, preview));
        const QByteArray bytes = folder.bytes();
        QCOMPARE(bytes.size(), 4 * 1060);
        // The typed text has replaced v1f0 in record 1: the import saves the card before it moves
        // it to record 3.
        QCOMPARE(bytes.left(20), Field("typed"));
        QCOMPARE(
            bytes.mid(2 * 1060, 100), Field("aimer") + Field("") + Field("") + Field("avoir") + Field(""));
        QCOMPARE(bytes.mid(3 * 1060 + 60, 20), Field("\xEAtre"));
        QCOMPARE(bytes.mid(3 * 1060 + 100), QByteArray(48 * 20, ' '));
        QCOMPARE(program.state().RecordCount, 4);
        QCOMPARE(w.bar.maximum, 4);
        QCOMPARE(w.grid.rows.size(), std::size_t(6)); // header, 4 records, new-entry row
        QCOMPARE(w.grid.cell(3, 0), QStringLiteral(" 3"));
        QCOMPARE(w.grid.cell(4, 1), Padded(QStringLiteral("aller")));
        QCOMPARE(w.grid.cell(5, 1), QStringLiteral("[新規登録]"));
        // the card shows the first imported record
        QCOMPARE(program.state().CurrentRecord, 3);
        QCOMPARE(w.cardState, WindowState::Normal);
        QCOMPARE(w.cardBoxes.boxes[0], QStringLiteral("aimer"));
        QCOMPARE(w.bar.value, 3);
    }

    // Both cases start with no data file, so the card shows a blank new record that exists in
    // memory. Untouched, its place goes to the imported verb; typed into, it is saved as record 1
    // and the import follows as record 2. The expected bytes stop after the last infinitive, and
    // the test appends the blanks.
    void blankNewRecordIsTakenButATypedOneIsKept_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("untouched") << QString() << Field("aimer");
        QTest::newRow("typed into") << QStringLiteral("venir")
                                    << Field("venir") + QByteArray(1040, ' ') + Field("aimer");
    }

    void blankNewRecordIsTakenButATypedOneIsKept()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, file);
        TempFolder folder;
        folder.write("不定法\r\naimer\r\n", QStringLiteral("in.csv"));
        fake::Program program;
        QVERIFY(Startup());
        auto &w = program.windows;
        w.cardBoxes.boxes[0] = typed;
        program.prompts.answers = { true };
        Progress progress;
        AnsweringPreview preview;
        QVERIFY(csv::ImportCsv(folder.path(QStringLiteral("in.csv")), progress, preview));
        // The last record still lacks its blanks, so the division rounds it away and 1 is added
        // back: 20 bytes give 0 + 1 records, 1080 give 1 + 1.
        const int count = int(file.size() / 1060) + 1;
        QCOMPARE(folder.bytes(), file + QByteArray(1040, ' '));
        QCOMPARE(program.state().RecordCount, count);
        QCOMPARE(w.grid.rows.size(), std::size_t(count + 2));
        QCOMPARE(w.grid.cell(count, 0), QStringLiteral(" %1").arg(count));
        QCOMPARE(w.grid.cell(count, 1), Padded(QStringLiteral("aimer")));
        QCOMPARE(w.grid.cell(count + 1, 1), QStringLiteral("[新規登録]"));
    }

    void noToTheQuestionWritesNothing()
    {
        TempFolder folder;
        folder.write("不定法\r\naimer\r\n", QStringLiteral("in.csv"));
        fake::Program program;
        QVERIFY(Startup());
        program.prompts.answers = { false };
        Progress progress;
        AnsweringPreview preview;
        QVERIFY(!csv::ImportCsv(folder.path(QStringLiteral("in.csv")), progress, preview));
        QCOMPARE(folder.bytes(), QByteArray());
        QCOMPARE(program.state().RecordCount, 1); // the blank new record is still there
        QCOMPARE(program.windows.grid.rows.size(), std::size_t(3));
    }

    // Rows are counted with the heading as row 1, so the first verb is row 2 in the messages. A
    // problem in a known column is named by its heading, one in the heading row or past its end by
    // column number.
    void badFilesAreRefusedWhole_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("problem");
        const QByteArray header = "番号,不定法,直説法現在 3\r\n";
        // The row before the faulty one is valid, and yet nothing of it may reach the file.
        // abcdefghijklmnopqrstu has 21 letters, one over.
        QTest::newRow("too long") << header + "1,aimer,j'aime\r\n2,x,abcdefghijklmnopqrstu\r\n"
                                  << QStringLiteral("3 行目「直説法現在 3」: 21 文字あります (20 文字まで)");
        QTest::newRow("not in the code page")
            << header + "1,\xD0\xB6,x\r\n"
            << QStringLiteral("2 行目「不定法」: 「ж」(U+0436) はデータファイルに保存できない文字です");
        QTest::newRow("quote inside a field") << header
                + "1,a\"b,x\r\n" << QStringLiteral("2 行目「不定法」: 引用符 (\") の位置が正しくありません");
        // The quote swallows the line end and the next row; the message names the row and column
        // where it opened.
        QTest::newRow("unclosed quote")
            << header + "1,a,\"x\r\n2,b,c\r\n"
            << QStringLiteral(
                   "2 行目「直説法現在 3」: 引用符 (\") が閉じられないままファイルが終わっています");
        QTest::newRow("unknown header")
            << QByteArray("不定法,verbe\r\naimer,x\r\n")
            << QStringLiteral("1 行目 2 列目: 見出し「verbe」は活用表の項目ではありません");
        QTest::newRow("header twice") << QByteArray("不定法,不定法\r\na,b\r\n")
                                      << QStringLiteral("1 行目 2 列目: 見出し「不定法」が二つあります");
        QTest::newRow("value past the header") << header
                + "1,a,b,c\r\n" << QStringLiteral("2 行目 4 列目: 見出しのない列に値があります");
        // 0x95 can continue a UTF-8 character but not begin one, so the text is invalid from its
        // first byte.
        QTest::newRow("not UTF-8")
            << QByteArray("\x95\x73\x92\xE8\x96\x40\r\n")
            << QStringLiteral(
                   "文字コードが UTF-8 ではありません。UTF-8 で保存した CSV ファイルを選んでください");
        QTest::newRow("number not a number")
            << header + "1,a,b\r\nx,c,d\r\n"
            << QStringLiteral(
                   "3 行目「番号」: 「x」は番号ではありません (1 からの整数か、空欄で新しい活用形)");
        QTest::newRow("number 0")
            << header + "0,a,b\r\n"
            << QStringLiteral(
                   "2 行目「番号」: 「0」は番号ではありません (1 からの整数か、空欄で新しい活用形)");
        QTest::newRow("number negative")
            << header + "-2,a,b\r\n"
            << QStringLiteral(
                   "2 行目「番号」: 「-2」は番号ではありません (1 からの整数か、空欄で新しい活用形)");
        // a value of any length reads as its first characters, control characters as marks
        QTest::newRow("number far too long")
            << header + "x\x01" + QByteArray(15000, 'y') + ",a,b\r\n"
            << QStringLiteral(
                   "2 行目「番号」: 「x\u2401%1…」は番号ではありません (1 からの整数か、空欄で新しい活用形)")
                   .arg(QString(28, u'y'));
        // The later row is reported and points back to the earlier; another number between them
        // does not hide the repeat.
        QTest::newRow("number twice") << header + "2,a,b\r\n1,c,d\r\n2,e,f\r\n"
                                      << QStringLiteral("4 行目「番号」: 番号 2 は 2 行目にもあります");
        QTest::newRow("empty") << QByteArray("\xEF\xBB\xBF")
                               << QStringLiteral("ファイルが空です。1 行目に見出しが必要です");
    }

    void badFilesAreRefusedWhole()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, problem);
        TempFolder folder;
        folder.write(FileOfRecords(2));
        folder.write(csv, QStringLiteral("in.csv"));
        fake::Program program;
        QVERIFY(Startup());
        Progress progress;
        AnsweringPreview preview;
        QVERIFY(!csv::ImportCsv(folder.path(QStringLiteral("in.csv")), progress, preview));
        QCOMPARE(LastShown(program).split(u'\n').value(1), problem);
        QCOMPARE(folder.bytes(), FileOfRecords(2));
        QCOMPARE(program.state().RecordCount, 2);
        QCOMPARE(program.windows.grid.rows.size(), std::size_t(4));
    }

    void manyProblemsListTheFirstOnes()
    {
        QByteArray csv = "不定法\r\n";
        for (int row = 0; row < 15; ++row)
            csv += "abcdefghijklmnopqrstuvwxyz\r\n";
        TempFolder folder;
        folder.write(csv, QStringLiteral("in.csv"));
        fake::Program program;
        QVERIFY(Startup());
        Progress progress;
        AnsweringPreview preview;
        QVERIFY(!csv::ImportCsv(folder.path(QStringLiteral("in.csv")), progress, preview));
        const QStringList lines = LastShown(program).split(u'\n');
        QCOMPARE(lines.value(1), QStringLiteral("2 行目「不定法」: 26 文字あります (20 文字まで)"));
        QCOMPARE(lines.value(10), QStringLiteral("11 行目「不定法」: 26 文字あります (20 文字まで)"));
        QCOMPARE(lines.value(11), QStringLiteral("ほかに 5 件の問題があります。"));
        QCOMPARE(lines.value(12), QStringLiteral("データファイルには何も書き込んでいません。"));
    }

    void rowsPastTheLastRecordNumberAreRefused()
    {
        TempFolder folder;
        {
            QFile file(folder.path());
            // 32766 records leave room for one, and the CSV brings two. No answer is set below,
            // since the refusal comes without a question.
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64 { MaxRecords - 1 } * 1060));
        }
        folder.write("不定法\r\na\r\nb\r\n", QStringLiteral("in.csv"));
        fake::Program program;
        QVERIFY(Startup());
        Progress progress;
        AnsweringPreview preview;
        QVERIFY(!csv::ImportCsv(folder.path(QStringLiteral("in.csv")), progress, preview));
        QCOMPARE(LastShown(program).split(u'\n').value(1),
            QStringLiteral("活用表は 32767 件までです。このファイルの行は 1 件より多く、追加できません"));
        QCOMPARE(folder.bytes().size(), (MaxRecords - 1) * 1060);
    }

    // A write that fails anywhere in the rows leaves the file, the list and the count as they
    // were, and says that nothing was added.
    void writeFailureAddsNothing()
    {
        QByteArray csv = "不定法\r\n";
        for (int row = 1; row <= 600; ++row)
            csv += "r" + QByteArray::number(row) + "\r\n";
        TempFolder folder;
        folder.write(FileOfRecords(1));
        folder.write(csv, QStringLiteral("in.csv"));
        fake::Program program;
        QVERIFY(Startup());
        const std::size_t rows = program.windows.grid.rows.size();
        program.prompts.answers = { true };
        Progress progress;
        AnsweringPreview preview;
        {
            // 542,720 bytes hold 512 records. With one there already, the data file has room for
            // rows 1 to 511 and not for row 512, so the import can only fail, and whatever was
            // written by then has to go.
            FileSizeLimit limit(512 * 1060);
            QVERIFY(!csv::ImportCsv(folder.path(QStringLiteral("in.csv")), progress, preview));
        }
        QVERIFY(LastShown(program).startsWith(
            QStringLiteral("データファイル「fra_verb.dat」に CSV の活用形を書き込めません。")));
        QVERIFY(LastShown(program).endsWith(
            QStringLiteral("データファイルには何も書き込んでいません（追加も置き換えもしていません）。")));
        QCOMPARE(folder.bytes(), FileOfRecords(1));
        QCOMPARE(program.state().RecordCount, 1);
        QCOMPARE(program.windows.grid.rows.size(), rows);
    }

    // The check of a large file can be stopped: nothing is added, nothing asked or shown.
    void stoppingTheCheckAddsNothing()
    {
        QByteArray csv = "不定法\r\n";
        for (int row = 1; row <= 3000; ++row)
            csv += "r" + QByteArray::number(row) + "\r\n";
        TempFolder folder;
        folder.write(FileOfRecords(1));
        folder.write(csv, QStringLiteral("in.csv"));
        fake::Program program;
        QVERIFY(Startup());
        const qsizetype shown = program.prompts.shown.size();
        Progress progress;
        AnsweringPreview preview;
        // Falls within the 3001 rows, heading included, that the check reports as its total, and
        // so before any question; no answer is set.
        progress.stopAt = 512;
        QVERIFY(!csv::ImportCsv(folder.path(QStringLiteral("in.csv")), progress, preview));
        QVERIFY(progress.cancellable);
        QCOMPARE(progress.total, 3001);
        QCOMPARE(program.prompts.shown.size(), shown);
        QCOMPARE(folder.bytes(), FileOfRecords(1));
    }

    // What is not a CSV file of verbs is refused at once, whatever its size or kind, and the
    // message shows only the first characters of a strange value.
    void strangeInputsAreRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO") << "FIFO" << messages::NotAPlainFile();
        QTest::newRow("folder") << "folder" << messages::NotAPlainFile();
        QTest::newRow("a million rows")
            << "rows"
            << QStringLiteral(
                   "活用表は 32767 件までです。このファイルの行は 32767 件より多く、追加できません");
        QTest::newRow("one endless line")
            << "line"
            << QStringLiteral("2 行目「不定法」: 行が長すぎます。活用表の CSV ファイルではないようです");
        QTest::newRow("a long header") << "header" << QStringLiteral("見出し「%1…」").arg(QString(30, u'h'));
    }

    // Builds the input named by kind. A FIFO without a writer would block whoever opens it for
    // reading, so reaching the end of that case is itself part of the check.
    void strangeInputsAreRefusedAtOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        TempFolder folder;
        folder.write(FileOfRecords(1));
        const QString path = folder.path(QStringLiteral("in.csv"));
        if (kind == u"FIFO")
            QVERIFY(::mkfifo("in.csv", 0600) == 0);
        else if (kind == u"folder")
            QVERIFY(QDir().mkdir(QStringLiteral("in.csv")));
        else if (kind == u"rows")
            folder.write("不定法\r\n" + QByteArray("a\r\n").repeated(1000000), QStringLiteral("in.csv"));
        else if (kind == u"line")
            folder.write("不定法\r\n" + QByteArray(3000000, 'a'), QStringLiteral("in.csv"));
        else
            folder.write(QByteArray(1000, 'h') + "\r\n", QStringLiteral("in.csv"));
        fake::Program program;
        QVERIFY(Startup());
        // A yes is ready, so that an import wrongly allowed would go on to write and be caught by
        // the byte comparison at the end.
        program.prompts.answers = { true };
        Progress progress;
        AnsweringPreview preview;
        QVERIFY(!csv::ImportCsv(path, progress, preview));
        const QString shown = LastShown(program);
        // Three shapes of message: a file that cannot be read gives the whole text, a long heading
        // is cut after 30 characters, so 31 must not appear, and the other kinds give the reason
        // on the second line.
        if (kind == u"FIFO" || kind == u"folder")
            QCOMPARE(shown, csv::messages::CannotReadCsv(path, reason));
        else if (kind == u"header")
            QVERIFY2(shown.contains(reason) && !shown.contains(QString(31, u'h')), qPrintable(shown));
        else
            QCOMPARE(shown.split(u'\n').value(1), reason);
        // Neither the heading of 1000 characters nor the line of 3,000,000 letters may be carried
        // into the message.
        QVERIFY(shown.size() < 400);
        QCOMPARE(folder.bytes(), FileOfRecords(1));
    }

    // The largest file import takes, every one of its rows a record added, is read and written
    // within 200 MB; one byte more is refused before it is read.
    void largestImportStaysUnder200MB()
    {
        constexpr int Rows = MaxRecords;
        // 32768 rows, the heading among them, of 54 columns with 20 characters of three bytes and
        // 3 bytes more: 32768 × 54 × 63 = 111,476,736 bytes.
        constexpr qint64 Largest = qint64 { MaxRecords + 1 } * (1 + FieldCount) * (FieldLength * 3 + 3);
        TempFolder folder;
        const QString path = folder.path(QStringLiteral("in.csv"));
        {
            // ASCII text padded with blanks: its text in memory would be twice its bytes.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray header = csv::HeaderLine().toUtf8();
            // The row starts with a comma, so its number is empty and the verb is added. 53 × 21 =
            // 1113 bytes hold the 53 full fields.
            QByteArray row;
            for (int f = 0; f < FieldCount; ++f)
                row += ',' + QByteArray(FieldLength, static_cast<char>('a' + f % 26));
            const qint64 each = (Largest - header.size()) / Rows;
            // The rest of the row is blanks after the last field. They are padding and do not
            // count towards its 20 characters, so the row stays acceptable at about three times
            // its useful size.
            const QByteArray line = row + QByteArray(each - row.size() - 2, ' ') + "\r\n";
            QVERIFY(file.write(header) == header.size());
            for (int r = 1; r < Rows; ++r)
                QVERIFY(file.write(line) == line.size());
            // The last row takes the bytes left over as more padding, and one byte too many.
            const qint64 left = Largest - file.size() - line.size();
            // left is the remainder of the division above. It must not be negative, or the file
            // would already be too long, and must be under one line, so that the last row is at
            // most twice the usual length.
            QVERIFY(left >= 0 && left < line.size());
            const QByteArray last = row + QByteArray(line.size() - row.size() - 2 + left + 1, ' ') + "\r\n";
            QVERIFY(file.write(last) == last.size());
        }
        fake::Program program;
        QVERIFY(Startup());
        program.prompts.answers = { true };
        Progress progress;
        AnsweringPreview preview;
        // Largest + 1 bytes: refused for its size, without asking, so the answer set above is
        // still there for the second import.
        QVERIFY(!csv::ImportCsv(path, progress, preview));
        QCOMPARE(LastShown(program).split(u'\n').value(1), csv::messages::TooLargeToImport());
        QVERIFY(QFile::resize(path, Largest - 2)); // the blank too many, and the line end after it
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append) && file.write("\r\n") == 2);
        }

        // Writing 5 resets the peak the kernel keeps for this process.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            QSKIP("the peak memory cannot be reset here");
        // QFile buffers the write, so closing is what surely hands it to the kernel before the
        // import begins.
        clear.close();
        QVERIFY(csv::ImportCsv(path, progress, preview));
        QFile status(QStringLiteral("/proc/self/status"));
        QVERIFY(status.open(QIODevice::ReadOnly));
        qint64 peakKiB = 0;
        // VmHWM is the process's peak resident size in kB, on a line such as "VmHWM:   1234 kB":
        // the text after the first six characters, trimmed, has the number before its first blank.
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                peakKiB = line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
        // Checked before the skip below, so a sanitized build still proves that the whole import
        // was written.
        QCOMPARE(QFileInfo(folder.path()).size(), qint64 { Rows } * 1060);
        if (AddressSanitized)
            QSKIP("AddressSanitizer keeps freed memory aside: the peak is not the program's");
        // A missing VmHWM line leaves 0 and fails as well, instead of passing as a small peak.
        QVERIFY2(peakKiB > 0 && peakKiB < 200 * 1024, qPrintable(QString::number(peakKiB)));
    }

    void exportSkipsTheUnwrittenNewRecordAndCancelLeavesNoFile()
    {
        TempFolder folder;
        folder.write(FileOfRecords(600));
        fake::Program program;
        QVERIFY(Startup());
        QVERIFY(AppendNewRecord()); // record 601, only in memory
        Progress progress;
        AnsweringPreview preview;
        QVERIFY(csv::ExportCsv(folder.path(QStringLiteral("out.csv")), progress));
        const QByteArray csvBytes = folder.bytes(QStringLiteral("out.csv"));
        QCOMPARE(csvBytes.count("\r\n"), 601); // the header and 600 records
        QVERIFY(csvBytes.contains("\r\n600,v600f0,"));
        QCOMPARE(folder.bytes().size(), 600 * 1060);

        // Stops in mid-run, as 256 lies within the 600 records. The listing below matches any name
        // that begins with stopped, so a temporary file left beside the target would be found too.
        progress.stopAt = 256;
        QVERIFY(!csv::ExportCsv(folder.path(QStringLiteral("stopped.csv")), progress));
        QVERIFY(QDir(folder.path(QString()))
                    .entryList({ QStringLiteral("stopped*") }, QDir::Files | QDir::Hidden)
                    .isEmpty());
    }

    void exportFailureSaysSoAndLeavesNothing()
    {
        TempFolder folder;
        folder.write(FileOfRecords(1));
        fake::Program program;
        QVERIFY(Startup());
        Progress progress;
        AnsweringPreview preview;
        const QString path = folder.path(QStringLiteral("missing/out.csv"));
        QVERIFY(!csv::ExportCsv(path, progress));
        QVERIFY(LastShown(program).startsWith(csv::messages::CannotWriteCsv(path, QString())));
    }

    // A write cut short anywhere (the header, a block of rows) fails the export: an older file
    // of that name stays byte for byte, none is made where there was none, no temporary file is
    // left, and the system's text is the detail line.
    void shortWritesKeepTheOldFile_data()
    {
        // 100 bytes end inside the heading line, which is longer. 102,400 end inside the rows: 600
        // records of 53 fields, at least four characters and a comma in each, come to more than
        // 159,000 bytes.
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("existing");
        QTest::newRow("in the header, over a file") << 100 << true;
        QTest::newRow("in the rows, over a file") << 100 * 1024 << true;
        QTest::newRow("in the rows, no file before") << 100 * 1024 << false;
    }

    void shortWritesKeepTheOldFile()
    {
        QFETCH(int, limit);
        QFETCH(bool, existing);
        TempFolder folder;
        folder.write(FileOfRecords(600));
        const QByteArray old = "an older export\r\n";
        if (existing)
            folder.write(old, QStringLiteral("backup.csv"));
        fake::Program program;
        QVERIFY(Startup());
        Progress progress;
        const QString path = folder.path(QStringLiteral("backup.csv"));
        {
            // The data file is 636,000 bytes, over both limits, but a limit stops writes and not
            // reads, and the untouched card causes no write there.
            FileSizeLimit small(static_cast<rlim_t>(limit));
            QVERIFY(!csv::ExportCsv(path, progress));
        }
        QCOMPARE(LastShown(program),
            csv::messages::CannotWriteCsv(path, messages::WriteFailed(QStringLiteral("File too large"))));
        // Hidden files are listed as well, so that a temporary file under either kind of name
        // would break the comparison.
        const QStringList names = QDir(folder.path(QString())).entryList(QDir::Files | QDir::Hidden);
        QStringList expected { QStringLiteral("fra_verb.dat") };
        if (existing)
            expected.prepend(QStringLiteral("backup.csv"));
        QCOMPARE(names, expected);
        if (existing)
            QCOMPARE(folder.bytes(QStringLiteral("backup.csv")), old);
    }

    // An untouched card asks nothing of the data file: with no room to write there (the file
    // size limit below the journal's first entry), the export still goes through; an edited card
    // is saved first, and that save's failure stops it.
    void anUntouchedCardNeedsNoWriteToExport()
    {
        TempFolder folder;
        folder.write(FileOfRecords(2));
        fake::Program program;
        QVERIFY(Startup());
        Progress progress;
        // Stays in force to the end of the test. The heading and two short rows must fit within
        // 2000 bytes, so more records here would make the rescue itself fail.
        FileSizeLimit full(2000);
        QVERIFY(csv::ExportCsv(folder.path(QStringLiteral("rescue.csv")), progress));
        QVERIFY(program.prompts.shown.isEmpty());
        QCOMPARE(folder.bytes(QStringLiteral("rescue.csv")).count("\r\n"), 3);

        // Now the card has something to save, and the save cannot write, so the export ends before
        // it makes its file.
        program.windows.cardBoxes.boxes[0] = QStringLiteral("edited");
        QVERIFY(!csv::ExportCsv(folder.path(QStringLiteral("other.csv")), progress));
        QCOMPARE(program.prompts.shown.size(), 1); // the failed save
        QVERIFY(!QFile::exists(folder.path(QStringLiteral("other.csv"))));
        QCOMPARE(folder.bytes(), FileOfRecords(2));
    }

    // A temporary file a crash left beside the target is gone after the next export to it;
    // names that only look alike stay.
    void leftoversOfACrashGoAtTheNextWrite()
    {
        TempFolder folder;
        folder.write(FileOfRecords(1));
        // The first name is the target's with .quillane- and six letters or digits, the shape that
        // is cleared. The second has more after the mark, and the third lacks the mark.
        for (const char *name : { "out.csv.quillane-Ab3xZ9", "out.csv.quillane-long-name", "out.csv.backup" })
            folder.write("old", QString::fromLatin1(name));
        fake::Program program;
        QVERIFY(Startup());
        Progress progress;
        QVERIFY(csv::ExportCsv(folder.path(QStringLiteral("out.csv")), progress));
        QCOMPARE(QDir(folder.path(QString())).entryList({ QStringLiteral("out.csv*") }, QDir::Files),
            (QStringList { QStringLiteral("out.csv"), QStringLiteral("out.csv.backup"),
                QStringLiteral("out.csv.quillane-long-name") }));
    }

    // The export never replaces the data file, its journal or a device, whatever the name.
    void exportRefusesTheProgramsOwnFiles_data()
    {
        // The reasons differ by what the name reaches: the link leads to the data file and counts
        // as it, and the journal's name is refused even with no journal there.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the data file")
            << "fra_verb.dat" << messages::RefusedWriteTarget(WriteTarget::DataFile);
        QTest::newRow("a link to it") << "backup.csv" << messages::RefusedWriteTarget(WriteTarget::DataFile);
        QTest::newRow("the journal") << "fra_verb.dat-journal"
                                     << messages::RefusedWriteTarget(WriteTarget::Journal);
        QTest::newRow("a FIFO") << "fifo.csv" << messages::RefusedWriteTarget(WriteTarget::NotRegular);
    }

    void exportRefusesTheProgramsOwnFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        TempFolder folder;
        const QByteArray original = FileOfRecords(2);
        folder.write(original);
        QVERIFY(::symlink("fra_verb.dat", "backup.csv") == 0);
        QVERIFY(::mkfifo("fifo.csv", 0600) == 0);
        fake::Program program;
        QVERIFY(Startup());
        Progress progress;
        AnsweringPreview preview;
        QVERIFY(!csv::ExportCsv(name, progress));
        QCOMPARE(LastShown(program), csv::messages::CannotWriteCsv(name, reason));
        QCOMPARE(folder.bytes(), original);
    }

    // Once another program has taken the data file away, the program still moves through what
    // it holds without a message, and the CSV export keeps all of it, the card's edits included.
    void afterAnOutsideChangeTheExportRescuesEverything()
    {
        TempFolder folder;
        folder.write(FileOfRecords(3));
        fake::Program program;
        QVERIFY(Startup());
        QVERIFY(OpenRecord(1));
        QVERIFY(QFile::remove(folder.path())); // another program deletes it
        // A new file under the old name: the program still holds the deleted one, so the path and
        // the open file no longer agree.
        folder.write("theirs");
        const int shown = static_cast<int>(program.prompts.shown.size());
        SelectCard(CardCommand::Next); // nothing typed: moves, says nothing
        QCOMPARE(program.state().CurrentRecord, 2);
        QCOMPARE(program.prompts.shown.size(), shown);

        program.windows.cardBoxes.boxes[0] = QStringLiteral("edited");
        Progress progress;
        AnsweringPreview preview;
        // The edit in record 2 cannot be saved, yet the export succeeds and takes it along.
        QVERIFY(csv::ExportCsv(folder.path(QStringLiteral("rescue.csv")), progress));
        QVERIFY(LastShown(program).startsWith(messages::FileChanged().left(20)));
        QVERIFY(LastShown(program).contains(QStringLiteral("CSV に書き出す")));
        QCOMPARE(folder.bytes(), QByteArray("theirs")); // nothing written over theirs

        // imported into a fresh file, the rescue gives back every record, the edit in record 2
        TempFolder fresh;
        fresh.write(folder.bytes(QStringLiteral("rescue.csv")), QStringLiteral("in.csv"));
        QByteArray expected = FileOfRecords(3);
        expected.replace(1060, 20, Field("edited"));
        // fresh is now the current folder, so this second Startup opens its data file there.
        // Declared after folder, fresh is destroyed before it, and the current directories are
        // given back in the right order.
        fake::Program again;
        QVERIFY(Startup());
        again.prompts.answers = { true };
        QVERIFY(csv::ImportCsv(fresh.path(QStringLiteral("in.csv")), progress, preview));
        QCOMPARE(fresh.bytes(), expected);
    }

    // A spreadsheet's file: Python's csv module, dialect excel, columns shuffled, with and
    // without a byte-order mark and the number column.
    void spreadsheetOutputReads_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<bool>("numbered");
        QTest::newRow("BOM, numbered") << QStringLiteral("utf-8-sig") << true;
        QTest::newRow("no BOM, no number column") << QStringLiteral("utf-8") << false;
    }

    // The script writes sheet.csv with the 53 fields' columns shuffled, and the import must sort
    // the cells back by their headings. Both verbs end up as additions, numbered or not, since the
    // data file starts without a stored record.
    void spreadsheetOutputReads()
    {
        QFETCH(QString, encoding);
        QFETCH(bool, numbered);
        QVERIFY2(!Python().isEmpty(), "python3 is needed: scripts/setup-debian.sh test installs it");
        // Field f of verb v is given, all 53 columns present.
        QJsonArray names;
        for (int f = 0; f < FieldCount; ++f)
            names.append(FieldName(f));
        // The verbs are shorter than 53 fields; the script writes an empty cell for the rest. The
        // second has a comma, quotes, leading blanks, a real line end and two characters beyond
        // Latin-1.
        const QJsonArray verbs = {
            QJsonArray { QStringLiteral("être"), QStringLiteral("été"), QStringLiteral("étant"),
                QStringLiteral("avoir"), QStringLiteral("en étant"), QStringLiteral("je suis") },
            QJsonArray { QStringLiteral("  dire, \"redire\""), QStringLiteral("dit\r\nx"), QString(),
                QStringLiteral("avoir"), QStringLiteral("Œuvre €") },
        };
        // The fixed seed gives the same column order on every run. newline='' keeps Python from
        // changing the line ends the csv module writes, and the number cells go in front of the
        // shuffled ones.
        const QString script = QStringLiteral(R"(
import csv, json, random, sys
names, verbs, encoding, numbered = json.load(sys.stdin)
order = list(range(len(names)))
random.Random(7).shuffle(order)
header = ([] if not numbered else ['番号']) + [names[i] for i in order]
with open('sheet.csv', 'w', encoding=encoding, newline='') as out:
    writer = csv.writer(out, dialect='excel')
    writer.writerow(header)
    for n, verb in enumerate(verbs, 1):
        cells = [verb[i] if i < len(verb) else '' for i in order]
        writer.writerow(([n] if numbered else []) + cells)
)");
        TempFolder folder;
        RunPython(script, QJsonDocument(QJsonArray { names, verbs, encoding, numbered }).toJson());
        QVERIFY(QFile::exists(folder.path(QStringLiteral("sheet.csv"))));
        fake::Program program;
        QVERIFY(Startup());
        program.prompts.answers = { true };
        Progress progress;
        AnsweringPreview preview;
        QVERIFY(csv::ImportCsv(folder.path(QStringLiteral("sheet.csv")), progress, preview));
        const QByteArray bytes = folder.bytes();
        QCOMPARE(bytes.size(), 2 * 1060);
        QCOMPARE(bytes.left(120),
            Field("\xEAtre") + Field("\xE9t\xE9") + Field("\xE9tant") + Field("avoir") + Field("en \xE9tant")
                + Field("je suis"));
        // A real CR LF inside a quoted cell is stored as those two bytes. Œ and € have one byte
        // each in Windows-1252, 0x8C and 0x80.
        QCOMPARE(bytes.mid(1060, 100),
            Field("  dire, \"redire\"") + Field("dit\r\nx") + Field("") + Field("avoir")
                + Field("\x8C"
                        "uvre \x80"));
    }

    // The other way: what is exported reads in Python's csv module as the fields it holds.
    void exportReadsInASpreadsheet()
    {
        QVERIFY2(!Python().isEmpty(), "python3 is needed: scripts/setup-debian.sh test installs it");
        TempFolder folder;
        folder.write(Field("\xEAtre") + Field("  \"a\",b") + QByteArray(1020, ' '));
        fake::Program program;
        QVERIFY(Startup());
        Progress progress;
        AnsweringPreview preview;
        QVERIFY(csv::ExportCsv(folder.path(QStringLiteral("out.csv")), progress));
        // utf-8-sig drops the byte-order mark, which would otherwise stick to the first heading.
        const QByteArray json = RunPython(QStringLiteral(R"(
import csv, json, sys
with open('out.csv', encoding='utf-8-sig', newline='') as f:
    print(json.dumps(list(csv.reader(f, dialect='excel'))))
)"),
            {});
        const QJsonArray rows = QJsonDocument::fromJson(json).array();
        QCOMPARE(rows.size(), 2);
        // The number column comes first, so field f is in column f + 1 and the last form, field
        // 52, in column 53.
        QCOMPARE(rows[0].toArray().size(), 54);
        QCOMPARE(rows[0][1].toString(), QStringLiteral("不定法"));
        QCOMPARE(rows[0][53].toString(), QStringLiteral("命令法 6"));
        QCOMPARE(rows[1][0].toString(), QStringLiteral("1"));
        QCOMPARE(rows[1][1].toString(), QStringLiteral("être"));
        QCOMPARE(rows[1][2].toString(), QStringLiteral("  \"a\",b"));
        QCOMPARE(rows[1][3].toString(), QString());
    }
};

QTEST_GUILESS_MAIN(TestCsvTransfer)
#include "tst_csvtransfer.moc"
