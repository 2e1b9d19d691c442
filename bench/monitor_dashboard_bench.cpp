// The hardware monitor's own cost on this machine, headless: DashboardMonitor with the real
// Linux readers and its real 1.2 s timer over a window (60 s by default), while `top -b -d 1.2`
// samples the same machine over the same window. Each run starts one side first, the next run
// the other. Reported as medians over the runs:
//   - the monitor's CPU time over top's own (target <= 1.0), and as a share of one core (<= 1 %);
//   - its peak resident memory (<= 150 MB);
//   - the p99 deviation of its tick interval from 1.2 s (<= 50 ms);
//   - its mean processor load against a /proc/stat difference taken over the window (within 2
//     points) and its available memory against MemAvailable (within 1 %).
// The cost of one memory reading and of one walk of the process table are reported beside.
// With --equal-work the monitor reads the process table on every tick (it does so every fifth),
// as top walks it on every refresh.
//
//   build/default/bench/monitor_dashboard_bench [--window SECONDS] [--equal-work] [harness options]
#include "Velmoras/monitor/DashboardMonitor.h"
#include "Velmoras/monitor/engine/LinuxMonitorReaders.h"
#include "Velmoras/monitor/engine/MonitorParsing.h"
#include "Velmoras/monitor/engine/SysfsFiles.h"
#include "bench/harness/BenchHarness.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velmoras;
using namespace Qt::StringLiterals;

namespace {

double cpuSeconds(const rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::optional<CPUTicks> systemTicks() {
    const auto stat = monitor::sysfs::readFile(u"/proc/stat"_s, 4096);
    return stat ? monitor::parseProcStatCPU(*stat) : std::nullopt;
}

qint64 memAvailableBytes() {
    const auto meminfo = monitor::sysfs::readFile(u"/proc/meminfo"_s);
    if (!meminfo) return 0;
    for (const QByteArray& line : meminfo->split('\n'))
        if (line.startsWith("MemAvailable:")) return line.mid(13).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

pid_t startTop(int seconds) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    const std::string count = std::to_string(static_cast<int>(std::ceil(seconds / 1.2)));
    ::execlp("top", "top", "-b", "-d", "1.2", "-n", count.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

struct Window {
    double oursSeconds = 0;
    double topSeconds = 0;
    double sharePercent = 0;
    double rssMB = 0;
    double p99DeviationMs = 0;
    double loadErrorPoints = 0;
    double memoryErrorPercent = 0;
    bool topRan = false;
};

Window runWindow(int seconds, bool topFirst, bool equalWork) {
    pid_t top = -1;
    if (topFirst) top = startTop(seconds);
    DashboardMonitor monitor(makeSystemMonitorReaders());
    if (equalWork) monitor.setProcessPollPeriod(1);
    QList<qint64> tickTimes;
    QElapsedTimer clock;
    clock.start();
    double loadSum = 0;
    int loadCount = 0;
    double worstMemoryError = 0;
    QObject::connect(&monitor, &DashboardMonitor::sampled, [&] {
        tickTimes.append(clock.nsecsElapsed());
        if (tickTimes.size() > 1) {  // the first tick has no earlier counters
            loadSum += monitor.cpuUsage();
            ++loadCount;
        }
        const qint64 available = memAvailableBytes();
        if (available > 0)
            worstMemoryError = std::max(worstMemoryError, std::abs(double(monitor.ramFreeBytes() - available)) / double(available));
    });
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    const auto ticksBefore = systemTicks();
    if (!topFirst) top = startTop(seconds);
    monitor.start();
    QTimer::singleShot(seconds * 1000, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    monitor.stop();
    const auto ticksAfter = systemTicks();
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    rusage topUsage{};
    int status = 0;
    Window w;
    w.topRan = top > 0 && ::wait4(top, &status, 0, &topUsage) == top && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    w.oursSeconds = cpuSeconds(after) - cpuSeconds(before);
    w.topSeconds = cpuSeconds(topUsage);
    w.sharePercent = w.oursSeconds / seconds * 100;
    w.rssMB = double(after.ru_maxrss) / 1024.0;
    QList<double> deviations;
    for (qsizetype i = 1; i < tickTimes.size(); ++i)
        deviations.append(std::abs(double(tickTimes[i] - tickTimes[i - 1]) / 1e6 - 1200.0));
    std::sort(deviations.begin(), deviations.end());
    if (!deviations.isEmpty())
        w.p99DeviationMs = deviations[std::clamp<qsizetype>(qsizetype(std::ceil(deviations.size() * 0.99)) - 1, 0,
                                                            deviations.size() - 1)];
    const double reference =
        ticksBefore && ticksAfter ? monitor::cpuUsageBetween(*ticksBefore, *ticksAfter, 64).value_or(0) : 0;
    w.loadErrorPoints = std::abs((loadCount ? loadSum / loadCount : 0) - reference);
    w.memoryErrorPercent = worstMemoryError * 100;
    std::printf("  window %d s (%s first): %lld ticks, ours %.3f s CPU, top %.3f s, p99 %.1f ms, load error %.2f points\n",
                seconds, topFirst ? "top" : "monitor", static_cast<long long>(tickTimes.size()), w.oursSeconds,
                w.topSeconds, w.p99DeviationMs, w.loadErrorPoints);
    std::fflush(stdout);
    return w;
}

// Microseconds per call of `work`, over about a second.
template <typename Work>
double microsecondsPerCall(Work work) {
    QElapsedTimer clock;
    clock.start();
    int calls = 0;
    while (clock.elapsed() < 1000) {
        work();
        ++calls;
    }
    return double(clock.nsecsElapsed()) / 1e3 / calls;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::BenchHarness harness(argc, argv);
    if (const auto code = harness.runToolIfAsked()) return *code;
    int seconds = 60;
    bool equalWork = false;
    const auto& args = harness.arguments();
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--window" && i + 1 < args.size()) seconds = std::max(5, std::atoi(args[i + 1].c_str()));
        if (args[i] == "--equal-work") equalWork = true;
    }

    // One warm-up window, then one per run; every figure below is taken from the same windows.
    std::printf("monitor beside top -b -d 1.2: 1 + %d windows of %d s%s\n", harness.pairs(), seconds,
                equalWork ? ", the process table read on every tick" : "");
    std::vector<Window> windows;
    for (int run = 0; run <= harness.pairs(); ++run) windows.push_back(runWindow(seconds, run % 2 == 1, equalWork));
    const auto figure = [&](auto field) {
        auto next = std::make_shared<size_t>(0);
        return [&windows, field, next]() -> std::optional<double> {
            if (*next >= windows.size()) return std::nullopt;
            const Window& w = windows[(*next)++];
            return field(w);
        };
    };
    using bench::Measure;
    harness.measure(Measure{.name = "monitor CPU / top's CPU, same window", .unit = "x",
                            .sample = figure([](const Window& w) -> std::optional<double> {
                                if (!w.topRan || w.topSeconds <= 0) return std::nullopt;
                                return w.oursSeconds / w.topSeconds;
                            }),
                            .limit = 1.0});
    harness.measure(Measure{.name = "monitor CPU share of one core", .unit = "%",
                            .sample = figure([](const Window& w) { return std::optional<double>(w.sharePercent); }),
                            .limit = 1.0});
    harness.measure(Measure{.name = "monitor peak resident memory", .unit = "MB",
                            .sample = figure([](const Window& w) { return std::optional<double>(w.rssMB); }),
                            .limit = 150.0});
    harness.measure(Measure{.name = "tick interval p99 deviation from 1.2 s", .unit = "ms",
                            .sample = figure([](const Window& w) { return std::optional<double>(w.p99DeviationMs); }),
                            .limit = 50.0});
    harness.measure(Measure{.name = "mean load against /proc/stat", .unit = "points",
                            .sample = figure([](const Window& w) { return std::optional<double>(w.loadErrorPoints); }),
                            .limit = 2.0});
    harness.measure(Measure{.name = "available memory against MemAvailable", .unit = "%",
                            .sample = figure([](const Window& w) { return std::optional<double>(w.memoryErrorPercent); }),
                            .limit = 1.0});

    LinuxMonitorReaders readers;
    harness.measure(Measure{.name = "one memory reading", .unit = "us", .sample = [&]() -> std::optional<double> {
                                return microsecondsPerCall([&] { (void)readers.readMemorySnapshot(); });
                            },
                            .limit = std::nullopt});
    harness.measure(Measure{.name = "one walk of the process table", .unit = "us", .sample = [&]() -> std::optional<double> {
                                return microsecondsPerCall([&] { (void)readers.readTopProcesses(10); });
                            },
                            .limit = std::nullopt});
    return harness.finish();
}
