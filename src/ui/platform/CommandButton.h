#pragma once

#include <QPushButton>

namespace quillane {

// A push button that Enter presses as Space does, as a focused command button does on every
// desktop: a whole verb can then be typed and stored with Enter alone.
class CommandButton : public QPushButton {
    Q_OBJECT

public:
    CommandButton(const QString &text, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace quillane
