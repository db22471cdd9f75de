#pragma once

#include <QStringView>

#include <vector>

// Whether a typed answer is the form the learner stored, and which letters of the stored form to
// show marked.
namespace quillane::judge {

enum class Verdict {
    Right, // the same text, blanks and apostrophes aside
    AccentSlip, // the same letters, but for accents, letter case or a ligature spelt out
    Wrong,
};

struct Judgement {
    Verdict verdict = Verdict::Wrong;
    // One flag for each character of the stored form as shown (its padding removed): true for
    // the characters to show marked, the ones that differ from the answer.
    std::vector<bool> marked;
};

// Compares `answer` with `stored`, the field without its padding. Blanks at both ends do not
// count, a run of blanks counts as one, and ' and ’ are alike. A subject pronoun or "que"/"qu'"
// at the start of the stored form may be left out of the answer.
Judgement Judge(QStringView answer, QStringView stored);

// Whether Judge would find `answer` Right, without marking anything: cheap enough to compare
// a whole table.
bool IsRight(QStringView answer, QStringView stored);

} // namespace quillane::judge
