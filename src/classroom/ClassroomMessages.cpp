/*
 * Words the texts the user reads about learners, filling in names and limits from the learners'
 * own code. The texts depend only on their arguments, except WithLearner, which reads the learners
 * file anew at each call.
 */
#include "ClassroomMessages.h"

namespace quillane::classroom::messages {

QString LearnersTitle()
{
    return QStringLiteral("学習者");
}

QString NameRefused(NameProblem problem)
{
    switch (problem) {
    case NameProblem::None:
        break;
    case NameProblem::Empty:
        return QStringLiteral("名前を入力してください。");
    case NameProblem::TooLong:
        return QStringLiteral("名前は %1 文字までです。").arg(MostNameLength);
    case NameProblem::PathCharacter:
        return QStringLiteral("名前に / \\ : * ? \" < > | や「..」は使えません。");
    case NameProblem::Taken:
        return QStringLiteral("この名前の学習者はすでにいます。");
    }
    // Reached for None: a name with no problem gives an empty text.
    return {};
}

QString LearnersNotSaved(const QString &systemText)
{
    QString text = QStringLiteral("学習者の一覧（%1）を保存できませんでした。").arg(LearnersFileName());
    if (!systemText.isEmpty())
        text += QStringLiteral("\n（詳細: %1）").arg(systemText);
    return text;
}

QString DeleteQuestion(const QString &name)
{
    return QStringLiteral("学習者「%1」と、その練習の進み具合と記録を削除しますか？").arg(name);
}

QString FilesLeft(const QString &name)
{
    return QStringLiteral("「%1」の練習のファイルの一部を削除できませんでした。").arg(name);
}

QString WithLearner(const QString &title)
{
    if (ReadLearners().all().size() < 2)
        return title;
    // Both values go in with one arg call, so a name holding "%1" is not itself filled in.
    return QStringLiteral("%1（%2）").arg(title, CurrentLearner().name);
}

} // namespace quillane::classroom::messages
