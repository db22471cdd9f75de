#pragma once

#include "state/Views.h"
#include "ui/frame/ChildWindow.h"
#include "verbfile/VerbRecord.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstddef>

class QLabel;
class QPushButton;

namespace quillane {

class CompoundPane;
class VerbBox;

// The conjugation card: 53 boxes, their captions and six buttons on blue. It holds no record
// data; the record state fills and reads its boxes.
class CardWindow : public QWidget, public CardBoxes, public ChildWindow {
    Q_OBJECT
    Q_INTERFACES(quillane::ChildWindow)

public:
    // The buttons, one for each card command, in the commands' order.
    static constexpr int ButtonCount = 6;

    explicit CardWindow(QWidget *parent = nullptr);

    QString boxText(int index) const override;
    void setBoxText(int index, const QString &text) override;
    void focusFirstBox() override;
    void commitComposition() override;

    VerbBox *box(int index) const { return boxes_.at(static_cast<std::size_t>(index)); }
    QPushButton *button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

    HelpTopic helpTopic() const override { return HelpTopic::Card; }
    // The box with the keyboard, or the infinitive when the keyboard is elsewhere on the card.
    QString spokenText() const override;
    // The card's active control, when it is a box.
    TextTarget *editTarget() override;

    // The card window was activated: unless one of its controls has the focus, the control that
    // had it last gets it back, box 0 on a card not yet focused.
    void activated();

    static QIcon icon();
    // How much wider than its twips the card is laid out, so that a box shows 20 characters of
    // French in the box font on this machine (1: not at all).
    static qreal widening();

    // A control of the card took the keyboard: activating the card gives it back there.
    void focusTaken(QWidget *control);

    // Focus in box `index` with `length` characters from `start` selected.
    void focusBox(int index, int start, int length);

    // The compound tenses shown in the tense blocks' place, or the simple ones again. Nothing is
    // composed before they are first shown.
    void showCompound(bool shown);
    // Null until the compound tenses are first shown.
    CompoundPane *compoundPane() const { return compound_; }
    QPushButton *compoundButton() const { return compoundButton_; }

    // The places of tense block `block` (0..7), for what the card shows in them: its caption
    // (as the simple tenses' captions are made), the box of row `row`, and a control's place
    // from the layout's twips.
    QLabel *addTenseCaption(int block, const QString &objectName, const QString &text);
    QRect tenseBoxPlace(int block, int row) const;
    QRect place(int left, int top, int width, int height) const { return laidOut(left, top, width, height); }
    static QFont boxFont();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void buildControls();
    // A control's place from the layout's twips, widened.
    QRect laidOut(int left, int top, int width, int height) const;
    // A caption's place: widened as the boxes are, its size as the twips give it.
    QRect captionPlace(int left, int top, int width, int height) const;
    void moveFocusAfterEnter(int index);
    // The control at `position` of the Tab ring: the boxes (where the compound tenses are shown,
    // their boxes in the forms' place), then ">".
    QWidget *ringControl(int position) const;

    qreal widening_ = 1;
    QPointer<QWidget> lastFocus_;
    std::array<VerbBox *, FieldCount> boxes_ {};
    std::array<QPushButton *, ButtonCount> buttons_ {};
    QPushButton *compoundButton_ = nullptr;
    CompoundPane *compound_ = nullptr;
};

} // namespace quillane
