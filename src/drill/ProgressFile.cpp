#include "ProgressFile.h"

#include "verbfile/SafeFile.h"

#include <QFile>

#include <cerrno>

#include <sys/stat.h>

namespace quillane::drill {

namespace {

enum class PathKind { Missing, Regular, Other };

// What the path names itself, a symbolic link not followed.
PathKind KindOf(const QString &path)
{
    struct stat info { };
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? PathKind::Missing : PathKind::Other;
    return S_ISREG(info.st_mode) ? PathKind::Regular : PathKind::Other;
}

} // namespace

QString ProgressFileName()
{
    return QStringLiteral("fra_verb.drill");
}

ProgressFile::Opened ProgressFile::open()
{
    progress_ = {};
    writable_ = false;
    switch (KindOf(path_)) {
    case PathKind::Missing:
        writable_ = true;
        return Opened::Fresh;
    case PathKind::Other:
        return Opened::Unreadable;
    case PathKind::Regular:
        break;
    }
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return Opened::Unreadable;
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Opened::Unreadable;
    std::optional<Progress> read = Progress::parse(text);
    if (!read)
        return Opened::Unreadable;
    progress_ = std::move(*read);
    writable_ = true;
    return Opened::Read;
}

bool ProgressFile::save(const VerbFile &file)
{
    saveError_.clear();
    // Whatever took the name since the drill began (a link, a folder) is left alone too.
    if (!writable_ || KindOf(path_) == PathKind::Other)
        return false;
    SafeFile out(path_);
    const QByteArray text = progress_.text();
    if (out.start(file) && out.write(text) == text.size() && out.commit())
        return true;
    saveError_ = out.errorString();
    return false;
}

} // namespace quillane::drill
