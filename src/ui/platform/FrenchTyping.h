#pragma once

#include <Qt>

class QLineEdit;
class QMenu;

// Typing French wherever it is typed, as on the card: the accent key turns the letter before the
// caret into its next accented form, and a box's right-click menu ends with the palette of
// French letters.
namespace quillane {

inline constexpr Qt::Key AccentKey = Qt::Key_F2;

// Turns the letter before `box`'s caret into its next accented form, as one edit of the box so
// that undo brings the letter back. Nothing at the start, over a selection, or after a letter
// without accented forms.
void CycleAccent(QLineEdit &box);

// Ends `menu` with the palette, a letter chosen from it typed into `box` at its caret.
void AddFrenchPalette(QMenu &menu, QLineEdit &box);

// Gives `box` (a line box where French is typed, outside the card) the accent key and the
// palette. Nothing for no box.
void TypeFrenchIn(QLineEdit *box);

} // namespace quillane
