#include "LearnerFiles.h"

#include "ProgressFile.h"

#include "classroom/Learners.h"
#include "state/FileOperations.h"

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
        if (Taken(path) && !QFile::remove(path))
            removed = false;
    }
    return removed;
}

} // namespace quillane::drill
