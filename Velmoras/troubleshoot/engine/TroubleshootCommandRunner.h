#pragma once

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/core/shell/CommandResult.h"

#include "Velmoras/model/CommandTable.h"

#include <QString>
#include <QStringList>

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

// One catalogue command about to run (a step's probe, an auto-fix, a repair step).
struct CatalogLine {
    QString command;  // empty: the line has no meaning on its table's system
    bool admin = false;
    CommandTable table = CommandTable::macOS;
    QStringList requiredPrograms;  // each must be found on the search path (or in an sbin folder)
};

// What a catalogue command (step, auto-fix, repair step) produced.
struct CatalogCommandResult {
    CommandResult result;
    // Set when the line cannot run here (no line, a program it calls is absent, the policy refused
    // it, or the line reported that the service it reads is absent): its French/English reason.
    // A probe is then graded "not checked", never an error.
    std::optional<QString> unavailableReason;
    // The service the line found absent, when it named it ("NetworkManager").
    std::optional<QString> missingService;
};

// The line a probe prints (alone, or first) when the program exists but the service it reads
// does not (no systemd, no sound server, no NetworkManager): the probe is not checked. A line
// that can name the service prints it after a colon: "NOT_CHECKED_HERE:NetworkManager".
inline constexpr char16_t notCheckedMarker[] = u"NOT_CHECKED_HERE";

// "Non vérifié sur ce système" / "Not checked on this system".
QString notCheckedText();

// The service a not-checked output names after its marker, if any.
std::optional<QString> notCheckedService(const QString& output);

// The text with each not-checked marker written as its words in one language (the technical
// details show a line's output so, in the window's language of the moment).
QString notCheckedMarkersAsWords(const QString& text, bool french);

// Whether a program is found on the search path or in /usr/sbin and /sbin (the administrator's
// folders, absent from a user's path on some systems).
bool programIsInstalled(const QString& name);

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
                       const CommandPolicy* policy = nullptr,
                       std::function<bool(const QString& program)> programExists = {});
    // Answers still on their way once the gate is gone are dropped (their waiting run with it).
    ~CatalogCommandGate();
    CatalogCommandGate(const CatalogCommandGate&) = delete;
    CatalogCommandGate& operator=(const CatalogCommandGate&) = delete;

    // An empty line, or one calling a program that is absent, answers `unavailableReason` at once
    // (dry run too: nothing would run); output holding the not-checked marker answers it after
    // the run.
    void run(const CatalogLine& line, OutputLineHandler onLine, std::function<void(const CatalogCommandResult&)> done) const;
    // A macOS line run as the user or administrator (the tests of the macOS table).
    void run(const QString& command, bool admin, OutputLineHandler onLine,
             std::function<void(const CatalogCommandResult&)> done) const {
        run(CatalogLine{command, admin, CommandTable::macOS, {}}, std::move(onLine), std::move(done));
    }

    // Why the line cannot run on this system (dry run aside), or nothing when it can.
    std::optional<QString> whyNotRunnable(const CatalogLine& line) const;

    // The engine's own scripts (folder probe, write check, audio trial, sound test) are not
    // catalogue lines: they run on every system, dry run aside.
    void runOwnScript(const QString& command, OutputLineHandler onLine, CommandCompletion done) const;
    // The same as administrator (the force quit's last attempt).
    void runOwnAdminScript(const QString& command, OutputLineHandler onLine, CommandCompletion done) const;

    ShellCommandRunner& runner() const { return *runner_; }
    // The table whose lines run on this system.
    CommandTable table() const { return policy_->table(); }

private:
    std::shared_ptr<ShellCommandRunner> runner_;
    std::function<bool()> isDryRun_;
    std::function<void(const QString&, bool)> appendLog_;
    const CommandPolicy* policy_;
    std::function<bool(const QString&)> programExists_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace troubleshoot

}  // namespace velmoras
