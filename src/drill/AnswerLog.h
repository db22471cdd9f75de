#pragma once

#include "judge/Verdict.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

// The answer log beside the progress file: every answer ever given, one line each, so that the
// record window can show how the answers went day by day. The progress file says where each
// form stands now; the log says how it got there. Neither is ever needed: a drill runs without
// them, and a log this program did not write is left as it is.
namespace quillane::drill {

// The log's name: "fra_verb.drill-log".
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
};

// The log's text: its first line, and one line for each answer.
namespace answerlog {
inline constexpr QByteArrayView FirstLine = "# quillane drill log 1\n";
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

    // Appends one line. False when it was not written whole; the log is closed then.
    [[nodiscard]] bool append(const LoggedAnswer &answer);

    const QString &path() const { return path_; }

private:
    QString path_;
    int fd_ = -1;
};

// The answers of the log from `since` on, in the order given. A last line that a crash left
// torn is skipped. Missing: no log yet.
struct LogRead {
    enum class Status { Missing, Read, Unreadable } status = Status::Missing;
    std::vector<LoggedAnswer> answers;
};
LogRead ReadAnswerLog(const QString &path, QDate since);

} // namespace quillane::drill
