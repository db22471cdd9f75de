#include "AnswerLog.h"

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

constexpr std::array<QByteArrayView, 3> VerdictWords = { "right", "slip", "wrong" };

// A whole number of exactly `digits` digits, or at most `digits` when `exact` is false.
std::optional<int> Number(QByteArrayView text, qsizetype digits, bool exact)
{
    if (text.isEmpty() || text.size() > digits || (exact && text.size() != digits))
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

char *Put(char *out, int value, int width)
{
    std::array<char, 12> digits {};
    int count = 0;
    do {
        digits[static_cast<std::size_t>(count++)] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int pad = count; pad < width; ++pad)
        *out++ = '0';
    while (count > 0)
        *out++ = digits[static_cast<std::size_t>(--count)];
    return out;
}

// The longest line the log can hold, its line feed included.
constexpr qsizetype LongestLine = 19 + 1 + 5 + 1 + 2 + 1 + 5 + 1;

// write() until all of `bytes` went, or false.
bool WriteAll(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), static_cast<std::size_t>(bytes.size()));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        bytes = bytes.sliced(wrote);
    }
    return true;
}

// Reads the log at `fd` from its start, in blocks (years of answers are never held whole):
// true when it is one this program wrote, every line whole but perhaps a last one a crash left
// torn, which is skipped. The answers from `since` on go to `answers` when given; `end` is set
// to where the last whole line ends.
bool Scan(int fd, QDate since, std::vector<LoggedAnswer> *answers, off_t *end = nullptr)
{
    constexpr qsizetype Block = 1 << 20;
    QByteArray buffer;
    QByteArray block(Block, Qt::Uninitialized);
    bool first = true;
    off_t consumed = 0;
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
                if (line != answerlog::FirstLine.chopped(1))
                    return false;
                first = false;
                continue;
            }
            const std::optional<LoggedAnswer> answer = answerlog::ParseLine(line);
            if (!answer)
                return false;
            if (answers && answer->day >= since)
                answers->push_back(*answer);
        }
        consumed += at;
        buffer.remove(0, at);
        if (buffer.size() > LongestLine)
            return false; // a line longer than any the log holds
    }
    if (end)
        *end = consumed;
    return !first;
}

} // namespace

QString AnswerLogName()
{
    return QStringLiteral("fra_verb.drill-log");
}

namespace answerlog {

QByteArray Line(const LoggedAnswer &answer)
{
    QByteArray out(LongestLine, Qt::Uninitialized);
    char *at = out.data();
    at = Put(at, answer.day.year(), 4);
    *at++ = '-';
    at = Put(at, answer.day.month(), 2);
    *at++ = '-';
    at = Put(at, answer.day.day(), 2);
    *at++ = 'T';
    at = Put(at, answer.time.hour(), 2);
    *at++ = ':';
    at = Put(at, answer.time.minute(), 2);
    *at++ = ':';
    at = Put(at, answer.time.second(), 2);
    *at++ = '\t';
    at = Put(at, answer.record, 0);
    *at++ = '\t';
    at = Put(at, answer.field, 0);
    *at++ = '\t';
    const QByteArrayView word = VerdictWords.at(static_cast<std::size_t>(answer.verdict));
    at = std::copy(word.begin(), word.end(), at);
    *at++ = '\n';
    out.truncate(at - out.data());
    return out;
}

std::optional<LoggedAnswer> ParseLine(QByteArrayView line)
{
    // YYYY-MM-DDTHH:MM:SS, then three fields after tabs.
    if (line.size() < 20 || line[4] != '-' || line[7] != '-' || line[10] != 'T' || line[13] != ':'
        || line[16] != ':' || line[19] != '\t')
        return std::nullopt;
    const auto year = Number(line.sliced(0, 4), 4, true);
    const auto month = Number(line.sliced(5, 2), 2, true);
    const auto dayOfMonth = Number(line.sliced(8, 2), 2, true);
    const auto hour = Number(line.sliced(11, 2), 2, true);
    const auto minute = Number(line.sliced(14, 2), 2, true);
    const auto second = Number(line.sliced(17, 2), 2, true);
    if (!year || !month || !dayOfMonth || !hour || !minute || !second)
        return std::nullopt;
    const QDate day(*year, *month, *dayOfMonth);
    const QTime time(*hour, *minute, *second);
    QByteArrayView rest = line.sliced(20);
    const qsizetype tab1 = rest.indexOf('\t');
    const qsizetype tab2 = tab1 < 0 ? -1 : rest.indexOf('\t', tab1 + 1);
    if (tab2 < 0)
        return std::nullopt;
    const auto record = Number(rest.sliced(0, tab1), 5, false);
    const auto field = Number(rest.sliced(tab1 + 1, tab2 - tab1 - 1), 2, false);
    const QByteArrayView word = rest.sliced(tab2 + 1);
    const auto verdict = std::find(VerdictWords.begin(), VerdictWords.end(), word);
    if (!day.isValid() || !time.isValid() || !record || *record < 1 || *record > MaxRecords || !field
        || *field >= FieldCount || verdict == VerdictWords.end())
        return std::nullopt;
    return LoggedAnswer { day, time, *record, *field, static_cast<Verdict>(verdict - VerdictWords.begin()) };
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
        if (!WriteAll(fd, answerlog::FirstLine)) {
            ::close(fd);
            return Opened::Failed;
        }
        fd_ = fd;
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
    if (!Scan(fd, QDate(), nullptr, &whole)) {
        ::close(fd);
        return Opened::Unreadable;
    }
    if (whole != info.st_size && ::ftruncate(fd, whole) != 0) {
        ::close(fd);
        return Opened::Failed;
    }
    fd_ = fd;
    return Opened::Ready;
}

bool AnswerLog::append(const LoggedAnswer &answer)
{
    if (fd_ < 0)
        return false;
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
    const bool whole = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && Scan(fd, since, &read.answers);
    ::close(fd);
    read.status = whole ? LogRead::Status::Read : LogRead::Status::Unreadable;
    if (!whole)
        read.answers.clear();
    return read;
}

} // namespace quillane::drill
