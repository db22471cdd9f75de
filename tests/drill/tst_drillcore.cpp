#include "FileFixtures.h"
#include "state/FakeViews.h"

#include "drill/AnswerLog.h"
#include "drill/Choices.h"
#include "drill/Drill.h"
#include "drill/DrillMessages.h"
#include "drill/Progress.h"
#include "drill/ProgressFile.h"
#include "drill/Questions.h"
#include "drill/History.h"
#include "judge/Verdict.h"
#include "state/Lifecycle.h"
#include "verbfile/VerbFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <cstdio>

using namespace quillane;
using namespace quillane::drill;
using quillane::judge::Verdict;
using namespace Qt::StringLiterals;

namespace {

const QDate Today(2026, 12, 14);

// A progress line as the file holds it: stability and difficulty as written (four decimals at
// most), the days of the last answer and of the due day from Today.
QByteArray Line(int record, int field, const char *stability, const char *difficulty, int lastIn, int dueIn,
    int lapses, const QByteArray &form)
{
    const auto day = [](int in) { return Today.addDays(in).toString(Qt::ISODate).toLatin1(); };
    return QByteArray::number(record) + '\t' + QByteArray::number(field) + '\t' + stability + '\t'
        + difficulty + '\t' + day(lastIn) + '\t' + day(dueIn) + '\t' + QByteArray::number(lapses) + '\t'
        + form + '\n';
}

// A form answered right `lastIn` days from Today with a stability of `stability` days.
QByteArray Answered(int record, int field, const char *stability, int lastIn, const QByteArray &form)
{
    return Line(record, field, stability, "5", lastIn, lastIn + 1, 0, form);
}

// A form missed `lastIn` days from Today, not answered right since.
QByteArray Missed_(int record, int field, int lastIn, const QByteArray &form, int lapses = 1)
{
    return Line(record, field, "0.5", "7", lastIn, lastIn, lapses, form);
}

QByteArray ProgressText(const QByteArray &lines)
{
    return "# quillane drill 2\n" + lines;
}

// A line of the older progress file, with its box.
QByteArray OlderLine(int record, int field, int box, QDate due, const QByteArray &form)
{
    return QByteArray::number(record) + '\t' + QByteArray::number(field) + '\t' + QByteArray::number(box)
        + '\t' + due.toString(Qt::ISODate).toLatin1() + '\t' + form + '\n';
}

// Field f of record n holds "v<n>f<f>" (FileOfRecords); `blank` names forms stored empty.
QByteArray DataFile(int records, const std::vector<std::pair<int, int>> &blank = {})
{
    QByteArray data = FileOfRecords(records);
    for (const auto &[record, field] : blank)
        data.replace(
            (record - 1) * RecordBytes + field * FieldLength, FieldLength, QByteArray(FieldLength, ' '));
    return data;
}

std::vector<std::pair<int, int>> Keys(const std::vector<Question> &questions)
{
    std::vector<std::pair<int, int>> keys;
    for (const Question &question : questions)
        keys.emplace_back(question.record, question.field);
    return keys;
}

} // namespace

class TestDrillCore : public QObject {
    Q_OBJECT

private slots:
    // Each test starts a day with nothing answered against its limits.
    void init() { SaveDayTally({}); }

    // What an answer does to a form's line, from where it stood (values worked by hand from the
    // model with its default weights, at 90 %): a miss is due the same day and counts a lapse, a
    // right answer moves the form only when it is due or new, and a form whose stored text
    // changed since (even in letter case alone) starts over.
    void scheduleOverDays_data()
    {
        QTest::addColumn<QByteArray>("before"); // the line before; empty: none
        QTest::addColumn<Grade>("grade");
        QTest::addColumn<QByteArray>("after"); // empty: as before
        const QByteArray due = Line(7, 29, "3", "5", -3, 0, 2, "allai");
        const QByteArray notYet = Line(7, 29, "10", "5", -2, 8, 0, "allai");
        using G = Grade;
        // clang-format off
        QTest::newRow("new, good") << QByteArray() << G::Good << Line(7, 29, "2.3065", "2.1181", 0, 2, 0, "allai");
        QTest::newRow("new, again") << QByteArray() << G::Again << Line(7, 29, "0.212", "6.4133", 0, 0, 1, "allai");
        QTest::newRow("new, hard") << QByteArray() << G::Hard << Line(7, 29, "1.2931", "5.1122", 0, 1, 0, "allai");
        QTest::newRow("new, easy") << QByteArray() << G::Easy << Line(7, 29, "8.2956", "1", 0, 8, 0, "allai");
        QTest::newRow("due today, good") << due << G::Good << Line(7, 29, "11.0758", "4.9902", 0, 11, 2, "allai");
        QTest::newRow("due today, again") << due << G::Again << Line(7, 29, "0.6969", "8.3418", 0, 0, 3, "allai");
        QTest::newRow("overdue, good") << Line(7, 29, "3", "5", -10, -7, 0, "allai") << G::Good
                                       << Line(7, 29, "19.8655", "4.9902", 0, 20, 0, "allai");
        QTest::newRow("not yet due, good") << notYet << G::Good << QByteArray();
        QTest::newRow("not yet due, easy") << notYet << G::Easy << QByteArray();
        QTest::newRow("not yet due, hard") << notYet << G::Hard << QByteArray();
        QTest::newRow("not yet due, again") << notYet << G::Again << Line(7, 29, "1.2346", "8.3418", 0, 0, 1, "allai");
        QTest::newRow("missed today, good the same day") << Missed_(7, 29, 0, "allai") << G::Good
                                                         << Line(7, 29, "0.5499", "6.9882", 0, 1, 1, "allai");
        QTest::newRow("changed in case only, good") << Line(7, 29, "10", "5", -2, 8, 4, "Allai") << G::Good
                                                    << Line(7, 29, "2.3065", "2.1181", 0, 2, 0, "allai");
        QTest::newRow("changed in an accent, again") << Line(7, 29, "10", "5", -2, 8, 4, "allaï") << G::Again
                                                     << Line(7, 29, "0.212", "6.4133", 0, 0, 1, "allai");
        // clang-format on
    }

    void scheduleOverDays()
    {
        QFETCH(QByteArray, before);
        QFETCH(Grade, grade);
        QFETCH(QByteArray, after);
        std::optional<Progress> progress = Progress::parse(ProgressText(before));
        QVERIFY(progress);
        const AnswerEffect effect = progress->answer(7, 29, u"allai"_s, grade, Today, Schedule());
        QCOMPARE(progress->text(), ProgressText(after.isEmpty() ? before : after));
        QCOMPARE(effect.changed, !after.isEmpty());
        QCOMPARE(effect.lapses, after.isEmpty() ? 0 : after.split('\t').at(6).toInt());
    }

    // How verdicts count: a slip is a miss unless the set-up calls it close, and a right answer
    // is easy only when quick answers count, it came within 3 s, and the form was answered before.
    void gradeOfVerdict_data()
    {
        QTest::addColumn<judge::Verdict>("verdict");
        QTest::addColumn<bool>("slipIsHard");
        QTest::addColumn<bool>("fastIsEasy");
        QTest::addColumn<int>("ms");
        QTest::addColumn<bool>("before");
        QTest::addColumn<Grade>("grade");
        using V = judge::Verdict;
        using G = Grade;
        QTest::newRow("wrong") << V::Wrong << true << true << 500 << true << G::Again;
        QTest::newRow("slip") << V::AccentSlip << false << true << 500 << true << G::Again;
        QTest::newRow("slip, close") << V::AccentSlip << true << false << 500 << true << G::Hard;
        QTest::newRow("right") << V::Right << true << false << 500 << true << G::Good;
        QTest::newRow("right, quick") << V::Right << false << true << 3000 << true << G::Easy;
        QTest::newRow("right, not quick") << V::Right << false << true << 3001 << true << G::Good;
        QTest::newRow("right, quick, new form") << V::Right << false << true << 500 << false << G::Good;
    }

    void gradeOfVerdict()
    {
        QFETCH(judge::Verdict, verdict);
        QFETCH(bool, slipIsHard);
        QFETCH(bool, fastIsEasy);
        QFETCH(int, ms);
        QFETCH(bool, before);
        QFETCH(Grade, grade);
        Pacing pacing;
        pacing.slipIsHard = slipIsHard;
        pacing.fastIsEasy = fastIsEasy;
        QCOMPARE(GradeOf(verdict, pacing, ms, before), grade);
    }

    // The one rule for what is due: the day recall falls to the retention asked for, so that a
    // change of the retention moves it; a miss is due until answered right; a form whose text
    // changed is new whatever its line says.
    void standing_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("retention");
        QTest::addColumn<Standing>("standing");
        const QByteArray tenDays = Answered(1, 5, "10", -20, "v1f5");
        QTest::newRow("20 days on at 90 %") << tenDays << u"v1f5"_s << 90 << Standing::Due;
        QTest::newRow("20 days on at 80 %") << tenDays << u"v1f5"_s << 80 << Standing::Later;
        QTest::newRow("33 days on at 80 %")
            << Answered(1, 5, "10", -33, "v1f5") << u"v1f5"_s << 80 << Standing::Due;
        QTest::newRow("the due column is not the rule")
            << Line(1, 5, "10", "5", -20, 40, 0, "v1f5") << u"v1f5"_s << 90 << Standing::Due;
        QTest::newRow("missed days ago") << Missed_(1, 5, -3, "v1f5") << u"v1f5"_s << 97 << Standing::Due;
        QTest::newRow("answered today")
            << Answered(1, 5, "0.3", 0, "v1f5") << u"v1f5"_s << 97 << Standing::Later;
        QTest::newRow("changed since") << tenDays << u"v1f5 "_s << 90 << Standing::Fresh;
        QTest::newRow("never answered") << QByteArray() << u"v1f5"_s << 90 << Standing::Fresh;
    }

    void standing()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, form);
        QFETCH(int, retention);
        QFETCH(Standing, standing);
        const std::optional<Progress> progress = Progress::parse(ProgressText(line));
        QVERIFY(progress);
        QCOMPARE(StandingOf(progress->find(1, 5), form, Today, Schedule(retention)), standing);
    }

    // The lines come out in record, then field order, each answer making or replacing one.
    void progressLinesInOrder()
    {
        Progress progress;
        const Schedule schedule;
        (void)progress.answer(7, 29, u"allâmes"_s, Grade::Good, Today, schedule);
        (void)progress.answer(7, 5, u"allai"_s, Grade::Again, Today, schedule);
        (void)progress.answer(3, 100, u"x"_s, Grade::Good, Today, schedule);
        (void)progress.answer(7, 29, u"allions"_s, Grade::Again, Today, schedule);
        QCOMPARE(progress.text(),
            ProgressText(Line(3, 100, "2.3065", "2.1181", 0, 2, 0, "x")
                + Line(7, 5, "0.212", "6.4133", 0, 0, 1, "allai")
                + Line(7, 29, "0.212", "6.4133", 0, 0, 1, "allions")));
    }

    void progressText()
    {
        // Any order is taken and written back in order; the last line may lack its line feed.
        const QByteArray text = ProgressText(Line(12, 3, "36500", "10", -400, 2, 99999, "été")
            + Line(2, 52, "0.001", "1.5", -1, -1, 0, "qu’ils aillent")
            + Line(1, 0, "2.5", "3.25", 0, 3, 1, "parler").chopped(1));
        const std::optional<Progress> read = Progress::parse(text);
        QVERIFY(read);
        QVERIFY(!read->converted());
        QCOMPARE(read->text(),
            ProgressText(Line(1, 0, "2.5", "3.25", 0, 3, 1, "parler")
                + Line(2, 52, "0.001", "1.5", -1, -1, 0, "qu’ils aillent")
                + Line(12, 3, "36500", "10", -400, 2, 99999, "été")));
        QVERIFY(Progress::parse("# quillane drill 2\n"));
    }

    void damagedProgressText_data()
    {
        QTest::addColumn<QByteArray>("text");
        const QByteArray good = Line(1, 1, "2", "5", 0, 2, 0, "x");
        const auto with = [&](int part, const QByteArray &text) {
            QList<QByteArray> parts = good.chopped(1).split('\t');
            parts[part] = text;
            return ProgressText(parts.join('\t') + '\n');
        };
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("another format") << QByteArray("# quillane drill 3\n");
        QTest::newRow("no first line") << good;
        QTest::newRow("a field missing") << ProgressText(good.first(good.lastIndexOf('\t')) + '\n');
        QTest::newRow("a field too many") << ProgressText(good.chopped(1) + "\ty\n");
        QTest::newRow("record 0") << with(0, "0");
        QTest::newRow("record past the last") << with(0, "32768");
        QTest::newRow("field past the compound tenses") << with(1, "101");
        QTest::newRow("stability 0") << with(2, "0");
        QTest::newRow("stability past 100 years") << with(2, "36500.0001");
        QTest::newRow("five decimals") << with(2, "2.00001");
        QTest::newRow("a point and nothing") << with(2, "2.");
        QTest::newRow("an exponent") << with(2, "2e1");
        QTest::newRow("difficulty below 1") << with(3, "0.9999");
        QTest::newRow("difficulty past 10") << with(3, "10.5");
        QTest::newRow("due before the last answer")
            << with(5, Today.addDays(-1).toString(Qt::ISODate).toLatin1());
        QTest::newRow("no such day") << with(4, "2026-02-30");
        QTest::newRow("another date format") << with(4, "14/12/2026");
        QTest::newRow("lapses negative") << with(6, "-1");
        QTest::newRow("a sign") << with(0, "+1");
        QTest::newRow("no form") << with(7, "");
        QTest::newRow("not UTF-8") << with(7, "\xe9t\xe9");
        QTest::newRow("a blank line") << ProgressText(good + "\n");
        QTest::newRow("Windows line ends") << QByteArray(ProgressText(good)).replace("\n", "\r\n");
        QTest::newRow("the same form twice") << ProgressText(good + Line(1, 1, "3", "5", 0, 3, 0, "y"));
        QTest::newRow("an older line in a current file") << ProgressText(OlderLine(1, 1, 1, Today, "x"));
        QTest::newRow("older: box 6") << "# quillane drill 1\n" + OlderLine(1, 1, 6, Today, "x");
        QTest::newRow("older: a current line") << "# quillane drill 1\n" + good;
    }

    void damagedProgressText()
    {
        QFETCH(QByteArray, text);
        QVERIFY(!Progress::parse(text));
    }

    // An older file's boxes become stabilities of their intervals: a form in box n was answered
    // right 2^(n-1) days before its due day; box 1 held the misses, due until answered right.
    void olderProgressConverted()
    {
        const std::optional<Progress> read
            = Progress::parse("# quillane drill 1\n" + OlderLine(3, 44, 5, Today.addDays(6), "nous fûmes")
                + OlderLine(1, 1, 1, Today.addDays(-2), "allé") + OlderLine(1, 6, 3, Today, "tu vas"));
        QVERIFY(read);
        QVERIFY(read->converted());
        QCOMPARE(read->text(),
            ProgressText(Line(1, 1, "1", "6.4133", -2, -2, 0, "allé")
                + Line(1, 6, "4", "2.1181", -4, 0, 0, "tu vas")
                + Line(3, 44, "16", "2.1181", -10, 6, 0, "nous fûmes")));
        const Schedule schedule;
        QCOMPARE(schedule.dueDay(read->lines()[0]), Today.addDays(-2));
        QCOMPARE(schedule.dueDay(read->lines()[1]), Today);
        QCOMPARE(schedule.dueDay(read->lines()[2]), Today.addDays(6));
    }

    // The first drill over an older file converts it and keeps the older file beside it, once: a
    // copy already there is never written over, and then the file stays as it is.
    void olderProgressFileKeptBeside()
    {
        fake::Program program;
        TempFolder folder;
        folder.write(DataFile(2));
        QVERIFY(Startup());
        const QByteArray older = "# quillane drill 1\n" + OlderLine(1, 5, 2, Today, "v1f5");
        const QString kept = ProgressFileName() + u".v1"_s;
        folder.write(older, ProgressFileName());
        {
            Drill drill;
            QVERIFY(drill.start(Drill::ScopeOf(Range::All, 0, 0, FieldGroups().set()), 1, Today));
            QCOMPARE(folder.bytes(kept), older);
            QCOMPARE(
                folder.bytes(ProgressFileName()), ProgressText(Line(1, 5, "2", "2.1181", -2, 0, 0, "v1f5")));
            QCOMPARE(drill.current().form, u"v1f5"_s); // due today
            QVERIFY(!drill.progressFile().awaitsConversion());
        }
        // A second older file, with the copy of the first still there.
        const QByteArray another = "# quillane drill 1\n" + OlderLine(2, 5, 3, Today, "v2f5");
        folder.write(another, ProgressFileName());
        Drill drill;
        QVERIFY(drill.start(Drill::ScopeOf(Range::All, 0, 0, FieldGroups().set()), 1, Today));
        QCOMPARE(program.prompts.shown, QStringList { messages::ProgressNotSaved(folder.path(kept)) });
        drill.answer(drill.current().form);
        QCOMPARE(program.prompts.shown.size(), 1);
        QCOMPARE(folder.bytes(kept), older);
        QCOMPARE(folder.bytes(ProgressFileName()), another);
    }

    // Due forms first, the least likely to be recalled first; then new ones in random order;
    // then, to make up the count, the ones not yet due, the most likely to be recalled last.
    // Empty forms and the infinitive never come.
    void choiceOrder()
    {
        TempFolder folder;
        folder.write(DataFile(3, { { 2, 4 } }));
        VerbFile file;
        QVERIFY(file.open(folder.path()));
        const std::optional<Progress> progress = Progress::parse(ProgressText(Answered(1, 1, "2", -3, "v1f1")
            + Answered(1, 2, "1", -5, "changed since") + Answered(2, 2, "3", -1, "v2f2")
            + Missed_(2, 3, 0, "v2f3") + Answered(3, 1, "4", -10, "v3f1") + Answered(3, 4, "20", -5, "v3f4")
            + Answered(9, 1, "1", -20, "v9f1")));
        QVERIFY(progress);
        FieldGroups groups;
        groups.set(HeaderGroup);
        const Scope scope = Drill::ScopeOf(Range::All, 0, 0, groups);
        const Schedule schedule;
        const DayAllowance plenty { 100, 100 };
        std::mt19937 random(1);
        std::vector<Question> questions;

        QVERIFY(ChooseQuestions(file, scope, *progress, Today, schedule, 100, plenty, random, questions));
        using Keys_ = std::vector<std::pair<int, int>>;
        const Keys_ keys = Keys(questions);
        QCOMPARE(keys.size(), std::size_t { 11 }); // 3 × 4 header fields, one of them empty
        // the miss, then 10 days on 4 before 3 days on 2
        QCOMPARE(Keys_(keys.begin(), keys.begin() + 3), (Keys_ { { 2, 3 }, { 3, 1 }, { 1, 1 } }));
        const Keys_ fresh(keys.begin() + 3, keys.end() - 2);
        const std::set<std::pair<int, int>> expectedFresh { { 1, 2 }, { 1, 3 }, { 1, 4 }, { 2, 1 }, { 3, 2 },
            { 3, 3 } };
        QCOMPARE(std::set(fresh.begin(), fresh.end()), expectedFresh);
        QVERIFY(!std::is_sorted(fresh.begin(), fresh.end()));
        QCOMPARE(
            Keys_(keys.end() - 2, keys.end()), (Keys_ { { 2, 2 }, { 3, 4 } })); // 1 day on 3, then 5 on 20
        QCOMPARE(questions.front().infinitive, u"v2f0"_s);
        QCOMPARE(questions.front().form, u"v2f3"_s);
        QCOMPARE(questions.front().standing, Standing::Due);
        QCOMPARE(questions[3].standing, Standing::Fresh);
        QCOMPARE(questions.back().standing, Standing::Later);
        // The set-up's counts sort the forms the same way.
        const FileResult<FormCounts> counts = CountForms(file, scope, *progress, Today, schedule);
        QVERIFY(counts);
        QCOMPARE((std::array { counts.value.due, counts.value.fresh, counts.value.later }),
            (std::array { 3, 6, 2 }));

        // A smaller count: the due ones, then as many new ones as fit.
        QVERIFY(ChooseQuestions(file, scope, *progress, Today, schedule, 5, plenty, random, questions));
        const Keys_ five = Keys(questions);
        QCOMPARE(five.size(), std::size_t { 5 });
        QCOMPARE(Keys_(five.begin(), five.begin() + 3), (Keys_ { { 2, 3 }, { 3, 1 }, { 1, 1 } }));
        QVERIFY(expectedFresh.count(five[3]) && expectedFresh.count(five[4]) && five[3] != five[4]);

        // Record 2 alone, the first tense alone.
        FieldGroups firstTense;
        firstTense.set(0);
        QVERIFY(ChooseQuestions(file, Drill::ScopeOf(Range::Numbers, 2, 2, firstTense), *progress, Today,
            schedule, 100, plenty, random, questions));
        const Keys_ second = Keys(questions);
        QCOMPARE(std::set(second.begin(), second.end()),
            (std::set<std::pair<int, int>> { { 2, 5 }, { 2, 6 }, { 2, 7 }, { 2, 8 }, { 2, 9 }, { 2, 10 } }));
    }

    // The day's limits: as many due forms and new forms as they leave, the rest made up from
    // forms not yet due; what is left follows the forms answered that day, and a new day starts
    // afresh.
    void dayLimits_data()
    {
        QTest::addColumn<int>("reviewsPerDay");
        QTest::addColumn<int>("freshPerDay");
        QTest::addColumn<int>("tallyDay"); // from Today
        QTest::addColumn<int>("reviewsDone");
        QTest::addColumn<int>("freshDone");
        QTest::addColumn<QList<int>>("standings"); // of the questions, as Standing numbers
        const int D = static_cast<int>(Standing::Due);
        const int F = static_cast<int>(Standing::Fresh);
        const int L = static_cast<int>(Standing::Later);
        QTest::newRow("no limit reached") << 200 << 20 << 0 << 0 << 0 << QList<int> { D, D, F, L };
        QTest::newRow("one review, one new") << 1 << 1 << 0 << 0 << 0 << QList<int> { D, F, L };
        QTest::newRow("both used up today") << 5 << 3 << 0 << 5 << 3 << QList<int> { L };
        QTest::newRow("used up, less left") << 5 << 3 << 0 << 4 << 2 << QList<int> { D, F, L };
        QTest::newRow("used up yesterday") << 5 << 3 << -1 << 5 << 3 << QList<int> { D, D, F, L };
        QTest::newRow("no new forms at all") << 200 << 0 << 0 << 0 << 0 << QList<int> { D, D, L };
    }

    void dayLimits()
    {
        QFETCH(int, reviewsPerDay);
        QFETCH(int, freshPerDay);
        QFETCH(int, tallyDay);
        QFETCH(int, reviewsDone);
        QFETCH(int, freshDone);
        QFETCH(QList<int>, standings);
        TempFolder folder;
        folder.write(DataFile(1));
        VerbFile file;
        QVERIFY(file.open(folder.path()));
        const std::optional<Progress> progress = Progress::parse(ProgressText(
            Missed_(1, 1, 0, "v1f1") + Answered(1, 2, "2", -4, "v1f2") + Answered(1, 3, "20", -1, "v1f3")));
        Pacing pacing;
        pacing.reviewsPerDay = reviewsPerDay;
        pacing.freshPerDay = freshPerDay;
        const DayAllowance allowance
            = AllowanceOf(pacing, DayTally { Today.addDays(tallyDay), reviewsDone, freshDone }, Today);
        FieldGroups groups;
        groups.set(HeaderGroup); // fields 1..4: two due, one not yet, one new
        std::mt19937 random(1);
        std::vector<Question> questions;
        QVERIFY(ChooseQuestions(file, Drill::ScopeOf(Range::All, 0, 0, groups), *progress, Today, Schedule(),
            100, allowance, random, questions));
        QList<int> got;
        for (const Question &question : questions)
            got << static_cast<int>(question.standing);
        QCOMPARE(got, standings);
    }

    // A save cut short (the file size limit below the new text) is told once, with the system's
    // text, and leaves the file as it was and nothing beside it; the drill goes on, and a later
    // save holds every answer.
    void failedProgressSaveIsToldAndKeepsTheFile()
    {
        fake::Program program;
        TempFolder folder;
        folder.write(DataFile(2));
        QVERIFY(Startup());
        const QByteArray old = ProgressText(Missed_(1, 5, 0, "v1f5"));
        folder.write(old, ProgressFileName());
        Drill drill;
        QVERIFY(drill.start(Drill::ScopeOf(Range::All, 0, 0, FieldGroups().set()), 4, Today));
        {
            FileSizeLimit small(static_cast<rlim_t>(old.size() - 1));
            for (int i = 0; i < 3; ++i) {
                drill.answer(drill.current().form);
                drill.next();
            }
        }
        // The answer log, under the same limit, says so in a message of its own.
        QCOMPARE(program.prompts.shown.first(), messages::ProgressNotSaved(u"File too large"_s));
        QCOMPARE(program.prompts.shown.count(messages::ProgressNotSaved(u"File too large"_s)), 1);
        QCOMPARE(folder.bytes(ProgressFileName()), old);
        const QStringList left = QDir(folder.path(QString())).entryList(QDir::Files | QDir::Hidden);
        QVERIFY(left.contains(ProgressFileName()));
        QCOMPARE(left.filter(u".quillane-"_s), QStringList());
        // As the message says, the next answer that can be saved writes the earlier ones too.
        drill.answer(drill.current().form);
        QCOMPARE(Progress::parse(folder.bytes(ProgressFileName()))->lines().size(), std::size_t { 4 });
    }

    // A progress file this program cannot read is reported once and never written over: the
    // drill runs, its answers kept nowhere. A symbolic link is not written through.
    void unreadableProgressLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("link");
        QTest::newRow("damaged") << ProgressText("1\t5\tbox\t2026-12-14\tv1f5\n") << false;
        QTest::newRow("another format")
            << QByteArray("# quillane drill 9\n1\t5\t1\t2026-12-14\tv1f5\n") << false;
        QTest::newRow("a link to a good file") << ProgressText(Missed_(1, 5, 0, "v1f5")) << true;
        // a form of 20 characters is 60 bytes at most: a longer line is no line of ours
        QTest::newRow("a line longer than any form")
            << ProgressText(Missed_(1, 5, 0, QByteArray(100000, 'e'))) << false;
    }

    void unreadableProgressLeftAlone()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, link);
        fake::Program program;
        TempFolder folder;
        folder.write(DataFile(2));
        QVERIFY(Startup());
        const QString target = link ? folder.path(u"elsewhere"_s) : folder.path(ProgressFileName());
        folder.write(text, QFileInfo(target).fileName());
        if (link)
            QVERIFY(QFile::link(target, folder.path(ProgressFileName())));

        Drill drill;
        QVERIFY(drill.start(Drill::ScopeOf(Range::All, 0, 0, FieldGroups().set()), 3, Today));
        QCOMPARE(program.prompts.shown, QStringList { messages::ProgressUnreadable() });
        while (drill.running()) {
            drill.answer(drill.current().form);
            drill.next();
        }
        QVERIFY(drill.again() == false); // nothing was missed
        QCOMPARE(program.prompts.shown.size(), 1);
        QCOMPARE(folder.bytes(QFileInfo(target).fileName()), text);
        QCOMPARE(QFileInfo(folder.path(ProgressFileName())).isSymLink(), link);
    }

    // A file larger than a line for every form of the largest table is refused before it is
    // read, and left as it is.
    void oversizedProgressLeftAlone()
    {
        fake::Program program;
        TempFolder folder;
        folder.write(DataFile(2));
        QVERIFY(Startup());
        const QByteArray start = ProgressText(Missed_(1, 5, 0, "v1f5"));
        folder.write(start, ProgressFileName());
        const qint64 size = qint64 { 200 } << 20;
        QVERIFY(QFile::resize(folder.path(ProgressFileName()), size)); // sparse: nothing written
        const QDateTime modified = QFileInfo(folder.path(ProgressFileName())).lastModified();
        ProgressFile file(folder.path(ProgressFileName()));
        QCOMPARE(file.open(), ProgressFile::Opened::Unreadable);
        QVERIFY(!file.writable());
        QVERIFY(!file.save(Shared().file));
        const QFileInfo after(folder.path(ProgressFileName()));
        QCOMPARE(after.size(), size);
        QCOMPARE(after.lastModified(), modified);
    }

    // A progress file another program made, changed, replaced or deleted since the drill read or
    // last wrote it is not written over: the drill says so once and records nothing more.
    void progressChangedOutsideIsNotWrittenOver_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("existed");
        QTest::newRow("replaced") << u"replaced"_s << true;
        QTest::newRow("rewritten in place") << u"rewritten"_s << true;
        QTest::newRow("deleted") << u"deleted"_s << true;
        QTest::newRow("made where there was none") << u"made"_s << false;
    }

    void progressChangedOutsideIsNotWrittenOver()
    {
        QFETCH(QString, change);
        QFETCH(bool, existed);
        fake::Program program;
        TempFolder folder;
        folder.write(DataFile(2));
        QVERIFY(Startup());
        if (existed)
            folder.write(ProgressText(Missed_(2, 5, 0, "v2f5")), ProgressFileName());
        Drill drill;
        QVERIFY(drill.start(Drill::ScopeOf(Range::All, 0, 0, FieldGroups().set()), 4, Today));
        const QByteArray theirs = ProgressText(Answered(1, 7, "3", -3, "v1f7"));
        if (change != u"made") {
            drill.answer(drill.current().form); // saved: ours
            drill.next();
            QVERIFY(program.prompts.shown.isEmpty());
            QThread::msleep(20); // past the clock tick of our own write
        }
        if (change == u"replaced") {
            folder.write(theirs, u"restored"_s);
            QVERIFY(::rename("restored", "fra_verb.drill") == 0);
        } else if (change == u"deleted") {
            QVERIFY(QFile::remove(folder.path(ProgressFileName())));
        } else {
            folder.write(theirs, ProgressFileName());
        }
        while (drill.running()) {
            drill.answer(drill.current().form);
            drill.next();
        }
        QCOMPARE(program.prompts.shown, QStringList { messages::ProgressChanged() });
        if (change == u"deleted")
            QVERIFY(!QFileInfo::exists(folder.path(ProgressFileName())));
        else
            QCOMPARE(folder.bytes(ProgressFileName()), theirs);
        // the next drill reads the file as it is now, and records again
        QVERIFY(drill.start(Drill::ScopeOf(Range::All, 0, 0, FieldGroups().set()), 1, Today));
        drill.answer(drill.current().form);
        QCOMPARE(program.prompts.shown.size(), 1);
        QVERIFY(folder.bytes(ProgressFileName()) != theirs);
    }

    // A drill from no progress file: the file is made and holds a line for each form answered,
    // as its grade leaves it; the data file is not written. The misses come back at the end of
    // the drill, fewer than four questions remaining, and a new drill the same day asks any
    // still missed first.
    void drillWritesProgress()
    {
        fake::Program program;
        TempFolder folder;
        const QByteArray data = DataFile(1);
        folder.write(data);
        QVERIFY(Startup());
        FieldGroups groups;
        groups.set(HeaderGroup);
        Drill drill;
        QVERIFY(drill.start(Drill::ScopeOf(Range::Shown, 0, 0, groups), 3, Today));
        QCOMPARE(drill.size(), 3);
        QVERIFY(program.prompts.shown.isEmpty());
        std::vector<std::pair<Question, judge::Verdict>> asked;
        const auto answer = [&](const QString &typed) {
            // Taken before the answer: a miss puts the form back among the questions.
            const Question question = drill.current();
            asked.emplace_back(question, drill.answer(typed).verdict);
            drill.next();
        };
        answer(drill.current().form);
        answer(drill.current().form.toUpper());
        answer(u"nope"_s);
        QCOMPARE(drill.size(), 5);
        QCOMPARE(drill.current().field, asked[1].first.field); // the slip, again
        QVERIFY(drill.current().reasked);
        answer(drill.current().form);
        QCOMPARE(drill.current().field, asked[2].first.field);
        answer(u"still not"_s);
        QCOMPARE(drill.size(), 6); // the miss once more
        drill.stop();
        QCOMPARE(drill.count(judge::Verdict::Right), 2);
        QCOMPARE(drill.count(judge::Verdict::AccentSlip), 1);
        QCOMPARE(drill.count(judge::Verdict::Wrong), 2);
        QCOMPARE(drill.missed().size(), std::size_t { 2 }); // each form missed once in the list
        QCOMPARE(drill.missed()[1].answer, u"nope"_s);

        // Each answer logged as it came, with its verdict and its time in milliseconds.
        const QList<QByteArray> logged = folder.bytes(AnswerLogName()).split('\n');
        QCOMPARE(logged.size(), 7); // the first line, five answers, nothing after the last feed
        QCOMPARE(logged[0], "# quillane drill log 2"_ba);
        for (std::size_t i = 0; i < asked.size(); ++i) {
            const QByteArray &line = logged[static_cast<qsizetype>(i) + 1];
            QVERIFY2(line.startsWith(Today.toString(Qt::ISODate).toLatin1() + 'T'), line.constData());
            const std::array words { "right"_ba, "slip"_ba, "wrong"_ba };
            const QList<QByteArray> parts = line.split('\t');
            QCOMPARE(parts.size(), 5);
            QCOMPARE(parts.mid(1, 3),
                (QList<QByteArray> { "1", QByteArray::number(asked[i].first.field),
                    words.at(static_cast<std::size_t>(asked[i].second)) }));
            QVERIFY(parts[4].toInt() >= 0 && parts[4].toInt() < 60000);
        }

        // Right at once: Good; the slip, right the same day: short-term; missed twice: due today.
        const std::optional<Progress> progress = Progress::parse(folder.bytes(ProgressFileName()));
        QVERIFY(progress);
        QCOMPARE(progress->lines().size(), std::size_t { 3 });
        const auto lineOf
            = [&](int k) { return *progress->find(1, asked[static_cast<std::size_t>(k)].first.field); };
        QCOMPARE(lineOf(0).due, Today.addDays(2));
        QCOMPARE(lineOf(1).due, Today.addDays(1));
        QCOMPARE(lineOf(1).lapses, 1);
        QCOMPARE(lineOf(2).due, Today);
        QCOMPARE(lineOf(2).lapses, 2);
        QCOMPARE(lineOf(2).form, asked[2].first.form.toUtf8());

        // Again: exactly the two missed, in the order they came.
        const std::vector<Missed> missed = drill.missed();
        QVERIFY(drill.again());
        QCOMPARE(drill.size(), 2);
        QCOMPARE(drill.current().field, missed[0].question.field);
        QCOMPARE(drill.count(judge::Verdict::Wrong), 0);
        QCOMPARE(folder.bytes(), data);

        // A new drill the same day asks the form still missed first: it is due today.
        Drill later;
        QVERIFY(later.start(Drill::ScopeOf(Range::Shown, 0, 0, groups), 4, Today));
        QCOMPARE(later.current().field, asked[2].first.field);
        QVERIFY(program.prompts.shown.isEmpty());
    }

    // A form missed comes back after four other questions, again after each miss, until right.
    void missedFormAskedAgain()
    {
        fake::Program program;
        TempFolder folder;
        folder.write(DataFile(1));
        QVERIFY(Startup());
        FieldGroups firstTense;
        firstTense.set(0);
        Drill drill;
        QVERIFY(drill.start(Drill::ScopeOf(Range::Shown, 0, 0, firstTense), 6, Today));
        QCOMPARE(drill.size(), 6);
        std::vector<int> fields;
        const auto answer = [&](bool right) {
            fields.push_back(drill.current().field);
            drill.answer(right ? drill.current().form : u"x"_s);
            drill.next();
        };
        answer(false); // the first, back at the sixth place
        for (int i = 0; i < 4; ++i)
            answer(true);
        QCOMPARE(drill.current().field, fields[0]);
        answer(false); // again, with one question left: back at the end
        answer(true);
        QCOMPARE(drill.current().field, fields[0]);
        answer(true);
        QVERIFY(!drill.running());
        QCOMPARE(drill.size(), 8);
        QCOMPARE(drill.count(judge::Verdict::Wrong), 2);
    }

    // The eighth miss of a form in all is said once: not at the seventh, nor at the ninth.
    void leechSaidAtTheEighthMiss()
    {
        fake::Program program;
        TempFolder folder;
        folder.write(DataFile(1));
        QVERIFY(Startup());
        folder.write(ProgressText(Missed_(1, 1, -1, "v1f1", LeechLapses - 2)), ProgressFileName());
        FieldGroups groups;
        groups.set(HeaderGroup);
        Drill drill;
        QVERIFY(drill.start(Drill::ScopeOf(Range::Shown, 0, 0, groups), 1, Today));
        QCOMPARE(drill.current().field, 1);
        std::vector<bool> said;
        for (int miss = 0; miss < 3; ++miss) {
            drill.answer(u"x"_s);
            said.push_back(drill.leechNow());
            drill.next();
        }
        QCOMPARE(said, (std::vector<bool> { false, true, false }));
        QCOMPARE(Progress::parse(folder.bytes(ProgressFileName()))->find(1, 1)->lapses, LeechLapses + 1);
        QCOMPARE(messages::LeechNote(),
            u"この形は 8 回間違えています。表の形が正しいか参照と照合で確かめてください。"_s);
    }

    // The drill counts the forms it asks against the day's limits, once each, and the next drill
    // of the day asks no more new forms than are left.
    void drillKeepsToTheDayLimits()
    {
        fake::Program program;
        TempFolder folder;
        folder.write(DataFile(1));
        QVERIFY(Startup());
        Pacing pacing;
        pacing.freshPerDay = 3;
        Drill drill;
        drill.setPacing(pacing);
        QVERIFY(drill.start(Drill::ScopeOf(Range::Shown, 0, 0, FieldGroups().set()), 10, Today));
        QCOMPARE(drill.size(), 3);
        drill.answer(u"x"_s); // missed: asked again, counted once
        drill.next();
        while (drill.running()) {
            drill.answer(drill.current().form);
            drill.next();
        }
        QCOMPARE(LoadDayTally().fresh, 3);
        QCOMPARE(drill.allowance(Today).fresh, 0);
        QCOMPARE(drill.allowance(Today).reviews, pacing.reviewsPerDay);
        QCOMPARE(drill.allowance(Today.addDays(1)).fresh, 3);
        // Asked again from the end, the form missed counts as a review, not as a new form.
        QVERIFY(drill.again());
        drill.answer(drill.current().form);
        drill.stop();
        QCOMPARE(LoadDayTally().fresh, 3);
        QCOMPARE(LoadDayTally().reviews, 1);
        // The miss was answered right, so nothing is due: the drill takes forms not yet due.
        QVERIFY(drill.start(Drill::ScopeOf(Range::Shown, 0, 0, FieldGroups().set()), 10, Today));
        QCOMPARE(drill.size(), 3);
        QCOMPARE(drill.current().standing, Standing::Later);
    }

    // 開始 with no field chosen says so and starts nothing.
    void noFieldChosen()
    {
        fake::Program program;
        TempFolder folder;
        folder.write(DataFile(1));
        QVERIFY(Startup());
        Drill drill;
        QVERIFY(!drill.start(Drill::ScopeOf(Range::All, 0, 0, FieldGroups()), 5, Today));
        QCOMPARE(program.prompts.shown, QStringList { messages::NoFieldChosen() });
    }

    // The question names the subject of the row in every tense but the imperative.
    void questionName_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("name");
        QTest::newRow("header") << 1 << u"過去分詞"_s;
        QTest::newRow("first row") << 5 << u"直説法現在 1（je）"_s;
        QTest::newRow("il/elle") << 5 + 6 + 2 << u"直説法半過去 3（il/elle）"_s;
        QTest::newRow("nous") << 5 + 36 + 3 << u"直説法単純過去 4（nous）"_s;
        QTest::newRow("last of the subjunctive past") << 5 + 24 + 5 << u"接続法半過去 6（ils/elles）"_s;
        QTest::newRow("imperative") << 5 + 42 + 1 << u"命令法 2"_s;
    }

    void questionName()
    {
        QFETCH(int, field);
        QFETCH(QString, name);
        QCOMPARE(messages::QuestionName(field), name);
    }

    // The log's lines, read back from a given day on; a last line a crash left torn is skipped
    // when read and cut off before the next line is appended.
    void answerLog()
    {
        TempFolder folder;
        const LoggedAnswer answers[]
            = { { Today.addDays(-40), QTime(23, 59, 59), 32767, 100, judge::Verdict::Wrong, 0 },
                  { Today, QTime(7, 5, 0), 1, 1, judge::Verdict::Right, 1234 },
                  { Today, QTime(7, 5, 9), 12, 44, judge::Verdict::AccentSlip, qint64 { 1 } << 40 } };
        {
            AnswerLog log;
            QCOMPARE(log.open(), AnswerLog::Opened::Ready);
            for (const LoggedAnswer &answer : answers)
                QVERIFY(log.append(answer));
        }
        const QByteArray today = Today.toString(Qt::ISODate).toLatin1();
        const QByteArray written = "# quillane drill log 2\n"_ba
            + Today.addDays(-40).toString(Qt::ISODate).toLatin1() + "T23:59:59\t32767\t100\twrong\t0\n"
            + today + "T07:05:00\t1\t1\tright\t1234\n" + today + "T07:05:09\t12\t44\tslip\t99999999\n";
        QCOMPARE(folder.bytes(AnswerLogName()), written);
        QCOMPARE(
            QFileInfo(folder.path(AnswerLogName())).permissions() & QFile::WriteOther, QFile::Permissions());

        const auto read = [&](QDate since) {
            const LogRead got = ReadAnswerLog(AnswerLogName(), since);
            std::vector<std::pair<int, std::optional<qint64>>> seen;
            for (const LoggedAnswer &answer : got.answers)
                seen.emplace_back(answer.record, answer.milliseconds);
            return std::pair { got.status, seen };
        };
        using Seen = std::vector<std::pair<int, std::optional<qint64>>>;
        QCOMPARE(read(Today.addDays(-40)),
            std::pair(LogRead::Status::Read, Seen { { 32767, 0 }, { 1, 1234 }, { 12, 99999999 } }));
        QCOMPARE(read(Today), std::pair(LogRead::Status::Read, Seen { { 1, 1234 }, { 12, 99999999 } }));

        // Torn: skipped, then cut off by the next drill's log.
        folder.write(written + today + "T08:00:00\t5\t", AnswerLogName());
        QCOMPARE(read(Today).second.size(), std::size_t { 2 });
        {
            AnswerLog log;
            QCOMPARE(log.open(), AnswerLog::Opened::Ready);
            QVERIFY(log.append({ Today, QTime(8, 0, 1), 5, 6, judge::Verdict::Right, 800 }));
        }
        QCOMPARE(folder.bytes(AnswerLogName()), written + today + "T08:00:01\t5\t6\tright\t800\n");
        QCOMPARE(read(Today).second.size(), std::size_t { 3 });
        QFile::remove(folder.path(AnswerLogName()));
        QCOMPARE(read(Today), std::pair(LogRead::Status::Missing, Seen {}));

        // An older log is read as it is; the next drill's log makes its first line the current
        // one and appends after its older lines.
        const QByteArray older = "# quillane drill log 1\n" + today + "T06:00:00\t2\t7\twrong\n";
        folder.write(older, AnswerLogName());
        QCOMPARE(read(Today), std::pair(LogRead::Status::Read, Seen { { 2, std::nullopt } }));
        QCOMPARE(ReadAnswerLog(AnswerLogName(), Today).header.version, 1);
        {
            AnswerLog log;
            QCOMPARE(log.open(), AnswerLog::Opened::Ready);
            QVERIFY(log.append({ Today, QTime(8, 0, 1), 5, 6, judge::Verdict::Right, 800 }));
        }
        QCOMPARE(folder.bytes(AnswerLogName()),
            "# quillane drill log 2\n" + today + "T06:00:00\t2\t7\twrong\n" + today
                + "T08:00:01\t5\t6\tright\t800\n");
        QCOMPARE(read(Today), std::pair(LogRead::Status::Read, Seen { { 2, std::nullopt }, { 5, 800 } }));
    }

    // The first line names the version and, when a table's log, the table.
    void answerLogFirstLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("version"); // 0: not a first line of ours
        QTest::addColumn<QByteArray>("table");
        QTest::newRow("current") << "# quillane drill log 2"_ba << 2 << QByteArray();
        QTest::newRow("older") << "# quillane drill log 1"_ba << 1 << QByteArray();
        QTest::newRow("a table") << "# quillane drill log 2\ttable=0f3a9c"_ba << 2 << "0f3a9c"_ba;
        QTest::newRow("a table, capitals") << "# quillane drill log 2\ttable=0F"_ba << 0 << QByteArray();
        QTest::newRow("a table without a name") << "# quillane drill log 2\ttable="_ba << 0 << QByteArray();
        QTest::newRow("something else after") << "# quillane drill log 2 x"_ba << 0 << QByteArray();
        QTest::newRow("a later version") << "# quillane drill log 3"_ba << 0 << QByteArray();
    }

    void answerLogFirstLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, version);
        QFETCH(QByteArray, table);
        const std::optional<answerlog::Header> header = answerlog::ParseFirstLine(line);
        QCOMPARE(header ? header->version : 0, version);
        if (header)
            QCOMPARE(header->table, table);
    }

    // A log replaced or deleted during a drill: the next answers go to the log its name now
    // reaches, made anew when it is gone, or the append fails (and is reported) when that is not
    // a log of ours; never to a file no name reaches.
    void answersFollowTheLogsName_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("appended");
        QTest::newRow("deleted") << u"deleted"_s << true;
        QTest::newRow("a backup put back") << u"backup"_s << true;
        QTest::newRow("another program's file put there") << u"foreign"_s << false;
    }

    void answersFollowTheLogsName()
    {
        QFETCH(QString, change);
        QFETCH(bool, appended);
        TempFolder folder;
        const LoggedAnswer first { Today, QTime(7, 0, 0), 1, 1, Verdict::Right };
        const LoggedAnswer second { Today, QTime(7, 0, 5), 2, 3, Verdict::Wrong };
        const QByteArray head = answerlog::FirstLine.toByteArray();
        AnswerLog log;
        QCOMPARE(log.open(), AnswerLog::Opened::Ready);
        QVERIFY(log.append(first));
        QByteArray now;
        if (change == u"deleted") {
            QVERIFY(QFile::remove(folder.path(AnswerLogName())));
            now = head;
        } else {
            now = change == u"backup" ? head : "my notes\n"_ba;
            folder.write(now, u"put-back"_s);
            QVERIFY(::rename("put-back", AnswerLogName().toLatin1().constData()) == 0);
        }
        QCOMPARE(log.append(second), appended);
        QCOMPARE(folder.bytes(AnswerLogName()), appended ? now + answerlog::Line(second) : now);
    }

    // A log this program did not write (or one reached through a link) is reported once when
    // the drill starts, never written to, and read as nothing.
    void unreadableLogLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("link");
        const QByteArray line = Today.toString(Qt::ISODate).toLatin1() + "T08:00:00\t1\t5\tright\n";
        QTest::newRow("another first line") << "# quillane drill log 3\n" + line << false;
        QTest::newRow("a time that is no number")
            << "# quillane drill log 2\n" + QByteArray(line).replace("right", "right\t1.5") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("a damaged line before the last")
            << "# quillane drill log 1\n1\t5\tright\n" + line << false;
        QTest::newRow("an unknown verdict")
            << "# quillane drill log 1\n" + QByteArray(line).replace("right", "good") << false;
        QTest::newRow("a tail longer than any line")
            << "# quillane drill log 1\n" + QByteArray(100, 'x') << false;
        QTest::newRow("a link to a good log") << "# quillane drill log 1\n" + line << true;
    }

    void unreadableLogLeftAlone()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, link);
        fake::Program program;
        TempFolder folder;
        folder.write(DataFile(1));
        QVERIFY(Startup());
        const QString target = link ? u"elsewhere"_s : AnswerLogName();
        folder.write(text, target);
        if (link)
            QVERIFY(QFile::link(folder.path(target), folder.path(AnswerLogName())));

        Drill drill;
        QVERIFY(drill.start(Drill::ScopeOf(Range::All, 0, 0, FieldGroups().set()), 2, Today));
        QCOMPARE(program.prompts.shown, QStringList { messages::LogUnreadable() });
        drill.answer(u"x"_s);
        drill.next();
        drill.answer(drill.current().form);
        QCOMPARE(program.prompts.shown.size(), 1);
        QCOMPARE(folder.bytes(target), text);
        QVERIFY(folder.bytes(ProgressFileName()).count('\n') == 3); // the progress is kept all the same
        QCOMPARE(ReadAnswerLog(AnswerLogName(), Today.addDays(-1)).status, LogRead::Status::Unreadable);
    }

    // With fra_verb.dat a link into another folder, the progress file and the answer log live
    // beside the file it reaches, as the journal does, and the history window reads them there.
    void progressAndLogLiveBesideTheRealFile()
    {
        fake::Program program;
        TempFolder folder;
        QVERIFY(QDir(folder.path(QString())).mkdir(u"real"_s));
        folder.write(DataFile(2), u"real/verbs.dat"_s);
        QVERIFY(QFile::link(u"real/verbs.dat"_s, folder.path()));
        QVERIFY(Startup());
        Drill drill;
        QVERIFY(drill.start(Drill::ScopeOf(Range::All, 0, 0, FieldGroups().set()), 2, Today));
        while (drill.running()) {
            drill.answer(drill.current().form);
            drill.next();
        }
        QVERIFY(program.prompts.shown.isEmpty());
        QCOMPARE(folder.bytes(u"real/"_s + ProgressFileName()).count('\n'), 3);
        QCOMPARE(folder.bytes(u"real/"_s + AnswerLogName()).count('\n'), 3);
        QVERIFY(!QFileInfo::exists(folder.path(ProgressFileName())));
        QVERIFY(!QFileInfo::exists(folder.path(AnswerLogName())));
        QCOMPARE(ReadHistory(Today).days.back(), (std::array<int, 3> { 2, 0, 0 }));
    }

    // The history window's numbers from a small progress file and log, against the data file:
    // a form changed since its answer, or gone with its record, is new there as in the drill,
    // so that the window's reviews of today are the set-up's.
    void recordNumbers()
    {
        fake::Program program;
        TempFolder folder;
        folder.write(DataFile(3));
        QVERIFY(Startup());
        folder.write(ProgressText(Answered(1, 1, "2", -3, "v1f1") + Missed_(1, 5, 0, "v1f5")
                         + Answered(1, 6, "7", -3, "v1f6") + Answered(1, 7, "1", -5, "changed since")
                         + Answered(2, 47, "20", -5, "v2f47") + Answered(3, 44, "200", -184, "v3f44")
                         + Answered(9, 1, "1", -5, "v9f1")),
            ProgressFileName());
        const auto at = [](int daysAgo, int field, const char *verdict) {
            return Today.addDays(-daysAgo).toString(Qt::ISODate).toLatin1() + "T10:00:00\t1\t"
                + QByteArray::number(field) + '\t' + verdict + '\n';
        };
        folder.write("# quillane drill log 1\n" + at(30, 5, "right") + at(29, 5, "wrong") + at(29, 6, "right")
                + at(3, 1, "slip") + at(0, 5, "right") + at(0, 44, "wrong") + at(-1, 5, "right"),
            AnswerLogName());

        const HistoryNumbers numbers = ReadHistory(Today);
        QVERIFY(program.prompts.shown.isEmpty());
        using Bands = std::array<int, StabilityBandCount>;
        QCOMPARE(numbers.bands[0], (Bands { 1, 0, 1, 0, 0 })); // v1f5, v1f6
        QCOMPARE(numbers.bands[6], (Bands { 0, 0, 0, 0, 1 }));
        QCOMPARE(numbers.bands[7], (Bands { 0, 0, 1, 0, 0 }));
        QCOMPARE(numbers.bands[HeaderGroup], (Bands { 0, 1, 0, 0, 0 }));
        std::array<int, DaysAhead> due {};
        due[0] = 2; // overdue and today
        due[4] = 1;
        due[15] = 1;
        due[16] = 1; // thirty days ahead are counted
        QCOMPARE(numbers.due, due);
        Drill drill;
        drill.readProgress();
        const FileResult<FormCounts> counts
            = drill.counts(Drill::ScopeOf(Range::All, 0, 0, FieldGroups().set()), Today);
        QVERIFY(counts);
        QCOMPARE(counts.value.due, due[0]);
        using Verdicts = judge::VerdictCounts;
        QCOMPARE(numbers.answers[0], (Verdicts { 2, 0, 1 })); // 30 days ago and tomorrow passed over
        QCOMPARE(numbers.answers[6], (Verdicts { 0, 0, 1 }));
        QCOMPARE(numbers.answers[HeaderGroup], (Verdicts { 0, 1, 0 }));
        QCOMPARE(numbers.days.front(), (Verdicts { 1, 0, 1 }));
        QCOMPARE(numbers.days[DaysBack - 4], (Verdicts { 0, 1, 0 }));
        QCOMPARE(numbers.days.back(), (Verdicts { 1, 0, 1 }));

        // An unreadable log is said once and the progress still counts.
        const QByteArray other = "# another log\n";
        folder.write(other, AnswerLogName());
        const HistoryNumbers alone = ReadHistory(Today);
        QCOMPARE(program.prompts.shown, QStringList { messages::LogUnreadable() });
        QCOMPARE(alone.due, due);
        QCOMPARE(alone.answers[0], (Verdicts {}));
        QCOMPARE(folder.bytes(AnswerLogName()), other);
    }
};

QTEST_GUILESS_MAIN(TestDrillCore)
#include "tst_drillcore.moc"
