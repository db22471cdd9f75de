/*
 * Finds the window that holds the widget; a null widget or a window that is no QMainWindow shows
 * nothing.
 */
#include "StatusLine.h"

#include <QMainWindow>
#include <QStatusBar>

namespace quillane {

void ShowOnStatusLine(QWidget *within, const QString &text)
{
    if (auto *frame = qobject_cast<QMainWindow *>(within ? within->window() : nullptr))
        frame->statusBar()->showMessage(text);
}

} // namespace quillane
