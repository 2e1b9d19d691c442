/*
 * Chooses the set of hardware readers for the running system: the Mac set, wired to its live data
 * sources, on macOS, and the Linux set on every other system.
 */
#include "Velmoras/monitor/engine/MonitorReaders.h"

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/monitor/engine/LinuxMonitorReaders.h"
#include "Velmoras/monitor/engine/MacMonitorReaders.h"

using namespace Qt::StringLiterals;

namespace velmoras {

std::unique_ptr<MonitorReaders> makeSystemMonitorReaders() {
    if (CommandPolicy::currentSystem() == CommandPolicy::System::macOS) {
        // The two tool lookups are passed as functions, so each path is resolved when called, not
        // here.
        return std::make_unique<MacMonitorReaders>(MacMonitorReaders::Setup{
            MachHost::system(), monitor::systemCommandRunner(), monitor::steadyClock(),
            [] { return ShellExecutor::shared().resolveToolPath(u"istats"_s); },
            [] { return ShellExecutor::shared().resolveToolPath(u"macmon"_s); }});
    }
    return std::make_unique<LinuxMonitorReaders>();
}

}  // namespace velmoras
