/*
 * Converts the registry of filled folders to and from JSON and adds finished sessions to it.
 * Reading is all or nothing: a required value that can't be read makes the result empty, and no
 * partly filled record is returned. recordSession changes the registry in memory only; saving it
 * is left to the caller.
 */
#include "Velmoras/model/smartsort/SmartSortRegistry.h"

#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/smartsort/SmartSortFolderIndex.h"
#include "Velmoras/model/smartsort/SmartSortJsonList.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QJsonObject SmartSortRegistryEntry::toJson() const {
    QJsonObject o{{u"folderPath"_s, folderPath},
                  {u"category"_s, category},
                  {u"folderName"_s, folderName},
                  {u"totalFilesMoved"_s, totalFilesMoved},
                  {u"createdAt"_s, json::isoDateText(createdAt)},
                  {u"lastUpdatedAt"_s, json::isoDateText(lastUpdatedAt)}};
    // Without a prediction the key is left out, not written as null.
    if (semanticPrediction) o.insert(u"semanticPrediction"_s, *semanticPrediction);
    return o;
}

std::optional<SmartSortRegistryEntry> SmartSortRegistryEntry::fromJson(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto path = json::readString(o, u"folderPath");
    const auto category = json::readString(o, u"category");
    const auto prediction = json::readStringOptional(o, u"semanticPrediction");
    const auto name = json::readString(o, u"folderName");
    const auto total = json::readInt64(o, u"totalFilesMoved");
    const auto created = json::readIsoDate(o, u"createdAt");
    const auto updated = json::readIsoDate(o, u"lastUpdatedAt");
    if (!path || !category || !prediction || !name || !total || !created || !updated) return std::nullopt;
    // Values are matched to fields by position, so the order here must follow the struct's
    // declaration; swapping two strings would still compile.
    return SmartSortRegistryEntry{*path, *category, *prediction, *name, *total, *created, *updated};
}

QJsonObject SmartSortRegistry::toJson() const {
    return QJsonObject{{u"version"_s, version},
                       {u"lastUpdatedAt"_s, json::isoDateText(lastUpdatedAt)},
                       {u"folders"_s, smartSortRecordArray(folders)}};
}

std::optional<SmartSortRegistry> SmartSortRegistry::fromJson(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto version = json::readInt64(o, u"version");
    const auto updated = json::readIsoDate(o, u"lastUpdatedAt");
    auto folders = smartSortReadRecordList<SmartSortRegistryEntry>(o, u"folders");
    if (!version || !updated || !folders) return std::nullopt;
    return SmartSortRegistry{*version, *updated, std::move(*folders)};
}

void SmartSortRegistry::recordSession(const QString& folderPath, SmartSortFileCategory category,
                                      const QString& folderName, qint64 filesMoved, const QDateTime& now) {
    lastUpdatedAt = now;
    for (auto& entry : folders) {
        // Paths are compared as plain text: "/a" and "/a/" would become two entries.
        if (entry.folderPath != folderPath) continue;
        // A known folder keeps its first category, name and creation date. Sessions of 10 and then
        // 5 files leave one entry with a total of 15.
        entry.totalFilesMoved = smartSortSaturatingAdd(entry.totalFilesMoved, filesMoved);
        entry.lastUpdatedAt = now;
        return;
    }
    // A new entry starts with no prediction and with both dates equal to `now`.
    folders.append({folderPath, rawValue(category), std::nullopt, folderName, filesMoved, now, now});
}

}  // namespace velmoras
