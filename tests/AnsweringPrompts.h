#pragma once

#include "state/Views.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <utility>

// The program's questions answered in code instead of message boxes: each question takes the
// next queued answer (none left: a test fault), and every text shown is kept in order.
class AnsweringPrompts : public quillane::Prompts {
public:
    void queueAnswer(bool yes) { queueAnswer(yes ? quillane::Answer::Yes : quillane::Answer::No); }
    void queueAnswer(quillane::Answer answer) { answers_.push_back(answer); }
    const QStringList &shown() const { return shown_; }

    // Runs `look` as each message comes, while the command that shows it waits.
    void whenInformed(std::function<void(const QString &)> look) { look_ = std::move(look); }

    void inform(const QString &text) override
    {
        shown_ << text;
        if (look_)
            look_(text);
    }
    bool ask(const QString &text) override
    {
        const quillane::Answer answer = next(text);
        if (answer == quillane::Answer::Cancel)
            qFatal("a Yes/No question was answered Cancel: %s", qPrintable(text));
        return answer == quillane::Answer::Yes;
    }
    quillane::Answer askYesNoCancel(const QString &text) override { return next(text); }
    // The next queued number (none: the question cancelled), refused when out of range.
    void queueNumber(std::optional<int> number) { numbers_.push_back(number); }
    std::optional<int> askNumber(const QString &text, int lowest, int highest, int) override
    {
        shown_ << text;
        if (numbers_.empty())
            qFatal("a number was asked that the test did not give: %s", qPrintable(text));
        const std::optional<int> number = numbers_.front();
        numbers_.pop_front();
        if (number && (*number < lowest || *number > highest))
            qFatal("a number the question does not accept was given: %d", *number);
        return number;
    }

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
    std::deque<std::optional<int>> numbers_;
    QStringList shown_;
    std::function<void(const QString &)> look_;
};
