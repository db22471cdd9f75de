#pragma once

#include "reference/Conjugator.h"
#include "verbfile/VerbRecord.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>

// The simple forms of « avoir » and « être » as a learner's table holds them, bare or with their
// subject pronouns, and a reference that knows the two verbs.
namespace auxiliary_tables {

using Block = std::array<const char16_t *, quillane::FormsPerTense>;
using Blocks = std::array<Block, quillane::TenseCount>;

// Card order: présent, imparfait, futur, subjonctif présent and imparfait, conditionnel, passé
// simple, impératif (in the rows of tu, nous and vous).
inline const Blocks Avoir = { {
    { u"ai", u"as", u"a", u"avons", u"avez", u"ont" },
    { u"avais", u"avais", u"avait", u"avions", u"aviez", u"avaient" },
    { u"aurai", u"auras", u"aura", u"aurons", u"aurez", u"auront" },
    { u"aie", u"aies", u"ait", u"ayons", u"ayez", u"aient" },
    { u"eusse", u"eusses", u"eût", u"eussions", u"eussiez", u"eussent" },
    { u"aurais", u"aurais", u"aurait", u"aurions", u"auriez", u"auraient" },
    { u"eus", u"eus", u"eut", u"eûmes", u"eûtes", u"eurent" },
    { u"", u"aie", u"", u"ayons", u"ayez", u"" },
} };
inline const Blocks Etre = { {
    { u"suis", u"es", u"est", u"sommes", u"êtes", u"sont" },
    { u"étais", u"étais", u"était", u"étions", u"étiez", u"étaient" },
    { u"serai", u"seras", u"sera", u"serons", u"serez", u"seront" },
    { u"sois", u"sois", u"soit", u"soyons", u"soyez", u"soient" },
    { u"fusse", u"fusses", u"fût", u"fussions", u"fussiez", u"fussent" },
    { u"serais", u"serais", u"serait", u"serions", u"seriez", u"seraient" },
    { u"fus", u"fus", u"fut", u"fûmes", u"fûtes", u"furent" },
    { u"", u"sois", u"", u"soyons", u"soyez", u"" },
} };

// "j'ai", "que tu aies", "qu'il ait": the form as a table with pronouns writes it.
inline QString WithPronoun(int block, int person, const QString &form)
{
    static const std::array<const char16_t *, quillane::FormsPerTense> Subjects
        = { u"je ", u"tu ", u"il ", u"nous ", u"vous ", u"ils " };
    if (block == quillane::TenseCount - 1 || form.isEmpty())
        return form;
    QString subject = QString::fromUtf16(Subjects.at(static_cast<std::size_t>(person)));
    if (person == 0 && QStringLiteral("aeéiou").contains(form.front()))
        subject = QStringLiteral("j'");
    if (block == 3 || block == 4)
        subject.prepend(person == 2 || person == 5 ? QStringLiteral("qu'") : QStringLiteral("que "));
    return subject + form;
}

inline quillane::VerbRecord Record(
    const QString &infinitive, const QString &participle, const QString &auxiliary)
{
    quillane::VerbRecord record;
    quillane::BlankRecord(record);
    quillane::StoreField(record.infinitive, infinitive);
    quillane::StoreField(record.pastParticiple, participle);
    quillane::StoreField(record.auxiliary, auxiliary);
    return record;
}

// The verb's record as the table holds it; `leaveOut` blocks left empty.
inline quillane::VerbRecord TableRecord(
    const QString &infinitive, const Blocks &blocks, bool pronouns, std::initializer_list<int> leaveOut = {})
{
    quillane::VerbRecord record = Record(infinitive, {}, {});
    for (int b = 0; b < quillane::TenseCount; ++b) {
        if (std::find(leaveOut.begin(), leaveOut.end(), b) != leaveOut.end())
            continue;
        for (int p = 0; p < quillane::FormsPerTense; ++p) {
            const QString form
                = QString::fromUtf16(blocks.at(static_cast<std::size_t>(b)).at(static_cast<std::size_t>(p)));
            quillane::StoreField(record.forms.at(static_cast<std::size_t>(b * quillane::FormsPerTense + p)),
                pronouns ? WithPronoun(b, p, form) : form);
        }
    }
    return record;
}

// A reference that knows avoir and être alone, its forms bare as the real one gives them.
class AuxiliaryConjugator : public quillane::reference::Conjugator {
public:
    std::optional<quillane::reference::Conjugation> conjugate(QStringView infinitive, bool) const override
    {
        const Blocks *blocks = infinitive == u"avoir" ? &Avoir : infinitive == u"être" ? &Etre : nullptr;
        if (!blocks)
            return std::nullopt;
        ++asked;
        quillane::reference::Conjugation c;
        for (int b = 0; b + 1 < quillane::TenseCount; ++b) {
            for (int p = 0; p < quillane::FormsPerTense; ++p)
                c.forms.at(static_cast<std::size_t>(b * quillane::FormsPerTense + p))
                    = QStringList { QString::fromUtf16(
                        blocks->at(static_cast<std::size_t>(b)).at(static_cast<std::size_t>(p))) };
        }
        const Block &imperative = blocks->back();
        c.imperative = { QStringList { QString::fromUtf16(imperative[1]) },
            QStringList { QString::fromUtf16(imperative[3]) },
            QStringList { QString::fromUtf16(imperative[4]) } };
        return c;
    }
    mutable int asked = 0;
};

} // namespace auxiliary_tables
