/*
 * Holds the searches shared by the implementations of the process list, and the process-wide
 * instance. Each search takes a fresh list() and keeps the matching records, so a result is a
 * snapshot and a process in it may have ended since. An empty search term gives an empty result
 * without listing anything.
 */
#include "Velmoras/platform/RunningApplications.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QMutex currentMutex;
std::shared_ptr<RunningApplications>& currentSlot() {
    static std::shared_ptr<RunningApplications> slot;
    return slot;
}

// canonicalFilePath is empty for a path that does not exist, such as a program deleted while it
// runs; the cleaned path then still allows a comparison by text.
QString canonicalOrClean(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

template <typename Predicate>
QList<RunningApplication> filtered(QList<RunningApplication> apps, Predicate keep) {
    apps.removeIf([&](const RunningApplication& app) { return !keep(app); });
    return apps;
}

}  // namespace

QList<RunningApplication> RunningApplications::findByDesktopId(const QString& desktopId) {
    if (desktopId.isEmpty()) return {};
    const QString suffix = u".desktop"_s;
    // Both forms are derived from either spelling: "org.gnome.Calculator" and
    // "org.gnome.Calculator.desktop" search alike, the long form against entry ids and the bare
    // one against Flatpak ids.
    const QString withSuffix = desktopId.endsWith(suffix) ? desktopId : desktopId + suffix;
    const QString bare = withSuffix.chopped(suffix.size());
    return filtered(list(), [&](const RunningApplication& app) {
        return app.desktopEntryId == withSuffix || app.flatpakAppId == bare;
    });
}

QList<RunningApplication> RunningApplications::findByExecutable(const QString& path) {
    if (path.isEmpty()) return {};
    const QString target = canonicalOrClean(path);
    return filtered(list(), [&](const RunningApplication& app) {
        // The plain comparison comes first, as it spares the file system lookup when the recorded
        // path already matches.
        return !app.executablePath.isEmpty() &&
               (app.executablePath == target || canonicalOrClean(app.executablePath) == target);
    });
}

QList<RunningApplication> RunningApplications::findByExecutableIn(const QString& folder) {
    if (folder.isEmpty()) return {};
    const QString root = canonicalOrClean(folder);
    if (root == u"/"_s) return {};  // every process: never what a caller means
    // The closing slash keeps sibling folders apart: "/opt/app/" matches "/opt/app/bin/x" but not
    // "/opt/app2/bin/x".
    const QString prefix = root + u'/';
    return filtered(list(), [&](const RunningApplication& app) {
        return !app.executablePath.isEmpty() &&
               (app.executablePath.startsWith(prefix) || canonicalOrClean(app.executablePath).startsWith(prefix));
    });
}

QList<RunningApplication> RunningApplications::findByName(const QString& name) {
    if (name.isEmpty()) return {};
    const auto same = [&](const QString& other) { return other.compare(name, Qt::CaseInsensitive) == 0; };
    return filtered(list(), [&](const RunningApplication& app) {
        return same(app.name) || same(app.commandName) || (app.displayName && same(*app.displayName));
    });
}

std::shared_ptr<RunningApplications> RunningApplications::current() {
    QMutexLocker lock(&currentMutex);
    auto& slot = currentSlot();
    if (!slot) slot = std::make_shared<ProcRunningApplications>();
    return slot;
}

void RunningApplications::setCurrent(std::shared_ptr<RunningApplications> applications) {
    QMutexLocker lock(&currentMutex);
    currentSlot() = std::move(applications);
}

}  // namespace velmoras
