#include "RealDisplay.h"

#include "BenchFiles.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// An X server of our own, started with -displayfd so that it says which display it took once it
// accepts connections.
class XServer {
public:
    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                "tcp", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            return false;
        }
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return false;
        name_ = ":" + number;
        return true;
    }
    ~XServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string &name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// Hears of every top-level window mapped on the server's screen: with no window manager, a
// program's frame is a child of the root window.
class MapWatcher {
public:
    explicit MapWatcher(const std::string &display) : connection_(xcb_connect(display.c_str(), nullptr))
    {
        if (xcb_connection_has_error(connection_))
            return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        ok_ = true;
    }
    ~MapWatcher() { xcb_disconnect(connection_); }
    bool ok() const { return ok_; }

    // Waits until a window not marked override-redirect is mapped; false after `timeoutMs`.
    bool waitForMap(int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
                const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
                if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY)
                    continue;
                if (!reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect)
                    return true;
            }
            if (xcb_connection_has_error(connection_))
                return false;
            pollfd fd { xcb_get_file_descriptor(connection_), POLLIN, 0 };
            poll(&fd, 1, 50);
        }
        return false;
    }
    // Drops what is left over from an earlier program.
    void drain()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection_))
            std::free(event);
    }

private:
    xcb_connection_t *connection_;
    bool ok_ = false;
};

// The process's peak resident memory so far, in megabytes; 0 when it cannot be read.
double PeakMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

struct Started {
    double ms = 0;
    double peakMb = 0;
};

// Starts the program in `folder` on `display` and times it from exec until its frame is mapped;
// then ends it.
bool StartOnce(const QString &program, const QString &folder, const std::string &display, MapWatcher &watcher,
    Started &started)
{
    watcher.drain();
    QProcess child;
    child.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    child.setProcessEnvironment(environment);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    child.start(program, {});
    const bool mapped = watcher.waitForMap(30000);
    started.ms = double(timer.nsecsElapsed()) / 1e6;
    // Let the frame settle its first paint before the peak is read.
    QThread::msleep(300);
    started.peakMb = PeakMegabytes(child.processId());
    child.kill();
    child.waitForFinished(-1);
    return mapped;
}

} // namespace

int RunRealDisplay(const QString &program, int rounds)
{
    XServer server;
    if (!server.start()) {
        std::printf("real display: no X server (Xvfb) could be started; skipped\n");
        return 0;
    }
    MapWatcher watcher(server.name());
    if (!watcher.ok())
        return 1;
    const std::array<int, 2> sizes = { 1, 32767 };
    QTemporaryDir root;
    std::array<QString, 2> folders;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        folders[i] = root.filePath(QString::number(sizes[i]));
        if (!QDir().mkpath(folders[i]) || !WriteRecords(sizes[i], folders[i]))
            return 2;
    }
    std::array<std::vector<double>, 2> times, peaks;
    // The first round warms the page cache and the font cache; it is not counted. Each round
    // starts both sizes in turn, so that a slow spell of the machine touches both.
    for (int round = 0; round <= rounds; ++round) {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            Started started;
            if (!StartOnce(program, folders[i], server.name(), watcher, started))
                return 1;
            if (round == 0)
                continue;
            times[i].push_back(started.ms);
            peaks[i].push_back(started.peakMb);
        }
    }
    std::printf(
        "\nreal display (Xvfb, no window manager), medians of %d rounds, exec until the frame is mapped\n",
        rounds);
    std::printf("records\tstartup_ms\tpeak_MB\n");
    for (std::size_t i = 0; i < sizes.size(); ++i)
        std::printf("%d\t%.1f\t%.1f\n", sizes[i], Median(times[i]), Median(peaks[i]));
    std::printf("\ngoal\tfigure\ttarget\n");
    std::printf(
        "real display: startup 32767 / startup 1\t%.2f\tat most 1.15\n", Median(times[1]) / Median(times[0]));
    std::printf(
        "real display: peak 32767 - peak 1 (MB)\t%.1f\tat most 25\n", Median(peaks[1]) - Median(peaks[0]));
    return 0;
}
