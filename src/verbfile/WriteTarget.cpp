#include "WriteTarget.h"

#include "VerbFile.h"

#include <QFile>

#include <array>
#include <climits>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace quillane {

namespace {

// As many links as the system itself follows before it gives up.
constexpr int MaxLinks = 40;

} // namespace

QByteArray FolderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray NameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray ResolvedPath(const QByteArray &path)
{
    QByteArray current = path;
    for (int hops = 0; hops < MaxLinks; ++hops) {
        struct stat info { };
        if (::lstat(current.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        std::array<char, PATH_MAX> target {};
        const ssize_t size = ::readlink(current.constData(), target.data(), target.size() - 1);
        if (size <= 0)
            break;
        const QByteArray link(target.data(), size);
        current = link.startsWith('/') ? link : FolderOf(current) + '/' + link;
    }
    char *folder = ::realpath(FolderOf(current).constData(), nullptr);
    if (folder == nullptr)
        return current;
    QByteArray resolved(folder);
    std::free(folder); // NOLINT(cppcoreguidelines-no-malloc): realpath's own allocation
    if (!resolved.endsWith('/'))
        resolved += '/';
    return resolved + NameOf(current);
}

WriteTarget CheckWriteTarget(const QString &path, const VerbFile &file)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info { };
    if (::stat(name.constData(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return WriteTarget::NotRegular;
        if (file.isFile(info.st_dev, info.st_ino))
            return WriteTarget::DataFile;
        if (file.isJournal(info.st_dev, info.st_ino))
            return WriteTarget::Journal;
    }
    // Where a file made through the path would land: the journal's name stays ours while no
    // journal is there, and the data file's while another program has taken it away.
    const QByteArray resolved = ResolvedPath(name);
    if (file.isOpen() && resolved == file.journalPath())
        return WriteTarget::Journal;
    if (file.isOpen() && resolved == file.resolvedPath())
        return WriteTarget::DataFile;
    return WriteTarget::Allowed;
}

} // namespace quillane
