#pragma once

#include "judge/Verdict.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

#include <sys/types.h>

// The answer log beside the progress file: every answer ever given, one line each, so that the
// history window can show how the answers went day by day. The progress file says where each
// form stands now; the log says how it got there. Neither is ever needed: a drill runs without
// them, and a log this program did not write is left as it is.
namespace quillane::drill {

// The log's name: the drilling learner's, "fra_verb.drill-log" for the default learner.
QString AnswerLogName();
// Where it lives: beside the data file, as the progress file is (BesideDataFile).
QString AnswerLogPath();

// One answer as the log keeps it.
struct LoggedAnswer {
    QDate day; // local time, to the second
    QTime time;
    int record;
    int field;
    judge::Verdict verdict;
    // From the question put to the answer given; nothing in lines of the older log.
    std::optional<qint64> milliseconds {};
};

// The log's text: its first line, and one line for each answer.
namespace answerlog {
inline constexpr QByteArrayView FirstLine = "# quillane drill log 2\n";
// The first line of the older log, whose lines have no time to answer; such a log is read as it
// is, and its first line becomes the current one when an answer is next appended.
inline constexpr QByteArrayView FirstLineVersion1 = "# quillane drill log 1\n";
// The longest time to answer a line holds; a longer one is written as this.
inline constexpr qint64 MostMilliseconds = 99'999'999;

// What a first line says: its version, and the table the log belongs to when it names one
// (a "\ttable=" and lower-case hexadecimal digits after the version).
struct Header {
    int version = 0;
    QByteArray table;
};
std::optional<Header> ParseFirstLine(QByteArrayView line);

QByteArray Line(const LoggedAnswer &answer);
std::optional<LoggedAnswer> ParseLine(QByteArrayView line);
} // namespace answerlog

// The log as a drill writes it: opened when the drill starts, one line appended and handed to
// the system after each answer. Only a regular file that starts as this program starts it is
// appended to, never one reached through a symbolic link.
class AnswerLog {
public:
    enum class Opened {
        Ready, // there, or made now
        Unreadable, // another kind of file, not a regular file, or not readable: left alone
        Failed, // could not be made or opened for writing
    };

    explicit AnswerLog(QString path = AnswerLogPath());
    ~AnswerLog();
    AnswerLog(const AnswerLog &) = delete;
    AnswerLog &operator=(const AnswerLog &) = delete;

    Opened open();
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // Appends one line. False when it was not written whole; the log is closed then. A log
    // replaced or deleted since it was opened is opened again first, so that no answer goes to
    // a file no name reaches; false when that fails.
    [[nodiscard]] bool append(const LoggedAnswer &answer);

    const QString &path() const { return path_; }

private:
    // True when the log's name still reaches the file opened.
    [[nodiscard]] bool stillNamed() const;

    QString path_;
    int fd_ = -1;
    dev_t device_ = 0; // of the file opened
    ino_t inode_ = 0;
};

// The answers of the log from `since` on, in the order given. A last line that a crash left
// torn is skipped. Missing: no log yet.
struct LogRead {
    enum class Status { Missing, Read, Unreadable } status = Status::Missing;
    answerlog::Header header;
    std::vector<LoggedAnswer> answers;
};
LogRead ReadAnswerLog(const QString &path, QDate since);

} // namespace quillane::drill
