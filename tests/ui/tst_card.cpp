/*
 * Drives the card window inside the real frame and checks its layout, fonts, accessible names,
 * keyboard walk, editing, saving and undo. Tests that need the program build a FrameFixture of
 * their own over a temporary file, in which field 3 of record 1 reads v1f3, and often open the
 * card through showCard first. Input goes in as key and mouse events or through Type; results are
 * read back from the widgets, the current record, the messages shown and the bytes of the file. An
 * answer to a message box has to be queued before the click that raises it.
 */
#include "FrameFixture.h"
#include "ui/platform/FrenchTyping.h"

#include "state/Messages.h"
#include "ui/platform/Twips.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QMimeData>

#include <cmath>

using namespace quillane;

namespace {

// A rectangle of the layout, in twips, where the card puts it: its left edge and width
// widened by the card's factor, its top and height as they are.
QRect Widened(int left, int top, int width, int height)
{
    const qreal factor = CardWindow::widening();
    const auto across
        = [factor](int twips) { return twips::ToPixels(static_cast<int>(std::lround(twips * factor))); };
    // The right edge is rounded as a position of its own, and the width is the difference of the
    // two edges. Rounding the width by itself could put the right edge a pixel away from that of a
    // control ending at the same twip.
    return { across(left), twips::ToPixels(top), across(left + width) - across(left),
        twips::ToPixels(height) };
}

} // namespace

class TestCard : public QObject {
    Q_OBJECT

private:
    static void showCard(FrameFixture &f)
    {
        // Opens the card as a user does, through the frame's button, and pins the state the
        // keyboard tests count from: box 0 has the focus.
        f.named<QPushButton>(QStringLiteral("cmdSelectForm_1"))->click();
        QVERIFY(!f.frame->cardSubWindow()->isMinimized());
        QCOMPARE(QApplication::focusWidget(), f.box(0));
    }

private slots:
    void boxShowsItsField_data()
    {
        // Boxes 0 to 4 come before the tenses. From 5 on they run in blocks of six rows: box = 5 +
        // 6 × block + row, both counted from 0. So 10 is the last row of block 0, 11 the first of
        // block 1, and 47 and 52 are the ends of block 7.
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("field");
        for (auto [box, field] :
            { std::pair { 0, 0 }, { 4, 4 }, { 5, 5 }, { 10, 10 }, { 11, 11 }, { 47, 47 }, { 52, 52 } })
            QTest::addRow("box %d", box) << box << field;
    }

    void boxShowsItsField()
    {
        QFETCH(int, box);
        QFETCH(int, field);
        FrameFixture f(1);
        QCOMPARE(f.box(box)->text(), QStringLiteral("v1f%1").arg(field));
        QCOMPARE(f.box(box)->objectName(), QStringLiteral("verbo_%1").arg(box));
    }

    void layoutFollowsTheTwips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("box 0") << "verbo_0" << Widened(1200, 960, 1455, 405);
        QTest::newRow("box 4") << "verbo_4" << Widened(7200, 1560, 1455, 405);
        QTest::newRow("box 11, block 1 top") << "verbo_11" << Widened(1800, 2400, 1455, 405);
        QTest::newRow("box 16, block 1 bottom") << "verbo_16" << Widened(1800, 4200, 1455, 405);
        QTest::newRow("box 47, block 7 top") << "verbo_47" << Widened(3480, 5040, 1455, 405);
        // a caption moves with its boxes and keeps its size
        QTest::newRow("Label4") << "Label4" << QRect(Widened(3000, 1560, 0, 0).topLeft(), QSize(57, 17));
        // The caption shares the left edge of box 47 and stands 240 twips above it (5040 - 4800).
        // Only its corner goes through Widened; its size is given in pixels.
        QTest::newRow("V_TITLE 7") << "V_TITLE_7"
                                   << QRect(Widened(3480, 4800, 0, 0).topLeft(), QSize(97, 17));
        QTest::newRow(">") << "cmdSelectCard_2" << Widened(2160, 240, 855, 375);
        QTest::newRow("close") << "cmdSelectCard_5" << Widened(6000, 240, 1095, 375);
        QTest::newRow("Shape1") << "Shape1" << Widened(240, 120, 7095, 615);
    }

    void layoutFollowsTheTwips()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        FrameFixture f(1);
        showCard(f);
        QWidget *widget = f.card()->findChild<QWidget *>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
        QCOMPARE(f.card()->windowTitle(), QStringLiteral("活用形登録"));
        // the layout and its margin of 120 twips
        QCOMPARE(
            f.card()->size(), QSize(Widened(0, 0, 8655, 0).width() + Widened(0, 0, 120, 0).width(), 491));
        QVERIFY(!(f.frame->cardSubWindow()->windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void cardHoldsItsWholeLayout()
    {
        FrameFixture f(1);
        showCard(f);
        CardWindow *card = f.card();
        QVERIFY(ShownWhole(card, f.frame->cardSubWindow()));
        int right = 0;
        int bottom = 0;
        // Only direct children are taken: geometry() is relative to the parent, so that of a
        // nested widget could not be measured against the card.
        for (QWidget *control : card->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(ShownWhole(control, card), qPrintable(control->objectName()));
            // QRect::right() is left + width - 1, the last pixel inside; adding 1 gives the first
            // pixel outside. A control at x = 10 and 5 wide gives 14 + 1 = 15, which can be taken
            // from the card's width to leave the margin.
            right = std::max(right, control->geometry().right() + 1);
            bottom = std::max(bottom, control->geometry().bottom() + 1);
        }
        // the margin on the right is the layout's own on the left, the one at the bottom its top
        QCOMPARE(card->width() - right, f.box(5)->x());
        QCOMPARE(card->height() - bottom, card->findChild<QWidget *>(QStringLiteral("Shape1"))->y());
    }

    void captionsShowWhole()
    {
        FrameFixture f(1);
        showCard(f);
        const QList<QLabel *> labels = f.card()->findChildren<QLabel *>();
        QCOMPARE(labels.size(), 13);
        for (QLabel *label : labels) {
            // Label5 alone is laid out on two lines
            const bool twoLines = label->objectName() == QStringLiteral("Label5");
            const QStringList lines = label->text().split(u'\n');
            QCOMPARE(lines.size(), twoLines ? 2 : 1);
            const QFontMetrics metrics(label->font());
            int widest = 0;
            for (const QString &line : lines)
                widest = std::max(widest, metrics.horizontalAdvance(line));
            // This is the room the text needs, not the label's own: as wide as the widest line,
            // one font height per line, from the label's corner. The label must not cut it and no
            // box may lie over it.
            const QRect text(label->pos(), QSize(widest, metrics.height() * int(lines.size())));
            QVERIFY2(label->geometry().contains(text), qPrintable(label->objectName()));
            // pointSizeF() is -1 for a font set in pixels, so such a caption fails here just as
            // one that is too small does.
            QVERIFY2(label->font().pointSizeF() >= 9, qPrintable(label->objectName()));
            // no box covers any of the caption's text
            for (int i = 0; i < 53; ++i)
                QVERIFY2(!f.box(i)->geometry().intersects(text), qPrintable(label->objectName()));
        }
        // widened, a caption keeps its place above its boxes
        QCOMPARE(f.card()->findChild<QLabel *>(QStringLiteral("V_TITLE_6"))->pos(),
            Widened(1800, 4800, 0, 0).topLeft());
        QCOMPARE(f.card()->findChild<QLabel *>(QStringLiteral("Label5"))->pos(),
            Widened(6000, 1560, 0, 0).topLeft());
    }

    void boxesUseAProportionalLatinFace()
    {
        FrameFixture f(1);
        // QFontInfo tells which font was really matched, where QFont only repeats the request, so
        // a fallback to a fixed-pitch face shows up here.
        const QFontInfo face(f.box(0)->font());
        QVERIFY2(!face.fixedPitch(), qPrintable(face.family()));
        QVERIFY(face.pixelSize() >= 13); // 10 points, at which î, ï and i stay apart
        const QFontMetrics metrics(f.box(0)->font());
        // ’ is as narrow as a Latin apostrophe, not a full-width cell
        QVERIFY(metrics.horizontalAdvance(u'’') < metrics.horizontalAdvance(u'n'));
        QVERIFY(metrics.horizontalAdvance(u'i') < metrics.horizontalAdvance(u'm'));
        // left, a box shows its text from the start
        showCard(f);
        f.box(34)->setFocus();
        Type(f.box(34), QStringLiteral("que vous eussiez été"));
        // The phrase has exactly 20 characters, the most a field holds. Leaving for box 35 has to
        // bring the caret back to 0, since a line edit scrolls to keep its caret in view and could
        // otherwise go on showing the end of a long form.
        QCOMPARE(f.box(34)->cursorPosition(), 20);
        f.box(35)->setFocus();
        QCOMPARE(f.box(34)->cursorPosition(), 0);
        // every box shows 20 characters of French whole, measured with the fonts this machine
        // has: with the caret at the end of the form the box has not scrolled it
        const auto caretX
            = [](VerbBox *box) { return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().x(); };
        for (const QString &form :
            { QStringLiteral("qu'ils eussent aimé"), QStringLiteral("que nous fussions"),
                QStringLiteral("que vous eussiez été"), QStringLiteral("qu’ils aimassent") }) {
            for (int i = 0; i < 53; ++i) {
                VerbBox *box = f.box(i);
                box->setText(form);
                box->setCursorPosition(0);
                const int start = caretX(box);
                box->setCursorPosition(static_cast<int>(form.size()));
                // A box that scrolled would hold its caret inside the frame, and the distance from
                // start would fall short of the form's width. So it is the equality that proves
                // nothing scrolled; a caret left of the box's edge would not be enough.
                QVERIFY2(caretX(box) - start == metrics.horizontalAdvance(form), qPrintable(form));
                QVERIFY2(caretX(box) < box->width(), qPrintable(form));
            }
        }
        // the captions keep the Japanese face
        QVERIFY(QFontInfo(f.card()->findChild<QLabel *>(QStringLiteral("Label1"))->font()).family()
            != face.family());
    }

    void screenReadersNameEveryControl_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("spoken");
        // A name joins the caption of the tense, the row counted from 1 and the row's subject. Box
        // 46 is 5 + 6 × 6 + 5, the sixth row of its block, hence 6 ils/elles. The imperative has
        // no subject, so box 52 ends with its number.
        QTest::newRow("box 0") << "verbo_0"
                               << "不定法";
        QTest::newRow("box 3") << "verbo_3"
                               << "助動詞";
        QTest::newRow("box 4") << "verbo_4"
                               << "ジェロンディフ";
        QTest::newRow("box 5") << "verbo_5"
                               << "直説法現在 1 je";
        QTest::newRow("box 10") << "verbo_10"
                                << "直説法現在 6 ils/elles";
        QTest::newRow("box 46") << "verbo_46"
                                << "直説法単純過去 6 ils/elles";
        QTest::newRow("box 52") << "verbo_52"
                                << "命令法 6";
        // a caption is the field's name, whatever line break the layout gives it
        QTest::newRow("gerund's caption") << "Label5"
                                          << "ジェロンディフ";
        QTest::newRow("simple past's caption") << "V_TITLE_6"
                                               << "直説法単純過去";
        QTest::newRow("first") << "cmdSelectCard_0"
                               << "|<<";
        QTest::newRow("undo") << "cmdSelectCard_4"
                              << "元に戻す";
    }

    void screenReadersNameEveryControl()
    {
        QFETCH(QString, name);
        QFETCH(QString, spoken);
        FrameFixture f(1);
        QWidget *control = f.card()->findChild<QWidget *>(name);
        QVERIFY(control);
        // The name is asked of Qt's accessibility layer, where a screen reader gets it. The
        // interface remains Qt's own and must not be deleted here.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), spoken);
    }

    // An empty box of a tense shows its row's subject in grey; the imperative's rows and the
    // header fields show nothing, and the subject is never the box's text.
    void emptyBoxesShowTheirSubject()
    {
        FrameFixture f(1);
        const std::pair<int, const char *> boxes[] = { { 1, "" }, { 5, "je" }, { 7, "il/elle" }, { 41, "je" },
            { 46, "ils/elles" }, { 47, "" }, { 52, "" } };
        for (const auto &[index, subject] : boxes) {
            QCOMPARE(f.box(index)->placeholderText(), QString::fromUtf8(subject));
            // Clearing the box is what brings the placeholder into view. text() has to stay empty
            // all the same, or the subject could be saved as the field's content.
            f.box(index)->clear();
            QCOMPARE(f.box(index)->text(), QString());
        }
    }

    void tabCyclesBoxesAndNext()
    {
        FrameFixture f(1);
        showCard(f);
        // From box 0, 52 steps reach box 52, the next one button 2 and one more box 0 again: a
        // ring of 54 stops that leaves out the other command buttons. The receiver is looked up
        // anew for each key because the key before it moved the focus.
        for (int i = 1; i < 53; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), f.box(i));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.cardButton(2));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.box(0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), f.cardButton(2));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), f.box(52));
    }

    void enterWalksBoxesToNext()
    {
        FrameFixture f(1);
        showCard(f);
        for (int i = 1; i < 53; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), f.box(i));
            QCOMPARE(f.box(i)->selectedText(), QStringLiteral("v1f%1").arg(i));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), f.cardButton(2));
    }

    void focusSelectsTheWord()
    {
        FrameFixture f(1);
        showCard(f);
        QCOMPARE(f.box(0)->selectedText(), QStringLiteral("v1f0"));
        // Twenty blanks fill the field without giving a word to select, so the caret has to go to
        // the start, where typing begins.
        f.box(1)->setText(QString(20, u' '));
        QTest::keyClick(f.box(0), Qt::Key_Tab);
        QVERIFY(!f.box(1)->hasSelectedText());
        QCOMPARE(f.box(1)->cursorPosition(), 0);
        // a click places the caret as usual
        QTest::mouseClick(f.box(2), Qt::LeftButton, {}, QPoint(2, 5));
        QCOMPARE(QApplication::focusWidget(), f.box(2));
        QVERIFY(!f.box(2)->hasSelectedText());
        // typing replaces the selected word
        QTest::keyClick(f.box(2), Qt::Key_Tab);
        QTest::keyClicks(f.box(3), QStringLiteral("avoir"));
        QCOMPARE(f.box(3)->text(), QStringLiteral("avoir"));
    }

    void unstorableCharactersAreRefused()
    {
        FrameFixture f(1);
        showCard(f);
        VerbBox *box = f.box(0);
        box->setText(QStringLiteral("ai"));
        box->setCursorPosition(2);
        // Type puts each character into a key event as its text, so they are judged one at a time:
        // m is taken, あ is dropped, and ai becomes aim.
        Type(box, QStringLiteral("mあ"));
        QCOMPARE(box->text(), QStringLiteral("aim"));
        QApplication::clipboard()->setText(QStringLiteral("é日"));
        // One character that cannot be stored refuses the whole paste: é alone would be
        // acceptable, yet nothing of é日 goes in.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("aim"));
        QApplication::clipboard()->setText(QStringLiteral("ons"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("aimons"));
        // a decomposed letter is taken composed
        box->setText(QStringLiteral("cr"));
        box->setCursorPosition(2);
        // Three characters arrive but only two letters are added: the combining U+0301 merges with
        // the e before it. So cr grows to crée, and the caret ends at 4, not 5.
        Type(box, QStringLiteral("e\u0301e"));
        QCOMPARE(box->text(), QStringLiteral("crée"));
        QCOMPARE(box->cursorPosition(), 4);
        // a record's text is never refused
        f.card()->setBoxText(1, QStringLiteral("\u0081\u009d"));
        // setBoxText does not apply the refusal that typing and pasting meet, so U+0081 and U+009D
        // come back unchanged. Dropping them would make the box differ from the record it shows.
        QCOMPARE(f.box(1)->text(), QStringLiteral("\u0081\u009d"));
    }

    // A box shows its field without the padding and takes no more than the field holds, so
    // what it shows is what is saved.
    void boxesHoldWhatTheFieldStores()
    {
        FrameFixture f(1);
        showCard(f);
        VerbBox *box = f.box(0);
        QTest::keyClick(box, Qt::Key_End);
        // End has to land right after v1f0. Were the field's 16 blanks shown, the caret would
        // stand at 20 and r would find no room.
        QTest::keyClicks(box, QStringLiteral("r"));
        QCOMPARE(box->text(), QStringLiteral("v1f0r"));

        const QString full = QStringLiteral("abcdefghijklmnopqrst");
        VerbBox *other = f.box(5);
        other->setFocus();
        other->setText(full);
        QTest::keyClicks(other, QStringLiteral("u"));
        QCOMPARE(other->text(), full);
        other->setText(full.left(15));
        other->end(false);
        QApplication::clipboard()->setText(QStringLiteral("0123456789"));
        QTest::keyClick(other, Qt::Key_V, Qt::ControlModifier);
        // After 15 characters five places are left, so a paste of ten is cut to its first five.
        // Text that is too long is shortened, unlike text that cannot be stored, which is refused
        // whole.
        QCOMPARE(other->text(), full.left(15) + QStringLiteral("01234"));
        other->insertLetter(QStringLiteral("é")); // the palette
        QCOMPARE(other->text().size(), 20);
        other->setText(full.left(19) + QStringLiteral("e"));
        other->end(false);
        QTest::keyClick(other, AccentKey); // a turn at the 20th character still works
        QCOMPARE(other->text(), full.left(19) + QStringLiteral("é"));

        // The only record is also the last, so > offers a new one besides saving; the answer has
        // to be waiting before the click.
        f.prompts.queueAnswer(false); // no new verb after the last
        QTest::mouseClick(f.cardButton(2), Qt::LeftButton);
        QCOMPARE(f.folder.bytes().left(20), QByteArray("v1f0r               "));
        // Field 5 starts at byte 5 × 20 = 100. é takes the single byte E9, so 19 letters and é
        // fill the 20 bytes exactly; a second byte for é would not fit the field.
        QCOMPARE(f.folder.bytes().mid(100, 20), full.left(19).toLatin1() + "\xE9");
    }

    // Enter presses a focused command button: a verb can be typed and stored with Enter alone.
    void enterPressesTheFocusedButton()
    {
        FrameFixture f(2);
        showCard(f);
        QTest::keyClicks(f.box(0), QStringLiteral("aimer"));
        for (int i = 0; i < 53; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.cardButton(2));
        QTest::keyClick(f.cardButton(2), Qt::Key_Return);
        // QTRY_COMPARE keeps the event loop running until the record changes, so the test does not
        // depend on the press taking effect within the key event itself.
        QTRY_COMPARE(f.current(), 2);
        QCOMPARE(f.folder.bytes().left(20), QByteArray("aimer               "));
        auto *listButton = f.named<QPushButton>(QStringLiteral("cmdSelectForm_0"));
        f.frame->listSubWindow()->showMinimized();
        listButton->setFocus();
        QTest::keyClick(listButton, Qt::Key_Enter);
        QTRY_VERIFY(!f.frame->listSubWindow()->isMinimized());
    }

    // A card put away keeps no keyboard: typing goes to the list, never into a hidden box.
    void puttingTheCardAwayGivesTheKeyboardToTheList_data()
    {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("閉じる") << false;
        QTest::newRow("close box") << true;
    }

    void puttingTheCardAwayGivesTheKeyboardToTheList()
    {
        QFETCH(bool, byCloseBox);
        FrameFixture f(2);
        showCard(f);
        QCOMPARE(QApplication::focusWidget(), f.box(0));
        if (byCloseBox)
            f.frame->cardSubWindow()->close();
        else
            QTest::mouseClick(f.cardButton(5), Qt::LeftButton);
        // Both ways minimize the sub window, even the close() call. The card and its boxes live
        // on, which is why a hidden box could still hold the focus.
        QVERIFY(f.frame->cardSubWindow()->isMinimized());
        QVERIFY(f.frame->listWindow()->isAncestorOf(QApplication::focusWidget()));
        // Box 0 had its word selected, so keys that still reached it would replace v1f0.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zz"));
        QCOMPARE(f.box(0)->text(), QStringLiteral("v1f0"));
    }

    void editMenuWorksOnTheFocusedBox()
    {
        FrameFixture f(2);
        showCard(f);
        QClipboard *clipboard = QApplication::clipboard();
        VerbBox *box = f.box(0);
        QCOMPARE(box->selectedText(), QStringLiteral("v1f0"));
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("v1f0"));
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(f.box(1), Qt::Key_V, Qt::ControlModifier); // replaces the selected word
        QCOMPARE(f.box(1)->text(), QStringLiteral("v1f0"));
        f.box(2)->setFocus();
        f.box(2)->selectAll();
        // The action is not told which box to use and has to find box 2 by its focus; it moves the
        // selected text to the clipboard and leaves the box empty.
        f.named<QAction>(QStringLiteral("mnuET"))->trigger();
        QCOMPARE(f.box(2)->text(), QString());
        QCOMPARE(clipboard->text(), QStringLiteral("v1f2"));
        f.box(2)->setFocus();
        // The action writes to the clipboard even without a selection, so v1f2 gives way to an
        // empty text.
        f.named<QAction>(QStringLiteral("mnuEC"))->trigger(); // nothing selected
        QCOMPARE(clipboard->text(), QString());

        // with the list active nothing happens
        clipboard->setText(QStringLiteral("kept"));
        f.named<QPushButton>(QStringLiteral("cmdSelectForm_0"))->click();
        f.named<QAction>(QStringLiteral("mnuET"))->trigger();
        f.named<QAction>(QStringLiteral("mnuEP"))->trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("kept"));
        QCOMPARE(f.box(1)->text(), QStringLiteral("v1f0"));
    }

    void buttonsMoveAndSave()
    {
        FrameFixture f(3);
        showCard(f);
        QTest::keyClicks(f.box(0), QStringLiteral("aimer"));
        // showCard left v1f0 selected, so the typed word has replaced it. Moving on has to store
        // that word in the file and in the list, not just fill the boxes with record 2.
        QTest::mouseClick(f.cardButton(2), Qt::LeftButton);
        QCOMPARE(f.current(), 2);
        QCOMPARE(f.label(), QStringLiteral("2"));
        QCOMPARE(f.bar()->value(), 2);
        QCOMPARE(QApplication::focusWidget(), f.box(0));
        QCOMPARE(f.folder.bytes().left(20), QByteArray("aimer               "));
        // The grid gives the field at its full 20 characters, aimer and 15 blanks, where the box
        // shows it without them.
        QCOMPARE(f.grid()->cellText(1, 1), Padded(QStringLiteral("aimer")));
        QTest::mouseClick(f.cardButton(3), Qt::LeftButton);
        QCOMPARE(f.current(), 3);
        f.prompts.queueAnswer(false);
        QTest::mouseClick(f.cardButton(2), Qt::LeftButton);
        QCOMPARE(f.shown().last(), messages::AddConjugationTable());
        QCOMPARE(f.current(), 3);
        QTest::mouseClick(f.cardButton(0), Qt::LeftButton);
        QCOMPARE(f.current(), 1);
        QTest::mouseClick(f.cardButton(1), Qt::LeftButton);
        QCOMPARE(f.shown().last(), messages::FirstRecord());
        QCOMPARE(f.current(), 1);
        f.box(4)->setText(QStringLiteral("x"));
        // Button 4 puts back the stored text: no move came after x was set, so x was not saved.
        QTest::mouseClick(f.cardButton(4), Qt::LeftButton);
        QCOMPARE(f.box(4)->text(), QStringLiteral("v1f4"));
        QTest::mouseClick(f.cardButton(5), Qt::LeftButton);
        QVERIFY(f.frame->cardSubWindow()->isMinimized());
        QVERIFY(!f.frame->listSubWindow()->isMinimized());
        // A record is 53 fields of 20 bytes, 1060 in all. There are still three, so the declined
        // offer added none.
        QCOMPARE(f.folder.bytes().size(), 3 * 1060);
    }

    // The icon comes from the program's resources, which a static library can silently drop.
    void iconHoldsTheDesktopPictures()
    {
        const QIcon icon = CardWindow::icon();
        QCOMPARE(icon.availableSizes(), (QList<QSize> { QSize(48, 48), QSize(256, 256) }));
        // No picture of 32 pixels is stored, so QIcon has to scale a larger one down; it would not
        // scale a smaller one up.
        QCOMPARE(icon.pixmap(32).size(), QSize(32, 32));
    }
    // The card's buttons have keys, named in their tips: Page Up / Page Down for < and >, with
    // Ctrl for |<< and >>|, each saving as its button does; Ctrl+W puts the card away.
    void buttonKeysRunTheirCommands()
    {
        FrameFixture f(5);
        showCard(f);
        QTest::keyClicks(f.box(0), QStringLiteral("aimer"));
        // From record 1 of 5 the steps land on 2, 5, 4 and 1. The four targets differ, so keys
        // exchanged by mistake are caught, and no step runs against either end, which is why no
        // message may have come up afterwards.
        const std::pair<QKeyCombination, int> steps[]
            = { { QKeyCombination(Qt::Key_PageDown), 2 }, { Qt::CTRL | Qt::Key_PageDown, 5 },
                  { QKeyCombination(Qt::Key_PageUp), 4 }, { Qt::CTRL | Qt::Key_PageUp, 1 } };
        for (const auto &[key, record] : steps) {
            QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
            QCOMPARE(f.current(), record);
            QCOMPARE(QApplication::focusWidget(), f.box(0));
        }
        // The last step came back to record 1, so this is the text the first move saved, loaded
        // again.
        QCOMPARE(f.box(0)->text(), QStringLiteral("aimer"));
        QCOMPARE(f.folder.bytes().left(5), QByteArray("aimer"));
        QVERIFY(f.shown().isEmpty());
        for (const auto &[button, key] : { std::pair { 0, "Ctrl+PgUp" }, std::pair { 1, "PgUp" },
                 std::pair { 2, "PgDown" }, std::pair { 3, "Ctrl+PgDown" }, std::pair { 5, "Ctrl+W" } })
            QVERIFY2(f.cardButton(button)->toolTip().contains(QLatin1String(key)),
                qPrintable(f.cardButton(button)->toolTip()));
        QTest::keyClick(f.box(3), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(f.frame->cardSubWindow()->isMinimized());
        QCOMPARE(QApplication::focusWidget(), f.grid());
    }

    // Right after 元に戻す, Ctrl+Z brings back the whole card as it was; once the card has
    // changed since, or shows another record, it does nothing more.
    void revertIsTakenBackByCtrlZ()
    {
        FrameFixture f(3);
        showCard(f);
        f.box(0)->setText(QStringLiteral("aimer"));
        f.box(30)->setText(QStringLiteral("aimasse"));
        QTest::mouseClick(f.cardButton(4), Qt::LeftButton);
        QCOMPARE(f.box(0)->text(), QStringLiteral("v1f0"));
        QCOMPARE(f.box(30)->text(), QStringLiteral("v1f30"));
        // Ctrl+Z takes back the revert for the card as a whole: box 30 changes too, though the key
        // goes to the focused box. A line edit's own undo would know only its own text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.box(0)->text(), QStringLiteral("aimer"));
        QCOMPARE(f.box(30)->text(), QStringLiteral("aimasse"));
        QTest::keyClick(f.box(30), Qt::Key_Z, Qt::ControlModifier); // nothing more to take back
        QCOMPARE(f.box(0)->text(), QStringLiteral("aimer"));

        QTest::mouseClick(f.cardButton(4), Qt::LeftButton);
        // The change comes after the revert, and in another box than the one that gets Ctrl+Z.
        // Bringing the earlier card back now would wipe out what was entered since, so the revert
        // has to stand.
        f.box(7)->setText(QStringLiteral("typed since"));
        QTest::keyClick(f.box(0), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.box(0)->text(), QStringLiteral("v1f0"));
        // Reverting and taking the revert back work on the boxes alone, so the file still holds
        // its starting bytes.
        QCOMPARE(f.folder.bytes(), FileOfRecords(3));
    }
};

QTEST_MAIN(TestCard)
#include "tst_card.moc"
