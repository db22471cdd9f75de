#pragma once

#include "Compound.h"

#include "judge/Verdict.h"
#include "verbfile/VerbRecord.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <bitset>

// The compound forms as the drill asks them: each a field number above the record's 53, so that
// what is kept for the simple forms keeps its numbers.
namespace quillane::compound {

// Field 53 + 6k + p: compound tense k (0..7), person p (0..5).
inline constexpr int FirstCompoundField = FieldCount;
inline constexpr int LastCompoundField = FieldCount + CompoundFormCount - 1;

constexpr bool IsCompoundField(int field)
{
    return field >= FirstCompoundField && field <= LastCompoundField;
}

// The compound form (0..47) of a compound field, and the field of a compound form.
constexpr int CompoundFormOf(int field)
{
    return field - FirstCompoundField;
}
constexpr int CompoundFieldOf(int form)
{
    return FirstCompoundField + form;
}

// The simple form whose subject an answer to compound field `field` may put before it or leave
// out, as for the simple forms: the auxiliary's, in the same row.
int SubjectField(int field);

// What a question on compound field `field` of `record` expects: the form shown (both series'
// for a verb of two auxiliaries) and every spelling that is right, the agreeing ones of every
// series. Empty when nothing is composed there.
Form Expected(const VerbRecord &record, const Auxiliaries &auxiliaries, int field);

// The compound forms `record` has something to ask in, one flag per form (0..47), told without
// composing: a participle, an auxiliary it takes, and that auxiliary's form for the person. Only
// the header fields are read.
std::bitset<CompoundFormCount> AskableForms(const VerbRecord &record, const Auxiliaries &auxiliaries);

// Judges `answer` against each right spelling of `expected`: the best verdict, and its marks on
// the spelling it was judged by (`spelling`).
judge::Judgement JudgeCompound(QStringView answer, const Form &expected, int field, QString &spelling);

} // namespace quillane::compound
