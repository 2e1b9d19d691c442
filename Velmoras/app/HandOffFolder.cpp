#include "Velmoras/app/HandOffFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

bool isOwnClosedFolder(const QString& path, bool requireNoAccessForOthers) {
    if (path.isEmpty()) return false;
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
    return !requireNoAccessForOthers || (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The folder itself, made owner-only when missing and closed again when it is ours but open;
// false when something else (a link, a file, another user's folder) is in its place.
bool makePrivateFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST) return false;
    if (!isOwnClosedFolder(path, false)) return false;
    if (!isOwnClosedFolder(path, true) && ::chmod(native.constData(), S_IRWXU) != 0) return false;
    return isOwnClosedFolder(path, true);
}

QString cacheRoot() {
    // As the base directory rules say: an absolute XDG_CACHE_HOME, else ~/.cache.
    const QString configured = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured)) return QDir::cleanPath(configured);
    const QString home = QDir::homePath();
    return home.isEmpty() ? QString() : QDir::cleanPath(home + u"/.cache"_s);
}

QString runtimeCandidate(const QString& runtime) { return runtime.isEmpty() ? QString() : runtime + u"/Velmoras"_s; }

QString cacheCandidate() {
    const QString root = cacheRoot();
    return root.isEmpty() ? QString() : root + u"/Velmoras/hand-off"_s;
}

QString canonical(const QString& path) {
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? QDir::cleanPath(path) : resolved;
}

}  // namespace

bool HandOffFolder::isPrivateFolder(const QString& path) { return isOwnClosedFolder(path, true); }

QString HandOffFolder::cacheFolder() { return cacheCandidate(); }

QString HandOffFolder::userRuntimeFolder() {
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) return {};
    // The variable may name a link to the folder; the folder itself must be ours and closed.
    const QString resolved = canonical(folder);
    return isOwnClosedFolder(resolved, true) ? QDir::cleanPath(folder) : QString();
}

QStringList HandOffFolder::candidates() {
    QStringList list;
    if (const QString runtime = runtimeCandidate(userRuntimeFolder()); !runtime.isEmpty()) list.append(runtime);
    if (const QString cache = cacheCandidate(); !cache.isEmpty()) list.append(cache);
    return list;
}

QString HandOffFolder::forWriting() {
    if (const QString runtime = runtimeCandidate(userRuntimeFolder()); !runtime.isEmpty() && makePrivateFolder(runtime)) return runtime;
    // The cache's application folder keeps ordinary permissions; ours inside it is closed.
    if (const QString cache = cacheCandidate();
        !cache.isEmpty() && QDir().mkpath(QFileInfo(cache).absolutePath()) && makePrivateFolder(cache))
        return cache;
    return {};
}

QStringList HandOffFolder::accepted() {
    QStringList folders;
    auto add = [&folders](const QString& path, bool mustBePrivate) {
        if (path.isEmpty()) return;
        const QString resolved = canonical(path);
        if (mustBePrivate && !isOwnClosedFolder(resolved, true)) return;
        if (!mustBePrivate && !QFileInfo(resolved).isDir()) return;
        if (!folders.contains(resolved)) folders.append(resolved);
    };
    for (const QString& folder : candidates()) add(folder, true);
    // A sender whose environment had the runtime folder while this process's has not.
    const QString standardRuntime = u"/run/user/"_s + QString::number(::geteuid());
    if (isOwnClosedFolder(standardRuntime, true)) add(runtimeCandidate(standardRuntime), true);
    // Earlier senders wrote into their temporary folder; it is taken when it is this process's
    // own one too, as before.
    add(QDir::tempPath(), false);
    return folders;
}

}  // namespace velmoras
