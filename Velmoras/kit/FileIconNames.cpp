/*
 * Works out which icon names suit a path by looking at the file system, the launcher entry and the
 * MIME database. Names are collected from the most specific to the most general without repeats,
 * so a caller can take the first one its theme has. An existing file yields at least the closing
 * generic name; an empty list therefore means that nothing exists there.
 */
#include "Velmoras/kit/FileIconNames.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace velmoras {

QString FileIconNames::desktopEntryIcon(const QString& desktopFilePath) {
    QFile file(desktopFilePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QTextStream stream(&file);
    bool inEntry = false;
    // Launchers are small; a bounded read keeps a huge or endless file from stalling a row.
    for (int lineCount = 0; !stream.atEnd() && lineCount < 2000; ++lineCount) {
        const QString line = stream.readLine().trimmed();
        if (line.startsWith(u'[')) {
            // Any other group header switches this off again, so the Icon= of a launcher's action
            // group is not taken.
            inEntry = line == u"[Desktop Entry]"_s;
            continue;
        }
        if (!inEntry || !line.startsWith(u"Icon"_s)) continue;
        const qsizetype eq = line.indexOf(u'=');
        // The key must match exactly: "Icon = app" is accepted, while "Icon[de]=app" is passed
        // over.
        if (eq < 0 || line.left(eq).trimmed() != u"Icon"_s) continue;
        return line.mid(eq + 1).trimmed();
    }
    return {};
}

QStringList FileIconNames::forPath(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return {};
    if (info.isDir()) return {u"folder"_s};

    QStringList names;
    auto add = [&names](const QString& name) {
        if (!name.isEmpty() && !names.contains(name)) names.append(name);
    };
    if (info.suffix().compare(u"desktop"_s, Qt::CaseInsensitive) == 0) add(desktopEntryIcon(path));

    static const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(info);
    if (type.isValid()) {
        add(type.iconName());
        add(type.genericIconName());
    }
    const bool program = info.isExecutable() || (type.isValid() && type.inherits(u"application/x-executable"_s));
    add(program ? u"application-x-executable"_s : u"text-x-generic"_s);
    return names;
}

}  // namespace velmoras
