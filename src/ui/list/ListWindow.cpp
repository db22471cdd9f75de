#include "ListWindow.h"

#include "VerbGrid.h"

#include "speech/Speech.h"
#include "ui/platform/Colors.h"
#include "ui/platform/Fonts.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

namespace quillane {

ListWindow::ListWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTable"));
    setWindowTitle(QStringLiteral("活用一覧表"));
    setFont(fonts::Latin(9)); // the verbs' forms; the headings fall back to PGothic
    colors::Fill(this, colors::Blue);
    grid_ = new VerbGrid(this);
    setFocusProxy(grid_);
}

void ListWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    grid_->setGeometry(0, 0, width(), height());
}

void ListWindow::closeEvent(QCloseEvent *event)
{
    // Never closed while the program runs: its rows and numbers would be lost with it.
    event->ignore();
    if (auto *subWindow = qobject_cast<QMdiSubWindow *>(parentWidget()))
        subWindow->showMinimized();
}

QString ListWindow::spokenText() const
{
    return speech::ListText(grid_->row());
}

} // namespace quillane
