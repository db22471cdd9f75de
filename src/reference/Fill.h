#pragma once

#include "Conjugator.h"

#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// 参照から入力: the reference's forms for the card's infinitive, in the card's empty boxes,
// written the way the rest of the table is written.
namespace quillane::reference {

// How the table writes its forms.
struct TableStyle {
    // Subject pronouns before the forms ("je parle", "que je parle") rather than bare ones.
    bool pronouns = false;
    // The row (0..5) of the imperative's block where the table keeps tu, nous and vous.
    std::array<int, ImperativePersons> imperativeRows { 1, 3, 4 };
};

// Reads the table's style from its verbs: pronouns when most of its non-empty forms start with
// one; the imperative's rows from the verbs whose imperative matches the reference (a few
// verbs that give a lead are enough). Record `skip` (the card's own) is left out.
class StyleReader {
public:
    explicit StyleReader(const Conjugator &conjugator) : conjugator_(conjugator) { }
    void read(const VerbRecord &record);
    TableStyle style() const;

private:
    static constexpr int EnoughLeads = 20;
    const Conjugator &conjugator_;
    qint64 withPronoun_ = 0, withoutPronoun_ = 0;
    int leads_ = 0;
    std::array<std::array<int, FormsPerTense>, ImperativePersons> votes_ {};
};

// The same over the file as saved, from a sample of its verbs in a large table.
FileResult<> ReadStyle(
    const Conjugator &conjugator, const VerbFile &file, int records, int skip, TableStyle &style);

// What the fill puts in each box: text for each box it fills, none for the others. A box that
// holds text (blanks count as nothing) is never among them.
struct FillPlan {
    std::array<std::optional<QString>, FieldCount> boxes;
    int count = 0;
    QStringList tooLong; // the boxes left empty because the form passes 20 characters
};

// `boxes`: the card's 53 boxes as they are now.
FillPlan PlanFill(const Conjugation &conjugation, bool reflexive,
    const std::array<QString, FieldCount> &boxes, const TableStyle &style);

// The command: fills the card's empty boxes from the reference after asking, as edits on the
// card (unsaved, taken back by 元に戻す); says why when it cannot.
void FillCardCommand(const Conjugator &conjugator);

} // namespace quillane::reference
