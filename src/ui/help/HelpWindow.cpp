#include "HelpWindow.h"

#include "state/Messages.h"

#include <QKeySequence>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace quillane {

namespace {

// Places `window` to the right of `frame` where the screen has room, else to its left, else at
// the screen's right edge over the frame's right part.
void PlaceBeside(QWidget *window, const QWidget *frame)
{
    const QRect free = frame->screen()->availableGeometry();
    const QRect beside = frame->frameGeometry();
    const QSize size = window->size().boundedTo(free.size());
    window->resize(size);
    int x = beside.right() + 1;
    if (x + size.width() > free.right() + 1)
        x = beside.left() - size.width();
    if (x < free.left())
        x = free.right() + 1 - size.width();
    const int y = std::clamp(beside.top(), free.top(), free.bottom() + 1 - size.height());
    window->move(x, y);
}

} // namespace

HelpWindow::HelpWindow(QWidget *frame) : QWidget(frame, Qt::Window), browser_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Quillane の使い方"));
    browser_->setObjectName(QStringLiteral("helpText"));
    browser_->setOpenLinks(true); // the page's own contents links; it links nowhere else
    browser_->setSource(QUrl(QStringLiteral("qrc:/help/help.html")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    // Escape puts the guide away, as it does the find window.
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    resize(fontMetrics().averageCharWidth() * 72, fontMetrics().height() * 36);
}

void ShowHelp(QWidget *frame)
{
    auto *help = frame->findChild<HelpWindow *>(QString(), Qt::FindDirectChildrenOnly);
    if (!help) {
        help = new HelpWindow(frame);
        PlaceBeside(help, frame);
    }
    help->show();
    help->raise();
    help->activateWindow();
}

void ShowAbout(QWidget *frame)
{
    // Opened rather than run: it keeps the frame's other windows, the help among them, at work.
    auto *box = new QMessageBox(
        QMessageBox::NoIcon, QStringLiteral("バージョン情報"), messages::AboutText(), QMessageBox::Ok, frame);
    box->setObjectName(QStringLiteral("dlgAbout"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIconPixmap(frame->windowIcon().pixmap(48, 48));
    // The paths can be copied from the box.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->open();
}

} // namespace quillane
