#include "Velmoras/troubleshoot/engine/TroubleshootCommandRunner.h"

#include "Velmoras/core/shell/ShellExecutor.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

namespace {

// Calls f on a later turn of the main loop.
void later(std::function<void()> f) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(f), Qt::QueuedConnection);
}

class ExecutorRunner final : public ShellCommandRunner {
public:
    explicit ExecutorRunner(ShellExecutor& executor) : executor_(executor) {}

    void run(const QString& command, bool admin, OutputLineHandler onLine, CommandCompletion done) override {
        // Lines arrive on the executor's reading thread: hand each to the main thread.
        auto forward = [onLine](const QString& line, bool fromStandardError) {
            if (!onLine) return;
            later([onLine, line, fromStandardError] { onLine(line, fromStandardError); });
        };
        const ShellRun run = admin ? executor_.runAdminCommand(command, forward) : executor_.runCommand(command, forward);
        run.onFinished(QCoreApplication::instance(), [done](const CommandResult& result) { done(result); });
    }

private:
    ShellExecutor& executor_;
};

}  // namespace

std::shared_ptr<ShellCommandRunner> shellExecutorRunner(ShellExecutor& executor) {
    return std::make_shared<ExecutorRunner>(executor);
}

CatalogCommandGate::CatalogCommandGate(std::shared_ptr<ShellCommandRunner> runner, std::function<bool()> isDryRun,
                                       std::function<void(const QString& line, bool isError)> appendLog,
                                       const CommandPolicy* policy)
    : runner_(std::move(runner)), isDryRun_(std::move(isDryRun)), appendLog_(std::move(appendLog)),
      policy_(policy ? policy : &CommandPolicy::shared()) {}

CatalogCommandGate::~CatalogCommandGate() { *alive_ = false; }

void CatalogCommandGate::run(const QString& command, bool admin, OutputLineHandler onLine,
                             std::function<void(const CatalogCommandResult&)> answer) const {
    const auto done = [alive = alive_, answer](const CatalogCommandResult& result) {
        if (*alive) answer(result);
    };
    if (isDryRun_ && isDryRun_()) {
        const QString line = u"[DRY-RUN] "_s + command;
        if (appendLog_) appendLog_(line, false);
        later([done, line] { done(CatalogCommandResult{CommandResult{0, line, {}}, std::nullopt}); });
        return;
    }
    const CommandVerdict verdict = policy_->verdictForCatalogCommand(command);
    if (!verdict.mayExecute()) {
        const QString reason = verdict.reason;
        later([done, reason] { done(CatalogCommandResult{CommandResult{unavailableExitCode, {}, reason}, reason}); });
        return;
    }
    runner_->run(command, admin, std::move(onLine),
                 [done](const CommandResult& result) { done(CatalogCommandResult{result, std::nullopt}); });
}

void CatalogCommandGate::runOwnScript(const QString& command, OutputLineHandler onLine, CommandCompletion answer) const {
    const CommandCompletion done = [alive = alive_, answer](const CommandResult& result) {
        if (*alive) answer(result);
    };
    if (isDryRun_ && isDryRun_()) {
        const QString line = u"[DRY-RUN] "_s + command;
        if (appendLog_) appendLog_(line, false);
        later([done, line] { done(CommandResult{0, line, {}}); });
        return;
    }
    runner_->run(command, false, std::move(onLine), done);
}

void CatalogCommandGate::runOwnAdminScript(const QString& command, OutputLineHandler onLine,
                                           CommandCompletion answer) const {
    const CommandCompletion done = [alive = alive_, answer](const CommandResult& result) {
        if (*alive) answer(result);
    };
    if (isDryRun_ && isDryRun_()) {
        const QString line = u"[DRY-RUN] "_s + command;
        if (appendLog_) appendLog_(line, false);
        later([done, line] { done(CommandResult{0, line, {}}); });
        return;
    }
    runner_->run(command, true, std::move(onLine), done);
}

}  // namespace velmoras::troubleshoot
