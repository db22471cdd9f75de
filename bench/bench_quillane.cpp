// Times the real windows (offscreen) over data files of several sizes and prints a table.
//
//   bench_quillane                 every size, each in a process of its own
//   bench_quillane RECORDS         one size, one line of figures
//
// Figures are medians of repeated runs inside the process, except startup and peak memory,
// which are the process's own (one start per process).

#include "state/Commands.h"
#include "state/RecordOperations.h"
#include "state/RecordState.h"
#include "ui/frame/MainFrame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

using namespace quillane;

namespace {

QByteArray Records(int count)
{
    QByteArray record;
    for (int f = 0; f < 53; ++f)
        record.append(QStringLiteral("verbe%1").arg(f).toLatin1().leftJustified(20, ' '));
    QByteArray data;
    data.reserve(qsizetype(count) * record.size());
    for (int n = 0; n < count; ++n)
        data.append(record);
    return data;
}

template <typename F> double MedianMs(int runs, F &&step)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        QCoreApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

int RunOne(int records)
{
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    {
        QFile file(QStringLiteral("fra_verb.dat"));
        if (!file.open(QIODevice::WriteOnly) || file.write(Records(records)) < 0)
            return 2;
    }
    const double baseline = PeakMegabytes();

    QElapsedTimer timer;
    timer.start();
    MainFrame frame([](int) {});
    frame.prompts().answerAutomatically();
    if (!frame.load())
        return 3;
    frame.show();
    QCoreApplication::processEvents();
    const double startup = double(timer.nsecsElapsed()) / 1e6;
    SelectForm(int(FormCommand::ShowCard));

    RecordState &state = Shared();
    // ">" from the second-to-last record: save, read and show the next (skip when only one)
    const double next = records < 2 ? 0.0 : MedianMs(21, [&] {
        state.CurrentRecord = qint16(records - 1);
        SelectCard(int(CardCommand::Next));
    });
    const double barMove = MedianMs(21, [&] { RecordBarChanged(records); });
    const double append = MedianMs(1, [] { (void)AppendNewRecord(); });
    std::printf("%d\t%.1f\t%.3f\t%.3f\t%.3f\t%.1f\t%.1f\n", records, startup, next, barMove, append,
                PeakMegabytes(), PeakMegabytes() - baseline);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1) {
        QApplication app(argc, argv);
        return RunOne(QString::fromLocal8Bit(argv[1]).toInt());
    }
    QCoreApplication app(argc, argv);
    std::printf("records\tstartup_ms\tnext_ms\tbar_move_ms\tappend_ms\tpeak_MB\tpeak_above_start_MB\n");
    std::fflush(stdout);
    for (int records : {1, 10, 1000, 7000, 32767}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::number(records)});
        child.waitForFinished(-1);
        if (child.exitCode() != 0)
            return 1;
    }
    return 0;
}
