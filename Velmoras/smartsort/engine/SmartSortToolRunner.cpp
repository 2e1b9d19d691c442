/*
 * Runs one outside program to its end and gathers what it wrote and how it ended. A failed launch,
 * or a token cancelled beforehand, returns early with started still false. While the call blocks,
 * cancelling the token kills the whole process group, which ends the wait.
 */
#include "Velmoras/smartsort/engine/SmartSortToolRunner.h"

#include "Velmoras/core/shell/ChildProcess.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/core/shell/SyncProcess.h"

#include <QStandardPaths>

#include <atomic>
#include <csignal>

namespace velmoras {

SmartSortToolRun smartSortRunTool(const QString& executable, const QStringList& arguments,
                                  const QMap<QString, QString>& environment, double limitSeconds, CancellationToken* cancel) {
    SmartSortToolRun run;
    if (cancel && cancel->isCancelled()) {
        run.cancelled = true;
        return run;
    }
    SyncProcess process;
    if (!process.start(executable, arguments, std::nullopt,
                       environment.isEmpty() ? std::nullopt : std::optional<QMap<QString, QString>>(environment))) {
        run.launchError = ChildProcess::describeLaunchError(executable, process.launchError());
        return run;
    }
    run.started = true;
    std::atomic<bool> stoppedByCancel{false};
    {
        // The action lives only for the wait: leaving this block destroys it before the flag and
        // the results are read.
        const pid_t group = process.pid();
        std::optional<ScopedCancelAction> onCancel;
        if (cancel)
            onCancel.emplace(*cancel, [group, &stoppedByCancel] {
                stoppedByCancel = true;
                ChildProcess::signalGroup(group, SIGKILL);
            });
        run.timedOut = ShellExecutor::waitForProcessExit(process, limitSeconds);
    }
    run.cancelled = stoppedByCancel.load();
    if (run.cancelled) run.timedOut = false;
    // A death by signal is reported the shell's way: signal 9 gives 128 + 9 = 137, so it cannot
    // read as success.
    run.exitCode = process.exitedBySignal() ? 128 + process.exitCode() : process.exitCode();
    run.output = process.standardOutput();
    run.errorOutput = process.standardError();
    return run;
}

QString smartSortFindProgram(const QString& name) { return QStandardPaths::findExecutable(name); }

}  // namespace velmoras
