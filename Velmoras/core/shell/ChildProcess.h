#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>

namespace velmoras {

// One child process started with posix_spawn in a process group of its own, its standard output
// and standard error on two pipes (and, when asked, its standard input on a third). The
// descriptors are close-on-exec in this process, so no other child inherits them. Not
// thread-safe: one thread drives it; only signalGroup may be called from elsewhere once started.
class ChildProcess final {
public:
    struct Options {
        QString executable;                             // absolute path, run without a shell
        QStringList arguments;                          // argv[1...]
        std::optional<QMap<QString, QString>> environment;  // entries added to the inherited one
        bool pipeStandardInput = false;                 // else the child inherits ours
    };

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the child. On failure returns false and sets launchError (an errno value).
    bool start(const Options& options);

    pid_t pid() const { return pid_; }
    int standardOutput() const { return stdout_; }
    int standardError() const { return stderr_; }
    int standardInput() const { return stdin_; }
    // A descriptor that becomes readable when the child has exited; -1 when the kernel has none.
    int exitDescriptor() const { return pidfd_; }
    int launchError() const { return launchError_; }

    void closeStandardOutput();
    void closeStandardError();
    void closeStandardInput();

    // Writes all of data to standard input (blocking); false when the child closed it.
    bool writeStandardInput(const QByteArray& data);

    // Reaps the child if it has exited; true once it has been reaped.
    bool tryReap();
    // Blocks until the child has exited and reaps it.
    void waitForExit();
    bool hasExited() const { return exited_; }
    // The exit status for a normal exit, the signal number for a child ended by a signal.
    int exitCode() const { return exitCode_; }
    bool endedBySignal() const { return endedBySignal_; }

    // Sends a signal to the child's whole process group (the child and everything it started
    // that stayed in the group). Safe while the child is unreaped or its group still has members.
    static void signalGroup(pid_t group, int signal);

    // A French/English description of a launch error, in the manner of the platform's messages.
    static QString describeLaunchError(const QString& executable, int error);

private:
    void recordStatus(int status);

    pid_t pid_ = -1;
    int stdout_ = -1;
    int stderr_ = -1;
    int stdin_ = -1;
    int pidfd_ = -1;
    int launchError_ = 0;
    bool exited_ = false;
    bool endedBySignal_ = false;
    int exitCode_ = 0;
};

}  // namespace velmoras
