#include "MessagePrompts.h"

#include "state/Messages.h"

#include <QMessageBox>

namespace quillane {

namespace {

QMessageBox::StandardButton Show(QWidget *parent, const QString &text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(QMessageBox::NoIcon, messages::AppTitle(), text, buttons, parent);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void MessagePrompts::inform(const QString &text)
{
    shown_ << text;
    if (!automatic_)
        Show(parent_, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool MessagePrompts::ask(const QString &text)
{
    shown_ << text;
    if (!automatic_)
        return Show(parent_, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
    const Answer answer = nextAnswer();
    if (answer == Answer::Cancel)
        qFatal("a Yes/No question was answered Cancel");
    return answer == Answer::Yes;
}

Answer MessagePrompts::askYesNoCancel(const QString &text)
{
    shown_ << text;
    if (automatic_)
        return nextAnswer();
    // With a Cancel button, Escape and the close box answer Cancel.
    switch (Show(parent_, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

Answer MessagePrompts::nextAnswer()
{
    if (answers_.empty())
        qFatal("a question was asked that the test did not answer");
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

} // namespace quillane
