#include "Speech.h"

#include "Modules.h"
#include "SpeechModule.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QStandardPaths>

#include <memory>

namespace quillane {

namespace {

const QString ModuleFile = QStringLiteral("quillane-speech.so");

// The desktop's speech, through the speech module. Whether it can speak is first judged from
// what is installed, which costs a few file lookups and loads nothing; the module, the engine
// and the speech service are only reached by the first thing said, and a voice that then
// finds it cannot speak French makes the speech unavailable for the rest of the run.
class DesktopSpeech : public QObject, public speech::Speaker {
public:
    explicit DesktopSpeech(QObject *parent) : QObject(parent), installed_(Installed()) { }

    bool available() const override { return installed_ && !failed_; }

    void say(const speech::Utterance &utterance) override
    {
        // The voice readies itself for what it is told to say.
        if (loaded())
            voice_->say(utterance);
    }

    void beep() override { QApplication::beep(); }

    void prepare(const QLocale &language) override
    {
        if (loaded())
            voice_->prepare(language);
    }

private:
    static bool Installed()
    {
        const QString engines
            = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/texttospeech");
        return QFileInfo::exists(ModulePath(ModuleFile)) && !QDir(engines).isEmpty()
            && !QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty();
    }

    // The voice, loaded with the first thing said or readied; false when there is none.
    bool loaded()
    {
        if (!voice_ && available())
            load();
        return voice_ != nullptr;
    }

    void load()
    {
        QString failure;
        const auto create = reinterpret_cast<speech::CreateModuleVoice>(
            ModuleEntry(ModuleFile, speech::CreateModuleVoiceName, failure));
        if (!create) {
            failed_ = true;
            return;
        }
        // The failure is noted in the window's thread; the voice stays, saying nothing. The voice's
        // thread ends with the voice, before this object is gone. The library stays loaded.
        voice_.reset(create([this] {
            QMetaObject::invokeMethod(
                this, [this] { failed_ = true; }, Qt::QueuedConnection);
        }));
    }

    const bool installed_;
    bool failed_ = false;
    std::unique_ptr<speech::ModuleVoice> voice_;
};

speech::Speaker *given = nullptr;

} // namespace

speech::Speaker &ProgramSpeaker()
{
    if (given)
        return *given;
    // Made with the first window that asks, and gone with the application.
    static QPointer<DesktopSpeech> desktop;
    if (!desktop)
        desktop = new DesktopSpeech(qApp);
    return *desktop;
}

void SetProgramSpeaker(speech::Speaker *speaker)
{
    given = speaker;
}

speech::Choices KeptSpeechChoices()
{
    return speech::LoadChoices(ProgramSpeaker().available());
}

void KeepSpeechChoices(const speech::Choices &choices)
{
    speech::SaveChoices(choices);
}

} // namespace quillane
