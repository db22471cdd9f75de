#include "VerbBox.h"

#include "verbfile/CodePage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QValidator>

namespace quillane {

namespace {

// Composes what is typed (NFC) and refuses what the code page cannot hold.
class StorableTextValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        QString composed = input.normalized(QString::NormalizationForm_C);
        if (!codepage::CanEncode(composed)) {
            QApplication::beep();
            return Invalid;
        }
        if (composed != input) {
            pos = std::clamp<int>(pos - int(input.size() - composed.size()), 0, int(composed.size()));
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
}

void VerbBox::selectWord()
{
    const QString content = text();
    qsizetype length = content.size();
    while (length > 0 && content.at(length - 1) == u' ')
        --length;
    if (length > 0)
        setSelection(0, int(length));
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

void VerbBox::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit enterPressed(index_);
}

} // namespace quillane
