#pragma once

#include "Velmoras/core/shell/CommandResult.h"
#include "Velmoras/monitor/engine/StartupItemRules.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace velmoras::monitor {

// Runs one program without a shell, with a time limit in seconds (ShellExecutor::runProcessSync).
using StartupProgramRunner = std::function<CommandResult(const QString& program, const QStringList& arguments, double seconds)>;

// The startup-items audit of one system. audit() blocks: call it off the main thread. It only
// reads; switching an item off or on is the separate setItemEnabled().
class StartupItemsAuditor {
public:
    virtual ~StartupItemsAuditor() = default;
    virtual QList<StartupItem> audit() = 0;
    // Switches an item off (enabled false) or back on; the error text on failure.
    virtual std::optional<QString> setItemEnabled(const StartupItem& item, bool enabled) = 0;
};

// macOS: the launchd property lists of the user's and the system's LaunchAgents and
// LaunchDaemons, the application bundles' identifiers, `ps` and `lsof`.
struct MacStartupItemsOptions {
    QString home;  // the user's home folder
    StartupProgramRunner run;
};
class MacStartupItemsAuditor final : public StartupItemsAuditor {
public:
    explicit MacStartupItemsAuditor(MacStartupItemsOptions options);
    QList<StartupItem> audit() override;
    std::optional<QString> setItemEnabled(const StartupItem& item, bool enabled) override;

private:
    MacStartupItemsOptions options_;
};

// One process of the Linux audit's table, read from /proc/<pid>.
struct LinuxStartupProcess {
    qint64 pid = 0;
    quint64 startTime = 0;  // clock ticks after boot
    qint64 uid = -1;        // the real user id
    QString executable;     // the exe link, without " (deleted)"; empty when unreadable
    QStringList commandLine;
    QString cgroup;         // the control-group path ("/user.slice/…/app.slice/foo.service")
    qint64 memoryMB = 0;
    double cpuPercent = 0;
};

// The process a Linux candidate stands for: one started from that very item, never another run
// of the same program; of several, the oldest (the one the session started).
// - A unit: a process in the unit's own control group; a user unit's under the user manager of
//   `userId`, a system unit's outside every user manager. Only on a system without control-group
//   paths does the command line decide, as for an entry.
// - An autostart entry: a process of `userId` in the unit or scope the session made for the
//   entry ("app-<id>@autostart.service", "app-gnome-<id>-<pid>.scope", …); else one of `userId`
//   whose whole command line is the entry's as its launcher runs it (the candidate's
//   `commandLine`; its first word may be the program's path), or, for a script, that line after
//   the interpreter of its "#!" line.
std::optional<StartupProcess> matchLinuxStartupProcess(const StartupCandidate& candidate, bool systemUnit,
                                                       const QList<LinuxStartupProcess>& processes, qint64 userId);

// Linux: the XDG autostart entries (the user's folder first: a user entry of the same name
// replaces the system's) and the enabled systemd units, matched against /proc. Every autostart
// entry the session starts and every enabled user unit is listed, running or not; a system unit
// only when it deserves attention.
struct LinuxStartupItemsOptions {
    QString configHome;               // XDG_CONFIG_HOME (~/.config)
    QStringList configDirs;           // XDG_CONFIG_DIRS (/etc/xdg)
    QStringList applicationFolders;   // where installed desktop entries live
    QStringList userUnitFolders;      // systemd user unit search path, the user's own first
    QStringList systemUnitFolders;    // systemd system unit search path, /etc first
    QStringList executableSearchPath; // PATH
    QStringList currentDesktops;      // XDG_CURRENT_DESKTOP: entries of other desktops are not this session's
    QString procRoot = QStringLiteral("/proc");
    qint64 userId = -1;  // whose processes are matched; -1: the current user's
    // The user units this application disabled, to list them for switching back on.
    std::function<QStringList()> disabledUserUnits;
    std::function<void(const QStringList&)> setDisabledUserUnits;
    // Runs systemctl (program, arguments).
    StartupProgramRunner run;

    // The current user's folders and paths (XDG variables, PATH, the standard unit folders).
    static LinuxStartupItemsOptions forCurrentUser();
};
class LinuxStartupItemsAuditor final : public StartupItemsAuditor {
public:
    explicit LinuxStartupItemsAuditor(LinuxStartupItemsOptions options);
    QList<StartupItem> audit() override;
    // An autostart entry is switched off by a "Hidden=true" entry of the same name in the user's
    // autostart folder (a system file is never edited) and back on by undoing exactly that; a
    // user unit through `systemctl --user disable` / `enable`. Shared units cannot be switched.
    std::optional<QString> setItemEnabled(const StartupItem& item, bool enabled) override;

    QList<LinuxStartupProcess> readProcessTable() const;
    std::optional<qint64> openFileCount(qint64 pid) const;

private:
    QString userAutostartFolder() const;
    std::optional<QString> setAutostartEnabled(const QString& fileName, const QString& label, bool enabled);
    std::optional<QString> setUserUnitEnabled(const QString& unit, bool enabled);

    LinuxStartupItemsOptions options_;
};

// The desktop-entry and unit-file readings the Linux audit uses.
struct DesktopEntryFields {
    QString name;
    QString frenchName;  // Name[fr], else Name[fr_FR]; empty when the entry has neither
    QString exec;  // as written: desktopExecProgram undoes its escapes and quoting
    QString tryExec;
    bool hidden = false;
    bool autostartDisabled = false;  // X-GNOME-Autostart-enabled=false
    bool ourOverride = false;        // a whole entry this application wrote to switch one off
    bool ourHidden = false;          // a user entry this application marked hidden
    QStringList onlyShowIn;          // the desktops that start it (none: every desktop)
    QStringList notShowIn;           // the desktops that do not
    bool hiddenUnderSystemd = false; // X-GNOME-HiddenUnderSystemd: a GNOME session starts a unit instead
};
// Whether the session of the desktops `current` (XDG_CURRENT_DESKTOP) starts the entry.
bool startsInSession(const DesktopEntryFields& entry, const QStringList& current);
// The [Desktop Entry] group of a desktop file; no value when it has none.
std::optional<DesktopEntryFields> parseDesktopEntry(const QByteArray& bytes);
// What a launcher starts: the program file (as written: a bare name is looked up in PATH) and
// the command line the process is given, its first word included.
struct StartupCommand {
    QString program;
    QStringList commandLine;
};
// An Exec= value by the desktop-entry quoting rules as a launcher runs it with no file: field
// codes dropped, "%%" as "%", an `env VAR=value` wrapper replaced by the program it runs.
StartupCommand desktopExecCommand(const QString& exec);
// The first ExecStart= of a unit file, without its prefix characters (@-:+!); with "@", the
// second word is the process's first.
StartupCommand unitExecCommand(const QByteArray& unitFile);
QString desktopExecProgram(const QString& exec);
QString unitExecProgram(const QByteArray& unitFile);
// The interpreter and its argument of a "#!" first line; empty for anything else.
QStringList interpreterLineOf(const QByteArray& head);
// The path of the unified control-group hierarchy in a /proc/<pid>/cgroup text (the systemd
// hierarchy's on a legacy layout); empty when there is none.
QString controlGroupPath(const QByteArray& cgroupFile);
// A unit name that may go to systemctl ("name.service", "name@instance.service").
bool isValidUnitName(const QString& unit);
// The user autostart file's text switched off / back on; no value when nothing changes.
std::optional<QByteArray> hideDesktopEntryText(const QByteArray& bytes);
std::optional<QByteArray> unhideDesktopEntryText(const QByteArray& bytes);

}  // namespace velmoras::monitor
