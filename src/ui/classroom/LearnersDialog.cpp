/*
 * Lets the user add, rename, delete and choose learners in a modal dialog. Adding, renaming and
 * deleting act at once through the drill functions and are not taken back by Cancel; only the
 * choice of the current learner waits for the dialog to be accepted. After each attempt
 * showOutcome reports a failure and rebuilds the list from what is stored, and the list's row
 * change then sets the name field and the buttons.
 */
#include "LearnersDialog.h"

#include "classroom/ClassroomMessages.h"
#include "classroom/Learners.h"
#include "drill/LearnerFiles.h"
#include "state/Views.h"
#include "ui/platform/Fonts.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillane {

namespace {

QPushButton *Button(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // In a dialog an auto-default button becomes the one Enter presses once it has the focus; this
    // leaves that place to the OK button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

LearnersDialog::LearnersDialog(Prompts &prompts, QWidget *parent) : QDialog(parent), prompts_(prompts)
{
    setObjectName(QStringLiteral("dlgLearners"));
    setWindowTitle(classroom::messages::LearnersTitle());
    setFont(fonts::PGothic(9));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstLearners"));
    list_->setMinimumSize(260, 200);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("txtLearnerName"));
    name_->setMaxLength(classroom::MostNameLength * 2);
    add_ = Button(QStringLiteral("追加"), "cmdLearnerAdd", this);
    rename_ = Button(QStringLiteral("名前を変更"), "cmdLearnerRename", this);
    delete_ = Button(QStringLiteral("削除"), "cmdLearnerDelete", this);

    auto *grid = new QGridLayout;
    grid->addWidget(list_, 0, 0, 4, 1);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(add_, 1, 1);
    grid->addWidget(rename_, 2, 1);
    grid->addWidget(delete_, 3, 1, Qt::AlignTop);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // Runs for rebuilt lists as well as for the user's moves. With no current item the name is
    // emptied and both buttons go off, so their handlers can count on a selected learner; the
    // default learner can be renamed but not deleted.
    connect(list_, &QListWidget::currentRowChanged, this, [this] {
        const QListWidgetItem *item = list_->currentItem();
        name_->setText(item ? item->text() : QString());
        delete_->setEnabled(item && selectedNumber() != classroom::DefaultLearner);
        rename_->setEnabled(item != nullptr);
    });
    connect(add_, &QPushButton::clicked, this, [this] {
        const QString name = classroom::Learners::Tidied(name_->text());
        const std::optional<QString> failure = drill::AddLearner(name);
        const classroom::Learners now = classroom::ReadLearners();
        // A learner just added is taken to be the last one read back, and is selected; after a
        // failure the selection stays where it was.
        showOutcome(failure, failure ? selectedNumber() : now.all().back().number);
    });
    connect(rename_, &QPushButton::clicked, this, [this] {
        const int number = selectedNumber();
        showOutcome(drill::RenameLearner(number, name_->text()), number);
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        const int number = selectedNumber();
        if (!prompts_.ask(classroom::messages::DeleteQuestion(list_->currentItem()->text())))
            return;
        showOutcome(drill::DeleteLearner(number), classroom::CurrentLearner().number);
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Both OK and a double click on a learner arrive here through accept.
    connect(this, &QDialog::accepted, this, [this] { classroom::ChooseLearner(selectedNumber()); });

    // Comes after the connections, because the first row change is what fills the name field and
    // sets the buttons.
    fill(classroom::CurrentLearner().number);
    // Ready for a new learner's name.
    name_->setFocus(Qt::OtherFocusReason);
}

void LearnersDialog::fill(int number)
{
    list_->clear();
    const classroom::Learners learners = classroom::ReadLearners();
    for (const classroom::Learner &learner : learners.all()) {
        auto *item = new QListWidgetItem(learner.name, list_);
        // The number must be on the item before it becomes current: the row-change handler reads
        // it through selectedNumber to decide on the delete button.
        item->setData(Qt::UserRole, learner.number);
        if (learner.number == number)
            list_->setCurrentItem(item);
    }
    // When `number` is no longer among the learners, the first one is selected instead.
    if (!list_->currentItem())
        list_->setCurrentRow(0);
}

int LearnersDialog::selectedNumber() const
{
    // The number is read from the item, so it does not depend on the row or the name.
    const QListWidgetItem *item = list_->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : classroom::DefaultLearner;
}

void LearnersDialog::showOutcome(const std::optional<QString> &failure, int number)
{
    if (failure)
        prompts_.inform(*failure);
    fill(number);
}

void ShowLearnersDialog(QWidget *parent, Prompts &prompts, const std::function<void()> &changed)
{
    const int before = classroom::CurrentLearner().number;
    LearnersDialog dialog(prompts, parent);
    dialog.exec();
    // The current learner is compared, not the dialog's result: OK on the learner who was already
    // current calls nothing.
    if (classroom::CurrentLearner().number != before)
        changed();
}

} // namespace quillane
