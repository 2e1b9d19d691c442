#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QHashFunctions>

#include <QString>

#include <cstdint>
#include <optional>

namespace velmoras {

// What kind of picture an image file is, told by its name.
enum class SmartSortImageSubtype : std::uint8_t { photo, screenshot, downloaded, general };

template <>
struct RawValues<SmartSortImageSubtype> {
    static constexpr std::array cases{
        RawCase{SmartSortImageSubtype::photo, u"Photo"},
        RawCase{SmartSortImageSubtype::screenshot, u"Capture d'écran"},
        RawCase{SmartSortImageSubtype::downloaded, u"Téléchargée"},
        RawCase{SmartSortImageSubtype::general, u"Image"},
    };
};
static_assert(rawCasesInDeclarationOrder<SmartSortImageSubtype>());

inline size_t qHash(SmartSortImageSubtype value, size_t seed = 0) { return qHash(rawValue(value), seed); }

// The subfolder grouping this subtype inside the images destination; none for `general`.
std::optional<QString> folderName(SmartSortImageSubtype subtype);

// Decides the subtype from a file's full name and its extension.
SmartSortImageSubtype detectSmartSortImageSubtype(const QString& fileName, const QString& fileExtension);

}  // namespace velmoras
