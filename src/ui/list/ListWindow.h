#pragma once

#include <QWidget>

namespace quillane {

class VerbGrid;

// The conjugation list: one grid over the whole window, a row per record.
class ListWindow : public QWidget {
    Q_OBJECT

public:
    explicit ListWindow(QWidget *parent = nullptr);
    VerbGrid *grid() const { return grid_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    VerbGrid *grid_;
};

} // namespace quillane
