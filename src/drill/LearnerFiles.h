#pragma once

// What the drill keeps for one learner, as the learners window adds and deletes them.
namespace quillane::drill {

// Whether any file the drill keeps for learner `number` is beside the data file: a new learner
// is not given such a number, so never starts with a deleted learner's answers.
bool LearnerFilesExist(int number);
// Deletes learner `number`'s files and no one else's: the progress file, its older copy and the
// answer log. False when one of them is still there.
[[nodiscard]] bool RemoveLearnerFiles(int number);

} // namespace quillane::drill
