#include "SafeFile.h"

#include "FileIo.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <string_view>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillane {

namespace {

// What a temporary file's name adds to the target's, before its six characters.
const QByteArray LeftoverMark = QByteArrayLiteral(".quillane-");
constexpr qsizetype UniqueChars = 6;

// Bytes gathered before they are written.
constexpr qsizetype GatheredBytes = qsizetype { 1 } << 16;

// The mode a new file takes: the old file's, or what the user's umask leaves of rw for all.
mode_t ModeFor(const QByteArray &target)
{
    struct stat info { };
    if (::stat(target.constData(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The name through which the system reaches the file open as `fd`, named or not.
QByteArray FdLink(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

QByteArray UniqueSuffix()
{
    constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(UniqueChars, '\0');
    for (char &c : suffix)
        c = Letters[QRandomGenerator::global()->bounded(static_cast<quint32>(Letters.size()))];
    return suffix;
}

} // namespace

SafeFile::SafeFile(QString path) : path_(std::move(path)) { }

SafeFile::~SafeFile()
{
    cancel();
}

bool SafeFile::fail(int code)
{
    failed_ = true;
    setErrorString(qt_error_string(code));
    return false;
}

void SafeFile::sweepLeftovers() const
{
    const QByteArray folder = FolderOf(target_);
    const QByteArray prefix = NameOf(target_) + LeftoverMark;
    DIR *dir = ::opendir(folder.constData());
    if (dir == nullptr)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.size() != prefix.size() + UniqueChars || !name.startsWith(prefix))
            continue;
        const QByteArray path = folder + '/' + name;
        struct stat info { };
        if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode))
            (void)::unlink(path.constData());
    }
    ::closedir(dir);
}

bool SafeFile::openUnnamedTemporary()
{
#ifdef O_TMPFILE
    fd_ = ::open(FolderOf(target_).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ < 0)
        return false;
    // The file gets its name through /proc: without it, it could not get one at all.
    if (::access(FdLink(fd_).constData(), F_OK) == 0)
        return true;
    ::close(fd_);
    fd_ = -1;
#endif
    return false;
}

bool SafeFile::openNamedTemporary()
{
    QByteArray name = target_ + LeftoverMark + QByteArray(UniqueChars, 'X');
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0)
        return fail(errno);
    temporary_ = name;
    return true;
}

bool SafeFile::nameTemporary()
{
    const QByteArray source = FdLink(fd_);
    for (;;) {
        const QByteArray name = target_ + LeftoverMark + UniqueSuffix();
        if (::linkat(AT_FDCWD, source.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            temporary_ = name;
            return true;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
}

bool SafeFile::start(const VerbFile &file)
{
    cancel();
    failed_ = false;
    refused_ = CheckWriteTarget(path_, file);
    if (refused_ != WriteTarget::Allowed)
        return false;
    target_ = ResolvedPath(QFile::encodeName(path_));
    sweepLeftovers();
    if (!openUnnamedTemporary() && !openNamedTemporary())
        return false;
    if (::fchmod(fd_, ModeFor(target_)) != 0) {
        const int code = errno;
        cancel();
        return fail(code);
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 SafeFile::readData(char *data, qint64 size)
{
    (void)data;
    (void)size;
    return -1;
}

qint64 SafeFile::writeData(const char *data, qint64 size)
{
    if (failed_ || fd_ < 0)
        return -1;
    // The PDF writer writes a few bytes at a time: they are gathered into larger writes.
    pending_.append(data, size);
    if (pending_.size() >= GatheredBytes && !writePending())
        return -1;
    return size;
}

bool SafeFile::writePending()
{
    // A full disk or a file size limit writes part of what was asked, then refuses the rest.
    if (!fileio::WriteAll(fd_, pending_))
        return fail(errno);
    pending_.clear();
    return true;
}

bool SafeFile::commit()
{
    if (fd_ < 0 || failed_ || !writePending()) {
        const QString reason = errorString();
        cancel();
        failed_ = true;
        setErrorString(reason);
        return false;
    }
    // The bytes are on the disk before the name points at them, so that a crash right after the
    // rename cannot leave an empty or torn file under the target's name.
    if (::fsync(fd_) != 0 || (temporary_.isEmpty() && !nameTemporary())) {
        const int code = errno;
        cancel();
        return fail(code);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || ::rename(temporary_.constData(), target_.constData()) != 0) {
        const int code = errno;
        cancel();
        return fail(code);
    }
    temporary_.clear();
    QIODevice::close();
    // The rename is done: the target is the new file whatever the folder's sync says, so its
    // failure cannot be told as the write's.
    const int folder = ::open(FolderOf(target_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return true;
}

void SafeFile::cancel()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    pending_.clear();
    if (!temporary_.isEmpty()) {
        (void)::unlink(temporary_.constData());
        temporary_.clear();
    }
    if (isOpen())
        QIODevice::close();
}

} // namespace quillane
