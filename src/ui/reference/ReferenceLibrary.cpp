#include "ReferenceLibrary.h"

#include "background/Background.h"
#include "reference/LibraryConjugator.h"
#include "reference/ReferenceMessages.h"

#include <QCoreApplication>

namespace quillane::reference {

namespace {

std::unique_ptr<Conjugator> &Loaded()
{
    static std::unique_ptr<Conjugator> loaded;
    return loaded;
}

// What the loading hands back to the window's thread.
struct Outcome {
    std::unique_ptr<Conjugator> conjugator;
    QString error;
};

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

Loader &Loader::instance()
{
    // Parented to the application, so that its callbacks never run once the program is ending.
    static auto *loader = new Loader(QCoreApplication::instance());
    return *loader;
}

void Loader::load()
{
    if (Loaded() || loading_ || !failure_.isEmpty() || !Available())
        return;
    loading_ = true;
    emit loadingChanged();
    // Parsing some 7,000 verbs takes a fraction of a second; the windows go on meanwhile. The
    // work owns what it makes until it hands it back.
    background::Run(
        this,
        [files = InstalledFiles()] {
            Outcome outcome;
            outcome.conjugator = LoadLibrary(files, outcome.error);
            return outcome;
        },
        [this](Outcome outcome) { loaded(std::move(outcome.conjugator), outcome.error); });
}

void Loader::whenLoaded(QObject *context, std::function<void(const Conjugator &)> then)
{
    if (const Conjugator *conjugator = LoadedReference()) {
        then(*conjugator);
        return;
    }
    if (!failure_.isEmpty() || !Available())
        return;
    waiting_.push_back(
        { context, [then = std::move(then)](const Conjugator *conjugator) { then(*conjugator); } });
    load();
}

void Loader::whenSettled(QObject *context, std::function<void(const Conjugator *)> then)
{
    if (LoadedReference() || !failure_.isEmpty() || !Available()) {
        then(LoadedReference());
        return;
    }
    waiting_.push_back({ context, std::move(then), true });
    load();
}

void Loader::loaded(std::unique_ptr<Conjugator> conjugator, const QString &error)
{
    loading_ = false;
    auto waiting = std::exchange(waiting_, {});
    Loaded() = std::move(conjugator);
    emit loadingChanged();
    if (!Loaded()) {
        failure_ = messages::CannotLoad(error);
        emit failed(failure_);
    }
    for (const Waiting &each : waiting) {
        if (each.context && (Loaded() || each.evenWithout))
            each.then(Loaded().get());
    }
}

} // namespace quillane::reference
