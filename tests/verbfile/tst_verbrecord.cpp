/*
 * Checks the fixed-width verb record at three levels: how text is stored in a field, how a record
 * is turned into its byte image and back, and how the code page maps single characters to bytes.
 * Most tests are table-driven, with a data slot supplying rows of input and expected result to the
 * slot that does the comparing. Each test builds its own record or image, so the tests share no
 * state and their order does not matter.
 */
#include "verbfile/CodePage.h"
#include "verbfile/RecordCodec.h"
#include "verbfile/VerbRecord.h"

#include <QTest>

#include <algorithm>

using namespace quillane;

// Qt Test runs each private slot as a test, and a slot named like another plus _data supplies its
// rows. The slot then runs once per row, and the names and types in QFETCH must match those given
// to addColumn.
class TestVerbRecord : public QObject {
    Q_OBJECT

private slots:
    void newRecordIsAllNul()
    {
        const VerbRecord record;
        // The expected character is U+0000 itself, not the mark U+2400 that codepage::Decode gives
        // for byte 0.
        for (int f = 0; f < FieldCount; ++f)
            QCOMPARE(FieldText(record.field(f)), QString(FieldLength, QChar(0)));
    }

    void storeField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        const QString blanks(20, u' ');
        QTest::newRow("empty") << QString() << blanks;
        QTest::newRow("short") << QStringLiteral("aimer") << QStringLiteral("aimer") + QString(15, u' ');
        QTest::newRow("exactly 20") << QStringLiteral("abcdefghijklmnopqrst")
                                    << QStringLiteral("abcdefghijklmnopqrst");
        QTest::newRow("25 cut to 20")
            << QStringLiteral("abcdefghijklmnopqrstuvwxy") << QStringLiteral("abcdefghijklmnopqrst");
        // The two given blanks merge with the padding: 4 letters, 2 blanks and 14 of padding make
        // the 16 blanks expected.
        QTest::newRow("trailing blanks kept")
            << QStringLiteral("être  ") << QStringLiteral("être") + QString(16, u' ');
        QTest::newRow("leading blanks kept")
            << QStringLiteral("  j'ai") << QStringLiteral("  j'ai") + QString(14, u' ');
    }

    void storeField()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        // Starting from zeroed units shows that StoreField writes the padding itself; any unit it
        // skipped would read as NUL, not as a blank.
        VerbField field {};
        StoreField(field, text);
        QCOMPARE(FieldText(field), stored);
    }

    void fieldIndexFollowsFileOrder_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("form"); // -1: a header field
        // The five header fields come first, so form n has index n + 5: index 11 is form 6 and
        // index 52 is form 47.
        QTest::newRow("0 infinitive") << 0 << -1;
        QTest::newRow("4 gerund") << 4 << -1;
        QTest::newRow("5") << 5 << 0;
        QTest::newRow("10") << 10 << 5;
        QTest::newRow("11") << 11 << 6;
        QTest::newRow("47") << 47 << 42;
        QTest::newRow("52") << 52 << 47;
    }

    void fieldIndexFollowsFileOrder()
    {
        QFETCH(int, index);
        QFETCH(int, form);
        VerbRecord record;
        VerbField *const headers[] = { &record.infinitive, &record.pastParticiple, &record.presentParticiple,
            &record.auxiliary, &record.gerund };
        VerbField *expected = form < 0 ? headers[index] : &record.forms[static_cast<std::size_t>(form)];
        // Addresses are compared, not contents, so field() has to return a reference to the member
        // itself.
        QCOMPARE(&record.field(index), expected);
        // and the file offset of field f is 20 × f
        RecordImage image {};
        StoreField(record.field(index), u"x");
        // The other fields are still NUL here, and the record must encode all the same. For index
        // 11 the x is then expected at byte 220.
        QVERIFY(EncodeRecord(record, image));
        QCOMPARE(image[static_cast<std::size_t>(index * 20)], 'x');
    }

    void everyByteSurvivesReadAndWrite()
    {
        // Five records' worth of bytes, each byte value at least four times, NUL and the
        // bytes Windows-1252 leaves undefined among them.
        for (int start = 0; start < 256; start += 53) {
            RecordImage image;
            for (std::size_t i = 0; i < image.size(); ++i)
                image[i] = static_cast<unsigned char>((start + i) % 256);
            // Decoding must lose nothing: two byte values that decoded to the same unit could not
            // both be restored by EncodeRecord.
            VerbRecord record;
            DecodeRecord(image, record);
            RecordImage back {};
            QVERIFY(EncodeRecord(record, back));
            QVERIFY(back == image);
        }
    }

    // A field's shown text from its bytes is the text of the field decoded, its padding dropped.
    void shownTextFromBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // padded with blanks to 20
        QTest::addColumn<QString>("shown");
        QTest::newRow("padded") << QByteArray("aimer") << QStringLiteral("aimer");
        QTest::newRow("blanks inside kept")
            << QByteArray("  nous  aimons") << QStringLiteral("  nous  aimons");
        QTest::newRow("all blanks") << QByteArray() << QString();
        QTest::newRow("twenty units, no padding")
            << QByteArray("qu'ils se souvinssen") << QStringLiteral("qu'ils se souvinssen");
        // The explicit length 6 is needed because the string holds a NUL; without it QByteArray
        // would stop after four bytes.
        QTest::newRow("code page and marks")
            << QByteArray("c\x9Cur\x00\x81", 6) << QStringLiteral("cœur\u2400\u2422");
        QTest::newRow("a no-break space is no padding") << QByteArray("va\xA0") << QStringLiteral("va\u00A0");
    }

    void shownTextFromBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        RecordImage image;
        image.fill(' ');
        // The copy has no bound of its own, so a row may give at most 20 bytes; more would spill
        // into field 2.
        std::copy(bytes.begin(), bytes.end(), image.begin() + FieldLength); // field 1
        VerbRecord record;
        DecodeRecord(image, record);
        // The text is obtained from the raw bytes and from the decoded field, and both ways must
        // agree.
        QCOMPARE(FieldShownText(image.data() + FieldLength), shown);
        QCOMPARE(FieldShownText(record.field(1)), shown);
    }

    void codePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes"); // empty: cannot be stored
        QTest::newRow("ascii") << QStringLiteral("aimer") << QByteArray("aimer");
        QTest::newRow("accents") << QStringLiteral("éèêëàçîôûüÿ")
                                 << QByteArray("\xE9\xE8\xEA\xEB\xE0\xE7\xEE\xF4\xFB\xFC\xFF");
        QTest::newRow("ligatures") << QStringLiteral("œŒæÆ") << QByteArray("\x9C\x8C\xE6\xC6");
        QTest::newRow("quotes") << QStringLiteral("«’»€") << QByteArray("\xAB\x92\xBB\x80");
        QTest::newRow("kana") << QStringLiteral("あ") << QByteArray();
        QTest::newRow("latin extended") << QStringLiteral("ā") << QByteArray();
        // The letter e alone can be stored but U+0301 cannot, and the pair is not composed into é
        // first.
        QTest::newRow("combining acute") << QStringLiteral("e\u0301") << QByteArray();
    }

    void codePage()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // Empty bytes mean refusal, so a row with empty text would assert that it cannot be
        // encoded.
        QCOMPARE(codepage::CanEncode(text), !bytes.isEmpty());
        if (bytes.isEmpty())
            return;
        // One index serves both sides because each UTF-16 unit maps to exactly one byte. The casts
        // matter where char is signed: \xE9 would otherwise compare as a negative number instead
        // of 233.
        for (qsizetype i = 0; i < text.size(); ++i) {
            QCOMPARE(codepage::Encode(text[i].unicode()).value(), static_cast<unsigned char>(bytes[i]));
            QCOMPARE(codepage::Decode(static_cast<unsigned char>(bytes[i])), text[i].unicode());
        }
    }

    void controlBytesReadAsMarks_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("mark");
        QTest::newRow("NUL") << 0x00 << 0x2400;
        QTest::newRow("tab") << 0x09 << 0x2409;
        QTest::newRow("line feed") << 0x0A << 0x240A;
        QTest::newRow("unit separator") << 0x1F << 0x241F;
        // DEL breaks the pattern of 0x2400 plus the byte, which would give 0x247F.
        QTest::newRow("DEL") << 0x7F << 0x2421;
        QTest::newRow("undefined 0x81") << 0x81 << 0x2422;
        QTest::newRow("undefined 0x9D") << 0x9D << 0x2426;
    }

    void controlBytesReadAsMarks()
    {
        QFETCH(int, byte);
        QFETCH(int, mark);
        const auto unit = char16_t(mark);
        const auto control = char16_t(byte); // the control character of the same number
        QCOMPARE(int(codepage::Decode(static_cast<unsigned char>(byte))), mark);
        QCOMPARE(int(codepage::Encode(unit).value()), byte);
        // Two units share one byte: U+0009 and U+2409 both encode to 0x09, while decoding gives
        // only the mark.
        QCOMPARE(int(codepage::Encode(control).value()), byte);
        // a control character is refused from the keyboard; a mark copied from a box is not
        QVERIFY(codepage::IsControl(control));
        QVERIFY(!codepage::CanType(QStringView(&control, 1)));
        QVERIFY(codepage::CanType(QStringView(&unit, 1)));
    }

    void typingRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("typable");
        QTest::newRow("French") << QStringLiteral("Où êtes-vous ? «…» œ €") << true;
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("tab inside") << QStringLiteral("a\tb") << false;
        QTest::newRow("line break") << QStringLiteral("a\nb") << false;
        // A text is refused for a single control character, even when the rest of it can be typed.
        QTest::newRow("C1 control") << QStringLiteral("a\u0085") << false;
        QTest::newRow("DEL") << QStringLiteral("\u007F") << false;
        QTest::newRow("not in the code page") << QStringLiteral("日本") << false;
    }

    void typingRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, typable);
        QCOMPARE(codepage::CanType(text), typable);
    }

    void unstorableRecordIsRefused()
    {
        VerbRecord record;
        BlankRecord(record);
        // The last form is used, so a failure in field 52 must still reach the return value after
        // the blank fields before it have encoded. The contents of the image after a refusal are
        // not checked.
        StoreField(record.forms[47], u"日本");
        RecordImage image;
        QVERIFY(!EncodeRecord(record, image));
    }
};

// No application object is created, so tests added here cannot rely on one.
QTEST_APPLESS_MAIN(TestVerbRecord)
#include "tst_verbrecord.moc"
