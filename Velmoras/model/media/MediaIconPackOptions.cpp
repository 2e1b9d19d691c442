/*
 * Turns the three pack switches into a JSON object and back, and hashes them, with each key
 * spelled the same in both directions.
 */
#include "Velmoras/model/media/MediaIconPackOptions.h"

#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/media/MediaRecordHasher.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QJsonObject MediaIconPackOptions::toJson() const {
    return QJsonObject{
        {u"includeApplePack"_s, includeApplePack},
        {u"includeWebPack"_s, includeWebPack},
        {u"includeZipArchive"_s, includeZipArchive},
    };
}

std::optional<MediaIconPackOptions> MediaIconPackOptions::fromJson(const QJsonObject& object) {
    const auto apple = json::readBool(object, u"includeApplePack");
    const auto web = json::readBool(object, u"includeWebPack");
    const auto zip = json::readBool(object, u"includeZipArchive");
    // A switch that can't be read rejects the whole object; the defaults of true are not used to
    // fill the gap.
    if (!apple || !web || !zip) return std::nullopt;
    // The values are matched by position, so their order must follow the declaration order of the
    // three fields; a swap of these bools would still compile.
    return MediaIconPackOptions{*apple, *web, *zip};
}

std::size_t qHash(const MediaIconPackOptions& o, std::size_t seed) noexcept {
    return MediaRecordHasher(seed).add(o.includeApplePack).add(o.includeWebPack).add(o.includeZipArchive).value();
}

}  // namespace velmoras
