#include "VelmorasFinderSync/FinderSelection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace velmoras::findersync {

std::optional<FinderSelectionAction> finderSelectionActionFromName(const QString& name) {
    if (name == u"encrypt"_s) return FinderSelectionAction::encrypt;
    if (name == u"decrypt"_s) return FinderSelectionAction::decrypt;
    if (name == u"scan"_s) return FinderSelectionAction::scan;
    return std::nullopt;
}

QString contextMenuTitle() { return u"Velmoras"_s; }

QString contextMenuItemTitle(FinderSelectionAction action) {
    switch (action) {
    case FinderSelectionAction::encrypt: return u"Chiffrer avec Velmoras"_s;
    case FinderSelectionAction::decrypt: return u"Déchiffrer avec Velmoras"_s;
    case FinderSelectionAction::scan: return u"Analyser avec Velmoras"_s;
    }
    return {};
}

QString standardisedPath(const QString& pathOrUri, const QString& workingDirectory) {
    if (pathOrUri.isEmpty()) return {};
    QString path = pathOrUri;
    if (pathOrUri.contains(u"://"_s)) {
        const QUrl url(pathOrUri);
        if (!url.isLocalFile()) return {};
        path = url.toLocalFile();
    }
    if (path.isEmpty()) return {};
    if (!QDir::isAbsolutePath(path)) path = QDir(workingDirectory.isEmpty() ? QDir::currentPath() : workingDirectory).absoluteFilePath(path);
    return QDir::cleanPath(path);
}

std::optional<QString> decodedLocalName(const QByteArray& bytes) {
    const QString text = QFile::decodeName(bytes);
    if (QFile::encodeName(text) != bytes) return std::nullopt;
    return text;
}

QStringList selectedPaths(const QStringList& selected, const QString& targeted) {
    QStringList paths;
    for (const QString& item : selected) {
        const QString path = standardisedPath(item, {});
        if (path.isEmpty() || paths.contains(path)) continue;
        paths.append(path);
    }
    if (!paths.isEmpty()) return paths;
    const QString folder = standardisedPath(targeted, {});
    if (!folder.isEmpty()) return {folder};
    return {};
}

QStringList watchedDirectoryPaths(const QString& home, const std::optional<QStringList>& mountedVolumes) {
    QStringList folders;
    auto add = [&folders](const QString& path) {
        const QString clean = QDir::cleanPath(path);
        if (!clean.isEmpty() && !folders.contains(clean)) folders.append(clean);
    };
    add(home);
    for (const char* name : {"Desktop", "Documents", "Downloads", "Pictures", "Movies", "Music", "Library"}) {
        const QFileInfo info(QDir(home).filePath(QString::fromLatin1(name)));
        if (info.isDir()) add(info.absoluteFilePath());
    }
    if (mountedVolumes)
        for (const QString& volume : *mountedVolumes) add(volume);
    add(u"/"_s);
    return folders;
}

}  // namespace velmoras::findersync
