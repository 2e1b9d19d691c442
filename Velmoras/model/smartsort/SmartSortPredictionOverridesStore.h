/*
 * Wraps the list of overrides with a version number and leaves the JSON work in both directions to
 * SmartSortVersionedList.
 */
#pragma once

#include "Velmoras/model/smartsort/SmartSortPredictionOverride.h"
#include "Velmoras/model/smartsort/SmartSortJsonList.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmoras {

// The file of the prediction overrides: {"version": 1, "overrides": [...]}.
struct SmartSortPredictionOverridesStore {
    static constexpr QStringView fileName = u"prediction_overrides.json";

    qint64 version = 1;
    QList<SmartSortPredictionOverride> overrides;

    // The "overrides" key must stay the same here and in fromJson, or written data can't be read
    // back.
    QJsonObject toJson() const { return SmartSortVersionedList<SmartSortPredictionOverride>{version, overrides}.toJson(QStringLiteral("overrides")); }
    static std::optional<SmartSortPredictionOverridesStore> fromJson(const QJsonValue& json) {
        auto list = SmartSortVersionedList<SmartSortPredictionOverride>::fromJson(json, u"overrides");
        // A failed read gives no value, which callers can tell apart from a store without
        // overrides.
        if (!list) return std::nullopt;
        return SmartSortPredictionOverridesStore{list->version, std::move(list->records)};
    }
};

}  // namespace velmoras
