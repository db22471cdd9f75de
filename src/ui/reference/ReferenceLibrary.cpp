#include "ReferenceLibrary.h"

#include "reference/LibraryConjugator.h"
#include "reference/ReferenceMessages.h"
#include "state/RecordState.h"
#include "ui/platform/StatusLine.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <memory>

namespace quillane::reference {

namespace {

std::unique_ptr<Conjugator> &Loaded()
{
    static std::unique_ptr<Conjugator> loaded;
    return loaded;
}

} // namespace

bool Available()
{
    static const bool installed = Installed(InstalledFiles());
    return installed;
}

const Conjugator *LoadedReference()
{
    return Loaded().get();
}

const Conjugator *Reference(QWidget *parent)
{
    if (Loaded())
        return Loaded().get();
    static bool loading = false;
    if (loading || !Available())
        return nullptr;
    loading = true;
    // Parsing some 7,000 verbs takes a fraction of a second: on a worker thread, so that the
    // windows still paint, and with a note on the frame's status line and a busy pointer once it
    // takes longer than a moment. Nothing takes the keyboard from where the command left it.
    QString error;
    std::unique_ptr<Conjugator> conjugator;
    std::unique_ptr<QThread> worker(
        QThread::create([&] { conjugator = LoadLibrary(InstalledFiles(), error); }));
    bool noted = false;
    QEventLoop wait;
    QObject::connect(worker.get(), &QThread::finished, &wait, &QEventLoop::quit);
    QTimer::singleShot(300, &wait, [&] {
        if (!worker->isRunning())
            return;
        noted = true;
        QApplication::setOverrideCursor(Qt::BusyCursor);
        ShowOnStatusLine(parent, messages::Loading());
    });
    worker->start();
    // The user's input waits; the windows still paint.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    if (noted) {
        QApplication::restoreOverrideCursor();
        ShowOnStatusLine(parent, QString());
    }
    loading = false;
    if (!conjugator) {
        Shared().prompts->inform(messages::CannotLoad(error));
        return nullptr;
    }
    Loaded() = std::move(conjugator);
    return Loaded().get();
}

} // namespace quillane::reference
