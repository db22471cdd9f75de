#pragma once

#include "verbfile/VerbRecord.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

// A reference conjugator: the forms a dictionary of French verbs gives for an infinitive, which
// the check compares with the learner's table and the fill copies into empty boxes.
namespace quillane::reference {

// The three persons of the imperative: tu, nous, vous.
inline constexpr int ImperativePersons = 3;
// The past participle's four forms: masculine and feminine, singular and plural.
inline constexpr int PastParticipleForms = 4;

// What the reference gives for one verb. Each place holds its spellings, the usual one first
// (paie, paye); an empty list where the reference has no form (il pleut has no je).
struct Conjugation {
    // The card's 48 forms in card order, without subject pronouns; the imperative's block is
    // left empty, as the reference does not say which of its rows the table uses.
    std::array<QStringList, FormCount> forms;
    // The same with subject pronouns and elision (j'habite, je hais, qu'il parle), when asked for.
    std::array<QStringList, FormCount> withPronouns;
    std::array<QStringList, ImperativePersons> imperative;
    QStringList presentParticiple;
    // allé, allés, allée, allées.
    std::array<QStringList, PastParticipleForms> pastParticiple;
};

class Conjugator {
public:
    virtual ~Conjugator() = default;
    // The reference's conjugation of `infinitive` (a bare infinitive in small letters, "aller"),
    // with the forms with pronouns too when `withPronouns`; none when it does not know the verb.
    virtual std::optional<Conjugation> conjugate(QStringView infinitive, bool withPronouns) const = 0;
};

// Whether the verb's h is mute by the reference: where it elides je before it (j'habite, je
// hais). Only a conjugation with its pronouns tells.
bool MuteH(const Conjugation &conjugation);

// An infinitive as the user typed it, ready to look up: blanks at the ends and doubled blanks
// gone, ’ as ', small letters, and a reflexive "se " or "s'" taken off into `reflexive`.
struct Infinitive {
    QString bare;
    bool reflexive = false;
};
Infinitive ParseInfinitive(QStringView typed);

// How much of `form` its subject pronouns take, the blank after them included: "que je " of
// "que je parle", "j'" of "j'ai"; 0 for a bare form.
qsizetype PronounsLength(QStringView form);

// True when a pronoun before `form` is elided (j'ai, m'étais, qu'il); an h only when `muteH`.
bool Elides(QStringView form, bool muteH);

// The subject and the reflexive pronoun of each of a tense's six persons, in the card's order.
inline constexpr std::array<const char16_t *, FormsPerTense> SubjectPronouns
    = { u"je", u"tu", u"il", u"nous", u"vous", u"ils" };
inline constexpr std::array<const char16_t *, FormsPerTense> ReflexivePronouns
    = { u"me", u"te", u"se", u"nous", u"vous", u"se" };

// Whether tense block `block` (0..7) is one of the subjunctive's, whose forms "que" introduces.
bool IsSubjunctive(int block);

} // namespace quillane::reference
