#pragma once

#include "Velmoras/model/JsonCoding.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <optional>

namespace velmoras {

// A required list of records under `key`: one record that fails to decode fails the list.
template <typename T>
std::optional<QList<T>> smartSortReadRecordList(const QJsonObject& object, QStringView key) {
    const auto array = json::readArray(object, key);
    if (!array) return std::nullopt;
    QList<T> list;
    list.reserve(array->size());
    for (const QJsonValue& element : *array) {
        auto record = T::fromJson(element);
        if (!record) return std::nullopt;
        list.append(std::move(*record));
    }
    return list;
}

template <typename T>
QJsonArray smartSortRecordArray(const QList<T>& list) {
    QJsonArray array;
    for (const auto& record : list) array.append(record.toJson());
    return array;
}

// A store file's content: {"version": n, "<key>": [records]}; both keys required. The version
// is written as 1 and not checked on reading.
template <typename T>
struct SmartSortVersionedList {
    qint64 version = 1;
    QList<T> records;

    QJsonObject toJson(const QString& key) const {
        return QJsonObject{{QStringLiteral("version"), version}, {key, smartSortRecordArray(records)}};
    }
    static std::optional<SmartSortVersionedList> fromJson(const QJsonValue& value, QStringView key) {
        if (!value.isObject()) return std::nullopt;
        const QJsonObject o = value.toObject();
        const auto version = json::readInt64(o, u"version");
        auto records = smartSortReadRecordList<T>(o, key);
        if (!version || !records) return std::nullopt;
        return SmartSortVersionedList{*version, std::move(*records)};
    }
};

}  // namespace velmoras
