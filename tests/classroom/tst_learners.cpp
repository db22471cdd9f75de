/*
 * Checks the list of learners and what hangs on it: which names are accepted, how numbers are
 * given out, the text the list is kept as, and the drill files and settings that go with the
 * chosen learner. The first tests work on a Learners value in memory; the later ones write files
 * in a TempFolder and go through the drill commands, comparing the bytes left on disk. The chosen
 * learner is itself a setting, shared by the whole process, so init() puts it back before each
 * test.
 */
#include "FileFixtures.h"

#include "classroom/ClassroomMessages.h"
#include "classroom/Learners.h"
#include "drill/AnswerLog.h"
#include "drill/LearnerFiles.h"
#include "drill/ProgressFile.h"
#include "state/Settings.h"
#include "verbfile/FileIo.h"
#include "verbfile/VerbFile.h"

#include <QFileInfo>
#include <QTest>

using namespace quillane;
using namespace quillane::classroom;

// Lets the enum be a column of names_data() that QFETCH reads back; the macro has to stand outside
// any namespace, hence the full name.
Q_DECLARE_METATYPE(quillane::classroom::NameProblem)

class LearnersTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Without this a count or a learner kept by one test would be read by the next.
        QFile::remove(settings::FilePath());
        ChooseLearner(DefaultLearner);
    }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<NameProblem>("problem");
        QTest::newRow("kanji") << QStringLiteral("山田花子") << NameProblem::None;
        QTest::newRow("latin with a hyphen") << QStringLiteral("Jean-Paul") << NameProblem::None;
        // The limit counts characters, not bytes: these twenty take 60 bytes in UTF-8 and still
        // pass, while one more is too long.
        QTest::newRow("twenty characters") << QString(20, u'あ') << NameProblem::None;
        QTest::newRow("twenty-one characters") << QString(21, u'あ') << NameProblem::TooLong;
        QTest::newRow("spaces only") << QStringLiteral("  ") << NameProblem::Empty;
        QTest::newRow("a slash") << QStringLiteral("a/b") << NameProblem::PathCharacter;
        QTest::newRow("a backslash") << QStringLiteral("a\\b") << NameProblem::PathCharacter;
        QTest::newRow("two dots") << QStringLiteral("..") << NameProblem::PathCharacter;
        QTest::newRow("a tab would split its line") << QStringLiteral("a\tb") << NameProblem::PathCharacter;
        // Blanks around a name do not count, so this collides with the "Marie" that names() adds
        // first.
        QTest::newRow("another learner's") << QStringLiteral(" Marie ") << NameProblem::Taken;
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(NameProblem, problem);
        Learners learners;
        QVERIFY(learners.add(QStringLiteral("Marie")));
        QCOMPARE(learners.check(name), problem);
        // add() applies the same rules as check(): it gives a number only for a name without a
        // problem.
        QCOMPARE(learners.add(name).has_value(), problem == NameProblem::None);
    }

    // Add, rename and delete as the file keeps them; the default learner always first, never
    // deleted; a number whose files are still there not given again; lines not written by the
    // program skipped.
    void addRenameDelete()
    {
        Learners learners;
        QCOMPARE(learners.add(QStringLiteral("Marie")), 1);
        // The callback tells which numbers are in use: 1 is Marie's, 2 and 3 are reported used, so
        // 4 is the first one free.
        QCOMPARE(learners.add(QStringLiteral("健太"), [](int n) { return n < 4; }), 4);
        QVERIFY(learners.rename(1, QStringLiteral("Marie D.")));
        QVERIFY(!learners.rename(1, QStringLiteral("健太")));
        QVERIFY(!learners.rename(7, QStringLiteral("nobody")));
        QVERIFY(!learners.remove(DefaultLearner));
        QCOMPARE(learners.text(), QByteArray("0\tわたし\n1\tMarie D.\n4\t健太\n"));
        QVERIFY(learners.remove(1));
        // The freed 1 is not filled again: with 4 still listed, the next number is 5.
        QCOMPARE(learners.add(QStringLiteral("Léa")), 5);

        // Dropped here are the second 4, the line without a number, the name with a slash and the
        // blank line. Learner 0 moves to the front from the fifth line; the others stay in file
        // order, 4 before 3.
        const Learners read = Learners::parse("4\t健太\n4\tdouble\nx\tno number\n2\ta/b\n0\tPr\n\n3\tLéa");
        const std::vector<Learner> expected { { 0, QStringLiteral("Pr") }, { 4, QStringLiteral("健太") },
            { 3, QStringLiteral("Léa") } };
        QCOMPARE(read.all(), expected);
        QCOMPARE(Learners::parse("").all(), Learners().all());
    }

    // The drill's files follow the chosen learner; the default learner keeps the table's first
    // ones; a learner the file no longer lists is not drilled, whatever files are left.
    void drillFilesFollowTheLearner()
    {
        TempFolder folder;
        folder.write(QByteArray(54 * 2, ' '));
        VerbFile file;
        QVERIFY(file.open(folder.path()));
        QCOMPARE(drill::ProgressFileName(), QStringLiteral("fra_verb.drill"));
        QCOMPARE(drill::AnswerLogName(), QStringLiteral("fra_verb.drill-log"));

        Learners learners = ReadLearners();
        const std::optional<int> marie = learners.add(QStringLiteral("Marie"), drill::LearnerFilesExist);
        QVERIFY(marie);
        QString why;
        QVERIFY(SaveLearners(learners, file, &why));
        QCOMPARE(folder.bytes(LearnersFileName()), QByteArray("0\tわたし\n1\tMarie\n"));
        ChooseLearner(*marie);
        QCOMPARE(CurrentLearner().name, QStringLiteral("Marie"));
        QCOMPARE(drill::ProgressFilePath(), folder.path(QStringLiteral("fra_verb.1.drill")));
        QCOMPARE(drill::AnswerLogPath(), folder.path(QStringLiteral("fra_verb.1.drill-log")));

        // Learner 1 is still the chosen one, but the list no longer has the number, so the default
        // learner and the plain file names come back.
        folder.write("0\tわたし\n", LearnersFileName());
        QCOMPARE(CurrentLearner().number, DefaultLearner);
        QCOMPARE(drill::ProgressFileName(), QStringLiteral("fra_verb.drill"));
    }

    // The drill's choices are each learner's own; which learner drills is not.
    void choicesPerLearner()
    {
        settings::Keep(settings::DrillCount, 30);
        ChooseLearner(2);
        // The 30 was kept for the default learner; one who has kept nothing reads the fallback.
        QCOMPARE(settings::Read(settings::DrillCount), settings::DrillCount.fallback);
        settings::Keep(settings::DrillCount, 40);
        // Kept per learner, this setting could not be found without already knowing who is chosen.
        QCOMPARE(settings::Read(settings::DrillLearner), 2);
        ChooseLearner(DefaultLearner);
        QCOMPARE(settings::Read(settings::DrillCount), 30);
        ChooseLearner(2);
        QCOMPARE(settings::Read(settings::DrillCount), 40);
    }

    // The learners window's commands as the file keeps them: a number whose files are left is
    // not given to a new learner; deleting one takes their files and no one else's.
    void commandsKeepTheFile()
    {
        TempFolder folder;
        folder.write(QByteArray(54 * 2, ' '));
        // Learner 1 has only a log, which is enough to hold the number. The 12 is there to show
        // that deleting 2 goes by the whole number.
        const QStringList names { QStringLiteral("fra_verb.drill"), QStringLiteral("fra_verb.drill-log"),
            QStringLiteral("fra_verb.1.drill-log"), QStringLiteral("fra_verb.2.drill"),
            QStringLiteral("fra_verb.2.drill.v1"), QStringLiteral("fra_verb.2.drill-log"),
            QStringLiteral("fra_verb.12.drill") };
        for (const QString &name : names)
            folder.write("x", name);
        QCOMPARE(
            drill::AddLearner(QStringLiteral("../Marie")), messages::NameRefused(NameProblem::PathCharacter));
        // A refused name leaves no list behind, not even one with the default learner alone.
        QVERIFY(!QFileInfo::exists(folder.path(LearnersFileName())));
        QCOMPARE(drill::AddLearner(QStringLiteral("Marie")), std::nullopt);
        // 1 and 2 have files left, so Marie gets 3.
        QCOMPARE(folder.bytes(LearnersFileName()), QByteArray("0\tわたし\n3\tMarie\n"));
        QCOMPARE(
            drill::RenameLearner(3, QStringLiteral("わたし")), messages::NameRefused(NameProblem::Taken));
        QCOMPARE(drill::RenameLearner(DefaultLearner, QStringLiteral("Pr")), std::nullopt);
        // No message comes back, yet the default learner stays listed and, as the last loop shows,
        // keeps its files.
        QCOMPARE(drill::DeleteLearner(DefaultLearner), std::nullopt);
        QCOMPARE(folder.bytes(LearnersFileName()), QByteArray("0\tPr\n3\tMarie\n"));

        // Written by hand, since adding would not give out 2 while its files exist.
        folder.write("0\tPr\n2\tLéa\n", LearnersFileName());
        ChooseLearner(2);
        QCOMPARE(messages::WithLearner(QStringLiteral("活用形練習")), QStringLiteral("活用形練習（Léa）"));
        QCOMPARE(drill::DeleteLearner(2), std::nullopt);
        QCOMPARE(folder.bytes(LearnersFileName()), QByteArray("0\tPr\n"));
        QCOMPARE(CurrentLearner().number, DefaultLearner);
        // The default learner's name is not shown, even renamed to "Pr".
        QCOMPARE(messages::WithLearner(QStringLiteral("活用形練習")), QStringLiteral("活用形練習"));
        for (const QString &name : names)
            QCOMPARE(QFileInfo::exists(folder.path(name)), !name.startsWith(u"fra_verb.2."));
    }
};

QTEST_GUILESS_MAIN(LearnersTest)
#include "tst_learners.moc"
