#pragma once

#include "Learners.h"

#include <QString>

// The learners' own texts.
namespace quillane::classroom::messages {

QString LearnersTitle(); // "学習者"
// Why a name is refused: "名前は 20 文字までです。".
QString NameRefused(NameProblem problem);
// The learners file could not be written; the system's text, when there is one, as the detail line.
QString LearnersNotSaved(const QString &systemText);
QString DeleteQuestion(const QString &name); // asked before a learner and their files go
QString FilesLeft(const QString &name); // some of a deleted learner's files are still there
// A window's title with the drilling learner's name: "活用形練習（Marie）"; the title alone while
// the table has the default learner only.
QString WithLearner(const QString &title);

} // namespace quillane::classroom::messages
