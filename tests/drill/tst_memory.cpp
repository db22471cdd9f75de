#include "drill/Memory.h"

#include <QTest>

#include <cmath>

using namespace quillane::drill;

Q_DECLARE_METATYPE(quillane::drill::Grade)

namespace {

// Expected values below were worked out by hand from the model's formulas with the default
// weights, to about ten digits.
constexpr double Close = 1e-7;

bool Near(double actual, double expected)
{
    return std::abs(actual - expected) <= Close * std::max(1.0, std::abs(expected));
}

// A forward-mode dual number with one derivative and only the operations the model's
// templates may use.
struct Dual {
    double value = 0;
    double slope = 0;

    Dual() = default;
    explicit Dual(double v, double d = 0) : value(v), slope(d) { }

    friend Dual operator+(Dual a, Dual b) { return Dual(a.value + b.value, a.slope + b.slope); }
    friend Dual operator-(Dual a, Dual b) { return Dual(a.value - b.value, a.slope - b.slope); }
    friend Dual operator-(Dual a) { return Dual(-a.value, -a.slope); }
    friend Dual operator*(Dual a, Dual b)
    {
        return Dual(a.value * b.value, a.slope * b.value + a.value * b.slope);
    }
    friend Dual operator/(Dual a, Dual b)
    {
        return Dual(a.value / b.value, (a.slope * b.value - a.value * b.slope) / (b.value * b.value));
    }
    friend bool operator<(Dual a, Dual b) { return a.value < b.value; }
    friend Dual exp(Dual a)
    {
        const double e = std::exp(a.value);
        return Dual(e, e * a.slope);
    }
    friend Dual pow(Dual a, Dual b)
    {
        const double p = std::pow(a.value, b.value);
        const double byExponent = a.value > 0 ? p * std::log(a.value) * b.slope : 0.0;
        return Dual(p, p * b.value / a.value * a.slope + byExponent);
    }
};

} // namespace

class TestMemory : public QObject {
    Q_OBJECT

private slots:
    void forgettingCurve()
    {
        const Parameters w = DefaultParameters();
        QVERIFY(Near(CurveFactor(w), 0.9803464944));
        // Recall is 90 % one stability after the answer, whatever the stability.
        for (const double s : { 0.212, 3.0, 10.0, 400.0 })
            QVERIFY(Near(Retrievability(s, s, w), 0.9));
        QVERIFY(Near(Retrievability(30.0, 10.0, w), 0.8093881036));
        QVERIFY(Near(Retrievability(1.0, 0.212, w), 0.7661957302));
        QCOMPARE(Retrievability(0.0, 5.0, w), 1.0);

        // The interval is the curve solved for the day recall reaches the desired retention.
        QVERIFY(Near(Interval(10.0, 0.9, w), 10.0));
        QVERIFY(Near(Interval(10.0, 0.8, w), 33.1595978623));
        QVERIFY(Near(Interval(10.0, 0.97, w), 2.2276844074));
        QCOMPARE(DaysUntilDue(10.0, 0.8, w), 33);
        QCOMPARE(DaysUntilDue(0.212, 0.9, w), 1); // never the same day
        QCOMPARE(DaysUntilDue(MaxStability, 0.8, w), static_cast<int>(MaxStability));
    }

    void firstAnswer_data()
    {
        QTest::addColumn<Grade>("grade");
        QTest::addColumn<double>("stability");
        QTest::addColumn<double>("difficulty");
        QTest::newRow("again") << Grade::Again << 0.212 << 6.4133;
        QTest::newRow("hard") << Grade::Hard << 1.2931 << 5.1121707056;
        QTest::newRow("good") << Grade::Good << 2.3065 << 2.1181039705;
        QTest::newRow("easy, kept at 1") << Grade::Easy << 8.2956 << 1.0;
    }
    void firstAnswer()
    {
        QFETCH(Grade, grade);
        QFETCH(double, stability);
        QFETCH(double, difficulty);
        const MemoryState<double> state = FirstState(grade, DefaultParameters());
        QVERIFY(Near(state.stability, stability));
        QVERIFY2(Near(state.difficulty, difficulty), qPrintable(QString::number(state.difficulty, 'g', 12)));
    }

    void laterAnswer_data()
    {
        QTest::addColumn<double>("stability");
        QTest::addColumn<double>("difficulty");
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<Grade>("grade");
        QTest::addColumn<double>("nextStability");
        QTest::addColumn<double>("nextDifficulty");
        QTest::newRow("due, forgotten") << 3.0 << 5.0 << 3.0 << Grade::Again << 0.6968564785 << 8.3417623693;
        QTest::newRow("due, hard") << 3.0 << 5.0 << 3.0 << Grade::Hard << 7.8567561139 << 6.6659953693;
        QTest::newRow("due, good") << 3.0 << 5.0 << 3.0 << Grade::Good << 11.0757501062 << 4.9902283693;
        QTest::newRow("due, easy") << 3.0 << 5.0 << 3.0 << Grade::Easy << 18.1250723739 << 3.3144613693;
        QTest::newRow("late, forgotten")
            << 20.0 << 7.0 << 40.0 << Grade::Again << 2.0814633705 << 8.9991487693;
        QTest::newRow("late, good") << 20.0 << 7.0 << 40.0 << Grade::Good << 61.2187205085 << 6.9882283693;
        // Answers on the day of the one before move the stability by the short-term rule.
        QTest::newRow("same day, again")
            << 2.3065 << 5.0 << 0.0 << Grade::Again << 0.7750839829 << 8.3417623693;
        QTest::newRow("same day, hard")
            << 2.3065 << 5.0 << 0.0 << Grade::Hard << 1.3333787168 << 6.6659953693;
        QTest::newRow("same day, good never lowers")
            << 2.3065 << 5.0 << 0.0 << Grade::Good << 2.3065 << 4.9902283693;
        QTest::newRow("same day, good raises a low one")
            << 0.5 << 5.0 << 0.0 << Grade::Good << 0.5498762115 << 4.9902283693;
        QTest::newRow("same day, easy") << 2.3065 << 5.0 << 0.0 << Grade::Easy << 3.946054068 << 3.3144613693;
    }
    void laterAnswer()
    {
        QFETCH(double, stability);
        QFETCH(double, difficulty);
        QFETCH(double, elapsed);
        QFETCH(Grade, grade);
        QFETCH(double, nextStability);
        QFETCH(double, nextDifficulty);
        const MemoryState<double> next
            = NextState(MemoryState<double> { stability, difficulty }, elapsed, grade, DefaultParameters());
        QVERIFY2(Near(next.stability, nextStability), qPrintable(QString::number(next.stability, 'g', 12)));
        QVERIFY2(
            Near(next.difficulty, nextDifficulty), qPrintable(QString::number(next.difficulty, 'g', 12)));
    }

    void boundsHold()
    {
        Parameters w = DefaultParameters();
        // Difficulty nears 10 without passing it however many misses push it, and stops at 1.
        double d = 5.0;
        for (int i = 0; i < 50; ++i)
            d = NextDifficulty(d, Grade::Again, w);
        QVERIFY(d > 9.9 && d <= MaxDifficulty);
        for (int i = 0; i < 50; ++i)
            d = NextDifficulty(d, Grade::Easy, w);
        QCOMPARE(d, MinDifficulty);

        // A lapse never leaves the form steadier than a same-day Again would; with weights that
        // make that ceiling low, it is what bites.
        w[11] = 100.0;
        w[17] = 1.0;
        w[18] = 1.0;
        const double s = 50.0;
        QVERIFY(Near(StabilityAfterLapse(1.0, s, 0.99, w), s / std::exp(1.0)));
    }

    // A fit of the weights runs the model on dual numbers: the derivatives it gets must be the
    // model's own slopes.
    void derivativesFlowThrough()
    {
        const Parameters plain = DefaultParameters();
        for (const std::size_t k : { std::size_t(8), std::size_t(11), std::size_t(17), std::size_t(20) }) {
            Weights<Dual> w;
            for (std::size_t i = 0; i < ParameterCount; ++i)
                w[i] = Dual(plain[i], i == k ? 1.0 : 0.0);
            // A good answer, a lapse two weeks later, a same-day good, then recall a week on.
            MemoryState<Dual> state = FirstState(Grade::Good, w);
            state = NextState(state, 14.0, Grade::Again, w);
            state = NextState(state, 0.0, Grade::Good, w);
            const Dual recall = Retrievability(7.0, state.stability, w);

            const auto recallWith = [&](double h) {
                Parameters p = plain;
                p[k] += h;
                MemoryState<double> s = FirstState(Grade::Good, p);
                s = NextState(s, 14.0, Grade::Again, p);
                s = NextState(s, 0.0, Grade::Good, p);
                return Retrievability(7.0, s.stability, p);
            };
            const double h = 1e-6;
            const double slope = (recallWith(h) - recallWith(-h)) / (2 * h);
            QVERIFY(Near(recall.value, recallWith(0.0)));
            QVERIFY2(std::abs(recall.slope - slope) <= 1e-6 * std::max(1.0, std::abs(slope)),
                qPrintable(QStringLiteral("w%1: %2 against %3").arg(k).arg(recall.slope).arg(slope)));
        }
    }
};

QTEST_GUILESS_MAIN(TestMemory)
#include "tst_memory.moc"
