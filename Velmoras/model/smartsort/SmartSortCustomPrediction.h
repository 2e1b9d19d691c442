#pragma once

#include "Velmoras/model/smartsort/SmartSortWeightedKeyword.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace velmoras {

// A document class of the user's own, recognised by weighted keywords and sent to a folder of
// the user's choice.
struct SmartSortCustomPrediction {
    QUuid id;
    QString name;
    QList<SmartSortWeightedKeyword> keywords;
    QString destinationFolder;
    QString iconName;
    QString colorHex;  // RRGGBB
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isEnabled = true;

    // A new prediction as the settings sheet starts it: fresh id, localised name, no keywords,
    // home + "/Documents", the default icon and colour, both dates now, enabled.
    static SmartSortCustomPrediction makeNew(const QDateTime& now = QDateTime::currentDateTimeUtc());

    // The sum of the weights of every keyword that matches the folded file name (saturating at
    // the limits of 64 bits).
    qint64 keywordScore(const QString& fileName) const;

    QJsonObject toJson() const;
    static std::optional<SmartSortCustomPrediction> fromJson(const QJsonValue& json);

    friend bool operator==(const SmartSortCustomPrediction&, const SmartSortCustomPrediction&) = default;
};

size_t qHash(const SmartSortCustomPrediction& p, size_t seed = 0);

}  // namespace velmoras
