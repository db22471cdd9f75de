#pragma once

#include <QString>

// Cut, Copy and Paste of the Edit menu, between the focused card box and the clipboard.
namespace quillane {

// The text box that the Edit commands act on.
class TextTarget {
public:
    virtual ~TextTarget() = default;
    virtual QString selectedText() const = 0;
    // Replaces the selection (or inserts at the caret); the caret ends after the new text.
    virtual void replaceSelection(const QString &text) = 0;
};

// The system clipboard's plain text.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
};

// Without a target (no active window, the list active, a button focused) nothing happens.
void CutCommand(TextTarget *target, Clipboard &clipboard);
void CopyCommand(TextTarget *target, Clipboard &clipboard);
void PasteCommand(TextTarget *target, Clipboard &clipboard);

} // namespace quillane
