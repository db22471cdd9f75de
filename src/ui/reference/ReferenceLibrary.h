#pragma once

#include "reference/Conjugator.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The program's one reference conjugator: looked for, never loaded, at startup; loaded in the
// background at the first command that needs it and kept until the program ends. Nothing waits
// for it: what needs it continues once it has loaded.
namespace quillane::reference {

// True when the reference is installed (the files are there; nothing is loaded).
bool Available();

// The conjugator if it is loaded, null otherwise: for what goes on without it.
const Conjugator *LoadedReference();

class Loader : public QObject {
    Q_OBJECT

public:
    // The program's one loader, made on first use.
    static Loader &instance();

    bool loading() const { return loading_; }
    // Why it could not be loaded, as the user was told; empty while it has not failed. Its
    // commands stay disabled for the rest of the run.
    const QString &failure() const { return failure_; }

    // Starts loading, unless the reference is loaded, loading, not installed or could not be
    // loaded once already (the user has been told).
    void load();
    // Runs `then` with the conjugator, on the window's thread: at once when it is loaded, else
    // once it has loaded, unless `context` is gone by then. Loading starts if it has not. When
    // it cannot be loaded, `then` never runs and `failed` says why.
    void whenLoaded(QObject *context, std::function<void(const Conjugator &)> then);
    // The same for what goes on without it as well: `then` runs with the conjugator once it has
    // loaded, or with none at once when it is not installed or once it could not be loaded.
    void whenSettled(QObject *context, std::function<void(const Conjugator *)> then);

signals:
    // Loading started or ended: the commands that need the reference wait disabled meanwhile.
    void loadingChanged();
    // The library is there but would not load: the message for the user.
    void failed(const QString &message);

private:
    using QObject::QObject;
    void loaded(std::unique_ptr<Conjugator> conjugator, const QString &error);

    bool loading_ = false;
    QString failure_;
    // What waits for the loading: its context, what runs next, and whether it runs without the
    // reference too.
    struct Waiting {
        QPointer<QObject> context;
        std::function<void(const Conjugator *)> then;
        bool evenWithout = false;
    };
    std::vector<Waiting> waiting_;
};

} // namespace quillane::reference
