#include "RecordBarWidget.h"

#include "state/Commands.h"
#include "ui/platform/Twips.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace quillane {

RecordBarWidget::RecordBarWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture2"));
    setFixedHeight(twips::ToPixels(345));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);

    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("lblRecordNumber"));
    label_->setGeometry(twips::Rect(0, 0, 732, 315));
    label_->setAlignment(Qt::AlignCenter);
    label_->setAutoFillBackground(true);
    label_->setBackgroundRole(QPalette::Base);

    scrollBar_ = new QScrollBar(Qt::Horizontal, this);
    scrollBar_->setObjectName(QStringLiteral("hsbRecordNumber"));
    scrollBar_->setGeometry(twips::Rect(720, 0, 7368, 315));
    scrollBar_->setRange(1, 1);
    scrollBar_->setValue(1);
    scrollBar_->setSingleStep(1);
    scrollBar_->setPageStep(1);
    // While the thumb is dragged each position is shown (sliderMoved); the value itself
    // changes, and the change handler runs once more, when the drag ends.
    scrollBar_->setTracking(false);
    // The bar takes the keyboard, by Tab among the frame's controls or by a click: Left/Right
    // and Page Up/Page Down move it a record, Home/End to the first and last, and each move is
    // a change of value like a click.
    scrollBar_->setFocusPolicy(Qt::StrongFocus);
    scrollBar_->installEventFilter(this);
    connect(scrollBar_, &QScrollBar::valueChanged, this, [](int value) { RecordBarChanged(value); });
    connect(scrollBar_, &QScrollBar::sliderMoved, this, [](int position) { RecordBarChanged(position); });
    // A drag asks about unsaved edits at most once: it starts when the thumb is pressed and
    // ends once the release and the last change it makes have been handled.
    connect(scrollBar_, &QScrollBar::sliderPressed, this, [] { RecordBarDragStarted(); });
}

bool RecordBarWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A scroll bar's controls are inverted for the wheel, which turns Left and Right around:
    // here Left is the previous record and Right the next, as the bar shows them.
    // The number shows in the selection's colours while the bar has the keyboard, as a scroll
    // bar draws no focus of its own.
    if (watched == scrollBar_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool focused = event->type() == QEvent::FocusIn;
        label_->setBackgroundRole(focused ? QPalette::Highlight : QPalette::Base);
        label_->setForegroundRole(focused ? QPalette::HighlightedText : QPalette::Text);
    }
    if (watched == scrollBar_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            // A drag whose release went to a message box ends with the next use of the bar.
            RecordBarDragEnded();
            break;
        case QEvent::MouseButtonRelease:
            QMetaObject::invokeMethod(
                this, [] { RecordBarDragEnded(); }, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    }
    if (watched == scrollBar_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            scrollBar_->triggerAction(key == Qt::Key_Left ? QAbstractSlider::SliderSingleStepSub
                                                          : QAbstractSlider::SliderSingleStepAdd);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RecordBarWidget::setMaximum(qint16 maximum)
{
    // The minimum stays 1 and the value stays put: an empty file's maximum of 0 is held as 1,
    // and no change handler runs here.
    const QSignalBlocker blocker(scrollBar_);
    scrollBar_->setMaximum(std::max<int>(1, maximum));
}

void RecordBarWidget::setValue(qint16 value)
{
    scrollBar_->setValue(value); // emits valueChanged, and so runs the handler, only on a change
    // A drag that was turned back leaves the thumb where the mouse took it: put it back.
    if (scrollBar_->sliderPosition() != scrollBar_->value())
        scrollBar_->setSliderPosition(scrollBar_->value());
}

void RecordBarWidget::endPress()
{
    // A thumb drag ends with its own release. An arrow or the trough repeats from a timer of the
    // scroll bar's, which would go on firing under the question's window: the bar is told the
    // button is up, which stops the timer and lets go of the pressed control.
    if (scrollBar_->isSliderDown())
        return;
    const QPointF at = scrollBar_->mapFromGlobal(QCursor::pos());
    QMouseEvent release(QEvent::MouseButtonRelease, at, scrollBar_->mapToGlobal(at), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(scrollBar_, &release);
}

void RecordBarWidget::setLabel(qint16 number)
{
    label_->setText(QString::number(number));
}

} // namespace quillane
