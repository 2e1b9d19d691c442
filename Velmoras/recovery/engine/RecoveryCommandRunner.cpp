/*
 * Passes recovery's administrator scripts and short programs to the shell executor and waits for
 * their results; only administrator runs can be cancelled through a token.
 */
#include "Velmoras/recovery/engine/RecoveryCommandRunner.h"

using namespace Qt::StringLiterals;

namespace velmoras::recovery {

CommandResult ShellRecoveryCommandRunner::runAdmin(const QString& command, const LineHandler& onLine,
                                                   const CancellationTokenPtr& token) {
    // A token cancelled beforehand returns here, before the script is started.
    if (token && token->isCancelled()) return {130, {}, {}};
    const ShellRun run = executor_.runAdminCommand(command, onLine);
    if (!token) return run.waitForResult();
    // Ties the token to this run while waiting, so cancelling it cancels the run.
    ScopedCancelAction stop(*token, [run] { run.cancel(); });
    return run.waitForResult();
}

CommandResult ShellRecoveryCommandRunner::runProgram(const QString& executable, const QStringList& arguments,
                                                     double limitSeconds) {
    return ShellExecutor::runProcessSync(executable, arguments, limitSeconds);
}

std::optional<QString> ShellRecoveryCommandRunner::recoveryToolPath() { return executor_.resolveToolPath(u"photorec"_s); }

}  // namespace velmoras::recovery
