#pragma once

#include "speech/Phonemes.h"
#include "speech/Speech.h"

#include <QObject>

#include <functional>

namespace quillane {

// The speaker the windows use: the desktop's French speech, or the one a test gives.
speech::Speaker &ProgramSpeaker();
// `speaker` speaks for the program from now on; none: the desktop's speech again.
void SetProgramSpeaker(speech::Speaker *speaker);

// What writes forms out in IPA: espeak-ng's, loaded with the speech module, or the one a test
// gives; null where there is none.
speech::Phonemizer *ProgramPhonemizer();
void SetProgramPhonemizer(speech::Phonemizer *phonemizer);

// Tells whoever shows the speech commands that the speech became available or not, and whoever
// shows the speech choices that they were kept anew.
class SpeechNews : public QObject {
    Q_OBJECT

signals:
    void availabilityChanged();
    void choicesChanged();
};
SpeechNews &ProgramSpeechNews();

// The French voices of the desktop's speech service, for the voice dialog: `listed` is called,
// in the window's thread, once the service has named them (at once when it already has); it is
// dropped with `context`. Nothing comes while the desktop's speech is not the one used.
void ListFrenchVoices(QObject *context, std::function<void(const QList<speech::Voice> &)> listed);
// Says `text` with `voice` rather than the one chosen, as the dialog's 試聴 does.
void SayWithVoice(const speech::Utterance &utterance, const speech::VoiceChoice &voice);

// The speech choices as the user last left them, and keeping them.
speech::Choices KeptSpeechChoices();
void KeepSpeechChoices(const speech::Choices &choices);
// The voice the learner chose, and keeping it: the desktop's speech speaks with it from then on.
speech::VoiceChoice KeptVoice();
void KeepVoice(const speech::VoiceChoice &voice);

} // namespace quillane
