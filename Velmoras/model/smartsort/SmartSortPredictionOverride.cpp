/*
 * Converts overrides to and from JSON, and looks up, sets and removes them in a list the caller
 * owns. List order matters: lookup and update both scan from the front, so the earliest entry wins
 * when a prediction occurs twice.
 */
#include "Velmoras/model/smartsort/SmartSortPredictionOverride.h"

#include "Velmoras/model/JsonCoding.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QJsonObject SmartSortPredictionOverride::toJson() const {
    return QJsonObject{{u"id"_s, json::uuidText(id)},
                       {u"prediction"_s, rawValue(prediction)},
                       {u"destinationFolder"_s, destinationFolder},
                       {u"isEnabled"_s, isEnabled}};
}

std::optional<SmartSortPredictionOverride> SmartSortPredictionOverride::fromJson(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto id = json::readUuid(o, u"id");
    const auto prediction = json::readRaw<SmartSortNamePrediction>(o, u"prediction");
    const auto folder = json::readString(o, u"destinationFolder");
    const auto enabled = json::readBool(o, u"isEnabled");
    // One missing or unreadable key rejects the whole record; no field falls back to its default.
    if (!id || !prediction || !folder || !enabled) return std::nullopt;
    return SmartSortPredictionOverride{*id, *prediction, *folder, *enabled};
}

std::optional<QString> smartSortOverrideDestination(const QList<SmartSortPredictionOverride>& overrides,
                                                    SmartSortNamePrediction prediction) {
    // Disabled entries are skipped, not treated as an answer: with a disabled A before an enabled
    // B for one prediction, B is returned.
    for (const auto& o : overrides)
        if (o.prediction == prediction && o.isEnabled) return o.destinationFolder;
    return std::nullopt;
}

void smartSortSetOverrideDestination(QList<SmartSortPredictionOverride>& overrides, SmartSortNamePrediction prediction,
                                     const QString& folder) {
    for (auto& o : overrides) {
        if (o.prediction != prediction) continue;
        // The entry keeps its id and position. Enabling the first match makes lookup return this
        // folder even if a later duplicate is enabled too.
        o.destinationFolder = folder;
        o.isEnabled = true;
        return;
    }
    overrides.append({QUuid::createUuid(), prediction, folder, true});
}

void smartSortResetOverride(QList<SmartSortPredictionOverride>& overrides, SmartSortNamePrediction prediction) {
    overrides.removeIf([prediction](const SmartSortPredictionOverride& o) { return o.prediction == prediction; });
}

}  // namespace velmoras
