#pragma once

#include <QByteArray>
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
    // Appends the same object as compact JSON text (keys in toJson's encoded order); false, with
    // nothing appended, when the date cannot be written.
    bool appendJson(QByteArray& out) const;
    static std::optional<SmartSortMoveRecord> fromJson(const QJsonValue& json);
};

}  // namespace velmoras
