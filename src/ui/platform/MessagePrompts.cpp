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
    if (answers_.empty())
        qFatal("a question was asked that the test did not answer");
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

} // namespace quillane
