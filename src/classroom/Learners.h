#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quillane {
class VerbFile;
} // namespace quillane

// Who is drilling. Each learner has a number and a name; the drill keeps each one's progress and
// answer log in files of their own beside the data file, named by the number so that a name is
// never part of a path. Learner 0 is always there and keeps the files a table had before it had
// learners. The names live in "fra_verb.learners", one "number<TAB>name" a line in UTF-8; a
// learner missing from it has no files the drill reads, whatever is left at their names.
namespace quillane::classroom {

inline constexpr int DefaultLearner = 0;
// The longest name, in characters.
inline constexpr int MostNameLength = 20;

struct Learner {
    int number = DefaultLearner;
    QString name;
    bool operator==(const Learner &) const = default;
};

// The learners file's name and where it lives, beside the data file.
QString LearnersFileName();
QString LearnersFilePath();
// The names of a learner's progress file and answer log: the default learner's are
// "fra_verb.drill" and "fra_verb.drill-log", learner 3's "fra_verb.3.drill" and
// "fra_verb.3.drill-log".
QString ProgressFileName(int learner);
QString AnswerLogName(int learner);

// Why a name cannot be a learner's.
enum class NameProblem {
    None,
    Empty,
    TooLong,
    PathCharacter, // a character of a path, a control character, or ".."
    Taken, // another learner's name
};

// The learners of one table, the default learner first, then the others in the order added.
class Learners {
public:
    Learners();

    // Lines that are not a number, a tab and a valid name are skipped, and so is a number seen
    // before; the default learner is there whether or not the text names it.
    static Learners parse(QByteArrayView text);
    QByteArray text() const;

    const std::vector<Learner> &all() const { return learners_; }
    const Learner *find(int number) const;

    // The name as it would be kept (spaces at either end dropped), and whether it may be learner
    // `number`'s (-1: a new learner's).
    static QString Tidied(const QString &name);
    NameProblem check(const QString &name, int number = -1) const;

    // The new learner's number: above every number listed and one `taken` says is free (none of
    // its files are there), so a new learner never inherits a deleted one's answers. Nothing when
    // the name is refused.
    std::optional<int> add(const QString &name, const std::function<bool(int)> &taken = {});
    bool rename(int number, const QString &name);
    // The default learner cannot be removed: it holds the table's first files.
    bool remove(int number);

private:
    std::vector<Learner> learners_;
};

// The learners as the file holds them: just the default learner when there is none or it cannot
// be read.
Learners ReadLearners(const QString &path = LearnersFilePath());
// Writes them whole through the safe writer, where the write guard allows beside `file`. False
// when not written, with the reason in `error`.
[[nodiscard]] bool SaveLearners(
    const Learners &learners, const VerbFile &file, QString *error, const QString &path = LearnersFilePath());

// The learner drilling now: the one last chosen while the learners file still lists them, else
// the default learner.
Learner CurrentLearner();
void ChooseLearner(int number);

} // namespace quillane::classroom
