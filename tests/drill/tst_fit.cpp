#include "drill/Fit.h"
#include "drill/Memory.h"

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
        SiblingDifficulty siblings;
        QCOMPARE(siblings.firstDifficulty(7, Grade::Again, w), InitialDifficulty(Grade::Again, w));
        // Field 7 is missed at every review, field 8 never, field 9 at half of them, as the
        // learner's forms are on the whole; each has ten forms answered once, then on four later days.
        for (int form = 0; form < 10; ++form) {
            for (const int field : { 7, 8, 9 }) {
                siblings.count(field, true, 0, Grade::Good);
                for (int review = 0; review < 4; ++review) {
                    const bool missed = field == 7 || (field == 9 && review % 2 == 0);
                    siblings.count(field, false, 3, missed ? Grade::Again : Grade::Good);
                }
                siblings.count(field, false, 0, Grade::Again); // a same-day answer tells nothing
            }
        }
        const double usual = InitialDifficulty(Grade::Good, w);
        QVERIFY(siblings.firstDifficulty(7, Grade::Good, w) > usual + 1);
        QVERIFY(siblings.firstDifficulty(8, Grade::Good, w) < usual);
        QCOMPARE(siblings.firstDifficulty(9, Grade::Good, w), usual);
        QCOMPARE(siblings.firstDifficulty(10, Grade::Good, w), usual); // no siblings yet
        QCOMPARE(SiblingDifficulty().firstDifficulty(7, Grade::Again, w), InitialDifficulty(Grade::Again, w));
    }
};

QTEST_GUILESS_MAIN(FitTest)
#include "tst_fit.moc"
