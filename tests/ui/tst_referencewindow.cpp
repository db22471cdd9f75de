#include "FrameFixture.h"
#include "SkipWithout.h"

#include "state/Commands.h"
#include "ui/reference/ReferenceLibrary.h"
#include "ui/reference/ReferenceWindow.h"
#include "verbfile/RecordCodec.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>

using namespace quillane;
using namespace Qt::StringLiterals;

namespace {

constexpr int PresentFirst = 5; // 直説法現在 1
constexpr int SimplePastNous = 5 + 36 + 3; // 直説法単純過去 4

// 1 aller with one slip and one form the drill would take, 2 a verb the reference does not know.
QByteArray VerbsFile()
{
    return FileOfVerbs({
        { { 0, u"aller"_s }, { 1, u"allées"_s }, { PresentFirst, u"je vais"_s },
            { PresentFirst + 1, u"tu vas"_s }, { SimplePastNous, u"nous allames"_s } },
        { { 0, u"xyzzer"_s }, { PresentFirst, u"je xyzze"_s } },
    });
}

} // namespace

class TestReferenceWindow : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (!reference::Available())
            SKIP_WITHOUT("the reference conjugator");
    }

    // Starting loads nothing; the first command loads the reference beside the window, its two
    // commands waiting disabled meanwhile, and 終了 ends the program without waiting for it. First:
    // the reference stays loaded for the tests after it.
    void theReferenceLoadsBesideTheWindow()
    {
        FrameFixture f(VerbsFile(), true);
        QVERIFY(f.started);
        QVERIFY(!reference::LoadedReference());
        auto *check = f.named<QAction>(u"mnuEK"_s);
        auto *fill = f.named<QAction>(u"mnuER"_s);
        QVERIFY(check->isEnabled() && fill->isEnabled());
        check->trigger();
        QVERIFY(!check->isEnabled() && !fill->isEnabled());
        QVERIFY(!f.frame->findChild<reference::CheckWindow *>());
        f.named<QAction>(u"mnuFX"_s)->trigger();
        QCOMPARE(f.exitCode, 0);
        QTRY_VERIFY(reference::LoadedReference());
        QTRY_VERIFY(check->isEnabled() && fill->isEnabled());
        QTRY_VERIFY(f.frame->findChild<reference::CheckWindow *>());
    }

    // The check lists the slip, counts the unknown verb, copies its rows and opens the slip on
    // the card with the form selected.
    void checkListsOpensAndCopies()
    {
        FrameFixture f(VerbsFile(), true);
        QVERIFY(f.started);
        auto *check = f.named<QAction>(u"mnuEK"_s);
        QVERIFY(check && check->isEnabled());
        check->trigger();
        auto *window = f.frame->findChild<reference::CheckWindow *>();
        QVERIFY(window);
        const QAbstractItemModel *model = window->results()->model();
        QCOMPARE(model->rowCount(), 1);
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(0, c).data().toString();
        QCOMPARE(cells,
            (QStringList { u"1"_s, u"aller"_s, u"直説法単純過去 4"_s, u"nous allames"_s, u"allâmes"_s,
                u"アクセント違い"_s }));
        QVERIFY(window->status()->text().contains(u"参照にない動詞 1 件"_s));

        window->results()->setFocus();
        QTest::keyClick(window->results(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
            u"番号\t不定法\t位置\t活用形\t参照\t種類\n1\taller\t直説法単純過去 4\tnous allames\tallâmes\tアクセント違い\n"_s);

        window->unknownBox()->setChecked(true);
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->index(0, 1).data().toString(), u"xyzzer"_s);
        window->unknownBox()->setChecked(false);

        // Card's verb only: the card shows record 1.
        window->cardOnly()->setChecked(true);
        QCOMPARE(model->rowCount(), 1);
        QVERIFY(!window->status()->text().contains(u"参照にない"_s));

        QTest::keyClick(window->results(), Qt::Key_Return);
        QCOMPARE(f.current(), 1);
        QCOMPARE(QApplication::focusWidget(), f.box(SimplePastNous));
        QCOMPARE(f.box(SimplePastNous)->selectedText(), u"nous allames"_s);
    }

    // The fill puts the reference's forms in the empty boxes only, in the table's style, as
    // unsaved edits that 元に戻す takes back.
    void fillFillsEmptyBoxesAndRevertTakesItBack()
    {
        FrameFixture f(VerbsFile(), true);
        QVERIFY(f.started);
        SelectForm(FormCommand::NewCard);
        QCOMPARE(f.current(), 3);
        f.box(0)->setText(u"parler"_s);
        f.box(PresentFirst + 1)->setText(u"tu parles (!)"_s);
        f.prompts.queueAnswer(true);
        f.named<QAction>(u"mnuER"_s)->trigger();
        QCOMPARE(f.shown().last(), u"空欄 47 か所に参照の活用形を入れます。よろしいですか？"_s);
        QCOMPARE(f.box(PresentFirst)->text(), u"je parle"_s); // the table writes pronouns
        QCOMPARE(f.box(PresentFirst + 1)->text(), u"tu parles (!)"_s);
        QCOMPARE(f.box(1)->text(), u"parlé"_s);
        QCOMPARE(f.box(4)->text(), u"en parlant"_s);
        QCOMPARE(f.box(3)->text(), QString()); // no auxiliary from the reference
        QCOMPARE(f.box(5 + 42 + 1)->text(), u"parle"_s);
        QCOMPARE(f.box(5 + 42)->text(), QString());

        SelectCard(CardCommand::Revert);
        QCOMPARE(f.box(PresentFirst)->text(), QString());

        // A verb the reference does not know is said so, and nothing changes.
        f.box(0)->setText(u"xyzzer"_s);
        f.named<QAction>(u"mnuER"_s)->trigger();
        QCOMPARE(f.shown().last(), u"「xyzzer」は参照にない動詞です。"_s);
        QCOMPARE(f.box(PresentFirst)->text(), QString());
    }
};

QUILLANE_TEST_MAIN(TestReferenceWindow)
#include "tst_referencewindow.moc"
