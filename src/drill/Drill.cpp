/*
 * Runs a drill from choosing its questions to recording each answer. start() opens the progress
 * file and the log, settles the day's tally and fills the queue; after that the caller alternates
 * answer() and next() until running() is false, and again() can then requeue what was missed. The
 * queue is questions_ with at_ as its cursor, and it grows as missed forms are put back. The tally
 * stays in memory while questions are asked and reaches the settings when the drill ends, when
 * another starts or on destruction.
 */
#include "Drill.h"

#include "Choices.h"
#include "DrillMessages.h"
#include "Tuning.h"

#include "compound/CompoundQuestions.h"
#include "compound/TableAuxiliaries.h"
#include "reference/Check.h"
#include "state/Messages.h"
#include "state/RecordState.h"
#include "state/Views.h"
#include "verbfile/VerbFile.h"

#include <algorithm>
#include <utility>

namespace quillane::drill {

// The time limit is inclusive: with fastIsEasy set and the form answered before, 3000 ms gives
// Easy and 3001 ms gives Good.
Grade GradeOf(judge::Verdict verdict, const Pacing &pacing, qint64 answerMs, bool answeredBefore)
{
    switch (verdict) {
    case judge::Verdict::Right:
        return pacing.fastIsEasy && answeredBefore && answerMs <= QuickAnswerMs ? Grade::Easy : Grade::Good;
    case judge::Verdict::AccentSlip:
        return pacing.slipIsHard ? Grade::Hard : Grade::Again;
    case judge::Verdict::Wrong:
        break;
    }
    return Grade::Again;
}

DayAllowance AllowanceOf(const Pacing &pacing, const DayTally &tally, QDate today)
{
    // A tally of another day counts as nothing used. With 20 fresh forms a day and 12 answered
    // today, 8 are left; had the 12 been yesterday's, all 20 would be. The floor of 0 covers a
    // limit lowered below what was already answered.
    const bool sameDay = tally.day == today;
    return { std::max(pacing.reviewsPerDay - (sameDay ? tally.reviews : 0), 0),
        std::max(pacing.freshPerDay - (sameDay ? tally.fresh : 0), 0) };
}

Drill::Drill(QString progressPath, QString logPath)
    : file_(std::move(progressPath)), log_(std::move(logPath)), random_(std::random_device {}())
{
}

Drill::~Drill()
{
    keepTally();
}

void Drill::setPacing(const Pacing &pacing)
{
    pacing_ = pacing;
    // The schedule holds the retention it was built with, so it has to be rebuilt whenever the
    // pacing changes.
    schedule_ = Schedule(pacing.retention, KeptParameters());
}

DayAllowance Drill::allowance(QDate today) const
{
    // While the tally has unsaved counts the settings lag behind it, so the one in memory is used.
    return AllowanceOf(pacing_, tallyChanged_ ? tally_ : LoadDayTally(), today);
}

Records RecordsNow()
{
    const RecordState &s = Shared();
    return { s.CurrentRecord, s.RecordCount };
}

Scope Drill::ScopeOf(Range range, int from, int to, FieldGroups groups)
{
    Scope scope;
    scope.fields = FieldsOf(groups);
    switch (range) {
    case Range::All:
        // From and to matter for Numbers alone; the other ranges ignore them.
        scope.first = 1;
        scope.last = MaxRecords; // as far as the file goes
        break;
    case Range::Shown:
        scope.first = scope.last = Shared().CurrentRecord;
        break;
    case Range::Numbers:
        scope.first = from;
        scope.last = to;
        break;
    }
    return scope;
}

// The outcome is dropped on purpose: start() opens the file again and reports an unreadable one.
void Drill::readProgress()
{
    (void)file_.open();
}

Scope Drill::withAuxiliaries(Scope scope) const
{
    // Compound fields are asked with the table's auxiliaries, the reference's where it lacks them.
    for (int field = compound::FirstCompoundField; field <= compound::LastCompoundField; ++field) {
        // One compound field is enough, since the pointer serves the whole scope.
        if (scope.fields.test(static_cast<std::size_t>(field))) {
            scope.auxiliaries = &compound::TableAuxiliaries(reference_);
            break;
        }
    }
    return scope;
}

FileResult<FormCounts> Drill::counts(const Scope &scope, QDate today) const
{
    return CountForms(Shared().file, withAuxiliaries(scope), file_.progress(), today, schedule_);
}

bool Drill::start(const Scope &scope, int count, QDate today)
{
    RecordState &s = Shared();
    FieldSet asked = scope.fields;
    // Works on a copy: field 0 by itself doesn't count as a choice, yet it stays in the scope
    // handed on.
    if (asked.reset(0).none()) {
        s.prompts->inform(messages::NoFieldChosen());
        return false;
    }
    today_ = today;
    // An unreadable file doesn't stop the drill; answer() checks writable() and leaves the file
    // alone.
    if (file_.open() == ProgressFile::Opened::Unreadable)
        s.prompts->inform(messages::ProgressUnreadable());
    // Cleared before the conversion below, so a failed save there is reported and later ones in
    // this drill stay quiet.
    saveReported_ = false;
    // An older progress file is converted once, at the first drill that reads it.
    if (file_.awaitsConversion())
        save();
    // The log is made on the first drill; one this program did not write is left alone.
    logReported_ = false;
    // Setting logReported_ does two things: it marks the message as said and keeps answer() from
    // appending. Failed leaves it false, so the first answer still tries to write.
    switch (log_.open()) {
    case AnswerLog::Opened::Ready:
        break;
    case AnswerLog::Opened::Unreadable:
        logReported_ = true;
        s.prompts->inform(messages::LogUnreadable());
        break;
    case AnswerLog::Opened::Failed:
        break; // said at the first answer, as a failed write is
    }
    std::vector<Question> questions;
    // Unsaved counts must be stored before the reload on the next line, which would otherwise
    // overwrite them.
    keepTally();
    tally_ = LoadDayTally();
    if (tally_.day != today)
        tally_ = { today, 0, 0 };
    // On failure, or with nothing to ask, begin() isn't reached and the previous queue and missed
    // list stay as they were.
    if (const FileResult<> chosen = ChooseQuestions(s.file, withAuxiliaries(scope), file_.progress(), today,
            schedule_, count, AllowanceOf(pacing_, tally_, today), random_, questions);
        !chosen) {
        s.prompts->inform(quillane::messages::CannotDrill(*chosen.failure));
        return false;
    }
    if (questions.empty()) {
        s.prompts->inform(messages::NothingToAsk());
        return false;
    }
    begin(std::move(questions));
    return true;
}

bool Drill::again()
{
    // The questions are moved out of missed_, which begin() then clears. The day, the tally and
    // the report flags carry over from start().
    std::vector<Question> questions;
    questions.reserve(missed_.size());
    // Missed, each is due today: asked again, it counts as a review, not as a new form.
    for (Missed &each : missed_) {
        each.question.reasked = false;
        each.question.standing = Standing::Due;
        questions.push_back(std::move(each.question));
    }
    if (questions.empty())
        return false;
    begin(std::move(questions));
    return true;
}

void Drill::begin(std::vector<Question> questions)
{
    questions_ = std::move(questions);
    at_ = 0;
    answered_ = false;
    leechNow_ = false;
    counts_ = {};
    missed_.clear();
    asked_.start();
}

void Drill::save()
{
    // The save is tried on every call; only the message is held back after the first failure.
    if (!file_.save(Shared().file) && !saveReported_) {
        saveReported_ = true;
        Shared().prompts->inform(file_.changedOutside() ? messages::ProgressChanged()
                                                        : messages::ProgressNotSaved(file_.saveError()));
    }
}

judge::Judgement Drill::Judged(const Question &question, const QString &typed) const
{
    if (compound::IsCompoundField(question.field)) {
        // Right when it is one of the agreeing spellings; the verdict shows them all, unmarked.
        QString spelling;
        judge::Judgement judgement
            = compound::JudgeCompound(typed, { question.form, question.accepted }, question.field, spelling);
        judgement.marked.assign(static_cast<std::size_t>(question.form.size()), false);
        judgement.lead.clear();
        judgement.leadMarked.clear();
        return judgement;
    }
    const QStringList spellings = reference_
        ? reference::SpellingsOfBox(*reference_, question.infinitive, question.field, question.form)
        : QStringList();
    return judge::Judge(typed, question.form, question.field, spellings);
}

judge::Judgement Drill::answer(const QString &typed, const AlsoRight &alsoRight)
{
    // Read first, so that judging doesn't add to the learner's time.
    const qint64 answerMs = asked_.elapsed();
    // A copy, because the insert into questions_ below can reallocate the vector and leave a
    // reference dangling. There must be a current question: at_ isn't checked.
    const Question question = questions_[at_];
    judge::Judgement judgement = Judged(question, typed);
    // The second opinion is asked only of an answer not already right. When it accepts, the marks
    // are cleared too, so the verdict shows no errors.
    if (judgement.verdict != judge::Verdict::Right && alsoRight && alsoRight(typed, question.form)) {
        judgement.verdict = judge::Verdict::Right;
        judgement.marked.assign(judgement.marked.size(), false);
        judgement.lead.clear();
        judgement.leadMarked.clear();
    }
    answered_ = true;
    leechNow_ = false;
    ++counts_[static_cast<std::size_t>(judgement.verdict)];
    if (judgement.verdict != judge::Verdict::Right) {
        // A form missed several times is listed once, with its first wrong answer and verdict.
        const bool listed = std::any_of(missed_.begin(), missed_.end(), [&](const Missed &each) {
            return each.question.record == question.record && each.question.field == question.field;
        });
        if (!listed)
            missed_.push_back({ question, typed, judgement.verdict });
        Question again = question;
        again.reasked = true;
        // Missed at index 2 of 10, a form goes in at 7, after questions 3 to 6; missed at index 8,
        // it goes to the end, at 10.
        const std::size_t at = std::min(at_ + 1 + ReaskAfter, questions_.size());
        questions_.insert(questions_.begin() + static_cast<std::ptrdiff_t>(at), std::move(again));
    }
    // A form counts against the day's limits at its first answer in the drill; the count is
    // kept when the drill ends.
    if (!question.reasked && question.standing != Standing::Later) {
        ++(question.standing == Standing::Due ? tally_.reviews : tally_.fresh);
        tallyChanged_ = true;
    }
    // Looked up before the progress takes this answer in, so it tells of earlier answers only.
    const bool before = file_.progress().current(question.record, question.field, question.form) != nullptr;
    const Grade grade = GradeOf(judgement.verdict, pacing_, answerMs, before);
    // Nothing is written over a progress file that could not be read, nor when the line stays
    // as it was.
    if (file_.writable()) {
        const AnswerEffect effect = file_.progress().answer(
            question.record, question.field, question.form, grade, today_, schedule_);
        // Tests for equality, so a count of 9 doesn't raise the note again.
        leechNow_ = effect.changed && grade == Grade::Again && effect.lapses == LeechLapses;
        if (effect.changed)
            save();
    }
    // After one failed append the flag also ends logging until the next start(). Logging doesn't
    // depend on the progress file being writable.
    if (!logReported_
        && !log_.append(
            { today_, QTime::currentTime(), question.record, question.field, judgement.verdict, answerMs })) {
        logReported_ = true;
        Shared().prompts->inform(messages::LogNotSaved());
    }
    return judgement;
}

void Drill::keepTally()
{
    if (tallyChanged_)
        SaveDayTally(tally_);
    tallyChanged_ = false;
}

void Drill::next()
{
    // Stops at the size, so calling it again after the end is harmless to the cursor; an
    // unanswered question is simply passed over.
    if (at_ < questions_.size())
        ++at_;
    if (!running())
        keepTally();
    answered_ = false;
    leechNow_ = false;
    asked_.start();
}

void Drill::stop()
{
    keepTally();
    // Putting the cursor at the end is what makes running() false. The counts and missed list
    // stay, so again() still works.
    at_ = questions_.size();
    answered_ = false;
}

} // namespace quillane::drill
