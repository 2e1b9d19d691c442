#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace velmoras {

// One file moved by an organisation; undo moves it back and removes the tags it added. Saved
// in session files with dates as seconds since 2001-01-01 00:00:00 UTC.
struct SmartSortMoveRecord {
    QUuid id;
    QString originalPath;
    QString destinationPath;
    QStringList appliedTags;
    QDateTime movedAt;

    QJsonObject toJson() const;
    static std::optional<SmartSortMoveRecord> fromJson(const QJsonValue& json);
};

}  // namespace velmoras
