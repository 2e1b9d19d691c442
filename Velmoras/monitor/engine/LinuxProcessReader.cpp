/*
 * Turns the numbered folders of /proc into ranked lists of processes by processor and memory use.
 * Each reading parses one stat line per process and compares its CPU ticks with those kept from
 * the reading before, so processor shares appear from the second reading on. The ranking step asks
 * for display names through a callback, which resolves the executable link and falls back to the
 * kernel's short name.
 */
#include "Velmoras/monitor/engine/LinuxProcessReader.h"

#include "Velmoras/monitor/engine/ProcessRanking.h"

#include "Velmoras/monitor/engine/SysfsFiles.h"

#include <QFile>

#include <algorithm>
#include <dirent.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras::monitor {

// Everything between the first "(" and the last ")" is the name, so "7 (a) b) S ..." gives "a) b".
// After it, field n of the stat line is at index n - 3, hence at least 22 pieces to reach field
// 24. One unreadable number rejects the whole line.
std::optional<ProcStat> parseProcStat(const QByteArray& line) {
    const qsizetype open = line.indexOf('(');
    const qsizetype close = line.lastIndexOf(')');
    if (open < 0 || close < open) return std::nullopt;
    const QList<QByteArray> f = line.mid(close + 1).simplified().split(' ');
    // f[0] is field 3 (state): utime is field 14, stime 15, starttime 22, rss 24.
    if (f.size() < 22) return std::nullopt;
    bool okUser = false, okSystem = false, okStart = false, okResident = false;
    ProcStat out;
    out.comm = QString::fromUtf8(line.mid(open + 1, close - open - 1));
    out.cpuTicks = f[11].toULongLong(&okUser) + f[12].toULongLong(&okSystem);
    out.startTime = f[19].toULongLong(&okStart);
    out.residentPages = f[21].toULongLong(&okResident);
    if (!okUser || !okSystem || !okStart || !okResident) return std::nullopt;
    return out;
}

QString processDisplayName(const QString& executablePath, const QString& fallback) {
    QString path = executablePath;
    // A deleted executable keeps running under its old path.
    if (path.endsWith(u" (deleted)"_s)) path.chop(10);
    if (path.isEmpty()) return fallback;
    static const QString bundleMarkers[] = {u".app/Contents/MacOS/"_s, u".app/contents/macos/"_s,
                                            u".app/Contents/macos/"_s, u".app/contents/MacOS/"_s};
    // "/opt/Foo.app/Contents/MacOS/foo" is cut at the marker to "/opt/Foo" and gives "Foo". An
    // empty bundle name falls through to the last path component.
    for (const QString& marker : bundleMarkers) {
        const qsizetype at = path.lastIndexOf(marker);
        if (at < 0) continue;
        const QString bundle = path.left(at);  // ".../Name" (the ".app" extension removed)
        const QString name = bundle.mid(bundle.lastIndexOf(u'/') + 1);
        if (!name.isEmpty()) return name;
        break;
    }
    const QString last = path.mid(path.lastIndexOf(u'/') + 1);
    return last.isEmpty() ? fallback : last;
}

LinuxProcessReader::LinuxProcessReader(QString procRoot, MonitorClock clock, long clockTicksPerSecond, long pageSize)
    : procRoot_(std::move(procRoot)), clock_(std::move(clock)),
      ticksPerSecond_(static_cast<double>(clockTicksPerSecond > 0 ? clockTicksPerSecond : ::sysconf(_SC_CLK_TCK))),
      pageSize_(static_cast<double>(pageSize > 0 ? pageSize : ::sysconf(_SC_PAGESIZE))) {}

TopProcesses LinuxProcessReader::read(int limit) {
    TopProcesses out;
    DIR* dir = ::opendir(QFile::encodeName(procRoot_).constData());
    if (!dir) return out;
    const double now = clock_();
    const double elapsed = previousTime_ ? now - *previousTime_ : 0;
    // Needs an earlier reading and more than 10 ms since it; a tiny interval would blow up the
    // percentage.
    const bool canRate = previousTime_ && !previous_.isEmpty() && elapsed > 0.01;

    QHash<int, Baseline> current;
    current.reserve(previous_.size() + 64);
    ProcessInfoList rows;
    const QString base = procRoot_ + u'/';
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] < '1' || name[0] > '9') continue;
        char* end = nullptr;
        const long pid = std::strtol(name, &end, 10);
        // Rejects names that only begin with digits.
        if (*end != '\0' || pid <= 0) continue;
        const QString folder = base + QLatin1StringView(name);
        const auto statLine = sysfs::readFile(folder + u"/stat"_s, 4096);
        if (!statLine) continue;  // ended meanwhile
        const auto stat = parseProcStat(*statLine);
        if (!stat) continue;

        ProcessInfo row;
        row.pid = static_cast<int>(pid);
        row.name = stat->comm.isEmpty() ? u'[' + QString::number(pid) + u']' : stat->comm;
        row.memMB = static_cast<double>(stat->residentPages) * pageSize_ / 1048576.0;
        current.insert(row.pid, {stat->startTime, stat->cpuTicks});
        if (canRate) {
            const auto before = previous_.constFind(row.pid);
            // The same start time proves it is the same process and not a reused pid. The tick
            // comparison keeps the unsigned subtraction below from wrapping.
            if (before != previous_.cend() && before->startTime == stat->startTime && stat->cpuTicks >= before->cpuTicks) {
                // At 100 ticks a second, 50 new ticks over 2 s are 0.5 s of work, or 25 %. Several
                // busy threads can exceed 100 %, up to the cap of 999.9.
                const double seconds = static_cast<double>(stat->cpuTicks - before->cpuTicks) / ticksPerSecond_;
                row.cpuPercent = std::min(seconds / elapsed * 100.0, 999.9);
            }
        }
        rows.append(std::move(row));
    }
    ::closedir(dir);
    // Replacing the whole table forgets ended processes. Table and time must change together, or
    // the next shares would be divided by the wrong interval.
    previous_ = std::move(current);
    previousTime_ = now;

    // Names: the executable's file name when readable (other users' processes refuse it), else
    // the short kernel name.
    return rankProcesses(rows, limit, [&](int pid, const QString& fallback) {
        const auto exe = sysfs::linkTarget(base + QString::number(pid) + u"/exe"_s);
        return processDisplayName(exe.value_or(QString()), fallback);
    });
}

}  // namespace velmoras::monitor
