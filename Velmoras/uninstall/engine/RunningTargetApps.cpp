/*
 * Decides whether an installed application is running and which processes belong to it. There are
 * two routes: the identity sets answer yes or no for a whole process list, while RunningAppTarget
 * is compared with one process at a time to pick those to act on. Both bring ids, names and paths
 * to the same trimmed or cleaned lower-case form before comparing. The routes differ in reach,
 * since only the second honours excluded pids and looks at executables inside the target's folder.
 */
#include "Velmoras/uninstall/engine/RunningTargetApps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QString lowered(const QString& text) { return text.trimmed().toLower(); }

bool isFormula(const QString& loweredID) { return loweredID.startsWith(homebrewFormulaBundlePrefix); }

// The parent pid of a process (field 4 of /proc/PID/stat, after the command name), or 0.
qint64 parentPid(qint64 pid) {
    QFile file(u"/proc/%1/stat"_s.arg(pid));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray stat = file.read(4096);
    // The command name may itself hold spaces and parentheses, so the fields are counted from the
    // last ")". For "42 (a) b) S 7 1", the text after it splits into "S" and "7", and the parent
    // is 7.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0) return 0;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

}  // namespace

QString standardizedPath(const QString& path) {
    // A blank path becomes empty, which callers test for. The cleaning works on the text alone, so
    // symbolic links are not resolved.
    if (path.trimmed().isEmpty()) return QString();
    QString cleaned = QDir::cleanPath(path);
    return cleaned;
}

QString runningAppBundleID(const RunningApplication& app) {
    if (app.flatpakAppId && !app.flatpakAppId->isEmpty()) return *app.flatpakAppId;
    if (!app.desktopEntryId) return QString();
    QString id = *app.desktopEntryId;
    if (id.endsWith(u".desktop"_s)) id.chop(8);
    return id;
}

QString runningAppLocalizedName(const RunningApplication& app) {
    return app.displayName && !app.displayName->trimmed().isEmpty() ? *app.displayName : app.name;
}

RunningAppIdentitySets runningAppIdentitySets(const QList<RunningApplication>& running) {
    RunningAppIdentitySets sets;
    for (const RunningApplication& app : running) {
        // Background processes are left out here, but runningAppMatchesTarget accepts them.
        if (app.pid < 1 || !app.regular) continue;
        if (const QString id = lowered(runningAppBundleID(app)); !id.isEmpty()) sets.bundleIDs.insert(id);
        // No bundle here: an application is a program, its path is its executable's.
        if (const QString name = lowered(runningAppLocalizedName(app)); !name.isEmpty()) sets.names.insert(name);
    }
    return sets;
}

bool isInstalledAppRunning(const InstalledApp& app, const RunningAppIdentitySets& sets) {
    const QString id = lowered(app.bundleID);
    // A formula's id is skipped, yet the formula can still be found through its name below.
    if (!id.isEmpty() && !isFormula(id) && sets.bundleIDs.contains(id)) return true;
    const QString path = standardizedPath(app.path).toLower();
    if (!path.isEmpty() && sets.bundlePaths.contains(path)) return true;
    const QString name = lowered(app.name);
    return !name.isEmpty() && sets.names.contains(name);
}

RunningAppTarget RunningAppTarget::of(const InstalledApp& app) {
    return RunningAppTarget{lowered(app.bundleID), standardizedPath(app.path).toLower(), lowered(app.name)};
}

bool runningAppMatchesTarget(const RunningApplication& app, const QSet<qint64>& excludedPids, const RunningAppTarget& target) {
    if (app.pid < 1 || excludedPids.contains(app.pid)) return false;
    if (!target.bundleID.isEmpty() && !isFormula(target.bundleID) && lowered(runningAppBundleID(app)) == target.bundleID)
        return true;
    const QString executable = standardizedPath(app.executablePath).toLower();
    // The added separator keeps "/opt/foo" from claiming "/opt/foobar/run".
    if (!executable.isEmpty() && !target.path.isEmpty() && target.path != u"/"_s &&
        executable.startsWith(target.path + u'/'))
        return true;
    if (target.name.isEmpty()) return false;
    return lowered(runningAppLocalizedName(app)) == target.name;
}

QList<RunningApplication> runningApplicationsForApp(const InstalledApp& app, const QList<RunningApplication>& running,
                                                    const QSet<qint64>& excludedPids) {
    const RunningAppTarget target = RunningAppTarget::of(app);
    QList<RunningApplication> matching;
    for (const RunningApplication& process : running)
        if (runningAppMatchesTarget(process, excludedPids, target)) matching.append(process);
    return matching;
}

QSet<qint64> ownProcessLineage() {
    QSet<qint64> lineage;
    qint64 pid = QCoreApplication::applicationPid();
    // Climbing ends when the parent is 0, which is what init has and what a failed read gives. The
    // contains test ends the loop should a pid come up twice.
    while (pid > 0 && !lineage.contains(pid)) {
        lineage.insert(pid);
        pid = parentPid(pid);
    }
    return lineage;
}

}  // namespace velmoras
