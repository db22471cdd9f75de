/*
 * Carries out the reference commands for the main frame: checking verbs in a child window, filling
 * the card, and giving a drill its note. The first two hand their work to the loader's
 * whenLoaded(), while the note uses the reference only if it is already loaded.
 */
#include "ReferenceCommands.h"

#include "ReferenceLibrary.h"
#include "ReferenceWindow.h"

#include "reference/Check.h"
#include "reference/Fill.h"
#include "reference/ReferenceMessages.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/WindowPlacement.h"
#include "ui/platform/Twips.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

#include <algorithm>

namespace quillane {

namespace {

void ShowCheck(MainFrame &frame, const reference::Conjugator &conjugator, CheckScope scope)
{
    QMdiArea *area = frame.mdiArea();
    // An open check window is used again, so a repeated command runs a new check in it and adds no
    // second window.
    auto *window = area->findChild<reference::CheckWindow *>();
    QMdiSubWindow *sub = nullptr;
    if (window) {
        sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    } else {
        // The callback holds the frame by reference, so the frame must outlive the window.
        window = new reference::CheckWindow(conjugator,
            [&frame](int record, int field, int length) { frame.openAt(record, field, 0, length); });
        sub = AddChildWindow(area, window, QStringLiteral("frmReferenceWindow"), TitleButtons::Minimize,
            ChildLife::DeletedOnClose);
        // At the bottom right of the client area, beside the card.
        const QRect place = twips::Rect(0, 0, 9600, 4200);
        // A width of 640 in an area of 1000 starts at 360; in an area of 500 it starts at 0, which
        // keeps the left edge in view.
        sub->setGeometry(std::max(0, area->contentsRect().width() - place.width()),
            std::max(0, area->contentsRect().height() - place.height()), place.width(), place.height());
    }
    sub->showNormal();
    area->setActiveSubWindow(sub);
    // Chosen before check() is called, so the check starts with the button already set.
    if (scope == CheckScope::CardVerb)
        window->cardOnly()->setChecked(true);
    window->check();
    window->setFocus(Qt::OtherFocusReason);
}

} // namespace

void ShowReferenceCheck(MainFrame &frame, CheckScope scope)
{
    // The scope is copied, so the callback does not depend on this call still running.
    reference::Loader::instance().whenLoaded(&frame,
        [&frame, scope](const reference::Conjugator &conjugator) { ShowCheck(frame, conjugator, scope); });
}

void FillFromReference(MainFrame &frame)
{
    reference::Loader::instance().whenLoaded(&frame, [&frame](const reference::Conjugator &conjugator) {
        // The card is put in its normal state before the fill command runs on it.
        frame.setCardState(WindowState::Normal);
        reference::FillCardCommand(conjugator);
    });
}

QString DrillReferenceNote(QStringView infinitive, int field, QStringView stored)
{
    // Nothing is loaded from here: without a loaded reference the note is empty, as it is when the
    // reference gives no differing form.
    const reference::Conjugator *conjugator = reference::LoadedReference();
    if (!conjugator)
        return {};
    const std::optional<QString> form
        = reference::ReferenceWhereDifferent(*conjugator, infinitive, field, stored);
    return form ? reference::messages::DrillReference(*form) : QString();
}

} // namespace quillane
