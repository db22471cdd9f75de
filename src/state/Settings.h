#pragma once

#include <QLatin1StringView>
#include <QRect>
#include <QString>
#include <QVariant>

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
// Speech: every reading slow, the drill's stored form read after each verdict, and the drill's
// questions heard rather than shown.
inline constexpr Setting<bool> SlowSpeech { QLatin1StringView("speech/slow"), false };
inline constexpr Setting<bool> ReadAnswers { QLatin1StringView("drill/readAnswers"), true };
inline constexpr Setting<bool> Listening { QLatin1StringView("drill/listening"), false };
// Where the user last left the help window (its inner rectangle); empty: nowhere yet.
inline constexpr Setting<QRect> HelpPlace { QLatin1StringView("help/place"), QRect() };

// The settings file's whole path.
QString FilePath();
// Larger than this, the file is not one the program wrote.
inline constexpr qint64 MostFileBytes = 1024 * 1024;

// The stored value of `key`; invalid when there is none or the file is not used.
QVariant StoredValue(QLatin1StringView key);
void Store(QLatin1StringView key, const QVariant &value);

// The setting's value: as stored, else its default when nothing is stored or what is stored is
// not of its type.
template <typename T> T Read(const Setting<T> &setting)
{
    QVariant stored = StoredValue(setting.key);
    if (!stored.isValid() || !stored.convert(QMetaType::fromType<T>()))
        return setting.fallback;
    return stored.value<T>();
}

template <typename T> void Keep(const Setting<T> &setting, const T &value)
{
    Store(setting.key, QVariant::fromValue(value));
}

} // namespace quillane::settings
