/*
 * Lists the user's heaviest processes and, on request, asks chosen ones to stop with SIGTERM,
 * measuring available memory and swap before and after. The preview filters, sorts and cuts the
 * running applications, then stores the rows it proposed under a mutex; the run and its
 * description look pids up in that stored list, so a preview has to come before a run that is to
 * signal anything. Protection is tested in both passes against process names and this
 * application's own ancestry. Progress, results and errors leave the run as lines, sent live to
 * the handler and joined into the final result.
 */
#include "Velmoras/monitor/engine/LinuxMemoryOptimizer.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/monitor/engine/RAMOptimizationProtocol.h"
#include "Velmoras/monitor/engine/SysfsFiles.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras::monitor {

namespace {

// The "kB" figure of one meminfo or status line ("MemAvailable:  123 kB").
std::optional<qint64> kilobytesOf(const QByteArray& text, QByteArrayView key) {
    // Scans line by line and demands a colon right after the key, so a longer field that merely
    // starts with the key does not match. "VmRSS:   5120 kB" is simplified to "5120 kB" and gives
    // 5120. The first matching line decides: if its figure is negative or not a number the result
    // is absent, and later lines are not tried.
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype end = text.indexOf('\n', at);
        const QByteArray line = text.mid(at, (end < 0 ? text.size() : end) - at);
        at = end < 0 ? text.size() : end + 1;
        if (!line.startsWith(key) || line.size() <= key.size() || line.at(key.size()) != ':') continue;
        const QList<QByteArray> parts = line.mid(key.size() + 1).simplified().split(' ');
        bool ok = false;
        const qint64 value = parts.value(0).toLongLong(&ok);
        if (ok && value >= 0) return value;
        return std::nullopt;
    }
    return std::nullopt;
}

// Fields 4 (parent) and 6 (session) of /proc/<pid>/stat.
struct Lineage {
    qint64 parent = 0;
    qint64 session = 0;
};
std::optional<Lineage> lineageOf(const QString& procRoot, qint64 pid) {
    const auto stat = sysfs::readFile(procRoot + u'/' + QString::number(pid) + u"/stat"_s, 4096);
    if (!stat) return std::nullopt;
    // The process name sits in parentheses and may itself hold blanks or ")", so counting starts
    // after the last one. For "42 (a) b) S 7 42 40" the pieces are S, 7, 42, 40: parent 7 at index
    // 1, session 40 at index 3.
    const qsizetype close = stat->lastIndexOf(')');
    if (close < 0) return std::nullopt;
    const QList<QByteArray> f = stat->mid(close + 1).simplified().split(' ');
    if (f.size() < 4) return std::nullopt;  // state, ppid, pgrp, session
    bool okParent = false, okSession = false;
    Lineage out{f[1].toLongLong(&okParent), f[3].toLongLong(&okSession)};
    if (!okParent || !okSession) return std::nullopt;
    return out;
}

QString nameOf(const RunningApplication& app) {
    return app.name.isEmpty() ? app.commandName : app.name;
}

QString commandOf(const RunningApplication& app) {
    return app.commandLine.isEmpty() ? app.executablePath : app.commandLine.join(u' ');
}

QString processText(const RunningApplication& app) {
    return nameOf(app) + u" (PID "_s + QString::number(app.pid) + u')';
}

}  // namespace

// Without MemAvailable there is no result, while missing swap fields count as 0, so a machine
// without swap still gets figures. The kB values become bytes for memory and rounded MB for swap:
// a total of 2097152 kB with 1572864 kB free leaves 524288 kB, which is 512 MB. The subtraction is
// floored at 0.
std::optional<MemoryFigures> parseMemoryFigures(const QByteArray& meminfo) {
    const auto available = kilobytesOf(meminfo, "MemAvailable");
    if (!available) return std::nullopt;
    MemoryFigures out;
    out.availableBytes = *available * 1024;
    const qint64 swapTotal = kilobytesOf(meminfo, "SwapTotal").value_or(0);
    const qint64 swapFree = kilobytesOf(meminfo, "SwapFree").value_or(0);
    out.swapUsedMB = std::llround(static_cast<double>(std::max<qint64>(0, swapTotal - swapFree)) / 1024.0);
    return out;
}

LinuxMemoryOptimizer::LinuxMemoryOptimizer(std::shared_ptr<RunningApplications> applications, LinuxMemoryOptimizerOptions options)
    : applications_(std::move(applications)), options_(std::move(options)) {
    // Resolved once here, so that the ancestry walk starts from a real pid.
    if (options_.selfPid <= 0) options_.selfPid = ::getpid();
}

// The name is lowered before the lookup, so entries in both lists must be written in lower case or
// they can never match. "Xorg" is caught by the exact set, "gsd-power" by the "gsd-" prefix.
bool LinuxMemoryOptimizer::isSessionProcessName(const QString& name) {
    static const QSet<QString> exact{
        u"systemd"_s,        u"(sd-pam)"_s,     u"dbus-daemon"_s,     u"dbus-broker"_s,       u"dbus-broker-launch"_s,
        u"pipewire"_s,       u"pipewire-pulse"_s, u"wireplumber"_s,   u"pulseaudio"_s,        u"gnome-shell"_s,
        u"gnome-session-binary"_s, u"gnome-session"_s, u"mutter"_s,   u"kwin_wayland"_s,      u"kwin_x11"_s,
        u"plasmashell"_s,    u"ksmserver"_s,    u"kded5"_s,           u"kded6"_s,             u"xwayland"_s,
        u"xorg"_s,           u"x"_s,            u"sway"_s,            u"weston"_s,            u"hyprland"_s,
        u"xfwm4"_s,          u"xfce4-session"_s, u"xfce4-panel"_s,    u"cinnamon"_s,          u"cinnamon-session"_s,
        u"marco"_s,          u"mate-session"_s, u"budgie-wm"_s,       u"lxqt-session"_s,      u"openbox"_s,
        u"gdm"_s,            u"gdm-x-session"_s, u"gdm-wayland-session"_s, u"sddm"_s,          u"lightdm"_s,
        u"velmora"_s,        u"velmoras"_s,     u"login"_s,           u"sshd"_s,              u"gnome-keyring-daemon"_s,
    };
    const QString n = name.toLower();
    if (exact.contains(n)) return true;
    static const QStringList prefixes{u"xdg-desktop-portal"_s, u"xdg-document-portal"_s, u"xdg-permission-store"_s,
                                      u"at-spi"_s, u"gsd-"_s, u"gvfs"_s, u"ibus"_s, u"evolution-"_s};
    return std::any_of(prefixes.begin(), prefixes.end(), [&n](const QString& p) { return n.startsWith(p); });
}

// Follows parent links upwards from this application. With self 500, session 300, parent 400 and
// 400's parent 1, the set is 0, 1, 300, 400 and 500. An unreadable stat file ends the walk but
// keeps the pids gathered so far.
QSet<qint64> LinuxMemoryOptimizer::protectedPids() const {
    QSet<qint64> out{0, 1, options_.selfPid};
    // This application's parents up to the first process, and its session leader.
    qint64 pid = options_.selfPid;
    // The depth limit guarantees an end even if the parent links, read one at a time while
    // processes come and go, were to form a loop.
    for (int depth = 0; depth < 64 && pid > 1; ++depth) {
        const auto lineage = lineageOf(options_.procRoot, pid);
        if (!lineage) break;
        // Only the first step looks at the session: the leader wanted is that of this application,
        // not those of its ancestors.
        if (depth == 0 && lineage->session > 0) out.insert(lineage->session);
        out.insert(lineage->parent);
        pid = lineage->parent;
    }
    return out;
}

// One match is enough: the pid, either of the two names, or the file name of the executable. The
// pid set is passed in so that a loop over many processes walks the ancestry once.
bool LinuxMemoryOptimizer::isProtected(const RunningApplication& app, const QSet<qint64>& protectedPids) const {
    if (app.pid <= 1 || protectedPids.contains(app.pid)) return true;
    return isSessionProcessName(app.name) || isSessionProcessName(app.commandName) ||
           (!app.executablePath.isEmpty() && isSessionProcessName(QFileInfo(app.executablePath).fileName()));
}

std::optional<qint64> LinuxMemoryOptimizer::residentKB(qint64 pid) const {
    const auto status = sysfs::readFile(options_.procRoot + u'/' + QString::number(pid) + u"/status"_s, 16384);
    if (!status) return std::nullopt;
    return kilobytesOf(*status, "VmRSS");
}

std::optional<MemoryFigures> LinuxMemoryOptimizer::measure() const {
    const auto meminfo = sysfs::readFile(options_.procRoot + u"/meminfo"_s, 65536);
    if (!meminfo) return std::nullopt;
    return parseMemoryFigures(*meminfo);
}

void LinuxMemoryOptimizer::pause(int milliseconds) const {
    if (options_.sleep)
        options_.sleep(milliseconds);
    else
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

// Builds the proposal and replaces the list that run() accepts pids from. Each call overwrites the
// previous list, even with an empty one, so pids shown by an older preview are refused unless they
// are proposed again.
CommandResult LinuxMemoryOptimizer::preview() {
    const QSet<qint64> kept = protectedPids();
    QList<Listed> rows;
    for (const RunningApplication& app : applications_->list()) {
        if (isProtected(app, kept)) continue;
        const auto kb = residentKB(app.pid);
        if (!kb) continue;  // ended meanwhile, or a kernel thread without memory
        rows.append({app, *kb});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Listed& a, const Listed& b) { return a.residentKB > b.residentKB; });
    // The cut comes before the size threshold, so the limit bounds the processes examined and
    // fewer lines may come out. With the defaults, the 30 largest are kept and those under 262144
    // kB are then skipped; one of exactly that size stays.
    if (rows.size() > options_.examinedLimit) rows.resize(options_.examinedLimit);

    QStringList lines;
    QHash<qint64, Listed> listed;
    for (const Listed& row : std::as_const(rows)) {
        if (row.residentKB < options_.minimumResidentKB) continue;
        lines.append(ramPreviewLine(row.app.pid, row.residentKB / 1024, nameOf(row.app), commandOf(row.app)));
        listed.insert(row.app.pid, row);
    }
    {
        // The new list is built outside the lock and moved in whole, so another thread sees either
        // the old proposal or the new one, never a partial one.
        const QMutexLocker lock(&mutex_);
        listed_ = std::move(listed);
    }
    return CommandResult{0, lines.join(u'\n'), {}};
}

// Names pids through the latest preview; one that is not in it appears as a bare "PID 123", and
// run() would skip it.
QString LinuxMemoryOptimizer::runDescription(const QList<qint64>& pids) const {
    const QMutexLocker lock(&mutex_);
    QStringList targets;
    for (qint64 pid : pids) {
        const auto it = listed_.constFind(pid);
        targets.append(it == listed_.constEnd() ? u"PID "_s + QString::number(pid) : processText(it->app));
    }
    const QString head = pickLocalized(u"Processus à arrêter (SIGTERM) : "_s, u"Processes to stop (SIGTERM): "_s);
    return head + (targets.isEmpty() ? pickLocalized(u"aucun"_s, u"none"_s) : targets.join(u", "_s));
}

// Emits its markers in a fixed order with rising progress, from 0.12 to 1.0. Only a failed memory
// measurement gives exit code 1; pids that are skipped, refused or replaced add error lines but
// still end with code 0.
CommandResult LinuxMemoryOptimizer::run(const QList<qint64>& pids, bool dryRun, const OptimizerLineHandler& onLine) {
    QStringList output;
    QStringList errors;
    // Every line goes through here, so the live handler and the returned text carry the same lines
    // in the same order. The handler may be empty.
    const auto emitLine = [&](const QString& line, bool isError = false) {
        (isError ? errors : output).append(line);
        if (onLine) onLine(line, isError);
    };
    const auto marker = [&](QStringView key, const QString& value) { emitLine(ramMarkerLine(key, value)); };
    const auto unavailableStep = [&](const QString& fr, const QString& en) {
        emitLine(pickLocalized(fr + u" : indisponible sur ce système"_s, en + u": unavailable on this system"_s));
    };
    const auto failure = [&](int code) { return CommandResult{code, output.join(u'\n'), errors.join(u'\n')}; };
    const QString measureError = pickLocalized(u"Lecture de la mémoire impossible (/proc/meminfo)."_s,
                                               u"Unable to read the memory figures (/proc/meminfo)."_s);

    const auto before = measure();
    marker(u"PROGRESS", u"0.12"_s);
    marker(u"STATUS", u"MEASURE_BEFORE"_s);
    if (!before) {
        emitLine(measureError, true);
        return failure(1);
    }
    marker(u"BEFORE", QString::number(before->availableBytes));
    marker(u"SWAP_BEFORE", QString::number(before->swapUsedMB));

    marker(u"PROGRESS", u"0.20"_s);
    marker(u"STATUS", u"CLOSE_HIDDEN_INACTIVE_APPS"_s);
    unavailableStep(u"Fermeture des apps cachées et minimisées"_s, u"Closing hidden and minimised apps"_s);
    marker(u"PROGRESS", u"0.36"_s);
    marker(u"STATUS", u"CLOSE_IDLE_OPEN_APPS"_s);
    unavailableStep(u"Fermeture des apps inactives"_s, u"Closing idle apps"_s);

    marker(u"PROGRESS", u"0.52"_s);
    marker(u"STATUS", u"STOP_HEAVY_USER_PROCESSES"_s);
    QHash<qint64, Listed> listed;
    {
        // Works on a copy so the mutex is free during the signals and pauses. QMutex is not
        // recursive: a line handler that called runDescription() while the lock was held here
        // would deadlock.
        const QMutexLocker lock(&mutex_);
        listed = listed_;
    }
    // Computed afresh instead of reusing the preview's set, because a process gets a new parent
    // when its old one ends.
    const QSet<qint64> kept = protectedPids();
    QSet<qint64> done;
    for (qint64 pid : pids) {
        // A repeated pid is handled once, so {500, 500} sends one signal. Pids of 1 or less are
        // dropped without a message; this matters because kill(2) gives 0 and negative numbers a
        // meaning of process groups or broadcast.
        if (pid <= 1 || done.contains(pid)) continue;
        done.insert(pid);
        const auto it = listed.constFind(pid);
        if (it == listed.constEnd()) {
            emitLine(pickLocalized(u"PID %1 ignoré : absent de la liste proposée."_s, u"PID %1 skipped: not in the proposed list."_s)
                         .arg(pid), true);
            continue;
        }
        const RunningApplication& app = it->app;
        if (isProtected(app, kept)) {
            emitLine(pickLocalized(u"Processus protégé, ignoré : "_s, u"Protected process, skipped: "_s) + processText(app), true);
            continue;
        }
        // The dry run passes the same list and protection checks as a real one, then stops short
        // of the signal and its pause.
        if (dryRun) {
            emitLine(u"[DRY-RUN] SIGTERM "_s + processText(app));
            continue;
        }
        // Hands over the whole record from the preview and not just the number, since a pid may
        // have been reused since then; the `replaced` result reports that case.
        switch (applications_->terminate(app)) {
            case RunningApplicationSignalResult::delivered:
                emitLine(pickLocalized(u"Signal d'arrêt envoyé : "_s, u"Stop signal sent: "_s) + processText(app));
                break;
            case RunningApplicationSignalResult::gone:
                emitLine(pickLocalized(u"Déjà terminé : "_s, u"Already ended: "_s) + processText(app));
                break;
            case RunningApplicationSignalResult::replaced:
                emitLine(pickLocalized(u"PID %1 désigne maintenant un autre processus : rien n'est envoyé."_s,
                                       u"PID %1 now names another process: nothing sent."_s).arg(pid), true);
                break;
            case RunningApplicationSignalResult::notPermitted:
                emitLine(pickLocalized(u"Arrêt refusé par le système : "_s, u"Stop refused by the system: "_s) + processText(app), true);
                break;
            case RunningApplicationSignalResult::failed:
                emitLine(pickLocalized(u"Arrêt impossible : "_s, u"Unable to stop: "_s) + processText(app), true);
                break;
        }
        pause(80);
    }
    // SIGTERM only asks a process to end, so memory is not yet released when the signal returns.
    // The wait and the flush come before the second measurement; a dry run changed nothing and
    // goes straight to it.
    if (!dryRun) {
        pause(1000);
        if (options_.flush)
            options_.flush();
        else
            ::sync();
    }
    unavailableStep(u"Purge de la mémoire"_s, u"Memory purge"_s);

    marker(u"PROGRESS", u"0.86"_s);
    marker(u"STATUS", u"MEASURE_AFTER"_s);
    const auto after = measure();
    // Signals may already have been sent at this point, so code 1 does not mean that nothing was
    // stopped; the output gathered so far is returned with it.
    if (!after) {
        emitLine(measureError, true);
        return failure(1);
    }
    marker(u"AFTER", QString::number(after->availableBytes));
    marker(u"SWAP_AFTER", QString::number(after->swapUsedMB));
    marker(u"PROGRESS", u"1.0"_s);
    marker(u"STATUS", u"OPTIMIZATION_COMPLETE"_s);
    return CommandResult{0, output.join(u'\n'), errors.join(u'\n')};
}

}  // namespace velmoras::monitor
