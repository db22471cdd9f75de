/*
 * Builds a fresh set of letter buttons for each container that shows the action, since
 * QWidgetAction asks for one widget per container. Clicks in every set go out through the same
 * letterChosen signal.
 */
#include "FrenchPalette.h"

#include "ui/platform/AccentCycle.h"

#include <QGridLayout>
#include <QMenu>
#include <QToolButton>

namespace quillane {

FrenchPalette::FrenchPalette(QObject *parent) : QWidgetAction(parent)
{
    setObjectName(QStringLiteral("frenchPalette"));
}

QWidget *FrenchPalette::createWidget(QWidget *parent)
{
    auto *palette = new QWidget(parent);
    palette->setObjectName(QStringLiteral("frenchPaletteGrid"));
    auto *grid = new QGridLayout(palette);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setSpacing(1);
    const QString letters = FrenchPaletteLetters();
    constexpr int PerRow = 10;
    for (qsizetype i = 0; i < letters.size(); ++i) {
        const QString letter(letters.at(i));
        auto *button = new QToolButton(palette);
        button->setText(letter);
        button->setObjectName(QStringLiteral("letter_%1").arg(letter));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(24, 22);
        connect(button, &QToolButton::clicked, this, [this, letter, parent] {
            emit letterChosen(letter);
            // A click on a button inside the widget does not close the menu by itself. In a
            // container that is not a menu the palette stays open.
            if (auto *menu = qobject_cast<QMenu *>(parent))
                menu->close();
        });
        // Filled row by row: index 23 lands in row 2, column 3.
        grid->addWidget(button, static_cast<int>(i / PerRow), static_cast<int>(i % PerRow));
    }
    return palette;
}

} // namespace quillane
