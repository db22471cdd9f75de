/*
 * Drives the CSV text layer directly on strings, with no file and no program around it. Values go
 * out through AppendField, AppendRecordLine and HeaderLine and come back through ReadRecords,
 * whose callback receives a row's number and fields and returns true to go on. ReadSomeRecords is
 * held to the same rows when a text arrives in two pieces, with the caller carrying the unused
 * rest and the next row number from one call to the other. Rows and columns count from 1.
 */
#include "csv/CsvText.h"
#include "csv/VerbCsv.h"
#include "verbfile/FieldNames.h"

#include <QTest>

using namespace quillane;
using namespace Qt::StringLiterals;

class TestCsvText : public QObject {
    Q_OBJECT

private slots:
    void quoting_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("plain") << QStringLiteral("j'aime") << QStringLiteral("j'aime");
        QTest::newRow("inner blank") << QStringLiteral("il a aimé") << QStringLiteral("il a aimé");
        QTest::newRow("comma") << QStringLiteral("a,b") << QStringLiteral("\"a,b\"");
        QTest::newRow("quote") << QStringLiteral("dit \"oui\"") << QStringLiteral("\"dit \"\"oui\"\"\"");
        QTest::newRow("CR") << QStringLiteral("a\rb") << QStringLiteral("\"a\rb\"");
        QTest::newRow("LF") << QStringLiteral("a\nb") << QStringLiteral("\"a\nb\"");
        QTest::newRow("leading blank") << QStringLiteral(" a") << QStringLiteral("\" a\"");
        QTest::newRow("trailing blank") << QStringLiteral("a ") << QStringLiteral("\"a \"");
        QTest::newRow("only a blank") << QStringLiteral(" ") << QStringLiteral("\" \"");
    }

    // What is written reads back as the one field it was.
    void quoting()
    {
        QFETCH(QString, field);
        QFETCH(QString, written);
        QString line;
        csv::AppendField(line, field);
        QCOMPARE(line, written);
        QList<QStringList> rows;
        // The second field x gives the line a comma and an end, so that even the empty field,
        // which writes nothing at all, has a place to be read back from.
        const auto error
            = csv::ReadRecords(line + QStringLiteral(",x\r\n"), [&rows](int, QStringList &fields) {
                  rows.append(fields);
                  return true;
              });
        QCOMPARE(error.kind, csv::QuoteError::Kind::None);
        QCOMPARE(rows, (QList<QStringList> { { field, QStringLiteral("x") } }));
    }

    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("rows");
        using Rows = QList<QStringList>;
        QTest::newRow("CRLF, last line end optional")
            << QStringLiteral("a,b\r\nc,d") << Rows { { u"a"_s, u"b"_s }, { u"c"_s, u"d"_s } };
        QTest::newRow("LF and lone CR")
            << QStringLiteral("a\nb\rc\n") << Rows { { u"a"_s }, { u"b"_s }, { u"c"_s } };
        QTest::newRow("empty fields")
            << QStringLiteral(",\r\n,,x,\r\n") << Rows { { u""_s, u""_s }, { u""_s, u""_s, u"x"_s, u""_s } };
        QTest::newRow("comma at the very end") << QStringLiteral("a,") << Rows { { u"a"_s, u""_s } };
        QTest::newRow("empty line is a row")
            << QStringLiteral("a\r\n\r\nb\r\n") << Rows { { u"a"_s }, { u""_s }, { u"b"_s } };
        QTest::newRow("line ends inside quotes")
            << QStringLiteral("\"x\r\ny\",\"p\nq\"\r\n") << Rows { { u"x\r\ny"_s, u"p\nq"_s } };
        QTest::newRow("doubled quote")
            << QStringLiteral("\"a\"\"b\",c\r\n") << Rows { { u"a\"b"_s, u"c"_s } };
        QTest::newRow("empty quoted field") << QStringLiteral("\"\",a") << Rows { { u""_s, u"a"_s } };
    }

    // Reads the text whole, then again in two pieces at every possible cut, 0 and the full length
    // included, so that either piece may be empty.
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, rows);
        QList<QStringList> got;
        QList<int> numbers;
        const auto error = csv::ReadRecords(text, [&](int row, QStringList &fields) {
            numbers.append(row);
            got.append(fields);
            return true;
        });
        QCOMPARE(error.kind, csv::QuoteError::Kind::None);
        QCOMPARE(got, rows);
        for (int i = 0; i < numbers.size(); ++i)
            QCOMPARE(numbers[i], i + 1);

        // Read in two parts split anywhere, as a file is read a piece at a time, the rows and
        // their numbers are the same: a record cut by the split (after a quote, a comma or a CR
        // too) waits for the rest.
        for (qsizetype split = 0; split <= text.size(); ++split) {
            QList<QStringList> parts;
            QList<int> partNumbers;
            auto take = [&](int row, QStringList &fields) {
                partNumbers.append(row);
                parts.append(fields);
                return true;
            };
            const QStringView whole = text;
            // The false says that more text follows. used and nextRow tell where the tail goes on:
            // for "a,b\r\nc,d" cut after c, once row 1 has been taken, its 5 units are used and
            // the tail starts at c as row 2.
            const csv::RecordsRead head = csv::ReadSomeRecords(whole.left(split), 1, false, take);
            QCOMPARE(head.error.kind, csv::QuoteError::Kind::None);
            const QString rest = whole.mid(head.used).toString();
            // Now true says that nothing follows, so a last record without a line end, such as
            // c,d, is complete and not held back.
            const csv::RecordsRead tail = csv::ReadSomeRecords(rest, head.nextRow, true, take);
            QCOMPARE(tail.error.kind, csv::QuoteError::Kind::None);
            // The message names the cut, since the loop would otherwise give no hint which of them
            // broke the rows.
            QVERIFY2(parts == rows, qPrintable(QString::number(split)));
            QCOMPARE(partNumbers, numbers);
        }
    }

    void quoteErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        const int stray = int(csv::QuoteError::Kind::Stray);
        const int unclosed = int(csv::QuoteError::Kind::Unclosed);
        QTest::newRow("quote inside a field") << QStringLiteral("a,b\r\nc,d\"e\r\n") << stray << 2 << 2;
        QTest::newRow("text after closing quote") << QStringLiteral("\"ab\"c,d") << stray << 1 << 1;
        // the row is counted by records, not by lines: the quoted line end does not count
        QTest::newRow("unclosed, after a quoted line end")
            << QStringLiteral("\"a\nb\"\r\nx,y,\"z") << unclosed << 2 << 3;
        // a record longer than any table's stops the reading there, in every shape of field
        const int tooLong = int(csv::QuoteError::Kind::TooLong);
        // Two units over the limit put the record past it without depending on whether the limit
        // itself is still allowed.
        const QString huge(csv::MaxRecordChars + 2, u'x');
        QTest::newRow("one endless field") << QStringLiteral("a\r\n") + huge << tooLong << 2 << 1;
        QTest::newRow("endless quoted field") << QStringLiteral("a\r\n\"") + huge + u'"' << tooLong << 2 << 1;
        QTest::newRow("endless unclosed quote") << QStringLiteral("\"") + huge << tooLong << 1 << 1;
        // Here the column moves with the commas: after MaxRecordChars of them the field being read
        // is number MaxRecordChars + 1, and that is where the reading stops.
        QTest::newRow("endless commas") << QString(csv::MaxRecordChars + 2, u',') << tooLong << 1
                                        << static_cast<int>(csv::MaxRecordChars + 1);
    }

    void quoteErrors()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(int, row);
        QFETCH(int, column);
        const auto error = csv::ReadRecords(text, [](int, QStringList &) { return true; });
        QCOMPARE(int(error.kind), kind);
        QCOMPARE(error.row, row);
        QCOMPARE(error.column, column);
    }

    void headerNamesTheFieldsAsTheCardDoes()
    {
        const QString header = csv::HeaderLine();
        QVERIFY(header.startsWith(
            QStringLiteral("番号,不定法,過去分詞,現在分詞,助動詞,ジェロンディフ,直説法現在 1,")));
        QVERIFY(header.endsWith(
            QStringLiteral(",直説法単純過去 6,命令法 1,命令法 2,命令法 3,命令法 4,命令法 5,命令法 6\r\n")));
        // A comma between neighbours of the 54 columns, the number and the 53 fields, makes 53,
        // which is FieldCount.
        QCOMPARE(header.count(u','), FieldCount);
        // Five header fields, three whole tenses of six and two persons more: 5 + 18 + 2 = 25, the
        // third person of the fourth tense.
        QCOMPARE(FieldName(5 + 6 * 3 + 2), QStringLiteral("接続法現在 3"));
    }

    void recordLineDropsOnlyThePadding()
    {
        VerbRecord record;
        // A new record holds NULs, not blanks; blanking it first gives the fields the padding that
        // the line is to leave out.
        BlankRecord(record);
        StoreField(record.infinitive, u"  aller");
        StoreField(record.forms[0], u"je vais");
        StoreField(record.forms[47], u"a,b");
        QString line;
        csv::AppendRecordLine(line, 12, record);
        // After the infinitive come four empty header fields, hence five commas before je vais.
        // forms[1] to forms[46] are the 46 empty values, and one more comma leads to the last
        // form. The two leading blanks of aller are kept and force the quotes.
        QCOMPARE(line,
            QStringLiteral("12,\"  aller\",,,,,je vais") + QString(46, u',')
                + QStringLiteral(",\"a,b\"\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestCsvText)
#include "tst_csvtext.moc"
