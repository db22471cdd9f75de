#include "EditCommands.h"

namespace quillane {

void CutCommand(TextTarget *target, Clipboard &clipboard)
{
    if (!target || target->readOnly())
        return;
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
