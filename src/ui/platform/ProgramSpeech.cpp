#include "ProgramSpeech.h"

#include "Modules.h"
#include "SpeechModule.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace quillane {

namespace {

using namespace std::chrono_literals;

const QString ModuleFile = QStringLiteral("quillane-speech.so");

// A service that has not answered a request in this time is taken as not answering.
constexpr auto AnswerWait = 5s;
// After a failure, the commands wait this long before they try the service again.
constexpr auto RetryWait = 10s;
// The voices are asked for this long after the first form, once it has been heard.
constexpr auto ListAfter = 3s;

SpeechNews *programNews = nullptr;

// The module, loaded on the first thing said or written out; null when it cannot be had.
speech::SpeechModule *Module()
{
    static bool tried = false;
    static speech::SpeechModule *module = nullptr;
    if (!tried) {
        tried = true;
        QString failure;
        module = LoadModule<speech::SpeechModule>(ModuleFile, failure);
    }
    return module;
}

// The desktop's speech, through the speech module. Whether it can speak is first judged from
// what is installed, which costs a few file lookups and loads nothing; the module and the speech
// service are only reached by the first thing said. That first use also has the voices listed,
// in the voice's thread: the best French voice is then chosen, and a service with none makes
// the speech unavailable for the rest of the run. A failed request makes it unavailable for a
// while, then the next request tries again.
class DesktopSpeech : public QObject, public speech::Speaker {
public:
    explicit DesktopSpeech(QObject *parent) : QObject(parent), installed_(Installed()), kept_(KeptVoice())
    {
        watchdog_.setSingleShot(true);
        watchdog_.setInterval(AnswerWait);
        connect(&watchdog_, &QTimer::timeout, this, [this] { unanswered(); });
    }
    ~DesktopSpeech() override
    {
        if (relay_)
            relay_->detach();
    }
    DesktopSpeech(const DesktopSpeech &) = delete;
    DesktopSpeech &operator=(const DesktopSpeech &) = delete;

    bool available() const override { return lack() == speech::Lack::None; }
    speech::Lack lack() const override { return installed_ ? lack_ : speech::Lack::Service; }

    void say(const speech::Utterance &utterance) override { sayWith(utterance, voiceFor()); }

    void beep() override { QApplication::beep(); }

    void prepare(const QLocale &language) override
    {
        if (loaded())
            ask([&] { voice_->prepare(language); });
    }

    void sayWith(const speech::Utterance &utterance, const speech::VoiceChoice &voice)
    {
        if (!loaded())
            return;
        ask([&] { voice_->say(utterance, voice); });
        // Whether the service has a French voice, and which is best, is learned once a run,
        // after the first sound: listing costs the service and the voice's thread a second of
        // processor, which the first form must not share.
        if (!listAsked_) {
            listAsked_ = true;
            QTimer::singleShot(ListAfter, this, [this] { list(); });
        }
    }

    void listFrench(QObject *context, std::function<void(const QList<speech::Voice> &)> listed)
    {
        if (french_) {
            QMetaObject::invokeMethod(
                context, [listed, voices = *french_] { listed(voices); }, Qt::QueuedConnection);
            return;
        }
        waiting_.emplace_back(context, std::move(listed));
        if (!listAsked_) {
            listAsked_ = true;
            list();
        }
    }

    void choose(const speech::VoiceChoice &voice)
    {
        kept_ = voice;
        if (french_)
            best_ = speech::BestVoice(*french_, kept_);
    }

private:
    // The list is no request a learner waits on: the watchdog does not wait for it.
    void list()
    {
        if (loaded())
            voice_->list();
    }

    // The voice's news, passed from its thread to this object's: a lock guards the one pointer
    // they share, which this object clears before it goes.
    class Relay : public speech::VoiceEvents {
    public:
        explicit Relay(DesktopSpeech *speech) : speech_(speech) { }
        void detach()
        {
            const std::lock_guard lock(mutex_);
            speech_ = nullptr;
        }
        void done() override
        {
            post([](DesktopSpeech &s) { s.answered(); });
        }
        void failed(speech::Lack lack) override
        {
            post([lack](DesktopSpeech &s) { s.failed(lack); });
        }
        void listed(const QList<speech::Voice> &voices) override
        {
            post([voices](DesktopSpeech &s) { s.listed(voices); });
        }

    private:
        template <typename News> void post(News news)
        {
            const std::lock_guard lock(mutex_);
            if (speech_)
                QMetaObject::invokeMethod(
                    speech_, [s = speech_, news] { news(*s); }, Qt::QueuedConnection);
        }
        std::mutex mutex_;
        DesktopSpeech *speech_;
    };

    static bool Installed()
    {
        return QFileInfo::exists(ModulePath(ModuleFile))
            && !QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty();
    }

    // Until the voices are known, the learner's choice, else French on the service's default.
    speech::VoiceChoice voiceFor() const { return french_ ? best_ : kept_; }

    // The voice, made with the first thing said or readied; false when there is none.
    bool loaded()
    {
        if (!available())
            return false;
        if (!voice_) {
            speech::SpeechModule *module = Module();
            if (!module) {
                lack_ = speech::Lack::Service;
                emit ProgramSpeechNews().availabilityChanged();
                return false;
            }
            relay_ = std::make_shared<Relay>(this);
            voice_ = module->voice(relay_);
        }
        return true;
    }

    // Sends one request, whose answer the watchdog waits for.
    template <typename Request> void ask(Request request)
    {
        request();
        if (unanswered_++ == 0)
            watchdog_.start();
    }

    void answered()
    {
        if (unanswered_ > 0 && --unanswered_ > 0)
            watchdog_.start();
        else
            watchdog_.stop();
    }

    void failed(speech::Lack lack)
    {
        answered();
        if (lack_ != speech::Lack::None)
            return;
        lack_ = lack;
        emit ProgramSpeechNews().availabilityChanged();
        QTimer::singleShot(RetryWait, this, [this] { retry(); });
    }

    // A request that is never answered keeps the voice's thread inside the service's library:
    // that voice is given up, and the next request makes another.
    void unanswered()
    {
        stuck_ = true;
        unanswered_ = 0;
        failed(speech::Lack::Answer);
    }

    void retry()
    {
        if (lack_ == speech::Lack::FrenchVoice)
            return;
        if (stuck_) {
            relay_->detach();
            relay_.reset();
            // Its thread is left to the process's end: waiting for it would hold up the window,
            // and the program's end would wait for it too.
            static auto *givenUp = new std::vector<std::unique_ptr<speech::ModuleVoice>>;
            givenUp->push_back(std::move(voice_));
            stuck_ = false;
        }
        // A list that never came is asked for again with the next form.
        listAsked_ = french_.has_value();
        lack_ = speech::Lack::None;
        emit ProgramSpeechNews().availabilityChanged();
    }

    void listed(const QList<speech::Voice> &voices)
    {
        french_ = speech::FrenchVoices(voices);
        best_ = speech::BestVoice(*french_, kept_);
        if (french_->isEmpty()) {
            lack_ = speech::Lack::FrenchVoice;
            emit ProgramSpeechNews().availabilityChanged();
        }
        for (const auto &[context, each] : std::exchange(waiting_, {})) {
            if (context)
                each(*french_);
        }
    }

    const bool installed_;
    speech::Lack lack_ = speech::Lack::None;
    speech::VoiceChoice kept_;
    speech::VoiceChoice best_;
    std::optional<QList<speech::Voice>> french_;
    bool listAsked_ = false;
    bool stuck_ = false;
    int unanswered_ = 0;
    QTimer watchdog_;
    // The voice dialogs waiting for the voices, each while it is open.
    std::vector<std::pair<QPointer<QObject>, std::function<void(const QList<speech::Voice> &)>>> waiting_;
    std::shared_ptr<Relay> relay_;
    std::unique_ptr<speech::ModuleVoice> voice_;
};

speech::Speaker *given = nullptr;
std::optional<speech::Phonemizer *> givenPhonemizer;

DesktopSpeech &Desktop()
{
    // Made with the first window that asks, and gone with the application.
    static QPointer<DesktopSpeech> desktop;
    if (!desktop)
        desktop = new DesktopSpeech(qApp);
    return *desktop;
}

} // namespace

speech::Speaker &ProgramSpeaker()
{
    return given ? *given : Desktop();
}

void SetProgramSpeaker(speech::Speaker *speaker)
{
    given = speaker;
    emit ProgramSpeechNews().availabilityChanged();
}

speech::Phonemizer *ProgramPhonemizer()
{
    if (givenPhonemizer)
        return *givenPhonemizer;
    static bool tried = false;
    static std::unique_ptr<speech::Phonemizer> espeak;
    if (!tried) {
        tried = true;
        if (speech::SpeechModule *module = Module())
            espeak = module->phonemizer();
    }
    return espeak.get();
}

void SetProgramPhonemizer(speech::Phonemizer *phonemizer)
{
    givenPhonemizer = phonemizer;
}

SpeechNews &ProgramSpeechNews()
{
    // Made on first use and kept for the run: the windows that listen go before it.
    if (!programNews)
        programNews = new SpeechNews;
    return *programNews;
}

void ListFrenchVoices(QObject *context, std::function<void(const QList<speech::Voice> &)> listed)
{
    if (!given)
        Desktop().listFrench(context, std::move(listed));
}

void SayWithVoice(const speech::Utterance &utterance, const speech::VoiceChoice &voice)
{
    if (!given)
        Desktop().sayWith(utterance, voice);
}

speech::Choices KeptSpeechChoices()
{
    return speech::LoadChoices(ProgramSpeaker().available());
}

void KeepSpeechChoices(const speech::Choices &choices)
{
    speech::SaveChoices(choices);
    emit ProgramSpeechNews().choicesChanged();
}

speech::VoiceChoice KeptVoice()
{
    return speech::LoadVoice();
}

void KeepVoice(const speech::VoiceChoice &voice)
{
    speech::SaveVoice(voice);
    if (!given)
        Desktop().choose(voice);
}

} // namespace quillane
