#pragma once

#include <QLatin1StringView>
#include <QRect>
#include <QString>
#include <QVariant>

#include <type_traits>

// What the program remembers for the user between runs, all in one file: "quillane/quillane.conf"
// in the user's configuration folder. Every setting is declared once below, its key and the value
// it has until the user changes it; a room reads and keeps a setting by its name. The file is
// used only while it is a regular file of a sane size: anything else at its place (a FIFO, a
// folder, a file grown huge) is set aside once with a message, and the settings are then their
// defaults.
namespace quillane::settings {

// One setting: its key in the file and its value until the user changes it.
template <typename T> struct Setting {
    QLatin1StringView key;
    T fallback;
};

// The drill's last set-up: the range ("all", "shown" or "numbers"), its numbers, the number of
// questions, and one 0 or 1 for each choice of fields in the set-up's order (empty: the default
// choice).
inline const Setting<QString> DrillRange { QLatin1StringView("drill/range"), QStringLiteral("all") };
inline constexpr Setting<int> DrillFrom { QLatin1StringView("drill/from"), 1 };
inline constexpr Setting<int> DrillTo { QLatin1StringView("drill/to"), 1 };
inline constexpr Setting<int> DrillCount { QLatin1StringView("drill/count"), 20 };
inline const Setting<QString> DrillFields { QLatin1StringView("drill/fields"), QString() };
// The persons the drill asks, one bit each from je (1) to ils/elles (32): every one by default.
inline constexpr Setting<int> DrillPersons { QLatin1StringView("drill/persons"), 63 };
// The drill's pacing: the share of forms to be remembered at their review (percent), whether an
// accent slip counts as hard rather than missed and a quick right answer as easy, and the day's
// limits of new and due forms; with the day's tally against those limits, "YYYY-MM-DD reviews
// fresh".
inline constexpr Setting<int> DrillRetention { QLatin1StringView("drill/retention"), 90 };
inline constexpr Setting<bool> DrillSlipIsHard { QLatin1StringView("drill/slipIsHard"), false };
inline constexpr Setting<bool> DrillFastIsEasy { QLatin1StringView("drill/fastIsEasy"), false };
inline constexpr Setting<int> DrillFreshPerDay { QLatin1StringView("drill/freshPerDay"), 20 };
inline constexpr Setting<int> DrillReviewsPerDay { QLatin1StringView("drill/reviewsPerDay"), 200 };
inline const Setting<QString> DrillTally { QLatin1StringView("drill/tally"), QString() };
// The schedule's 21 weights as 記録から調整 fitted them to the learner's log, in one line; empty:
// the model's defaults.
inline const Setting<QString> DrillWeights { QLatin1StringView("drill/weights"), QString() };
// The learner last chosen to drill, by number (the default learner: 0). Every other setting under
// "drill/" is kept for each learner apart.
inline constexpr Setting<int> DrillLearner { QLatin1StringView("drill/learner"), 0 };
// Speech: every reading slow, the drill's stored form read after each verdict, and the drill's
// questions heard rather than shown.
inline constexpr Setting<bool> SlowSpeech { QLatin1StringView("speech/slow"), false };
inline constexpr Setting<bool> ReadAnswers { QLatin1StringView("drill/readAnswers"), true };
inline constexpr Setting<bool> Listening { QLatin1StringView("drill/listening"), false };
// The voice chosen in the voice dialog: the speech service's module and its voice; empty: the
// service's best French voice.
inline const Setting<QString> SpeechModule { QLatin1StringView("speech/module"), QString() };
inline const Setting<QString> SpeechVoice { QLatin1StringView("speech/voice"), QString() };
// Where the user last left the help window (its inner rectangle); empty: nowhere yet.
inline constexpr Setting<QRect> HelpPlace { QLatin1StringView("help/place"), QRect() };

// The settings file's whole path.
QString FilePath();
// Larger than this, the file is not one the program wrote.
inline constexpr qint64 MostFileBytes = qint64 { 1024 } * 1024;

// The stored value of `key`, as the file was read once in the run (or as kept since); invalid
// when there is none or the file is not used.
QVariant StoredValue(QLatin1StringView key);
void Store(QLatin1StringView key, const QVariant &value);

// The setting's value: as stored, else its default when nothing is stored or what is stored is
// not of its type.
template <typename T> T Read(const Setting<T> &setting)
{
    QVariant stored = StoredValue(setting.key);
    // Kept as "true" or "false": any other text is not a yes or a no.
    if constexpr (std::is_same_v<T, bool>) {
        const QString text = stored.toString();
        return text == u"true" ? true : text == u"false" ? false : setting.fallback;
    }
    if (!stored.isValid() || !stored.convert(QMetaType::fromType<T>()))
        return setting.fallback;
    return stored.value<T>();
}

// Kept at once, the file written; within a Batch, written when the batch ends.
template <typename T> void Keep(const Setting<T> &setting, const T &value)
{
    Store(setting.key, QVariant::fromValue(value));
}

// Several settings kept in one write of the file, as one choice of the user's.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;
};

} // namespace quillane::settings
