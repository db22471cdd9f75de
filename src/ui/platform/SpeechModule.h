#pragma once

#include "speech/Speech.h"

#include <functional>

// Between the program and its speech module, a library of its own that links Qt's speech: the
// program loads it on the first thing it says, so a run that says nothing loads none of it.
namespace quillane::speech {

// A French voice speaking in a thread of its own: say() returns at once.
class ModuleVoice {
public:
    virtual ~ModuleVoice() = default;
    virtual void say(const Utterance &utterance) = 0;
    // Makes the engine and chooses its voice for `language`, saying nothing.
    virtual void prepare(const QLocale &language) = 0;
};

// The module's one entry. `failed` is called, from the voice's thread, when the voice finds
// it cannot speak: no speech service, or no French voice.
using CreateModuleVoice = ModuleVoice *(*)(std::function<void()> failed);
inline constexpr char CreateModuleVoiceName[] = "quillane_create_voice";

} // namespace quillane::speech
