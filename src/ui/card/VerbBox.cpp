#include "VerbBox.h"

#include "state/Messages.h"
#include "ui/platform/FrenchTyping.h"
#include "verbfile/CodePage.h"
#include "verbfile/VerbRecord.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>

#include <algorithm>

namespace quillane {

namespace {

// Composes what is typed (NFC) and refuses what the code page cannot hold and control characters.
class StorableTextValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        QString composed = input.normalized(QString::NormalizationForm_C);
        if (!codepage::CanType(composed))
            return Invalid; // the box beeps on inputRejected
        if (composed != input) {
            pos = std::clamp<int>(
                pos - static_cast<int>(input.size() - composed.size()), 0, static_cast<int>(composed.size()));
            input = composed;
        }
        return Acceptable;
    }
};

bool IsMenuClipboardKey(const QKeyEvent *key)
{
    const QKeyCombination combination = key->keyCombination();
    return combination == QKeyCombination(Qt::ControlModifier, Qt::Key_X)
        || combination == QKeyCombination(Qt::ControlModifier, Qt::Key_C)
        || combination == QKeyCombination(Qt::ControlModifier, Qt::Key_V);
}

} // namespace

VerbBox::VerbBox(int index, QWidget *parent) : QLineEdit(parent), index_(index)
{
    setObjectName(QStringLiteral("verbo_%1").arg(index));
    setValidator(new StorableTextValidator(this));
    // What the box shows is what is saved: no more than the field holds. Typing past it, or a
    // paste cut to fit, beeps like a refused character.
    setMaxLength(FieldLength);
    setToolTip(messages::BoxToolTip());
    connect(this, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
}

void VerbBox::undoEdit()
{
    undo();
    placeCaretAfterUndo();
}

void VerbBox::redoEdit()
{
    redo();
    placeCaretAfterUndo();
}

void VerbBox::placeCaretAfterUndo()
{
    // Undoing an accent turn brings the letter back selected, so the next key would replace it:
    // the caret goes after it instead, with nothing selected.
    if (!hasSelectedText())
        return;
    const int end = selectionEnd();
    deselect();
    setCursorPosition(end);
}

void VerbBox::selectWord()
{
    const QString content = text();
    qsizetype length = content.size();
    while (length > 0 && content.at(length - 1) == u' ')
        --length;
    if (length > 0)
        setSelection(0, static_cast<int>(length));
    else
        setCursorPosition(0);
}

bool VerbBox::event(QEvent *event)
{
    // Ctrl+X, Ctrl+C and Ctrl+V belong to the frame's Edit menu, not to the box.
    if (event->type() == QEvent::ShortcutOverride && IsMenuClipboardKey(static_cast<QKeyEvent *>(event))) {
        event->ignore();
        return false;
    }
    return QLineEdit::event(event);
}

void VerbBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason)
        selectWord();
}

void VerbBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Left for another control, the box shows its text from the start, not from the caret on;
    // a menu or another window opened over it leaves it as it was.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        setCursorPosition(0);
}

void VerbBox::keyPressEvent(QKeyEvent *event)
{
    // An Enter that confirms a composition belongs to the input method, not to the card.
    const bool composing = !composition_.isEmpty();
    if (event->key() == AccentKey && event->modifiers() == Qt::NoModifier && !composing) {
        cycleAccent();
        event->accept();
        return;
    }
    if (!composing && (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))) {
        if (event->matches(QKeySequence::Undo) && !isUndoAvailable())
            emit nothingToUndo();
        else if (event->matches(QKeySequence::Undo))
            undoEdit();
        else
            redoEdit();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !composing)
        emit enterPressed(index_);
}

void VerbBox::cycleAccent()
{
    CycleAccent(*this);
}

void VerbBox::inputMethodEvent(QInputMethodEvent *event)
{
    QLineEdit::inputMethodEvent(event);
    composition_ = event->preeditString();
}

void VerbBox::commitComposition()
{
    if (composition_.isEmpty())
        return;
    QGuiApplication::inputMethod()->commit();
    if (composition_.isEmpty())
        return; // the input method confirmed it
    // The input method did not answer at once: confirm its text ourselves and let it go.
    QInputMethodEvent confirm;
    confirm.setCommitString(composition_);
    inputMethodEvent(&confirm);
    QGuiApplication::inputMethod()->reset();
}

void VerbBox::discardComposition()
{
    if (composition_.isEmpty())
        return;
    QInputMethodEvent drop;
    inputMethodEvent(&drop);
    QGuiApplication::inputMethod()->reset();
}

std::unique_ptr<QMenu> VerbBox::createBoxMenu()
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The menu's Undo and Redo leave the caret as the keys do. The standard menu names its
    // items only by their text, which ends with the key that does the same.
    const auto endsWithKey = [](const QAction *action, QKeySequence::StandardKey key) {
        return action->text().endsWith(u'\t' + QKeySequence(key).toString(QKeySequence::NativeText));
    };
    for (QAction *action : menu->actions()) {
        const bool isUndo = endsWithKey(action, QKeySequence::Undo);
        if (!isUndo && !endsWithKey(action, QKeySequence::Redo))
            continue;
        action->disconnect(this);
        connect(action, &QAction::triggered, this, isUndo ? &VerbBox::undoEdit : &VerbBox::redoEdit);
    }
    return menu;
}

void VerbBox::contextMenuEvent(QContextMenuEvent *event)
{
    std::unique_ptr<QMenu> menu = createBoxMenu();
    menu->addSeparator();
    AddFrenchPalette(*menu, *this);
    menu->exec(event->globalPos());
}

} // namespace quillane
