#pragma once

#include "speech/Voices.h"
#include "ui/frame/ChildWindow.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace quillane {

// 編集 › 発音の設定: the French voices the speech service offers, listed as the dialog opens (a
// busy line until they come), 試聴 to hear the one selected, and the pace of every reading. OK
// keeps both; キャンセル neither.
class VoiceDialog : public QDialog, public ChildWindow {
    Q_OBJECT
    Q_INTERFACES(quillane::ChildWindow)

public:
    explicit VoiceDialog(QWidget *parent = nullptr);

    HelpTopic helpTopic() const override { return HelpTopic::Speech; }

    QListWidget *voices() const { return voices_; }
    QLabel *busyLine() const { return busy_; }
    QPushButton *tryButton() const { return try_; }
    QRadioButton *slowPace() const { return slow_; }
    // The voice selected: the first row leaves it to the program's best choice.
    speech::VoiceChoice selected() const;
    // The French voices, once the service has named them, the kept one selected.
    void showVoices(const QList<speech::Voice> &french);

private:
    void keep();

    QLabel *busy_;
    QListWidget *voices_;
    QPushButton *try_;
    QRadioButton *normal_;
    QRadioButton *slow_;
    QList<speech::Voice> french_;
};

// Opens the dialog over `parent`.
void ShowVoiceDialog(QWidget *parent);

} // namespace quillane
