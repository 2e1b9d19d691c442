#include "Velmoras/model/smartsort/SmartSortFolderIndex.h"

#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/smartsort/SmartSortJsonList.h"

#include <QJsonArray>

#include <limits>

using namespace Qt::StringLiterals;

namespace velmoras {

qint64 smartSortSaturatingAdd(qint64 a, qint64 b) {
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

QJsonObject SmartSortFolderIndexEntry::toJson() const {
    return QJsonObject{{u"date"_s, json::isoDateText(date)},
                       {u"filesMoved"_s, filesMoved},
                       {u"sourceFolders"_s, QJsonArray::fromStringList(sourceFolders)}};
}

std::optional<SmartSortFolderIndexEntry> SmartSortFolderIndexEntry::fromJson(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto date = json::readIsoDate(o, u"date");
    const auto moved = json::readInt64(o, u"filesMoved");
    const auto sources = json::readStringList(o, u"sourceFolders");
    if (!date || !moved || !sources) return std::nullopt;
    return SmartSortFolderIndexEntry{*date, *moved, *sources};
}

QJsonObject SmartSortFolderIndex::toJson() const {
    QJsonObject o{{u"version"_s, version},
                  {u"createdBy"_s, createdBy},
                  {u"createdAt"_s, json::isoDateText(createdAt)},
                  {u"lastUpdatedAt"_s, json::isoDateText(lastUpdatedAt)},
                  {u"category"_s, category},
                  {u"folderName"_s, folderName},
                  {u"folderPath"_s, folderPath},
                  {u"totalFilesMoved"_s, totalFilesMoved},
                  {u"history"_s, smartSortRecordArray(history)}};
    if (semanticPrediction) o.insert(u"semanticPrediction"_s, *semanticPrediction);
    return o;
}

std::optional<SmartSortFolderIndex> SmartSortFolderIndex::fromJson(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto version = json::readInt64(o, u"version");
    const auto createdBy = json::readString(o, u"createdBy");
    const auto created = json::readIsoDate(o, u"createdAt");
    const auto updated = json::readIsoDate(o, u"lastUpdatedAt");
    const auto category = json::readString(o, u"category");
    const auto prediction = json::readStringOptional(o, u"semanticPrediction");
    const auto folderName = json::readString(o, u"folderName");
    const auto folderPath = json::readString(o, u"folderPath");
    const auto total = json::readInt64(o, u"totalFilesMoved");
    auto history = smartSortReadRecordList<SmartSortFolderIndexEntry>(o, u"history");
    if (!version || !createdBy || !created || !updated || !category || !prediction || !folderName || !folderPath ||
        !total || !history)
        return std::nullopt;
    return SmartSortFolderIndex{*version,    *createdBy,  *created, *updated, *category, *prediction,
                                *folderName, *folderPath, *total,   std::move(*history)};
}

SmartSortFolderIndex SmartSortFolderIndex::recordingSession(const std::optional<SmartSortFolderIndex>& existing,
                                                            SmartSortFileCategory category, const QString& folderName,
                                                            const QString& folderPath, qint64 filesMoved,
                                                            const QStringList& sourceFolders, const QDateTime& now) {
    const SmartSortFolderIndexEntry entry{now, filesMoved, sourceFolders};
    if (existing) {
        SmartSortFolderIndex index = *existing;
        index.lastUpdatedAt = now;
        index.totalFilesMoved = smartSortSaturatingAdd(index.totalFilesMoved, filesMoved);
        index.history.append(entry);
        return index;
    }
    SmartSortFolderIndex index;
    index.createdAt = now;
    index.lastUpdatedAt = now;
    index.category = rawValue(category);
    index.folderName = folderName;
    index.folderPath = folderPath;
    index.totalFilesMoved = filesMoved;
    index.history = {entry};
    return index;
}

}  // namespace velmoras
