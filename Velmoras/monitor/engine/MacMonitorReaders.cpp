/*
 * Answers the monitor's requests on macOS by calling the Mach host or running a system tool, then
 * shaping the result for the shared interface. The processor type is settled once in the
 * constructor and decides which thermal sources are asked; choosing between their results is left
 * to the merge. Network rates need the totals of the previous reading, which are kept here under a
 * mutex, so the first reading only sets the baseline. Process and powermetrics readings keep their
 * own state in their reader objects.
 */
#include "Velmoras/monitor/engine/MacMonitorReaders.h"

#include "Velmoras/monitor/engine/MacBatteryReader.h"
#include "Velmoras/monitor/engine/MacCommandParsers.h"
#include "Velmoras/monitor/engine/MacHardwareSummaryReader.h"
#include "Velmoras/monitor/engine/MacSMCReader.h"
#include "Velmoras/monitor/engine/MacSamplerReader.h"
#include "Velmoras/monitor/engine/MacThermalMerge.h"
#include "Velmoras/monitor/engine/MonitorParsing.h"

#include <QMutexLocker>

#include <limits>

using namespace Qt::StringLiterals;

namespace velmoras {

// The parameter has been moved from once setup_ is built, so the other members read from setup_.
// That relies on setup_ being declared first in the class. The host must not be null, since it is
// used right here; a sysctl answer other than 1 counts as Intel.
MacMonitorReaders::MacMonitorReaders(Setup setup)
    : setup_(std::move(setup)),
      appleSilicon_(setup_.host->sysctlInteger("hw.optional.arm64") == 1),
      processes_(setup_.host, setup_.clock),
      powermetrics_(setup_.run, setup_.clock) {}

std::optional<CPUTicks> MacMonitorReaders::readCPUTicks() {
    const auto load = setup_.host->cpuLoad();
    if (!load) return std::nullopt;
    return CPUTicks{load->user, load->system, load->idle, load->nice};
}

std::pair<qint64, qint64> MacMonitorReaders::readSwapUsage() {
    const auto swap = setup_.host->swapUsage();
    if (!swap) return {0, 0};
    // A quint64 above the qint64 maximum would turn negative in the cast, so the figures are
    // capped first.
    constexpr quint64 cap = static_cast<quint64>(std::numeric_limits<qint64>::max());
    return {static_cast<qint64>(std::min(swap->used, cap)), static_cast<qint64>(std::min(swap->total, cap))};
}

std::optional<MemorySnapshot> MacMonitorReaders::readMemorySnapshot() {
    const auto stats = setup_.host->vmStatistics();
    const auto page = setup_.host->pageSize();
    const quint64 physical = setup_.host->physicalMemoryBytes();
    // Zero physical memory is treated as a failed read. Swap is not part of this test: if it
    // cannot be read, the snapshot is still built with 0 used and 0 total.
    if (!stats || !page || physical == 0) return std::nullopt;
    const auto [swapUsed, swapTotal] = readSwapUsage();
    return monitor::memorySnapshotFromPages(stats->freePages, stats->inactivePages, stats->wiredPages,
                                            stats->compressorPages, *page, physical, swapUsed, swapTotal);
}

IOSnapshot MacMonitorReaders::readIOSnapshot() {
    IOSnapshot io;
    if (const auto iostat = setup_.run(u"/usr/sbin/iostat"_s, {u"-d"_s, u"-K"_s, u"1"_s, u"1"_s}, false, 4.0)) {
        // The parser gives one throughput figure with no split between reading and writing, so
        // both fields carry the same number. Adding them up would count it twice.
        io.diskReadMBs = io.diskWriteMBs = monitor::mac::iostatDiskMBs(*iostat);
    }
    const auto netstat = setup_.run(u"/usr/sbin/netstat"_s, {u"-ib"_s}, false, 4.0);
    // Leaving here keeps the old baseline untouched, so the next successful reading measures
    // across the longer gap with matching bytes and time.
    if (!netstat) return io;
    const auto totals = monitor::mac::netstatTotals(*netstat);
    const double now = setup_.clock();
    quint64 received = 0, sent = 0;
    double then = 0;
    {
        // The old totals are taken and the new ones stored in one locked step, so calls running at
        // once cannot mix bytes from one reading with the time of another. The netstat command has
        // already finished, so the lock is held briefly.
        QMutexLocker lock(&networkLock_);
        received = savedReceived_;
        sent = savedSent_;
        then = savedTime_;
        savedReceived_ = totals.received;
        savedSent_ = totals.sent;
        savedTime_ = now;
    }
    // A saved time of 0 means there is no baseline yet. Totals lower than before mean the counters
    // went back, and the unsigned subtraction would wrap to a huge rate. In both cases the new
    // baseline is already stored for the next call.
    if (totals.received >= received && totals.sent >= sent && then > 0) {
        // The floor of 0.1 s keeps two close calls from dividing by almost nothing. For example,
        // 2048000 bytes over 2 s gives 1000 KB/s.
        const double elapsed = std::max(0.1, now - then);
        io.netDownKBs = static_cast<double>(totals.received - received) / elapsed / 1024.0;
        io.netUpKBs = static_cast<double>(totals.sent - sent) / elapsed / 1024.0;
    }
    return io;
}

std::optional<double> MacMonitorReaders::readGPUUsage() {
    // Classes are asked in this order and the first output that yields a figure ends the search.
    // The -w 0 option stops ioreg from cutting long property lines, which could remove the figure
    // being looked for.
    for (const QString& className : {u"IOAccelerator"_s, u"IOGPU"_s, u"AMDRadeonAccelerator"_s, u"IntelAccelerator"_s}) {
        const auto output =
            setup_.run(u"/usr/sbin/ioreg"_s, {u"-r"_s, u"-d"_s, u"1"_s, u"-w"_s, u"0"_s, u"-c"_s, className}, false, 4.0);
        if (!output) continue;
        if (const auto usage = monitor::mac::ioregGPUUsage(*output)) return usage;
    }
    return std::nullopt;
}

std::optional<FanReading> MacMonitorReaders::readFanSpeeds() {
    return monitor::mac::readSensorToolFans(setup_.resolveSensorTool, setup_.run);
}

ThermalSnapshot MacMonitorReaders::thermalSnapshot() {
    using namespace monitor::mac;
    ThermalSources sources;
    sources.appleSilicon = appleSilicon_;
    sources.sampler = readSamplerSnapshot(setup_.resolveSampler, setup_.run);
    // powermetrics needs administrator rights: asked for only while the user has opened the
    // administrator session, never by riding credentials sudo happens to have cached.
    if (privilegedAllowed_) sources.powermetrics = powermetrics_.read(!appleSilicon_);
    // On Apple silicon only the sensor tool's fan report is added. An Intel host is also asked for
    // the tool's temperatures and the controller's processor, graphics and fan keys.
    if (appleSilicon_) {
        sources.sensorToolFans = readSensorToolFanReport(setup_.resolveSensorTool, setup_.run);
    } else {
        sources.sensorToolTemps = readSensorToolTemperatures(setup_.resolveSensorTool, setup_.run);
        sources.smcCPU = readFirstSMCTemperature(*setup_.host, smcProcessorTemperatureKeys);
        sources.smcGPU = readFirstSMCTemperature(*setup_.host, smcGraphicsTemperatureKeys);
        sources.smcFans = readSMCFans(*setup_.host);
        // Passed as a callable, so the ioreg commands run only if the merge asks for them. It
        // captures this, so it must not be kept beyond the reader's lifetime.
        sources.registryGPU = [this] { return readRegistryGPUTemperature(setup_.run); };
    }
    return mergeThermalSources(sources);
}

std::optional<BatterySnapshot> MacMonitorReaders::readBatterySnapshot(bool french) {
    // The host's power source descriptions are fetched here and handed over along with the runner,
    // so the battery code does not need the host itself.
    return monitor::mac::batterySnapshotFrom(
        monitor::mac::readBatteryReports(setup_.run, setup_.host->powerSourceDescriptions()), french);
}

std::optional<HardwareSummary> MacMonitorReaders::readHardwareSummary(bool french) {
    return monitor::mac::readMacHardwareSummary(setup_.run, french);
}

}  // namespace velmoras
