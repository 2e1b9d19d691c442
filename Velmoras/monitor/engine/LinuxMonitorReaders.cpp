/*
 * Wires the Linux readers to one pair of root folders and a shared clock setting, and reads the
 * processor tick counters itself. The default constructor delegates with the machine's own roots,
 * the steady clock and the system process runner.
 */
#include "Velmoras/monitor/engine/LinuxMonitorReaders.h"

#include "Velmoras/monitor/engine/SysfsFiles.h"

using namespace Qt::StringLiterals;

namespace velmoras {

LinuxMonitorReaders::LinuxMonitorReaders()
    : LinuxMonitorReaders(Roots{}, monitor::SummaryRoots{}, monitor::steadyClock(),
                          monitor::LinuxHardwareSummaryReader::systemProcessRunner()) {}

// `roots` is copied, not moved, because the later initialisers still read its two paths.
LinuxMonitorReaders::LinuxMonitorReaders(Roots roots, monitor::SummaryRoots summaryRoots, monitor::MonitorClock clock,
                                         monitor::LinuxHardwareSummaryReader::ProcessRunner runner)
    : roots_(roots),
      memory_(roots.proc, roots.sys),
      throughput_(roots.proc, roots.sys, clock),
      processes_(roots.proc, clock),
      gpu_(roots.sys),
      sensors_(roots.sys, clock),
      battery_(roots.sys),
      summary_(std::move(summaryRoots), std::move(runner)) {}

std::optional<CPUTicks> LinuxMonitorReaders::readCPUTicks() {
    const auto stat = monitor::sysfs::readFile(roots_.proc + u"/stat"_s, 4096);
    if (!stat) return std::nullopt;
    return monitor::parseProcStatCPU(*stat);
}

}  // namespace velmoras
