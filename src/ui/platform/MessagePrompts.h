#pragma once

#include "state/Views.h"

#include <QStringList>

#include <deque>

class QWidget;

namespace quillane {

// The program's modal message boxes: caption "Quillane", no icon, OK or Yes/No with Yes the
// default, or Yes/No/Cancel. A test can answer them instead: once it has queued answers (or asked for
// automatic answers) no dialog is shown, and every text is kept in `shown`.
class MessagePrompts : public Prompts {
public:
    explicit MessagePrompts(QWidget *parent = nullptr) : parent_(parent) { }

    void inform(const QString &text) override;
    bool ask(const QString &text) override;
    Answer askYesNoCancel(const QString &text) override;

    // Test hooks.
    void answerAutomatically() { automatic_ = true; }
    void queueAnswer(bool yes) { queueAnswer(yes ? Answer::Yes : Answer::No); }
    void queueAnswer(Answer answer)
    {
        automatic_ = true;
        answers_.push_back(answer);
    }
    const QStringList &shown() const { return shown_; }

private:
    Answer nextAnswer();

    QWidget *parent_;
    bool automatic_ = false;
    std::deque<Answer> answers_;
    QStringList shown_;
};

} // namespace quillane
