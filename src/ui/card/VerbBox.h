#pragma once

#include "ui/platform/EditCommands.h"

#include <QLineEdit>

#include <memory>

namespace quillane {

// One of the card's 53 boxes. It takes text in composed form and refuses, with a beep, any
// character the data file cannot store and anything past the field's 20 characters; text set
// from a record is never refused. Focus from
// the keyboard or the program selects the word without its trailing blanks.
class VerbBox : public QLineEdit, public TextTarget {
    Q_OBJECT

public:
    VerbBox(int index, QWidget *parent);
    int index() const { return index_; }

    // Selects from 0 over the text without its trailing blanks (a box of blanks: nothing at 0).
    void selectWord();

    // Turns the letter before the caret into its next accented form (the accent key, F2).
    void cycleAccent();
    // Inserts `text` at the caret, replacing the selection.
    void insertLetter(const QString &text) { insert(text); }

    // Undo and redo from the keys and the box's menu.
    void undoEdit();
    void redoEdit();
    // The box's right-click menu without the palette.
    std::unique_ptr<QMenu> createBoxMenu();

    // Text an input method is still composing in the box.
    const QString &composition() const { return composition_; }
    // Takes the composition into the box as if the input method had confirmed it.
    void commitComposition();
    // Drops the composition, leaving the box's text as it was.
    void discardComposition();
    QString selectedText() const override { return QLineEdit::selectedText(); }
    void replaceSelection(const QString &text) override { insert(text); }

signals:
    // Enter was pressed in the box (after the box itself has seen it).
    void enterPressed(int index);
    // Ctrl+Z was pressed with nothing left to undo in the box.
    void nothingToUndo();

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void placeCaretAfterUndo();

    int index_;
    QString composition_;
};

} // namespace quillane
