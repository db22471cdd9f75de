/*
 * Attaches an event filter to a line box. The accent key goes to CycleAccent(), which replaces the
 * letter before the caret; a context menu request opens the box's standard menu with the palette
 * added. Both events end in the filter, and the others go on to the box.
 */
#include "FrenchTyping.h"

#include "ui/platform/AccentCycle.h"
#include "ui/platform/FrenchPalette.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <memory>
#include <optional>

namespace quillane {

namespace {

// The accent key and the palette for the box it watches, which owns it.
class FrenchTyping : public QObject {
public:
    explicit FrenchTyping(QLineEdit *box) : QObject(box), box_(box) { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != box_)
            return false;
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() != AccentKey || key->modifiers() != Qt::NoModifier)
                return false;
            CycleAccent(*box_);
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            // The caller owns this menu. exec() returns once it has closed, so it is deleted here
            // together with the palette, its child.
            const std::unique_ptr<QMenu> menu(box_->createStandardContextMenu());
            menu->addSeparator();
            AddFrenchPalette(*menu, *box_);
            menu->exec(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        return false;
    }

private:
    QLineEdit *box_;
};

} // namespace

void CycleAccent(QLineEdit &box)
{
    const int caret = box.cursorPosition();
    // At caret 0 the index below would be -1.
    if (caret == 0 || box.hasSelectedText())
        return;
    const std::optional<QChar> next = NextAccentForm(box.text().at(caret - 1));
    if (!next)
        return;
    // Selecting the letter makes insert() replace it: with the caret at 3, character 2 is swapped
    // and the caret ends at 3 again.
    box.setSelection(caret - 1, 1);
    box.insert(QString(*next));
}

void AddFrenchPalette(QMenu &menu, QLineEdit &box)
{
    auto *palette = new FrenchPalette(&menu);
    QObject::connect(palette, &FrenchPalette::letterChosen, &box, &QLineEdit::insert);
    menu.addAction(palette);
}

void TypeFrenchIn(QLineEdit *box)
{
    if (box)
        box->installEventFilter(new FrenchTyping(box));
}

} // namespace quillane
