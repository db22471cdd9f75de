#pragma once

#include <QList>
#include <QString>

// The French voices of the speech service, and which of them speaks when the learner has
// chosen none.
namespace quillane::speech {

// One voice the speech service offers: the output module that speaks it and its name there.
struct Voice {
    QString module;
    QString name;
    QString language; // as the service gives it: "fr", "fr-FR", "fr-be"…
    QString variant; // a voice of another spoken as this one: none for a voice of its own

    bool operator==(const Voice &) const = default;
};

// The voice to speak with: a module and a voice of it. An empty name leaves the voice to the
// module, an empty module leaves both to the service's own choice for French.
struct VoiceChoice {
    QString module;
    QString name;

    bool isDefault() const { return module.isEmpty() && name.isEmpty(); }
    bool operator==(const VoiceChoice &) const = default;
};

// The output modules whose French is known to be good, and espeak-ng's own.
inline constexpr char MbrolaModule[] = "espeak-ng-mbrola";
inline constexpr char EspeakModule[] = "espeak-ng";

// The French voices among all the service offers, each in its own sound: the variants that
// lend a voice of one language's timbre to another are left out (espeak-ng has hundreds).
QList<Voice> FrenchVoices(const QList<Voice> &all);

// The voice to speak with, from the French voices the service offers: the learner's choice
// while it is still offered; else an MBROLA French voice (mb-fr4 before mb-fr1 before the
// others), else espeak-ng's French, else the service's default for French.
VoiceChoice BestVoice(const QList<Voice> &french, const VoiceChoice &chosen);

// How a voice is named in the voice dialog: its name, then its module when it is not the
// voice's own name.
QString VoiceLabel(const Voice &voice);

} // namespace quillane::speech
