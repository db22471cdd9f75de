#include "Settings.h"

#include "Messages.h"
#include "RecordState.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>

namespace quillane::settings {

namespace {

// Where the settings live this run: the file, or the run's memory alone once a file that could
// not be used could not be set aside either.
struct Place {
    bool inMemory = false;
    QHash<QString, QVariant> memory;
};

Place &ThePlace()
{
    static Place place;
    return place;
}

// Whether the file may be opened: none at all, or a regular file of a sane size. A FIFO would
// block the reader, a device or a huge file would be read whole into memory. Else it is set
// aside, once, and the user told; the settings are their defaults from then on.
bool FileUsable()
{
    Place &place = ThePlace();
    if (place.inMemory)
        return false;
    const QString path = FilePath();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isFile() && info.size() <= MostFileBytes)
        return true;
    const QString aside = path + QStringLiteral(".unused");
    // Renamed in place, never copied: a copy would read the FIFO or the huge file after all.
    const bool setAside
        = std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0;
    place.inMemory = !setAside;
    if (Prompts *prompts = Shared().prompts)
        prompts->inform(setAside ? messages::SettingsSetAside(path, aside) : messages::SettingsUnused(path));
    return setAside;
}

} // namespace

QString FilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/quillane/quillane.conf");
}

QVariant StoredValue(QLatin1StringView key)
{
    if (!FileUsable())
        return ThePlace().memory.value(key);
    return QSettings(FilePath(), QSettings::IniFormat).value(key);
}

void Store(QLatin1StringView key, const QVariant &value)
{
    if (!FileUsable()) {
        ThePlace().memory.insert(key, value);
        return;
    }
    QSettings(FilePath(), QSettings::IniFormat).setValue(key, value);
}

} // namespace quillane::settings
