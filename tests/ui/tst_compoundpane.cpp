#include "FrameFixture.h"
#include "compound/AuxiliaryTables.h"

#include "ui/card/CompoundPane.h"
#include "verbfile/RecordCodec.h"

#include <QAccessible>
#include <QLineEdit>
#include <QRadioButton>

using namespace quillane;
using namespace auxiliary_tables;

namespace {

// A table of aller (the card's first record) and the learner's avoir and être, with pronouns.
QByteArray Table()
{
    QByteArray data;
    for (const VerbRecord &record :
        { Record(QStringLiteral("aller"), QStringLiteral("allé"), QStringLiteral("être")),
            TableRecord(QStringLiteral("avoir"), Avoir, true),
            TableRecord(QStringLiteral("être"), Etre, true) }) {
        RecordImage image {};
        if (EncodeRecord(record, image))
            data.append(reinterpret_cast<const char *>(image.data()), static_cast<qsizetype>(image.size()));
    }
    return data;
}

// The frame over the table, its card shown as the 活用形 button shows it.
void ShowCard(FrameFixture &f)
{
    f.named<QPushButton>(QStringLiteral("cmdSelectForm_1"))->click();
    QVERIFY(f.card()->isVisible());
}

// Replaces box `index`'s text by `text`, typed.
void Retype(FrameFixture &f, int index, const QString &text)
{
    f.box(index)->setFocus();
    f.box(index)->selectAll();
    QTest::keyClick(f.box(index), Qt::Key_Delete);
    Type(f.box(index), text);
}

// The compound box of block `block` (as the card lays them out), row `row`.
QLineEdit *Compound(FrameFixture &f, int block, int row)
{
    return f.card()->compoundPane()->box(block * FormsPerTense + row);
}

} // namespace

class TestCompoundPane : public QObject {
    Q_OBJECT

private slots:
    void followsTheCardAsTyped()
    {
        FrameFixture f(Table(), true);
        ShowCard(f);
        // Nothing is composed before the pane is asked for.
        QVERIFY(!f.card()->compoundPane());
        f.card()->compoundButton()->click();
        QVERIFY(f.card()->compoundPane()->isShown());
        QVERIFY(!f.box(5)->isVisible());
        QCOMPARE(Compound(f, 0, 0)->text(), QStringLiteral("je suis allé(e)"));
        QCOMPARE(Compound(f, 0, 5)->text(), QStringLiteral("ils sont allés / elles sont allées"));
        // Each tense stands where the simple tense of its auxiliary does: the passé simple's place
        // holds the passé antérieur.
        QCOMPARE(Compound(f, 6, 3)->text(), QStringLiteral("nous fûmes allé(e)s"));
        QCOMPARE(Compound(f, 7, 1)->text(), QStringLiteral("sois allé(e)"));
        QVERIFY(Compound(f, 0, 0)->isReadOnly());

        // Unsaved edits are followed as they are typed, and nothing is stored.
        Retype(f, 1, QStringLiteral("venu"));
        QTRY_COMPARE(Compound(f, 0, 0)->text(), QStringLiteral("je suis venu(e)"));
        Retype(f, 3, QStringLiteral("avoir"));
        QTRY_COMPARE(Compound(f, 1, 2)->text(), QStringLiteral("il avait venu"));
        QVERIFY(f.card()->compoundPane()->reasonLabel()->isHidden());
        Retype(f, 3, QString());
        Retype(f, 0, QStringLiteral("parler"));
        QTRY_COMPARE(f.card()->compoundPane()->reasonLabel()->text(), QStringLiteral("助動詞が空です"));
        QVERIFY(f.card()->compoundPane()->reasonLabel()->isVisible());
        QCOMPARE(Compound(f, 0, 0)->text(), QString());
        QCOMPARE(f.folder.bytes(), Table());

        // Off again by its key: the simple tenses are back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(!f.card()->compoundButton()->isChecked());
        QVERIFY(f.box(5)->isVisible());
        QVERIFY(!Compound(f, 0, 0)->isVisible());
        QVERIFY(f.card()->compoundPane()->reasonLabel()->isHidden());
    }

    void twoSeriesOneAtATime()
    {
        FrameFixture f(Table(), true);
        ShowCard(f);
        f.card()->compoundButton()->click();
        Retype(f, 1, QStringLiteral("monté"));
        Retype(f, 3, QStringLiteral("avoir / être"));
        QRadioButton *etre = f.card()->compoundPane()->seriesButton(0);
        QRadioButton *avoir = f.card()->compoundPane()->seriesButton(1);
        QTRY_VERIFY(etre->isVisible());
        QCOMPARE(etre->text(), QStringLiteral("être（自動詞）"));
        QCOMPARE(avoir->text(), QStringLiteral("avoir（他動詞）"));
        QVERIFY(etre->isChecked());
        QCOMPARE(Compound(f, 0, 0)->text(), QStringLiteral("je suis monté(e)"));
        avoir->click();
        QCOMPARE(Compound(f, 0, 0)->text(), QStringLiteral("j'ai monté"));
        Retype(f, 3, QStringLiteral("être"));
        QTRY_VERIFY(!avoir->isVisible());
        QCOMPARE(Compound(f, 0, 0)->text(), QStringLiteral("je suis monté(e)"));
    }

    void screenReadersAndTheKeyboardReachTheBoxes()
    {
        FrameFixture f(Table(), true);
        ShowCard(f);
        f.card()->compoundButton()->click();
        const auto spoken = [](QWidget *control) {
            return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
        };
        QCOMPARE(spoken(Compound(f, 0, 2)), QStringLiteral("直説法複合過去 3 il/elle"));
        QCOMPARE(spoken(Compound(f, 6, 0)), QStringLiteral("直説法前過去 1 je"));
        QCOMPARE(spoken(Compound(f, 7, 1)), QStringLiteral("命令法過去 2"));
        // Tab goes from the header fields into the compound forms, and on to ">".
        f.box(4)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Compound(f, 0, 0));
        Compound(f, 7, 5)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.cardButton(2));
        // Hiding the pane gives the keyboard to the simple form in the same place.
        Compound(f, 1, 3)->setFocus();
        f.card()->showCompound(false);
        QCOMPARE(QApplication::focusWidget(), f.box(5 + 9));
        if (qEnvironmentVariableIsSet("QUILLANE_SCREENSHOT")) {
            f.card()->showCompound(true);
            f.card()->grab().save(qEnvironmentVariable("QUILLANE_SCREENSHOT"));
        }
    }
};

QTEST_MAIN(TestCompoundPane)
#include "tst_compoundpane.moc"
