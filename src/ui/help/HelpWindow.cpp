/*
 * Shows the built-in guide in a window of its own, finds the section that fits a given dialog, and
 * opens the about box. A topic becomes an anchor name, and showTopic shows the window, settles its
 * layout and scrolls to that anchor. Moves and resizes of the visible window restart one timer;
 * its timeout, or the hiding of the window, writes the geometry to the settings, where
 * rememberedPlace reads it back.
 */
#include "HelpWindow.h"

#include "state/Messages.h"
#include "state/Settings.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>
#include <QVBoxLayout>

namespace quillane {

namespace {

// The anchor of each topic's section in help.html.
QString Anchor(HelpTopic topic)
{
    switch (topic) {
    // Contents has no anchor of its own: it gets the empty string, which showTopic takes as the
    // top of the page.
    case HelpTopic::Contents:
        break;
    case HelpTopic::Card:
        return QStringLiteral("card");
    case HelpTopic::List:
        return QStringLiteral("list");
    case HelpTopic::Find:
        return QStringLiteral("find");
    case HelpTopic::Reference:
        return QStringLiteral("reference");
    case HelpTopic::Drill:
        return QStringLiteral("drill");
    case HelpTopic::Speech:
        return QStringLiteral("speech");
    case HelpTopic::Csv:
        return QStringLiteral("csv");
    case HelpTopic::Print:
        return QStringLiteral("print");
    }
    return {};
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
    // Escape does nothing here: the guide stays open beside the work until its close box.
    resize(fontMetrics().averageCharWidth() * 72, fontMetrics().height() * 36);
    // start() on a running timer begins the 500 ms anew, so a drag of a hundred moves ends in one
    // write.
    remember_.setSingleShot(true);
    remember_.setInterval(500);
    connect(&remember_, &QTimer::timeout, this, &HelpWindow::rememberPlace);
}

void HelpWindow::leaveRoomBelow()
{
    // Room below the last section, so that any section can be scrolled to the top of the view.
    QTextFrame *page = browser_->document()->rootFrame();
    QTextFrameFormat format = page->frameFormat();
    // When the height is unchanged, as after a resize in width alone, the document's format is
    // left as it is.
    if (format.bottomMargin() == browser_->viewport()->height())
        return;
    format.setBottomMargin(browser_->viewport()->height());
    page->setFrameFormat(format);
}

void HelpWindow::showTopic(HelpTopic topic)
{
    show();
    raise();
    activateWindow();
    // The layout is applied now rather than at a later event, so that the viewport has its height
    // when the margin is measured. The margin must be set before the scroll, or a short last
    // section could not reach the top.
    layout()->activate();
    leaveRoomBelow();
    const QString anchor = Anchor(topic);
    if (anchor.isEmpty())
        browser_->verticalScrollBar()->setValue(0);
    else
        browser_->scrollToAnchor(anchor);
}

std::optional<QRect> HelpWindow::rememberedPlace()
{
    const QRect place = settings::Read(settings::HelpPlace);
    // A rectangle without width or height counts as no place remembered.
    if (!place.isValid())
        return std::nullopt;
    return place;
}

void HelpWindow::rememberPlace() const
{
    settings::Keep(settings::HelpPlace, geometry());
}

void HelpWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A write still waiting is dropped, as the place is written here at once.
    remember_.stop();
    rememberPlace();
}

void HelpWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (isVisible())
        remember_.start();
}

void HelpWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    leaveRoomBelow();
    if (isVisible())
        remember_.start();
}

std::optional<HelpTopic> DialogHelpTopic(const QWidget *window)
{
    if (!window)
        return std::nullopt;
    if (qobject_cast<const QPrintDialog *>(window))
        return HelpTopic::Print;
    struct Named {
        QLatin1StringView name;
        HelpTopic topic;
    };
    // These must equal the object names the dialogs set; a dialog renamed without its entry here
    // gets no section.
    static constexpr Named Dialogs[] = {
        { QLatin1StringView("csvFileDialog"), HelpTopic::Csv },
        { QLatin1StringView("csvProgress"), HelpTopic::Csv },
        { QLatin1StringView("dlgPdfScope"), HelpTopic::Print },
        { QLatin1StringView("dlgExportPdf"), HelpTopic::Print },
    };
    for (const Named &each : Dialogs) {
        if (window->objectName() == each.name)
            return each.topic;
    }
    return std::nullopt;
}

void ShowAbout(QWidget *frame)
{
    // Opened rather than run: it keeps the frame's other windows, the help among them, at work.
    auto *box = new QMessageBox(
        QMessageBox::NoIcon, QStringLiteral("バージョン情報"), messages::AboutText(), QMessageBox::Ok, frame);
    box->setObjectName(QStringLiteral("dlgAbout"));
    // open() returns while the box is still up, so the box deletes itself when it is closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIconPixmap(frame->windowIcon().pixmap(48, 48));
    // The paths can be copied from the box.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->open();
}

} // namespace quillane
