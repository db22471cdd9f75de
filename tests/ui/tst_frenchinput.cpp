/*
 * Drives the application's text boxes with simulated keys, input-method events and menu clicks,
 * then checks the letters that reach the box and, after a save, the bytes that reach the file. The
 * card tests build a FrameFixture, open the card and work on a box by its number; the last test
 * runs the same typing in boxes outside the card. Text under composition is held apart from the
 * box's own text, so several tests look at what becomes of it on save, revert, exit or a move to
 * another record. Work inside a menu or modal dialog is queued on a timer beforehand, because
 * opening one blocks the caller.
 */
#include "FrameFixture.h"
#include "ui/find/FindWindow.h"
#include "ui/platform/FrenchTyping.h"

#include "ui/platform/FrenchPalette.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace quillane;

namespace {

// Stands in for an input method in the middle of a word: the event carries preedit text and no
// commit string, so box->text() stays as it was. Delivery is synchronous, which lets the event
// live on the stack.
void Compose(QWidget *box, const QString &preedit)
{
    QInputMethodEvent event(preedit, {});
    QApplication::sendEvent(box, &event);
}

// Hands back the pointer it was given; the fixture still belongs to the caller.
FrameFixture *ShownCard(FrameFixture *f)
{
    f->named<QPushButton>(QStringLiteral("cmdSelectForm_1"))->click();
    return f;
}

// Types "ete" into `box`, the accent key after it, and œ from the palette of its right-click
// menu: what the box then shows.
QString TypeFrenchInto(QLineEdit *box)
{
    // The accent key turns only the last e, giving "eté" with the caret at the end, so the
    // palette's letter lands there: "etéœ".
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, QStringLiteral("ete"));
    QTest::keyClick(box, AccentKey);
    // The menu waits for its choice in its own loop; the choice is made there.
    QTimer::singleShot(0, box, [] {
        QWidget *menu = QApplication::activePopupWidget();
        auto *letter = menu ? menu->findChild<QToolButton *>(QStringLiteral("letter_œ")) : nullptr;
        // Without the letter the menu still has to be closed, or its loop would go on waiting and
        // the test would hang instead of failing on the text.
        if (letter)
            letter->click();
        else if (menu)
            menu->close();
    });
    // Sent only once the timer is queued: this call does not return until the menu has closed.
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(box, &menu);
    return box->text();
}

} // namespace

class TestFrenchInput : public QObject {
    Q_OBJECT

private slots:
    // The rows show each letter's turns as a ring: e goes é, è, ê, ë and back to e, so five
    // presses show "e" again and one undo shows "ë". A letter without variants takes no undo step
    // from the accent key, so for "r" the undo reaches the typing itself and empties the box.
    void accentKeyCyclesTheLetterBeforeTheCaret_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("undone"); // after one Ctrl+Z: one turn back
        const struct {
            const char *name, *typed;
            int presses;
            const char *shown, *undone;
        } rows[] = {
            { "été", "ete", 1, "eté", "ete" },
            { "è", "e", 2, "è", "é" },
            { "back to e", "e", 5, "e", "ë" },
            { "Ê", "E", 3, "Ê", "È" },
            { "ça", "c", 1, "ç", "c" },
            { "cœur", "co", 3, "cœ", "cö" },
            { "Æ", "A", 4, "Æ", "Ä" },
            { "«", "\"", 1, "«", "\"" },
            { "»", "\"", 2, "»", "«" },
            { "apostrophe", "l'", 1, "l’", "l'" },
            { "no accents on r: the typing goes", "r", 1, "r", "" },
        };
        // The table holds narrow UTF-8 literals, so they are decoded here before they reach the
        // QString columns.
        for (const auto &row : rows)
            QTest::newRow(row.name) << QString::fromUtf8(row.typed) << row.presses
                                    << QString::fromUtf8(row.shown) << QString::fromUtf8(row.undone);
    }

    void accentKeyCyclesTheLetterBeforeTheCaret()
    {
        QFETCH(QString, typed);
        QFETCH(int, presses);
        QFETCH(QString, shown);
        QFETCH(QString, undone);
        FrameFixture f(1);
        ShownCard(&f);
        VerbBox *box = f.box(0);
        box->clear();
        Type(box, typed);
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(box, AccentKey);
        QCOMPARE(box->text(), shown);
        // The caret counts UTF-16 units; each expected letter is a single unit, so the text's size
        // is the position after its last letter.
        QCOMPARE(box->cursorPosition(), int(shown.size()));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), undone);
    }

    // Each Ctrl+Z takes one turn back and leaves the caret after the letter with nothing
    // selected, so the next letter is added; redo goes forward the same way.
    void undoingTurnsLeavesTheCaretAfterTheLetter()
    {
        FrameFixture f(1);
        ShownCard(&f);
        VerbBox *box = f.box(0);
        box->clear();
        Type(box, QStringLiteral("ae"));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(box, AccentKey); // e é è ê
        QCOMPARE(box->text(), QStringLiteral("aê"));
        const QStringList back = { QStringLiteral("aè"), QStringLiteral("aé"), QStringLiteral("ae") };
        for (const QString &expected : back) {
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(box->text(), expected);
            QVERIFY(!box->hasSelectedText());
            QCOMPARE(box->cursorPosition(), 2);
        }
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(box->text(), QStringLiteral("aé"));
        QVERIFY(!box->hasSelectedText());
        QCOMPARE(box->cursorPosition(), 2);
        // Back to "ae" before typing on. Had the undo left the e selected, the t would replace it
        // and give "at" instead of "aet".
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        Type(box, QStringLiteral("t"));
        QCOMPARE(box->text(), QStringLiteral("aet"));
        // The same from the box's right-click menu.
        box->clear();
        Type(box, QStringLiteral("o"));
        QTest::keyClick(box, AccentKey);
        // The test owns this menu and triggers its action without showing it, so no popup loop is
        // involved.
        std::unique_ptr<QMenu> menu = box->createBoxMenu();
        menu->actions().at(0)->trigger(); // Undo comes first
        QCOMPARE(box->text(), QStringLiteral("o"));
        QVERIFY(!box->hasSelectedText());
        QCOMPARE(box->cursorPosition(), 1);
    }

    void paletteInsertsAtTheCaret()
    {
        FrameFixture f(1);
        ShownCard(&f);
        VerbBox *box = f.box(0);
        // setText leaves the caret at the end, so it is moved to 1, between c and u, for the
        // letter to make "cœur".
        box->setText(QStringLiteral("cur"));
        box->setCursorPosition(1);
        FrenchPalette palette(nullptr);
        connect(&palette, &FrenchPalette::letterChosen, box, &VerbBox::insertLetter);
        QMenu menu;
        menu.addAction(&palette);
        QWidget *grid = palette.requestWidget(&menu);
        auto *oe = grid->findChild<QToolButton *>(QStringLiteral("letter_œ"));
        QVERIFY(oe);
        oe->click();
        QCOMPARE(box->text(), QStringLiteral("cœur"));
        // With text selected a letter replaces it: "cœ" goes and É takes its place, leaving "Éur".
        box->setSelection(0, 2);
        grid->findChild<QToolButton *>(QStringLiteral("letter_É"))->click();
        QCOMPARE(box->text(), QStringLiteral("Éur"));
        // The count covers the whole grid, so adding or removing a palette letter means changing
        // it too.
        QCOMPARE(grid->findChildren<QToolButton *>().size(), 39);
        // Gives the widget back to the action that supplied it; the grid must not be used after
        // this.
        palette.releaseWidget(grid);
    }

    void compositionIsCommittedBeforeSaving_data()
    {
        QTest::addColumn<bool>("byExit");
        QTest::newRow(">") << false;
        QTest::newRow("exit") << true;
    }

    void compositionIsCommittedBeforeSaving()
    {
        QFETCH(bool, byExit);
        FrameFixture f(2);
        ShownCard(&f);
        VerbBox *box = f.box(0);
        box->clear();
        Compose(box, QStringLiteral("été"));
        QCOMPARE(box->text(), QString()); // still being composed
        if (byExit)
            f.named<QAction>(QStringLiteral("mnuFX"))->trigger();
        else
            f.cardButton(2)->click();
        // The first field takes 20 bytes with one byte per letter: é is E9, so three letters are
        // followed by 17 spaces.
        QCOMPARE(f.folder.bytes().left(20), QByteArray("\xE9t\xE9                 "));
        // Saving alone leaves the exit code at -1; only the exit row ends with 0.
        QCOMPARE(f.exitCode, byExit ? 0 : -1);
    }

    void enterConfirmingACompositionStaysInTheBox()
    {
        FrameFixture f(1);
        ShownCard(&f);
        VerbBox *box = f.box(3);
        box->setFocus();
        // While "avoi" is pending, Enter belongs to the composition and the focus stays on box 3.
        // Once "avoir" is committed, the next Enter moves on to box 4.
        Compose(box, QStringLiteral("avoi"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), box);
        QInputMethodEvent confirm;
        confirm.setCommitString(QStringLiteral("avoir"));
        QApplication::sendEvent(box, &confirm);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.box(4));
    }

    void recordBarDropsAComposition()
    {
        FrameFixture f(3);
        ShownCard(&f);
        Compose(f.box(0), QStringLiteral("moitié"));
        // Queued before the bar moves, since the question comes up during triggerAction.
        f.prompts.queueAnswer(quillane::Answer::No); // a composition counts as typed
        f.bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(f.box(0)->composition(), QString());
        QCOMPARE(f.box(0)->text(), QStringLiteral("v2f0"));
        f.cardButton(2)->click(); // nothing half-composed reaches the file
        // The second record's first field starts at byte 1060; its old text there shows that
        // "moitié" was neither saved nor carried over from the first record.
        QCOMPARE(f.folder.bytes().mid(1060, 20), QByteArray("v2f0                "));
    }

    void composedTextTheFileCannotHoldIsRefused()
    {
        FrameFixture f(1);
        ShownCard(&f);
        VerbBox *box = f.box(0);
        box->clear();
        Compose(box, QStringLiteral("ねこ"));
        f.cardButton(4)->click(); // revert: nothing saved, composition dropped
        QCOMPARE(box->composition(), QString());
        QCOMPARE(box->text(), QStringLiteral("v1f0"));
        QCOMPARE(f.folder.bytes(), FileOfRecords(1));
        QInputMethodEvent confirm;
        confirm.setCommitString(QStringLiteral("ねこ"));
        // Starts from an empty box, so an empty result means the commit was refused whole.
        box->clear();
        QApplication::sendEvent(box, &confirm);
        QCOMPARE(box->text(), QString());
    }

    // Wherever French is typed outside the card, the accent key and the palette work as on it:
    // the find box, the file dialogs' name box.
    void frenchIsTypedAsOnTheCardInEveryBox()
    {
        FrameFixture f(1);
        f.frame->showFind();
        QCOMPARE(TypeFrenchInto(f.frame->findWindow()->queryBox()), QStringLiteral("etéœ"));

        QString named;
        // The menu action below opens a modal dialog and blocks, so the typing is queued first and
        // runs inside the dialog's loop. If no file dialog is up, `named` stays empty and the
        // final comparison fails.
        QTimer::singleShot(0, f.frame.get(), [&named] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            named = TypeFrenchInto(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")));
            // Lets the blocked trigger() return, with no file chosen.
            dialog->reject();
        });
        f.named<QAction>(QStringLiteral("mnuFE"))->trigger();
        QCOMPARE(named, QStringLiteral("etéœ"));
    }
};

QTEST_MAIN(TestFrenchInput)
#include "tst_frenchinput.moc"
