#pragma once

#include "Velmoras/monitor/engine/MemoryOptimizer.h"
#include "Velmoras/platform/RunningApplications.h"

#include <QHash>
#include <QMutex>
#include <QSet>

#include <optional>

namespace velmoras::monitor {

struct LinuxMemoryOptimizerOptions {
    QString procRoot = QStringLiteral("/proc");
    // A process is proposed from this resident size (256 MiB), among the largest examined.
    qint64 minimumResidentKB = 262144;
    int examinedLimit = 30;
    // This application's process (its ancestors and its session leader are never proposed);
    // 0 means the calling process.
    qint64 selfPid = 0;
    // Pauses between signals and before the second measurement; default: a real sleep.
    std::function<void(int milliseconds)> sleep;
    // Flushes the file systems; default: sync(2).
    std::function<void()> flush;
};

// Memory figures of /proc/meminfo used by the optimisation.
struct MemoryFigures {
    qint64 availableBytes = 0;  // MemAvailable
    qint64 swapUsedMB = 0;      // SwapTotal - SwapFree, rounded
};
std::optional<MemoryFigures> parseMemoryFigures(const QByteArray& meminfo);

// The Linux optimiser: native, as the user, with no shell. The preview lists the user's heaviest
// processes from /proc, leaving out this application, its parents, its session leader and the
// desktop session's own processes (shell, compositor, display server, bus, sound). The run
// signals SIGTERM, one by one, only to pids of the latest preview, after checking that each pid
// still names the same process (start time and owner); nothing else is ever stopped. Hiding or
// closing other applications' windows and purging memory have no equivalent here: those steps
// report themselves unavailable. Thread-safe.
class LinuxMemoryOptimizer final : public MemoryOptimizer {
public:
    LinuxMemoryOptimizer(std::shared_ptr<RunningApplications> applications, LinuxMemoryOptimizerOptions options = {});

    CommandResult preview() override;
    CommandResult run(const QList<qint64>& pids, bool dryRun, const OptimizerLineHandler& onLine) override;
    QString runDescription(const QList<qint64>& pids) const override;

    // Whether a process belongs to the desktop session itself (by its names, case ignored).
    static bool isSessionProcessName(const QString& name);

private:
    struct Listed {
        RunningApplication app;
        qint64 residentKB = 0;
    };
    QSet<qint64> protectedPids() const;
    bool isProtected(const RunningApplication& app, const QSet<qint64>& protectedPids) const;
    std::optional<qint64> residentKB(qint64 pid) const;
    std::optional<MemoryFigures> measure() const;
    void pause(int milliseconds) const;

    std::shared_ptr<RunningApplications> applications_;
    LinuxMemoryOptimizerOptions options_;
    mutable QMutex mutex_;
    QHash<qint64, Listed> listed_;
};

}  // namespace velmoras::monitor
