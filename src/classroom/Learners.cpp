/*
 * Keeps the list of learners in a small text file beside the data file, and the number of the one
 * drilling in the settings. ReadLearners parses the file into a Learners, whose changes stay in
 * memory until SaveLearners writes the whole list back. Names read, added or changed all pass
 * through check, which refuses control characters, so a kept name never holds the tab or line
 * break that text() separates with. The default learner is put in first and cannot be removed, so
 * the list is never empty and its front is the default.
 */
#include "Learners.h"

#include "state/FileOperations.h"
#include "state/Settings.h"
#include "verbfile/SafeFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace quillane::classroom {

namespace {

// Larger than this, the learners file is not one the program wrote.
constexpr qint64 MostFileBytes = qint64 { 256 } * 1024;

// What a learner's files are named after: the data file's name without its extension, then the
// learner's number unless it is the default learner.
QString LearnerStem(int learner)
{
    return learner == DefaultLearner ? QStringLiteral("fra_verb")
                                     : QStringLiteral("fra_verb.%1").arg(learner);
}

bool PathCharacter(QChar c)
{
    return c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c);
}

} // namespace

QString LearnersFileName()
{
    return QStringLiteral("fra_verb.learners");
}

QString LearnersFilePath()
{
    return BesideDataFile(LearnersFileName());
}

QString ProgressFileName(int learner)
{
    return LearnerStem(learner) + QStringLiteral(".drill");
}

QString AnswerLogName(int learner)
{
    return LearnerStem(learner) + QStringLiteral(".drill-log");
}

Learners::Learners() : learners_ { { DefaultLearner, QStringLiteral("わたし") } } { }

Learners Learners::parse(QByteArrayView text)
{
    Learners learners;
    for (const QByteArray &line : text.toByteArray().split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        // No tab gives -1 and a tab at the start gives 0: either way there is no number to read.
        if (tab <= 0)
            continue;
        bool number = false;
        const int n = line.first(tab).toInt(&number);
        if (!number || n < 0)
            continue;
        const QString name = QString::fromUtf8(line.sliced(tab + 1));
        if (n == DefaultLearner) {
            // Checked under its own number, so the name is not refused for matching itself. When
            // several lines name learner 0, the last valid one stands.
            if (learners.check(name, n) == NameProblem::None)
                learners.learners_.front().name = Tidied(name);
        } else if (!learners.find(n) && learners.check(name) == NameProblem::None) {
            // The first valid line for a number wins: after "1<TAB>Marie", a line "1<TAB>Paul" is
            // dropped. Names are checked against those read so far.
            learners.learners_.push_back({ n, Tidied(name) });
        }
    }
    return learners;
}

QByteArray Learners::text() const
{
    QByteArray text;
    for (const Learner &learner : learners_)
        text += QByteArray::number(learner.number) + '\t' + learner.name.toUtf8() + '\n';
    return text;
}

// The pointer leads into the list itself, so it must not be kept across an add or a remove.
const Learner *Learners::find(int number) const
{
    const auto found = std::ranges::find(learners_, number, &Learner::number);
    return found == learners_.end() ? nullptr : &*found;
}

QString Learners::Tidied(const QString &name)
{
    return name.trimmed();
}

NameProblem Learners::check(const QString &name, int number) const
{
    const QString tidied = Tidied(name);
    if (tidied.isEmpty())
        return NameProblem::Empty;
    // Counted in code points, so a character that takes two QChars counts once.
    if (tidied.toUcs4().size() > MostNameLength)
        return NameProblem::TooLong;
    if (std::ranges::any_of(tidied, PathCharacter) || tidied.contains(QStringLiteral("..")))
        return NameProblem::PathCharacter;
    // Learners carry no negative number, so with -1 every listed name counts as taken. Upper and
    // lower case differ.
    const bool taken = std::ranges::any_of(
        learners_, [&](const Learner &l) { return l.number != number && l.name == tidied; });
    return taken ? NameProblem::Taken : NameProblem::None;
}

std::optional<int> Learners::add(const QString &name, const std::function<bool(int)> &taken)
{
    if (check(name) != NameProblem::None)
        return std::nullopt;
    // With 0, 1 and 3 listed the search starts at 4; if `taken` says files are there for 4, the
    // learner gets 5.
    int number = std::ranges::max(learners_, {}, &Learner::number).number + 1;
    while (taken && taken(number))
        ++number;
    learners_.push_back({ number, Tidied(name) });
    return number;
}

bool Learners::rename(int number, const QString &name)
{
    const auto found = std::ranges::find(learners_, number, &Learner::number);
    if (found == learners_.end() || check(name, number) != NameProblem::None)
        return false;
    found->name = Tidied(name);
    return true;
}

bool Learners::remove(int number)
{
    if (number == DefaultLearner)
        return false;
    // Only the entry in the list goes. The learner's files, and a saved choice of this learner,
    // are left as they are.
    return std::erase_if(learners_, [number](const Learner &l) { return l.number == number; }) > 0;
}

Learners ReadLearners(const QString &path)
{
    // Only a regular file of a sane size: a FIFO would block the reader.
    const QFileInfo info(path);
    QFile in(path);
    if (!info.isFile() || info.size() > MostFileBytes || !in.open(QIODevice::ReadOnly))
        return {};
    // The read has the same limit, so a file that grows after the size check still cannot fill the
    // memory.
    return Learners::parse(in.read(MostFileBytes));
}

bool SaveLearners(const Learners &learners, const VerbFile &file, QString *error, const QString &path)
{
    SafeFile out(path);
    const QByteArray text = learners.text();
    // A step that fails stops the chain, so commit is reached only once all the bytes were
    // written.
    if (out.start(file) && out.write(text) == text.size() && out.commit())
        return true;
    if (error)
        *error = out.errorString();
    return false;
}

Learner CurrentLearner()
{
    const Learners learners = ReadLearners();
    const Learner *chosen = learners.find(settings::Read(settings::DrillLearner));
    if (chosen)
        return *chosen;
    // Deleted elsewhere: the drill's choices are the default learner's again too.
    ChooseLearner(DefaultLearner);
    return learners.all().front();
}

void ChooseLearner(int number)
{
    settings::Keep(settings::DrillLearner, number);
}

} // namespace quillane::classroom
