#include "Schedule.h"

#include "drill/AnswerLog.h"
#include "drill/Fit.h"
#include "drill/Memory.h"
#include "drill/Progress.h"
#include "drill/Tuning.h"
#include "judge/Verdict.h"
#include "verbfile/VerbRecord.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <deque>
#include <memory>
#include <random>
#include <vector>

using namespace quillane;
using drill::Grade;
using drill::GradedAnswer;
using drill::LoggedAnswer;
using drill::Parameters;
using judge::Verdict;

namespace {

constexpr int Forms = 2000;
constexpr int NewPerDay = 20;
constexpr int Days = 365;
// A form missed in a drill comes back after this many other questions.
constexpr int ReaskAfter = 4;
constexpr std::uint64_t Seed = 20270104;
constexpr int SecondsPerAnswer = 9;
// The drill of each day starts at seven in the evening.
constexpr int DrillStarts = 19 * 3600;
const QDate FirstDay(2026, 1, 1);

// Forms in file order, 48 to a verb: form n is field HeaderFieldCount + n % 48 of verb n / 48.
int VerbOf(int form)
{
    return form / FormCount;
}
int SlotOf(int form)
{
    return form % FormCount;
}

// The learner, whose memory is not any scheduler's model: each form is recalled with a chance
// of 2^(-t / half-life) t days after it was last seen, and the half-life grows by a random
// factor at each success on a later day (a success on the day the form was last seen, minutes
// after its answer was shown, teaches nothing new) and shrinks at each miss. A form's ease, which
// sets its first half-life and how fast it grows, is that of its tense times that of its person,
// both shared across verbs, times the verb's own and a little of the form's own.
class Learner {
public:
    static constexpr double FirstHalfLife = 5; // days, at an ease of 1

    explicit Learner(std::uint64_t seed) : forms_(Forms), random_(seed)
    {
        // Harder tenses and persons: the simple past and the imperfect subjunctive are rarely met,
        // nous/vous and ils/elles carry the irregular stems.
        static constexpr std::array<double, TenseCount> Tenses
            = { 1.5, 1.3, 1.15, 0.85, 0.55, 1.05, 0.65, 1.0 };
        static constexpr std::array<double, FormsPerTense> Persons = { 1.15, 1.05, 1.15, 0.85, 0.9, 0.8 };
        std::mt19937_64 traits(seed ^ 0x5eedULL);
        std::lognormal_distribution<double> verbEase(0.0, 0.3);
        std::lognormal_distribution<double> formEase(0.0, 0.15);
        std::vector<double> verbs(std::size_t(VerbOf(Forms - 1) + 1));
        for (double &verb : verbs)
            verb = verbEase(traits);
        for (int n = 0; n < Forms; ++n) {
            const int slot = SlotOf(n);
            forms_[std::size_t(n)].ease = Tenses[std::size_t(slot / FormsPerTense)]
                * Persons[std::size_t(slot % FormsPerTense)] * verbs[std::size_t(VerbOf(n))]
                * formEase(traits);
        }
    }

    // The answer to form `form` at `now` (days from the first day, the time of day as a fraction).
    bool answer(int form, double now)
    {
        Trace &trace = forms_[std::size_t(form)];
        const bool right = std::uniform_real_distribution<double>(0, 1)(random_) < recall(form, now);
        if (!trace.seen) {
            // A first look lasts a few days; a form the learner already knew, three times that.
            trace.halfLife = FirstHalfLife * trace.ease * (right ? 3.0 : 1.0);
            trace.seen = true;
        } else if (right && now - trace.last >= 0.5) {
            const double median = 1.6 + 1.2 * std::min(trace.ease, 2.0);
            trace.halfLife
                *= std::max(1.05, std::lognormal_distribution<double>(std::log(median), 0.3)(random_));
        } else if (!right) {
            // The answer shown after a miss is learnt again at least as well as at the first look.
            const double kept = std::lognormal_distribution<double>(std::log(0.45), 0.25)(random_);
            trace.halfLife = std::max(trace.halfLife * kept, FirstHalfLife * trace.ease);
        }
        trace.last = now;
        return right;
    }

    // The chance that form `form` is recalled at `now`: for a form never seen, that the learner
    // finds it from what they know of the verb's pattern.
    double recall(int form, double now) const
    {
        const Trace &trace = forms_[std::size_t(form)];
        if (!trace.seen)
            return std::clamp(0.25 * trace.ease, 0.02, 0.8);
        return std::exp2(-(now - trace.last) / trace.halfLife);
    }

private:
    struct Trace {
        double ease = 1;
        double halfLife = 0;
        double last = 0;
        bool seen = false;
    };
    std::vector<Trace> forms_;
    std::mt19937_64 random_;
};

// What the simulation asks of a scheduler: which of the forms answered before are due on a day,
// and the answers, each as it is given.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    virtual bool due(int form, int day) const = 0;
    virtual void answered(int form, int day, bool right) = 0;
};

// The drill's earlier schedule, kept here alone for the comparison: five boxes of 1, 2, 4, 8
// and 16 days; a right answer to a due form (or a new one) moves it up a box, a miss brings it
// back to the first box, due the same day; a right answer before the form is due changes nothing.
class LeitnerBoxes final : public Scheduler {
public:
    LeitnerBoxes() : forms_(Forms) { }
    bool due(int form, int day) const override { return forms_[std::size_t(form)].due <= day; }
    void answered(int form, int day, bool right) override
    {
        Place &place = forms_[std::size_t(form)];
        if (!right) {
            place = { 1, day };
        } else if (place.box == 0 || place.due <= day) {
            place.box = std::min(std::max(place.box, 1) + 1, 5);
            place.due = day + (1 << (place.box - 1));
        }
    }

private:
    struct Place {
        int box = 0; // 0: never answered
        int due = 0;
    };
    std::vector<Place> forms_;
};

// The drill's own schedule, its progress lines and its rule: a form is due when its foreseen
// chance of recall falls to the desired retention, a miss makes it due the same day, and a right
// answer before it is due changes nothing. `siblings`: a new form's first difficulty comes from
// the same field in other verbs.
class MemorySchedule final : public Scheduler {
public:
    MemorySchedule(const Parameters &w, int retentionPercent, bool siblings)
        : schedule_(retentionPercent, w, siblings)
    {
    }
    bool due(int form, int day) const override
    {
        const drill::ProgressLine *line = progress_.find(VerbOf(form) + 1, HeaderFieldCount + SlotOf(form));
        return line && schedule_.dueDay(*line) <= FirstDay.addDays(day);
    }
    void answered(int form, int day, bool right) override
    {
        (void)progress_.answer(VerbOf(form) + 1, HeaderFieldCount + SlotOf(form), u"forme",
            right ? Grade::Good : Grade::Again, FirstDay.addDays(day), schedule_);
    }

private:
    drill::Schedule schedule_;
    drill::Progress progress_;
};

struct Outcome {
    int introduced = 0; // first answers to new forms
    int reviews = 0; // the first answer of a day to a form answered on an earlier day
    int reviewsRight = 0;
    int reasks = 0; // every later answer of the day
    double knownAtEnd = 0; // the learner's mean chance of recall of every form introduced, after the last day
    std::vector<LoggedAnswer> log; // every answer, as the answer log keeps it

    double retention() const { return reviews ? double(reviewsRight) / reviews : 0; }
    int answers() const { return introduced + reviews + reasks; }
};

// A year of daily drills: each day's drill asks every due form, then up to NewPerDay new ones in
// random order, and asks a missed form again ReaskAfter questions later until it is right.
Outcome Simulate(Scheduler &scheduler, int days = Days)
{
    Learner learner(Seed);
    std::mt19937_64 order(Seed + 1);
    std::vector<int> fresh(Forms);
    for (int n = 0; n < Forms; ++n)
        fresh[std::size_t(n)] = n;
    std::shuffle(fresh.begin(), fresh.end(), order);
    std::vector<int> lastDay(Forms, -1);
    std::size_t nextFresh = 0;
    Outcome outcome;
    for (int day = 0; day < days; ++day) {
        std::deque<int> questions;
        for (int n = 0; n < Forms; ++n) {
            if (lastDay[std::size_t(n)] >= 0 && scheduler.due(n, day))
                questions.push_back(n);
        }
        std::shuffle(questions.begin(), questions.end(), order);
        for (int k = 0; k < NewPerDay && nextFresh < fresh.size(); ++k)
            questions.push_back(fresh[nextFresh++]);
        int second = DrillStarts;
        while (!questions.empty()) {
            const int form = questions.front();
            questions.pop_front();
            const bool right = learner.answer(form, day + second / 86400.0);
            int &last = lastDay[std::size_t(form)];
            if (last < 0) {
                ++outcome.introduced;
            } else if (last < day) {
                ++outcome.reviews;
                outcome.reviewsRight += right ? 1 : 0;
            } else {
                ++outcome.reasks;
            }
            last = day;
            scheduler.answered(form, day, right);
            outcome.log.push_back({ FirstDay.addDays(day), QTime::fromMSecsSinceStartOfDay(second * 1000),
                VerbOf(form) + 1, HeaderFieldCount + SlotOf(form), right ? Verdict::Right : Verdict::Wrong });
            if (!right)
                questions.insert(
                    questions.begin() + std::min<std::ptrdiff_t>(ReaskAfter, std::ssize(questions)), form);
            second = std::min(second + SecondsPerAnswer, 86399);
        }
    }
    double known = 0;
    for (int n = 0; n < Forms; ++n) {
        if (lastDay[std::size_t(n)] >= 0)
            known += learner.recall(n, days);
    }
    outcome.knownAtEnd = outcome.introduced ? known / outcome.introduced : 0;
    return outcome;
}

// The log as the fit reads it, graded as the drill's default set-up grades it.
std::vector<GradedAnswer> Graded(const std::vector<LoggedAnswer> &log)
{
    return drill::GradedAnswers(log, drill::Pacing {});
}

double ProcessorSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void PrintOutcome(const char *name, const Outcome &outcome, double leitnerReviews)
{
    std::printf("%s\t%d\t%.2f\t%d\t%d\t%.1f\t%.1f\n", name, outcome.reviews + outcome.reasks,
        (outcome.reviews + outcome.reasks) / leitnerReviews, outcome.reviews, outcome.reasks,
        100 * outcome.retention(), 100 * outcome.knownAtEnd);
}

// The fit of `log`, timed in processor seconds; the defaults when it fails.
drill::FitReport Fitted(const std::vector<GradedAnswer> &log, bool siblings, double &seconds)
{
    const double start = ProcessorSeconds();
    const auto report = drill::FitParameters(log, siblings, {});
    seconds = ProcessorSeconds() - start;
    return report.value_or(drill::FitReport { drill::DefaultParameters(), 0, 0, 0 });
}

} // namespace

int RunSchedule()
{
    std::printf("%d forms, %d new a day, %d days, seed %llu\n\n", Forms, NewPerDay, Days,
        static_cast<unsigned long long>(Seed));
    std::printf("scheduler\treviews\t÷Leitner\tfirst_of_day\tasked_again\tretention_%%\tknown_at_end_%%\n");
    LeitnerBoxes boxes;
    const Outcome leitner = Simulate(boxes);
    const double leitnerReviews = leitner.reviews + leitner.reasks;
    PrintOutcome("Leitner boxes", leitner, leitnerReviews);
    const Parameters defaults = drill::DefaultParameters();
    std::vector<GradedAnswer> defaultLog;
    for (const int retention : { 90, 93, 95 }) {
        MemorySchedule schedule(defaults, retention, false);
        const Outcome outcome = Simulate(schedule);
        if (retention == 90)
            defaultLog = Graded(outcome.log);
        PrintOutcome(QByteArray("default weights, desired ")
                         .append(QByteArray::number(retention))
                         .append(" %")
                         .constData(),
            outcome, leitnerReviews);
    }

    // The fits of the default schedule's log, judged on its last fifth.
    double fitSeconds = 0, siblingFitSeconds = 0;
    const drill::FitReport fit = Fitted(defaultLog, false, fitSeconds);
    const drill::FitReport siblingFit = Fitted(defaultLog, true, siblingFitSeconds);
    const auto defaultSiblings = drill::LogLoss(defaultLog, defaults, true, drill::Predictions::HeldOut);
    for (const auto &[name, w, siblings] : { std::tuple { "fitted weights", fit.fitted, false },
             std::tuple { "fitted weights, siblings", siblingFit.fitted, true } }) {
        MemorySchedule schedule(w, 90, siblings);
        PrintOutcome(
            QByteArray(name).append(", desired 90 %").constData(), Simulate(schedule), leitnerReviews);
    }
    std::printf(
        "\nlog loss on the last fifth of the default schedule's log (%zu answers, %d predictions held out)\n",
        defaultLog.size(), fit.heldOut);
    std::printf("default weights\t%.4f\n", fit.defaultLoss);
    std::printf("default weights, siblings\t%.4f\n", defaultSiblings.value_or(0));
    std::printf("fitted weights\t%.4f\t(fit: %.1f s of processor)\n", fit.fittedLoss, fitSeconds);
    std::printf("fitted weights, siblings\t%.4f\t(fit: %.1f s of processor)\n", siblingFit.fittedLoss,
        siblingFitSeconds);

    // New forms come only in the first hundred days, so the held-out answers say little of how
    // new forms start: over every prediction of the log, with the same weights either way.
    std::printf("\nlog loss over all %d days' predictions, without / with siblings\n", Days);
    for (const auto &[name, w] :
        { std::pair { "default weights", defaults }, std::pair { "fitted weights", fit.fitted } }) {
        std::printf("%s\t%.4f\t%.4f\n", name,
            drill::LogLoss(defaultLog, w, false, drill::Predictions::All).value_or(0),
            drill::LogLoss(defaultLog, w, true, drill::Predictions::All).value_or(0));
    }

    // A log of 100,000 answers: the boxes' drills over more days, cut there.
    LeitnerBoxes longer;
    std::vector<GradedAnswer> big = Graded(Simulate(longer, 3 * Days).log);
    big.resize(std::min<std::size_t>(big.size(), 100000));
    double bigSeconds = 0;
    const drill::FitReport bigFit = Fitted(big, true, bigSeconds);
    std::printf("\nfit of a %zu-answer log, siblings\t%.1f s of processor\t(log loss %.4f → %.4f)\n",
        big.size(), bigSeconds, bigFit.defaultLoss, bigFit.fittedLoss);
    std::printf("fitted weights:");
    for (const double weight : fit.fitted)
        std::printf(" %.4f", weight);
    std::printf("\n");
    return 0;
}
