#include "ProgressWindow.h"

#include "state/Messages.h"

#include <QProgressDialog>

namespace quillane {

ProgressWindow::ProgressWindow(QWidget *parent) : parent_(parent) { }

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::start(const ProgressJob &job)
{
    dialog_ = std::make_unique<QProgressDialog>(job.label, QString(), 0, job.total, parent_);
    dialog_->setObjectName(job.name);
    dialog_->setWindowTitle(messages::AppTitle());
    dialog_->setWindowModality(Qt::WindowModal);
    if (job.cancellable)
        dialog_->setCancelButtonText(QStringLiteral("キャンセル"));
    else
        dialog_->setCancelButton(nullptr);
    // It stays up at the last step, until the job closes it: the job may still have work left.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(static_cast<int>(job.showAfter.count()));
    dialog_->setValue(0); // the wait before it shows starts here
}

bool ProgressWindow::advance(int done)
{
    if (!dialog_)
        return true;
    dialog_->setValue(done); // a modal dialog lets its events through here
    return !dialog_->wasCanceled();
}

void ProgressWindow::close()
{
    dialog_.reset();
}

} // namespace quillane
