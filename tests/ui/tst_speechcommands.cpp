#include "FrameFixture.h"

#include "speech/Speech.h"
#include "state/UserSettings.h"
#include "ui/drill/DrillWindow.h"
#include "ui/find/FindWindow.h"
#include "ui/platform/Speech.h"
#include "verbfile/RecordCodec.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QRadioButton>
#include <QTableView>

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

// aller with one form to ask: nous allâmes.
QByteArray AllerFile()
{
    return FileOfVerbs(
        { { { 0, QStringLiteral("aller") }, { SimplePastNous, QStringLiteral("nous allâmes") } } });
}

struct SpeechFixture : FrameFixture {
    explicit SpeechFixture(RecordingSpeaker &speaker)
        : FrameFixture((SetProgramSpeaker(&speaker), AllerFile()), true)
    {
    }
    ~SpeechFixture() { SetProgramSpeaker(&noSpeech); }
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
    void init() { UserSettings().clear(); }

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
        UserSettings().setValue(QStringLiteral("drill/listening"), true);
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
        QVERIFY(UserSettings().value(QStringLiteral("drill/listening")).toBool());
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
};

QTEST_MAIN(TestSpeechCommands)
#include "tst_speechcommands.moc"
