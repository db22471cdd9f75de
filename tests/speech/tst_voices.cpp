/*
 * Checks how a French voice is chosen and how pronunciations are compared and shown, on voices and
 * sounds made up in the code. A lookup table takes the phonemizer's place, so the results depend
 * on the rows written here and not on what is installed. The `_data` slots fill tables, and QTest
 * runs the slot of the same base name once for each row, reading it through QFETCH. No state
 * passes from one row to the next: a phonemizer is built afresh inside the test that uses it.
 */
#include "speech/Phonemes.h"
#include "speech/Voices.h"

#include <QHash>
#include <QTest>

using namespace quillane;
using speech::Voice;
using speech::VoiceChoice;

namespace {

// The last field is empty here and "none" in the espeak-ng voices below. Both must count as a
// voice's own sound, which frenchVoices() relies on when it expects Fr4 and EspeakFrance in one
// result.
const Voice Fr4 { QStringLiteral("espeak-ng-mbrola"), QStringLiteral("mb-fr4"), QStringLiteral("fr"), {} };
const Voice Fr1 { QStringLiteral("espeak-ng-mbrola"), QStringLiteral("mb-fr1"), QStringLiteral("fr"), {} };
const Voice Fr6 { QStringLiteral("espeak-ng-mbrola"), QStringLiteral("mb-fr6"), QStringLiteral("fr"), {} };
const Voice EspeakBelgium { QStringLiteral("espeak-ng"), QStringLiteral("French (Belgium)"),
    QStringLiteral("fr-BE"), QStringLiteral("none") };
const Voice EspeakFrance { QStringLiteral("espeak-ng"), QStringLiteral("French (France)"),
    QStringLiteral("fr-FR"), QStringLiteral("none") };
const Voice Festival { QStringLiteral("festival"), QStringLiteral("fr_voice"), QStringLiteral("fr"), {} };

// Keeps only the module and the name, which is all a choice holds; language and variant are
// dropped.
VoiceChoice Of(const Voice &voice)
{
    return { voice.module, voice.name };
}

// Writes out only what the test tells it.
struct TablePhonemizer : speech::Phonemizer {
    QHash<QString, QString> sounds;
    // QHash::value gives an empty string for a text not in the table, which is how a test shows
    // that nothing could be written out. The lookup is exact, so a stray blank in the text is
    // enough to miss.
    QString ipa(const QString &text) override { return sounds.value(text); }
};

} // namespace

Q_DECLARE_METATYPE(VoiceChoice)

class TestVoices : public QObject {
    Q_OBJECT

private slots:
    // The learner's voice while it is offered; else MBROLA's fr4, fr1, any other; else
    // espeak-ng's French of France, any of its French; else the service's own choice.
    void bestVoice_data()
    {
        QTest::addColumn<QList<Voice>>("french");
        QTest::addColumn<VoiceChoice>("chosen");
        QTest::addColumn<VoiceChoice>("best");
        // The preferred voices stand last, so taking simply the first one offered would give
        // EspeakBelgium and fail the first row, which expects Fr4.
        const QList<Voice> all { EspeakBelgium, EspeakFrance, Fr6, Fr1, Fr4 };
        QTest::newRow("MBROLA fr4 and fr1") << all << VoiceChoice() << Of(Fr4);
        QTest::newRow("MBROLA fr1 and another")
            << QList<Voice> { Fr6, Fr1, EspeakFrance } << VoiceChoice() << Of(Fr1);
        QTest::newRow("another MBROLA voice")
            << QList<Voice> { EspeakFrance, Fr6 } << VoiceChoice() << Of(Fr6);
        QTest::newRow("only espeak-ng")
            << QList<Voice> { EspeakBelgium, EspeakFrance } << VoiceChoice() << Of(EspeakFrance);
        // Festival comes first and is French too, yet the Belgian voice wins: a known module
        // outranks the order of the list.
        QTest::newRow("espeak-ng without France")
            << QList<Voice> { Festival, EspeakBelgium } << VoiceChoice() << Of(EspeakBelgium);
        // The list is not empty, but the expected choice is: a French voice of another module is
        // not picked unasked.
        QTest::newRow("another module") << QList<Voice> { Festival } << VoiceChoice() << VoiceChoice();
        QTest::newRow("no French at all") << QList<Voice>() << VoiceChoice() << VoiceChoice();
        QTest::newRow("chosen and offered") << all << Of(EspeakBelgium) << Of(EspeakBelgium);
        // A choice may name a module and no voice. It comes back unchanged while the module is
        // among those offered, and is not filled in with EspeakFrance.
        QTest::newRow("a module chosen, its voice left to it")
            << all << VoiceChoice { QStringLiteral("espeak-ng"), {} }
            << VoiceChoice { QStringLiteral("espeak-ng"), {} };
        // Fr4 is remembered but not offered, so the usual order applies again: Fr1 is expected
        // although EspeakFrance is listed before it.
        QTest::newRow("a remembered voice gone") << QList<Voice> { EspeakFrance, Fr1 } << Of(Fr4) << Of(Fr1);
        QTest::newRow("a remembered module gone")
            << QList<Voice> { EspeakFrance } << Of(Festival) << Of(EspeakFrance);
    }
    void bestVoice()
    {
        QFETCH(QList<Voice>, french);
        QFETCH(VoiceChoice, chosen);
        QFETCH(VoiceChoice, best);
        QCOMPARE(speech::BestVoice(french, chosen), best);
    }

    // The French voices of their own sound, whatever the code's case or region; the variants
    // that lend another timbre are left out.
    void frenchVoices()
    {
        // Same module and language code as EspeakFrance; only the name and the last field, "Max"
        // in place of "none", set it apart.
        const Voice variant { QStringLiteral("espeak-ng"), QStringLiteral("French (France)+Max"),
            QStringLiteral("fr-FR"), QStringLiteral("Max") };
        const Voice english { QStringLiteral("espeak-ng"), QStringLiteral("English (Great Britain)"),
            QStringLiteral("en-GB"), QStringLiteral("none") };
        // "fy" shares its first letter with "fr", so matching must look at the whole language part
        // of the code.
        const Voice frisian { QStringLiteral("espeak-ng"), QStringLiteral("Frisian"), QStringLiteral("fy"),
            QStringLiteral("none") };
        // Upper case, and an underscore in place of the hyphen, must still be read as French.
        const Voice canada { QStringLiteral("other"), QStringLiteral("ca"), QStringLiteral("FR_ca"), {} };
        // The expected list also fixes the order: the voices kept stay in the order they were
        // given.
        QCOMPARE(speech::FrenchVoices({ english, EspeakFrance, variant, frisian, Fr4, canada }),
            QList<Voice>({ EspeakFrance, Fr4, canada }));
    }

    // An answer heard as the stored form is: the same pronunciation, each read whole; what
    // cannot be written out, or nothing at all, is never heard alike.
    void soundsAlike_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("alike");
        QTest::newRow("the plural heard as the singular") << "il parle"
                                                          << "ils parlent" << true;
        QTest::newRow("a participle heard as a person") << "parlé"
                                                        << "parlez" << true;
        // The table holds "il parle" with single blanks only, so this row passes only if the outer
        // blanks are cut and the inner ones squeezed to one before the lookup.
        QTest::newRow("blanks aside") << "  il   parle "
                                      << "ils parlent" << true;
        QTest::newRow("a different sound") << "nous allions"
                                           << "nous allâmes" << false;
        // The sound of "parlent" is the tail of that of "ils parlent", so a comparison by ending
        // or by containment would wrongly accept it.
        QTest::newRow("the pronoun left out") << "parlent"
                                              << "ils parlent" << false;
        // Neither text is in the table, so both sounds are empty and equal as strings; the answer
        // must be false all the same.
        QTest::newRow("nothing written out for either") << "xyz"
                                                        << "zyx" << false;
        QTest::newRow("nothing typed") << "  "
                                       << "ils parlent" << false;
    }
    void soundsAlike()
    {
        QFETCH(QString, answer);
        QFETCH(QString, stored);
        QFETCH(bool, alike);
        TablePhonemizer phonemizer;
        // Pairs that should sound alike are given the very same string, stress mark included, so
        // the test needs no looser comparison of sounds.
        phonemizer.sounds = {
            { QStringLiteral("il parle"), QStringLiteral("il pˈaʁl") },
            { QStringLiteral("ils parlent"), QStringLiteral("il pˈaʁl") },
            { QStringLiteral("parlent"), QStringLiteral("pˈaʁl") },
            { QStringLiteral("parlé"), QStringLiteral("paʁlˈe") },
            { QStringLiteral("parlez"), QStringLiteral("paʁlˈe") },
            { QStringLiteral("nous allions"), QStringLiteral("nuz aljˈɔ̃") },
            { QStringLiteral("nous allâmes"), QStringLiteral("nuz alˈaːm") },
        };
        QCOMPARE(speech::SoundsAlike(answer, stored, phonemizer), alike);
    }

    // The form and its pronunciation set apart; nothing without a phonemizer or a sound.
    void pronunciationLine()
    {
        TablePhonemizer phonemizer;
        phonemizer.sounds.insert(QStringLiteral("nous allâmes"), QStringLiteral("nuz alˈaːm"));
        // The form is shown with its blanks tidied, and a full-width space stands between it and
        // the slashes.
        QCOMPARE(speech::PronunciationLine(QStringLiteral(" nous  allâmes"), &phonemizer),
            QStringLiteral("nous allâmes　/nuz alˈaːm/"));
        // A null phonemizer is a valid argument and gives an empty line, even for a form that has
        // a sound in the table.
        QCOMPARE(speech::PronunciationLine(QStringLiteral("nous allâmes"), nullptr), QString());
        QCOMPARE(speech::PronunciationLine(QStringLiteral("xyz"), &phonemizer), QString());
    }
};

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestVoices)
#include "tst_voices.moc"
