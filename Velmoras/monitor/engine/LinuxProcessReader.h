#pragma once

#include "Velmoras/monitor/engine/MonitorClock.h"
#include "Velmoras/monitor/engine/MonitorRecords.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace velmoras::monitor {

// The fields of /proc/<pid>/stat the monitor uses.
struct ProcStat {
    QString comm;
    quint64 cpuTicks = 0;   // utime + stime, clock ticks
    quint64 startTime = 0;  // clock ticks after boot: tells a reused pid from the old process
    quint64 residentPages = 0;  // rss: the same count as statm's second field
};
// Parses a stat line; the name may hold blanks and parentheses, so fields are counted after the
// last ")".
std::optional<ProcStat> parseProcStat(const QByteArray& line);

// The display name of a process from its executable path: the application bundle's name when
// the path runs inside one (".app/Contents/MacOS/"), else the last path component; `fallback`
// when the path gives nothing.
QString processDisplayName(const QString& executablePath, const QString& fallback);

// The busiest processes by processor and by memory, from /proc/<pid>/stat (one read a process)
// and the kept rows' /proc/<pid>/exe. Processor
// share = CPU time since the previous reading of the same process (same pid and start time) over
// the elapsed time; 0 for a process seen for the first time. Not thread-safe: one poll at a time.
class LinuxProcessReader final {
public:
    LinuxProcessReader(QString procRoot, MonitorClock clock = steadyClock(), long clockTicksPerSecond = 0,
                       long pageSize = 0);
    TopProcesses read(int limit);

private:
    struct Baseline {
        quint64 startTime = 0;
        quint64 cpuTicks = 0;
    };
    QString procRoot_;
    MonitorClock clock_;
    double ticksPerSecond_;
    double pageSize_;
    QHash<int, Baseline> previous_;
    std::optional<double> previousTime_;
};

}  // namespace velmoras::monitor
