#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QString>

namespace velmoras {

// A folder of the user's home that the media smart scan may visit. Raw values are the case
// names, compared exactly.
enum class MediaScanFolderPreset { images, documents, videos, downloads, desktop, music };

template <>
struct RawValues<MediaScanFolderPreset> {
    static constexpr std::array cases{
        RawCase{MediaScanFolderPreset::images, u"images"},
        RawCase{MediaScanFolderPreset::documents, u"documents"},
        RawCase{MediaScanFolderPreset::videos, u"videos"},
        RawCase{MediaScanFolderPreset::downloads, u"downloads"},
        RawCase{MediaScanFolderPreset::desktop, u"desktop"},
        RawCase{MediaScanFolderPreset::music, u"music"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaScanFolderPreset>());

// Title of the folder in the media smart-scan panel, in the current interface language (the
// French "Telechargements" and "Videos" are written without accents).
QString localizedTitle(MediaScanFolderPreset preset);

// The symbol the panel wants beside the folder ("photo.on.rectangle.angled", "doc.text", ...).
QString preferredIconName(MediaScanFolderPreset preset);

// The fallback symbol when the preferred one is missing.
QString fallbackIconName(MediaScanFolderPreset preset);

// The symbol drawn beside the folder: the preferred one resolved against the symbols available,
// with "folder.fill" as the fallback.
QString iconName(MediaScanFolderPreset preset);

}  // namespace velmoras
