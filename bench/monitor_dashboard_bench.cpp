// The hardware monitor's cost on this machine.
//
// Micro-benchmarks (Google Benchmark): one memory reading, one walk of the process table, one
// whole tick with its polls, all with the real Linux readers.
//
// With --soak[=seconds] (default 60) it instead drives DashboardMonitor headless with the real
// readers and its real 1.2 s timer, while `top -b -d 1.2` runs beside it for the same time, and
// reports: the monitor's CPU time as a share of one core and as a ratio to top's, its peak
// resident memory, the p99 deviation of the tick interval, its mean processor load against a
// /proc/stat difference taken here over the same window, and its available memory against
// MemAvailable. Exits 1 when a figure misses its target (CPU <= 1 % of a core and <= 1.0x top;
// RSS <= 150 MB; p99 tick within 1.2 s +- 50 ms; load within 2 points; memory within 1 %).
#include "Velmoras/monitor/DashboardMonitor.h"
#include "Velmoras/monitor/engine/LinuxMonitorReaders.h"
#include "Velmoras/monitor/engine/MonitorParsing.h"
#include "Velmoras/monitor/engine/SysfsFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velmoras;
using namespace Qt::StringLiterals;

namespace {

void BM_MemoryReading(benchmark::State& state) {
    LinuxMonitorReaders readers;
    for (auto _ : state) benchmark::DoNotOptimize(readers.readMemorySnapshot());
}
BENCHMARK(BM_MemoryReading);

void BM_ProcessWalk(benchmark::State& state) {
    LinuxMonitorReaders readers;
    for (auto _ : state) benchmark::DoNotOptimize(readers.readTopProcesses(10));
}
BENCHMARK(BM_ProcessWalk)->Unit(benchmark::kMillisecond);

void BM_TickWithAllPolls(benchmark::State& state) {
    DashboardMonitor monitor(makeSystemMonitorReaders());
    monitor.setPollIntervalMs(3600 * 1000);
    monitor.start();
    monitor.waitForPolls(10000);
    for (auto _ : state) {
        monitor.sample();
        monitor.waitForPolls(10000);
    }
    monitor.stop();
}
BENCHMARK(BM_TickWithAllPolls)->Unit(benchmark::kMillisecond);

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

int soak(int seconds) {
    DashboardMonitor monitor(makeSystemMonitorReaders());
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
    const pid_t top = startTop(seconds);
    monitor.start();
    QTimer::singleShot(seconds * 1000, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    monitor.stop();
    const auto ticksAfter = systemTicks();
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    rusage topUsage{};
    int status = 0;
    const bool topRan = top > 0 && ::wait4(top, &status, 0, &topUsage) == top && WIFEXITED(status) && WEXITSTATUS(status) == 0;

    const double ours = cpuSeconds(after) - cpuSeconds(before);
    const double theirs = topRan ? cpuSeconds(topUsage) : std::nan("");
    const double oursShare = ours / seconds * 100;
    QList<double> deviations;
    for (qsizetype i = 1; i < tickTimes.size(); ++i)
        deviations.append(std::abs(double(tickTimes[i] - tickTimes[i - 1]) / 1e6 - 1200.0));
    std::sort(deviations.begin(), deviations.end());
    const double p99 = deviations.isEmpty() ? std::nan("") : deviations[std::min<qsizetype>(deviations.size() - 1,
                                                                                           qsizetype(std::ceil(deviations.size() * 0.99)) - 1)];
    const double referenceLoad = ticksBefore && ticksAfter ? monitor::cpuUsageBetween(*ticksBefore, *ticksAfter, 64).value_or(0) : 0;
    const double meanLoad = loadCount ? loadSum / loadCount : 0;
    const double rssMB = double(after.ru_maxrss) / 1024.0;

    std::printf("monitor soak: %d s, %lld ticks\n", seconds, static_cast<long long>(tickTimes.size()));
    std::printf("  monitor CPU      %.3f s = %.3f %% of one core (target <= 1 %%)\n", ours, oursShare);
    std::printf("  top -b -d 1.2    %.3f s; ratio ours/top = %.2f (target <= 1.0)\n", theirs, ours / theirs);
    std::printf("  peak RSS         %.1f MB (target <= 150)\n", rssMB);
    std::printf("  tick interval    p99 deviation %.1f ms (target <= 50)\n", p99);
    std::printf("  processor load   monitor mean %.2f %% vs /proc/stat %.2f %% (target within 2 points)\n", meanLoad, referenceLoad);
    std::printf("  available memory worst error %.3f %% of MemAvailable (target <= 1 %%)\n", worstMemoryError * 100);
    const bool ok = oursShare <= 1.0 && (!topRan || ours <= theirs) && rssMB <= 150 && p99 <= 50 &&
                    std::abs(meanLoad - referenceLoad) <= 2 && worstMemoryError <= 0.01;
    if (!topRan) std::printf("  (top did not run: no ratio)\n");
    std::printf("%s\n", ok ? "all targets met" : "a target was missed");
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--soak", 6) == 0) {
            const int seconds = argv[i][6] == '=' ? std::max(5, std::atoi(argv[i] + 7)) : 60;
            return soak(seconds);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
