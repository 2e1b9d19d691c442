// ProcRunningApplications: the user's processes read from /proc.
#include "Velmoras/platform/RunningApplications.h"
#include "Velmoras/platform/RunningApplicationsDesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#include <cerrno>
#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Longer content is cut, not refused, so a huge command line loses its last arguments.
constexpr qint64 maxProcFileBytes = 64 * 1024;
// Larger than the general limit because the launcher's variables can stand anywhere in the
// environment, also behind very long ones.
constexpr qint64 maxEnvironmentBytes = 1024 * 1024;
constexpr quint64 kernelThreadFlag = 0x00200000;  // PF_KTHREAD

// The parts of /proc/PID/stat used here. startTime together with the pid identifies a process,
// since a pid alone is given out again.
struct ProcStat {
    QString commandName;
    char state = '?';
    quint64 flags = 0;
    quint64 startTime = 0;
};

// A zombie (Z) keeps its pid and its /proc folder until its parent collects it, so the folder's
// existence does not prove that the program runs.
bool isEnded(char state) { return state == 'Z' || state == 'X' || state == 'x'; }

std::optional<QByteArray> readProcFile(const QString& path, qint64 maxBytes = maxProcFileBytes) {
    return RunningApplicationsDesktopEntries::readRegularFile(path, maxBytes);
}

// /proc/PID/stat: "pid (comm) state ppid ...". The name may hold spaces and parentheses, so the
// fields are counted from its last ')'.
std::optional<ProcStat> parseStat(const QByteArray& text) {
    // For "42 (a) b) S 1 ..." the name is "a) b" and the fields start at S.
    const qsizetype open = text.indexOf('(');
    const qsizetype close = text.lastIndexOf(')');
    // Also covers a missing ')', whose position is -1.
    if (open < 0 || close < open) return std::nullopt;
    ProcStat stat;
    stat.commandName = QString::fromUtf8(text.mid(open + 1, close - open - 1));
    // simplified() removes the leading blank and the final newline, which would otherwise become
    // empty fields and shift the numbering.
    const QList<QByteArray> fields = text.mid(close + 1).simplified().split(' ');
    // fields[0] is field 3 (state), so field N is fields[N - 3].
    if (fields.size() < 20 || fields[0].size() != 1) return std::nullopt;
    bool flagsOk = false;
    bool startOk = false;
    stat.state = fields[0].at(0);
    stat.flags = fields[9 - 3].toULongLong(&flagsOk);
    stat.startTime = fields[22 - 3].toULongLong(&startOk);
    if (!flagsOk || !startOk) return std::nullopt;
    return stat;
}

// The real user id of the "Uid:" line of /proc/PID/status.
std::optional<quint32> parseUid(const QByteArray& status) {
    for (const QByteArray& line : status.split('\n')) {
        if (!line.startsWith("Uid:")) continue;
        // The line lists the real, effective, saved and file-system ids in that order; the first
        // is taken.
        const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
        bool ok = false;
        const quint32 uid = ids.value(0).toUInt(&ok);
        if (ok) return uid;
        return std::nullopt;
    }
    return std::nullopt;
}

// Empty arguments between others are kept, so "a", "", "b" stays three parts. Empty parts at the
// end are dropped, as the final terminator leaves one. Empty input gives an empty list, by which
// readProcess() recognises a process without a command line.
QStringList splitNulls(const QByteArray& bytes) {
    QStringList parts;
    for (const QByteArray& part : bytes.split('\0')) parts.append(QString::fromUtf8(part));
    while (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
    return parts;
}

QString readLink(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    QByteArray buffer(4096, Qt::Uninitialized);
    const ssize_t length = ::readlink(native.constData(), buffer.data(), size_t(buffer.size()));
    // readlink cuts silently and adds no terminator, so a result that fills the buffer may be
    // incomplete and is treated like a failure.
    if (length <= 0 || length >= buffer.size()) return {};
    return QFile::decodeName(buffer.left(length));
}

// Requires a dot, so "org.example.App" passes and "app" does not. readProcess() uses the refusal,
// which covers the empty string, as the signal to try the cgroup instead.
bool isFlatpakAppId(const QString& id) {
    if (id.isEmpty() || id.size() > 255 || !id.contains(u'.')) return false;
    return std::all_of(id.cbegin(), id.cend(), [](QChar c) {
        return c.isLetterOrNumber() || c == u'.' || c == u'_' || c == u'-';
    });
}

// "name=" of the [Application] group of a sandbox's /.flatpak-info.
QString flatpakInfoAppId(const QByteArray& info) {
    // A name= key counts only inside its group; the flag falls again at the next header.
    bool inApplication = false;
    for (const QByteArray& rawLine : info.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inApplication = line == "[Application]";
            continue;
        }
        if (inApplication && line.startsWith("name=")) return QString::fromUtf8(line.mid(5).trimmed());
    }
    return {};
}

// Undoes systemd's unit-name escaping ("\x2d" for '-').
QString unescapeUnitName(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Needs two digits after the x, so a shortened escape at the end stays as it is.
        // "My\x2dApp" becomes "My-App".
        if (text.at(i) == u'\\' && i + 3 < text.size() && text.at(i + 1) == u'x') {
            bool ok = false;
            const int code = text.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out.append(QChar(code));
                // Skips three of the four characters; the loop's own step takes the fourth.
                i += 3;
                continue;
            }
        }
        out.append(text.at(i));
    }
    return out;
}

// The app id of a "app-flatpak-<id>-<number>.scope" unit in /proc/PID/cgroup.
QString cgroupFlatpakAppId(const QByteArray& cgroup) {
    const QString prefix = u"app-flatpak-"_s;
    const QString suffix = u".scope"_s;
    for (const QByteArray& line : cgroup.split('\n')) {
        // A line reads hierarchy:controllers:path, as in "0::/user.slice", so the path starts
        // after the second colon. With fewer than two colons the result is -1 and the line is
        // skipped.
        const qsizetype pathStart = line.indexOf(':', line.indexOf(':') + 1);
        if (pathStart < 0) continue;
        const QStringList segments = QString::fromUtf8(line.mid(pathStart + 1)).split(u'/', Qt::SkipEmptyParts);
        for (const QString& segment : segments) {
            if (!segment.startsWith(prefix) || !segment.endsWith(suffix)) continue;
            QString middle = segment.mid(prefix.size(), segment.size() - prefix.size() - suffix.size());
            // From app-flatpak-org.example.App-1234.scope the middle is "org.example.App-1234",
            // and cutting at the last dash leaves "org.example.App". A tail that is not a number
            // belongs to the id and stays.
            const qsizetype dash = middle.lastIndexOf(u'-');
            if (dash > 0) {
                bool numeric = false;
                middle.mid(dash + 1).toULongLong(&numeric);
                if (numeric) middle.truncate(dash);
            }
            // Unescaped only after the cut: dashes of the id itself are written as \x2d in the
            // unit name, and undoing them earlier would confuse them with the separator.
            const QString id = unescapeUnitName(middle);
            if (isFlatpakAppId(id)) return id;
        }
    }
    return {};
}

QString environmentValue(const QStringList& environment, const QString& key) {
    // The '=' belongs to the prefix, so a search for FOO does not stop at FOOBAR=1. The first
    // match wins, and an unset variable looks the same as an empty one.
    const QString prefix = key + u'=';
    for (const QString& item : environment) {
        if (item.startsWith(prefix)) return item.mid(prefix.size());
    }
    return {};
}

QStringList defaultSearchPath() {
    QStringList folders;
    for (const QString& folder : qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts)) {
        // Relative PATH items depend on the current folder, so they are left out.
        if (QDir::isAbsolutePath(folder)) folders.append(folder);
    }
    return folders;
}

int pidfdOpen(qint64 pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
#else
    // Same failure as on a kernel that lacks the call, which sendChecked() answers by falling back
    // to kill().
    errno = ENOSYS;
    return -1;
#endif
}

int pidfdSendSignal(int pidfd, int signal) {
#ifdef SYS_pidfd_send_signal
    return static_cast<int>(::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0));
#else
    errno = ENOSYS;
    return -1;
#endif
}

// Expects a saved errno value, with 0 for success.
RunningApplicationSignalResult resultOfErrno(int error) {
    if (error == 0) return RunningApplicationSignalResult::delivered;
    if (error == ESRCH) return RunningApplicationSignalResult::gone;
    if (error == EPERM) return RunningApplicationSignalResult::notPermitted;
    return RunningApplicationSignalResult::failed;
}

}  // namespace

ProcRunningApplications::ProcRunningApplications() : ProcRunningApplications(ProcRunningApplicationsOptions{}) {}

ProcRunningApplications::ProcRunningApplications(QString procRoot)
    : ProcRunningApplications([&] {
          ProcRunningApplicationsOptions options;
          options.procRoot = std::move(procRoot);
          return options;
      }()) {}

ProcRunningApplications::ProcRunningApplications(ProcRunningApplicationsOptions options)
    : options_(std::move(options)) {
    // Must come before the comparison below, so that "/proc/" is recognised as the real tree too.
    options_.procRoot = QDir::cleanPath(options_.procRoot);
    realProc_ = options_.procRoot == u"/proc"_s;
    // Processes of other users are neither listed nor signalled; the option replaces the caller's
    // own id.
    uid_ = options_.uid.value_or(static_cast<quint32>(::getuid()));
    QStringList folders = options_.applicationFolders.value_or(
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation));
    QStringList searchPath = options_.executableSearchPath.value_or(defaultSearchPath());
    entries_ = std::make_unique<RunningApplicationsDesktopEntries>(std::move(folders), std::move(searchPath));
}

ProcRunningApplications::~ProcRunningApplications() = default;

QList<RunningApplication> ProcRunningApplications::list() {
    // Done once for the whole list; readProcess() relies on it and does not refresh by itself.
    entries_->refresh();
    QList<qint64> pids;
    const QStringList names = QDir(options_.procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        bool numeric = false;
        const qint64 pid = name.toLongLong(&numeric);
        // Names such as "self" are not numbers, and "+5" would parse as 5, so a leading plus is
        // refused.
        if (numeric && pid > 0 && name.at(0) != u'+') pids.append(pid);
    }
    std::sort(pids.begin(), pids.end());
    QList<RunningApplication> apps;
    for (const qint64 pid : pids) {
        // Processes that end during the walk, or that readProcess() filters out, are simply absent
        // from the result.
        if (std::optional<RunningApplication> app = readProcess(pid)) apps.append(std::move(*app));
    }
    return apps;
}

std::optional<RunningApplication> ProcRunningApplications::read(qint64 pid) {
    if (pid <= 0) return std::nullopt;
    entries_->refresh();
    return readProcess(pid);
}

// Collects one process, or gives no value when it belongs to another user, has ended, is a kernel
// thread, has no command line or changed identity on the way. Callers must have refreshed entries_
// first.
std::optional<RunningApplication> ProcRunningApplications::readProcess(qint64 pid) {
    const QString dir = options_.procRoot + u'/' + QString::number(pid);
    const std::optional<QByteArray> statText = readProcFile(dir + u"/stat"_s);
    const std::optional<QByteArray> statusText = readProcFile(dir + u"/status"_s);
    if (!statText || !statusText) return std::nullopt;
    const std::optional<ProcStat> stat = parseStat(*statText);
    const std::optional<quint32> uid = parseUid(*statusText);
    if (!stat || !uid || *uid != uid_) return std::nullopt;
    if (isEnded(stat->state) || (stat->flags & kernelThreadFlag) != 0) return std::nullopt;

    RunningApplication app;
    app.pid = pid;
    app.uid = *uid;
    app.startTime = stat->startTime;
    // An unreadable file counts as an empty one and ends in the check below.
    app.commandLine = splitNulls(readProcFile(dir + u"/cmdline"_s).value_or(QByteArray()));
    if (app.commandLine.isEmpty()) return std::nullopt;  // a kernel thread or an exiting process
    const std::optional<QByteArray> comm = readProcFile(dir + u"/comm"_s);
    // The file ends with a newline, which is trimmed; the name from stat serves when the file is
    // unreadable or blank.
    app.commandName = comm ? QString::fromUtf8(comm->trimmed()) : stat->commandName;
    if (app.commandName.isEmpty()) app.commandName = stat->commandName;

    QString exe = readLink(dir + u"/exe"_s);
    const QString deletedSuffix = u" (deleted)"_s;
    // The kernel adds this suffix once the running file was removed or replaced, as an update
    // does. Without cutting it, "/opt/app/run (deleted)" would match no entry by path or name.
    if (exe.endsWith(deletedSuffix)) {
        exe.chop(deletedSuffix.size());
        app.executableDeleted = true;
    }
    app.executablePath = exe;
    if (!exe.isEmpty()) {
        app.name = QFileInfo(exe).fileName();
    } else {
        app.name = app.commandName;
        // The kernel cuts the command name at 15 bytes; the program's own name is whole.
        const QString program = QFileInfo(app.commandLine.first()).fileName();
        // A command name "gnome-terminal-" is exactly 15 long, so an argument program
        // "gnome-terminal-server" that starts with it supplies the full name. A shorter name was
        // not cut and is kept.
        if (app.commandName.size() >= 15 && program.startsWith(app.commandName)) app.name = program;
    }

    // /proc/PID/root leads to the root folder as the process sees it, so this opens the sandbox's
    // own file.
    const std::optional<QByteArray> flatpakInfo =
        RunningApplicationsDesktopEntries::readRegularFile(dir + u"/root/.flatpak-info"_s, maxProcFileBytes);
    QString flatpakId = flatpakInfo ? flatpakInfoAppId(*flatpakInfo) : QString();
    if (!isFlatpakAppId(flatpakId)) flatpakId = cgroupFlatpakAppId(readProcFile(dir + u"/cgroup"_s).value_or(QByteArray()));
    if (!flatpakId.isEmpty()) app.flatpakAppId = flatpakId;

    // The desktop entry: the launcher's word when this is the process it started (its children
    // inherit the variable: a terminal's shells are not the terminal), then the sandbox's app id,
    // then the Exec= lines. A sandboxed executable's path is inside the sandbox, so it is not
    // compared with the host's entries.
    std::optional<RunningApplicationsDesktopEntry> entry;
    const QStringList environment = splitNulls(readProcFile(dir + u"/environ"_s, maxEnvironmentBytes).value_or(QByteArray()));
    const QString launchedFile = environmentValue(environment, u"GIO_LAUNCHED_DESKTOP_FILE"_s);
    const QString launchedPid = environmentValue(environment, u"GIO_LAUNCHED_DESKTOP_FILE_PID"_s);
    // A terminal started as pid 500 carries 500 in the variable; its shell, pid 510, inherits 500
    // and fails the comparison. Without the pid variable the file name is accepted as it is.
    if (!launchedFile.isEmpty() && QDir::isAbsolutePath(launchedFile) &&
        (launchedPid.isEmpty() || launchedPid == QString::number(pid))) {
        const QString id = entries_->idForPath(launchedFile);
        if (id.endsWith(u".desktop"_s)) {
            // Set even if no entry with this id is known. That alone stops the two fallbacks
            // below, so the launcher's word is not replaced by a guess from the executable.
            app.desktopEntryId = id;
            entry = entries_->byId(id);
        }
    }
    if (!app.desktopEntryId && app.flatpakAppId) entry = entries_->byFlatpakAppId(*app.flatpakAppId);
    else if (!app.desktopEntryId && !exe.isEmpty()) entry = entries_->matchExecutable(exe);
    if (entry) {
        app.desktopEntryId = entry->id;
        if (!entry->name.isEmpty()) app.displayName = entry->name;
        if (!entry->icon.isEmpty()) app.iconName = entry->icon;
        app.regular = !entry->noDisplay;
    }

    // The pid may have passed to another process while the files were read.
    const std::optional<QByteArray> statAgain = readProcFile(dir + u"/stat"_s);
    const std::optional<ProcStat> again = statAgain ? parseStat(*statAgain) : std::nullopt;
    // A different start time means the collected values may mix two processes, so they are all
    // discarded.
    if (!again || again->startTime != app.startTime) return std::nullopt;
    return app;
}

// Reads only what tells processes apart. Unlike readProcess() it does not filter by user or state,
// so check() can distinguish an ended process from a replaced one.
ProcRunningApplications::Identity ProcRunningApplications::identityOf(qint64 pid) const {
    const QString dir = options_.procRoot + u'/' + QString::number(pid);
    const std::optional<QByteArray> statText = readProcFile(dir + u"/stat"_s);
    const std::optional<QByteArray> statusText = readProcFile(dir + u"/status"_s);
    if (!statText || !statusText) return {};
    const std::optional<ProcStat> stat = parseStat(*statText);
    const std::optional<quint32> uid = parseUid(*statusText);
    if (!stat || !uid) return {};
    return Identity{true, isEnded(stat->state), stat->startTime, *uid};
}

// Here "delivered" only means that the same process is still there; nothing has been sent. The
// start time and user id must both equal those recorded in app.
RunningApplicationSignalResult ProcRunningApplications::check(const RunningApplication& app) const {
    const Identity identity = identityOf(app.pid);
    if (!identity.exists || identity.ended) return RunningApplicationSignalResult::gone;
    if (identity.startTime != app.startTime || identity.uid != app.uid) return RunningApplicationSignalResult::replaced;
    return RunningApplicationSignalResult::delivered;
}

bool ProcRunningApplications::isRunning(const RunningApplication& app) {
    return app.pid > 0 && check(app) == RunningApplicationSignalResult::delivered;
}

RunningApplicationSignalResult ProcRunningApplications::terminate(const RunningApplication& app) {
    // A process may handle or ignore SIGTERM, so "delivered" does not mean that it has ended.
    return sendChecked(app, SIGTERM);
}

RunningApplicationSignalResult ProcRunningApplications::forceTerminate(const RunningApplication& app) {
    // SIGKILL cannot be caught or ignored, so the program gets no chance to save its work.
    return sendChecked(app, SIGKILL);
}

RunningApplicationSignalResult ProcRunningApplications::sendChecked(const RunningApplication& app, int signal) {
    // 0 and negative pids address process groups, 1 is init: never a listed application.
    if (app.pid <= 1) return RunningApplicationSignalResult::failed;
    // Compared with the uid stored in app; check() later compares that uid with the live process.
    if (app.uid != uid_) return RunningApplicationSignalResult::notPermitted;

    // A supplied sender returns an errno value, 0 for success, and is called only after the
    // identity check. It also works with a procRoot other than /proc.
    if (options_.sendSignal) {
        const RunningApplicationSignalResult state = check(app);
        if (state != RunningApplicationSignalResult::delivered) return state;
        return resultOfErrno(options_.sendSignal(app.pid, signal));
    }
    // Without a sender of its own, a fixture tree's pids are never signalled: they are not real.
    if (!realProc_) return RunningApplicationSignalResult::failed;

    // The pidfd is taken first: once the check shows the same process, the descriptor can only
    // name that process, even if it ends and its pid is given out again before the signal.
    const int pidfd = pidfdOpen(app.pid);
    // Other errors, such as a kernel without pidfd support, leave pidfd negative and lead to
    // kill() below.
    if (pidfd < 0 && errno == ESRCH) return RunningApplicationSignalResult::gone;
    const RunningApplicationSignalResult state = check(app);
    if (state != RunningApplicationSignalResult::delivered) {
        // The descriptor is owned here, so the early return has to close it as well.
        if (pidfd >= 0) ::close(pidfd);
        return state;
    }
    int error = 0;
    if (pidfd >= 0) {
        // errno is saved at once because the close that follows may overwrite it.
        if (pidfdSendSignal(pidfd, signal) != 0) error = errno;
        ::close(pidfd);
    } else if (::kill(static_cast<pid_t>(app.pid), signal) != 0) {
        // kill() reports through errno as well, so both ways of sending share one mapping to a
        // result.
        error = errno;
    }
    return resultOfErrno(error);
}

}  // namespace velmoras
