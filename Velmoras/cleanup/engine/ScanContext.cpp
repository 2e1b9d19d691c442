/*
 * Gathers what a cleanup scan needs to know about its surroundings, so that scanners can work from
 * one object. forCurrentUser fills that object from the environment and the platform services,
 * while tools, disk images and volume figures are stored as callbacks and run only when a scanner
 * asks. Folder lookup has a fixed order: the configuration folder comes first, because the file
 * naming the user folders is read from it.
 */
#include "Velmoras/cleanup/engine/ScanContext.h"

#include "Velmoras/platform/HomeFolders.h"

#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/platform/AttachedDiskImages.h"
#include "Velmoras/platform/PreferredLanguages.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcessEnvironment>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Relative and empty values give way to the fallback, which is returned as it stands. An absolute
// one is tidied: "/a/b/../c/" becomes "/a/c".
QString absoluteOr(const QString& value, const QString& fallback) {
    if (value.startsWith(u'/')) return QDir::cleanPath(value);
    return fallback;
}

// The figures of the mounted volume that holds the path (statvfs, through the platform's Volumes).
std::optional<VolumeSpace> spaceOfVolumeHolding(const QString& path) {
    const std::optional<Volume> volume = Volumes::current()->volumeContaining(path);
    // A volume reporting zero or negative capacity counts as unknown, so callers can divide by the
    // total of any value they get.
    if (!volume || volume->capacityBytes <= 0) return std::nullopt;
    return VolumeSpace{volume->capacityBytes, volume->freeBytes, volume->availableBytes, volume->isReadOnly};
}

}  // namespace

XdgFolders XdgFolders::fromEnvironment(const QString& home) {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    XdgFolders x;
    x.cacheHome = absoluteOr(env.value(u"XDG_CACHE_HOME"_s), home + u"/.cache"_s);
    x.configHome = absoluteOr(env.value(u"XDG_CONFIG_HOME"_s), home + u"/.config"_s);
    x.dataHome = absoluteOr(env.value(u"XDG_DATA_HOME"_s), home + u"/.local/share"_s);
    // No default exists for this one: it stays empty unless the variable holds an absolute path.
    x.runtimeDir = absoluteOr(env.value(u"XDG_RUNTIME_DIR"_s), QString());
    const QHash<QString, QString> dirs = HomeFolders::readUserDirs(x.configHome + u"/user-dirs.dirs"_s, home);
    // Three sources in falling priority: an absolute environment value, the entry read from
    // user-dirs.dirs, then the English name below home. With neither of the first two, home
    // "/home/u" gives "/home/u/Music".
    const auto dir = [&](const QString& key, const QString& fallback) {
        const QString fromEnv = env.value(key);
        if (fromEnv.startsWith(u'/')) return QDir::cleanPath(fromEnv);
        return dirs.value(key, home + u'/' + fallback);
    };
    x.desktop = dir(u"XDG_DESKTOP_DIR"_s, u"Desktop"_s);
    x.documents = dir(u"XDG_DOCUMENTS_DIR"_s, u"Documents"_s);
    x.download = dir(u"XDG_DOWNLOAD_DIR"_s, u"Downloads"_s);
    x.music = dir(u"XDG_MUSIC_DIR"_s, u"Music"_s);
    x.pictures = dir(u"XDG_PICTURES_DIR"_s, u"Pictures"_s);
    x.publicShare = dir(u"XDG_PUBLICSHARE_DIR"_s, u"Public"_s);
    x.videos = dir(u"XDG_VIDEOS_DIR"_s, u"Videos"_s);
    return x;
}

QStringList XdgFolders::userFolders() const { return {desktop, documents, download, videos, music, pictures, publicShare}; }

CommandResult ScanContext::tool(const QString& program, const QStringList& arguments, double timeoutSeconds) const {
    // Calling an empty std::function would throw; a non-zero exit code lets callers treat a
    // context without a runner like a failed command.
    if (!runTool) return {1, QString(), u"no tool runner"_s};
    return runTool(program, arguments, timeoutSeconds);
}

ScanContext ScanContext::forCurrentUser(CancellationTokenPtr token) {
    ScanContext c;
#ifdef Q_OS_MACOS
    c.platform = CleanupPlatform::macOS;
#else
    c.platform = CleanupPlatform::linuxDesktop;
#endif
    c.home = standardizedHomeDirectory();
    c.userName = qEnvironmentVariable("USER");
    c.userId = static_cast<quint32>(::getuid());
    c.xdg = XdgFolders::fromEnvironment(c.home);
    const QStringList languages = PreferredLanguages::current();
    c.preferredLanguage = languages.isEmpty() ? QLocale().name() : languages.first();
    c.token = std::move(token);
    c.runTool = [](const QString& program, const QStringList& arguments, double timeout) {
        return ShellExecutor::runProcessSync(program, arguments, timeout);
    };
    c.installedApplications = InstalledApplications::current();
    // Set on both platforms, but mountedDiskImagePaths asks hdiutil instead when the context is
    // macOS.
    c.attachedDiskImages = [] { return AttachedDiskImages::linuxBackingFiles(); };
    c.querySpace = spaceOfVolumeHolding;
    c.temporaryDirectory = QDir::tempPath();
    return c;
}

}  // namespace velmoras
