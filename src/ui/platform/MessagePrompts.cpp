#include "MessagePrompts.h"

#include "state/Messages.h"

#include <QInputDialog>
#include <QMessageBox>

namespace quillane {

namespace {

QMessageBox::StandardButton Show(QWidget *parent, const QString &text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(QMessageBox::NoIcon, messages::AppTitle(), text, buttons, parent);
    // A message names files and quotes values as they are: a name such as "<b>x</b><img src=…>"
    // must read as those characters, never be drawn as markup nor load what it names.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void MessagePrompts::inform(const QString &text)
{
    Show(parent_, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool MessagePrompts::ask(const QString &text)
{
    return Show(parent_, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

Answer MessagePrompts::askYesNoCancel(const QString &text)
{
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

std::optional<int> MessagePrompts::askNumber(const QString &text, int lowest, int highest, int proposed)
{
    bool given = false;
    const int number
        = QInputDialog::getInt(parent_, messages::AppTitle(), text, proposed, lowest, highest, 1, &given);
    if (!given)
        return std::nullopt;
    return number;
}

} // namespace quillane
