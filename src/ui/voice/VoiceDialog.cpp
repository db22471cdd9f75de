/*
 * Lets the user pick a French voice and a reading pace, try them, and keep them with OK. The
 * constructor builds the dialog with the list and the try button disabled, then asks for the
 * voices; showVoices() fills and enables them when the answer comes. french_ holds the voices in
 * list order, one behind the rows because row 0 is the automatic choice, and while it is empty no
 * voice can be kept. Settings are written in keep() alone.
 */
#include "VoiceDialog.h"

#include "ui/platform/Fonts.h"
#include "ui/platform/ProgramSpeech.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quillane {

namespace {

const QString Sample = QStringLiteral("Bonjour, je m'appelle Quillane.");

} // namespace

VoiceDialog::VoiceDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgVoice"));
    setWindowTitle(QStringLiteral("発音の設定"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("フランス語の音声:"), this));
    busy_ = new QLabel(QStringLiteral("音声を調べています…"), this);
    busy_->setObjectName(QStringLiteral("lblVoiceBusy"));
    layout->addWidget(busy_);
    voices_ = new QListWidget(this);
    voices_->setObjectName(QStringLiteral("lstVoices"));
    voices_->setFont(fonts::Latin(10));
    voices_->setMinimumSize(360, 200);
    voices_->setEnabled(false);
    layout->addWidget(voices_, 1);

    auto *pace = new QHBoxLayout;
    pace->addWidget(new QLabel(QStringLiteral("速さ"), this));
    normal_ = new QRadioButton(QStringLiteral("ふつう"), this);
    slow_ = new QRadioButton(QStringLiteral("ゆっくり"), this);
    const speech::Choices choices = KeptSpeechChoices();
    (choices.pace == speech::Pace::Slow ? slow_ : normal_)->setChecked(true);
    pace->addWidget(normal_);
    pace->addWidget(slow_);
    pace->addStretch();
    try_ = new QPushButton(QStringLiteral("試聴"), this);
    try_->setObjectName(QStringLiteral("cmdVoiceTry"));
    // Push buttons in a dialog are auto-default unless told otherwise; with that off, Enter is not
    // taken by this button.
    try_->setAutoDefault(false);
    try_->setEnabled(false);
    pace->addWidget(try_);
    layout->addLayout(pace);
    // Uses the voice and pace as they stand in the dialog, before either is kept.
    connect(try_, &QPushButton::clicked, this, [this] {
        SayWithVoice(speech::French(Sample, slow_->isChecked() ? speech::Pace::Slow : speech::Pace::Normal),
            selected());
    });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    // The choices are stored before the dialog closes, so they are in place when exec() returns.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        keep();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Asked for once every widget exists, because showVoices() writes to the busy line, the list
    // and the try button.
    ListFrenchVoices(this, [this](const QList<speech::Voice> &french) { showVoices(french); });
    // A service that cannot be reached, or stops answering, says so in place of the list.
    connect(&ProgramSpeechNews(), &SpeechNews::availabilityChanged, this, [this] {
        // Once voices are listed, a change of availability leaves the dialog as it is.
        if (french_.isEmpty() && !ProgramSpeaker().available())
            busy_->setText(speech::SpeechCommandState(ProgramSpeaker()).toolTip);
    });
}

speech::VoiceChoice VoiceDialog::selected() const
{
    // Row -1 (nothing current) and row 0 (automatic) both give the default choice. With three
    // voices, rows 1 to 3 are valid and row 3 reads index 2.
    const int row = voices_->currentRow();
    if (row < 1 || row > french_.size())
        return {};
    const speech::Voice &voice = french_.at(row - 1);
    return { voice.module, voice.name };
}

void VoiceDialog::showVoices(const QList<speech::Voice> &french)
{
    // With no voices the busy line stays, now saying what is lacking, and the list and the try
    // button remain disabled. Otherwise rows are appended without clearing, so the list must be
    // empty on entry for rows and french_ to match.
    french_ = french;
    if (french.isEmpty()) {
        busy_->setText(speech::LackText(speech::Lack::FrenchVoice));
        return;
    }
    busy_->hide();
    voices_->addItem(QStringLiteral("自動（いちばんよい音声）"));
    const speech::VoiceChoice kept = KeptVoice();
    int current = 0;
    for (const speech::Voice &voice : french) {
        voices_->addItem(speech::VoiceLabel(voice));
        // The row just added is count() - 1: 1 for the first voice, after the automatic row. A
        // kept voice that is not offered leaves row 0 selected.
        if (!kept.isDefault() && kept == speech::VoiceChoice { voice.module, voice.name })
            current = voices_->count() - 1;
    }
    voices_->setCurrentRow(current);
    voices_->setEnabled(true);
    try_->setEnabled(true);
    // Comes after enabling, since a disabled widget cannot take the focus.
    voices_->setFocus();
}

void VoiceDialog::keep()
{
    // Nothing listed yet: the voice stays as it was.
    if (!french_.isEmpty())
        KeepVoice(selected());
    // The kept choices are read first so that only the pace changes. It is stored even when no
    // voice was listed.
    speech::Choices choices = KeptSpeechChoices();
    choices.pace = slow_->isChecked() ? speech::Pace::Slow : speech::Pace::Normal;
    KeepSpeechChoices(choices);
}

void ShowVoiceDialog(QWidget *parent)
{
    VoiceDialog dialog(parent);
    dialog.exec();
}

} // namespace quillane
