#pragma once

#include <QChar>
#include <QString>

#include <optional>

// Typing French without dead keys: the accent key turns the letter before the caret into its
// next accented form (e → é → è → ê → ë → e), and the palette offers every French letter.
namespace quillane {

// The next form of `letter` in its cycle, or nothing when it has no accented forms.
std::optional<QChar> NextAccentForm(QChar letter);

// The letters the palette offers: lower case, capitals, then « » ’.
QString FrenchPaletteLetters();

} // namespace quillane
