#pragma once

#include "speech/Voices.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace quillane {

// 編集 › 発音の設定: the French voices the speech service offers, listed as the dialog opens (a
// busy line until they come), 試聴 to hear the one selected, and the pace of every reading. OK
// keeps both; キャンセル neither.
class VoiceDialog : public QDialog {
    Q_OBJECT

public:
    explicit VoiceDialog(QWidget *parent = nullptr);

    QListWidget *voices() const { return voices_; }
    QLabel *busyLine() const { return busy_; }
    QPushButton *tryButton() const { return try_; }
    QRadioButton *slowPace() const { return slow_; }
    // The voice selected: the first row leaves it to the program's best choice.
    speech::VoiceChoice selected() const;

private:
    void showVoices(const QList<speech::Voice> &french);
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
