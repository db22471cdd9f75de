#pragma once

#include <QString>

// How forms sound, written out: the pronunciation shown beside a form, and the listening
// drill's question of whether an answer is heard as the stored form is.
namespace quillane::speech {

// Writes French text in the International Phonetic Alphabet.
class Phonemizer {
public:
    virtual ~Phonemizer() = default;
    // The text's pronunciation, words apart as they are heard; empty when it has none.
    virtual QString ipa(const QString &text) = 0;
};

// "nous allâmes　/nuz alˈaːm/": the form and its pronunciation; empty when there is no
// phonemizer or nothing to write.
QString PronunciationLine(const QString &form, Phonemizer *phonemizer);

// Whether `answer` is heard as `stored` is, each read whole (its pronoun with it): the same
// pronunciation. Nothing written sounds like nothing.
bool SoundsAlike(const QString &answer, const QString &stored, Phonemizer &phonemizer);

} // namespace quillane::speech
