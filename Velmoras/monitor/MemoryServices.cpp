// The memory tab's engines for the system the application runs on.
#include "Velmoras/monitor/MemoryModel.h"

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/monitor/engine/LinuxMemoryOptimizer.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace velmoras {

// Picks the engines by the system CommandPolicy reports. The macOS branch returns early, so any
// other system, not just Linux, falls through to the Linux engines.
MemoryModel::Services MemoryModel::systemServices() {
    Services services;
    if (CommandPolicy::shared().system() == CommandPolicy::System::macOS) {
        services.optimizer = std::make_shared<monitor::ScriptMemoryOptimizer>(
            [](const QString& script, const monitor::OptimizerLineHandler& onLine) {
                // The script runs through the admin command path, and waitForResult holds the
                // calling thread until it ends, so the optimiser must not be run on the UI thread.
                return ShellExecutor::shared()
                    .runAdminCommand(script, [onLine](const QString& line, bool isError) {
                        // The handler may be empty, and calling an empty std::function throws,
                        // hence the test before each line is passed on.
                        if (onLine) onLine(line, isError);
                    })
                    .waitForResult();
            });
        services.startupAuditor = std::make_shared<monitor::MacStartupItemsAuditor>(monitor::MacStartupItemsOptions{
            QDir::homePath(), [](const QString& program, const QStringList& arguments, double seconds) {
                return ShellExecutor::runProcessSync(program, arguments, seconds);
            }});
        return services;
    }
    services.optimizer = std::make_shared<monitor::LinuxMemoryOptimizer>(RunningApplications::current());
    monitor::LinuxStartupItemsOptions options = monitor::LinuxStartupItemsOptions::forCurrentUser();
    // The disabled-units list is read from the settings at each call rather than captured once, so
    // it reflects what the setter below last stored. A key that was never written gives an empty
    // list.
    options.disabledUserUnits = [] {
        return SettingsStore::standard().stringListValue(startupDisabledUserUnitsDefaultsKey).value_or(QStringList{});
    };
    options.setDisabledUserUnits = [](const QStringList& units) {
        SettingsStore::standard().setStringList(startupDisabledUserUnitsDefaultsKey, units);
    };
    services.startupAuditor = std::make_shared<monitor::LinuxStartupItemsAuditor>(std::move(options));
    return services;
}

}  // namespace velmoras
