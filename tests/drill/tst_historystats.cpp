#include "drill/History.h"
#include "drill/Tuning.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace quillane;
using namespace quillane::drill;

namespace {

const QDate Today(2026, 12, 14);

// An answer to field `field` of record 1, `daysAgo` days before the end of today.
LoggedAnswer At(double daysAgo, int field, judge::Verdict verdict)
{
    const int whole = int(std::ceil(daysAgo));
    const int msecs = int((whole - daysAgo) * 86'400'000.0);
    return { Today.addDays(1 - whole), QTime::fromMSecsSinceStartOfDay(msecs), 1, field, verdict };
}

constexpr auto Right = judge::Verdict::Right;
constexpr auto Wrong = judge::Verdict::Wrong;
constexpr auto Slip = judge::Verdict::AccentSlip;

} // namespace

class HistoryStatsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row: a form seen `before` days ago, then answered `ago` days ago; where the second
    // answer counts (band of time since, and the periods back from today it falls in).
    void trueRetentionBandsAndPeriods_data()
    {
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("ago");
        QTest::addColumn<int>("band"); // -1: not counted
        QTest::addColumn<int>("periods"); // how many of today, 7, 30, 365 it counts in
        QTest::newRow("overnight, under a day") << 1.3 << 0.6 << 0 << 4;
        QTest::newRow("a day to the minute") << 1.5 << 0.5 << 1 << 4;
        QTest::newRow("seven days and more") << 7.9 << 0.5 << 1 << 4;
        QTest::newRow("eight days") << 8.5 << 0.5 << 2 << 4;
        QTest::newRow("twenty-one days") << 21.5 << 0.5 << 3 << 4;
        QTest::newRow("six days back is this week") << 9.5 << 6.5 << 1 << 3;
        QTest::newRow("seven days back is not") << 10.5 << 7.5 << 1 << 2;
        QTest::newRow("a year back is not counted") << 400.5 << 365.5 << 1 << 0;
        QTest::newRow("the same day twice") << 0.5 << 0.4 << -1 << 0;
        QTest::newRow("a clock set ahead") << 0.5 << -1.5 << -1 << 0;
    }
    void trueRetentionBandsAndPeriods()
    {
        QFETCH(double, before);
        QFETCH(double, ago);
        QFETCH(int, band);
        QFETCH(int, periods);
        HistoryNumbers numbers;
        CountRetention({ At(before, 6, Wrong), At(ago, 6, Right) }, Today, numbers);
        for (int b = 0; b < SinceBands; ++b) {
            for (std::size_t p = 0; p < RetentionPeriods.size(); ++p) {
                const Share share = numbers.retention.at(std::size_t(b)).at(p);
                const int expected = b == band && int(p) >= int(RetentionPeriods.size()) - periods ? 1 : 0;
                QCOMPARE(share.total, expected);
                QCOMPARE(share.right, expected);
            }
        }
    }

    // Only the first answer of a day counts, a slip is not right, and a form's first answer ever
    // is no review.
    void trueRetentionTakesTheDaysFirstAnswer()
    {
        HistoryNumbers numbers;
        CountRetention({ At(3.5, 6, Right), At(2.5, 7, Right), At(0.5, 6, Slip), At(0.4, 6, Right),
                           At(0.5, 7, Right), At(0.3, 8, Wrong) },
            Today, numbers);
        const Share share = numbers.retention[1][0];
        QCOMPARE(share.total, 2);
        QCOMPARE(share.right, 1);
    }

    void calibrationBandsTheModelsPredictions()
    {
        HistoryNumbers numbers;
        // A form missed, then right a day later: foreseen 77 % with the default weights; then
        // right after 60 days, when little of it was expected to stay.
        CountCalibration(
            GradedAnswers({ At(61.5, 6, Wrong), At(60.5, 6, Right), At(0.5, 6, Right) }, Pacing {}),
            DefaultParameters(), numbers);
        int total = 0;
        for (const Band &band : numbers.calibration)
            total += band.total;
        QCOMPARE(total, 2);
        QCOMPARE(numbers.calibration[7].total, 1);
        QCOMPARE(numbers.calibration[7].right, 1);
        QVERIFY(std::abs(numbers.calibration[7].foreseen - 0.77) < 0.01);
        const auto low = std::find_if(numbers.calibration.begin(), numbers.calibration.begin() + 7,
            [](const Band &band) { return band.total == 1; });
        QVERIFY(low != numbers.calibration.begin() + 7);
        QCOMPARE(low->right, 1);
    }
};

QTEST_GUILESS_MAIN(HistoryStatsTest)
#include "tst_historystats.moc"
