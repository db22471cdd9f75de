#include "FileFixtures.h"
#include "state/FakeViews.h"

#include "drill/AnswerLog.h"
#include "drill/Drill.h"
#include "drill/DrillMessages.h"
#include "drill/Progress.h"
#include "drill/ProgressFile.h"
#include "drill/Questions.h"
#include "drill/Record.h"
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
    // Where a form goes after an answer, from where it stood: a miss is due the same day, a
    // right answer climbs a box only when the form is due or new, and a form whose stored text
    // changed since (even in letter case alone) starts over.
    void boxesOverDays_data()
    {
        QTest::addColumn<QByteArray>("stored"); // the form the line was made for; empty: no line
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("dueIn");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<int>("boxAfter");
        QTest::addColumn<int>("dueInAfter");
        using V = Verdict;
        QTest::newRow("new, right") << QByteArray() << 0 << 0 << V::Right << 2 << 2;
        QTest::newRow("new, slip") << QByteArray() << 0 << 0 << V::AccentSlip << 1 << 0;
        QTest::newRow("due today, right") << "allai"_ba << 1 << 0 << V::Right << 2 << 2;
        QTest::newRow("overdue, right") << "allai"_ba << 3 << -5 << V::Right << 4 << 8;
        QTest::newRow("box 4 due, right") << "allai"_ba << 4 << 0 << V::Right << 5 << 16;
        QTest::newRow("box 5 due, right") << "allai"_ba << 5 << -1 << V::Right << 5 << 16;
        QTest::newRow("not yet due, right") << "allai"_ba << 3 << 3 << V::Right << 3 << 3;
        QTest::newRow("box 5 not yet due, right") << "allai"_ba << 5 << 1 << V::Right << 5 << 1;
        QTest::newRow("not yet due, slip") << "allai"_ba << 3 << 3 << V::AccentSlip << 1 << 0;
        QTest::newRow("box 5 not yet due, wrong") << "allai"_ba << 5 << 9 << V::Wrong << 1 << 0;
        QTest::newRow("due, wrong") << "allai"_ba << 2 << -1 << V::Wrong << 1 << 0;
        QTest::newRow("changed in case only, right") << "Allai"_ba << 3 << 3 << V::Right << 2 << 2;
        QTest::newRow("changed in an accent, right") << "allaï"_ba << 3 << 3 << V::Right << 2 << 2;
    }

    void boxesOverDays()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, box);
        QFETCH(int, dueIn);
        QFETCH(Verdict, verdict);
        QFETCH(int, boxAfter);
        QFETCH(int, dueInAfter);
        const QByteArray before
            = stored.isEmpty() ? QByteArray() : Line(7, 29, box, Today.addDays(dueIn), stored);
        std::optional<Progress> progress = Progress::parse(ProgressText(before));
        QVERIFY(progress);
        const bool changed = progress->answer(7, 29, u"allai"_s, verdict == Verdict::Right, Today);
        const QByteArray after = Line(7, 29, boxAfter, Today.addDays(dueInAfter), "allai");
        QCOMPARE(progress->text(), ProgressText(after));
        QCOMPARE(changed, before != after);
    }

    // The lines come out in record, then field order, each answer making or replacing one.
    void progressLinesInOrder()
    {
        Progress progress;
        progress.answer(7, 29, u"allâmes"_s, true, Today);
        progress.answer(7, 5, u"allai"_s, false, Today);
        progress.answer(3, 40, u"x"_s, true, Today);
        progress.answer(7, 29, u"allions"_s, false, Today);
        QCOMPARE(progress.text(),
            ProgressText(Line(3, 40, 2, Today.addDays(2), "x") + Line(7, 5, 1, Today, "allai")
                + Line(7, 29, 1, Today, "allions")));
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
        // The set-up's counts sort the forms the same way.
        FormCounts counts;
        QVERIFY(CountForms(file, scope, *progress, Today, counts, error));
        QCOMPARE((std::array { counts.due, counts.fresh, counts.later }), (std::array { 3, 6, 2 }));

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
        // The answer log, under the same limit, says so in a message of its own.
        QCOMPARE(program.prompts.shown.first(), messages::ProgressNotSaved(u"File too large"_s));
        QCOMPARE(program.prompts.shown.count(messages::ProgressNotSaved(u"File too large"_s)), 1);
        QCOMPARE(folder.bytes(ProgressFileName()), old);
        const QStringList left = QDir(folder.path(QString())).entryList(QDir::Files | QDir::Hidden);
        QVERIFY(left.contains(ProgressFileName()));
        QCOMPARE(left.filter(u".quillane-"_s), QStringList());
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
        // a form of 20 characters is 60 bytes at most: a longer line is no line of ours
        QTest::newRow("a line longer than any form")
            << ProgressText(Line(1, 5, 1, Today, QByteArray(100000, 'e'))) << false;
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
        const QByteArray start = ProgressText(Line(1, 5, 1, Today, "v1f5"));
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
            folder.write(ProgressText(Line(2, 5, 1, Today, "v2f5")), ProgressFileName());
        Drill drill;
        QVERIFY(drill.start(Drill::ScopeOf(Range::All, 0, 0, FieldGroups().set()), 4, Today));
        const QByteArray theirs = ProgressText(Line(1, 7, 3, Today, "v1f7"));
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

        // Each answer logged as it came, with its verdict.
        const QList<QByteArray> logged = folder.bytes(AnswerLogName()).split('\n');
        QCOMPARE(logged.size(), 5); // the first line, three answers, nothing after the last feed
        QCOMPARE(logged[0], "# quillane drill log 1"_ba);
        for (std::size_t i = 0; i < asked.size(); ++i) {
            const QByteArray &line = logged[static_cast<qsizetype>(i) + 1];
            QVERIFY2(line.startsWith(Today.toString(Qt::ISODate).toLatin1() + 'T'), line.constData());
            const std::array words { "right"_ba, "slip"_ba, "wrong"_ba };
            QCOMPARE(line.mid(19),
                "\t1\t" + QByteArray::number(asked[i].first.field) + '\t'
                    + words.at(static_cast<std::size_t>(asked[i].second)));
        }

        std::sort(asked.begin(), asked.end(),
            [](const auto &a, const auto &b) { return a.first.field < b.first.field; });
        QByteArray lines;
        std::set<int> missedFields;
        for (const auto &[question, verdict] : asked) {
            const bool right = verdict == Verdict::Right;
            lines += Line(
                1, question.field, right ? 2 : 1, Today.addDays(right ? 2 : 0), question.form.toUtf8());
            if (!right)
                missedFields.insert(question.field);
        }
        QCOMPARE(folder.bytes(ProgressFileName()), ProgressText(lines));

        // Again: exactly the two missed, in the order they came.
        const std::vector<Missed> missed = drill.missed();
        QVERIFY(drill.again());
        QCOMPARE(drill.size(), 2);
        QCOMPARE(drill.current().field, missed[0].question.field);
        QCOMPARE(drill.count(Verdict::Wrong), 0);
        QCOMPARE(folder.bytes(), data);

        // A new drill the same day asks the missed forms first: they are due today.
        Drill later;
        QVERIFY(later.start(Drill::ScopeOf(Range::Shown, 0, 0, groups), 4, Today));
        QCOMPARE((std::set { later.current().field, (later.next(), later.current().field) }), missedFields);
        QVERIFY(program.prompts.shown.isEmpty());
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
        const LoggedAnswer answers[] = { { Today.addDays(-40), QTime(23, 59, 59), 32767, 52, Verdict::Wrong },
            { Today, QTime(7, 5, 0), 1, 1, Verdict::Right },
            { Today, QTime(7, 5, 9), 12, 44, Verdict::AccentSlip } };
        {
            AnswerLog log;
            QCOMPARE(log.open(), AnswerLog::Opened::Ready);
            for (const LoggedAnswer &answer : answers)
                QVERIFY(log.append(answer));
        }
        const QByteArray written = "# quillane drill log 1\n"_ba
            + Today.addDays(-40).toString(Qt::ISODate).toLatin1() + "T23:59:59\t32767\t52\twrong\n"
            + Today.toString(Qt::ISODate).toLatin1() + "T07:05:00\t1\t1\tright\n"
            + Today.toString(Qt::ISODate).toLatin1() + "T07:05:09\t12\t44\tslip\n";
        QCOMPARE(folder.bytes(AnswerLogName()), written);
        QCOMPARE(
            QFileInfo(folder.path(AnswerLogName())).permissions() & QFile::WriteOther, QFile::Permissions());

        const auto read = [&](QDate since) {
            const LogRead got = ReadAnswerLog(AnswerLogName(), since);
            std::vector<std::pair<int, Verdict>> seen;
            for (const LoggedAnswer &answer : got.answers)
                seen.emplace_back(answer.record, answer.verdict);
            return std::pair { got.status, seen };
        };
        using Seen = std::vector<std::pair<int, Verdict>>;
        QCOMPARE(read(Today.addDays(-40)),
            std::pair(LogRead::Status::Read,
                Seen { { 32767, Verdict::Wrong }, { 1, Verdict::Right }, { 12, Verdict::AccentSlip } }));
        QCOMPARE(read(Today),
            std::pair(LogRead::Status::Read, Seen { { 1, Verdict::Right }, { 12, Verdict::AccentSlip } }));

        // Torn: skipped, then cut off by the next drill's log.
        folder.write(written + Today.toString(Qt::ISODate).toLatin1() + "T08:00:00\t5\t", AnswerLogName());
        QCOMPARE(read(Today).second.size(), std::size_t { 2 });
        {
            AnswerLog log;
            QCOMPARE(log.open(), AnswerLog::Opened::Ready);
            QVERIFY(log.append({ Today, QTime(8, 0, 1), 5, 6, Verdict::Right }));
        }
        QCOMPARE(folder.bytes(AnswerLogName()),
            written + Today.toString(Qt::ISODate).toLatin1() + "T08:00:01\t5\t6\tright\n");
        QCOMPARE(read(Today).second.size(), std::size_t { 3 });
        QFile::remove(folder.path(AnswerLogName()));
        QCOMPARE(read(Today), std::pair(LogRead::Status::Missing, Seen {}));
    }

    // A log this program did not write (or one reached through a link) is reported once when
    // the drill starts, never written to, and read as nothing.
    void unreadableLogLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("link");
        const QByteArray line = Today.toString(Qt::ISODate).toLatin1() + "T08:00:00\t1\t5\tright\n";
        QTest::newRow("another first line") << "# quillane drill log 2\n" + line << false;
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
    // beside the file it reaches, as the journal does, and the record window reads them there.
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
        QCOMPARE(ReadRecord(Today).days.back(), (std::array<int, 3> { 2, 0, 0 }));
    }

    // The record window's numbers from a small progress file and log.
    void recordNumbers()
    {
        fake::Program program;
        TempFolder folder;
        folder.write(ProgressText(Line(1, 1, 2, Today.addDays(-3), "allé") + Line(1, 5, 1, Today, "je vais")
                         + Line(1, 6, 3, Today.addDays(4), "tu vas") + Line(2, 47, 5, Today.addDays(15), "va")
                         + Line(3, 44, 5, Today.addDays(16), "nous fûmes")),
            ProgressFileName());
        const auto at = [](int daysAgo, int field, const char *verdict) {
            return Today.addDays(-daysAgo).toString(Qt::ISODate).toLatin1() + "T10:00:00\t1\t"
                + QByteArray::number(field) + '\t' + verdict + '\n';
        };
        folder.write("# quillane drill log 1\n" + at(30, 5, "right") + at(29, 5, "wrong") + at(29, 6, "right")
                + at(3, 1, "slip") + at(0, 5, "right") + at(0, 44, "wrong") + at(-1, 5, "right"),
            AnswerLogName());

        const RecordNumbers numbers = ReadRecord(Today);
        QVERIFY(program.prompts.shown.isEmpty());
        using Boxes = std::array<int, LastBox>;
        QCOMPARE(numbers.boxes[0], (Boxes { 1, 0, 1, 0, 0 })); // je vais, tu vas
        QCOMPARE(numbers.boxes[6], (Boxes { 0, 0, 0, 0, 1 }));
        QCOMPARE(numbers.boxes[7], (Boxes { 0, 0, 0, 0, 1 }));
        QCOMPARE(numbers.boxes[HeaderGroup], (Boxes { 0, 1, 0, 0, 0 }));
        std::array<int, DaysAhead> due {};
        due[0] = 2; // overdue and today
        due[4] = 1;
        due[15] = 1; // the 16th day on is not counted
        QCOMPARE(numbers.due, due);
        using Verdicts = std::array<int, 3>;
        QCOMPARE(numbers.answers[0], (Verdicts { 2, 0, 1 })); // 30 days ago and tomorrow passed over
        QCOMPARE(numbers.answers[6], (Verdicts { 0, 0, 1 }));
        QCOMPARE(numbers.answers[HeaderGroup], (Verdicts { 0, 1, 0 }));
        QCOMPARE(numbers.days.front(), (Verdicts { 1, 0, 1 }));
        QCOMPARE(numbers.days[DaysBack - 4], (Verdicts { 0, 1, 0 }));
        QCOMPARE(numbers.days.back(), (Verdicts { 1, 0, 1 }));

        // An unreadable log is said once and the progress still counts.
        const QByteArray other = "# another log\n";
        folder.write(other, AnswerLogName());
        const RecordNumbers alone = ReadRecord(Today);
        QCOMPARE(program.prompts.shown, QStringList { messages::LogUnreadable() });
        QCOMPARE(alone.due, due);
        QCOMPARE(alone.answers[0], (Verdicts {}));
        QCOMPARE(folder.bytes(AnswerLogName()), other);
    }
};

QTEST_GUILESS_MAIN(TestDrillCore)
#include "tst_drillcore.moc"
