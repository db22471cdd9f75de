#include "FileFixtures.h"
#include "state/FakeViews.h"

#include "drill/Drill.h"
#include "drill/DrillMessages.h"
#include "drill/Progress.h"
#include "drill/ProgressFile.h"
#include "drill/Questions.h"
#include "drill/Verdict.h"
#include "state/Lifecycle.h"
#include "verbfile/VerbFile.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace quillane;
using namespace quillane::drill;
using namespace Qt::StringLiterals;

namespace {

const QDate Today(2026, 12, 14);

// The marks of a judgement drawn under the stored form: '^' for a marked character.
QString Marks(const Judgement &judgement)
{
    QString marks;
    for (const bool marked : judgement.marked)
        marks.append(marked ? u'^' : u' ');
    return marks;
}

QByteArray Line(int record, int field, int box, QDate due, const QByteArray &form)
{
    return QByteArray::number(record) + '\t' + QByteArray::number(field) + '\t' + QByteArray::number(box)
        + '\t' + due.toString(Qt::ISODate).toLatin1() + '\t' + form + '\n';
}

QByteArray ProgressText(const QByteArray &lines)
{
    return "# quillane drill 1\n" + lines;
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
    void verdict_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<QString>("marks");
        using V = Verdict;
        // clang-format off
        QTest::newRow("same") << u"allâmes"_s << u"allâmes"_s << V::Right << u"       "_s;
        QTest::newRow("blanks at the ends, runs of blanks") << u"  nous   allâmes "_s << u"nous allâmes"_s << V::Right << u"            "_s;
        QTest::newRow("a run of blanks stored") << u"nous allâmes"_s << u"nous  allâmes"_s << V::Right << u"             "_s;
        QTest::newRow("’ typed for '") << u"j’aime"_s << u"j'aime"_s << V::Right << u"      "_s;
        QTest::newRow("' typed for ’") << u"j'aime"_s << u"j’aime"_s << V::Right << u"      "_s;
        QTest::newRow("pronoun left out") << u"allâmes"_s << u"nous allâmes"_s << V::Right << u"            "_s;
        QTest::newRow("capital pronoun left out") << u"allâmes"_s << u"Nous allâmes"_s << V::Right << u"            "_s;
        QTest::newRow("ils left out, not il") << u"parlent"_s << u"ils parlent"_s << V::Right << u"           "_s;
        QTest::newRow("j’ left out") << u"aime"_s << u"j’aime"_s << V::Right << u"      "_s;
        QTest::newRow("que and pronoun left out") << u"parle"_s << u"que je parle"_s << V::Right << u"            "_s;
        QTest::newRow("que left out") << u"je parle"_s << u"que je parle"_s << V::Right << u"            "_s;
        QTest::newRow("qu'il left out") << u"aille"_s << u"qu'il aille"_s << V::Right << u"           "_s;
        QTest::newRow("a pronoun alone is asked whole") << u""_s << u"nous"_s << V::Wrong << u"^^^^"_s;
        QTest::newRow("accent left out") << u"allames"_s << u"nous allâmes"_s << V::AccentSlip << u"        ^   "_s;
        QTest::newRow("accents swapped") << u"elevé"_s << u"élève"_s << V::AccentSlip << u"^ ^ ^"_s;
        QTest::newRow("letter case") << u"Allâmes"_s << u"allâmes"_s << V::AccentSlip << u"^      "_s;
        QTest::newRow("pronoun in capitals") << u"Nous allâmes"_s << u"nous allâmes"_s << V::AccentSlip << u"^           "_s;
        QTest::newRow("œ spelt out") << u"coeur"_s << u"cœur"_s << V::AccentSlip << u" ^  "_s;
        QTest::newRow("œ typed for oe") << u"cœur"_s << u"coeur"_s << V::AccentSlip << u" ^^  "_s;
        QTest::newRow("æ spelt out") << u"caecum"_s << u"cæcum"_s << V::AccentSlip << u" ^   "_s;
        QTest::newRow("wrong ending") << u"allons"_s << u"nous allâmes"_s << V::Wrong << u"        ^^^ "_s;
        QTest::newRow("wrong pronoun") << u"je allâmes"_s << u"nous allâmes"_s << V::Wrong << u"^^^^        "_s;
        QTest::newRow("a letter too many") << u"allâmess"_s << u"allâmes"_s << V::Wrong << u"      ^"_s;
        QTest::newRow("a letter missing") << u"allâme"_s << u"allâmes"_s << V::Wrong << u"      ^"_s;
        QTest::newRow("empty answer") << u""_s << u"allâmes"_s << V::Wrong << u"^^^^^^^"_s;
        QTest::newRow("blank answer") << u"   "_s << u"nous allâmes"_s << V::Wrong << u"^^^^^^^^^^^^"_s;
        QTest::newRow("a character no field holds") << u"allâmes\u3042"_s << u"allâmes"_s << V::Wrong << u"      ^"_s;
        // clang-format on
    }

    void verdict()
    {
        QFETCH(QString, answer);
        QFETCH(QString, stored);
        QFETCH(Verdict, verdict);
        QFETCH(QString, marks);
        const Judgement judgement = Judge(answer, stored);
        QCOMPARE(judgement.verdict, verdict);
        QCOMPARE(Marks(judgement), marks);
    }

    // A form climbs a box with each right answer, further away each time, and falls back to the
    // first box, due the next day, at a slip or a wrong answer.
    void boxesOverDays()
    {
        Progress progress;
        const QString form = u"allâmes"_s;
        struct Step {
            bool right;
            int box;
            int days;
        };
        const Step steps[] = { { true, 2, 2 }, { true, 3, 4 }, { true, 4, 8 }, { true, 5, 16 },
            { true, 5, 16 }, { false, 1, 1 }, { true, 2, 2 } };
        QDate day = Today;
        for (const Step &step : steps) {
            progress.answer(7, 29, form, step.right, day);
            const ProgressLine *line = progress.find(7, 29);
            QVERIFY(line);
            QCOMPARE(line->box, step.box);
            QCOMPARE(line->due, day.addDays(step.days));
            QCOMPARE(line->form, form.toUtf8());
            day = line->due;
        }
        // Never answered, a wrong answer: the first box, the next day.
        progress.answer(7, 5, u"allai"_s, false, Today);
        QCOMPARE(progress.find(7, 5)->box, 1);
        QCOMPARE(progress.find(7, 5)->due, Today.addDays(1));
        // The stored form changed since: it starts over, one right answer giving box 2.
        progress.answer(7, 29, u"allions"_s, true, Today);
        QCOMPARE(progress.find(7, 29)->box, 2);
        QCOMPARE(progress.find(7, 29)->due, Today.addDays(2));
        // The lines come out in record, then field order.
        progress.answer(3, 40, u"x"_s, true, Today);
        QCOMPARE(progress.text(),
            ProgressText(Line(3, 40, 2, Today.addDays(2), "x") + Line(7, 5, 1, Today.addDays(1), "allai")
                + Line(7, 29, 2, Today.addDays(2), "allions")));
    }

    void progressText()
    {
        // Any order is taken and written back in order; the last line may lack its line feed.
        const QByteArray text = ProgressText(Line(12, 3, 5, QDate(2027, 1, 2), "été")
            + Line(2, 52, 1, QDate(2026, 2, 28), "qu’ils aillent") + "1\t0\t3\t2026-12-01\tparler");
        const std::optional<Progress> read = Progress::parse(text);
        QVERIFY(read);
        QCOMPARE(read->text(),
            ProgressText(Line(1, 0, 3, QDate(2026, 12, 1), "parler")
                + Line(2, 52, 1, QDate(2026, 2, 28), "qu’ils aillent")
                + Line(12, 3, 5, QDate(2027, 1, 2), "été")));
        QVERIFY(Progress::parse("# quillane drill 1\n"));
    }

    void damagedProgressText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("another format") << QByteArray("# quillane drill 2\n");
        QTest::newRow("no first line") << Line(1, 1, 1, Today, "x");
        QTest::newRow("a field missing") << ProgressText("1\t1\t1\t2026-12-14\n");
        QTest::newRow("a field too many") << ProgressText("1\t1\t1\t2026-12-14\tx\ty\n");
        QTest::newRow("record 0") << ProgressText(Line(0, 1, 1, Today, "x"));
        QTest::newRow("record past the last") << ProgressText(Line(32768, 1, 1, Today, "x"));
        QTest::newRow("field 53") << ProgressText(Line(1, 53, 1, Today, "x"));
        QTest::newRow("box 0") << ProgressText(Line(1, 1, 0, Today, "x"));
        QTest::newRow("box 6") << ProgressText(Line(1, 1, 6, Today, "x"));
        QTest::newRow("no such day") << ProgressText("1\t1\t1\t2026-02-30\tx\n");
        QTest::newRow("another date format") << ProgressText("1\t1\t1\t14/12/2026\tx\n");
        QTest::newRow("a sign") << ProgressText("+1\t1\t1\t2026-12-14\tx\n");
        QTest::newRow("no form") << ProgressText(Line(1, 1, 1, Today, ""));
        QTest::newRow("not UTF-8") << ProgressText(Line(1, 1, 1, Today, "\xe9t\xe9"));
        QTest::newRow("a blank line") << ProgressText(Line(1, 1, 1, Today, "x") + "\n");
        QTest::newRow("Windows line ends") << QByteArray("# quillane drill 1\r\n1\t1\t1\t2026-12-14\tx\r\n");
        QTest::newRow("the same form twice")
            << ProgressText(Line(1, 1, 1, Today, "x") + Line(1, 1, 2, Today, "y"));
    }

    void damagedProgressText()
    {
        QFETCH(QByteArray, text);
        QVERIFY(!Progress::parse(text));
    }

    // Due forms first, the longest due first; then new ones in random order; then, to make up
    // the count, the ones not yet due, soonest first. Empty forms and the infinitive never come.
    void choiceOrder()
    {
        TempFolder folder;
        folder.write(DataFile(3, { { 2, 4 } }));
        VerbFile file;
        FileError error;
        QVERIFY(file.open(folder.path(), error));
        const std::optional<Progress> progress
            = Progress::parse(ProgressText(Line(1, 1, 2, Today.addDays(-3), "v1f1")
                + Line(1, 2, 3, Today.addDays(-1), "changed since") + Line(2, 2, 2, Today.addDays(1), "v2f2")
                + Line(2, 3, 1, Today, "v2f3") + Line(3, 1, 4, Today.addDays(-10), "v3f1")
                + Line(3, 4, 5, Today.addDays(5), "v3f4") + Line(9, 1, 1, Today.addDays(-20), "v9f1")));
        QVERIFY(progress);
        FieldGroups groups;
        groups.set(HeaderGroup);
        const Scope scope = Drill::ScopeOf(Range::All, 0, 0, groups);
        std::mt19937 random(1);
        std::vector<Question> questions;

        QVERIFY(ChooseQuestions(file, scope, *progress, Today, 100, random, questions, error));
        using Keys_ = std::vector<std::pair<int, int>>;
        const Keys_ keys = Keys(questions);
        QCOMPARE(keys.size(), std::size_t { 11 }); // 3 × 4 header fields, one of them empty
        QCOMPARE(Keys_(keys.begin(), keys.begin() + 3), (Keys_ { { 3, 1 }, { 1, 1 }, { 2, 3 } }));
        const Keys_ fresh(keys.begin() + 3, keys.end() - 2);
        const std::set<std::pair<int, int>> expectedFresh { { 1, 2 }, { 1, 3 }, { 1, 4 }, { 2, 1 }, { 3, 2 },
            { 3, 3 } };
        QCOMPARE(std::set(fresh.begin(), fresh.end()), expectedFresh);
        QVERIFY(!std::is_sorted(fresh.begin(), fresh.end()));
        QCOMPARE(Keys_(keys.end() - 2, keys.end()), (Keys_ { { 2, 2 }, { 3, 4 } }));
        QCOMPARE(questions.front().infinitive, u"v3f0"_s);
        QCOMPARE(questions.front().form, u"v3f1"_s);

        // A smaller count: the due ones, then as many new ones as fit.
        QVERIFY(ChooseQuestions(file, scope, *progress, Today, 5, random, questions, error));
        const Keys_ five = Keys(questions);
        QCOMPARE(five.size(), std::size_t { 5 });
        QCOMPARE(Keys_(five.begin(), five.begin() + 3), (Keys_ { { 3, 1 }, { 1, 1 }, { 2, 3 } }));
        QVERIFY(expectedFresh.count(five[3]) && expectedFresh.count(five[4]) && five[3] != five[4]);

        // Record 2 alone, the first tense alone.
        FieldGroups firstTense;
        firstTense.set(0);
        QVERIFY(ChooseQuestions(file, Drill::ScopeOf(Range::Numbers, 2, 2, firstTense), *progress, Today, 100,
            random, questions, error));
        const Keys_ second = Keys(questions);
        QCOMPARE(std::set(second.begin(), second.end()),
            (std::set<std::pair<int, int>> { { 2, 5 }, { 2, 6 }, { 2, 7 }, { 2, 8 }, { 2, 9 }, { 2, 10 } }));
    }

    // A save cut short (the file size limit below the new text) is told once, with the system's
    // text, and leaves the file as it was and nothing beside it; the drill goes on.
    void failedProgressSaveIsToldAndKeepsTheFile()
    {
        fake::Program program;
        TempFolder folder;
        folder.write(DataFile(2));
        QVERIFY(Startup());
        const QByteArray old = ProgressText(Line(1, 5, 1, Today, "v1f5"));
        folder.write(old, ProgressFileName());
        Drill drill;
        QVERIFY(drill.start(Drill::ScopeOf(Range::All, 0, 0, FieldGroups().set()), 3, Today));
        {
            FileSizeLimit small(static_cast<rlim_t>(old.size() - 1));
            while (drill.running()) {
                drill.answer(drill.current().form);
                drill.next();
            }
        }
        QCOMPARE(program.prompts.shown, QStringList { messages::ProgressNotSaved(u"File too large"_s) });
        QCOMPARE(folder.bytes(ProgressFileName()), old);
        QCOMPARE(QDir(folder.path(QString())).entryList(QDir::Files | QDir::Hidden),
            (QStringList { u"fra_verb.dat"_s, ProgressFileName() }));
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
        QTest::newRow("a link to a good file") << ProgressText(Line(1, 5, 1, Today, "v1f5")) << true;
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

    // A drill from no progress file: the file is made and holds a line for each form answered,
    // with the box and day its verdict gives; the data file is not written.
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
        std::vector<std::pair<Question, Verdict>> asked;
        const auto answer = [&](const QString &typed) {
            asked.emplace_back(drill.current(), drill.answer(typed).verdict);
            drill.next();
        };
        answer(drill.current().form);
        answer(drill.current().form.toUpper());
        answer(u"nope"_s);
        QVERIFY(!drill.running());
        QCOMPARE(drill.count(Verdict::Right), 1);
        QCOMPARE(drill.count(Verdict::AccentSlip), 1);
        QCOMPARE(drill.count(Verdict::Wrong), 1);
        QCOMPARE(drill.missed().size(), std::size_t { 2 });
        QCOMPARE(drill.missed()[1].answer, u"nope"_s);

        std::sort(asked.begin(), asked.end(),
            [](const auto &a, const auto &b) { return a.first.field < b.first.field; });
        QByteArray lines;
        for (const auto &[question, verdict] : asked) {
            const bool right = verdict == Verdict::Right;
            lines += Line(
                1, question.field, right ? 2 : 1, Today.addDays(right ? 2 : 1), question.form.toUtf8());
        }
        QCOMPARE(folder.bytes(ProgressFileName()), ProgressText(lines));

        // Again: exactly the two missed, in the order they came.
        const std::vector<Missed> missed = drill.missed();
        QVERIFY(drill.again());
        QCOMPARE(drill.size(), 2);
        QCOMPARE(drill.current().field, missed[0].question.field);
        QCOMPARE(drill.count(Verdict::Wrong), 0);
        QCOMPARE(folder.bytes(), data);
    }
};

QTEST_GUILESS_MAIN(TestDrillCore)
#include "tst_drillcore.moc"
