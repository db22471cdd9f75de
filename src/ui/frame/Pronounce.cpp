#include "Pronounce.h"

#include "MainFrame.h"

#include "speech/Phonemes.h"
#include "speech/Speech.h"
#include "ui/card/CardWindow.h"
#include "ui/card/VerbBox.h"
#include "ui/drill/DrillWindow.h"
#include "ui/find/FindWindow.h"
#include "ui/list/ListWindow.h"
#include "ui/list/VerbGrid.h"
#include "ui/platform/Speech.h"
#include "ui/platform/StatusLine.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <optional>

namespace quillane {

namespace {

// What the window in front offers to read.
QString TextInFront(const MainFrame &frame)
{
    const QMdiSubWindow *active = frame.mdiArea()->currentSubWindow();
    if (!active || active->isMinimized())
        return {};
    const QWidget *window = active->widget();
    if (CardWindow *card = frame.cardWindow(); card && window == card) {
        std::optional<int> focused;
        if (const auto *box = qobject_cast<const VerbBox *>(card->focusWidget()))
            focused = box->index();
        return speech::CardText(*card, focused);
    }
    if (ListWindow *list = frame.listWindow(); list && window == list)
        return speech::ListText(list->grid()->row());
    if (FindWindow *find = frame.findWindow(); find && window == find) {
        const std::optional<search::Found> found = find->currentFound();
        return found ? speech::FoundText(*found) : QString();
    }
    if (DrillWindow *drill = frame.drillWindow(); drill && window == drill)
        return drill->spokenText();
    return {};
}

} // namespace

void PronounceCommand(MainFrame &frame)
{
    speech::Speaker &speaker = ProgramSpeaker();
    // The speech may have been found wanting since the menu was last shown.
    if (!speaker.available()) {
        ShowSpeechState(frame);
        speaker.beep();
        return;
    }
    const QString text = TextInFront(frame);
    speech::Pronounce(text, speaker, KeptSpeechChoices().pace);
    // The drill writes out what it reads in its verdict: a question heard is not given away.
    const QMdiSubWindow *active = frame.mdiArea()->currentSubWindow();
    if (!active || !frame.drillWindow() || active->widget() != frame.drillWindow())
        ShowPronunciation(frame, text);
}

void ShowPronunciation(MainFrame &frame, const QString &form)
{
    // Written out after the sound has been asked for, so that loading the phonemes the first
    // time never delays it.
    const QString line = speech::PronunciationLine(form, ProgramPhonemizer());
    if (!line.isEmpty())
        ShowOnStatusLine(&frame, line);
}

void ShowSpeechState(MainFrame &frame)
{
    const speech::CommandState state = speech::SpeechCommandState(ProgramSpeaker());
    for (const QString &name : { QStringLiteral("mnuEV"), QStringLiteral("mnuEW") }) {
        auto *action = frame.findChild<QAction *>(name);
        action->setEnabled(state.enabled);
        action->setToolTip(state.toolTip);
        action->setStatusTip(state.toolTip);
    }
    // A menu shows its items' tooltips only when told to.
    if (auto *menu = frame.findChild<QMenu *>(QStringLiteral("mnuE")))
        menu->setToolTipsVisible(!state.enabled);
}

} // namespace quillane
