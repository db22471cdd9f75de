/*
 * Chooses the text to be read aloud and how, and hands it to a Speaker. Card, list and search rows
 * each yield a string; Pronounce turns a string into a French utterance or a beep. The drill
 * functions go through Pronounce too, each gated by its own flag in Choices. No state is held
 * here: choices and voice are read from and written to the settings on every call.
 */
#include "Speech.h"

#include "search/FormSearch.h"
#include "state/FileOperations.h"
#include "state/RecordState.h"
#include "state/Settings.h"
#include "state/Views.h"
#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

namespace quillane::speech {

namespace {

// Slow enough to hear each syllable, still a natural sentence.
constexpr double SlowRate = -0.4;

} // namespace

Utterance French(const QString &text, Pace pace)
{
    return { text, QLocale(QLocale::French), pace == Pace::Slow ? SlowRate : 0.0 };
}

// The trimmed copy serves only the test; a text with something in it is passed on with its outer
// blanks.
void Pronounce(const QString &text, Speaker &speaker, Pace pace)
{
    // A box of blanks has nothing to say either.
    if (text.trimmed().isEmpty()) {
        speaker.beep();
        return;
    }
    speaker.say(French(text, pace));
}

QString CardText(const CardBoxes &boxes, std::optional<int> focusedBox)
{
    return boxes.boxText(focusedBox.value_or(0));
}

QString ListText(int row)
{
    const RecordState &state = Shared();
    // Rows count from 1: with 500 records, rows 0 and 501 both give an empty string before any
    // read is tried.
    if (row < 1 || row > state.RecordCount)
        return {};
    VerbRecord record;
    if (!OrEnd(ReadVerbRecord(row, record)))
        return {};
    return FieldShownText(record.field(0));
}

QString FoundText(const search::Found &found)
{
    return found.fieldText();
}

QString LackText(Lack lack)
{
    switch (lack) {
    case Lack::None:
        break;
    case Lack::Service:
        return QStringLiteral("speech-dispatcher と espeak-ng を入れると発音できます");
    case Lack::FrenchVoice:
        return QStringLiteral(
            "フランス語の音声がありません。espeak-ng か MBROLA のフランス語音声を入れてください。");
    case Lack::Answer:
        return QStringLiteral("音声サービスが応答しません。しばらくしてから、もう一度 F4 で試せます。");
    }
    return {};
}

CommandState SpeechCommandState(const Speaker &speaker)
{
    const Lack lack = speaker.lack();
    return { lack == Lack::None, LackText(lack) };
}

Choices LoadChoices(bool available)
{
    Choices choices;
    choices.pace = settings::Read(settings::SlowSpeech) ? Pace::Slow : Pace::Normal;
    // Availability masks the kept value without writing it back, so a kept true reads as false
    // only while `available` is false. The pace is not masked.
    choices.readAnswers = available && settings::Read(settings::ReadAnswers);
    choices.listening = available && settings::Read(settings::Listening);
    return choices;
}

void SaveChoices(const Choices &choices)
{
    // Needs its name: an unnamed temporary would be destroyed before the first Keep, while this
    // one lasts until all three are done.
    const settings::Batch batch;
    settings::Keep(settings::SlowSpeech, choices.pace == Pace::Slow);
    settings::Keep(settings::ReadAnswers, choices.readAnswers);
    settings::Keep(settings::Listening, choices.listening);
}

VoiceChoice LoadVoice()
{
    return { settings::Read(settings::SpeechModule), settings::Read(settings::SpeechVoice) };
}

void SaveVoice(const VoiceChoice &voice)
{
    const settings::Batch batch;
    settings::Keep(settings::SpeechModule, voice.module);
    settings::Keep(settings::SpeechVoice, voice.name);
}

void SpeakQuestion(const Choices &choices, const QString &form, Speaker &speaker)
{
    if (choices.listening)
        Pronounce(form, speaker, choices.pace);
}

void PrepareDrill(const Choices &choices, Speaker &speaker)
{
    // The empty text is never spoken; going through French keeps the prepared language the same as
    // the one later utterances carry.
    if ((choices.readAnswers || choices.listening) && speaker.available())
        speaker.prepare(French(QString(), choices.pace).language);
}

void SpeakVerdict(const Choices &choices, const QString &form, Speaker &speaker)
{
    if (choices.readAnswers)
        Pronounce(form, speaker, choices.pace);
}

} // namespace quillane::speech
