/*
 * Moves plain text between a TextTarget and a Clipboard, each command checking for a null target
 * before touching either.
 */
#include "EditCommands.h"

#include <QLineEdit>

namespace quillane {

QString LineEditTarget::selectedText() const
{
    return box_->selectedText();
}

void LineEditTarget::replaceSelection(const QString &text)
{
    // insert() deletes the selection first, so an empty string just removes it.
    box_->insert(text);
}

void CutCommand(TextTarget *target, Clipboard &clipboard)
{
    if (!target || target->readOnly())
        return;
    // Copied before the replacement, which takes the selection away.
    clipboard.setText(target->selectedText());
    target->replaceSelection(QString());
}

void CopyCommand(TextTarget *target, Clipboard &clipboard)
{
    if (target)
        clipboard.setText(target->selectedText());
}

void PasteCommand(TextTarget *target, Clipboard &clipboard)
{
    if (target && !target->readOnly())
        target->replaceSelection(clipboard.text());
}

} // namespace quillane
