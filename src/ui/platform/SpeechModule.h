#pragma once

#include "speech/Phonemes.h"
#include "speech/Speech.h"
#include "speech/Voices.h"

#include <QList>
#include <QtPlugin>

#include <memory>

// Between the program and its speech module, a plugin of its own that links the speech service's
// library: the program loads it on the first thing it says, so a run that says nothing loads
// none of it.
namespace quillane::speech {

// What the voice tells the program, from the voice's own thread: whoever implements it passes
// the news on to its own thread.
class VoiceEvents {
public:
    virtual ~VoiceEvents() = default;
    // A request was handed to the speech service.
    virtual void done() = 0;
    // A request could not be: the service could not be reached (`Lack::Service`) or stopped
    // answering (`Lack::Answer`). The next request connects afresh.
    virtual void failed(Lack lack) = 0;
    // Every voice of every output module of the service.
    virtual void listed(const QList<Voice> &voices) = 0;
};

// A voice of the speech service speaking in a thread of its own: every call returns at once,
// and its answer comes through the events it was made with.
class ModuleVoice {
public:
    virtual ~ModuleVoice() = default;
    // Cuts off whatever is still being said and says `utterance` with `voice`.
    virtual void say(const Utterance &utterance, const VoiceChoice &voice) = 0;
    // Connects and sets the language, saying nothing.
    virtual void prepare(const QLocale &language) = 0;
    // Asks the service for its voices, beside the forms said: they do not wait for the list.
    // A service that cannot list sends nothing.
    virtual void list() = 0;
};

// The module's one interface.
class SpeechModule {
public:
    virtual ~SpeechModule() = default;
    virtual std::unique_ptr<ModuleVoice> voice(std::shared_ptr<VoiceEvents> events) = 0;
    // The pronunciation as espeak-ng writes it, for the window's own thread; none without
    // libespeak-ng.
    virtual std::unique_ptr<Phonemizer> phonemizer() = 0;
};

} // namespace quillane::speech

#define QUILLANE_SPEECH_MODULE_IID "org.quillane.SpeechModule/1"
Q_DECLARE_INTERFACE(quillane::speech::SpeechModule, QUILLANE_SPEECH_MODULE_IID)
