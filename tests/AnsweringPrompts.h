#pragma once

#include "state/Views.h"

#include <QStringList>

#include <deque>

// The program's questions answered in code instead of message boxes: each question takes the
// next queued answer (none left: a test fault), and every text shown is kept in order.
class AnsweringPrompts : public quillane::Prompts {
public:
    void queueAnswer(bool yes) { queueAnswer(yes ? quillane::Answer::Yes : quillane::Answer::No); }
    void queueAnswer(quillane::Answer answer) { answers_.push_back(answer); }
    const QStringList &shown() const { return shown_; }

    void inform(const QString &text) override { shown_ << text; }
    bool ask(const QString &text) override
    {
        const quillane::Answer answer = next(text);
        if (answer == quillane::Answer::Cancel)
            qFatal("a Yes/No question was answered Cancel: %s", qPrintable(text));
        return answer == quillane::Answer::Yes;
    }
    quillane::Answer askYesNoCancel(const QString &text) override { return next(text); }

private:
    quillane::Answer next(const QString &text)
    {
        shown_ << text;
        if (answers_.empty())
            qFatal("a question was asked that the test did not answer: %s", qPrintable(text));
        const quillane::Answer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    std::deque<quillane::Answer> answers_;
    QStringList shown_;
};
