#include "ProgressFile.h"

#include "classroom/Learners.h"
#include "state/FileOperations.h"
#include "verbfile/SafeFile.h"
#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillane::drill {

namespace {

// The longest line this program writes: the record (five digits), the field (three), the
// stability and the difficulty (ten and seven), two days (ten each), the lapses (five) and the
// form, a field's characters at three UTF-8 bytes at most, with seven tabs and the line feed.
constexpr qint64 MostLineBytes = 5 + 3 + 10 + 7 + 10 + 10 + 5 + qint64 { FieldLength } * 3 + 7 + 1;
// The largest file: a line for every form of every record, after the first line.
constexpr qint64 MostFileBytes = MostLineBytes * (qint64 { MaxRecords } * (LastFormField + 1) + 1);
// Read so much at a time, lines checked as they come.
constexpr qint64 ChunkBytes = qint64 { 1 } << 16;

enum class PathKind { Missing, Regular, Other };

// What the path names itself, a symbolic link not followed.
PathKind KindOf(const QString &path, struct stat &info)
{
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? PathKind::Missing : PathKind::Other;
    return S_ISREG(info.st_mode) ? PathKind::Regular : PathKind::Other;
}

ProgressFile::Stamp StampOf(const struct stat &info)
{
    return { true, info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim };
}

// The path's stamp now; nothing when it cannot be known or names something not regular.
std::optional<ProgressFile::Stamp> StampNow(const QString &path)
{
    struct stat info { };
    switch (KindOf(path, info)) {
    case PathKind::Missing:
        return ProgressFile::Stamp {};
    case PathKind::Regular:
        return StampOf(info);
    case PathKind::Other:
        break;
    }
    return std::nullopt;
}

bool SameTime(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Reads the whole file into `text` unless it is larger than any progress file can be or holds
// a line longer than any this program writes: either is refused as soon as it shows, with no
// more than a chunk read past the point that shows it.
bool ReadBounded(int fd, const struct stat &info, QByteArray &text)
{
    if (info.st_size > MostFileBytes)
        return false;
    std::vector<char> chunk(ChunkBytes);
    qint64 line = 0; // bytes of the line being read, so far
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        if (text.size() + got > MostFileBytes)
            return false; // grown since it was measured
        const char *at = chunk.data();
        const char *const end = at + got;
        while (at < end) {
            const auto *feed
                = static_cast<const char *>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
            line += (feed ? feed : end) - at;
            if (line >= MostLineBytes)
                return false;
            if (!feed)
                break;
            line = 0;
            at = feed + 1;
        }
        text.append(chunk.data(), got);
    }
}

} // namespace

bool ProgressFile::Stamp::operator==(const Stamp &other) const
{
    if (exists != other.exists)
        return false;
    return !exists
        || (device == other.device && inode == other.inode && size == other.size
            && SameTime(modified, other.modified) && SameTime(changed, other.changed));
}

QString ProgressFileName()
{
    return classroom::ProgressFileName(classroom::CurrentLearner().number);
}

QString ProgressFilePath()
{
    return BesideDataFile(ProgressFileName());
}

QString OlderProgressPath(const QString &path)
{
    return path + QStringLiteral(".v1");
}

ProgressFile::Opened ProgressFile::open()
{
    progress_ = {};
    older_.clear();
    writable_ = false;
    changedOutside_ = false;
    stamp_.reset();
    struct stat named { };
    switch (KindOf(path_, named)) {
    case PathKind::Missing:
        writable_ = true;
        stamp_ = Stamp {};
        return Opened::Fresh;
    case PathKind::Other:
        return Opened::Unreadable;
    case PathKind::Regular:
        break;
    }
    int fd;
    do {
        fd = ::open(
            QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return Opened::Unreadable;
    struct stat info { };
    QByteArray text;
    const bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ReadBounded(fd, info, text);
    ::close(fd);
    if (!read)
        return Opened::Unreadable;
    std::optional<Progress> parsed = Progress::parse(text);
    if (!parsed)
        return Opened::Unreadable;
    progress_ = std::move(*parsed);
    if (progress_.converted())
        older_ = std::move(text);
    writable_ = true;
    stamp_ = StampOf(info);
    return Opened::Read;
}

bool ProgressFile::save(const VerbFile &file)
{
    saveError_.clear();
    if (!writable_)
        return false;
    // Whatever took the name since it was read or saved (another program's file, a link, a
    // folder) is left alone, and so is every later save of this drill.
    if (!stamp_ || StampNow(path_) != stamp_) {
        writable_ = false;
        changedOutside_ = true;
        return false;
    }
    if (!older_.isEmpty() && !keepOlder(file))
        return false;
    SafeFile out(path_);
    const QByteArray text = progress_.text();
    if (out.start(file) && out.write(text) == text.size() && out.commit()) {
        stamp_ = StampNow(path_);
        return true;
    }
    saveError_ = out.errorString();
    return false;
}

bool ProgressFile::keepOlder(const VerbFile &file)
{
    // An older copy already there is another conversion's: it is not written over, and the
    // file stays as it is until the learner moves that copy away.
    const QString kept = OlderProgressPath(path_);
    struct stat info { };
    if (KindOf(kept, info) != PathKind::Missing) {
        saveError_ = kept;
        return false;
    }
    SafeFile out(kept);
    if (out.start(file) && out.write(older_) == older_.size() && out.commit()) {
        older_.clear();
        return true;
    }
    saveError_ = out.errorString();
    return false;
}

} // namespace quillane::drill
