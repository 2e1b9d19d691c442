#pragma once

#include "Velmoras/core/shell/CommandResult.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace velmoras {

// The blocking command runs of the uninstaller's inventory and package-manager lookups, each
// with a time limit (exit code 124 when it was reached). Call off the main thread.
class UninstallCommandRunner {
public:
    virtual ~UninstallCommandRunner() = default;
    // A login-shell command line (zsh -lc, or sh -c where there is no zsh), passed unchanged.
    virtual CommandResult runShell(const QString& command, double timeoutSeconds) = 0;
    // A program with its arguments, no shell; exit code 127 when it is not installed.
    virtual CommandResult runProgram(const QString& program, const QStringList& arguments, double timeoutSeconds) = 0;

    // The system's runner (through the command executor's synchronous runs).
    static std::shared_ptr<UninstallCommandRunner> system();
};

}  // namespace velmoras
