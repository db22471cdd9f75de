#include "drill/Fit.h"
#include "drill/Memory.h"
#include "drill/Progress.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace quillane::drill;

namespace {

// A learner who forgets by the model itself but with weights far from the defaults: recall
// falls off faster at first and slower later (a larger decay) and stability grows less. Each
// of `forms` forms is answered `answers` times, each when its recall has fallen to somewhere
// between 50 and 95 %, outcomes drawn by chance.
std::vector<GradedAnswer> SyntheticLog(int forms, int answers)
{
    Parameters truth = DefaultParameters();
    truth[0] = 0.05;
    truth[2] = 0.8;
    truth[8] = 1.0;
    truth[20] = 0.6;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> due(0.5, 0.95);
    std::uniform_real_distribution<double> chance(0, 1);
    struct Form {
        MemoryState<double> state;
        qint64 last;
    };
    std::vector<Form> states;
    std::vector<GradedAnswer> log;
    // Forms taken in turn, day after day, so that the log runs in time as a real one does.
    for (int round = 0; round < answers; ++round) {
        for (int f = 0; f < forms; ++f) {
            if (round == 0) {
                states.push_back({ FirstState(Grade::Good, truth), f / 10 });
                log.push_back({ 1 + f / 48, 5 + f % 48, f / 10, Grade::Good });
                continue;
            }
            Form &form = states[std::size_t(f)];
            const qint64 day = form.last
                + std::max(1, int(std::lround(Interval(form.state.stability, due(random), truth))));
            const double recall = Retrievability(double(day - form.last), form.state.stability, truth);
            const Grade grade = chance(random) < recall ? Grade::Good : Grade::Again;
            form.state = NextState(form.state, double(day - form.last), grade, truth);
            form.last = day;
            log.push_back({ 1 + f / 48, 5 + f % 48, day, grade });
        }
    }
    std::stable_sort(log.begin(), log.end(), [](const auto &a, const auto &b) { return a.day < b.day; });
    return log;
}

} // namespace

class FitTest : public QObject {
    Q_OBJECT

private slots:
    void fitForeseesHeldOutAnswersBetter()
    {
        const std::vector<GradedAnswer> log = SyntheticLog(150, 20);
        const auto report = FitParameters(log, false, {});
        QVERIFY(report);
        QVERIFY(report->heldOut > 300);
        QCOMPARE(report->defaultLoss, *LogLoss(log, DefaultParameters(), false, Predictions::HeldOut));
        QCOMPARE(report->fittedLoss, *LogLoss(log, report->fitted, false, Predictions::HeldOut));
        // Well below, not merely below: the truth is far from the defaults.
        QVERIFY2(report->fittedLoss < report->defaultLoss - 0.02,
            qPrintable(QStringLiteral("%1 → %2").arg(report->defaultLoss).arg(report->fittedLoss)));
        QVERIFY(report->better());
        // The decay moves towards the truth's.
        QVERIFY(report->fitted[20] > DefaultParameters()[20] + 0.1);
    }

    void shortLogsAreRefusedWithWhatTheyLack_data()
    {
        QTest::addColumn<int>("forms");
        QTest::addColumn<int>("answers"); // to each form
        QTest::addColumn<int>("moreAnswers");
        QTest::addColumn<int>("moreForms");
        QTest::newRow("empty") << 0 << 0 << FitLeastAnswers << FitLeastForms;
        QTest::newRow("one answer short") << 111 << 9 << 1 << 0;
        QTest::newRow("one form short") << 99 << 11 << 0 << 1;
        QTest::newRow("both short") << 50 << 2 << 900 << 50;
        QTest::newRow("just enough") << 100 << 10 << 0 << 0;
    }
    void shortLogsAreRefusedWithWhatTheyLack()
    {
        QFETCH(int, forms);
        QFETCH(int, answers);
        QFETCH(int, moreAnswers);
        QFETCH(int, moreForms);
        const std::vector<GradedAnswer> log = SyntheticLog(forms, answers);
        const FitShortfall shortfall = ShortfallOf(log);
        QCOMPARE(shortfall.answers, moreAnswers);
        QCOMPARE(shortfall.forms, moreForms);
        if (!shortfall.enough())
            QVERIFY(!FitParameters(log, false, {}));
    }

    void aFitStopsWhenAskedTo()
    {
        int calls = 0;
        std::vector<double> shares;
        const auto report = FitParameters(SyntheticLog(150, 20), false, [&](double done) {
            shares.push_back(done);
            return ++calls < 3;
        });
        QVERIFY(!report);
        QCOMPARE(calls, 3);
        QVERIFY(shares.front() > 0 && shares.back() < 1 && std::is_sorted(shares.begin(), shares.end()));
    }

    void newFormsStartAsHardAsTheirSiblingsHaveProved()
    {
        const Parameters w = DefaultParameters();
        const double usual = InitialDifficulty(Grade::Good, w);
        // Ten forms each of field 7, missed four times apiece, of field 8, never missed, and of
        // field 9, missed twice: the learner's usual count. Field 10 has none yet.
        std::vector<ProgressLine> lines;
        for (int record = 1; record <= 10; ++record) {
            for (const auto &[field, lapses] : { std::pair { 7, 4 }, std::pair { 8, 0 }, std::pair { 9, 2 } })
                lines.push_back(
                    { record, field, 5.0, 5.0, QDate(2026, 1, 1), QDate(2026, 1, 6), lapses, "f" });
        }
        const SiblingDifficulty siblings = SiblingDifficulty::Of(lines, 11);
        QVERIFY(siblings.firstDifficulty(7, Grade::Good, w) > usual + 1);
        QVERIFY(siblings.firstDifficulty(8, Grade::Good, w) < usual);
        QCOMPARE(siblings.firstDifficulty(9, Grade::Good, w), usual);
        QCOMPARE(siblings.firstDifficulty(10, Grade::Good, w), usual);
        QCOMPARE(SiblingDifficulty().firstDifficulty(7, Grade::Again, w), InitialDifficulty(Grade::Again, w));

        // The replay of a log counts the same: the misses of every answer, a form at its first.
        SiblingDifficulty replayed;
        for (const ProgressLine &line : lines) {
            replayed.count(line.field, true, Grade::Good);
            for (int miss = 0; miss < line.lapses; ++miss)
                replayed.count(line.field, false, Grade::Again);
        }
        for (const int field : { 7, 8, 9, 10 })
            QCOMPARE(replayed.firstDifficulty(field, Grade::Good, w),
                siblings.firstDifficulty(field, Grade::Good, w));

        // The drill's first answer to a new form of field 7 starts it as hard, unless told not to.
        Progress progress = *Progress::parse(Progress::FirstLine + '\n');
        for (const ProgressLine &line : lines) {
            for (int miss = 0; miss <= line.lapses; ++miss)
                (void)progress.answer(line.record, line.field, u"f",
                    miss < line.lapses ? Grade::Again : Grade::Good, QDate(2026, 1, 1).addDays(miss),
                    Schedule());
        }
        (void)progress.answer(11, 7, u"f", Grade::Good, QDate(2026, 2, 1), Schedule());
        (void)progress.answer(11, 8, u"f", Grade::Good, QDate(2026, 2, 1), Schedule(90, w, false));
        QVERIFY(progress.find(11, 7)->difficulty > usual + 1);
        QCOMPARE(progress.find(11, 8)->difficulty, usual);
    }
};

QTEST_GUILESS_MAIN(FitTest)
#include "tst_fit.moc"
