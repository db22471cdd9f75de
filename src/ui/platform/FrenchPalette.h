#pragma once

#include <QWidgetAction>

namespace quillane {

// A grid of French letters for a box's context menu; choosing one emits it and closes the menu.
class FrenchPalette : public QWidgetAction {
    Q_OBJECT

public:
    explicit FrenchPalette(QObject *parent);

signals:
    void letterChosen(const QString &letter);

protected:
    QWidget *createWidget(QWidget *parent) override;
};

} // namespace quillane
