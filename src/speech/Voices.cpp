/*
 * Narrows the service's voices to the French ones and picks the one to speak with. BestVoice
 * expects the list FrenchVoices returns: it tests no language for MBROLA voices or in the last
 * espeak-ng search, so an unfiltered list could yield a voice of another language.
 */
#include "Voices.h"

#include <QRegularExpression>

#include <algorithm>

namespace quillane::speech {

QList<Voice> FrenchVoices(const QList<Voice> &all)
{
    // Matches "fr" alone or followed by - or _, so "fr-BE" and "fr_CA" pass but "frp" does not.
    static const QRegularExpression french(
        QStringLiteral("^fr([-_].*)?$"), QRegularExpression::CaseInsensitiveOption);
    QList<Voice> voices;
    for (const Voice &voice : all) {
        const bool own = voice.variant.isEmpty() || voice.variant == QStringLiteral("none");
        if (own && french.match(voice.language).hasMatch())
            voices.push_back(voice);
    }
    return voices;
}

VoiceChoice BestVoice(const QList<Voice> &french, const VoiceChoice &chosen)
{
    const auto find
        = [&french](auto &&matches) { return std::find_if(french.begin(), french.end(), matches); };
    const auto of = [](const Voice &voice) { return VoiceChoice { voice.module, voice.name }; };
    // A module chosen without a voice of its own is still offered when any of its voices is.
    if (!chosen.isDefault()) {
        const auto kept = find([&chosen](const Voice &voice) {
            return voice.module == chosen.module && (chosen.name.isEmpty() || voice.name == chosen.name);
        });
        // Returned as given: an empty name stays empty, so the module still picks the voice.
        if (kept != french.end())
            return chosen;
    }
    const QString mbrola = QLatin1String(MbrolaModule);
    // The empty name, tried last, accepts the first MBROLA voice whatever it is called.
    for (const QString &name : { QStringLiteral("mb-fr4"), QStringLiteral("mb-fr1"), QString() }) {
        const auto voice = find([&](const Voice &each) {
            return each.module == mbrola && (name.isEmpty() || each.name == name);
        });
        if (voice != french.end())
            return of(*voice);
    }
    // espeak-ng's French: its voice for France when it names one, else its first French one.
    const QString espeak = QLatin1String(EspeakModule);
    auto voice = find([&](const Voice &each) {
        return each.module == espeak
            && each.language.compare(QStringLiteral("fr-fr"), Qt::CaseInsensitive) == 0;
    });
    if (voice == french.end())
        voice = find([&](const Voice &each) { return each.module == espeak; });
    if (voice != french.end())
        return of(*voice);
    return {};
}

QString VoiceLabel(const Voice &voice)
{
    // Both places are filled in one pass, so a name containing "%2" is shown unchanged.
    return QStringLiteral("%1（%2）").arg(voice.name, voice.module);
}

} // namespace quillane::speech
