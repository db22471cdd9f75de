#include "Pronounce.h"

#include "ChildWindow.h"
#include "MainFrame.h"

#include "speech/Phonemes.h"
#include "speech/Speech.h"
#include "ui/drill/DrillWindow.h"
#include "ui/platform/ProgramSpeech.h"
#include "ui/platform/StatusLine.h"

namespace quillane {

void PronounceCommand(MainFrame &frame)
{
    speech::Speaker &speaker = ProgramSpeaker();
    // The speech may have been found wanting since the menu was last shown.
    if (!speaker.available()) {
        frame.showAvailability(Command::Pronounce);
        speaker.beep();
        return;
    }
    const ChildWindow *window = frame.windowInFront();
    const QString text = window ? window->spokenText() : QString();
    speech::Pronounce(text, speaker, KeptSpeechChoices().pace);
    // The drill writes out what it reads in its verdict: a question heard is not given away.
    if (!window || window != frame.drillWindow())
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

} // namespace quillane
