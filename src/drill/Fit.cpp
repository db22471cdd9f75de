#include "Fit.h"

#include "Progress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <random>
#include <unordered_map>
#include <utility>

namespace quillane::drill {

namespace {

// A number with its derivative by each weight, carried through every operation: the model's
// templates run on it to give the loss and its gradient in one pass.
struct Dual {
    double v = 0;
    std::array<double, ParameterCount> d {};

    Dual() = default;
    explicit Dual(double value) : v(value) { }
};

Dual operator+(const Dual &a, const Dual &b)
{
    Dual r(a.v + b.v);
    for (std::size_t i = 0; i < ParameterCount; ++i)
        r.d[i] = a.d[i] + b.d[i];
    return r;
}

Dual operator-(const Dual &a, const Dual &b)
{
    Dual r(a.v - b.v);
    for (std::size_t i = 0; i < ParameterCount; ++i)
        r.d[i] = a.d[i] - b.d[i];
    return r;
}

Dual operator-(const Dual &a)
{
    Dual r(-a.v);
    for (std::size_t i = 0; i < ParameterCount; ++i)
        r.d[i] = -a.d[i];
    return r;
}

Dual operator*(const Dual &a, const Dual &b)
{
    Dual r(a.v * b.v);
    for (std::size_t i = 0; i < ParameterCount; ++i)
        r.d[i] = a.d[i] * b.v + a.v * b.d[i];
    return r;
}

Dual operator/(const Dual &a, const Dual &b)
{
    Dual r(a.v / b.v);
    const double inverse = 1.0 / b.v;
    for (std::size_t i = 0; i < ParameterCount; ++i)
        r.d[i] = (a.d[i] - r.v * b.d[i]) * inverse;
    return r;
}

bool operator<(const Dual &a, const Dual &b)
{
    return a.v < b.v;
}

// Scales every derivative of `a` by `k`, its value set to `value`: the chain rule of a function
// of one argument.
Dual Chain(const Dual &a, double value, double k)
{
    Dual r(value);
    for (std::size_t i = 0; i < ParameterCount; ++i)
        r.d[i] = a.d[i] * k;
    return r;
}

Dual exp(const Dual &a)
{
    const double e = std::exp(a.v);
    return Chain(a, e, e);
}

Dual log(const Dual &a)
{
    return Chain(a, std::log(a.v), 1.0 / a.v);
}

// a^b for a > 0, which is all the model raises.
Dual pow(const Dual &a, const Dual &b)
{
    const double p = std::pow(a.v, b.v);
    Dual r(p);
    const double byBase = p * b.v / a.v;
    const double byExponent = p * std::log(a.v);
    for (std::size_t i = 0; i < ParameterCount; ++i)
        r.d[i] = byBase * a.d[i] + byExponent * b.d[i];
    return r;
}

// Where each weight may go: the model's own bounds, which keep its curves meaningful (a decay
// above 0, a stability that never falls after a success).
constexpr std::array<std::pair<double, double>, ParameterCount> Bounds = { {
    { 0.001, 100 },
    { 0.001, 100 },
    { 0.001, 100 },
    { 0.001, 100 },
    { 1, 10 },
    { 0.001, 4 },
    { 0.001, 4 },
    { 0.001, 0.75 },
    { 0, 4.5 },
    { 0, 0.8 },
    { 0.001, 3.5 },
    { 0.001, 5 },
    { 0.001, 0.25 },
    { 0.001, 0.9 },
    { 0, 4 },
    { 0, 1 },
    { 1, 6 },
    { 0, 2 },
    { 0, 2 },
    { 0, 0.8 },
    { 0.1, 0.8 },
} };

// How many siblings weigh as much as the learner's forms on the whole: with few siblings a new
// form starts close to the first difficulty of its grade.
constexpr double SiblingPrior = 5;

// A chance of recall is never taken as quite 0 or 1: one surprising answer costs much, not all.
constexpr double Sure = 1e-4;

// One answer of a form after its first, as the replay needs it.
struct Step {
    double elapsed; // whole days since the form's answer before; 0 on the same day
    Grade grade;
    bool heldOut;
};

struct FormAnswers {
    int field;
    Grade first;
    std::vector<Step> steps; // the answers after the first
};

// The answers grouped by form, and the form of each answer in the order given.
struct Replay {
    std::vector<FormAnswers> forms;
    std::vector<int> order;
};

Replay Group(const std::vector<GradedAnswer> &answers)
{
    Replay replay;
    std::unordered_map<int, std::size_t> index;
    std::vector<qint64> lastDay;
    const std::size_t heldFrom = answers.size() - answers.size() / 5;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const GradedAnswer &answer = answers[i];
        const auto [at, made] = index.try_emplace(FormKey(answer.record, answer.field), replay.forms.size());
        if (made) {
            replay.forms.push_back({ answer.field, answer.grade, {} });
            lastDay.push_back(answer.day);
        } else {
            const double elapsed = static_cast<double>(std::max<qint64>(answer.day - lastDay[at->second], 0));
            replay.forms[at->second].steps.push_back({ elapsed, answer.grade, i >= heldFrom });
            lastDay[at->second] = answer.day;
        }
        replay.order.push_back(static_cast<int>(at->second));
    }
    return replay;
}

template <class T> T StartDifficulty(Grade grade, const Weights<T> &w, double offset)
{
    const T difficulty = InitialDifficulty(grade, w) + T { offset };
    return std::clamp(difficulty, T { MinDifficulty }, T { MaxDifficulty });
}

// How far each form's first difficulty starts from that of its grade: by its siblings' answers
// before its first, in the order the answers were given. All 0 without siblings.
std::vector<double> Offsets(const Replay &replay, const Parameters &w, bool siblings)
{
    std::vector<double> offsets(replay.forms.size(), 0.0);
    if (!siblings)
        return offsets;
    std::vector<std::size_t> at(replay.forms.size(), 0);
    std::vector<bool> begun(replay.forms.size(), false);
    SiblingDifficulty tally;
    for (const int f : replay.order) {
        const auto form = static_cast<std::size_t>(f);
        const FormAnswers &answers = replay.forms[form];
        if (!begun[form]) {
            begun[form] = true;
            offsets[form] = tally.offset(answers.field, InitialDifficulty(answers.first, w), w);
            tally.count(answers.field, true, answers.first);
        } else {
            const Step &step = answers.steps[at[form]++];
            tally.count(answers.field, false, step.grade);
        }
    }
    return offsets;
}

// The surprise of an answer given the chance of recall foreseen for it.
template <class T> T Surprise(const T &recall, bool remembered)
{
    using std::log;
    const T p = std::clamp(recall, T { Sure }, T { 1 - Sure });
    return remembered ? -log(p) : -log(T { 1.0 } - p);
}

struct Loss {
    double total = 0;
    int count = 0;
};

// Replays one form and hands each prediction among the held-out answers (`heldOut`) or among
// the others to `each`, with whether the form was remembered.
template <class T, class Each>
void ReplayForm(const FormAnswers &form, double offset, const Weights<T> &w, bool heldOut, Each &&each)
{
    MemoryState<T> state { InitialStability(form.first, w), StartDifficulty(form.first, w, offset) };
    for (const Step &step : form.steps) {
        if (!heldOut && step.heldOut)
            return; // the rest of the form's answers are all held out
        if (step.elapsed >= 1 && step.heldOut == heldOut)
            each(Retrievability(step.elapsed, state.stability, w), step.grade != Grade::Again);
        state = NextState(state, step.elapsed, step.grade, w);
    }
}

// Hands every prediction of the chosen answers to `each`.
template <class Each>
void ReplayAll(const Replay &replay, const Parameters &w, bool siblings, Predictions which, Each &&each)
{
    const std::vector<double> offsets = Offsets(replay, w, siblings);
    for (std::size_t f = 0; f < replay.forms.size(); ++f) {
        ReplayForm(replay.forms[f], offsets[f], w, true, each);
        if (which == Predictions::All)
            ReplayForm(replay.forms[f], offsets[f], w, false, each);
    }
}

Loss Measure(
    const Replay &replay, const Parameters &w, bool siblings, Predictions which = Predictions::HeldOut)
{
    Loss loss;
    ReplayAll(replay, w, siblings, which, [&](double recall, bool remembered) {
        loss.total += Surprise(recall, remembered);
        ++loss.count;
    });
    return loss;
}

// The fit's steps: Adam on batches of about this many predictions, at a rate that falls from
// its first value to nothing over the fit, for as many rounds over the answers as make at least
// LeastSteps steps, within FewestRounds..MostRounds.
constexpr int BatchPredictions = 512;
constexpr int LeastSteps = 2000;
constexpr int FewestRounds = 5;
constexpr int MostRounds = 100;
constexpr double FirstRate = 0.04;

} // namespace

bool WithinBounds(const Parameters &w)
{
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        if (!(w[i] >= Bounds[i].first && w[i] <= Bounds[i].second))
            return false; // a NaN included
    }
    return true;
}

FitShortfall ShortfallOf(const std::vector<GradedAnswer> &answers)
{
    std::vector<int> keys;
    keys.reserve(answers.size());
    for (const GradedAnswer &answer : answers)
        keys.push_back(FormKey(answer.record, answer.field));
    std::sort(keys.begin(), keys.end());
    const auto forms = static_cast<int>(std::unique(keys.begin(), keys.end()) - keys.begin());
    return { std::max(FitLeastAnswers - static_cast<int>(answers.size()), 0),
        std::max(FitLeastForms - forms, 0) };
}

SiblingDifficulty SiblingDifficulty::Of(const std::vector<ProgressLine> &lines, int record)
{
    SiblingDifficulty siblings;
    for (const ProgressLine &line : lines) {
        if (line.record != record)
            siblings.add(line.field, 1, line.lapses);
    }
    return siblings;
}

void SiblingDifficulty::add(int field, int forms, int misses)
{
    if (fields_.empty())
        fields_.resize(LastFormField + 1);
    for (Tally *tally : { &fields_.at(static_cast<std::size_t>(field)), &all_ }) {
        tally->forms += forms;
        tally->misses += misses;
    }
}

void SiblingDifficulty::count(int field, bool first, Grade grade)
{
    add(field, first ? 1 : 0, grade == Grade::Again ? 1 : 0);
}

double SiblingDifficulty::offset(int field, double start, const Parameters &w) const
{
    if (static_cast<std::size_t>(field) >= fields_.size() || all_.forms == 0)
        return 0;
    const Tally &tally = fields_[static_cast<std::size_t>(field)];
    if (tally.forms == 0)
        return 0;
    const double beyond
        = static_cast<double>(tally.misses) / tally.forms - static_cast<double>(all_.misses) / all_.forms;
    // The step a miss moves the difficulty by, as NextDifficulty takes it from `start`.
    const double step = 2 * w[6] * (MaxDifficulty - start) / 9;
    return tally.forms / (tally.forms + SiblingPrior) * beyond * step;
}

double SiblingDifficulty::firstDifficulty(int field, Grade grade, const Parameters &w) const
{
    const double start = InitialDifficulty(grade, w);
    return StartDifficulty(grade, w, offset(field, start, w));
}

std::optional<double> LogLoss(
    const std::vector<GradedAnswer> &answers, const Parameters &w, bool siblings, Predictions which)
{
    const Loss loss = Measure(Group(answers), w, siblings, which);
    if (loss.count == 0)
        return std::nullopt;
    return loss.total / loss.count;
}

std::vector<Prediction> PredictionsOf(
    const std::vector<GradedAnswer> &answers, const Parameters &w, bool siblings)
{
    std::vector<Prediction> predictions;
    ReplayAll(Group(answers), w, siblings, Predictions::All, [&](double recall, bool remembered) {
        predictions.push_back({ recall, remembered });
    });
    return predictions;
}

std::optional<FitReport> FitParameters(
    const std::vector<GradedAnswer> &answers, bool siblings, const std::function<bool(double)> &going)
{
    if (!ShortfallOf(answers).enough())
        return std::nullopt;
    const Replay replay = Group(answers);
    const Parameters defaults = DefaultParameters();
    const Loss before = Measure(replay, defaults, siblings);
    if (before.count == 0)
        return std::nullopt;

    // Batches of whole forms, each form's predictions outside the held-out answers counted.
    std::vector<std::pair<std::size_t, int>> trained;
    int predictions = 0;
    for (std::size_t f = 0; f < replay.forms.size(); ++f) {
        int count = 0;
        for (const Step &step : replay.forms[f].steps)
            count += step.elapsed >= 1 && !step.heldOut ? 1 : 0;
        if (count > 0)
            trained.emplace_back(f, count);
        predictions += count;
    }
    if (predictions == 0)
        return std::nullopt;
    const int batchesPerRound = std::max(1, predictions / BatchPredictions);
    const int rounds
        = std::clamp((LeastSteps + batchesPerRound - 1) / batchesPerRound, FewestRounds, MostRounds);
    const int steps = rounds * batchesPerRound;

    Parameters w = defaults;
    Parameters mean {}, square {};
    std::mt19937 shuffle(1); // the same log fits the same way every time
    int step = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::vector<double> offsets = Offsets(replay, w, siblings);
        std::shuffle(trained.begin(), trained.end(), shuffle);
        std::size_t next = 0;
        for (int batch = 0; batch < batchesPerRound; ++batch) {
            Weights<Dual> wd;
            for (std::size_t i = 0; i < ParameterCount; ++i) {
                wd[i] = Dual(w[i]);
                wd[i].d[i] = 1;
            }
            Dual total(0.0);
            int count = 0;
            const int share = predictions / batchesPerRound;
            while (next < trained.size() && (count < share || batch + 1 == batchesPerRound)) {
                const std::size_t f = trained[next++].first;
                ReplayForm(replay.forms[f], offsets[f], wd, false, [&](const Dual &recall, bool remembered) {
                    total = total + Surprise(recall, remembered);
                    ++count;
                });
            }
            if (count == 0)
                continue;
            // Adam, its step corrected for the averages' start at 0.
            ++step;
            const double rate = FirstRate * 0.5 * (1 + std::cos(M_PI * (step - 1) / steps));
            const double meanScale = 1 - std::pow(0.9, step);
            const double squareScale = 1 - std::pow(0.999, step);
            for (std::size_t i = 0; i < ParameterCount; ++i) {
                const double gradient = total.d[i] / count;
                mean[i] = 0.9 * mean[i] + 0.1 * gradient;
                square[i] = 0.999 * square[i] + 0.001 * gradient * gradient;
                const double move
                    = rate * (mean[i] / meanScale) / (std::sqrt(square[i] / squareScale) + 1e-8);
                w[i] = std::clamp(w[i] - move, Bounds[i].first, Bounds[i].second);
            }
            if (going && !going(static_cast<double>(step) / steps))
                return std::nullopt;
        }
    }
    const Loss after = Measure(replay, w, siblings);
    return FitReport { w, before.total / before.count, after.total / after.count, before.count };
}

} // namespace quillane::drill
