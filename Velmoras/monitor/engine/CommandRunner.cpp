/*
 * Wraps a child process in one blocking call that turns a failed start or a failed run into an
 * empty optional, and offers that call as a replaceable function object.
 */
#include "Velmoras/monitor/engine/CommandRunner.h"

#include "Velmoras/core/shell/ShellTextDecoding.h"
#include "Velmoras/core/shell/SyncProcess.h"

namespace velmoras::monitor {

std::optional<QString> runCommandWithTimeout(const QString& executablePath, const QStringList& arguments,
                                             bool includeStandardError, double timeoutSeconds) {
    SyncProcess process;
    if (!process.start(executablePath, arguments)) return std::nullopt;
    const bool stopped = process.waitForExit(timeoutSeconds, 0.5);
    // Callers can't tell these failures from a failed start: each gives nothing, even if the
    // program had printed output.
    if (stopped || process.exitedBySignal() || process.exitCode() != 0) return std::nullopt;
    QByteArray bytes = process.standardOutput();
    if (includeStandardError) bytes += process.standardError();
    return ShellTextDecoding::strict(bytes);
}

CommandRunner systemCommandRunner() {
    return [](const QString& executable, const QStringList& arguments, bool includeStandardError, double timeout) {
        return runCommandWithTimeout(executable, arguments, includeStandardError, timeout);
    };
}

}  // namespace velmoras::monitor
