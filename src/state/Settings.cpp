#include "Settings.h"

#include "Messages.h"
#include "RecordState.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>
#include <memory>

namespace quillane::settings {

namespace {

// What the file was when it was last read or written: read again only once it has changed.
struct Stamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    bool operator==(const Stamp &) const = default;
};

Stamp StampOf(const QFileInfo &info)
{
    return info.exists() ? Stamp { true, info.size(), info.lastModified() } : Stamp {};
}

// Where the settings live this run: the file, read when it has changed since it was last read or
// written, or the run's memory alone once a file that could not be used could not be set aside
// either.
struct Place {
    std::unique_ptr<QSettings> file;
    Stamp stamp;
    bool inMemory = false;
    QHash<QString, QVariant> memory;
    int batches = 0; // Batch objects alive: the file is written when the last one ends
};

Place &ThePlace()
{
    static Place place;
    return place;
}

// Whether the file may be opened: none at all, or a regular file of a sane size. A FIFO would
// block the reader, a device or a huge file would be read whole into memory. Else it is set
// aside, once, and the user told; the settings are their defaults from then on. Asked before
// each read and write; what was read is forgotten once the file is not what it was.
bool FileUsable()
{
    Place &place = ThePlace();
    if (place.inMemory)
        return false;
    const QString path = FilePath();
    const QFileInfo info(path);
    if ((!info.exists() && !info.isSymLink()) || (info.isFile() && info.size() <= MostFileBytes)) {
        if (place.file && StampOf(info) != place.stamp)
            place.file.reset();
        return true;
    }
    const QString aside = path + QStringLiteral(".unused");
    // Renamed in place, never copied: a copy would read the FIFO or the huge file after all.
    const bool setAside
        = std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0;
    place.inMemory = !setAside;
    place.file.reset(); // what it read is not what is there now
    if (Prompts *prompts = Shared().prompts)
        prompts->inform(setAside ? messages::SettingsSetAside(path, aside) : messages::SettingsUnused(path));
    return setAside;
}

QSettings &File()
{
    Place &place = ThePlace();
    if (!place.file) {
        place.file = std::make_unique<QSettings>(FilePath(), QSettings::IniFormat);
        place.stamp = StampOf(QFileInfo(FilePath()));
    }
    return *place.file;
}

void WriteFile()
{
    Place &place = ThePlace();
    if (!place.file)
        return;
    place.file->sync();
    place.stamp = StampOf(QFileInfo(FilePath()));
}

// Where `key` is kept: each learner keeps the drill's choices of their own, the default
// learner's under the drill's keys as they were before there were learners, learner 3's
// under "drill.3/". Which learner drills is kept for everyone.
QString PlacedKey(QLatin1StringView key)
{
    const QLatin1StringView drill("drill/");
    if (!key.startsWith(drill) || key == DrillLearner.key)
        return key.toString();
    const int learner = Read(DrillLearner);
    if (learner == DrillLearner.fallback)
        return key.toString();
    return QStringLiteral("drill.%1/").arg(learner) + key.sliced(drill.size());
}

} // namespace

QString FilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/quillane/quillane.conf");
}

QVariant StoredValue(QLatin1StringView key)
{
    const QString placed = PlacedKey(key);
    if (!FileUsable())
        return ThePlace().memory.value(placed);
    return File().value(placed);
}

void Store(QLatin1StringView key, const QVariant &value)
{
    Place &place = ThePlace();
    const QString placed = PlacedKey(key);
    if (!FileUsable()) {
        place.memory.insert(placed, value);
        return;
    }
    File().setValue(placed, value);
    if (place.batches == 0)
        WriteFile();
}

Batch::Batch()
{
    ++ThePlace().batches;
}

Batch::~Batch()
{
    Place &place = ThePlace();
    if (--place.batches == 0 && !place.inMemory)
        WriteFile();
}

} // namespace quillane::settings
