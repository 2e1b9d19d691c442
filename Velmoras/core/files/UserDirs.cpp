/*
 * Works out the six standard folders from the text in one pass. standardFolders matches each
 * line's key against the table and lets valueOf turn the value into a path; a slot still null at
 * the end takes the fallback under home.
 */
#include "Velmoras/core/files/UserDirs.h"

#include <array>

using namespace Qt::StringLiterals;

namespace velmoras::userdirs {

namespace {

struct Folder {
    QLatin1StringView key;
    QLatin1StringView fallback;
};

// Both public functions return their results in this order.
constexpr std::array<Folder, 6> folders{{
    {"DESKTOP"_L1, "/Desktop"_L1},
    {"DOCUMENTS"_L1, "/Documents"_L1},
    {"DOWNLOAD"_L1, "/Downloads"_L1},
    {"MUSIC"_L1, "/Music"_L1},
    {"PICTURES"_L1, "/Pictures"_L1},
    {"VIDEOS"_L1, "/Videos"_L1},
}};

QString valueOf(QStringView value, const QString& home) {
    if (value.size() > 2 && value.startsWith(u'"') && value.endsWith(u'"')) value = value.mid(1, value.size() - 2);
    QString result = value.startsWith(u"$HOME"_s) ? home + value.mid(5) : value.toString();
    // A null string means no line was seen, so an empty value is made non-null: XDG_MUSIC_DIR=
    // gives an empty path, not the fallback.
    if (result.isNull()) result = u""_s;
    if (result.size() > 1 && result.endsWith(u'/')) result.chop(1);
    return result;
}

}  // namespace

QStringList defaultStandardFolders(const QString& home) {
    QStringList result;
    for (const Folder& folder : folders) result.append(home + folder.fallback);
    return result;
}

QStringList standardFolders(QByteArrayView contents, const QString& home) {
    std::array<QString, folders.size()> found;
    if (contents.startsWith("\xEF\xBB\xBF")) contents = contents.sliced(3);
    const QString text = QString::fromUtf8(contents);
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (!line.startsWith(u"XDG_"_s)) continue;
        // Like the pattern ^XDG_(.*)_DIR=(.*)$: the name runs to the last "_DIR=".
        const qsizetype marker = line.lastIndexOf(u"_DIR="_s);
        // -1 means no marker, and 3 is XDG_DIR=, whose marker overlaps the prefix. For
        // XDG_MUSIC_DIR= the marker is at 9 and the key is the 5 characters from 4.
        if (marker < 4) continue;
        const QStringView key = line.mid(4, marker - 4);
        for (std::size_t i = 0; i < folders.size(); ++i)
            if (key == folders[i].key) found[i] = valueOf(line.mid(marker + 5), home);
    }
    QStringList result;
    for (std::size_t i = 0; i < folders.size(); ++i)
        result.append(found[i].isNull() ? home + folders[i].fallback : found[i]);
    return result;
}

}  // namespace velmoras::userdirs
