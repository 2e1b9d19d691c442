#include "Velmoras/model/smartsort/SmartSortImageSubtype.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/model/smartsort/SmartSortText.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

bool containsAny(const QString& text, const QStringList& words) {
    for (const QString& w : words)
        if (text.contains(w)) return true;
    return false;
}

bool startsWithAny(const QString& text, const QStringList& prefixes) {
    for (const QString& p : prefixes)
        if (text.startsWith(p)) return true;
    return false;
}

}  // namespace

std::optional<QString> folderName(SmartSortImageSubtype subtype) {
    switch (subtype) {
    case SmartSortImageSubtype::photo: return pickLocalized(u"Photos"_s, u"Photos"_s);
    case SmartSortImageSubtype::screenshot: return pickLocalized(u"Captures d'écran"_s, u"Screenshots"_s);
    case SmartSortImageSubtype::downloaded: return pickLocalized(u"Téléchargées"_s, u"Downloaded"_s);
    case SmartSortImageSubtype::general: return std::nullopt;
    }
    return std::nullopt;
}

SmartSortImageSubtype detectSmartSortImageSubtype(const QString& fileName, const QString& fileExtension) {
    static const QStringList screenshotWords{u"screenshot"_s,   u"capture d'ecran"_s, u"capture d'écran"_s,
                                             u"screen shot"_s,  u"bildschirmfoto"_s,  u"captura de pantalla"_s};
    static const QStringList photoExtensions{u"heic"_s, u"heif"_s, u"cr2"_s, u"nef"_s, u"arw"_s, u"dng"_s,
                                             u"raw"_s,  u"orf"_s,  u"rw2"_s, u"pef"_s, u"sr2"_s};
    static const QStringList cameraPrefixes{u"IMG_"_s, u"DSC_"_s, u"DSCN_"_s, u"DSCF_"_s,
                                            u"GOPR"_s, u"GX"_s,   u"P1"_s,    u"PANO_"_s};
    static const QStringList downloadedExtensions{u"png"_s, u"webp"_s, u"gif"_s, u"svg"_s, u"ico"_s, u"bmp"_s};

    const QString lower = smartSortLowercased(fileName);
    const QString ext = smartSortLowercased(fileExtension);
    const QString upper = smartSortUppercased(fileName);
    if (containsAny(lower, screenshotWords)) return SmartSortImageSubtype::screenshot;
    if (photoExtensions.contains(ext)) return SmartSortImageSubtype::photo;
    if (startsWithAny(upper, cameraPrefixes)) return SmartSortImageSubtype::photo;
    if ((ext == u"jpg" || ext == u"jpeg") && smartSortImageDateStampMatches(fileName)) return SmartSortImageSubtype::photo;
    if (downloadedExtensions.contains(ext)) return SmartSortImageSubtype::downloaded;
    return SmartSortImageSubtype::general;
}

}  // namespace velmoras
