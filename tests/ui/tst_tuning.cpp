#include "FrameFixture.h"

#include "drill/AnswerLog.h"
#include "drill/DrillMessages.h"
#include "drill/Tuning.h"
#include "state/Settings.h"

#include <QFile>

#include <QAction>
#include <QMessageBox>
#include <QTimer>

#include <random>

using namespace quillane;

namespace {

// `forms` forms of the file's records, each answered `answers` times a few days apart, half the
// answers right whatever the gap: a learner the default weights, which expect a form answered
// right to be remembered, foresee badly.
QByteArray LogText(int forms, int answers)
{
    std::mt19937 random(3);
    QByteArray text = "# quillane drill log 1\n";
    const QDate first(2026, 1, 1);
    for (int round = 0; round < answers; ++round) {
        for (int f = 0; f < forms; ++f) {
            const QDate day = first.addDays(round * 3 + int(random() % 3));
            text += day.toString(Qt::ISODate).toUtf8() + "T09:00:00\t" + QByteArray::number(1 + f / 40) + '\t'
                + QByteArray::number(5 + f % 40) + '\t' + (random() % 2 ? "right" : "wrong") + '\n';
        }
    }
    return text;
}

struct TuningFixture : FrameFixture {
    TuningFixture(const QByteArray &log) : FrameFixture(10, true)
    {
        QFile::remove(settings::FilePath());
        folder.write(log, drill::AnswerLogName());
    }

    // Runs 練習 › 記録から調整 and presses `button` in what it shows; the text shown and the
    // buttons offered, "|" between them.
    QString tune(const QString &button)
    {
        QString seen;
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box->objectName() != QStringLiteral("dlgTuning"))
                return;
            press.stop();
            seen = box->text();
            for (QAbstractButton *each : box->buttons()) {
                seen += u'|' + each->text();
                if (each->text() == button)
                    each->click();
            }
        });
        press.start(10);
        frame->findChild<QAction *>(QStringLiteral("mnuRT"))->trigger();
        if (!QTest::qWaitFor([&] { return !seen.isEmpty(); }, 20000))
            return QStringLiteral("nothing shown");
        return seen;
    }
};

} // namespace

class TestTuning : public QObject {
    Q_OBJECT

private slots:
    void aShortLogSaysWhatItLacks()
    {
        TuningFixture f(LogText(50, 4));
        const QString seen = f.tune(QStringLiteral("閉じる"));
        QVERIFY2(
            seen.contains(QStringLiteral("解答があと 800 回、形があと 50 個 必要です。")), qPrintable(seen));
        QVERIFY2(seen.endsWith(QStringLiteral("|閉じる")) && !seen.contains(QStringLiteral("適用")),
            qPrintable(seen));
        QVERIFY(!drill::FittedParametersKept());
    }

    void theFitIsShownAppliedAndUndone()
    {
        TuningFixture f(LogText(120, 12));
        const QString first = f.tune(QStringLiteral("適用"));
        QVERIFY2(first.contains(QStringLiteral("既定のパラメータ　1.0"))
                && first.contains(QStringLiteral("調整したパラメータ　0."))
                && first.endsWith(QStringLiteral("|適用|閉じる")),
            qPrintable(first));
        QTRY_COMPARE(f.shown(), QStringList { drill::messages::TuningApplied() });
        QVERIFY(drill::FittedParametersKept());
        QVERIFY(drill::KeptParameters() != drill::DefaultParameters());

        // Once applied, the next fit offers the defaults back.
        const QString second = f.tune(QStringLiteral("既定に戻す"));
        // The buttons stand in the order of the platform's style.
        QVERIFY2(second.contains(QStringLiteral("|既定に戻す")) && second.contains(QStringLiteral("|適用")),
            qPrintable(second));
        QTRY_COMPARE(f.shown().size(), 2);
        QCOMPARE(f.shown().last(), drill::messages::TuningRestored());
        QVERIFY(!drill::FittedParametersKept());
        QCOMPARE(drill::KeptParameters(), drill::DefaultParameters());
    }

    void weightsEditedOutOfBoundsAreTheDefaults()
    {
        settings::Keep(settings::DrillWeights, QStringLiteral("1 2 3"));
        QVERIFY(!drill::FittedParametersKept());
        drill::Parameters w = drill::DefaultParameters();
        w[20] = 5; // a decay no fit gives
        drill::KeepParameters(w);
        QCOMPARE(drill::KeptParameters(), drill::DefaultParameters());
        w[20] = 0.3;
        drill::KeepParameters(w);
        QCOMPARE(drill::KeptParameters(), w); // read back to the same numbers
    }
};

QTEST_MAIN(TestTuning)
#include "tst_tuning.moc"
