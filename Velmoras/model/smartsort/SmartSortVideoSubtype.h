#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QHashFunctions>

#include <QString>

#include <cstdint>
#include <optional>

namespace velmoras {

// Whether a video was filmed or downloaded, told by its name.
enum class SmartSortVideoSubtype : std::uint8_t { filmed, downloaded, general };

template <>
struct RawValues<SmartSortVideoSubtype> {
    static constexpr std::array cases{
        RawCase{SmartSortVideoSubtype::filmed, u"Vidéo filmée"},
        RawCase{SmartSortVideoSubtype::downloaded, u"Vidéo téléchargée"},
        RawCase{SmartSortVideoSubtype::general, u"Vidéo"},
    };
};
static_assert(rawCasesInDeclarationOrder<SmartSortVideoSubtype>());

inline size_t qHash(SmartSortVideoSubtype value, size_t seed = 0) { return qHash(rawValue(value), seed); }

// The subfolder grouping this subtype inside the videos destination; none for `general`.
std::optional<QString> folderName(SmartSortVideoSubtype subtype);

SmartSortVideoSubtype detectSmartSortVideoSubtype(const QString& fileName, const QString& fileExtension);

}  // namespace velmoras
