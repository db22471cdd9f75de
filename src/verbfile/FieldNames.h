#pragma once

#include "VerbRecord.h"

#include <QString>

#include <array>

// The one table of the fields' names. Everything that names a field to the user takes the name
// from here: the card's captions and what a screen reader says for its boxes, the list's header
// (but for its infinitive's column, 動詞（不定形）), the CSV header row, the places in the find,
// check, drill and import windows, and the printed page. With them, the headings every list of
// records shares.
namespace quillane {

// The names of the five header fields, in field order.
inline constexpr std::array<const char16_t *, HeaderFieldCount> HeaderFieldNames
    = { u"不定法", u"過去分詞", u"現在分詞", u"助動詞", u"ジェロンディフ" };

// The names of the eight tense blocks, in field order; each block holds six forms.
inline constexpr std::array<const char16_t *, TenseCount> TenseNames = { u"直説法現在", u"直説法半過去",
    u"直説法単純未来", u"接続法現在", u"接続法半過去", u"条件法現在", u"直説法単純過去", u"命令法" };

// The heading of the records' numbers, in every list of records and in CSV: "番号".
QString NumberHeading();
// The heading of the field a row names, in every list of places: "位置".
QString PlaceHeading();

// The name of field `index` (0..52) as the user knows it: a header field by its own name, a form
// by its tense and its row in the block, "直説法現在 1" .. "命令法 6".
QString FieldName(int index);

// The subject of each row of a tense block: je .. ils/elles.
inline constexpr std::array<const char16_t *, FormsPerTense> PersonNames
    = { u"je", u"tu", u"il/elle", u"nous", u"vous", u"ils/elles" };

// The subject of field `index` when its row has one fixed subject: the six rows of every tense
// but the imperative, whose rows users fill in their own order. Empty for every other field.
QString PersonOf(int index);

// The name of tense block `block` (0..7), the caption over its six forms.
QString TenseName(int block);

} // namespace quillane
