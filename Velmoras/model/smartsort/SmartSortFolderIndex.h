#pragma once

#include "Velmoras/model/smartsort/SmartSortFileCategory.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

// One sort session's contribution to a destination folder.
struct SmartSortFolderIndexEntry {
    QDateTime date;
    qint64 filesMoved = 0;
    QStringList sourceFolders;

    QJsonObject toJson() const;
    static std::optional<SmartSortFolderIndexEntry> fromJson(const QJsonValue& json);
    friend bool operator==(const SmartSortFolderIndexEntry&, const SmartSortFolderIndexEntry&) = default;
};

// The hidden index file inside every folder smart sort filled: which category it holds, when it
// was made and how many files each session brought.
struct SmartSortFolderIndex {
    static constexpr QStringView fileName = u".velmora-index.json";

    qint64 version = 1;
    QString createdBy = QStringLiteral("Velmoras");
    QDateTime createdAt;
    QDateTime lastUpdatedAt;
    QString category;  // raw value of a SmartSortFileCategory
    std::optional<QString> semanticPrediction;
    QString folderName;
    QString folderPath;
    qint64 totalFilesMoved = 0;
    QList<SmartSortFolderIndexEntry> history;

    QJsonObject toJson() const;
    static std::optional<SmartSortFolderIndex> fromJson(const QJsonValue& json);
    friend bool operator==(const SmartSortFolderIndex&, const SmartSortFolderIndex&) = default;

    // The index after a session moved `filesMoved` files into the folder: the existing index
    // grows by one history entry, or a new index is started. Totals saturate instead of
    // wrapping around.
    static SmartSortFolderIndex recordingSession(const std::optional<SmartSortFolderIndex>& existing,
                                                 SmartSortFileCategory category, const QString& folderName,
                                                 const QString& folderPath, qint64 filesMoved,
                                                 const QStringList& sourceFolders,
                                                 const QDateTime& now = QDateTime::currentDateTimeUtc());
};

// a + b, held at the limits of 64 bits instead of wrapping around.
qint64 smartSortSaturatingAdd(qint64 a, qint64 b);

}  // namespace velmoras
