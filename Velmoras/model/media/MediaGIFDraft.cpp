/*
 * Writes a GIF draft to JSON, reads it back and hashes it. The three functions list the fields by
 * hand, so a new field has to be added to each of them, while the defaulted equality picks it up
 * by itself.
 */
#include "Velmoras/model/media/MediaGIFDraft.h"

#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/media/MediaRecordHasher.h"

using namespace Qt::StringLiterals;

namespace velmoras {

// The quality preset is stored as its raw value, the form readRaw() turns back into the enum.
QJsonObject MediaGIFDraft::toJson() const {
    return QJsonObject{
        {u"sourcePath"_s, sourcePath},
        {u"inPointSeconds"_s, inPointSeconds},
        {u"outPointSeconds"_s, outPointSeconds},
        {u"fps"_s, fps},
        {u"targetWidth"_s, targetWidth},
        {u"speed"_s, speed},
        {u"loop"_s, loop},
        {u"qualityPreset"_s, json::rawJson(qualityPreset)},
        {u"outputBaseName"_s, outputBaseName},
    };
}

std::optional<MediaGIFDraft> MediaGIFDraft::fromJson(const QJsonObject& object) {
    const auto sourcePath = json::readString(object, u"sourcePath");
    const auto inPoint = json::readDouble(object, u"inPointSeconds");
    const auto outPoint = json::readDouble(object, u"outPointSeconds");
    const auto fps = json::readInt64(object, u"fps");
    const auto targetWidth = json::readInt64(object, u"targetWidth");
    const auto speed = json::readDouble(object, u"speed");
    const auto loop = json::readBool(object, u"loop");
    const auto quality = json::readRaw<MediaGIFQualityPreset>(object, u"qualityPreset");
    const auto outputBaseName = json::readString(object, u"outputBaseName");
    // One missing or unreadable field rejects the record; the struct's defaults do not fill the
    // gap. Values are not range-checked: an fps of 0 or an out point before the in point is
    // accepted as read.
    if (!sourcePath || !inPoint || !outPoint || !fps || !targetWidth || !speed || !loop || !quality ||
        !outputBaseName)
        return std::nullopt;
    // Starts from the defaults and overwrites each field; a field forgotten here would silently
    // keep its default.
    MediaGIFDraft draft;
    draft.sourcePath = *sourcePath;
    draft.inPointSeconds = *inPoint;
    draft.outPointSeconds = *outPoint;
    draft.fps = *fps;
    draft.targetWidth = *targetWidth;
    draft.speed = *speed;
    draft.loop = *loop;
    draft.qualityPreset = *quality;
    draft.outputBaseName = *outputBaseName;
    return draft;
}

// Uses the fields that the equality compares, in a fixed order, so the hash depends on the whole
// draft and not just on its source path.
std::size_t qHash(const MediaGIFDraft& d, std::size_t seed) noexcept {
    return MediaRecordHasher(seed)
        .add(d.sourcePath)
        .add(d.inPointSeconds)
        .add(d.outPointSeconds)
        .add(d.fps)
        .add(d.targetWidth)
        .add(d.speed)
        .add(d.loop)
        .add(d.qualityPreset)
        .add(d.outputBaseName)
        .value();
}

}  // namespace velmoras
