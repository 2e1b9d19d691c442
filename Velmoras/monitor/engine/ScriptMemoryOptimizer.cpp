/*
 * Hands the generated shell scripts to an injected runner, and only when the policy reports macOS
 * and a runner is set. Otherwise callers get a refusal result, which a run also sends to the line
 * handler.
 */
#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/monitor/engine/MemoryOptimizer.h"
#include "Velmoras/monitor/engine/RAMOptimizationScript.h"

using namespace Qt::StringLiterals;

namespace velmoras::monitor {

namespace {

CommandResult unavailable() {
    return CommandResult{CommandPolicy::refusedExitCode, {}, CommandPolicy::unavailableText()};
}

bool onMacOS() { return CommandPolicy::shared().system() == CommandPolicy::System::macOS; }

}  // namespace

ScriptMemoryOptimizer::ScriptMemoryOptimizer(AdminRunner runner) : runner_(std::move(runner)) {}

CommandResult ScriptMemoryOptimizer::preview() {
    if (!onMacOS() || !runner_) return unavailable();
    // The empty handler means no live lines; the caller reads the result's output.
    return runner_(ramOptimizationPreviewScript(), {});
}

CommandResult ScriptMemoryOptimizer::run(const QList<qint64>& pids, bool dryRun, const OptimizerLineHandler& onLine) {
    const QString script = ramOptimizationScript(pids);
    // Tested before the platform, so a dry run shows the script on any system, even without a
    // runner.
    if (dryRun) {
        // The script stops processes: a dry run only shows it.
        const QString line = u"[DRY-RUN] "_s + script;
        if (onLine) onLine(line, false);
        return CommandResult{0, line, {}};
    }
    if (!onMacOS() || !runner_) {
        const CommandResult refused = unavailable();
        if (onLine) onLine(refused.error, true);
        return refused;
    }
    return runner_(script, onLine);
}

// The same text a run would execute for these pids.
QString ScriptMemoryOptimizer::runDescription(const QList<qint64>& pids) const { return ramOptimizationScript(pids); }

}  // namespace velmoras::monitor
