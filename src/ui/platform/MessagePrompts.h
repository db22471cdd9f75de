#pragma once

#include "state/Views.h"

class QWidget;

namespace quillane {

// The program's modal message boxes: caption "Quillane", no icon, OK or Yes/No with Yes the
// default, or Yes/No/Cancel.
class MessagePrompts : public Prompts {
public:
    explicit MessagePrompts(QWidget *parent = nullptr) : parent_(parent) { }

    void inform(const QString &text) override;
    bool ask(const QString &text) override;
    Answer askYesNoCancel(const QString &text) override;
    std::optional<int> askNumber(const QString &text, int lowest, int highest, int proposed) override;

private:
    QWidget *parent_;
};

} // namespace quillane
