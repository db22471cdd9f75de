#pragma once

#include <QString>

#include <chrono>
#include <memory>

class QProgressDialog;
class QWidget;

namespace quillane {

// What a long job shows while it runs.
struct ProgressJob {
    QString label;
    int total = 0; // steps
    bool cancellable = true; // with a cancel button; else none, and the job cannot be stopped
    // How long the job runs before the dialog shows; zero: at once. A job that will soon be done
    // by then finishes without it.
    std::chrono::milliseconds showAfter { 0 };
    QString name; // the dialog's object name, by which F1 finds its section of the guide
};

// The progress of a long job as a modal dialog over a window, with the program's title: the
// commands' one progress dialog, whatever interface their job reports through.
class ProgressWindow {
public:
    explicit ProgressWindow(QWidget *parent);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow &) = delete;
    ProgressWindow &operator=(const ProgressWindow &) = delete;

    // Starts showing `job`, in place of any job shown before.
    void start(const ProgressJob &job);
    // `done` of the job's steps are done: the dialog takes the pending events here, its cancel
    // button's included. False when the user asked to stop; true while no job is shown.
    bool advance(int done);
    // Takes the dialog away for good, before any message: under a modal progress a message could
    // not be answered, and one not shown yet would still come up over the message's own loop.
    void close();

private:
    QWidget *parent_;
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace quillane
