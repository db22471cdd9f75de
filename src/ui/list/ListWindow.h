#pragma once

#include "ui/frame/ChildWindow.h"

#include <QWidget>

namespace quillane {

class VerbGrid;

// The conjugation list: one grid over the whole window, a row per record.
class ListWindow : public QWidget, public ChildWindow {
    Q_OBJECT
    Q_INTERFACES(quillane::ChildWindow)

public:
    explicit ListWindow(QWidget *parent = nullptr);
    VerbGrid *grid() const { return grid_; }

    HelpTopic helpTopic() const override { return HelpTopic::List; }
    // The current row's verb.
    QString spokenText() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    VerbGrid *grid_;
};

} // namespace quillane
