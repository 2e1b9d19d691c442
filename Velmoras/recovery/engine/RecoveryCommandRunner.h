#pragma once

#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/core/shell/CommandResult.h"
#include "Velmoras/core/shell/ShellExecutor.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras::recovery {

// What file recovery runs: administrator scripts with streamed lines, and short programs. Every
// call blocks its (worker) thread; a cancelled token stops the run it waits for.
class RecoveryCommandRunner {
public:
    virtual ~RecoveryCommandRunner() = default;
    virtual CommandResult runAdmin(const QString& command, const LineHandler& onLine, const CancellationTokenPtr& token) = 0;
    virtual CommandResult runProgram(const QString& executable, const QStringList& arguments, double limitSeconds) = 0;
    // The recovery tool's path, or nothing when it is missing.
    virtual std::optional<QString> recoveryToolPath() = 0;
};

// The application's side: the shared executor's administrator runner (sudo -n /bin/zsh -lc),
// its synchronous runner and its tools folder.
class ShellRecoveryCommandRunner final : public RecoveryCommandRunner {
public:
    explicit ShellRecoveryCommandRunner(ShellExecutor& executor = ShellExecutor::shared()) : executor_(executor) {}
    CommandResult runAdmin(const QString& command, const LineHandler& onLine, const CancellationTokenPtr& token) override;
    CommandResult runProgram(const QString& executable, const QStringList& arguments, double limitSeconds) override;
    std::optional<QString> recoveryToolPath() override;

private:
    ShellExecutor& executor_;
};

}  // namespace velmoras::recovery
