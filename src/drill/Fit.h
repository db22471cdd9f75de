#pragma once

#include "Memory.h"

#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

// Learning the memory model's weights from the learner's own answers. The answers are replayed
// form by form through the model; each answer to a form on a later day than its last one is a
// prediction (the chance of recall then) against what happened, and the fit moves the weights
// to make those predictions likelier. The last fifth of the answers, in time, is held out: the
// weights are fitted on the rest and judged on it, so that a learner sees how well each set of
// weights foresees answers it was not fitted to.
namespace quillane::drill {

// The least a log must hold for a fit: so many answers, to so many forms.
inline constexpr int FitLeastAnswers = 1000;
inline constexpr int FitLeastForms = 100;

// One answer as the fit reads it, in the order the answers were given.
struct GradedAnswer {
    int record;
    int field;
    qint64 day; // a day number: only differences count
    Grade grade;
};

// How many more answers and forms a log needs before it can be fitted; both 0 when it can.
struct FitShortfall {
    int answers = 0;
    int forms = 0;

    bool enough() const { return answers == 0 && forms == 0; }
};
FitShortfall ShortfallOf(const std::vector<GradedAnswer> &answers);

// Whether every weight lies where a fit may put it.
bool WithinBounds(const Parameters &w);

struct ProgressLine;

// A new form's first difficulty, moved by its siblings: the forms of the same field (the same
// tense and person) in other verbs. Where the learner has missed those more often than their
// forms on the whole, a new one starts harder by as many steps of difficulty as its siblings
// have had misses beyond the learner's usual count; the fewer the siblings, the less it moves.
class SiblingDifficulty {
public:
    // The siblings of a new form of record `record` as the progress file has them: each line of
    // another record one form and its misses in all.
    static SiblingDifficulty Of(const std::vector<ProgressLine> &lines, int record);

    // An answer to a form of `field`, the form's first or a later one.
    void count(int field, bool first, Grade grade);
    // The first difficulty of a new form of `field` first answered with `grade`.
    double firstDifficulty(int field, Grade grade, const Parameters &w) const;
    // How far a new form of `field` whose first difficulty would be `start` starts above it.
    double offset(int field, double start, const Parameters &w) const;

private:
    struct Tally {
        int forms = 0;
        int misses = 0; // answers Again, as the progress file counts its lapses
    };
    void add(int field, int forms, int misses);
    std::vector<Tally> fields_;
    Tally all_;
};

// Which predictions a log loss is taken over: those among the held-out answers, or every one.
enum class Predictions { HeldOut, All };

// The mean log loss of `w`'s predictions, or nothing when there is none. `siblings`: new forms
// start from their siblings' difficulty.
std::optional<double> LogLoss(
    const std::vector<GradedAnswer> &answers, const Parameters &w, bool siblings, Predictions which);

// Every prediction the model makes of `answers`: the chance of recall it foresaw, and whether
// the form was remembered. What the history window compares, band by band.
struct Prediction {
    double recall;
    bool remembered;
};
std::vector<Prediction> PredictionsOf(
    const std::vector<GradedAnswer> &answers, const Parameters &w, bool siblings);

struct FitReport {
    Parameters fitted;
    double defaultLoss; // the default weights' log loss on the held-out answers
    double fittedLoss; // the fitted weights' log loss on them
    int heldOut; // how many held-out predictions the two losses are taken over

    // The fitted weights are worth applying only when they foresee the held-out answers better.
    bool better() const { return fittedLoss < defaultLoss; }
};

// Fits the weights to `answers`, starting from the defaults. `going` is called now and then with
// the share done (0..1); the fit stops, with nothing, as soon as it returns false. Nothing, too,
// when the log is short of a fit (ShortfallOf) or holds no held-out prediction.
std::optional<FitReport> FitParameters(
    const std::vector<GradedAnswer> &answers, bool siblings, const std::function<bool(double)> &going);

} // namespace quillane::drill
