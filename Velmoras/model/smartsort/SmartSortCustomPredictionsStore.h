/*
 * Wraps the list of custom predictions and its version number for saving to and loading from JSON.
 * Both directions hand the work to SmartSortVersionedList and differ from it only in the name of
 * the list's key.
 */
#pragma once

#include "Velmoras/model/smartsort/SmartSortCustomPrediction.h"
#include "Velmoras/model/smartsort/SmartSortJsonList.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmoras {

// The file of the user's custom predictions: {"version": 1, "predictions": [...]}.
struct SmartSortCustomPredictionsStore {
    static constexpr QStringView fileName = u"custom_predictions.json";

    qint64 version = 1;
    QList<SmartSortCustomPrediction> predictions;

    QJsonObject toJson() const { return SmartSortVersionedList<SmartSortCustomPrediction>{version, predictions}.toJson(QStringLiteral("predictions")); }
    static std::optional<SmartSortCustomPredictionsStore> fromJson(const QJsonValue& json) {
        // This key must stay the same as the one in toJson(), or saved predictions would not be
        // found again.
        auto list = SmartSortVersionedList<SmartSortCustomPrediction>::fromJson(json, u"predictions");
        if (!list) return std::nullopt;
        return SmartSortCustomPredictionsStore{list->version, std::move(list->records)};
    }
};

}  // namespace velmoras
