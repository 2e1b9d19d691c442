/*
 * Rewrites user paths as text, without looking them up on disk: links stay unresolved, and a
 * missing path is treated like an existing one. Both the home folder and normalised user paths end
 * in the same cleaning step, so their spellings can be compared.
 */
#include "Velmoras/core/files/PathNormalization.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Removes "." and "..", doubled and trailing separators; a relative path stays relative.
QString standardizePath(const QString& path) {
    if (path.isEmpty()) return path;
    QString cleaned = QDir::cleanPath(path);
    return cleaned;
}

}  // namespace

QString standardizedHomeDirectory() { return standardizePath(QDir::homePath()); }

QString tildeAbbreviatedPath(const QString& path, const QString& home) {
    // Trimming the view turns "/home/ann/" into "/home/ann" without copying; the loop stops at one
    // character, so "/" survives for the next test.
    QStringView root(home);
    while (root.size() > 1 && root.endsWith(u'/')) root.chop(1);
    if (root.isEmpty() || root == u"/") return path;
    if (path == root) return u"~"_s;
    if (path.size() > root.size() && path.startsWith(root) && path.at(root.size()) == u'/')
        return u"~"_s + QStringView(path).mid(root.size());
    return path;
}

QString normalizedUserPath(const QString& path) {
    QString p = path;
    if (p.startsWith(u'~')) {
        // Only "~" and "~/..." name the current user's home folder.
        if (p.size() == 1 || p.at(1) == u'/') p = QDir::homePath() + p.mid(1);
    }
    // One left-to-right pass: "///" becomes "//".
    QString single;
    single.reserve(p.size());
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (p.at(i) == u'/' && i + 1 < p.size() && p.at(i + 1) == u'/') {
            single.append(u'/');
            ++i;
            continue;
        }
        single.append(p.at(i));
    }
    // Trimmed before cleaning: "/a/ " first loses its blank, then the slash this uncovers, giving
    // "/a".
    single = single.trimmed();
    return standardizePath(single);
}

}  // namespace velmoras
