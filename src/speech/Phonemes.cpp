#include "Phonemes.h"

namespace quillane::speech {

QString PronunciationLine(const QString &form, Phonemizer *phonemizer)
{
    const QString text = form.simplified();
    if (!phonemizer || text.isEmpty())
        return {};
    const QString ipa = phonemizer->ipa(text);
    if (ipa.isEmpty())
        return {};
    // The ideographic space sets the pronunciation apart as the drill's other lines do.
    return QStringLiteral("%1\u3000/%2/").arg(text, ipa);
}

bool SoundsAlike(const QString &answer, const QString &stored, Phonemizer &phonemizer)
{
    const QString heard = answer.simplified();
    if (heard.isEmpty() || stored.simplified().isEmpty())
        return false;
    const QString sound = phonemizer.ipa(heard);
    return !sound.isEmpty() && sound == phonemizer.ipa(stored.simplified());
}

} // namespace quillane::speech
