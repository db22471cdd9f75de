#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <vector>

// Whether a typed answer is the form the learner stored, and which letters of the stored form to
// show marked.
namespace quillane::judge {

enum class Verdict {
    Right, // the same text, blanks and apostrophes aside
    AccentSlip, // the same letters, but for accents, letter case or a ligature spelt out
    Wrong,
};

// Every verdict, in the order they are counted and shown.
inline constexpr std::array Verdicts = { Verdict::Right, Verdict::AccentSlip, Verdict::Wrong };
// A number of answers for each verdict, indexed by the verdict.
using VerdictCounts = std::array<int, Verdicts.size()>;

// What a right answer agrees with.
enum class Basis {
    Table, // the stored form
    OtherSpelling, // another of the reference's spellings for the box, which also accepts the stored one
    Reference, // the reference's form, where the stored one agrees with none of its spellings
};

struct Judgement {
    Verdict verdict = Verdict::Wrong;
    // One flag for each character of the stored form as shown (its padding removed): true for
    // the characters to show marked, the ones that differ from the answer.
    std::vector<bool> marked;
    // What the answer put before a form stored without it, when some of it does not belong
    // there ("tu" typed before the "finissiez" of vous): shown before the stored form, with a
    // flag for each of its characters, true for those of the words that are wrong.
    QString lead;
    std::vector<bool> leadMarked;
    Basis basis = Basis::Table;
    QString spelling; // the reference's spelling the answer is, unless the basis is the table
};

// Compares `answer` with `stored`, field `field` of a record without its padding. Blanks at both
// ends do not count, a run of blanks counts as one, and ' and ’ are alike. A subject pronoun or
// "que"/"qu'" at the start of the stored form may be left out of the answer. The answer may also
// put before it what the stored form leaves out: "que"/"qu'" in the subjunctive, the subject
// pronoun of the field's person in the six tenses that have one (never in the imperative, which
// has no subject, nor in the header fields), elided as French elides them.
//
// `reference` holds the reference conjugator's spellings for the box, when it is installed and
// knows the verb. An answer that the stored form does not make right is right when it is one of
// them: another spelling of the same form, or the reference's form where the stored one differs.
Judgement Judge(QStringView answer, QStringView stored, int field, const QStringList &reference = {});

// Whether Judge would find `answer` Right by the stored form, without marking anything: cheap
// enough to compare a whole table.
bool IsRight(QStringView answer, QStringView stored, int field);

} // namespace quillane::judge
