#include "FrameFixture.h"

#include "speech/Voices.h"
#include "state/Settings.h"
#include "ui/drill/DrillWindow.h"
#include "ui/platform/ProgramSpeech.h"
#include "ui/voice/VoiceDialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace quillane;
using speech::Voice;
using speech::VoiceChoice;

namespace {

const Voice Espeak { QStringLiteral("espeak-ng"), QStringLiteral("French (France)"), QStringLiteral("fr-FR"),
    QStringLiteral("none") };
const Voice Fr1 { QStringLiteral("espeak-ng-mbrola"), QStringLiteral("mb-fr1"), QStringLiteral("fr"), {} };
const Voice Fr4 { QStringLiteral("espeak-ng-mbrola"), QStringLiteral("mb-fr4"), QStringLiteral("fr"), {} };

void Press(VoiceDialog &dialog, QDialogButtonBox::StandardButton which)
{
    dialog.findChild<QDialogButtonBox *>()->button(which)->click();
}

} // namespace

class TestVoiceDialog : public QObject {
    Q_OBJECT

private slots:
    void init() { QFile::remove(settings::FilePath()); }

    // Busy until the voices come; then the kept voice is selected, and OK keeps the one chosen
    // with the pace, which the drill's readings share; キャンセル keeps nothing.
    void choosesAndKeeps()
    {
        KeepVoice({ Fr1.module, Fr1.name });
        VoiceDialog dialog;
        QCOMPARE(dialog.busyLine()->text(), QStringLiteral("音声を調べています…"));
        QVERIFY(!dialog.tryButton()->isEnabled());
        dialog.showVoices({ Espeak, Fr1, Fr4 });
        QVERIFY(dialog.busyLine()->isHidden());
        QCOMPARE(dialog.voices()->count(), 4);
        QCOMPARE(dialog.voices()->item(0)->text(), QStringLiteral("自動（いちばんよい音声）"));
        QCOMPARE(dialog.selected(), (VoiceChoice { Fr1.module, Fr1.name }));
        dialog.voices()->setCurrentRow(3);
        dialog.slowPace()->setChecked(true);
        Press(dialog, QDialogButtonBox::Ok);
        QCOMPARE(KeptVoice(), (VoiceChoice { Fr4.module, Fr4.name }));
        QCOMPARE(KeptSpeechChoices().pace, speech::Pace::Slow);

        VoiceDialog again;
        again.showVoices({ Espeak, Fr1, Fr4 });
        QVERIFY(again.slowPace()->isChecked());
        again.voices()->setCurrentRow(0);
        Press(again, QDialogButtonBox::Cancel);
        QCOMPARE(KeptVoice(), (VoiceChoice { Fr4.module, Fr4.name }));
    }

    // The pace is one choice with the drill's: kept in the dialog, an open drill shows it.
    void onePaceWithTheDrill()
    {
        FrameFixture f(1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
        DrillWindow *drill = f.frame->drillWindow();
        QVERIFY(!drill->slowPace()->isChecked());
        VoiceDialog dialog;
        dialog.slowPace()->setChecked(true);
        Press(dialog, QDialogButtonBox::Ok);
        QVERIFY(drill->slowPace()->isChecked());
        QCOMPARE(KeptSpeechChoices().pace, speech::Pace::Slow);
    }

    // A kept voice the service no longer offers leaves the choice to the program, saying
    // nothing; a service with no French voice says what to install in place of the list.
    void aVoiceGoneAndNone()
    {
        KeepVoice({ Fr4.module, Fr4.name });
        VoiceDialog dialog;
        dialog.showVoices({ Espeak, Fr1 });
        QCOMPARE(dialog.voices()->currentRow(), 0);
        QCOMPARE(dialog.selected(), VoiceChoice());
        Press(dialog, QDialogButtonBox::Ok);
        QCOMPARE(KeptVoice(), VoiceChoice());

        VoiceDialog none;
        none.showVoices({});
        QCOMPARE(none.voices()->count(), 0);
        QVERIFY(!none.tryButton()->isEnabled());
        QCOMPARE(none.busyLine()->text(),
            QStringLiteral(
                "フランス語の音声がありません。espeak-ng か MBROLA のフランス語音声を入れてください。"));
    }
};

QTEST_MAIN(TestVoiceDialog)
#include "tst_voicedialog.moc"
