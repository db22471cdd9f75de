// Times the real windows (offscreen) over data files of several sizes and prints a table.
//
//   bench_quillane [RUNS]          every size, RUNS processes each (default 5), medians
//   bench_quillane --one RECORDS   one process over one size, one line of raw figures
//
// Startup (from the first line of main() until the frame, the card and the list are built and
// the frame is shown and painted) and peak memory are a process's own; the other figures are medians of
// repeats inside it. The files live in the system's temporary folder, so a save's fdatasync is part of ">"
// and of the append's first save.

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

bool WriteRecords(int count)
{
    QByteArray record;
    for (int f = 0; f < 53; ++f)
        record.append(QStringLiteral("verbe%1").arg(f).toLatin1().leftJustified(20, ' '));
    QFile file(QStringLiteral("fra_verb.dat"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int n = 0; n < count; ++n) {
        if (file.write(record) != record.size())
            return false;
    }
    return true;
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
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// In the current folder, whose "fra_verb.dat" holds `records` records; `sinceStart` runs from
// the first line of main().
int RunOne(int records, const QElapsedTimer &sinceStart)
{
    MainFrame frame([](int) {});
    frame.prompts().answerAutomatically();
    if (!frame.load())
        return 3;
    frame.show();
    QCoreApplication::processEvents();
    const double startup = double(sinceStart.nsecsElapsed()) / 1e6;
    SelectForm(int(FormCommand::ShowCard));

    RecordState &state = Shared();
    // ">" from the second-to-last record: save, read and show the next (skip when only one)
    const double next = records < 2 ? 0.0 : MedianMs(21, [&] {
        state.CurrentRecord = qint16(records - 1);
        SelectCard(int(CardCommand::Next));
    });
    const double barMove = MedianMs(21, [&] { RecordBarChanged(records); });
    // One append at the end and its first save (a file of 32767 refuses it: the limit message).
    const double append = MedianMs(1, [] {
        if (AppendNewRecord())
            (void)SaveCurrentRecord();
    });
    std::printf(
        "%d\t%.2f\t%.3f\t%.3f\t%.3f\t%.1f\n", records, startup, next, barMove, append, PeakMegabytes());
    return 0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && QByteArrayView(argv[1]) == "--one") {
        QApplication app(argc, argv);
        return RunOne(QString::fromLocal8Bit(argv[2]).toInt(), sinceStart);
    }
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    std::printf("records\tstartup_ms\tnext_ms\tbar_move_ms\tappend_ms\tpeak_MB\n");
    for (int records : { 1, 10, 1000, 7000, 32766, 32767 }) {
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        std::vector<std::vector<double>> figures(6);
        for (int run = 0; run < runs; ++run) {
            if (!WriteRecords(records)) // afresh: the last run appended to it
                return 2;
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                { QStringLiteral("--one"), QString::number(records) });
            child.waitForFinished(-1);
            const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split('\t');
            if (child.exitCode() != 0 || fields.size() != 6)
                return 1;
            for (std::size_t i = 0; i < figures.size(); ++i)
                figures[i].push_back(fields[qsizetype(i)].toDouble());
        }
        std::printf("%d\t%.2f\t%.3f\t%.3f\t%.3f\t%.1f\n", records, Median(figures[1]), Median(figures[2]),
            Median(figures[3]), Median(figures[4]), Median(figures[5]));
        std::fflush(stdout);
    }
    return 0;
}
