#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

class RunningApplicationsDesktopEntries;

// One process of the user as the application lists show it. A process is identified by its
// pid together with its start time: a pid alone may be given to another process once the first
// one has ended.
struct RunningApplication {
    qint64 pid = 0;
    quint32 uid = 0;         // the real user id of the process
    quint64 startTime = 0;   // clock ticks after boot (field 22 of /proc/PID/stat)
    QString name;            // the executable's file name, or the kernel's command name
    QString commandName;     // the kernel's command name (/proc/PID/comm, at most 15 bytes)
    QString executablePath;  // empty when it cannot be read
    bool executableDeleted = false;  // the file was removed or replaced since the start
    QStringList commandLine;         // the arguments, the program first
    // The desktop-entry id ("org.gnome.Nautilus.desktop") when it is known, with the entry's
    // Name= and Icon= values.
    std::optional<QString> desktopEntryId;
    std::optional<QString> displayName;
    std::optional<QString> iconName;
    std::optional<QString> flatpakAppId;  // "org.gnome.Calculator" for a Flatpak sandbox
    // An application the user sees (a desktop entry that is shown matches it), as opposed to a
    // helper, an agent or a background program.
    bool regular = false;

    bool operator==(const RunningApplication&) const = default;
};

// What became of a signal to a listed process.
enum class RunningApplicationSignalResult {
    delivered,     // the process is still the listed one and received the signal
    gone,          // the process has ended (no process with that pid, or only its zombie)
    replaced,      // the pid now belongs to another process (start time or owner differ): nothing sent
    notPermitted,  // the system refused the signal, or the process is not the user's
    failed,        // the record is unusable (pid 0 or 1) or no signal can be sent here
};

// The user's running applications. Implementations are thread-safe.
class RunningApplications {
public:
    virtual ~RunningApplications() = default;

    // The processes of the current user, kernel threads and zombies left out (the calling
    // process is in the list).
    virtual QList<RunningApplication> list() = 0;
    // SIGTERM, asking the application to quit.
    virtual RunningApplicationSignalResult terminate(const RunningApplication& app) = 0;
    // SIGKILL.
    virtual RunningApplicationSignalResult forceTerminate(const RunningApplication& app) = 0;
    // Whether the listed process still runs (same pid, start time and owner, not a zombie).
    virtual bool isRunning(const RunningApplication& app) = 0;

    // The processes whose desktop-entry id is `desktopId` (with or without the ".desktop"
    // suffix), or whose Flatpak app id is `desktopId` without the suffix.
    QList<RunningApplication> findByDesktopId(const QString& desktopId);
    // The processes running the executable (symbolic links in `path` resolved).
    QList<RunningApplication> findByExecutable(const QString& path);
    // The processes whose executable lies inside the folder (an application's install folder).
    QList<RunningApplication> findByExecutableIn(const QString& folder);
    // The processes whose name, command name or display name is `name` (case ignored).
    QList<RunningApplication> findByName(const QString& name);

    // The process-wide instance (the /proc one unless replaced); an empty pointer restores it.
    static std::shared_ptr<RunningApplications> current();
    static void setCurrent(std::shared_ptr<RunningApplications> applications);
};

// Where ProcRunningApplications reads and how it signals. The defaults are the system's.
struct ProcRunningApplicationsOptions {
    // Sends a signal; returns 0 or the errno value (ESRCH, EPERM...).
    using SignalSender = std::function<int(qint64 pid, int signal)>;

    QString procRoot = QStringLiteral("/proc");
    std::optional<quint32> uid;  // whose processes are listed; default: the real user id
    // The XDG application folders, most important first; default: the data home's, then the
    // data folders' (XDG_DATA_HOME, XDG_DATA_DIRS).
    std::optional<QStringList> applicationFolders;
    // Where a program named without a folder in an Exec= line is looked up; default: PATH.
    std::optional<QStringList> executableSearchPath;
    // Default: the system's signals (through a pidfd, so the checked process is the one signalled),
    // but only for the real /proc: over any other root, signalling fails unless a sender is given.
    SignalSender sendSignal;
};

// The Linux side: /proc, the desktop entries of the XDG application folders, Flatpak's
// sandbox information. Every signal first checks that the pid still names the listed process.
class ProcRunningApplications final : public RunningApplications {
public:
    ProcRunningApplications();
    explicit ProcRunningApplications(QString procRoot);
    explicit ProcRunningApplications(ProcRunningApplicationsOptions options);
    ~ProcRunningApplications() override;

    QList<RunningApplication> list() override;
    RunningApplicationSignalResult terminate(const RunningApplication& app) override;
    RunningApplicationSignalResult forceTerminate(const RunningApplication& app) override;
    bool isRunning(const RunningApplication& app) override;

    // The record of one process, or no value when it is not listed (other user, kernel thread,
    // zombie, gone).
    std::optional<RunningApplication> read(qint64 pid);

private:
    // What /proc says about a pid now.
    struct Identity {
        bool exists = false;
        bool ended = false;  // a zombie
        quint64 startTime = 0;
        quint32 uid = 0;
    };

    std::optional<RunningApplication> readProcess(qint64 pid);
    Identity identityOf(qint64 pid) const;
    // delivered when the pid still names the listed process, else gone or replaced.
    RunningApplicationSignalResult check(const RunningApplication& app) const;
    RunningApplicationSignalResult sendChecked(const RunningApplication& app, int signal);

    ProcRunningApplicationsOptions options_;
    quint32 uid_ = 0;
    bool realProc_ = false;
    std::unique_ptr<RunningApplicationsDesktopEntries> entries_;
};

}  // namespace velmoras
