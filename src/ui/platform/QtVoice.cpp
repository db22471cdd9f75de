// The speech module: Qt's speech, in a thread of its own so that nothing it waits for (the
// speech service starting, its socket) ever holds up the windows.

#include "SpeechModule.h"

#include <QDeadlineTimer>
#include <QTextToSpeech>
#include <QThread>

#include <chrono>
#include <optional>
#include <utility>

namespace quillane::speech {

namespace {

// Lives in the voice's thread; the engine is made there on the first thing said.
class Engine : public QObject {
public:
    explicit Engine(std::function<void()> failed) : failed_(std::move(failed)) { }

    void prepare(const QLocale &language) { speaks(language); }

    void say(const Utterance &utterance)
    {
        if (!speaks(utterance.language))
            return;
        // A form still being spoken is cut off by the next. The service drops what it is told
        // while it is still stopping, so the next is said once the engine is ready again.
        next_ = utterance;
        if (engine_->state() == QTextToSpeech::Speaking) {
            engine_->stop();
            return;
        }
        sayNext();
    }

private:
    // Ready to speak `language`: the system's default voice when it speaks it, otherwise a voice
    // of the language's own country if there is one, else any voice of the language.
    bool speaks(const QLocale &language)
    {
        if (broken_)
            return false;
        if (!engine_) {
            engine_ = new QTextToSpeech(this);
            connect(engine_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
                if (state == QTextToSpeech::Ready)
                    sayNext();
            });
        }
        if (engine_->state() == QTextToSpeech::Error)
            return fail();
        if (engine_->locale().language() == language.language())
            return true;
        std::optional<QLocale> chosen;
        for (const QLocale &each : engine_->availableLocales()) {
            if (each.language() != language.language())
                continue;
            if (!chosen || each.territory() == language.territory())
                chosen = each;
        }
        if (!chosen)
            return fail();
        engine_->setLocale(*chosen);
        return engine_->locale().language() == language.language() || fail();
    }

    void sayNext()
    {
        if (!next_ || engine_->state() == QTextToSpeech::Speaking)
            return;
        // Each call is a round trip to the speech service: none is made that changes nothing.
        if (engine_->rate() != next_->rate)
            engine_->setRate(next_->rate);
        engine_->say(next_->text);
        next_.reset();
    }

    bool fail()
    {
        broken_ = true;
        failed_();
        return false;
    }

    std::function<void()> failed_;
    QTextToSpeech *engine_ = nullptr;
    bool broken_ = false;
    std::optional<Utterance> next_; // waiting for the engine to stop
};

class ThreadVoice : public ModuleVoice {
public:
    explicit ThreadVoice(std::function<void()> failed)
        : thread_(new QThread), engine_(new Engine(std::move(failed)))
    {
        thread_->setObjectName(QStringLiteral("speech"));
        engine_->moveToThread(thread_);
        QObject::connect(thread_, &QThread::finished, engine_, &QObject::deleteLater);
        thread_->start();
    }
    ~ThreadVoice() override
    {
        thread_->quit();
        // A speech service that never answers keeps the thread inside its first call: the
        // program's end does not wait for it. The thread and its engine are then left to the
        // process's end, which takes them down with it.
        if (thread_->wait(QDeadlineTimer(EndWait)))
            delete thread_;
    }
    ThreadVoice(const ThreadVoice &) = delete;
    ThreadVoice &operator=(const ThreadVoice &) = delete;

    void say(const Utterance &utterance) override
    {
        QMetaObject::invokeMethod(
            engine_, [engine = engine_, utterance] { engine->say(utterance); }, Qt::QueuedConnection);
    }

    void prepare(const QLocale &language) override
    {
        QMetaObject::invokeMethod(
            engine_, [engine = engine_, language] { engine->prepare(language); }, Qt::QueuedConnection);
    }

private:
    static constexpr std::chrono::milliseconds EndWait { 2000 };

    QThread *thread_;
    Engine *engine_;
};

} // namespace

} // namespace quillane::speech

extern "C" Q_DECL_EXPORT quillane::speech::ModuleVoice *quillane_create_voice(std::function<void()> failed)
{
    return new quillane::speech::ThreadVoice(std::move(failed));
}
