#include "Drill.h"

#include "DrillMessages.h"

#include "reference/Check.h"
#include "state/Messages.h"
#include "state/RecordState.h"
#include "state/Views.h"
#include "verbfile/VerbFile.h"

#include <utility>

namespace quillane::drill {

Drill::Drill(QString progressPath, QString logPath)
    : file_(std::move(progressPath)), log_(std::move(logPath)), random_(std::random_device {}())
{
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

void Drill::readProgress()
{
    (void)file_.open();
}

bool Drill::counts(const Scope &scope, QDate today, FormCounts &counts, FileError &error) const
{
    return CountForms(Shared().file, scope, file_.progress(), today, counts, error);
}

bool Drill::start(const Scope &scope, int count, QDate today)
{
    RecordState &s = Shared();
    FieldSet asked = scope.fields;
    if (asked.reset(0).none()) {
        s.prompts->inform(messages::NoFieldChosen());
        return false;
    }
    today_ = today;
    if (file_.open() == ProgressFile::Opened::Unreadable)
        s.prompts->inform(messages::ProgressUnreadable());
    saveReported_ = false;
    // The log is made on the first drill; one this program did not write is left alone.
    logReported_ = false;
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
    FileError error;
    if (!ChooseQuestions(s.file, scope, file_.progress(), today, count, random_, questions, error)) {
        s.prompts->inform(quillane::messages::CannotDrill(error));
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
    std::vector<Question> questions;
    questions.reserve(missed_.size());
    for (Missed &each : missed_)
        questions.push_back(std::move(each.question));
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
    counts_ = {};
    missed_.clear();
}

judge::Judgement Drill::answer(const QString &typed, const AlsoRight &alsoRight)
{
    const Question &question = questions_[at_];
    const QStringList spellings = reference_
        ? reference::SpellingsOfBox(*reference_, question.infinitive, question.field, question.form)
        : QStringList();
    judge::Judgement judgement = judge::Judge(typed, question.form, question.field, spellings);
    if (judgement.verdict != judge::Verdict::Right && alsoRight && alsoRight(typed, question.form)) {
        const std::size_t shown = judgement.marked.size();
        judgement = {};
        judgement.verdict = judge::Verdict::Right;
        judgement.marked.assign(shown, false);
    }
    answered_ = true;
    ++counts_[static_cast<std::size_t>(judgement.verdict)];
    if (judgement.verdict != judge::Verdict::Right)
        missed_.push_back({ question, typed, judgement.verdict });
    // Nothing is written over a progress file that could not be read, nor when the line stays
    // as it was.
    if (file_.writable()
        && file_.progress().answer(question.record, question.field, question.form,
            judgement.verdict == judge::Verdict::Right, today_)
        && !file_.save(Shared().file) && !saveReported_) {
        saveReported_ = true;
        Shared().prompts->inform(file_.changedOutside() ? messages::ProgressChanged()
                                                        : messages::ProgressNotSaved(file_.saveError()));
    }
    if (!logReported_
        && !log_.append(
            { today_, QTime::currentTime(), question.record, question.field, judgement.verdict })) {
        logReported_ = true;
        Shared().prompts->inform(messages::LogNotSaved());
    }
    return judgement;
}

void Drill::next()
{
    if (at_ < questions_.size())
        ++at_;
    answered_ = false;
}

void Drill::stop()
{
    at_ = questions_.size();
    answered_ = false;
}

} // namespace quillane::drill
