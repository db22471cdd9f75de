#include "FileFixtures.h"
#include "state/FakeViews.h"

#include "search/FormSearch.h"
#include "speech/Speech.h"
#include "state/Lifecycle.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace quillane;
using speech::Pace;
using speech::Utterance;

namespace {

// Notes what it was asked to say, and how often the bell rang.
struct RecordingSpeaker : speech::Speaker {
    bool speaks = true;
    std::vector<Utterance> said;
    int beeps = 0;
    bool available() const override { return speaks; }
    void say(const Utterance &utterance) override { said.push_back(utterance); }
    void beep() override { ++beeps; }
};

const QLocale French(QLocale::French);

} // namespace

Q_DECLARE_METATYPE(Pace)
Q_DECLARE_METATYPE(speech::Lack)

class TestSpeech : public QObject {
    Q_OBJECT

private slots:
    // Text is said as written, in French, at the pace chosen; nothing to say rings the bell.
    void pronounce_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Pace>("pace");
        QTest::addColumn<double>("rate"); // NaN: the bell, nothing said
        QTest::newRow("a form with its pronoun") << QStringLiteral("nous allâmes") << Pace::Normal << 0.0;
        QTest::newRow("elided, slowly") << QStringLiteral("qu'il aille") << Pace::Slow << -0.4;
        QTest::newRow("j' as written") << QStringLiteral("j'aime") << Pace::Normal << 0.0;
        QTest::newRow("empty") << QString() << Pace::Normal << qQNaN();
        QTest::newRow("blanks") << QStringLiteral("   ") << Pace::Slow << qQNaN();
    }
    void pronounce()
    {
        QFETCH(QString, text);
        QFETCH(Pace, pace);
        QFETCH(double, rate);
        RecordingSpeaker speaker;
        speech::Pronounce(text, speaker, pace);
        if (qIsNaN(rate)) {
            QCOMPARE(speaker.beeps, 1);
            QVERIFY(speaker.said.empty());
            return;
        }
        QCOMPARE(speaker.beeps, 0);
        QCOMPARE(speaker.said, std::vector<Utterance>({ { text, French, rate } }));
    }

    // What 発音 reads in each window: the card's focused box or its infinitive, the list's
    // current record's infinitive as stored, and the form of the find window's row.
    void textOfEachWindow()
    {
        fake::Program program;
        TempFolder folder;
        QByteArray data = FileOfRecords(2);
        // Record 2's infinitive with an accent, as the file's code page stores it.
        data.replace(1060, 20, QByteArray("  \xe9tudier").leftJustified(20, ' '));
        folder.write(data);
        QVERIFY(Startup());

        fake::Card card;
        card.boxes[0] = QStringLiteral("aller");
        card.boxes[44] = QStringLiteral("nous allâmes");
        QCOMPARE(speech::CardText(card, 44), QStringLiteral("nous allâmes"));
        QCOMPARE(speech::CardText(card, std::nullopt), QStringLiteral("aller"));
        QCOMPARE(speech::CardText(card, 3), QString());

        QCOMPARE(speech::ListText(1), QStringLiteral("v1f0"));
        QCOMPARE(speech::ListText(2), QStringLiteral("  étudier"));
        QCOMPARE(speech::ListText(3), QString()); // the new-entry row
        QCOMPARE(speech::ListText(0), QString()); // the headers

        search::Found found {};
        std::fill(found.text.begin(), found.text.end(), static_cast<unsigned char>(' '));
        const QByteArray form("tu vas");
        std::copy(form.begin(), form.end(), found.text.begin());
        QCOMPARE(speech::FoundText(found), QStringLiteral("tu vas"));
    }

    // The commands are disabled while nothing can be heard, the tooltip saying why.
    void commandsWithoutSpeech_data()
    {
        QTest::addColumn<speech::Lack>("lack");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("speech") << speech::Lack::None << QString();
        QTest::newRow("no service") << speech::Lack::Service
                                    << QStringLiteral(
                                           "speech-dispatcher と espeak-ng を入れると発音できます");
        QTest::newRow("no French voice")
            << speech::Lack::FrenchVoice
            << QStringLiteral(
                   "フランス語の音声がありません。espeak-ng か MBROLA のフランス語音声を入れてください。");
        QTest::newRow("no answer")
            << speech::Lack::Answer
            << QStringLiteral("音声サービスが応答しません。しばらくしてから、もう一度 F4 で試せます。");
    }
    void commandsWithoutSpeech()
    {
        QFETCH(speech::Lack, lack);
        QFETCH(QString, toolTip);
        struct LackingSpeaker : RecordingSpeaker {
            speech::Lack lacking = speech::Lack::None;
            bool available() const override { return lacking == speech::Lack::None; }
            speech::Lack lack() const override { return lacking; }
        } speaker;
        speaker.lacking = lack;
        const speech::CommandState state = speech::SpeechCommandState(speaker);
        QCOMPARE(state.enabled, lack == speech::Lack::None);
        QCOMPARE(state.toolTip, toolTip);
    }

    // The drill's readings: the question only when listening, the stored form after the verdict
    // only when answers are read, each at the chosen pace.
    void drillReadings()
    {
        const QString form = QStringLiteral("que je sois");
        for (const bool listening : { false, true }) {
            for (const bool readAnswers : { false, true }) {
                const speech::Choices choices { Pace::Slow, readAnswers, listening };
                RecordingSpeaker asked;
                speech::SpeakQuestion(choices, form, asked);
                QCOMPARE(asked.said.size(), listening ? 1U : 0U);
                RecordingSpeaker judged;
                speech::SpeakVerdict(choices, form, judged);
                QCOMPARE(judged.said.size(), readAnswers ? 1U : 0U);
                for (const Utterance &each : asked.said)
                    QCOMPARE(each, speech::French(form, Pace::Slow));
                for (const Utterance &each : judged.said)
                    QCOMPARE(each, speech::French(form, Pace::Slow));
            }
        }
    }

    // The choices come back as kept; with nothing kept, answers are read where speech is
    // available; without speech neither drill choice is on, whatever was kept.
    void choicesAreKept()
    {
        QTemporaryDir dir;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        speech::Choices fresh = speech::LoadChoices(true);
        QCOMPARE(fresh.pace, Pace::Normal);
        QVERIFY(fresh.readAnswers);
        QVERIFY(!fresh.listening);
        QVERIFY(!speech::LoadChoices(false).readAnswers);

        speech::SaveChoices({ Pace::Slow, false, true });
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("quillane/quillane.conf"))));
        const speech::Choices kept = speech::LoadChoices(true);
        QCOMPARE(kept.pace, Pace::Slow);
        QVERIFY(!kept.readAnswers);
        QVERIFY(kept.listening);
        const speech::Choices silent = speech::LoadChoices(false);
        QCOMPARE(silent.pace, Pace::Slow);
        QVERIFY(!silent.listening);
    }
};

QTEST_GUILESS_MAIN(TestSpeech)
#include "tst_speech.moc"
