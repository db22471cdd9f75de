#pragma once

#include <QStringView>

// What comparing forms needs to know of French beyond the letters.
namespace quillane::judge {

// Whether a word before `word` loses its vowel (je → j', que → qu', me → m'): always before a
// vowel, never before a consonant, and before an h only where it is mute, which the letters do
// not tell (j'habite, je hais): either may be right.
enum class Elision { Never, Always, Either };
Elision ElisionBefore(QStringView word);

// Whether tense block `block` (0..7) is one of the subjunctive's, whose forms "que" introduces.
bool IsSubjunctive(int block);

} // namespace quillane::judge
