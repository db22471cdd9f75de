#pragma once

#include "ui/frame/ChildWindow.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace quillane {

class Prompts;

// 練習 › 学習者: the table's learners, the drilling one selected. A name typed in the box is
// added as a new learner or given to the one selected; 削除 asks, then deletes the learner and
// their drill files. OK makes the learner selected the one who drills.
class LearnersDialog : public QDialog, public ChildWindow {
    Q_OBJECT
    Q_INTERFACES(quillane::ChildWindow)

public:
    explicit LearnersDialog(Prompts &prompts, QWidget *parent = nullptr);

    HelpTopic helpTopic() const override { return HelpTopic::Drill; }

    QListWidget *learners() const { return list_; }
    QLineEdit *nameBox() const { return name_; }
    QPushButton *addButton() const { return add_; }
    QPushButton *renameButton() const { return rename_; }
    QPushButton *deleteButton() const { return delete_; }

private:
    // The list as the learners file has it now, `number` selected.
    void fill(int number);
    int selectedNumber() const;
    // Tells what went wrong, if anything; then the list shows the file, `number` selected.
    void showOutcome(const std::optional<QString> &failure, int number);

    Prompts &prompts_;
    QListWidget *list_;
    QLineEdit *name_;
    QPushButton *add_;
    QPushButton *rename_;
    QPushButton *delete_;
};

// Opens the dialog over `parent`; `changed` runs once another learner is chosen.
void ShowLearnersDialog(QWidget *parent, Prompts &prompts, const std::function<void()> &changed);

} // namespace quillane
