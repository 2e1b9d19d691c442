/*
 * Builds the tables of folders a duplicate scan starts from and of path texts it leaves out.
 * current() picks the macOS or Linux builder at compile time and passes it the home folder. Both
 * builders clean that path first, because the other entries are put together from it, and both use
 * the same shared exclusion lists. The Linux one also reads the XDG environment variables and the
 * user-dirs.dirs file, so its result depends on the user's setup.
 */
#include "Velmoras/duplicates/engine/DuplicateLocations.h"

#include "Velmoras/core/files/PathNormalization.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMap>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Used on both systems. Most entries end in a slash and so match a whole folder name; the photo
// library entry has none and also matches longer names that start the same way.
QStringList sharedSubstrings() {
    return {u"/System/Volumes/Preboot/"_s,
            u"/System/Volumes/Update/"_s,
            u"/System/Volumes/VM/"_s,
            u"/private/var/vm/"_s,
            u"/private/var/db/"_s,
            u"/Library/Developer/Xcode/DerivedData/"_s,
            u"/Library/Developer/CoreSimulator/"_s,
            u"/Library/Mobile Documents/"_s,
            u"/Library/CloudStorage/"_s,
            u"/Pictures/Photos Library.photoslibrary"_s,
            u"/Library/Containers/com.apple.Photos/"_s,
            u"/Library/Containers/com.apple.mail/"_s,
            u"/Library/Application Support/MobileSync/"_s};
}

QStringList fastSubstrings() {
    return {u"/Library/Caches/"_s, u"/Library/Containers/"_s, u"/Library/Application Support/com.apple.TCC/"_s};
}

// Tables are joined as folder + "/name", so the end must be bare: "/home/u//" becomes "/home/u".
// The root "/" stays as it is.
QString withoutTrailingSlash(const QString& path) {
    QString p = QDir::cleanPath(path);
    while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
    return p;
}

// The user folders of xdg-user-dirs: the configured ones (an entry missing, or set to the home
// folder itself, is left out); without any configuration, the standard names.
QStringList xdgUserFolders(const QString& home) {
    // The order of the keys sets the order of the result, whatever the order of lines in the file;
    // the default names below follow the same order.
    static const char* const keys[] = {"XDG_DESKTOP_DIR", "XDG_DOCUMENTS_DIR", "XDG_DOWNLOAD_DIR",
                                       "XDG_VIDEOS_DIR",  "XDG_MUSIC_DIR",     "XDG_PICTURES_DIR"};
    static const char* const defaults[] = {"Desktop", "Documents", "Downloads", "Videos", "Music", "Pictures"};
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is treated like an unset one, and ~/.config is used.
    QFile file((configHome.startsWith(u'/') ? configHome : home + u"/.config"_s) + u"/user-dirs.dirs"_s);
    QStringList folders;
    // A file that can't be opened counts as no configuration. One that opens but sets none of the
    // keys gives an empty list instead of the defaults.
    if (!file.open(QIODevice::ReadOnly)) {
        for (const char* name : defaults) folders.append(home + u'/' + QString::fromLatin1(name));
        return folders;
    }
    QMap<QString, QString> values;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'#')) continue;
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines without an equals sign and lines with nothing before it.
        if (eq <= 0) continue;
        QString value = line.mid(eq + 1).trimmed();
        // The length test keeps a lone quote from passing as both the opening and the closing one.
        if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"')) continue;
        value = value.mid(1, value.size() - 2);
        // With home "/home/u", "$HOME/Docs" becomes "/home/u/Docs": the five characters of "$HOME"
        // are cut and the rest is kept. Other relative values are dropped.
        if (value.startsWith(u"$HOME"_s))
            value = home + value.mid(5);
        else if (!value.startsWith(u'/'))
            continue;
        // When a key occurs twice, the later line wins.
        values.insert(line.left(eq).trimmed(), value);
    }
    for (const char* key : keys) {
        const QString value = values.value(QString::fromLatin1(key));
        if (value.isEmpty()) continue;
        const QString folder = withoutTrailingSlash(value);
        // Compared after cleaning, so "$HOME/" is recognised as the home folder too. This relies
        // on home having been cleaned by the caller.
        if (folder != home) folders.append(folder);
    }
    return folders;
}

}  // namespace

QStringList DuplicateLocations::userFolderNameSubstrings() const {
    QStringList names;
    // "/home/u/Documents" gives "/Documents/"; the slashes on both sides keep the rule from
    // matching part of a longer name.
    for (const QString& folder : userFolders) names.append(u'/' + QFileInfo(folder).fileName() + u'/');
    return names;
}

DuplicateLocations DuplicateLocations::forMacOS(const QString& home) {
    DuplicateLocations t;
    t.home = withoutTrailingSlash(home);
    t.baseRoots = {u"/Applications"_s, u"/Users/Shared"_s, t.home + u"/Applications"_s, t.home + u"/Library"_s};
    for (const QString& name : {u"Desktop"_s, u"Documents"_s, u"Downloads"_s, u"Movies"_s, u"Music"_s, u"Pictures"_s})
        t.userFolders.append(t.home + u'/' + name);
    t.alwaysExcludedSubstrings = QStringList{u"/.Trash/"_s} + sharedSubstrings() + QStringList{u"/Volumes/"_s};
    t.fastExcludedSubstrings = fastSubstrings();
    t.libraryFolders = {t.home + u"/Library"_s};
    return t;
}

DuplicateLocations DuplicateLocations::forLinux(const QString& home) {
    // baseRoots stays empty here, so the user folders are the only starting points in the Linux
    // tables.
    DuplicateLocations t;
    t.home = withoutTrailingSlash(home);
    for (const QString& folder : xdgUserFolders(t.home)) t.userFolders.append(folder);
    // The freedesktop Trash: the home Trash under the data home, and the per-volume
    // ".Trash-<uid>" and ".Trash/<uid>" folders at the top of other volumes.
    const auto xdgHome = [&t](const char* variable, const QString& fallback) {
        // An unset, empty or relative variable falls back to the usual folder under home.
        const QString value = qEnvironmentVariable(variable);
        return withoutTrailingSlash(value.startsWith(u'/') ? value : t.home + fallback);
    };
    const QString dataHome = xdgHome("XDG_DATA_HOME", u"/.local/share"_s);
    // The closing slash limits the prefix to this folder; a neighbour called "Trash2" doesn't
    // match.
    t.alwaysExcludedPrefixes = {dataHome + u"/Trash/"_s};
    // "/.Trash-" has no closing slash because a user number follows, as in "/.Trash-1000/".
    t.alwaysExcludedSubstrings = QStringList{u"/.Trash/"_s, u"/.Trash-"_s} + sharedSubstrings() +
                                 QStringList{u"/media/"_s, u"/run/media/"_s, u"/mnt/"_s};
    t.fastExcludedSubstrings = fastSubstrings();
    t.libraryFolders = {dataHome, xdgHome("XDG_CONFIG_HOME", u"/.config"_s), xdgHome("XDG_CACHE_HOME", u"/.cache"_s),
                        xdgHome("XDG_STATE_HOME", u"/.local/state"_s)};
    return t;
}

DuplicateLocations DuplicateLocations::current() {
#if defined(Q_OS_MACOS)
    return forMacOS(standardizedHomeDirectory());
#else
    return forLinux(standardizedHomeDirectory());
#endif
}

}  // namespace velmoras
