#pragma once

#include "compound/Compound.h"
#include "verbfile/VerbRecord.h"

#include <QObject>

#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace quillane {

class CardWindow;

// The compound tenses on the card, in the tense blocks' place: each under the simple tense whose
// auxiliary it takes, read-only, composed from what the card's boxes hold now (unsaved edits
// too) and never stored. A verb that takes both auxiliaries shows one series at a time.
class CompoundPane : public QObject {
    Q_OBJECT

public:
    explicit CompoundPane(CardWindow &card);

    void setShown(bool shown);
    bool isShown() const { return shown_; }

    // The box at `position` of the blocks as the card lays them out, block by block (0..47).
    QLineEdit *box(int position) const { return boxes_.at(static_cast<std::size_t>(position)); }
    // The position of `widget` among the boxes, -1 for any other.
    int positionOf(const QWidget *widget) const;
    // Why nothing is composed ("助動詞が空です"), shown in place of the boxes' forms.
    QLabel *reasonLabel() const { return reason_; }
    // The switch between the être and the avoir series, shown when the verb takes both.
    QRadioButton *seriesButton(int series) const { return series_.at(static_cast<std::size_t>(series)); }

    // Composes again once the events now waiting are done: a record shown sets 53 boxes, which
    // compose once.
    void scheduleRefresh();
    // Composes from the card's boxes now.
    void refresh();

private:
    void showSeries();

    CardWindow &card_;
    bool shown_ = false;
    bool pending_ = false;
    int seriesShown_ = 0;
    compound::Composition composition_;
    std::array<QLineEdit *, FormCount> boxes_ {};
    std::array<QLabel *, TenseCount> captions_ {};
    std::array<QRadioButton *, 2> series_ {};
    QLabel *reason_ = nullptr;
};

} // namespace quillane
