#pragma once

#include "Velmoras/model/smartsort/SmartSortClassificationSource.h"
#include "Velmoras/model/smartsort/SmartSortNamePrediction.h"

#include <QHashFunctions>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

// How a file's prediction was reached.
struct SmartSortClassificationDecision {
    SmartSortNamePrediction prediction = SmartSortNamePrediction::manualSort;
    double confidence = 0;  // 0 to 1
    QString reason;
    SmartSortClassificationSource source = SmartSortClassificationSource::fallbackManual;
    QStringList blockedBy;  // rules that vetoed other predictions

    // The decision of a user's re-qualification.
    static SmartSortClassificationDecision userRequalified(SmartSortNamePrediction prediction);

    QJsonObject toJson() const;
    // All five keys required; unknown prediction or source strings fail.
    static std::optional<SmartSortClassificationDecision> fromJson(const QJsonValue& json);

    friend bool operator==(const SmartSortClassificationDecision&, const SmartSortClassificationDecision&) = default;
};

size_t qHash(const SmartSortClassificationDecision& d, size_t seed = 0);

}  // namespace velmoras
