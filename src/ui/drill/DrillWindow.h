#pragma once

#include "drill/Choices.h"
#include "drill/Drill.h"
#include "judge/Verdict.h"
#include "speech/Speech.h"
#include "ui/frame/ChildWindow.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;

namespace quillane {

class PacingBox;
class PersonsBox;
class VerbBox;

// The drill window: the set-up (which records and fields, how many questions), one question at
// a time with its verdict, and the end with the counts and the forms missed. The drill itself
// (the choice, the verdict, the progress file) is the core's.
class DrillWindow : public QWidget, public ChildWindow {
    Q_OBJECT
    Q_INTERFACES(quillane::ChildWindow)

public:
    explicit DrillWindow(QWidget *parent = nullptr);

    // 開始: starts a drill as the set-up says. False when none started.
    bool start();
    // 間違えた問題をもう一度.
    void again();
    // Escape: ends the drill, showing the end.
    void stop();

    enum class Page { Setup, Question, End };
    Page page() const;

    const drill::Drill &drill() const { return drill_; }

    // The set-up.
    QRadioButton *allRecords() const { return all_; }
    QRadioButton *shownRecord() const { return shown_; }
    QRadioButton *numberedRecords() const { return numbered_; }
    QSpinBox *fromNumber() const { return from_; }
    QSpinBox *toNumber() const { return to_; }
    QCheckBox *fieldGroup(int group) const { return groups_.at(static_cast<std::size_t>(group)); }
    QSpinBox *questionCount() const { return count_; }
    QPushButton *startButton() const { return startButton_; }
    // The schedule's choices.
    PacingBox *pacingBox() const { return pacing_; }
    // How the forms the set-up chose stand today.
    QLabel *formCounts() const { return forms_; }
    // The set-up's speech choices; the pace is every reading's, 発音 included.
    QCheckBox *readAnswersBox() const { return readAnswers_; }
    QCheckBox *listeningBox() const { return listening_; }
    QRadioButton *slowPace() const { return slow_; }
    // A question and its verdict.
    QLabel *infinitive() const { return infinitive_; }
    QLabel *fieldName() const { return fieldName_; }
    VerbBox *answerBox() const { return answer_; }
    QLabel *verdict() const { return verdict_; }
    // Under the verdict of a form missed once too often.
    QLabel *leechNote() const { return leech_; }
    // 表を開く, shown under an answer right by the reference where the table's form differs.
    QPushButton *openTableButton() const { return openTable_; }
    // もう一度聞く, shown while listening.
    QPushButton *hearButton() const { return hear_; }
    // The guide's section on speech from the set-up's speech choices, else the drill's.
    HelpTopic helpTopic() const override;
    // What 発音 reads here: the question's form while listening or once judged, else the answer
    // typed so far.
    QString spokenText() const override;
    // The answer box while it takes an answer.
    TextTarget *editTarget() override;
    // The end.
    QLabel *counts() const { return counts_; }
    QTreeWidget *missedList() const { return missed_; }
    QPushButton *againButton() const { return againButton_; }

signals:
    // 表を開く: the box the question asked, on the card.
    void openBoxOnCard(int record, int field);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildSetup();
    QWidget *buildQuestion();
    QWidget *buildEnd();
    void applyChoices(const drill::Choices &choices);
    drill::Choices choices() const;
    void showCounts();
    void enterInAnswer();
    void showQuestion();
    void showEnd();
    void readyReference();
    void showVerdict(const judge::Judgement &judgement, const drill::Question &asked, bool heardAlike);
    QWidget *buildSpeech(QWidget *page);
    void showSpeechState();
    void keepSpeech();
    void hearQuestion();

    drill::Drill drill_;
    QStackedWidget *pages_ = nullptr;
    QRadioButton *all_ = nullptr;
    QRadioButton *shown_ = nullptr;
    QRadioButton *numbered_ = nullptr;
    QSpinBox *from_ = nullptr;
    QSpinBox *to_ = nullptr;
    std::array<QCheckBox *, drill::FieldGroups().size()> groups_ {};
    QSpinBox *count_ = nullptr;
    PacingBox *pacing_ = nullptr;
    PersonsBox *persons_ = nullptr;
    QLabel *forms_ = nullptr;
    QPushButton *startButton_ = nullptr;
    speech::Choices speech_;
    QCheckBox *readAnswers_ = nullptr;
    QCheckBox *listening_ = nullptr;
    QRadioButton *normal_ = nullptr;
    QRadioButton *slow_ = nullptr;
    QPushButton *hear_ = nullptr;
    QLabel *position_ = nullptr;
    QLabel *infinitive_ = nullptr;
    QLabel *fieldName_ = nullptr;
    VerbBox *answer_ = nullptr;
    QLabel *verdict_ = nullptr;
    QLabel *leech_ = nullptr;
    QPushButton *openTable_ = nullptr;
    QLabel *counts_ = nullptr;
    QTreeWidget *missed_ = nullptr;
    QPushButton *againButton_ = nullptr;
};

} // namespace quillane
