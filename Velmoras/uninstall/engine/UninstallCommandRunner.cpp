/*
 * Runs shell lines and plain programs synchronously through ShellExecutor, behind one stateless
 * runner that is made on first use and shared by its callers. A program name is first resolved to
 * a path, so one that cannot be found is answered here with a result and starts no process.
 */
#include "Velmoras/uninstall/engine/UninstallCommandRunner.h"

#include "Velmoras/core/shell/ShellExecutor.h"

#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

class SystemUninstallCommandRunner final : public UninstallCommandRunner {
public:
    CommandResult runShell(const QString& command, double timeoutSeconds) override {
        if (QFileInfo::exists(u"/bin/zsh"_s)) return ShellExecutor::runProcessSync(u"/bin/zsh"_s, {u"-lc"_s, command}, timeoutSeconds);
        return ShellExecutor::runProcessSync(u"/bin/sh"_s, {u"-c"_s, command}, timeoutSeconds);
    }

    CommandResult runProgram(const QString& program, const QStringList& arguments, double timeoutSeconds) override {
        const QString path = program.startsWith(u'/') ? program : QStandardPaths::findExecutable(program);
        // An absolute path skips the search, so the executable check here covers it too; either
        // way the caller gets 127.
        if (path.isEmpty() || !QFileInfo(path).isExecutable()) return {127, {}, program + u": not found"_s};
        return ShellExecutor::runProcessSync(path, arguments, timeoutSeconds);
    }
};

}  // namespace

std::shared_ptr<UninstallCommandRunner> UninstallCommandRunner::system() {
    static const auto runner = std::make_shared<SystemUninstallCommandRunner>();
    return runner;
}

}  // namespace velmoras
