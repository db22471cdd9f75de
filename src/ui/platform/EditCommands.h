#pragma once

#include <QString>

class QLineEdit;

// Cut, Copy and Paste of the Edit menu, between what the window in front offers and the clipboard.
namespace quillane {

// The text box that the Edit commands act on.
class TextTarget {
public:
    virtual ~TextTarget() = default;
    virtual QString selectedText() const = 0;
    // Replaces the selection (or inserts at the caret); the caret ends after the new text.
    virtual void replaceSelection(const QString &text) = 0;
    // Read only: Copy takes its text, Cut and Paste change nothing.
    virtual bool readOnly() const { return false; }
};

// A view copied from and never typed into, such as a table of results.
class CopySource : public TextTarget {
public:
    void replaceSelection(const QString &) override { }
    bool readOnly() const override { return true; }
};

// A plain text box as the Edit commands' target.
class LineEditTarget : public TextTarget {
public:
    explicit LineEditTarget(QLineEdit *box) : box_(box) { }
    QString selectedText() const override;
    void replaceSelection(const QString &text) override;

private:
    QLineEdit *box_;
};

// The system clipboard's plain text.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
};

// Without a target (no window in front, the list in front, a button focused) nothing happens; on
// a read-only one only Copy does.
void CutCommand(TextTarget *target, Clipboard &clipboard);
void CopyCommand(TextTarget *target, Clipboard &clipboard);
void PasteCommand(TextTarget *target, Clipboard &clipboard);

} // namespace quillane
