#pragma once

#include "AnswerLog.h"
#include "ProgressFile.h"
#include "Questions.h"

#include "judge/Verdict.h"
#include "reference/Conjugator.h"
#include "state/Settings.h"

#include <QDate>
#include <QElapsedTimer>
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

// How the drill schedules, as the set-up chose: the retention asked for, how verdicts count,
// and the day's limits.
struct Pacing {
    int retention = DefaultRetention; // percent, LeastRetention..MostRetention
    bool slipIsHard = settings::DrillSlipIsHard.fallback; // an accent slip counts as Hard, not as a miss
    bool fastIsEasy
        = settings::DrillFastIsEasy.fallback; // a quick right answer to a form answered before counts as Easy
    int freshPerDay = settings::DrillFreshPerDay.fallback; // forms asked for the first time
    int reviewsPerDay = settings::DrillReviewsPerDay.fallback; // due forms asked
};

// A right answer typed within this long of its question is quick.
inline constexpr qint64 QuickAnswerMs = 3000;
// A form missed so many times in all is one the learner keeps failing.
inline constexpr int LeechLapses = 8;
// A form missed in a drill comes back after so many other questions.
inline constexpr int ReaskAfter = 4;

// The grade an answer counts as: a wrong answer is a miss, and so is an accent slip unless the
// set-up counts it as Hard; a right one is Good, or Easy when quick answers count and it came
// within QuickAnswerMs for a form answered before.
Grade GradeOf(judge::Verdict verdict, const Pacing &pacing, qint64 answerMs, bool answeredBefore);

// What the day's limits leave after `tally`, the forms answered so far on `today`.
struct DayTally {
    QDate day;
    int reviews = 0;
    int fresh = 0;
};
DayAllowance AllowanceOf(const Pacing &pacing, const DayTally &tally, QDate today);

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
    ~Drill(); // keeps the day's count of forms asked, as the end of a drill does
    Drill(const Drill &) = delete;
    Drill &operator=(const Drill &) = delete;

    // The records a range stands for: the card's record for Shown, `from`..`to` for Numbers.
    static Scope ScopeOf(Range range, int from, int to, FieldGroups groups);

    // Reads the progress file again for the set-up's counts, saying nothing about it.
    void readProgress();
    // How the drill schedules from now on; the defaults until set.
    void setPacing(const Pacing &pacing);
    const Pacing &pacing() const { return pacing_; }
    // How the forms in `scope` stand on `today` by the progress last read; fails when the data
    // file could not be read.
    FileResult<FormCounts> counts(const Scope &scope, QDate today) const;
    // What the day's limits still allow on `today`.
    DayAllowance allowance(QDate today) const;

    // Starts a drill of at most `count` questions on `today`, from the data file as saved (the
    // card's unsaved edits were settled when the window opened). A progress file or answer log
    // that cannot be read is reported once and left as it is; a progress file of the older kind
    // is converted and saved. False when no drill starts: no field is chosen, the file could not
    // be read, or there is nothing to ask (each said).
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
    // reported the first time only. A form missed comes back after ReaskAfter other questions,
    // or last when fewer remain, until it is answered right.
    judge::Judgement answer(const QString &typed, const AlsoRight &alsoRight = {});
    // True when the answer just judged made its form one missed LeechLapses times: said once.
    bool leechNow() const { return leechNow_; }
    // True once the current question is answered: the verdict is showing.
    bool answered() const { return answered_; }
    // The next question, or the end. The time to answer runs from here.
    void next();
    // Ends the drill early: whatever was answered is already recorded.
    void stop();

    int count(judge::Verdict verdict) const { return counts_[static_cast<std::size_t>(verdict)]; }
    const std::vector<Missed> &missed() const { return missed_; }

    const ProgressFile &progressFile() const { return file_; }

private:
    void begin(std::vector<Question> questions);
    // `scope` with the auxiliaries its compound fields are made with, when it has any.
    Scope withAuxiliaries(Scope scope) const;
    // The verdict on `typed` for `question`: a stored form by the judge, a compound one by its
    // agreeing spellings.
    judge::Judgement Judged(const Question &question, const QString &typed) const;
    void save();
    // Keeps the day's count of forms asked in the settings, when it changed.
    void keepTally();

    ProgressFile file_;
    Pacing pacing_;
    Schedule schedule_;
    DayTally tally_;
    bool tallyChanged_ = false;
    QElapsedTimer asked_; // since the current question was put
    AnswerLog log_;
    QDate today_;
    std::vector<Question> questions_;
    std::size_t at_ = 0;
    bool answered_ = false;
    bool leechNow_ = false;
    bool saveReported_ = false;
    bool logReported_ = false;
    judge::VerdictCounts counts_ {};
    std::vector<Missed> missed_;
    const reference::Conjugator *reference_ = nullptr;
    std::mt19937 random_;
};

} // namespace quillane::drill
