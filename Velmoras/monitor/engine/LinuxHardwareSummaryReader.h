#pragma once

#include "Velmoras/core/shell/CommandResult.h"
#include "Velmoras/monitor/engine/MonitorRecords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

namespace velmoras::monitor {

// Where the hardware summary reads from; the machine's folders by default, fixture trees in tests.
struct SummaryRoots {
    QString proc = QStringLiteral("/proc");
    QString sys = QStringLiteral("/sys");
    QString etc = QStringLiteral("/etc");
    QString usrShare = QStringLiteral("/usr/share");
    QString dev = QStringLiteral("/dev");
    // uname(2)'s machine and release; empty: asked of the running kernel.
    QString machine;
    QString kernelRelease;
};

// Storage health from `smartctl --json` output: the self-test verdict and the remaining life
// (NVMe: 100 − percentage used; SATA SSD wear attributes give an estimate).
struct StorageHealth {
    QString status;  // "PASSED", "FAILED" or empty
    std::optional<qint64> lifePercent;
    bool estimated = false;
};
StorageHealth parseSmartctlJson(const QByteArray& json);

// The one-time hardware summary of a Linux machine: DMI (or the device-tree model) for the
// model, /proc/cpuinfo and the CPU topology for the processor and its counts, os-release and the
// kernel release for the system text, the online memory blocks for the memory size, the DRM
// cards' PCI ids (named through pci.ids) for the graphics, the device chain of "/" for disk
// encryption (a dm-crypt target), and `smartctl` through `sudo -n` (never prompting) for the
// storage health of the disk holding "/", only while privileged reads are allowed (the user's
// administrator session is open); otherwise the health is unavailable and nothing runs.
// Blocking (one child run at most): off the main thread.
class LinuxHardwareSummaryReader final {
public:
    // Runs a program directly with a time limit and returns whatever it printed with its status
    // (smartctl reports findings in its exit status, so a non-zero status still has output).
    using ProcessRunner = std::function<CommandResult(const QString& executable, const QStringList& arguments,
                                                      double timeoutSeconds)>;
    static ProcessRunner systemProcessRunner();

    explicit LinuxHardwareSummaryReader(SummaryRoots roots = {}, ProcessRunner runner = systemProcessRunner());
    std::optional<HardwareSummary> read(bool french) const;
    // Whether `sudo -n smartctl` may run; off until said otherwise. Any thread.
    void setPrivilegedReadsAllowed(bool allowed) { privilegedAllowed_ = allowed; }

    // The parts, for tests and for the storage refresh.
    QString modelName() const;
    QString modelIdentifier() const;
    QString chip() const;
    QString graphicsModel() const;
    QString osVersion() const;
    QString memoryText() const;
    void coreCounts(HardwareSummary& into) const;
    // The block device ("sda", "nvme0n1", "dm-0") holding "/", as named in /sys/class/block.
    std::optional<QString> rootBlockDevice() const;
    // True when the chain under `device` holds a dm-crypt target; absent when it cannot be told.
    std::optional<bool> isEncrypted(const QString& device) const;
    // The whole physical disk under `device` (a partition's parent, a mapping's slaves).
    std::optional<QString> physicalDisk(const QString& device) const;
    StorageHealth storageHealth(const QString& disk) const;

private:
    SummaryRoots roots_;
    ProcessRunner runner_;
    std::atomic<bool> privilegedAllowed_{false};
};

}  // namespace velmoras::monitor
