#pragma once

#include "state/Views.h"

#include <QWidget>

class QLabel;
class QScrollBar;

namespace quillane {

// The record bar along the frame's bottom: the number label and the scroll bar. A value
// that really changes, by the user or by code, runs the change handler at once.
class RecordBarWidget : public QWidget, public RecordBar {
    Q_OBJECT

public:
    explicit RecordBarWidget(QWidget *parent = nullptr);

    void setMaximum(qint16 maximum) override;
    void setValue(qint16 value) override;
    void setLabel(qint16 number) override;
    void endPress() override;

    QScrollBar *scrollBar() const { return scrollBar_; }
    QLabel *label() const { return label_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *label_;
    QScrollBar *scrollBar_;
};

} // namespace quillane
