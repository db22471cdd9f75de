#pragma once

#include "AnswerLog.h"
#include "ProgressFile.h"
#include "Questions.h"

#include "judge/Verdict.h"
#include "reference/Conjugator.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace quillane::drill {

// Which records the set-up offers: all of them, the one the card shows, or a span of numbers.
enum class Range { All, Shown, Numbers };

// A question answered other than right: what was asked, what was typed, and the verdict.
struct Missed {
    Question question;
    QString answer;
    judge::Verdict verdict;
};

// The drill window's command: it chooses the questions, judges each answer, keeps the
// learner's progress in the progress file after every answer and counts the verdicts.
// Questions and messages go through the shared state's prompts.
// What the set-up offers: the record the card shows and how many records the file holds.
struct Records {
    int shown;
    int count;
};
Records RecordsNow();

class Drill {
public:
    explicit Drill(QString progressPath = ProgressFilePath(), QString logPath = AnswerLogPath());

    // The records a range stands for: the card's record for Shown, `from`..`to` for Numbers.
    static Scope ScopeOf(Range range, int from, int to, FieldGroups groups);

    // Reads the progress file again for the set-up's counts, saying nothing about it.
    void readProgress();
    // How the forms in `scope` stand on `today` by the progress last read. False, with
    // `error`, when the data file could not be read.
    [[nodiscard]] bool counts(const Scope &scope, QDate today, FormCounts &counts, FileError &error) const;

    // Starts a drill of at most `count` questions on `today`, from the data file as saved (the
    // card's unsaved edits were settled when the window opened). A progress file or answer log
    // that cannot be read is reported once and left as it is. False when no drill starts: no
    // field is chosen, the file could not be read, or there is nothing to ask (each said).
    [[nodiscard]] bool start(const Scope &scope, int count, QDate today);
    // Asks exactly the questions missed in the drill that just ended, again.
    [[nodiscard]] bool again();

    bool running() const { return at_ < questions_.size(); }
    const Question &current() const { return questions_[at_]; }
    int position() const { return static_cast<int>(at_); }
    int size() const { return static_cast<int>(questions_.size()); }

    // The reference conjugator the verdicts consult, while it is loaded; null: the table alone.
    void useReference(const reference::Conjugator *conjugator) { reference_ = conjugator; }
    // Whether an answer not judged right still counts as right in this drill: in a listening
    // drill, one that sounds as the stored form does.
    using AlsoRight = std::function<bool(const QString &typed, const QString &stored)>;
    // Judges the answer to the current question and records it; the progress file is saved
    // and the answer logged before this returns. A failed save and a failed log are each
    // reported the first time only.
    judge::Judgement answer(const QString &typed, const AlsoRight &alsoRight = {});
    // True once the current question is answered: the verdict is showing.
    bool answered() const { return answered_; }
    // The next question, or the end.
    void next();
    // Ends the drill early: whatever was answered is already recorded.
    void stop();

    int count(judge::Verdict verdict) const { return counts_[static_cast<std::size_t>(verdict)]; }
    const std::vector<Missed> &missed() const { return missed_; }

    const ProgressFile &progressFile() const { return file_; }

private:
    void begin(std::vector<Question> questions);

    ProgressFile file_;
    AnswerLog log_;
    QDate today_;
    std::vector<Question> questions_;
    std::size_t at_ = 0;
    bool answered_ = false;
    bool saveReported_ = false;
    bool logReported_ = false;
    std::array<int, 3> counts_ {};
    std::vector<Missed> missed_;
    const reference::Conjugator *reference_ = nullptr;
    std::mt19937 random_;
};

} // namespace quillane::drill
