#include "AnswerLog.h"

#include "Progress.h"
#include "TextFields.h"

#include "classroom/Learners.h"
#include "state/FileOperations.h"
#include "verbfile/FileIo.h"
#include "verbfile/VerbFile.h"
#include "verbfile/VerbRecord.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillane::drill {

namespace {

constexpr std::array<QByteArrayView, judge::Verdicts.size()> VerdictWords = { "right", "slip", "wrong" };

// The longest line the log can hold, its line feed included.
constexpr qsizetype LongestLine = 19 + 1 + 5 + 1 + 3 + 1 + 5 + 1 + 8 + 1;
// The longest first line: the version and a table's name.
constexpr qsizetype LongestFirstLine = 256;

// A line's parts as numbers, checked, before any date is made of them: the log of years is
// checked whole at every drill, and only the answers of the last days are kept.
struct Fields {
    int year, month, day, hour, minute, second, record, field;
    judge::Verdict verdict;
    std::optional<qint64> milliseconds;

    // The day as one number that orders as the days do.
    int dayKey() const { return (year * 100 + month) * 100 + day; }
    LoggedAnswer answer() const
    {
        return { QDate(year, month, day), QTime(hour, minute, second), record, field, verdict, milliseconds };
    }
};

int DayKey(QDate day)
{
    return (day.year() * 100 + day.month()) * 100 + day.day();
}

// YYYY-MM-DDTHH:MM:SS, then record, field, verdict and, but in the older log's lines, the time
// to answer in milliseconds, after tabs.
std::optional<Fields> FieldsOf(QByteArrayView line)
{
    if (line.size() < 20 || line[4] != '-' || line[7] != '-' || line[10] != 'T' || line[13] != ':'
        || line[16] != ':' || line[19] != '\t')
        return std::nullopt;
    const auto year = text::Number(line.sliced(0, 4), 4);
    const auto month = text::Number(line.sliced(5, 2), 2);
    const auto day = text::Number(line.sliced(8, 2), 2);
    const auto hour = text::Number(line.sliced(11, 2), 2);
    const auto minute = text::Number(line.sliced(14, 2), 2);
    const auto second = text::Number(line.sliced(17, 2), 2);
    const QByteArrayView rest = line.sliced(20);
    const qsizetype tab1 = rest.indexOf('\t');
    const qsizetype tab2 = tab1 < 0 ? -1 : rest.indexOf('\t', tab1 + 1);
    if (!year || !month || !day || !hour || !minute || !second || tab2 < 0
        || !QDate::isValid(*year, *month, *day) || !QTime::isValid(*hour, *minute, *second))
        return std::nullopt;
    const auto record = text::Number(rest.sliced(0, tab1), 5);
    const auto field = text::Number(rest.sliced(tab1 + 1, tab2 - tab1 - 1), 3);
    const qsizetype tab3 = rest.indexOf('\t', tab2 + 1);
    const QByteArrayView word = rest.sliced(tab2 + 1, (tab3 < 0 ? rest.size() : tab3) - tab2 - 1);
    const auto verdict = std::find(VerdictWords.begin(), VerdictWords.end(), word);
    std::optional<qint64> milliseconds;
    if (tab3 >= 0) {
        const auto ms = text::Number(rest.sliced(tab3 + 1), 8);
        if (!ms)
            return std::nullopt;
        milliseconds = *ms;
    }
    if (!record || *record < 1 || *record > MaxRecords || !field || *field > LastFormField
        || verdict == VerdictWords.end())
        return std::nullopt;
    return Fields { *year, *month, *day, *hour, *minute, *second, *record, *field,
        static_cast<judge::Verdict>(verdict - VerdictWords.begin()), milliseconds };
}

// Reads the log at `fd` from its start, in blocks (years of answers are never held whole):
// true when it is one this program wrote, every line whole but perhaps a last one a crash left
// torn, which is skipped. The answers from `since` on go to `answers` when given; `end` is set
// to where the last whole line ends.
bool Scan(int fd, QDate since, std::vector<LoggedAnswer> *answers, off_t *end = nullptr,
    answerlog::Header *header = nullptr)
{
    constexpr qsizetype Block = 1 << 20;
    QByteArray buffer;
    QByteArray block(Block, Qt::Uninitialized);
    bool first = true;
    off_t consumed = 0;
    const int sinceKey = since.isValid() ? DayKey(since) : 0;
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), static_cast<std::size_t>(Block));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        buffer.append(block.constData(), got);
        qsizetype at = 0;
        for (qsizetype feed = buffer.indexOf('\n', at); feed >= 0; feed = buffer.indexOf('\n', at)) {
            const QByteArrayView line(buffer.constData() + at, feed - at);
            at = feed + 1;
            if (first) {
                const std::optional<answerlog::Header> read = answerlog::ParseFirstLine(line);
                if (!read)
                    return false;
                if (header)
                    *header = *read;
                first = false;
                continue;
            }
            const std::optional<Fields> fields = FieldsOf(line);
            if (!fields)
                return false;
            if (answers && fields->dayKey() >= sinceKey)
                answers->push_back(fields->answer());
        }
        consumed += at;
        buffer.remove(0, at);
        if (buffer.size() > (first ? LongestFirstLine : LongestLine))
            return false; // a line longer than any the log holds
    }
    if (end)
        *end = consumed;
    return !first;
}

// Writes the current version's digit over the older one in the first line of the log at `fd`,
// which is open for appending: the system would append a positioned write there, so the
// appending is put aside for it.
bool UpgradeFirstLine(int fd)
{
    // The version is the last character before the line feed.
    constexpr qsizetype at = answerlog::FirstLine.size() - 2;
    static_assert(answerlog::FirstLine.size() == answerlog::FirstLineVersion1.size());
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_APPEND) != 0)
        return false;
    const char digit = answerlog::FirstLine.at(at);
    const bool wrote = ::pwrite(fd, &digit, 1, at) == 1;
    return ::fcntl(fd, F_SETFL, flags) == 0 && wrote;
}

} // namespace

QString AnswerLogName()
{
    return classroom::AnswerLogName(classroom::CurrentLearner().number);
}

QString AnswerLogPath()
{
    return BesideDataFile(AnswerLogName());
}

namespace answerlog {

std::optional<Header> ParseFirstLine(QByteArrayView line)
{
    Header header;
    const QByteArrayView current = FirstLine.chopped(1);
    if (line.startsWith(current))
        header.version = 2;
    else if (line.startsWith(FirstLineVersion1.chopped(1)))
        header.version = 1;
    else
        return std::nullopt;
    const QByteArrayView rest = line.sliced(current.size());
    if (rest.isEmpty())
        return header;
    constexpr QByteArrayView Table = "\ttable=";
    const QByteArrayView name = rest.startsWith(Table) ? rest.sliced(Table.size()) : QByteArrayView();
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        }))
        return std::nullopt;
    header.table = name.toByteArray();
    return header;
}

QByteArray Line(const LoggedAnswer &answer)
{
    QByteArray out(LongestLine, Qt::Uninitialized);
    char *at = out.data();
    at = text::PutDay(at, answer.day);
    *at++ = 'T';
    at = text::PutNumber(at, answer.time.hour(), 2);
    *at++ = ':';
    at = text::PutNumber(at, answer.time.minute(), 2);
    *at++ = ':';
    at = text::PutNumber(at, answer.time.second(), 2);
    *at++ = '\t';
    at = text::PutNumber(at, answer.record);
    *at++ = '\t';
    at = text::PutNumber(at, answer.field);
    *at++ = '\t';
    const QByteArrayView word = VerdictWords.at(static_cast<std::size_t>(answer.verdict));
    at = std::copy(word.begin(), word.end(), at);
    if (answer.milliseconds) {
        *at++ = '\t';
        at = text::PutNumber(
            at, static_cast<int>(std::clamp<qint64>(*answer.milliseconds, 0, MostMilliseconds)));
    }
    *at++ = '\n';
    out.truncate(at - out.data());
    return out;
}

std::optional<LoggedAnswer> ParseLine(QByteArrayView line)
{
    const std::optional<Fields> fields = FieldsOf(line);
    if (!fields)
        return std::nullopt;
    return fields->answer();
}

} // namespace answerlog

AnswerLog::AnswerLog(QString path) : path_(std::move(path)) { }

AnswerLog::~AnswerLog()
{
    close();
}

void AnswerLog::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

AnswerLog::Opened AnswerLog::open()
{
    close();
    const QByteArray name = QFile::encodeName(path_);
    // A new log is made with its first line; O_EXCL keeps a file that appeared meanwhile.
    int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
        struct stat made { };
        if (!fileio::WriteAll(fd, answerlog::FirstLine) || ::fstat(fd, &made) != 0) {
            ::close(fd);
            return Opened::Failed;
        }
        fd_ = fd;
        device_ = made.st_dev;
        inode_ = made.st_ino;
        return Opened::Ready;
    }
    if (errno != EEXIST)
        return Opened::Failed;
    fd = ::open(name.constData(), O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ELOOP ? Opened::Unreadable : Opened::Failed;
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Opened::Unreadable;
    }
    // Ours only when every line is one we write. A line a crash left torn is cut off, so the
    // next answer starts on a line of its own.
    off_t whole = 0;
    answerlog::Header header;
    if (!Scan(fd, QDate(), nullptr, &whole, &header)) {
        ::close(fd);
        return Opened::Unreadable;
    }
    if (whole != info.st_size && ::ftruncate(fd, whole) != 0) {
        ::close(fd);
        return Opened::Failed;
    }
    // An older log takes the current first line, which differs in its version's one digit: the
    // one byte is written in place, and its older lines stay as they are, read as before.
    if (header.version == 1 && !UpgradeFirstLine(fd)) {
        ::close(fd);
        return Opened::Failed;
    }
    fd_ = fd;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    return Opened::Ready;
}

bool AnswerLog::stillNamed() const
{
    // Never through a link, as the log is opened.
    struct stat named { };
    return ::lstat(QFile::encodeName(path_).constData(), &named) == 0 && named.st_dev == device_
        && named.st_ino == inode_;
}

bool AnswerLog::append(const LoggedAnswer &answer)
{
    if (fd_ < 0)
        return false;
    // Another program may have replaced or deleted the log (a backup put back, a clean-up): the
    // answers go to whatever now has its name, as long as it is a log of ours.
    if (!stillNamed() && open() != Opened::Ready) {
        close();
        return false;
    }
    // One write of one whole line: with O_APPEND it lands at the end as one piece.
    const QByteArray line = answerlog::Line(answer);
    const ssize_t wrote = ::write(fd_, line.constData(), static_cast<std::size_t>(line.size()));
    if (wrote != line.size()) {
        close();
        return false;
    }
    return true;
}

LogRead ReadAnswerLog(const QString &path, QDate since)
{
    LogRead read;
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        read.status = errno == ENOENT ? LogRead::Status::Missing : LogRead::Status::Unreadable;
        return read;
    }
    struct stat info { };
    const bool whole = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)
        && Scan(fd, since, &read.answers, nullptr, &read.header);
    ::close(fd);
    read.status = whole ? LogRead::Status::Read : LogRead::Status::Unreadable;
    if (!whole)
        read.answers.clear();
    return read;
}

} // namespace quillane::drill
