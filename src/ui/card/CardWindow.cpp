#include "CardWindow.h"

#include "VerbBox.h"

#include "state/Commands.h"
#include "ui/platform/Colors.h"
#include "ui/platform/CommandButton.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace quillane {

namespace {

using colors::Blue;

struct HeaderBox {
    int boxLeft, top, labelLeft, labelWidth, labelHeight;
    const char16_t *caption;
};

// Boxes 0..4 and their captions Label1..Label5.
const HeaderBox HeaderBoxes[] = {
    { 1200, 960, 120, 615, 255, u"不定法" },
    { 4200, 960, 3000, 855, 255, u"過去分詞" },
    { 7200, 960, 6000, 855, 255, u"現在分詞" },
    { 4200, 1560, 3000, 855, 255, u"助動詞" },
    { 7200, 1560, 6000, 855, 375, u"ジェロン　ディフ" },
};

struct TenseBlock {
    int left, captionTop;
    const char16_t *caption;
};

// Block b holds boxes 5 + 6b .. 10 + 6b under V_TITLE(b); its first row is 240 below the caption.
const TenseBlock TenseBlocks[] = {
    { 120, 2160, u"直説法現在" },
    { 1800, 2160, u"直説法半過去" },
    { 3480, 2160, u"直説法単純未来" },
    { 5160, 2160, u"接続法現在" },
    { 6840, 2160, u"接続法半過去" },
    { 120, 4800, u"条件法現在" },
    { 1800, 4800, u"直説法単純過去）" },
    { 3480, 4800, u"命令法" },
};

struct CardButton {
    int left, width;
    qreal points;
    const char16_t *caption;
};

const CardButton CardButtons[] = {
    { 480, 855, 9, u"|<<" },
    { 1320, 855, 9, u"<" },
    { 2160, 855, 9, u">" },
    { 3000, 855, 9, u">>|" },
    { 4320, 1215, 9.75, u"元に戻す" },
    { 6000, 1095, 9.75, u"閉じる" },
};

constexpr int BoxWidth = 1455;
constexpr int BoxHeight = 405;
constexpr int RowPitch = 360;
constexpr int NextButton = 2;

QLabel *Caption(QWidget *parent, const QString &name, const char16_t *text, QRect geometry, qreal points)
{
    auto *label = new QLabel(QString::fromUtf16(text), parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(fonts::PGothic(points));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    colors::Fill(label, colors::LightYellow);
    return label;
}

} // namespace

CardWindow::CardWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCard"));
    setWindowTitle(QStringLiteral("活用形登録"));
    setWindowIcon(icon());
    setFont(fonts::Mincho(9));
    colors::Fill(this, Blue);
    buildControls();
}

void CardWindow::buildControls()
{
    // Shape1 frames the row of buttons; made first so that it lies beneath them.
    auto *shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(1);
    shape->setGeometry(twips::Rect(240, 120, 7095, 615));
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);

    for (int i = 0; i < 6; ++i) {
        const CardButton &place = CardButtons[i];
        auto *button = new CommandButton(QString::fromUtf16(place.caption), this);
        button->setObjectName(QStringLiteral("cmdSelectCard_%1").arg(i));
        button->setGeometry(twips::Rect(place.left, 240, place.width, 375));
        button->setFont(fonts::PGothic(place.points));
        // Only ">" is reached by Tab; the others by the mouse alone.
        button->setFocusPolicy(i == NextButton ? Qt::StrongFocus : Qt::ClickFocus);
        connect(button, &QPushButton::clicked, this, [i] { SelectCard(i); });
        buttons_[static_cast<std::size_t>(i)] = button;
    }

    auto addBox = [this](int index, int left, int top) {
        auto *box = new VerbBox(index, this);
        box->setGeometry(twips::Rect(left, top, BoxWidth, BoxHeight));
        connect(box, &VerbBox::enterPressed, this, &CardWindow::moveFocusAfterEnter);
        boxes_[static_cast<std::size_t>(index)] = box;
    };
    for (int i = 0; i < 5; ++i) {
        const HeaderBox &place = HeaderBoxes[i];
        Caption(this, QStringLiteral("Label%1").arg(i + 1), place.caption,
            twips::Rect(place.labelLeft, place.top, place.labelWidth, place.labelHeight), 9.75);
        addBox(i, place.boxLeft, place.top);
    }
    for (int b = 0; b < 8; ++b) {
        const TenseBlock &place = TenseBlocks[b];
        Caption(this, QStringLiteral("V_TITLE_%1").arg(b), place.caption,
            twips::Rect(place.left, place.captionTop, BoxWidth, 255), b == 0 ? 9 : 9.75);
        for (int r = 0; r < 6; ++r)
            addBox(5 + 6 * b + r, place.left, place.captionTop + 240 + RowPitch * r);
    }
    for (QLabel *label : findChildren<QLabel *>())
        label->lower();
    shape->lower();

    // Tab runs box 0 .. box 52, ">", box 0.
    QWidget *previous = boxes_[0];
    for (int i = 1; i < 53; ++i) {
        setTabOrder(previous, boxes_[static_cast<std::size_t>(i)]);
        previous = boxes_[static_cast<std::size_t>(i)];
    }
    setTabOrder(previous, buttons_[NextButton]);
}

QString CardWindow::boxText(int index) const
{
    return box(index)->text();
}

void CardWindow::setBoxText(int index, const QString &text)
{
    VerbBox *target = box(index);
    target->discardComposition(); // never left behind on another record
    target->setText(text);
    // Show the word, not the blanks that pad it; the box with the focus keeps its word selected.
    if (target->hasFocus())
        target->selectWord();
    else
        target->setCursorPosition(0);
}

void CardWindow::focusFirstBox()
{
    // A card put away takes no typing.
    if (parentWidget() && parentWidget()->isMinimized())
        return;
    if (box(0)->hasFocus())
        box(0)->selectWord();
    else
        box(0)->setFocus(Qt::OtherFocusReason);
}

void CardWindow::commitComposition()
{
    for (VerbBox *each : boxes_)
        each->commitComposition();
}

TextTarget *CardWindow::editTarget() const
{
    return qobject_cast<VerbBox *>(focusWidget());
}

void CardWindow::activated()
{
    if (!isAncestorOf(QApplication::focusWidget()))
        focusFirstBox();
}

void CardWindow::moveFocusAfterEnter(int index)
{
    if (index + 1 < 53)
        box(index + 1)->setFocus(Qt::TabFocusReason);
    else
        button(NextButton)->setFocus(Qt::TabFocusReason);
}

bool CardWindow::focusNextPrevChild(bool next)
{
    // The cycle is the 53 boxes and ">", whatever else the frame holds.
    QWidget *current = QApplication::focusWidget();
    int position = 53; // ">" or anything else
    if (auto *focusedBox = qobject_cast<VerbBox *>(current); focusedBox && isAncestorOf(focusedBox))
        position = focusedBox->index();
    position = (position + (next ? 1 : 53)) % 54;
    QWidget *target = position < 53 ? static_cast<QWidget *>(box(position)) : button(NextButton);
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void CardWindow::closeEvent(QCloseEvent *event)
{
    // The card is put away like its close button and never destroyed.
    event->ignore();
    CardCloseRequest();
}

QString CardWindow::headerCaption(int field)
{
    return QString::fromUtf16(HeaderBoxes[field].caption);
}

QString CardWindow::tenseCaption(int block)
{
    return QString::fromUtf16(TenseBlocks[block].caption);
}

QIcon CardWindow::icon()
{
    // The program's icon, the pictures installed for the desktop, drawn from quillane.svg.
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/quillane-48.png"));
    icon.addFile(QStringLiteral(":/icons/quillane-256.png"));
    return icon;
}

void CardWindow::focusBox(int index, int start, int length)
{
    VerbBox *target = box(index);
    target->setFocus(Qt::OtherFocusReason); // gaining the focus selects the whole word first
    target->setSelection(start, length);
}

QString CardWindow::caption(int index)
{
    if (index < 5)
        return QString::fromUtf16(HeaderBoxes[index].caption);
    return QString::fromUtf16(TenseBlocks[(index - 5) / 6].caption);
}

} // namespace quillane
