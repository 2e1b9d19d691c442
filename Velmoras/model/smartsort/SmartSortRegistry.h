#pragma once

#include "Velmoras/model/smartsort/SmartSortFileCategory.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmoras {

// One folder smart sort has filled; identified by its path.
struct SmartSortRegistryEntry {
    QString folderPath;
    QString category;  // raw value of a SmartSortFileCategory
    std::optional<QString> semanticPrediction;
    QString folderName;
    qint64 totalFilesMoved = 0;
    QDateTime createdAt;
    QDateTime lastUpdatedAt;

    const QString& id() const { return folderPath; }

    QJsonObject toJson() const;
    static std::optional<SmartSortRegistryEntry> fromJson(const QJsonValue& json);
    friend bool operator==(const SmartSortRegistryEntry&, const SmartSortRegistryEntry&) = default;
};

// Every folder smart sort has filled, in the order they were first registered.
struct SmartSortRegistry {
    static constexpr QStringView fileName = u"registry.json";

    qint64 version = 1;
    QDateTime lastUpdatedAt;
    QList<SmartSortRegistryEntry> folders;

    QJsonObject toJson() const;
    static std::optional<SmartSortRegistry> fromJson(const QJsonValue& json);
    friend bool operator==(const SmartSortRegistry&, const SmartSortRegistry&) = default;

    // Counts a session that moved `filesMoved` files into a folder: the entry with exactly this
    // path grows, or a new entry is appended. Totals saturate instead of wrapping around.
    void recordSession(const QString& folderPath, SmartSortFileCategory category, const QString& folderName,
                       qint64 filesMoved, const QDateTime& now = QDateTime::currentDateTimeUtc());
};

}  // namespace velmoras
