/*
 * Builds the boxes, captions, series switch and reason label that stand in the tense blocks'
 * place, and fills them from a composition of the card's present text. scheduleRefresh queues a
 * refresh, refresh reads the card and composes, and showSeries puts one series on screen. A click
 * on the switch goes straight to showSeries, since the composition already holds both series. Two
 * orders are in use, blocks as the card lays them out and tenses as the compound code numbers
 * them; TenseAt leads from the first to the second.
 */
#include "CompoundPane.h"

#include "CardWindow.h"

#include "compound/TableAuxiliaries.h"
#include "ui/platform/Colors.h"
#include "ui/platform/Fonts.h"
#include "ui/reference/ReferenceLibrary.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <cstddef>

namespace quillane {

namespace {

// Where the switch's room begins, under the card's 複合時制 button: the second row of blocks
// leaves a block and more free on its right.
constexpr int SideLeft = 5160;
constexpr int SideTop = 5220;
constexpr int SideWidth = 2175;
constexpr int SideRow = 360;

// The compound tense shown in block `block`: the one whose auxiliary is in that simple tense.
int TenseAt(int block)
{
    // The index at which a block stands in AuxiliaryBlock is its compound tense: were the list to
    // begin 2, 0, block 0 would give tense 1. A block absent from it would give the list's size,
    // which is no tense, so each block drawn must be listed.
    const auto &blocks = compound::AuxiliaryBlock;
    return static_cast<int>(std::find(blocks.begin(), blocks.end(), block) - blocks.begin());
}

// One non-empty entry in `missing`, for either verb, is enough to make the auxiliaries incomplete.
bool Complete(const compound::Auxiliaries &auxiliaries)
{
    const auto none = [](const QString &missing) { return missing.isEmpty(); };
    return std::all_of(auxiliaries.avoir.missing.begin(), auxiliaries.avoir.missing.end(), none)
        && std::all_of(auxiliaries.etre.missing.begin(), auxiliaries.etre.missing.end(), none);
}

} // namespace

CompoundPane::CompoundPane(CardWindow &card) : QObject(&card), card_(card)
{
    for (int b = 0; b < TenseCount; ++b) {
        const int tense = TenseAt(b);
        captions_.at(static_cast<std::size_t>(b)) = card.addTenseCaption(
            b, QStringLiteral("C_TITLE_%1").arg(b), compound::CompoundTenseName(tense));
        for (int r = 0; r < FormsPerTense; ++r) {
            auto *box = new QLineEdit(&card);
            box->setObjectName(QStringLiteral("compound_%1").arg(b * FormsPerTense + r));
            box->setReadOnly(true);
            box->setFont(CardWindow::boxFont());
            box->setGeometry(card.tenseBoxPlace(b, r));
            // A screen reader says the tense and the person, as for the simple forms' boxes.
            const int form = tense * FormsPerTense + r;
            const QString person = compound::CompoundPersonOf(form);
            const QString name = compound::CompoundFormName(form);
            box->setAccessibleName(person.isEmpty() ? name : name + u' ' + person);
            box->hide();
            // The position counts by block where `form` counts by tense. With six rows, row 3 of
            // block 2 is position 2 * 6 + 3 = 15, but form 1 * 6 + 3 = 9 if that block shows tense
            // 1.
            const int position = b * FormsPerTense + r;
            boxes_.at(static_cast<std::size_t>(position)) = box;
        }
    }
    auto *group = new QButtonGroup(this);
    for (int s = 0; s < 2; ++s) {
        auto *button = new QRadioButton(&card);
        button->setObjectName(QStringLiteral("optCompoundSeries_%1").arg(s));
        button->setFont(fonts::PGothic(9));
        button->setGeometry(card.place(SideLeft, SideTop + SideRow * s, SideWidth, 315));
        colors::Fill(button, colors::LightYellow);
        // The switch takes the focus by a click only, so Tab does not stop on it.
        button->setFocusPolicy(Qt::ClickFocus);
        button->hide();
        group->addButton(button, s);
        series_.at(static_cast<std::size_t>(s)) = button;
    }
    // idClicked comes from a click and not from setChecked, so showSeries can check a button
    // without coming back here.
    connect(group, &QButtonGroup::idClicked, this, [this](int s) {
        seriesShown_ = s;
        showSeries();
    });
    reason_ = new QLabel(&card);
    reason_->setObjectName(QStringLiteral("lblCompoundReason"));
    reason_->setFont(fonts::PGothic(9.75));
    reason_->setWordWrap(true);
    reason_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Below the switch's two rows, which begin at 5220 and 5580 twips: 5220 + 2 * 360 = 5940.
    reason_->setGeometry(card.place(SideLeft, SideTop + 2 * SideRow, SideWidth, 1200));
    colors::Fill(reason_, colors::LightYellow);
    reason_->hide();
}

void CompoundPane::setShown(bool shown)
{
    // Set before refresh is called, which does nothing while this is false.
    shown_ = shown;
    for (QLabel *caption : captions_)
        caption->setVisible(shown);
    for (QLineEdit *box : boxes_)
        box->setVisible(shown);
    if (shown) {
        refresh();
    } else {
        // Whether the reason and the switch appear depends on the verb, so refresh decides that on
        // showing; only hiding them is unconditional.
        reason_->hide();
        for (QRadioButton *button : series_)
            button->hide();
    }
}

int CompoundPane::positionOf(const QWidget *widget) const
{
    const auto at = std::find(boxes_.begin(), boxes_.end(), widget);
    return at == boxes_.end() ? -1 : static_cast<int>(at - boxes_.begin());
}

void CompoundPane::scheduleRefresh()
{
    // A hidden pane can ignore changes because setShown composes afresh when it is shown again.
    // While a refresh is queued, further calls add nothing: it will read the boxes as they are
    // when it runs.
    if (!shown_ || pending_)
        return;
    pending_ = true;
    QMetaObject::invokeMethod(this, &CompoundPane::refresh, Qt::QueuedConnection);
}

void CompoundPane::refresh()
{
    // Cleared before the work, so that a change arriving from here on can queue another refresh.
    pending_ = false;
    if (!shown_)
        return;
    // A record of its own, filled from the boxes: unsaved edits take part, and nothing is written
    // back to the card.
    VerbRecord record;
    for (int i = 0; i < FieldCount; ++i)
        StoreField(record.field(i), card_.boxText(i));
    // The reference is loaded only when the table lacks an auxiliary's forms; the pane shows
    // what the table gives meanwhile, and again once it has loaded.
    const reference::Conjugator *conjugator = reference::LoadedReference();
    // Completeness is judged on the table alone, without a conjugator. The callback ignores its
    // argument and only schedules, so several refreshes that each asked for the load can share one
    // new composition, which fetches the loaded reference itself.
    if (!conjugator && reference::Available() && !Complete(compound::TableAuxiliaries(nullptr)))
        reference::Loader::instance().whenLoaded(
            this, [this](const reference::Conjugator &) { scheduleRefresh(); });
    composition_ = compound::Compose(record, compound::TableAuxiliaries(conjugator));
    const bool both = composition_.series.size() > 1;
    for (std::size_t s = 0; s < series_.size(); ++s) {
        QRadioButton *button = series_.at(s);
        button->setVisible(both);
        if (both) {
            const compound::Series &series = composition_.series.at(s);
            button->setText((series.auxiliary == compound::Auxiliary::Etre ? QStringLiteral("être")
                                                                           : QStringLiteral("avoir"))
                + series.note);
            button->setAccessibleName(button->text());
        }
    }
    // The chosen series is kept from one composition to the next as long as it exists. With series
    // 1 shown and a verb that has only one, 1 >= 1 brings it back to 0 before showSeries uses it
    // as an index.
    if (seriesShown_ >= static_cast<int>(composition_.series.size()))
        seriesShown_ = 0;
    showSeries();
}

void CompoundPane::showSeries()
{
    if (composition_.series.size() > 1)
        series_.at(static_cast<std::size_t>(seriesShown_))->setChecked(true);
    reason_->setText(composition_.unavailable);
    reason_->setVisible(!composition_.unavailable.isEmpty());
    // With no series the pointer stays null, which empties the boxes below and gives them the
    // composition's own reason.
    const compound::Series *series = composition_.series.empty()
        ? nullptr
        : &composition_.series.at(static_cast<std::size_t>(seriesShown_));
    for (int b = 0; b < TenseCount; ++b) {
        const compound::Tense *tense
            = series ? &series->tenses.at(static_cast<std::size_t>(TenseAt(b))) : nullptr;
        for (int r = 0; r < FormsPerTense; ++r) {
            const int position = b * FormsPerTense + r;
            QLineEdit *box = boxes_.at(static_cast<std::size_t>(position));
            const QString shown = tense ? tense->forms.at(static_cast<std::size_t>(r)).shown : QString();
            // Unchanged boxes are left alone, so a selection in them survives a refresh. setText
            // leaves the cursor at the end, and moving it to 0 shows a long form from its
            // beginning.
            if (box->text() != shown) {
                box->setText(shown);
                box->setCursorPosition(0);
            }
            // A form longer than its box is read whole in its tip.
            box->setToolTip(shown);
            // Why the tense is missing, in its first box and for a screen reader in each.
            const QString why = tense ? tense->unavailable : composition_.unavailable;
            box->setPlaceholderText(r == 0 ? why : QString());
            box->setAccessibleDescription(why);
        }
    }
}

} // namespace quillane
