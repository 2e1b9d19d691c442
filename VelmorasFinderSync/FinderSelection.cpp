/*
 * Turns what a file manager passes on into clean absolute paths, and supplies the menu's French
 * titles, the notice for names left out and the folders to offer the menu in. standardisedPath is
 * the common step: selectedPaths runs the selection through it, then the targeted folder if
 * nothing survived. Names come in as raw bytes: decodedLocalName decides whether one can travel as
 * text, and printableLocalName renders the rejected ones for leftOutNotice. The functions share no
 * state.
 */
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
    // Works on the text alone: "/home/a/../b/" becomes "/home/b" without touching the disk, so
    // links are not resolved and a missing file passes.
    return QDir::cleanPath(path);
}

std::optional<QString> decodedLocalName(const QByteArray& bytes) {
    const QString text = QFile::decodeName(bytes);
    if (QFile::encodeName(text) != bytes) return std::nullopt;
    return text;
}

QString printableLocalName(const QByteArray& bytes) {
    QByteArray name = bytes;
    while (name.size() > 1 && name.endsWith('/')) name.chop(1);
    // Trailing slashes are already gone, so "/tmp/a/" shows "a"; the size test keeps a bare "/"
    // from becoming an empty name.
    if (const qsizetype slash = name.lastIndexOf('/'); slash >= 0 && slash + 1 < name.size()) name = name.mid(slash + 1);
    // Character by character: a valid UTF-8 sequence as text, any other byte as an escape.
    QString text;
    qsizetype i = 0;
    while (i < name.size()) {
        const uchar lead = uchar(name[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        const QByteArray sequence = name.mid(i, length);
        // Encoding back must give the same bytes. In "caf\xE9.txt" the lead E9 announces three
        // bytes, E9 2E 74 fails the round trip, and only E9 is escaped, so ".txt" stays readable.
        // Without the test for length 0, an empty sequence would match itself and i would never
        // advance.
        if (length > 0 && sequence.size() == length && QString::fromUtf8(sequence).toUtf8() == sequence) {
            text += QString::fromUtf8(sequence);
            i += length;
        } else {
            text += u"\\x"_s + QString::number(lead, 16).toUpper().rightJustified(2, u'0');
            ++i;
        }
    }
    return text;
}

LeftOutNotice leftOutNotice(const QList<QByteArray>& names, bool french) {
    constexpr qsizetype shown = 3;
    QStringList listed;
    for (qsizetype i = 0; i < names.size() && i < shown; ++i) listed.append(printableLocalName(names[i]));
    QString list = listed.join(u", "_s);
    // Five names print as the first three, then "and 2 more".
    if (names.size() > shown)
        list += (french ? u" et "_s : u" and "_s) + QString::number(names.size() - shown) + (french ? u" autre(s)"_s : u" more"_s);
    const QString count = QString::number(names.size());
    const bool one = names.size() == 1;
    QString body;
    if (french && one)
        body = u"1 élément non transmis à Velmoras: son nom n'est pas en UTF-8 valide ("_s + list + u"). Renommez-le pour l'utiliser avec Velmoras."_s;
    else if (french)
        body = count + u" éléments non transmis à Velmoras: leurs noms ne sont pas en UTF-8 valide ("_s + list +
               u"). Renommez-les pour les utiliser avec Velmoras."_s;
    else if (one)
        body = u"1 item was not handed to Velmoras: its name is not valid UTF-8 ("_s + list + u"). Rename it to use it with Velmoras."_s;
    else
        body = count + u" items were not handed to Velmoras: their names are not valid UTF-8 ("_s + list + u"). Rename them to use them with Velmoras."_s;
    return {french ? u"Éléments non transmis"_s : u"Items not handed over"_s, body};
}

QStringList selectedPaths(const QStringList& selected, const QString& targeted) {
    QStringList paths;
    for (const QString& item : selected) {
        const QString path = standardisedPath(item, {});
        // Compared after cleaning, so "/a/./b" and "/a/b" count as one.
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
    // Cleans before comparing, so a volume mounted at the home's path or given as "/" is not
    // listed twice.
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
