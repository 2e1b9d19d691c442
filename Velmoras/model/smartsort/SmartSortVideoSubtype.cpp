/*
 * Tells from a video's name and extension whether it was filmed or downloaded, and names the
 * subfolder for each of the two. The tests run in a fixed order and the first that holds decides,
 * so signs of a download outrank signs of a camera.
 */
#include "Velmoras/model/smartsort/SmartSortVideoSubtype.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/model/smartsort/SmartSortText.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace velmoras {

std::optional<QString> folderName(SmartSortVideoSubtype subtype) {
    switch (subtype) {
    case SmartSortVideoSubtype::filmed: return pickLocalized(u"Vidéos filmées"_s, u"Filmed Videos"_s);
    case SmartSortVideoSubtype::downloaded: return pickLocalized(u"Téléchargées"_s, u"Downloaded"_s);
    case SmartSortVideoSubtype::general: return std::nullopt;
    }
    // Reached only for a value outside the enum, since the switch handles each declared case.
    return std::nullopt;
}

SmartSortVideoSubtype detectSmartSortVideoSubtype(const QString& fileName, const QString& fileExtension) {
    static const QStringList downloadWords{u"download"_s, u"trailer"_s, u"telecharg"_s,        u"télécharg"_s,
                                           u"youtube"_s,  u"vimeo"_s,   u"screen recording"_s, u"enregistrement"_s};
    // Extensions are listed without a dot and compared whole, so the caller must pass "mkv", not
    // ".mkv".
    static const QStringList downloadedExtensions{u"mkv"_s, u"avi"_s, u"wmv"_s, u"flv"_s, u"webm"_s, u"ogv"_s, u"vob"_s};
    static const QStringList cameraPrefixes{u"IMG_"_s, u"VID_"_s, u"MOV_"_s, u"MVI_"_s, u"GOPR"_s,
                                            u"GX"_s,   u"GH"_s,   u"DJI_"_s, u"DCIM"_s};
    static const QStringList filmedExtensions{u"mov"_s, u"m4v"_s, u"3gp"_s, u"mts"_s, u"m2ts"_s};

    const QString lower = smartSortLowercased(fileName);
    const QString ext = smartSortLowercased(fileExtension);
    const QString upper = smartSortUppercased(fileName);
    // A word anywhere in the name settles it at once: "IMG_trailer.mov" is downloaded despite its
    // camera prefix and filmed extension.
    for (const QString& w : downloadWords)
        if (lower.contains(w)) return SmartSortVideoSubtype::downloaded;
    if (downloadedExtensions.contains(ext)) return SmartSortVideoSubtype::downloaded;
    // mp4 is in neither extension list, so "img_0012.mp4" is filmed by its prefix, compared in
    // upper case.
    for (const QString& p : cameraPrefixes)
        if (upper.startsWith(p)) return SmartSortVideoSubtype::filmed;
    if (filmedExtensions.contains(ext)) return SmartSortVideoSubtype::filmed;
    if (smartSortVideoDateStampMatches(fileName)) return SmartSortVideoSubtype::filmed;
    return SmartSortVideoSubtype::general;
}

}  // namespace velmoras
