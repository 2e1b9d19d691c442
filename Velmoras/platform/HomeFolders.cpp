/*
 * Works out where the six standard user folders lie and translates paths written in the macOS
 * layout to them. current picks the layout, then resolve fills in default names and, for the xdg
 * layout, lets the user-dirs file or, failing that, the environment replace them. The name and key
 * tables, the folders array and the HomeFolder values go by the same index, so their order must
 * change together.
 */
#include "Velmoras/platform/HomeFolders.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcessEnvironment>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// 0: this system's layout; 1 + layout: forced by a test.
QAtomicInt forcedLayout{0};

constexpr std::array<const char16_t*, 6> macNames{u"Desktop", u"Documents", u"Downloads",
                                                   u"Pictures", u"Movies", u"Music"};
constexpr std::array<const char16_t*, 6> xdgKeys{u"XDG_DESKTOP_DIR", u"XDG_DOCUMENTS_DIR", u"XDG_DOWNLOAD_DIR",
                                                  u"XDG_PICTURES_DIR", u"XDG_VIDEOS_DIR",    u"XDG_MUSIC_DIR"};

QString withoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    return path;
}

}  // namespace

QHash<QString, QString> HomeFolders::readUserDirs(const QString& file, const QString& home) {
    QHash<QString, QString> values;
    QFile f(file);
    // A missing, unreadable or over-large file (more than 65536 bytes) yields no entries, so
    // resolve goes on to the environment and the defaults.
    if (!f.open(QIODevice::ReadOnly) || f.size() > 65536) return values;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'#')) continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0) continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) value = value.mid(1, value.size() - 2);
        // With home /home/a, "$HOME/dl" becomes /home/a/dl. A value that is still not absolute is
        // dropped, and a key given twice keeps its last accepted value.
        if (value.startsWith(u"$HOME"_s)) value = home + value.mid(5);
        if (value.startsWith(u'/')) values.insert(line.left(eq).trimmed(), QDir::cleanPath(value));
    }
    return values;
}

QString HomeFolderPaths::mapped(const QString& macLayoutPath) const {
    for (std::size_t i = 0; i < macNames.size(); ++i) {
        const QString mac = home + u'/' + QString::fromUtf16(macNames[i]);
        // Skips folders already in their macOS place, which makes the whole mapping a no-op for
        // that layout.
        if (folders[i] == mac) continue;
        if (macLayoutPath == mac) return folders[i];
        // The added slash stops Movies from matching Movies2. With the xdg default for videos,
        // /home/a/Movies/x.mp4 becomes /home/a/Videos/x.mp4.
        if (macLayoutPath.startsWith(mac + u'/')) return folders[i] + macLayoutPath.mid(mac.size());
    }
    return macLayoutPath;
}

HomeFolderLayout HomeFolders::layout() {
    const int forced = forcedLayout.loadAcquire();
    if (forced != 0) return static_cast<HomeFolderLayout>(forced - 1);
#ifdef Q_OS_MACOS
    return HomeFolderLayout::macOS;
#else
    return HomeFolderLayout::xdg;
#endif
}

void HomeFolders::setLayoutForTesting(std::optional<HomeFolderLayout> layout) {
    forcedLayout.storeRelease(layout ? static_cast<int>(*layout) + 1 : 0);
}

HomeFolderPaths HomeFolders::current() { return resolve(layout(), QDir::homePath()); }

HomeFolderPaths HomeFolders::resolve(HomeFolderLayout layout, const QString& homePath) {
    HomeFolderPaths paths;
    paths.home = withoutTrailingSlash(homePath);
    for (std::size_t i = 0; i < macNames.size(); ++i) paths.folders[i] = paths.home + u'/' + QString::fromUtf16(macNames[i]);
    if (layout == HomeFolderLayout::macOS) return paths;
    // Where no folder is configured, this desktop's own default names stand (xdg-user-dirs names
    // the videos folder "Videos"; the other five are named as on macOS).
    paths.folders[static_cast<std::size_t>(HomeFolder::movies)] = paths.home + u"/Videos"_s;
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString configHome = env.value(u"XDG_CONFIG_HOME"_s);
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory specification asks.
    const QString config = configHome.startsWith(u'/') ? configHome : paths.home + u"/.config"_s;
    const QHash<QString, QString> dirs = readUserDirs(config + u"/user-dirs.dirs"_s, paths.home);
    for (std::size_t i = 0; i < xdgKeys.size(); ++i) {
        const QString key = QString::fromUtf16(xdgKeys[i]);
        QString value = dirs.value(key);
        if (value.isEmpty()) {
            const QString fromEnv = env.value(key);
            if (fromEnv.startsWith(u'/')) value = QDir::cleanPath(fromEnv);
        }
        value = withoutTrailingSlash(value);
        // A folder equal to the home itself is not accepted, since mapped would then send a path
        // such as Downloads/x straight into the home; the default stays.
        if (!value.isEmpty() && value != paths.home) paths.folders[i] = value;
    }
    return paths;
}

QString HomeFolders::macName(HomeFolder folder) { return QString::fromUtf16(macNames[static_cast<std::size_t>(folder)]); }

}  // namespace velmoras
