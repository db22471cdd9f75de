#include "Pronounce.h"

#include "ChildWindow.h"
#include "MainFrame.h"

#include "speech/Speech.h"
#include "ui/platform/Speech.h"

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
    speech::Pronounce(window ? window->spokenText() : QString(), speaker, KeptSpeechChoices().pace);
}

} // namespace quillane
