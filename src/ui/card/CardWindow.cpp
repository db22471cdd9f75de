#include "CardWindow.h"

#include "CompoundPane.h"
#include "VerbBox.h"

#include "speech/Speech.h"
#include "state/Commands.h"
#include "ui/platform/Colors.h"
#include "ui/platform/CommandButton.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/Twips.h"
#include "verbfile/FieldNames.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace quillane {

namespace {

using colors::Blue;

// The captions are the fields' own names (verbfile/FieldNames.h); the card only places them.
// `firstLine` > 0 lays a caption on two lines, that many characters on the first: a break of
// the layout alone, which neither the caption's name nor what a screen reader says contains.
struct HeaderBox {
    int boxLeft, top, labelLeft, labelWidth, labelHeight;
    int firstLine;
};

// Boxes 0..4 and their captions Label1..Label5. Label5 is the one caption on two lines,
// "ジェロン" over "ディフ".
const HeaderBox HeaderBoxes[] = {
    { 1200, 960, 120, 615, 255, 0 },
    { 4200, 960, 3000, 855, 255, 0 },
    { 7200, 960, 6000, 855, 255, 0 },
    { 4200, 1560, 3000, 855, 255, 0 },
    { 7200, 1560, 6000, 855, 375, 4 },
};

struct TenseBlock {
    int left, captionTop;
};

// Block b holds boxes 5 + 6b .. 10 + 6b under V_TITLE(b); its first row is 240 below the caption.
const TenseBlock TenseBlocks[] = {
    { 120, 2160 },
    { 1800, 2160 },
    { 3480, 2160 },
    { 5160, 2160 },
    { 6840, 2160 },
    { 120, 4800 },
    { 1800, 4800 },
    { 3480, 4800 },
};

// A button, the command it runs and the key that runs it from anywhere on the card (named in
// its tip). 閉じる's Ctrl+W is the child window's own close key.
struct CardButton {
    int left, width;
    qreal points;
    const char16_t *caption;
    CardCommand command;
    const char16_t *tip;
    QKeyCombination key;
    bool windowKey;
};

const CardButton CardButtons[CardWindow::ButtonCount] = {
    { 480, 855, 9, u"|<<", CardCommand::First, u"最初の活用形", Qt::CTRL | Qt::Key_PageUp, false },
    { 1320, 855, 9, u"<", CardCommand::Previous, u"前の活用形", QKeyCombination(Qt::Key_PageUp), false },
    { 2160, 855, 9, u">", CardCommand::Next, u"次の活用形", QKeyCombination(Qt::Key_PageDown), false },
    { 3000, 855, 9, u">>|", CardCommand::Last, u"最後の活用形", Qt::CTRL | Qt::Key_PageDown, false },
    { 4320, 1215, 9.75, u"元に戻す", CardCommand::Revert,
        u"表示したときの内容に戻す (直後の Ctrl+Z で取り消し)", QKeyCombination::fromCombined(0), false },
    { 6000, 1095, 9.75, u"閉じる", CardCommand::Close, u"閉じる", Qt::CTRL | Qt::Key_W, true },
};

constexpr int BoxWidth = 1455;
constexpr int BoxHeight = 405;
constexpr int RowPitch = 360;
constexpr int BlockPitch = 1680;
constexpr int NextButton = 2; // ">", the one button Tab reaches
// Where the switch to the compound tenses stands: a block's width right of the second row's last.
constexpr int CompoundLeft = 5160;
// At this size î, ï and i stay apart on a common screen.
constexpr qreal BoxPoints = 10;

// The layout leaves 120 on its left and top; the card keeps as much on its right and bottom.
constexpr int Margin = 120;
// What a widened caption leaves free before the box or the block to its right.
constexpr int CaptionGap = 60;
// A caption's font is made smaller only when widening is not enough, and never below this.
constexpr qreal SmallestCaptionPoints = 6;

// Long forms of the kind the boxes hold, near their 20 characters: each box shows any of them
// whole in the box font.
const char16_t *const LongForms[] = { u"qu'ils eussent aimé", u"que nous fussions", u"que vous eussiez été" };

// The caption's lines as the layout breaks them: two for Label5, one for the others.
QStringList CaptionLines(const QLabel *label)
{
    return label->text().split(u'\n');
}

// The room the caption's text takes in `font`: its widest line, and its lines' height.
QSize CaptionExtent(const QLabel *label, const QFont &font)
{
    const QFontMetrics metrics(font);
    const QStringList lines = CaptionLines(label);
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return { widest, metrics.height() * static_cast<int>(lines.size()) };
}

// Shows the caption whole in the fonts this machine has: the label grows to the right (up to
// `room`'s width) and down (up to its height) as its text needs, and only then does its font
// get smaller. Its top-left corner, and so the boxes, never move.
void FitCaption(QLabel *label, QSize room)
{
    const QSize needed = CaptionExtent(label, label->font());
    label->resize(label->size().expandedTo(needed.boundedTo(room)));
    QFont font = label->font();
    auto fits = [&] {
        const QSize extent = CaptionExtent(label, font);
        return extent.width() <= label->width() && extent.height() <= label->height();
    };
    while (!fits() && font.pointSizeF() > SmallestCaptionPoints)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
}

// The caption `text`, broken after `firstLine` characters when that is more than 0.
QLabel *Caption(QWidget *parent, const QString &name, const QString &text, QRect geometry, qreal points,
    int firstLine = 0)
{
    auto *label
        = new QLabel(firstLine > 0 ? text.left(firstLine) + u'\n' + text.mid(firstLine) : text, parent);
    label->setObjectName(name);
    label->setAccessibleName(text);
    label->setGeometry(geometry);
    label->setFont(fonts::PGothic(points));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    colors::Fill(label, colors::LightYellow);
    return label;
}

} // namespace

CardWindow::CardWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCard"));
    setWindowTitle(QStringLiteral("活用形登録"));
    setWindowIcon(icon());
    setFont(fonts::PGothic(9));
    colors::Fill(this, Blue);
    widening_ = widening();
    buildControls();
}

qreal CardWindow::widening()
{
    // The room a box gives its text: its width less its frame and the line edit's own margin
    // of 2 pixels a side, a pixel for the caret and one the widened places may lose to rounding.
    QLineEdit probe;
    probe.setFont(fonts::Latin(BoxPoints));
    const int frame = probe.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &probe);
    const int around = 2 * frame + 2 * 2 + 1 + 1;
    const QFontMetrics metrics(probe.font());
    int needed = 0;
    for (const char16_t *form : LongForms)
        needed = std::max(needed, metrics.horizontalAdvance(QString::fromUtf16(form)) + around);
    return std::max(1.0, static_cast<qreal>(needed) / twips::ToPixels(BoxWidth));
}

QRect CardWindow::laidOut(int left, int top, int width, int height) const
{
    // The card is widened by one factor, every left edge and width alike, so that what stood
    // side by side still does; the rows already give the box font its height.
    const auto across = [this](int twips) { return static_cast<int>(std::lround(twips * widening_)); };
    const QRect upright = twips::Rect(left, top, width, height);
    return { twips::ToPixels(across(left)), upright.top(),
        twips::ToPixels(across(left + width)) - twips::ToPixels(across(left)), upright.height() };
}

QRect CardWindow::captionPlace(int left, int top, int width, int height) const
{
    // A caption moves with its boxes but keeps its own size, which is its text's: widened, a
    // caption on two lines would break elsewhere than at its space.
    return { laidOut(left, top, 0, 0).topLeft(), twips::Rect(0, 0, width, height).size() };
}

void CardWindow::buildControls()
{
    // Shape1 frames the row of buttons; made first so that it lies beneath them.
    auto *shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(1);
    shape->setGeometry(laidOut(240, 120, 7095, 615));
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);

    for (int i = 0; i < ButtonCount; ++i) {
        const CardButton &place = CardButtons[i];
        auto *button = new CommandButton(QString::fromUtf16(place.caption), this);
        button->setObjectName(QStringLiteral("cmdSelectCard_%1").arg(i));
        button->setGeometry(laidOut(place.left, 240, place.width, 375));
        button->setFont(fonts::PGothic(place.points));
        button->setAccessibleName(button->text());
        // Only ">" is reached by Tab; the others by the mouse alone.
        button->setFocusPolicy(i == NextButton ? Qt::StrongFocus : Qt::ClickFocus);
        connect(button, &QPushButton::clicked, this, [command = place.command] { SelectCard(command); });
        const QKeySequence key(place.key);
        if (!key.isEmpty()) {
            button->setToolTip(QStringLiteral("%1 (%2)").arg(
                QString::fromUtf16(place.tip), key.toString(QKeySequence::NativeText)));
            if (!place.windowKey) {
                auto *shortcut = new QShortcut(key, this, [command = place.command] { SelectCard(command); });
                shortcut->setContext(Qt::WidgetWithChildrenShortcut);
            }
        } else {
            button->setToolTip(QString::fromUtf16(place.tip));
        }
        buttons_[static_cast<std::size_t>(i)] = button;
    }

    auto addBox = [this](int index, QRect place) {
        auto *box = new VerbBox(index, this);
        box->setGeometry(place);
        box->setFont(boxFont());
        // The subject of the row, grey in an empty box and said by a screen reader; never stored.
        const QString person = PersonOf(index);
        box->setAccessibleName(person.isEmpty() ? FieldName(index) : FieldName(index) + u' ' + person);
        box->setPlaceholderText(person);
        connect(box, &VerbBox::enterPressed, this, &CardWindow::moveFocusAfterEnter);
        // Past the box's own edits, Ctrl+Z takes back 元に戻す.
        connect(box, &VerbBox::nothingToUndo, this, [] { UndoRevertCommand(); });
        boxes_[static_cast<std::size_t>(index)] = box;
    };
    for (int i = 0; i < HeaderFieldCount; ++i) {
        const HeaderBox &place = HeaderBoxes[i];
        QLabel *label = Caption(this, QStringLiteral("Label%1").arg(i + 1), FieldName(i),
            captionPlace(place.labelLeft, place.top, place.labelWidth, place.labelHeight), 9.75,
            place.firstLine);
        FitCaption(label, laidOut(0, 0, place.boxLeft - place.labelLeft - CaptionGap, BoxHeight).size());
        addBox(i, laidOut(place.boxLeft, place.top, BoxWidth, BoxHeight));
    }
    for (int b = 0; b < TenseCount; ++b) {
        addTenseCaption(b, QStringLiteral("V_TITLE_%1").arg(b), TenseName(b));
        for (int r = 0; r < FormsPerTense; ++r) {
            const QRect place = tenseBoxPlace(b, r);
            addBox(HeaderFieldCount + FormsPerTense * b + r, place);
        }
    }
    // The compound tenses' switch, in the room the second row of blocks leaves on its right.
    compoundButton_ = new QPushButton(QStringLiteral("複合時制"), this);
    compoundButton_->setObjectName(QStringLiteral("cmdCompound"));
    compoundButton_->setCheckable(true);
    compoundButton_->setFont(fonts::PGothic(9.75));
    compoundButton_->setGeometry(laidOut(CompoundLeft, TenseBlocks[5].captionTop, BoxWidth, 375));
    compoundButton_->setAccessibleName(compoundButton_->text());
    const QKeySequence compoundKey(Qt::CTRL | Qt::Key_T);
    compoundButton_->setToolTip(QStringLiteral("表の助動詞と過去分詞から作った複合時制を表示 (%1)")
                                    .arg(compoundKey.toString(QKeySequence::NativeText)));
    compoundButton_->setFocusPolicy(Qt::ClickFocus);
    connect(compoundButton_, &QPushButton::toggled, this, &CardWindow::showCompound);
    auto *compoundShortcut = new QShortcut(compoundKey, this, [this] { compoundButton_->toggle(); });
    compoundShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    for (QLabel *label : findChildren<QLabel *>())
        label->lower();
    shape->lower();

    // The card is as large as its layout and the margin around it.
    const QRect layout = childrenRect();
    const QSize margin = laidOut(0, 0, Margin, Margin).size();
    setFixedSize(layout.right() + 1 + margin.width(), layout.bottom() + 1 + margin.height());

    // Tab runs box 0 .. box 52, ">", box 0.
    QWidget *previous = boxes_[0];
    for (int i = 1; i < FieldCount; ++i) {
        setTabOrder(previous, boxes_[static_cast<std::size_t>(i)]);
        previous = boxes_[static_cast<std::size_t>(i)];
    }
    setTabOrder(previous, buttons_[NextButton]);
}

QLabel *CardWindow::addTenseCaption(int block, const QString &objectName, const QString &text)
{
    const TenseBlock &place = TenseBlocks[block];
    QLabel *label = Caption(this, objectName, text, captionPlace(place.left, place.captionTop, BoxWidth, 255),
        block == 0 ? 9 : 9.75);
    // The caption's room ends where the next block begins and above its first box.
    FitCaption(label, laidOut(0, 0, BlockPitch - CaptionGap, 255).size());
    label->lower();
    return label;
}

QRect CardWindow::tenseBoxPlace(int block, int row) const
{
    const TenseBlock &place = TenseBlocks[block];
    return laidOut(place.left, place.captionTop + 240 + RowPitch * row, BoxWidth, BoxHeight);
}

QFont CardWindow::boxFont()
{
    return fonts::Latin(BoxPoints);
}

void CardWindow::showCompound(bool shown)
{
    if (!compound_) {
        if (!shown)
            return;
        compound_ = new CompoundPane(*this);
        for (VerbBox *each : boxes_)
            connect(each, &QLineEdit::textChanged, compound_, &CompoundPane::scheduleRefresh);
    }
    // The keyboard leaves a form's box before it is hidden, for the same place in the other.
    QWidget *focus = QApplication::focusWidget();
    int position = -1;
    for (int i = HeaderFieldCount; i < FieldCount && position < 0; ++i) {
        if (focus && focus == ringControl(i))
            position = i;
    }
    {
        const QSignalBlocker blocker(compoundButton_);
        compoundButton_->setChecked(shown);
    }
    for (int i = HeaderFieldCount; i < FieldCount; ++i)
        box(i)->setVisible(!shown);
    for (int b = 0; b < TenseCount; ++b)
        findChild<QLabel *>(QStringLiteral("V_TITLE_%1").arg(b))->setVisible(!shown);
    compound_->setShown(shown);
    if (position >= 0)
        ringControl(position)->setFocus(Qt::OtherFocusReason);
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

TextTarget *CardWindow::editTarget()
{
    return qobject_cast<VerbBox *>(focusWidget());
}

QString CardWindow::spokenText() const
{
    std::optional<int> focused;
    if (const auto *box = qobject_cast<const VerbBox *>(focusWidget()))
        focused = box->index();
    return speech::CardText(*this, focused);
}

void CardWindow::activated()
{
    if (isAncestorOf(QApplication::focusWidget()))
        return;
    // The keyboard goes back to the control it left, with what was typed there; a card not yet
    // used starts at box 0.
    if (lastFocus_ && lastFocus_->isEnabled() && !(parentWidget() && parentWidget()->isMinimized()))
        lastFocus_->setFocus(Qt::OtherFocusReason);
    else
        focusFirstBox();
}

void CardWindow::focusTaken(QWidget *control)
{
    // Putting the card away moves the keyboard on inside it before it leaves: that is not
    // where the user was.
    if (isVisible() && !(parentWidget() && parentWidget()->isMinimized()))
        lastFocus_ = control;
}

void CardWindow::moveFocusAfterEnter(int index)
{
    if (index + 1 < FieldCount)
        box(index + 1)->setFocus(Qt::TabFocusReason);
    else
        button(NextButton)->setFocus(Qt::TabFocusReason);
}

bool CardWindow::focusNextPrevChild(bool next)
{
    // The cycle is the boxes and ">", whatever else the frame holds.
    constexpr int RingPlaces = FieldCount + 1;
    QWidget *current = QApplication::focusWidget();
    int position = FieldCount; // ">" or anything else
    if (auto *focusedBox = qobject_cast<VerbBox *>(current); focusedBox && isAncestorOf(focusedBox))
        position = focusedBox->index();
    else if (const int shown = compound_ ? compound_->positionOf(current) : -1; shown >= 0)
        position = HeaderFieldCount + shown;
    position = (position + (next ? 1 : RingPlaces - 1)) % RingPlaces;
    ringControl(position)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QWidget *CardWindow::ringControl(int position) const
{
    if (position >= FieldCount)
        return button(NextButton);
    if (position >= HeaderFieldCount && compound_ && compound_->isShown())
        return compound_->box(position - HeaderFieldCount);
    return box(position);
}

void CardWindow::closeEvent(QCloseEvent *event)
{
    // The card is put away like its close button and never destroyed.
    event->ignore();
    CardCloseRequest();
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

} // namespace quillane
