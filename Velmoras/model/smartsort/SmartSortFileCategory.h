#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QHashFunctions>
#include "Velmoras/model/AccentColor.h"
#include "Velmoras/platform/HomeFolders.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <span>

namespace velmoras {

// The top category of a file, decided by its extension alone.
enum class SmartSortFileCategory : std::uint8_t {
    images,
    videos,
    music,
    documents,
    archives,
    code,
    fonts,
    design3D,
    ebooks,
    other,
};

template <>
struct RawValues<SmartSortFileCategory> {
    static constexpr std::array cases{
        RawCase{SmartSortFileCategory::images, u"Images"},
        RawCase{SmartSortFileCategory::videos, u"Vidéos"},
        RawCase{SmartSortFileCategory::music, u"Musique"},
        RawCase{SmartSortFileCategory::documents, u"Documents"},
        RawCase{SmartSortFileCategory::archives, u"Archives"},
        RawCase{SmartSortFileCategory::code, u"Code"},
        RawCase{SmartSortFileCategory::fonts, u"Polices"},
        RawCase{SmartSortFileCategory::design3D, u"3D & Design"},
        RawCase{SmartSortFileCategory::ebooks, u"eBooks"},
        RawCase{SmartSortFileCategory::other, u"À trier"},
    };
};
static_assert(rawCasesInDeclarationOrder<SmartSortFileCategory>());

inline size_t qHash(SmartSortFileCategory category, size_t seed = 0) { return qHash(rawValue(category), seed); }

QString localizedTitle(SmartSortFileCategory category);
// The default destination folder: an absolute path under the home folder, in this system's
// home layout (read at every call).
QString destinationPath(SmartSortFileCategory category);
// The same from home folders resolved once (a scan resolves them at its start).
QString destinationPath(SmartSortFileCategory category, const HomeFolderPaths& folders);
// A named colour of the system palette.
AccentColor color(SmartSortFileCategory category);
QString iconName(SmartSortFileCategory category);
// The category's extensions (lower case, no dot); empty for `other`.
const QSet<QString>& extensions(SmartSortFileCategory category);
// The same extensions in the order they are declared.
std::span<const char16_t* const> smartSortDeclaredExtensions(SmartSortFileCategory category);

// The category of an extension given without its leading dot; `other` for any unknown text.
// Lower-cases the argument and looks it up exactly (a leading dot is not stripped).
SmartSortFileCategory smartSortCategoryForExtension(const QString& extension);
// Number of distinct keys of the extension table.
qsizetype smartSortExtensionTableSize();

}  // namespace velmoras
