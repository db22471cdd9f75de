#pragma once

#include <QString>

#include <optional>

// What the drill keeps for one learner, and the learners window's commands, which change the
// learners file and delete a learner's files.
namespace quillane::drill {

// Whether any file the drill keeps for learner `number` is beside the data file: a new learner
// is not given such a number, so never starts with a deleted learner's answers.
bool LearnerFilesExist(int number);
// Deletes learner `number`'s files and no one else's: the progress file, its older copy and the
// answer log. False when one of them is still there.
[[nodiscard]] bool RemoveLearnerFiles(int number);

// Each command saves the learners file at once and gives what to tell the user when something
// went wrong (a name refused, the file not written), else nothing. A new learner is not chosen.
std::optional<QString> AddLearner(const QString &name);
std::optional<QString> RenameLearner(int number, const QString &name);
// Deletes the learner from the file, then their files; the default learner is never deleted.
// The drilling learner deleted, the default learner drills.
std::optional<QString> DeleteLearner(int number);

} // namespace quillane::drill
