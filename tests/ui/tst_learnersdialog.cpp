/*
 * Works the learners dialog through its buttons, with prompts answered from a queue, and compares
 * the saved list byte for byte. The steps build on one another: each uses the list and selection
 * left by the one before.
 */
#include "AnsweringPrompts.h"
#include "FileFixtures.h"

#include "classroom/ClassroomMessages.h"
#include "classroom/Learners.h"
#include "ui/classroom/LearnersDialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace quillane;

class LearnersDialogTest : public QObject {
    Q_OBJECT

private slots:
    // The chosen learner outlives the dialog, so each test starts from the default one.
    void init() { classroom::ChooseLearner(classroom::DefaultLearner); }

    // Add, rename, a refused name, delete asked and answered both ways, then OK chooses the
    // learner selected; the default learner is never offered for deletion.
    void editsAndChooses()
    {
        TempFolder folder;
        AnsweringPrompts prompts;
        LearnersDialog dialog(prompts);
        QCOMPARE(dialog.learners()->count(), 1);
        QVERIFY(!dialog.deleteButton()->isEnabled());

        dialog.nameBox()->setText(QStringLiteral("Marie"));
        dialog.addButton()->click();
        dialog.nameBox()->setText(QStringLiteral("健太"));
        dialog.addButton()->click();
        QCOMPARE(dialog.learners()->count(), 3);
        QCOMPARE(dialog.learners()->currentItem()->text(), QStringLiteral("健太"));
        QVERIFY(dialog.deleteButton()->isEnabled());

        dialog.nameBox()->setText(QStringLiteral("../健太"));
        dialog.renameButton()->click();
        QCOMPARE(prompts.shown(),
            QStringList { classroom::messages::NameRefused(classroom::NameProblem::PathCharacter) });
        dialog.nameBox()->setText(QStringLiteral("Kenta"));
        dialog.renameButton()->click();
        // Each line is a number, a tab and a name. The rename keeps number 2, and the refused name
        // has left no trace.
        QCOMPARE(folder.bytes(classroom::LearnersFileName()), QByteArray("0\tわたし\n1\tMarie\n2\tKenta\n"));

        dialog.learners()->setCurrentRow(1);
        // Answers are queued before the click that asks; the refusal leaves three learners.
        prompts.queueAnswer(false);
        dialog.deleteButton()->click();
        QCOMPARE(dialog.learners()->count(), 3);
        prompts.queueAnswer(true);
        dialog.deleteButton()->click();
        // Kenta keeps number 2 after Marie's 1 is gone.
        QCOMPARE(folder.bytes(classroom::LearnersFileName()), QByteArray("0\tわたし\n2\tKenta\n"));

        // Row 1 was Marie's; after the deletion it is Kenta's.
        dialog.learners()->setCurrentRow(1);
        dialog.accept();
        QCOMPARE(classroom::CurrentLearner().name, QStringLiteral("Kenta"));
    }
};

QTEST_MAIN(LearnersDialogTest)
#include "tst_learnersdialog.moc"
