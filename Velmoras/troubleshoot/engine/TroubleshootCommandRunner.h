#pragma once

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/core/shell/CommandResult.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

class ShellExecutor;

namespace troubleshoot {

using OutputLineHandler = std::function<void(const QString& line, bool fromStandardError)>;
using CommandCompletion = std::function<void(const CommandResult& result)>;

// Runs one shell command of a troubleshooting run: as the user, or as administrator (the
// executor's administrator runner). `done` is called exactly once, on the thread of `context`
// (the main thread), never from inside run() itself.
class ShellCommandRunner {
public:
    virtual ~ShellCommandRunner() = default;
    virtual void run(const QString& command, bool admin, OutputLineHandler onLine, CommandCompletion done) = 0;
};

// The real runner: ShellExecutor::runCommand / runAdminCommand, results delivered on the main
// thread.
std::shared_ptr<ShellCommandRunner> shellExecutorRunner(ShellExecutor& executor);

// What a catalogue command (step, auto-fix, repair step) produced.
struct CatalogCommandResult {
    CommandResult result;
    // Set when the policy refused the line here: its French/English reason. The step is then
    // graded `error` with this text, never run.
    std::optional<QString> unavailableReason;
};

// The exit code reported for a line the policy refused.
inline constexpr int unavailableExitCode = CommandPolicy::refusedExitCode;

// The one gate every catalogue command of the troubleshooting runs passes: in dry run it logs
// "[DRY-RUN] " + the command and answers exit 0 with that line as output; otherwise it asks the
// command policy, and a refused line answers the policy's reason without running; an allowed
// line runs through the runner. `done` is always called later, never from inside this call.
class CatalogCommandGate {
public:
    CatalogCommandGate(std::shared_ptr<ShellCommandRunner> runner, std::function<bool()> isDryRun,
                       std::function<void(const QString& line, bool isError)> appendLog,
                       const CommandPolicy* policy = nullptr);
    // Answers still on their way once the gate is gone are dropped (their waiting run with it).
    ~CatalogCommandGate();
    CatalogCommandGate(const CatalogCommandGate&) = delete;
    CatalogCommandGate& operator=(const CatalogCommandGate&) = delete;

    void run(const QString& command, bool admin, OutputLineHandler onLine,
             std::function<void(const CatalogCommandResult&)> done) const;

    // The engine's own scripts (folder probe, write check, audio trial, sound test) are not
    // catalogue lines: they run on every system, dry run aside.
    void runOwnScript(const QString& command, OutputLineHandler onLine, CommandCompletion done) const;
    // The same as administrator (the force quit's last attempt).
    void runOwnAdminScript(const QString& command, OutputLineHandler onLine, CommandCompletion done) const;

    ShellCommandRunner& runner() const { return *runner_; }

private:
    std::shared_ptr<ShellCommandRunner> runner_;
    std::function<bool()> isDryRun_;
    std::function<void(const QString&, bool)> appendLog_;
    const CommandPolicy* policy_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace troubleshoot

}  // namespace velmoras
