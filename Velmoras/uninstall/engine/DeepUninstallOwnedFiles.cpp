// The files an application entry brings into the home folder outside the trace roots: its
// program, its icons and, for an AppImage, the entries that launch it.
#include "Velmoras/uninstall/engine/DeepUninstallNative.h"

#include "Velmoras/core/parser/TextReading.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace velmoras::DeepUninstallNative {

namespace {

// The icon files an entry's Icon= may name.
const QSet<QString>& iconSuffixes() {
    static const QSet<QString> suffixes{u"png"_s, u"svg"_s, u"svgz"_s, u"xpm"_s};
    return suffixes;
}

bool hasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// A program path of Exec= made absolute against the home folder ("~/x"); empty when it is a bare
// name found through PATH.
QString programPath(const DesktopEntryFile& entry, const QString& home) {
    const QString program = entry.program();
    if (program.startsWith(u"~/"_s) && !home.isEmpty()) return QDir::cleanPath(home + program.mid(1));
    return program.startsWith(u'/') ? QDir::cleanPath(program) : QString();
}

// A single file (or link) inside the trace roots (where a rollback can put it back), not
// protected: the application's own.
void addOwnedFile(const QString& raw, State& state) {
    if (raw.isEmpty() || hasControlCharacter(raw)) return;
    const QString path = standardizedPath(raw);
    const QString home = standardizedPath(state.identity.userHome);
    if (path.isEmpty() || home.isEmpty() || home == u"/"_s || !path.startsWith(home + u'/')) return;
    if (!isInsideAllowedRoots(path, state) || isProtectedPath(path, state)) return;
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return;
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) return;
    state.ownedFiles.insert(path);
    addTarget(path, state);
}

// The files of the user's icon folder that an Icon= value names: the path itself when it lies
// there, else every icon file whose name without its suffix is the value.
QStringList iconFiles(const QString& icon, const QString& iconFolder) {
    QStringList files;
    if (icon.isEmpty() || iconFolder.isEmpty()) return files;
    if (icon.startsWith(u'/')) {
        const QString path = QDir::cleanPath(icon);
        if (path.startsWith(iconFolder + u'/')) files.append(path);
        return files;
    }
    if (icon.contains(u'/')) return files;
    for (const QString& path : walkEntriesIncludingHidden(iconFolder, 6, 40000)) {
        const QString name = OutputParser::lastPathComponent(path);
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot <= 0 || !iconSuffixes().contains(name.mid(dot + 1).toLower())) continue;
        if (name.left(dot) == icon) files.append(path);
    }
    return files;
}

}  // namespace

QList<std::pair<QString, DesktopEntryFile>> applicationEntries(const State& state) {
    QList<std::pair<QString, DesktopEntryFile>> entries;
    QSet<QString> seen;
    for (const QString& folder : state.platform->applicationEntryFolders(state.identity.userHome)) {
        QStringList files;
        QDirIterator it(folder, {u"*.desktop"_s}, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) files.append(QDir::cleanPath(it.next()));
        std::sort(files.begin(), files.end());
        for (const QString& file : files) {
            if (seen.contains(file)) continue;
            seen.insert(file);
            const std::optional<DesktopEntryFile> entry = DesktopEntryFile::read(file);
            if (entry && entry->type == u"Application"_s) entries.append({file, *entry});
        }
    }
    return entries;
}

void readDesktopEntryOwnedFiles(const DesktopEntryFile& entry, const QStringList& launchers, State& state) {
    if (state.platform->kind != Platform::Kind::freedesktop) return;
    const QString home = standardizedPath(state.identity.userHome);
    const QString program = programPath(entry, home);
    const QString iconFolder = state.platform->userIconFolder(home);
    QStringList icons = iconFiles(entry.icon, iconFolder);
    if (program.isEmpty() && icons.isEmpty()) return;

    // What the other applications' entries still need stays.
    bool programShared = false;
    bool iconsShared = false;
    QSet<QString> sharedIcons;
    for (const auto& [path, other] : applicationEntries(state)) {
        if (launchers.contains(path)) continue;
        if (!program.isEmpty() && programPath(other, home) == program) programShared = true;
        if (other.icon.isEmpty()) continue;
        if (other.icon == entry.icon) iconsShared = true;
        else if (other.icon.startsWith(u'/')) sharedIcons.insert(QDir::cleanPath(other.icon));
        else sharedIcons.insert(other.icon);
    }
    if (!program.isEmpty() && !programShared) addOwnedFile(program, state);
    if (iconsShared) return;
    for (const QString& icon : icons) {
        const QString name = OutputParser::lastPathComponent(icon);
        if (sharedIcons.contains(icon) || sharedIcons.contains(name.left(name.lastIndexOf(u'.')))) continue;
        addOwnedFile(icon, state);
    }
}

QString appImageBaseName(const QString& fileName) {
    QString stem = fileName;
    if (stem.endsWith(u".AppImage"_s, Qt::CaseInsensitive)) stem.chop(9);
    static const QSet<QString> platformWords{u"x86"_s,   u"x86-64"_s, u"x64"_s,   u"amd64"_s, u"aarch64"_s, u"arm64"_s,
                                             u"armhf"_s, u"i386"_s,   u"i686"_s,  u"linux"_s, u"appimage"_s};
    static const QRegularExpression version(u"^v?\\d"_s);
    QStringList kept;
    for (const QString& word : stem.split(QRegularExpression(u"[-_ ]+"_s), Qt::SkipEmptyParts)) {
        if (version.match(word).hasMatch() || platformWords.contains(word.toLower())) break;
        kept.append(word);
    }
    return kept.join(u'-');
}

void readAppImageIdentity(const QString& appImagePath, State& state) {
    if (state.platform->kind != Platform::Kind::freedesktop) return;
    const QString image = standardizedPath(appImagePath);
    const QString home = standardizedPath(state.identity.userHome);
    const QString base = appImageBaseName(OutputParser::lastPathComponent(image));
    if (!base.isEmpty()) {
        addNameHint(base, state);
        addDirectName(base, state);
        addDirectName(QString(base).remove(u'-'), state);
    }
    QStringList launchers;
    QList<DesktopEntryFile> launcherEntries;
    for (const auto& [path, entry] : applicationEntries(state)) {
        if (programPath(entry, home) != image) continue;
        launchers.append(path);
        launcherEntries.append(entry);
    }
    for (const QString& launcher : launchers) {
        const std::optional<DesktopEntryFile> entry = readDesktopEntryNames(launcher, state);
        if (!entry) continue;
        // The name the AppImage carries in its own entry names its folders ("Obsidian": ~/.config/obsidian).
        if (!entry->name.isEmpty()) {
            addDirectName(entry->name, state);
            addDirectName(QString(entry->name).remove(u' '), state);
        }
        addOwnedFile(launcher, state);
    }
    for (const DesktopEntryFile& entry : launcherEntries) readDesktopEntryOwnedFiles(entry, launchers, state);
}

}  // namespace velmoras::DeepUninstallNative
