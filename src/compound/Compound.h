#pragma once

#include "reference/Conjugator.h"
#include "verbfile/VerbRecord.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// The compound tenses: each form the auxiliary in a simple tense and the past participle, made
// from the table's own records whenever they are shown, drilled or printed, and never stored.
namespace quillane::compound {

inline constexpr int CompoundTenseCount = 8;
// The forms the compound tenses have, six persons a tense as the simple ones.
inline constexpr int CompoundFormCount = CompoundTenseCount * FormsPerTense;

inline constexpr std::array<const char16_t *, CompoundTenseCount> CompoundTenseNames
    = { u"直説法複合過去", u"直説法大過去", u"直説法前過去", u"直説法前未来", u"条件法過去", u"接続法過去",
          u"接続法大過去", u"命令法過去" };

// The simple tense block (card order) whose auxiliary each compound tense takes: présent,
// imparfait, passé simple, futur, conditionnel, subjonctif présent and imparfait, impératif.
inline constexpr std::array<int, CompoundTenseCount> AuxiliaryBlock = { 0, 1, 6, 2, 5, 3, 4, 7 };

QString CompoundTenseName(int tense);
// The name of compound form `form` (0..47, six a tense) as the simple forms are named:
// "直説法複合過去 3"; and its subject, empty in the imperative's rows whose order is the table's.
QString CompoundFormName(int form);
QString CompoundPersonOf(int form);
// The two together, as a question names its form: "直説法複合過去 3（il/elle）", "命令法過去 2".
QString CompoundFormCaption(int form);

enum class Auxiliary { Etre, Avoir };

// An auxiliary's simple forms, bare ("suis", "eusse"), for the 48 places of the card; empty
// where it has none. A block the table and the reference both lack says why in `missing`.
struct AuxiliaryForms {
    std::array<QString, FormCount> forms;
    std::array<QString, TenseCount> missing;
};

// Where the auxiliaries' forms come from: the table's own records of « avoir » and « être »
// (what the learner spelt is what they drill), for each block they leave empty the reference,
// else nothing.
struct Auxiliaries {
    AuxiliaryForms avoir, etre;
    // The table's habit as its auxiliaries' records show it: true with subject pronouns, false
    // bare, none when they did not say.
    std::optional<bool> pronouns;

    const AuxiliaryForms &of(Auxiliary which) const { return which == Auxiliary::Avoir ? avoir : etre; }
};

// `avoirRecord`, `etreRecord`: the table's records of the two verbs, when it has them;
// `conjugator`: the reference, or null when it could not be loaded.
Auxiliaries GatherAuxiliaries(const std::optional<VerbRecord> &avoirRecord,
    const std::optional<VerbRecord> &etreRecord, const reference::Conjugator *conjugator);

// One compound form: what is shown (« je suis allé(e) », « il est allé / elle est allée ») and
// every spelling that is right for its person (« il est allé », « elle est allée »). Both empty
// where the auxiliary has no form for the person.
struct Form {
    QString shown;
    QStringList accepted;
};

struct Tense {
    std::array<Form, FormsPerTense> forms;
    // Why the tense is not shown; empty when it is.
    QString unavailable;
};

// The eight tenses with one auxiliary. `note` tells two series apart: "（自動詞）" for être,
// "（他動詞）" for avoir, empty when there is one.
struct Series {
    Auxiliary auxiliary = Auxiliary::Avoir;
    QString note;
    std::array<Tense, CompoundTenseCount> tenses;
};

// The compound tenses of a verb: one series, two when its auxiliary field names both (être
// first), none with `unavailable` saying why.
struct Composition {
    std::vector<Series> series;
    QString unavailable;
};

// Which auxiliaries `record` takes: from its auxiliary field, or for an empty or unknown one
// the usual auxiliary where it is certain (être for every pronominal verb and a short list of
// verbs of motion and change of state); empty when it cannot be told.
std::vector<Auxiliary> AuxiliariesOf(const VerbRecord &record);

Composition Compose(const VerbRecord &record, const Auxiliaries &auxiliaries);

} // namespace quillane::compound
