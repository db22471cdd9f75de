/*
 * Carries out the learners window's commands on the learners file and on the files kept under each
 * learner's number. Each command reads the learners afresh, changes that copy and writes it back
 * through Saved, so a refused name or an unknown number leaves the disk untouched. FilesOf is the
 * one list of a learner's files, shared by the check for leftovers and by the removal.
 */
#include "LearnerFiles.h"

#include "ProgressFile.h"

#include "classroom/ClassroomMessages.h"
#include "classroom/Learners.h"
#include "state/FileOperations.h"
#include "state/RecordState.h"
#include "state/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace quillane::drill {

namespace {

QStringList FilesOf(int number)
{
    const QString progress = BesideDataFile(classroom::ProgressFileName(number));
    return { progress, OlderProgressPath(progress), BesideDataFile(classroom::AnswerLogName(number)) };
}

// A name taken by anything, a dangling link included.
bool Taken(const QString &path)
{
    // exists() follows a link to its target and is false for a dangling one, hence the second
    // test.
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

} // namespace

bool LearnerFilesExist(int number)
{
    return std::ranges::any_of(FilesOf(number), Taken);
}

bool RemoveLearnerFiles(int number)
{
    bool removed = true;
    for (const QString &path : FilesOf(number)) {
        // Missing files are skipped because QFile::remove fails on them; after a real failure the
        // loop still tries the rest.
        if (Taken(path) && !QFile::remove(path))
            removed = false;
    }
    return removed;
}

namespace {

using classroom::Learners;
namespace cm = classroom::messages;

// Empty means the save succeeded; a value is the message to show.
std::optional<QString> Saved(const Learners &learners)
{
    QString error;
    if (classroom::SaveLearners(learners, Shared().file, &error))
        return std::nullopt;
    return cm::LearnersNotSaved(error);
}

} // namespace

std::optional<QString> AddLearner(const QString &name)
{
    Learners learners = classroom::ReadLearners();
    if (const classroom::NameProblem problem = learners.check(name); problem != classroom::NameProblem::None)
        return cm::NameRefused(problem);
    (void)learners.add(name, LearnerFilesExist);
    return Saved(learners);
}

std::optional<QString> RenameLearner(int number, const QString &name)
{
    Learners learners = classroom::ReadLearners();
    if (const classroom::NameProblem problem = learners.check(name, number);
        problem != classroom::NameProblem::None)
        return cm::NameRefused(problem);
    if (!learners.rename(number, name))
        return std::nullopt; // deleted elsewhere meanwhile: nothing to rename
    return Saved(learners);
}

std::optional<QString> DeleteLearner(int number)
{
    Learners learners = classroom::ReadLearners();
    const classroom::Learner *learner = learners.find(number);
    if (!learner || number == classroom::DefaultLearner)
        return std::nullopt;
    // Copied now, since the name is needed for the last message, after the learner has been
    // removed from the list.
    const QString name = learner->name;
    // Out of the file first: a learner whose files could not all go is no longer read.
    learners.remove(number);
    // When the save fails, the chosen learner and the files stay as they were.
    if (std::optional<QString> failed = Saved(learners))
        return failed;
    // A later learner may be given the number again: not as the one chosen.
    if (settings::Read(settings::DrillLearner) == number)
        classroom::ChooseLearner(classroom::DefaultLearner);
    if (!RemoveLearnerFiles(number))
        return cm::FilesLeft(name);
    return std::nullopt;
}

} // namespace quillane::drill
