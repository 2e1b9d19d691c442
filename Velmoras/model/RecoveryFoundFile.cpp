/*
 * Sorts a found file into a kind by its name alone; the file is never opened. The path is cut down
 * to its last component, then to the text after the last dot, which is looked up in four sets
 * built once on first use.
 */
#include "Velmoras/model/RecoveryFoundFile.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace velmoras {

RecoveryFileKind RecoveryFoundFile::fileKind() const {
    // Entries must be lower case and without a dot, because the extension is lower-cased before
    // the lookup.
    static const QSet<QString> images{u"jpg"_s,  u"jpeg"_s, u"png"_s,  u"gif"_s,  u"heic"_s,
                                      u"heif"_s, u"webp"_s, u"tif"_s,  u"tiff"_s, u"bmp"_s,
                                      u"raw"_s,  u"dng"_s,  u"icns"_s, u"ico"_s,  u"svg"_s};
    static const QSet<QString> videos{u"mov"_s, u"mp4"_s,  u"m4v"_s, u"mkv"_s,  u"avi"_s, u"wmv"_s,
                                      u"flv"_s, u"webm"_s, u"mts"_s, u"m2ts"_s, u"3gp"_s};
    static const QSet<QString> documents{u"pdf"_s,     u"txt"_s, u"rtf"_s,  u"md"_s,  u"doc"_s,  u"docx"_s,
                                         u"pages"_s,   u"ppt"_s, u"pptx"_s, u"key"_s, u"xls"_s,  u"xlsx"_s,
                                         u"numbers"_s, u"csv"_s, u"json"_s, u"xml"_s, u"plist"_s};
    static const QSet<QString> music{u"mp3"_s,  u"m4a"_s,  u"aac"_s, u"wav"_s, u"aif"_s,
                                     u"aiff"_s, u"flac"_s, u"ogg"_s, u"caf"_s};

    // Trailing slashes go first, or the last component would be empty. The size check keeps a lone
    // "/" from being chopped away.
    QStringView trimmed(path);
    while (trimmed.size() > 1 && trimmed.endsWith(u'/')) trimmed.chop(1);
    const QStringView name = trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
    // A leading dot starts a hidden name, not an extension.
    const qsizetype dot = name.lastIndexOf(u'.');
    // Covers both no dot (-1) and a hidden name (0): ".png" is other, while ".a.PNG" has its last
    // dot at 2 and is an image.
    if (dot <= 0) return RecoveryFileKind::other;
    const QString extension = name.mid(dot + 1).toString().toLower();
    // A name ending in a dot, such as "photo.", gets here.
    if (extension.isEmpty()) return RecoveryFileKind::other;
    if (images.contains(extension)) return RecoveryFileKind::image;
    if (videos.contains(extension)) return RecoveryFileKind::video;
    if (documents.contains(extension)) return RecoveryFileKind::document;
    if (music.contains(extension)) return RecoveryFileKind::music;
    return RecoveryFileKind::other;
}

}  // namespace velmoras
