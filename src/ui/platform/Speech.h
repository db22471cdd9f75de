#pragma once

#include "speech/Speech.h"

namespace quillane {

// The speaker the windows use: the desktop's French speech, or the one a test gives.
speech::Speaker &ProgramSpeaker();
// `speaker` speaks for the program from now on; none: the desktop's speech again.
void SetProgramSpeaker(speech::Speaker *speaker);

// The speech choices as the user last left them, and keeping them.
speech::Choices KeptSpeechChoices();
void KeepSpeechChoices(const speech::Choices &choices);

} // namespace quillane
