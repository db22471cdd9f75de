/*
 * Checks how a letter turns into its accented forms and which letters the palette offers, and that
 * both stay within what the code page can store. cycles_data hands cycles one ring of letters per
 * row; the other two tests carry their own letters, and none needs an application object.
 */
#include "ui/platform/AccentCycle.h"
#include "verbfile/CodePage.h"

#include <QTest>

using namespace quillane;

class TestAccentCycle : public QObject {
    Q_OBJECT

private slots:
    void cycles_data()
    {
        QTest::addColumn<QString>("cycle"); // each letter turns into the next, the last into the first
        const std::pair<const char *, const char16_t *> cycles[] = { { "e", u"eéèêë" }, { "E", u"EÉÈÊË" },
            { "a", u"aàâäæ" }, { "A", u"AÀÂÄÆ" }, { "c", u"cç" }, { "C", u"CÇ" }, { "i", u"iîï" },
            { "I", u"IÎÏ" }, { "o", u"oôöœ" }, { "O", u"OÔÖŒ" }, { "u", u"uùûü" }, { "U", u"UÙÛÜ" },
            { "y", u"yÿ" }, { "Y", u"YŸ" }, { "quote", u"\"«»" }, { "apostrophe", u"'’" } };
        for (const auto &[name, cycle] : cycles)
            QTest::newRow(name) << QString::fromUtf16(cycle);
    }

    void cycles()
    {
        QFETCH(QString, cycle);
        // The modulo closes the ring: in cç, i = 1 asks for index 2 % 2 = 0, so ç must give c.
        for (qsizetype i = 0; i < cycle.size(); ++i)
            QCOMPARE(NextAccentForm(cycle[i]), std::optional<QChar>(cycle[(i + 1) % cycle.size()]));
        QVERIFY(codepage::CanEncode(cycle));
    }

    void lettersWithoutAccentsStay()
    {
        // A letter with no other form gives an empty optional, not the letter itself.
        for (QChar letter : QStringLiteral("bdfgmnrstz0 -あ"))
            QVERIFY(!NextAccentForm(letter));
    }

    void paletteHoldsEveryFrenchLetter()
    {
        const QString letters = FrenchPaletteLetters();
        QVERIFY(codepage::CanEncode(letters));
        for (QChar letter : QStringLiteral("éèêëàâäçîïôöûùüÿœæ"))
            QVERIFY(letters.contains(letter) && letters.contains(letter.toUpper()));
        for (QChar mark : QStringLiteral("«»’"))
            QVERIFY(letters.contains(mark));
    }
};

QTEST_APPLESS_MAIN(TestAccentCycle)
#include "tst_accentcycle.moc"
