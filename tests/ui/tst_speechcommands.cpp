#include "FrameFixture.h"

#include "speech/Phonemes.h"
#include "speech/Speech.h"
#include "state/Settings.h"
#include "ui/drill/DrillWindow.h"
#include "ui/find/FindWindow.h"
#include "ui/platform/Modules.h"
#include "ui/platform/ProgramSpeech.h"
#include "ui/platform/SpeechModule.h"
#include "verbfile/RecordCodec.h"

#include <QAction>
#include <QCheckBox>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

#include <vector>

using namespace quillane;

namespace {

constexpr int SimplePastNous = 5 + 36 + 3; // 直説法単純過去 4
const QString Unavailable = QStringLiteral("speech-dispatcher と espeak-ng を入れると発音できます");

// Notes what it was asked to say, how often the bell rang, and which languages it was asked
// to get ready for.
struct RecordingSpeaker : speech::Speaker {
    bool speaks = true;
    QStringList said;
    std::vector<speech::Utterance> utterances;
    int beeps = 0;
    QList<QLocale> prepared;
    bool available() const override { return speaks; }
    void say(const speech::Utterance &utterance) override
    {
        said << utterance.text;
        utterances.push_back(utterance);
    }
    void beep() override { ++beeps; }
    void prepare(const QLocale &language) override { prepared << language; }
};

constexpr int PresentIls = 5 + 5; // 直説法現在 6

// One verb with one form to ask: aller's "nous allâmes" unless told otherwise.
QByteArray OneFormFile(const QString &infinitive = QStringLiteral("aller"), int field = SimplePastNous,
    const QString &form = QStringLiteral("nous allâmes"))
{
    return FileOfVerbs({ { { 0, infinitive }, { field, form } } });
}

// Writes out only the forms it is told.
struct TablePhonemizer : speech::Phonemizer {
    QHash<QString, QString> sounds;
    QString ipa(const QString &text) override { return sounds.value(text); }
};

struct SpeechFixture : FrameFixture {
    explicit SpeechFixture(RecordingSpeaker &speaker, const QByteArray &file = OneFormFile())
        : FrameFixture((SetProgramSpeaker(&speaker), file), true)
    {
    }
    ~SpeechFixture()
    {
        SetProgramSpeaker(&noSpeech);
        SetProgramPhonemizer(nullptr);
    }
    SpeechFixture(const SpeechFixture &) = delete;
    SpeechFixture &operator=(const SpeechFixture &) = delete;

    QAction *pronounce() const { return named<QAction>(QStringLiteral("mnuEV")); }
    void f4() const { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4); }
    DrillWindow *openDrill() const
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
        return frame->drillWindow();
    }
};

} // namespace

class TestSpeechCommands : public QObject {
    Q_OBJECT

private slots:
    void init() { QFile::remove(settings::FilePath()); }

    // F4 reads what the window in front offers, in French: the card's focused box or its
    // infinitive, the list's current verb, the find window's form; nothing there rings the bell.
    void f4ReadsTheWindowInFront()
    {
        RecordingSpeaker speaker;
        SpeechFixture f(speaker);
        QVERIFY(f.pronounce()->isEnabled());
        QCOMPARE(f.pronounce()->text(), QStringLiteral("発音(&P)"));
        QCOMPARE(f.pronounce()->shortcut(), QKeySequence(Qt::Key_F4));

        f.frame->setCardState(WindowState::Normal);
        f.box(SimplePastNous)->setFocus();
        f.f4();
        f.cardButton(0)->setFocus(); // elsewhere on the card: the infinitive
        f.f4();
        f.box(1)->setFocus(); // an empty box
        f.f4();
        QCOMPARE(speaker.said, QStringList({ QStringLiteral("nous allâmes"), QStringLiteral("aller") }));
        QCOMPARE(speaker.beeps, 1);
        QCOMPARE(
            speaker.utterances.front(), speech::French(QStringLiteral("nous allâmes"), speech::Pace::Normal));

        speaker.said.clear();
        f.frame->setListState(WindowState::Normal);
        f.grid()->setRow(1);
        f.f4();
        f.grid()->setRow(2); // the new-entry row
        f.f4();
        QCOMPARE(speaker.said, QStringList({ QStringLiteral("aller") }));
        QCOMPARE(speaker.beeps, 2);

        speaker.said.clear();
        f.frame->showFind();
        Type(f.frame->findWindow()->queryBox(), QStringLiteral("allames"));
        QTRY_VERIFY(f.frame->findWindow()->results()->currentIndex().isValid()); // once the rows come
        f.f4();
        QCOMPARE(speaker.said, QStringList({ QStringLiteral("nous allâmes") }));
    }

    // Without speech the command and the drill's speech choices are disabled, saying what to
    // install, and a listening drill kept from before asks as usual.
    void withoutSpeech()
    {
        settings::Keep(settings::Listening, true);
        RecordingSpeaker speaker;
        speaker.speaks = false;
        SpeechFixture f(speaker);
        QVERIFY(!f.pronounce()->isEnabled());
        QCOMPARE(f.pronounce()->toolTip(), Unavailable);
        f.f4();
        DrillWindow *drill = f.openDrill();
        for (QWidget *choice : std::initializer_list<QWidget *> {
                 drill->readAnswersBox(), drill->listeningBox(), drill->slowPace() }) {
            QVERIFY(!choice->isEnabled());
            QCOMPARE(choice->toolTip(), Unavailable);
        }
        QVERIFY(!drill->listeningBox()->isChecked());
        QVERIFY(!drill->readAnswersBox()->isChecked());
        QTest::keyClick(drill, Qt::Key_Return);
        QCOMPARE(drill->fieldName()->text(), QStringLiteral("直説法単純過去 4（nous）"));
        QVERIFY(drill->hearButton()->isHidden());
        Type(drill->answerBox(), QStringLiteral("nous allâmes"));
        QTest::keyClick(drill->answerBox(), Qt::Key_Return);
        QVERIFY(speaker.said.isEmpty());
        QCOMPARE(speaker.beeps, 0);
        QVERIFY(speaker.prepared.isEmpty());
        // Nothing was kept over the learner's choice.
        QVERIFY(settings::Read(settings::Listening));
    }

    // Listening: the question is heard, not shown by its tense and person; もう一度聞く and F4
    // say it again; the verdict shows the tense and person, and the stored form is read after it
    // when answers are read. The choices, the slow pace among them, are kept for the next drill.
    void listeningDrill()
    {
        RecordingSpeaker speaker;
        SpeechFixture f(speaker);
        DrillWindow *drill = f.openDrill();
        QVERIFY(drill->readAnswersBox()->isChecked()); // on by default with speech
        // A drill that reads aloud gets the French voice ready as it opens.
        QVERIFY(speaker.said.isEmpty());
        QCOMPARE(speaker.prepared.value(0), QLocale(QLocale::French));
        QVERIFY(!drill->listeningBox()->isChecked());
        drill->listeningBox()->setChecked(true);
        drill->slowPace()->setChecked(true);
        QTest::keyClick(drill, Qt::Key_Return);
        const QString form = QStringLiteral("nous allâmes");
        QCOMPARE(speaker.said, QStringList({ form }));
        QCOMPARE(speaker.utterances.back(), speech::French(form, speech::Pace::Slow));
        QVERIFY(!drill->fieldName()->text().contains(QStringLiteral("直説法")));
        QVERIFY(drill->infinitive()->isVisible());
        QVERIFY(drill->hearButton()->isVisible());
        drill->hearButton()->click();
        f.f4();
        QCOMPARE(speaker.said.size(), 3);
        Type(drill->answerBox(), QStringLiteral("nous allames"));
        QTest::keyClick(drill->answerBox(), Qt::Key_Return);
        QVERIFY(drill->verdict()->text().contains(QStringLiteral("アクセント違い")));
        QCOMPARE(drill->fieldName()->text(), QStringLiteral("直説法単純過去 4（nous）"));
        QCOMPARE(speaker.said, QStringList(4, form));

        // Closed and opened again, the drill has the same choices; read answers off, a drill
        // that is not listening says nothing at all.
        f.frame->drillWindow()->parentWidget()->close();
        QTRY_VERIFY(!f.frame->drillWindow());
        drill = f.openDrill();
        QVERIFY(drill->listeningBox()->isChecked());
        QVERIFY(drill->slowPace()->isChecked());
        drill->listeningBox()->setChecked(false);
        drill->readAnswersBox()->setChecked(false);
        speaker.said.clear();
        speaker.prepared.clear();
        QTest::keyClick(drill, Qt::Key_Return);
        QCOMPARE(drill->fieldName()->text(), QStringLiteral("直説法単純過去 4（nous）"));
        Type(drill->answerBox(), form);
        QTest::keyClick(drill->answerBox(), Qt::Key_Return);
        QVERIFY(speaker.said.isEmpty());
        QVERIFY(speaker.prepared.isEmpty());
    }

    // After F4 the status line shows the form with its pronunciation; in the drill nothing is
    // written there, so a question heard is not given away.
    void f4WritesThePronunciationOut()
    {
        RecordingSpeaker speaker;
        TablePhonemizer phonemizer;
        phonemizer.sounds.insert(QStringLiteral("nous allâmes"), QStringLiteral("nuz alˈaːm"));
        SetProgramPhonemizer(&phonemizer);
        SpeechFixture f(speaker);
        f.frame->setCardState(WindowState::Normal);
        f.box(SimplePastNous)->setFocus();
        f.f4();
        QCOMPARE(f.frame->statusBar()->currentMessage(), QStringLiteral("nous allâmes　/nuz alˈaːm/"));

        f.frame->statusBar()->clearMessage();
        DrillWindow *drill = f.openDrill();
        drill->listeningBox()->setChecked(true);
        QTest::keyClick(drill, Qt::Key_Return);
        f.f4();
        QCOMPARE(speaker.said.size(), 3); // the card's form, the question, and the question again
        QCOMPARE(f.frame->statusBar()->currentMessage(), QString());
    }

    // Listening, an answer that sounds as the stored form is right and says so, naming what was
    // asked, with the pronunciation under it; outside listening the same answer is wrong.
    void listeningTakesWhatSoundsTheSame()
    {
        for (const bool listening : { true, false }) {
            RecordingSpeaker speaker;
            TablePhonemizer phonemizer;
            phonemizer.sounds = { { QStringLiteral("il parle"), QStringLiteral("il pˈaʁl") },
                { QStringLiteral("ils parlent"), QStringLiteral("il pˈaʁl") } };
            SetProgramPhonemizer(&phonemizer);
            SpeechFixture f(
                speaker, OneFormFile(QStringLiteral("parler"), PresentIls, QStringLiteral("ils parlent")));
            DrillWindow *drill = f.openDrill();
            drill->listeningBox()->setChecked(listening);
            QTest::keyClick(drill, Qt::Key_Return);
            Type(drill->answerBox(), QStringLiteral("il parle"));
            QTest::keyClick(drill->answerBox(), Qt::Key_Return);
            const QString verdict = drill->verdict()->text();
            QCOMPARE(verdict.contains(
                         QStringLiteral("正解（同じ発音）</b>ils parlent　直説法現在 6（ils/elles）")),
                listening);
            QVERIFY(verdict.contains(QStringLiteral("ils parlent　/il pˈaʁl/")));
            QCOMPARE(verdict.contains(QStringLiteral("不正解")), !listening);
            QTest::keyClick(drill->answerBox(), Qt::Key_Return);
            if (!listening) {
                // The form missed is asked once more before the end.
                Type(drill->answerBox(), QStringLiteral("ils parlent"));
                QTest::keyClick(drill->answerBox(), Qt::Key_Return);
                QTest::keyClick(drill->answerBox(), Qt::Key_Return);
            }
            QCOMPARE(drill->findChild<QTreeWidget *>()->topLevelItemCount(), listening ? 0 : 1);
        }
    }

    // espeak-ng's own pronunciation, through the speech module: the plural heard as the
    // singular, the participle as the person, and two tenses told apart.
    void realPhonemes()
    {
        QString failure;
        auto *module = LoadModule<speech::SpeechModule>(QStringLiteral("quillane-speech.so"), failure);
        QVERIFY2(module, qPrintable(failure));
        const std::unique_ptr<speech::Phonemizer> espeak = module->phonemizer();
        QVERIFY2(espeak, "libespeak-ng (scripts/setup-debian.sh test installs it) could not be opened");
        QVERIFY(speech::SoundsAlike(QStringLiteral("il parle"), QStringLiteral("ils parlent"), *espeak));
        QVERIFY(speech::SoundsAlike(QStringLiteral("parlé"), QStringLiteral("parlez"), *espeak));
        QVERIFY(
            !speech::SoundsAlike(QStringLiteral("nous allâmes"), QStringLiteral("nous allions"), *espeak));
        QCOMPARE(speech::PronunciationLine(QStringLiteral("nous allâmes"), espeak.get()),
            QStringLiteral("nous allâmes　/nuz alˈaːm/"));
    }

    // The desktop's speech with a service that is gone or stops answering (a socket that takes
    // the connection and never replies): after the failed request the commands are disabled
    // saying why, and come back 10 s later for the next F4.
    void aServiceThatFails_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("gone") << false << Unavailable;
        QTest::newRow("never answers")
            << true
            << QStringLiteral("音声サービスが応答しません。しばらくしてから、もう一度 F4 で試せます。");
    }
    void aServiceThatFails()
    {
        QFETCH(bool, listening);
        QFETCH(QString, toolTip);
        QTemporaryDir folder;
        const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("speechd.sock")));
        const int silent = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(silent >= 0);
        const auto closing = qScopeGuard([silent] { ::close(silent); });
        if (listening) {
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            std::copy(path.begin(), path.end(), std::begin(address.sun_path));
            QVERIFY(::bind(silent, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);
            QVERIFY(::listen(silent, 4) == 0);
        }
        qputenv("SPEECHD_ADDRESS", "unix_socket:" + path);
        SetProgramSpeaker(nullptr);
        const auto restoring = qScopeGuard([] { SetProgramSpeaker(&noSpeech); });
        FrameFixture f(OneFormFile(), true);
        auto *pronounce = f.named<QAction>(QStringLiteral("mnuEV"));
        QVERIFY(pronounce->isEnabled());
        f.frame->setCardState(WindowState::Normal);
        f.box(SimplePastNous)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QTRY_VERIFY_WITH_TIMEOUT(!pronounce->isEnabled(), 8000);
        QCOMPARE(pronounce->toolTip(), toolTip);
        QVERIFY(!f.named<QAction>(QStringLiteral("mnuEW"))->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(pronounce->isEnabled(), 12000);
    }
};

QTEST_MAIN(TestSpeechCommands)
#include "tst_speechcommands.moc"
