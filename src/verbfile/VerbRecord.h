#pragma once

#include <QString>
#include <QStringView>

#include <array>

namespace quillane {

inline constexpr int FieldLength = 20;
inline constexpr int HeaderFieldCount = 5;
inline constexpr int FormCount = 48;
// The forms come in tenses of six persons: je, tu, il, nous, vous, ils.
inline constexpr int FormsPerTense = 6;
inline constexpr int TenseCount = FormCount / FormsPerTense;
inline constexpr int FieldCount = HeaderFieldCount + FormCount;
inline constexpr int RecordBytes = FieldCount * FieldLength; // 1060

// One field: exactly 20 UTF-16 units, stored inline.
using VerbField = std::array<char16_t, FieldLength>;

// One verb. Every unit is NUL until something is stored into it.
struct VerbRecord {
    VerbField infinitive {};
    VerbField pastParticiple {};
    VerbField presentParticiple {};
    VerbField auxiliary {};
    VerbField gerund {};
    std::array<VerbField, FormCount> forms {};

    // Field `index` (0..52) in file order: the five header fields, then forms[index - 5].
    VerbField &field(int index);
    const VerbField &field(int index) const;

    bool operator==(const VerbRecord &) const = default;
};

// Stores `text` left-aligned: blanks fill a short text to 20 units, a long one is cut after 20.
void StoreField(VerbField &field, QStringView text);

// All 20 units of the field, trailing blanks included.
QString FieldText(const VerbField &field);

// `text` without the blanks that pad it at its end. The one place that says what padding is:
// a field's shown text, and a CSV value's length, are measured without it.
QStringView Unpadded(QStringView text);

// The field without the blanks that pad it: what a box, the list, the find window, CSV and the
// printed page show. Storing it again pads it back, so the field comes back unit for unit
// (blanks the user typed at the end cannot be told from padding, and are stored again as they
// were).
QStringView FieldShownView(const VerbField &field);
QString FieldShownText(const VerbField &field);

// Stores the empty text into every field: 53 fields of 20 blanks.
void BlankRecord(VerbRecord &record);

} // namespace quillane
