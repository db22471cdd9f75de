#pragma once

#include "Voices.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace quillane {
class CardBoxes;
namespace search {
struct Found;
}
} // namespace quillane

// Hearing forms: what 発音 reads in each window, how, and the choices the learner keeps. The
// speaking itself is the desktop's, behind Speaker.
namespace quillane::speech {

// How fast forms are read: the voice's own pace, or slower for a learner's ear.
enum class Pace { Normal, Slow };

// One thing to say: the text as written, its language, and the rate from -1 (slowest) through
// 0 (the voice's own) to 1 (fastest).
struct Utterance {
    QString text;
    QLocale language;
    double rate = 0.0;

    bool operator==(const Utterance &) const = default;
};

// Why nothing can be heard now.
enum class Lack {
    None,
    Service, // no speech service is installed or it cannot be reached
    FrenchVoice, // the service has no French voice
    Answer, // the service stopped answering; it is tried again a while later
};

// The desktop's speech and bell. Saying never waits for the speech: a new utterance cuts off
// the one still being spoken.
class Speaker {
public:
    virtual ~Speaker() = default;
    // False when nothing can speak French here now.
    virtual bool available() const = 0;
    // What keeps the speech from being heard while it is not available.
    virtual Lack lack() const { return available() ? Lack::None : Lack::Service; }
    virtual void say(const Utterance &utterance) = 0;
    virtual void beep() = 0;
    // Gets ready to speak `language` without saying anything, so that a reading expected soon
    // does not wait for the speech's first start. Nothing by default.
    virtual void prepare(const QLocale &language) { Q_UNUSED(language) }
};

// Every form is French, read as written: pronoun, elision and all.
Utterance French(const QString &text, Pace pace);

// 発音 and the drill's readings: says `text`, or rings the bell when there is nothing to say.
void Pronounce(const QString &text, Speaker &speaker, Pace pace);

// What 発音 reads on the card: the box with the keyboard, or the infinitive (box 0) when the
// keyboard is elsewhere on the card.
QString CardText(const CardBoxes &boxes, std::optional<int> focusedBox);
// In the list: the infinitive of the current row's record as stored; nothing on the new-entry
// row. A record that cannot be read ends the program, as every failed read does.
QString ListText(int row);
// In the find window: the form on the selected row.
QString FoundText(const search::Found &found);

// The speech commands: enabled, or disabled with a tooltip saying why: what to install, or that
// the service does not answer.
struct CommandState {
    bool enabled;
    QString toolTip;
};
CommandState SpeechCommandState(const Speaker &speaker);
// What the tooltip says for `lack`; nothing when nothing lacks.
QString LackText(Lack lack);

// What the learner chose about speech, kept between runs: the pace of every reading, and the
// drill's two choices.
struct Choices {
    Pace pace = Pace::Normal;
    // The stored form is read after each verdict.
    bool readAnswers = false;
    // Each question is heard rather than shown by its tense and person.
    bool listening = false;
};
// Reading answers is on by default where speech is available; listening needs speech, so it is
// off without it whatever was kept.
Choices LoadChoices(bool available);
void SaveChoices(const Choices &choices);
// The voice the learner chose in the voice dialog: none, the service's best French voice.
VoiceChoice LoadVoice();
void SaveVoice(const VoiceChoice &voice);

// A drill that will read aloud gets the speech ready as it opens or as reading is chosen: the
// first question heard or answer read then does not wait for the speech's first start.
void PrepareDrill(const Choices &choices, Speaker &speaker);
// The drill's readings. A question is read when listening; the stored form after the verdict
// when answers are read.
void SpeakQuestion(const Choices &choices, const QString &form, Speaker &speaker);
void SpeakVerdict(const Choices &choices, const QString &form, Speaker &speaker);

} // namespace quillane::speech
