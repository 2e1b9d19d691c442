#pragma once

#include "Velmoras/core/shell/CommandResult.h"
#include "Velmoras/core/shell/ShellRun.h"
#include "Velmoras/core/shell/SyncProcess.h"
#include "Velmoras/platform/AdminAlerts.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace velmoras {

namespace detail {
struct ExecutorState;
}
class ToolLocator;

// Receives one line of a run's output: the text and whether it came from standard error (or is
// the launch-failure message). Called on the run's own reading thread, never on the main thread;
// calls of one run never overlap. Handlers hop to the main thread themselves before touching
// interface state.
using LineHandler = std::function<void(const QString& line, bool fromStandardError)>;

// A handler that ignores every line.
inline const LineHandler ignoreLines = [](const QString&, bool) {};

// The status and texts of a synchronous probe.
struct TimedRunResult {
    std::int32_t status = 0;
    QString output;
    QString error;
};

// Starts every shell command and program of the application. One shared instance; tests may
// make their own. Runs and administrator commands started by an executor may outlive it: they
// hold its state (running-process slot, program paths) by shared pointer, never the executor.
class ShellExecutor final {
public:
    ShellExecutor();
    ~ShellExecutor();
    ShellExecutor(const ShellExecutor&) = delete;
    ShellExecutor& operator=(const ShellExecutor&) = delete;

    static ShellExecutor& shared();

    static inline const QString adminBiometricEnabledKey = QStringLiteral("velmora.admin.biometric.enabled");
    static inline const QString adminBiometricNeverAskKey = QStringLiteral("velmora.admin.biometric.neverAsk");

    // ---- Streaming runs --------------------------------------------------------------------

    // Runs one command line as the current user through the login shell:
    // /bin/zsh -lc "setopt nonomatch; <command>". The command is passed unchanged: callers quote
    // their own arguments. Lines stream to onOutput while it runs; the result completes after
    // the last line. No time limit. The run is the one cancelRunningProcess reaches until a
    // later run starts.
    ShellRun runCommand(const QString& command, LineHandler onOutput = ignoreLines);

    // The streaming runner underneath runCommand. `environment` entries are added to (or
    // replace entries of) the inherited environment. With emitOutput false no output line
    // reaches onOutput (the output is still collected); a launch failure always does, as
    // "<failurePrefix>: <description>" (" : " in French) with the error flag, and is the
    // result's error text (exit code 1). failurePrefix is a user-visible text: pass it through
    // pickLocalized.
    ShellRun runProcess(const QString& executable, const QStringList& arguments,
                        const std::optional<QMap<QString, QString>>& environment, LineHandler onOutput,
                        const QString& failurePrefix, bool emitOutput);

    // Stops the process most recently started by runProcess (SIGINT to its process group, then
    // SIGTERM 0.8 s later if it still runs) and empties the slot. Returns at once.
    void cancelRunningProcess();
    // The run in the running-process slot (invalid when none).
    ShellRun runningProcess() const;

    // Hands out the complete lines of `buffer` (each LF ends one; one CR before it is dropped;
    // empty lines are skipped) and removes them from it.
    static void drainCompleteLines(QByteArray& buffer, bool fromStandardError, const LineHandler& onOutput);

    // ---- Synchronous runs (block the calling thread; call them off the main thread) --------

    // Runs a program with a time limit of max(limit, 0.5 s); at the limit its process group gets
    // SIGTERM, then SIGKILL 0.5 s later. Texts are strict UTF-8 (empty when invalid). No value
    // when the program could not be started.
    static std::optional<TimedRunResult> runWithTimeout(const QString& executable, const QStringList& arguments,
                                                        double limitSeconds);
    // Waits for a started process with a time limit of max(limit, 0.5 s), draining its pipes;
    // at the limit its group gets SIGTERM, then SIGKILL 0.6 s later. True when it had to be
    // stopped.
    static bool waitForProcessExit(SyncProcess& process, double limitSeconds);
    // Starts, waits (waitForProcessExit) and collects: exit code 124 when the time limit stopped
    // the process; (1, "", description) when it could not be started.
    static CommandResult runProcessSync(const QString& executable, const QStringList& arguments, double limitSeconds);

    // ---- Administrator commands ------------------------------------------------------------

    // Runs one command with administrator rights: sudo -n /bin/zsh -lc "setopt nonomatch; ...",
    // after making sure a sudo timestamp exists (sudo -n -v), obtaining one when needed
    // (acquireAdminSession). The command's own result comes back unchanged; a cancelled or
    // failed acquisition is the result instead, and the command does not run. Messages reach
    // onOutput as error lines. The password prompt runs modally on the main thread: do not wait
    // for the result there.
    // The sequence runs on a thread of its own that holds the executor's state, never the
    // executor: an executor destroyed while the sequence waits on sudo or on the prompt leaves it
    // to finish with the paths the executor had last.
    ShellRun runAdminCommand(const QString& command, LineHandler onOutput = ignoreLines);
    // Obtains a sudo timestamp: the stored password behind a biometric check when there is one,
    // else the password prompt; then the priming run, and once the offer to keep a typed
    // password. Exit code 0 when the timestamp exists. Blocks.
    CommandResult acquireAdminSession(const LineHandler& onOutput);
    // sudo -S -v with the password and a newline on its standard input. (0, "", "") on success;
    // else (1, "", sudo's error text or a generic one), which also reaches onOutput. Blocks;
    // not in the running-process slot.
    CommandResult primeSudoSession(const QString& password, const LineHandler& onOutput);
    // Ends the sudo timestamp (sudo -K) in the background.
    void invalidateSudoSession();

    // The user's choice to let a stored password, unlocked biometrically, stand in for typing it.
    // On when never chosen (the first read records it).
    bool isAdminBiometricEnabled();
    // Off: forgets the stored password and ends the sudo timestamp. On: forgets "Don't ask again".
    void setAdminBiometricEnabled(bool enabled);
    bool isBiometryAvailable();

    // The two alerts, shown modally on the main thread (from any thread).
    std::optional<QString> promptForAdminPassword();
    AdminBiometricOptInChoice askBiometricOptIn();

    // ---- Tools folder ----------------------------------------------------------------------

    // The verified path of a tool of the application's tools folder, or no value (see
    // ToolLocator). Blocks; call it off the main thread.
    std::optional<QString> resolveToolPath(const QString& name);
    ToolLocator& toolLocator();

    // ---- Programs --------------------------------------------------------------------------

    // The shell of every command: /bin/zsh unless replaced (tests).
    QString shellPath() const;
    void setShellPath(const QString& path);
    // The sudo program of administrator commands: /usr/bin/sudo unless replaced (tests).
    QString sudoPath() const;
    void setSudoPath(const QString& path);

private:
    // Shared with the runs' threads and the administrator sequences, which may outlive an
    // executor that a test made for itself.
    std::shared_ptr<detail::ExecutorState> state_;

    std::once_flag toolLocatorOnce_;
    std::unique_ptr<ToolLocator> toolLocator_;
};

}  // namespace velmoras
