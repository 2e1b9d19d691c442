#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <optional>

namespace velmoras {

// The folders offered as smart-sort sources.
enum class SmartSortBaseFolder : std::uint8_t { documents, pictures, movies, music, desktop, downloads, custom };

template <>
struct RawValues<SmartSortBaseFolder> {
    static constexpr std::array cases{
        RawCase{SmartSortBaseFolder::documents, u"Documents"}, RawCase{SmartSortBaseFolder::pictures, u"Images"},
        RawCase{SmartSortBaseFolder::movies, u"Vidéos"},       RawCase{SmartSortBaseFolder::music, u"Musique"},
        RawCase{SmartSortBaseFolder::desktop, u"Bureau"},      RawCase{SmartSortBaseFolder::downloads, u"Téléchargements"},
        RawCase{SmartSortBaseFolder::custom, u"Personnalisé"},
    };
};
static_assert(rawCasesInDeclarationOrder<SmartSortBaseFolder>());

inline size_t qHash(SmartSortBaseFolder value, size_t seed = 0) { return qHash(rawValue(value), seed); }

// The folder's path under the home folder; none for `custom`.
std::optional<QString> path(SmartSortBaseFolder folder);
QString localizedTitle(SmartSortBaseFolder folder);
// The base folder a path lies in, by a plain prefix test on the text; `custom` when none.
SmartSortBaseFolder smartSortBaseFolderForPath(const QString& path);

}  // namespace velmoras
