#pragma once

#include "Velmoras/model/smartsort/SmartSortNamePrediction.h"

#include <QHashFunctions>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace velmoras {

// The user's own destination folder for a built-in prediction.
struct SmartSortPredictionOverride {
    QUuid id;
    SmartSortNamePrediction prediction = SmartSortNamePrediction::manualSort;
    QString destinationFolder;
    bool isEnabled = true;

    QJsonObject toJson() const;
    static std::optional<SmartSortPredictionOverride> fromJson(const QJsonValue& json);

    friend bool operator==(const SmartSortPredictionOverride&, const SmartSortPredictionOverride&) = default;
};

inline size_t qHash(const SmartSortPredictionOverride& o, size_t seed = 0) {
    return qHashMulti(seed, o.id, rawValue(o.prediction), o.destinationFolder, o.isEnabled);
}

// The folder of the first enabled override of `prediction`, in list order; none when there is
// none (the default destination applies).
std::optional<QString> smartSortOverrideDestination(const QList<SmartSortPredictionOverride>& overrides,
                                                    SmartSortNamePrediction prediction);
// Chooses a folder for a prediction: updates the first override of it (new folder, enabled),
// or appends a new enabled override.
void smartSortSetOverrideDestination(QList<SmartSortPredictionOverride>& overrides, SmartSortNamePrediction prediction,
                                     const QString& folder);
// Removes every override of a prediction.
void smartSortResetOverride(QList<SmartSortPredictionOverride>& overrides, SmartSortNamePrediction prediction);

}  // namespace velmoras
