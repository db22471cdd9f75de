// The speech module: the speech service through its own library, in a thread of its own so that
// nothing it waits for (the service starting, a socket that does not answer) ever holds up the
// windows; and espeak-ng's phonemes, for the window's thread.

#include "SpeechModule.h"

#include <QDeadlineTimer>
#include <QLibrary>
#include <QObject>
#include <QThread>

#include <libspeechd.h>

#include <espeak-ng/speak_lib.h>

#include <chrono>
#include <csignal>
#include <pthread.h>
#include <utility>

namespace quillane::speech {

namespace {

const char ClientName[] = "quillane";

// The service's rate, from -100 to 100.
int ServiceRate(double rate)
{
    return qRound(qBound(-1.0, rate, 1.0) * 100);
}

void BlockBrokenPipes()
{
    // A service that ends mid-sentence closes the socket under a write: that write fails
    // rather than ending the program.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

SPDConnection *Open(const char *name)
{
    BlockBrokenPipes();
    // The service is started when it is not running, unless the learner named where it is:
    // that one is used as it is.
    const bool start = qEnvironmentVariableIsEmpty("SPEECHD_ADDRESS");
    char *error = nullptr;
    // The address is the library's default, asked for here so that it is freed whatever the
    // connection's outcome (the library keeps its own copy when it cannot connect).
    SPDConnectionAddress *address = spd_get_default_address(&error);
    SPDConnection *spd = address
        ? spd_open2(ClientName, name, nullptr, SPD_MODE_SINGLE, address, start ? 1 : 0, &error)
        : nullptr;
    if (address)
        SPDConnectionAddress__free(address);
    free(error); // NOLINT(cppcoreguidelines-no-malloc): the library's own allocation
    return spd;
}

// Every voice of every output module, on a connection of its own: the list takes the service a
// second or more, and the forms said meanwhile do not wait for it.
void ListVoices(VoiceEvents &events)
{
    SPDConnection *spd = Open("voices");
    char **modules = spd ? spd_list_modules(spd) : nullptr;
    // A service that cannot list is left to the forms said to report: the list is asked for
    // again after their failure.
    if (!modules) {
        if (spd)
            spd_close(spd);
        return;
    }
    // Each module's voices are listed by making it the connection's module.
    QList<Voice> voices;
    for (char **module = modules; *module; ++module) {
        if (spd_set_output_module(spd, *module) != 0)
            continue;
        SPDVoice **listed = spd_list_synthesis_voices(spd);
        for (SPDVoice **each = listed; each && *each; ++each) {
            voices.push_back({ QString::fromUtf8(*module), QString::fromUtf8((*each)->name),
                QString::fromUtf8((*each)->language), QString::fromUtf8((*each)->variant) });
        }
        if (listed)
            free_spd_voices(listed);
    }
    for (char **module = modules; *module; ++module)
        free(*module); // NOLINT(cppcoreguidelines-no-malloc)
    free(modules); // NOLINT(cppcoreguidelines-no-malloc)
    spd_close(spd);
    events.listed(voices);
}

// Lives in the voice's thread, with the connection, made on the first request.
class Connection : public QObject {
public:
    explicit Connection(std::shared_ptr<VoiceEvents> events) : events_(std::move(events)) { }
    ~Connection() override { close(); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void prepare(const QLocale &language)
    {
        if (open(language))
            events_->done();
    }

    void say(const Utterance &utterance, const VoiceChoice &voice)
    {
        if (!open(utterance.language))
            return;
        if (voice != voice_ && !choose(voice))
            return;
        if (const int rate = ServiceRate(utterance.rate); rate != rate_) {
            if (spd_set_voice_rate(spd_, rate) != 0)
                return lost();
            rate_ = rate;
        }
        // Keys never queue sound: what is still being said gives way to the new form.
        spd_cancel(spd_);
        if (spd_say(spd_, SPD_TEXT, utterance.text.toUtf8().constData()) < 0)
            return lost();
        events_->done();
    }

private:
    // Connected, with `language` set. The service is started when it is not yet running.
    bool open(const QLocale &language)
    {
        if (spd_)
            return true;
        spd_ = Open("forms");
        if (!spd_) {
            events_->failed(Lack::Service);
            return false;
        }
        language_ = language.name().section(QLatin1Char('_'), 0, 0).toUtf8();
        if (spd_set_language(spd_, language_.constData()) != 0) {
            lost();
            return false;
        }
        voice_ = {};
        rate_ = 0;
        return true;
    }

    bool choose(const VoiceChoice &voice)
    {
        // Back to the service's own choice for the language: a connection made afresh has it.
        if (voice.isDefault()) {
            close();
            return open(QLocale(QString::fromUtf8(language_)));
        }
        if (spd_set_output_module(spd_, voice.module.toUtf8().constData()) != 0
            || spd_set_language(spd_, language_.constData()) != 0
            || (!voice.name.isEmpty()
                && spd_set_synthesis_voice(spd_, voice.name.toUtf8().constData()) != 0)) {
            // A voice the service no longer has: the service's own French, on a connection
            // made afresh, until another is chosen.
            close();
            if (!open(QLocale(QString::fromUtf8(language_))))
                return false;
        }
        voice_ = voice;
        return true;
    }

    void lost()
    {
        close();
        events_->failed(Lack::Answer);
    }

    void close()
    {
        if (spd_)
            spd_close(spd_);
        spd_ = nullptr;
    }

    std::shared_ptr<VoiceEvents> events_;
    SPDConnection *spd_ = nullptr;
    QByteArray language_;
    VoiceChoice voice_;
    int rate_ = 0;
};

class ThreadVoice : public ModuleVoice {
public:
    explicit ThreadVoice(std::shared_ptr<VoiceEvents> events)
        : events_(events), thread_(new QThread), connection_(new Connection(std::move(events)))
    {
        thread_->setObjectName(QStringLiteral("speech"));
        connection_->moveToThread(thread_);
        thread_->start();
    }
    ~ThreadVoice() override
    {
        thread_->quit();
        // A speech service that never answers keeps the thread inside a call: the program's
        // end does not wait for it. The thread and its connection are then left to the
        // process's end, which takes them down with it; the events they would send go nowhere.
        // Once the thread has ended, nothing else touches its connection.
        if (thread_->wait(QDeadlineTimer(EndWait))) {
            delete connection_;
            delete thread_;
        }
    }
    ThreadVoice(const ThreadVoice &) = delete;
    ThreadVoice &operator=(const ThreadVoice &) = delete;

    // Each request is a copy posted to the connection's thread: nothing is shared with it.
    void say(const Utterance &utterance, const VoiceChoice &voice) override
    {
        post([utterance, voice](Connection &c) { c.say(utterance, voice); });
    }
    void prepare(const QLocale &language) override
    {
        post([language](Connection &c) { c.prepare(language); });
    }
    // The list has a thread of its own, which ends with it; the events it sends are the
    // voice's, which outlive it.
    void list() override
    {
        QThread *lister = QThread::create([events = events_] { ListVoices(*events); });
        lister->setObjectName(QStringLiteral("speech voices"));
        QObject::connect(lister, &QThread::finished, lister, &QObject::deleteLater);
        lister->start(QThread::LowPriority);
    }

private:
    static constexpr std::chrono::milliseconds EndWait { 450 };

    template <typename Request> void post(Request request)
    {
        QMetaObject::invokeMethod(
            connection_, [c = connection_, request] { request(*c); }, Qt::QueuedConnection);
    }

    std::shared_ptr<VoiceEvents> events_;
    QThread *thread_;
    Connection *connection_;
};

// espeak-ng's own phonemes, opened when the module is first asked for them: without the
// library nothing is written out and the speech is as before.
class EspeakPhonemizer : public Phonemizer {
public:
    static std::unique_ptr<Phonemizer> Open()
    {
        auto made = std::make_unique<EspeakPhonemizer>();
        return made->load() ? std::move(made) : nullptr;
    }

    QString ipa(const QString &text) override
    {
        const QByteArray utf8 = text.toUtf8();
        const void *rest = utf8.constData();
        QStringList clauses;
        // One clause at a time, until the text is used up.
        while (rest) {
            const char *clause = toPhonemes_(&rest, espeakCHARS_UTF8, espeakPHONEMES_IPA);
            if (!clause)
                break;
            clauses << QString::fromUtf8(clause).simplified();
        }
        clauses.removeAll(QString());
        return clauses.join(QLatin1Char(' '));
    }

private:
    using Initialize = int (*)(espeak_AUDIO_OUTPUT, int, const char *, int);
    using SetVoiceByName = espeak_ERROR (*)(const char *);
    using TextToPhonemes = const char *(*)(const void **, int, int);

    bool load()
    {
        library_.setFileNameAndVersion(QStringLiteral("espeak-ng"), 1);
        const auto initialize = reinterpret_cast<Initialize>(library_.resolve("espeak_Initialize"));
        const auto setVoice = reinterpret_cast<SetVoiceByName>(library_.resolve("espeak_SetVoiceByName"));
        toPhonemes_ = reinterpret_cast<TextToPhonemes>(library_.resolve("espeak_TextToPhonemes"));
        if (!initialize || !setVoice || !toPhonemes_)
            return false;
        // Phonemes only: no sound device is opened, and a missing data folder is reported
        // rather than ending the program.
        if (initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) < 0)
            return false;
        return setVoice("fr") == EE_OK;
    }

    QLibrary library_;
    TextToPhonemes toPhonemes_ = nullptr;
};

} // namespace

class SpeechdModule : public QObject, public SpeechModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUILLANE_SPEECH_MODULE_IID)
    Q_INTERFACES(quillane::speech::SpeechModule)

public:
    std::unique_ptr<ModuleVoice> voice(std::shared_ptr<VoiceEvents> events) override
    {
        return std::make_unique<ThreadVoice>(std::move(events));
    }
    std::unique_ptr<Phonemizer> phonemizer() override { return EspeakPhonemizer::Open(); }
};

} // namespace quillane::speech

#include "SpeechdVoice.moc"
