#include "FrameFixture.h"
#include "compound/AuxiliaryTables.h"

#include "ui/find/FindWindow.h"
#include "verbfile/RecordCodec.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QSignalSpy>
#include <QTableView>

using namespace quillane;

namespace {

constexpr int PresentTu = 6; // 直説法現在 2
constexpr int SimplePastNous = 5 + 36 + 3; // 直説法単純過去 4
constexpr int ImperfectNous = 5 + 6 + 3; // 直説法半過去 4
constexpr int SubjunctiveNous = 5 + 18 + 3; // 接続法現在 4
constexpr int SubjunctiveImperfectNous = 5 + 24 + 3; // 接続法半過去 4

// Four verbs: 1 parfumer, 2 être, 3 fumer, 4 finir, each with the forms the tests look for.
QByteArray VerbsFile()
{
    return FileOfVerbs({
        { { 0, QStringLiteral("parfumer") }, { PresentTu, QStringLiteral("parfumes") } },
        { { 0, QStringLiteral("être") }, { 1, QStringLiteral("été") },
            { SimplePastNous, QStringLiteral("fûmes") } },
        { { 0, QStringLiteral("fumer") }, { PresentTu, QStringLiteral("fumes") } },
        { { 0, QStringLiteral("finir") }, { ImperfectNous, QStringLiteral("finissions") },
            { SubjunctiveNous, QStringLiteral("que nous finissions") },
            { SubjunctiveImperfectNous, QStringLiteral("que nous finissions") } },
    });
}

struct FindFixture : FrameFixture {
    explicit FindFixture(const QByteArray &data = VerbsFile()) : FrameFixture(data, true) { }

    FindWindow *find() const { return frame->findWindow(); }
    QLineEdit *query() const { return find()->queryBox(); }
    QTableView *results() const { return find()->results(); }

    void openFind() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier); }

    // Each result row's cells, joined by "|", once the rows of the text typed have come.
    QStringList rows() const
    {
        if (!QTest::qWaitFor([this] { return !find()->searching(); }))
            return { QStringLiteral("still searching") };
        QStringList texts;
        const QAbstractItemModel *model = results()->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells.append(model->index(r, c).data().toString());
            texts.append(cells.join(u'|'));
        }
        return texts;
    }

    int currentRow() const { return results()->currentIndex().row(); }
};

} // namespace

class TestFind : public QObject {
    Q_OBJECT

private slots:
    void resultRowsAsTyped()
    {
        FindFixture f;
        QVERIFY(f.started);
        QVERIFY(!f.find()); // made on first use only
        f.openFind();
        QVERIFY(f.find());
        QVERIFY(f.frame->findSubWindow()->isVisible());
        QCOMPARE(f.find()->windowTitle(), QStringLiteral("活用形検索"));
        QCOMPARE(QApplication::focusWidget(), f.query());
        QCOMPARE(f.rows(), QStringList());

        QTest::keyClicks(f.query(), QStringLiteral("fu"));
        QCOMPARE(f.rows(),
            (QStringList { QStringLiteral("2|être|直説法単純過去 4|fûmes"),
                QStringLiteral("3|fumer|不定法|fumer"), QStringLiteral("3|fumer|直説法現在 2|fumes") }));
        QTest::keyClicks(f.query(), QStringLiteral("mes"));
        QCOMPARE(f.rows(),
            (QStringList { QStringLiteral("3|fumer|直説法現在 2|fumes"),
                QStringLiteral("2|être|直説法単純過去 4|fûmes"),
                QStringLiteral("1|parfumer|直説法現在 2|parfumes") }));
        QCOMPARE(f.currentRow(), 0);
        QCOMPARE(f.find()->status()->text(), QStringLiteral("3 件見つかりました"));
        f.query()->setText(QStringLiteral("ETE"));
        QCOMPARE(f.rows(), QStringList { QStringLiteral("2|être|過去分詞|été") });
        f.query()->setText(QStringLiteral("aimer"));
        QCOMPARE(f.rows(), QStringList());
        QCOMPARE(f.find()->status()->text(), QStringLiteral("見つかりません"));
    }

    // Keys typed faster than the search: each key's search takes the place of the one still
    // running, the rows shown stay until the newest key's come, and only those are shown.
    void newestKeyOnly()
    {
        FindFixture f;
        f.openFind();
        QTest::keyClicks(f.query(), QStringLiteral("fumes"));
        QCOMPARE(f.rows().size(), 3);
        QSignalSpy resets(f.results()->model(), &QAbstractItemModel::modelReset);
        f.query()->setText(QStringLiteral("fu"));
        f.query()->setText(QStringLiteral("ete"));
        QCOMPARE(f.results()->model()->rowCount(), 3);
        QCOMPARE(f.rows(), QStringList { QStringLiteral("2|être|過去分詞|été") });
        QCOMPARE(resets.count(), 1);
        QCOMPARE(f.find()->status()->text(), QStringLiteral("1 件見つかりました"));

        // Enter right after a key opens a row of that key's search
        f.query()->setText(QStringLiteral("finissions"));
        QTest::keyClick(f.query(), Qt::Key_Return);
        QCOMPARE(f.current(), 4);
    }

    void enterOpensTheRecordAtTheMatchedWord()
    {
        FindFixture f;
        f.openFind();
        QTest::keyClicks(f.query(), QStringLiteral("fumes"));
        QTest::keyClick(f.query(), Qt::Key_Down); // the text box keeps the focus
        QCOMPARE(QApplication::focusWidget(), f.query());
        QCOMPARE(f.currentRow(), 1);
        QTest::keyClick(f.query(), Qt::Key_Return);
        QCOMPARE(f.current(), 2);
        QCOMPARE(f.box(0)->text(), QStringLiteral("être"));
        QCOMPARE(f.label(), QStringLiteral("2"));
        QCOMPARE(QApplication::focusWidget(), f.box(SimplePastNous));
        QCOMPARE(f.box(SimplePastNous)->selectedText(), QStringLiteral("fûmes"));
        // the find window stays open behind the card
        QVERIFY(f.frame->findSubWindow()->isVisible());
        QCOMPARE(f.frame->mdiArea()->activeSubWindow(), f.frame->cardSubWindow());

        // a double-click on a row does the same
        const QRect third = f.results()->visualRect(f.results()->model()->index(2, 1));
        QTest::mouseClick(f.results()->viewport(), Qt::LeftButton, {}, third.center());
        QTest::mouseDClick(f.results()->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(f.current(), 1);
        QCOMPARE(QApplication::focusWidget(), f.box(PresentTu));
        QCOMPARE(f.box(PresentTu)->selectedText(), QStringLiteral("parfumes"));
    }

    // A form a verb holds in three places is three rows, the form as typed first; Enter on the
    // last opens the verb at that box, the form selected in it.
    void everyPlaceOpensItsBox()
    {
        FindFixture f;
        f.openFind();
        QTest::keyClicks(f.query(), QStringLiteral("finissions"));
        QCOMPARE(f.rows(),
            (QStringList { QStringLiteral("4|finir|直説法半過去 4|finissions"),
                QStringLiteral("4|finir|接続法現在 4|que nous finissions"),
                QStringLiteral("4|finir|接続法半過去 4|que nous finissions") }));
        QCOMPARE(f.find()->status()->text(), QStringLiteral("3 件見つかりました"));
        QTest::keyClick(f.query(), Qt::Key_Down);
        QTest::keyClick(f.query(), Qt::Key_Down);
        QTest::keyClick(f.query(), Qt::Key_Return);
        QCOMPARE(f.current(), 4);
        QCOMPARE(QApplication::focusWidget(), f.box(SubjunctiveImperfectNous));
        QCOMPARE(f.box(SubjunctiveImperfectNous)->selectedText(), QStringLiteral("finissions"));

        // each row's own box, though they are the same verb
        f.openFind();
        const QRect second = f.results()->visualRect(f.results()->model()->index(1, 3));
        QTest::mouseClick(f.results()->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(f.results()->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(f.current(), 4);
        QCOMPARE(QApplication::focusWidget(), f.box(SubjunctiveNous));
        QCOMPARE(f.box(SubjunctiveNous)->selectedText(), QStringLiteral("finissions"));
    }

    void resultsFollowSaves()
    {
        FindFixture f;
        f.openFind();
        QTest::keyClicks(f.query(), QStringLiteral("parfumes"));
        QTest::keyClick(f.query(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.box(PresentTu));
        QTest::keyClicks(f.box(PresentTu), QStringLiteral("embaumes")); // replaces the selected word

        // Unsaved, the new text is not in the file, and the search reads the file.
        f.openFind();
        QCOMPARE(f.query()->selectedText(), QStringLiteral("parfumes"));
        QTest::keyClicks(f.query(), QStringLiteral("embaumes"));
        QCOMPARE(f.rows(), QStringList());

        f.cardButton(2)->click(); // ">" saves record 1
        QTest::keyClick(f.query(), Qt::Key_S);
        QTest::keyClick(f.query(), Qt::Key_Backspace);
        QCOMPARE(f.rows(), QStringList { QStringLiteral("1|parfumer|直説法現在 2|embaumes") });
        f.query()->setText(QStringLiteral("parfumes"));
        QCOMPARE(f.rows(), QStringList());
    }

    void putAwayAndBroughtBack()
    {
        FindFixture f;
        f.openFind();
        QTest::keyClicks(f.query(), QStringLiteral("fumes"));
        QTest::keyClick(f.query(), Qt::Key_Escape);
        QVERIFY(!f.frame->findSubWindow()->isVisible());
        f.openFind();
        QVERIFY(f.frame->findSubWindow()->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.query());
        QCOMPARE(f.query()->selectedText(), QStringLiteral("fumes"));
        QCOMPARE(f.rows().size(), 3);

        f.frame->findSubWindow()->close(); // the close box
        QVERIFY(!f.frame->findSubWindow()->isVisible());
        f.frame->findChild<QPushButton *>(QStringLiteral("cmdFind"))->click();
        QVERIFY(f.frame->findSubWindow()->isVisible());
        QCOMPARE(f.query()->text(), QStringLiteral("fumes"));

        // put away over the card, the card is active again; putting the card away in turn leaves
        // the find window where it was
        QTest::keyClick(f.query(), Qt::Key_Return);
        f.openFind();
        QTest::keyClick(f.query(), Qt::Key_Escape);
        QCOMPARE(f.frame->mdiArea()->activeSubWindow(), f.frame->cardSubWindow());
        f.cardButton(5)->click();
        QVERIFY(!f.frame->findSubWindow()->isVisible());
        QVERIFY(f.frame->cardSubWindow()->isMinimized());
    }

    // A compound form finds the verb whose participle it holds, listed before the places the
    // text stands in, and Enter opens the verb at its participle.
    void compoundFormsFindTheirVerb()
    {
        using namespace auxiliary_tables;
        QByteArray data;
        for (const VerbRecord &record :
            { Record(QStringLiteral("finir"), QStringLiteral("fini"), QStringLiteral("avoir")),
                TableRecord(QStringLiteral("avoir"), Avoir, true) }) {
            RecordImage image {};
            QVERIFY(EncodeRecord(record, image));
            data.append(reinterpret_cast<const char *>(image.data()), qsizetype(image.size()));
        }
        FindFixture f(data);
        f.openFind();
        QTest::keyClicks(f.query(), QStringLiteral("avions"));
        QCOMPARE(f.rows(), QStringList { QStringLiteral("2|avoir|直説法半過去 4|nous avions") });
        QTest::keyClicks(f.query(), QStringLiteral(" fini"));
        QCOMPARE(f.rows(), QStringList { QStringLiteral("1|finir|直説法大過去 4（nous）|nous avions fini") });
        QCOMPARE(f.find()->status()->text(), QStringLiteral("1 件見つかりました"));
        // Before the places the text stands in.
        f.query()->setText(QStringLiteral("nous avions eu"));
        QCOMPARE(f.rows(), QStringList());
        f.query()->setText(QStringLiteral("que j'aie fini"));
        QCOMPARE(f.rows(), QStringList { QStringLiteral("1|finir|接続法過去 1（je）|que j'aie fini") });
        QTest::keyClick(f.query(), Qt::Key_Return);
        QCOMPARE(f.current(), 1);
        QCOMPARE(QApplication::focusWidget(), f.box(1));
    }
};

QTEST_MAIN(TestFind)
#include "tst_find.moc"
