#pragma once

#include <array>
#include <cmath>
#include <cstddef>

// The memory model behind the drill's schedule. A form the learner has answered has a stability
// S (the days until the chance of recalling it falls to 90 %) and a difficulty D (1 easy .. 10
// hard); its chance of being recalled t days after the last answer follows a power curve, and
// each answer moves S and D by how well it went and by how likely recall was at that moment.
// Twenty-one weights shape it all.
//
// The functions are templates on the number type so that a fit of the weights can run them on
// forward-mode dual numbers and read off the derivatives. Such a type T needs: construction from
// double; + - * / between two T and unary -; < between two T (comparing the values); and exp(T)
// and pow(T, T) found by argument-dependent lookup. The data (elapsed days, desired retention)
// stay plain doubles.
namespace quillane::drill {

inline constexpr std::size_t ParameterCount = 21;

template <class T> using Weights = std::array<T, ParameterCount>;

using Parameters = Weights<double>;

// The weights the model starts with, before any fit to a learner's own answers.
Parameters DefaultParameters();

// How an answer went, as the model counts it.
enum class Grade {
    Again = 1, // forgotten
    Hard,
    Good,
    Easy,
};

inline constexpr double MinStability = 0.001;
inline constexpr double MaxStability = 36500.0;
inline constexpr double MinDifficulty = 1.0;
inline constexpr double MaxDifficulty = 10.0;

template <class T> struct MemoryState {
    T stability;
    T difficulty;
};

namespace memory_detail {

template <class T> T AtLeast(const T &x, double low)
{
    const T bound(low);
    return x < bound ? bound : x;
}

template <class T> T AtMost(const T &x, const T &high)
{
    return high < x ? high : x;
}

template <class T> T Within(const T &x, double low, double high)
{
    return AtMost(AtLeast(x, low), T { high });
}

template <class T> T GradeNumber(Grade grade)
{
    return T { static_cast<double>(static_cast<int>(grade)) };
}

// The first difficulty before it is kept within 1..10: the mean reversion aims at the unclamped
// value for Easy, which lies below 1 with the default weights.
template <class T> T UnclampedInitialDifficulty(Grade grade, const Weights<T> &w)
{
    using std::exp;
    return w[4] - exp(w[5] * (GradeNumber<T>(grade) - T { 1.0 })) + T { 1.0 };
}

} // namespace memory_detail

// 0.9^(-1/decay) - 1: the factor that makes the curve pass 90 % at t = S whatever the decay.
template <class T> T CurveFactor(const Weights<T> &w)
{
    using std::pow;
    return pow(T { 0.9 }, -T { 1.0 } / w[20]) - T { 1.0 };
}

// The chance of recalling a form `elapsedDays` after its last answer: (1 + factor·t/S)^-decay.
template <class T> T Retrievability(double elapsedDays, const T &stability, const Weights<T> &w)
{
    using std::pow;
    const T s = memory_detail::AtLeast(stability, MinStability);
    const T t(elapsedDays < 0 ? 0.0 : elapsedDays);
    return pow(T { 1.0 } + CurveFactor(w) * t / s, -w[20]);
}

// The days after the last answer at which the chance of recall falls to `desiredRetention`
// (0 < r < 1): the curve solved for t, not rounded.
template <class T> T Interval(const T &stability, double desiredRetention, const Weights<T> &w)
{
    using std::pow;
    const T s = memory_detail::AtLeast(stability, MinStability);
    return s / CurveFactor(w) * (pow(T { desiredRetention }, -T { 1.0 } / w[20]) - T { 1.0 });
}

// The stability after the first answer to a form.
template <class T> T InitialStability(Grade grade, const Weights<T> &w)
{
    return memory_detail::AtLeast(w[static_cast<int>(grade) - 1], MinStability);
}

// The difficulty after the first answer to a form: w4 - e^(w5·(G-1)) + 1, within 1..10.
template <class T> T InitialDifficulty(Grade grade, const Weights<T> &w)
{
    return memory_detail::Within(
        memory_detail::UnclampedInitialDifficulty(grade, w), MinDifficulty, MaxDifficulty);
}

// The difficulty after an answer: a step down for Easy, up for Hard and Again, damped as D nears
// 10, then pulled a little towards the first difficulty of an Easy answer so that a form does
// not stay hard for ever.
template <class T> T NextDifficulty(const T &difficulty, Grade grade, const Weights<T> &w)
{
    const T delta = -w[6] * (memory_detail::GradeNumber<T>(grade) - T { 3.0 });
    const T damped = difficulty + delta * (T { 10.0 } - difficulty) / T { 9.0 };
    const T target = memory_detail::UnclampedInitialDifficulty(Grade::Easy, w);
    const T reverted = w[7] * target + (T { 1.0 } - w[7]) * damped;
    return memory_detail::Within(reverted, MinDifficulty, MaxDifficulty);
}

// The stability after a remembered answer (Hard, Good or Easy) on a later day, given the
// chance of recall `recall` at that moment: it grows more for an easy form, a low stability
// and an answer that came when recall was unlikely.
template <class T>
T StabilityAfterSuccess(
    const T &difficulty, const T &stability, const T &recall, Grade grade, const Weights<T> &w)
{
    using std::exp;
    using std::pow;
    const T hard = grade == Grade::Hard ? w[15] : T { 1.0 };
    const T easy = grade == Grade::Easy ? w[16] : T { 1.0 };
    const T growth = exp(w[8]) * (T { 11.0 } - difficulty) * pow(stability, -w[9])
        * (exp(w[10] * (T { 1.0 } - recall)) - T { 1.0 }) * hard * easy;
    return memory_detail::Within(stability * (T { 1.0 } + growth), MinStability, MaxStability);
}

// The stability after a form was forgotten (Again) on a later day. It never ends above what a
// same-day Again would leave.
template <class T>
T StabilityAfterLapse(const T &difficulty, const T &stability, const T &recall, const Weights<T> &w)
{
    using std::exp;
    using std::pow;
    const T forgotten = w[11] * pow(difficulty, -w[12]) * (pow(stability + T { 1.0 }, w[13]) - T { 1.0 })
        * exp(w[14] * (T { 1.0 } - recall));
    const T ceiling = stability / exp(w[17] * w[18]);
    return memory_detail::Within(memory_detail::AtMost(forgotten, ceiling), MinStability, MaxStability);
}

// The stability after an answer on the same day as the one before: S·e^(w17·(G-3+w18))·S^-w19,
// and never lower for a Good or Easy answer.
template <class T> T StabilityWithinDay(const T &stability, Grade grade, const Weights<T> &w)
{
    using std::exp;
    using std::pow;
    T factor
        = exp(w[17] * (memory_detail::GradeNumber<T>(grade) - T { 3.0 } + w[18])) * pow(stability, -w[19]);
    if (grade >= Grade::Good)
        factor = memory_detail::AtLeast(factor, 1.0);
    return memory_detail::Within(stability * factor, MinStability, MaxStability);
}

// The state after the first answer to a form.
template <class T> MemoryState<T> FirstState(Grade grade, const Weights<T> &w)
{
    return { InitialStability(grade, w), InitialDifficulty(grade, w) };
}

// The state after an answer `elapsedDays` after the one before: whole days, 0 for the same day.
// The stability moves by the difficulty as it was before this answer.
template <class T>
MemoryState<T> NextState(const MemoryState<T> &before, double elapsedDays, Grade grade, const Weights<T> &w)
{
    T stability = before.stability;
    if (elapsedDays < 1.0) {
        stability = StabilityWithinDay(before.stability, grade, w);
    } else {
        const T recall = Retrievability(elapsedDays, before.stability, w);
        stability = grade == Grade::Again
            ? StabilityAfterLapse(before.difficulty, before.stability, recall, w)
            : StabilityAfterSuccess(before.difficulty, before.stability, recall, grade, w);
    }
    return { stability, NextDifficulty(before.difficulty, grade, w) };
}

// The whole days from an answer until the form is due again at `desiredRetention`: the
// interval rounded, at least one day and at most MaxStability.
int DaysUntilDue(double stability, double desiredRetention, const Parameters &w);

} // namespace quillane::drill
