#pragma once

// Small building blocks for the JSON forms of records.
//
// Reading is strict: a key that is missing, holds null or holds a value of another JSON type
// gives no value, and the caller fails the record. An optional field reads through the
// read...Optional forms, where a missing key and null both mean "no value" but a value of the
// wrong type is still a failure (the outer optional is empty).
//
// Dates travel either as ISO 8601 UTC texts or as seconds (with fraction) since
// 2001-01-01 00:00:00 UTC; UUIDs are written upper-case, 8-4-4-4-12.

#include "Velmoras/model/RawEnum.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUuid>

#include <optional>

namespace velmoras::json {

// --- strict typed reads of one key -------------------------------------------------------------

// Missing key or null.
bool isAbsent(const QJsonObject& object, QStringView key);

std::optional<QString> readString(const QJsonObject& object, QStringView key);
std::optional<bool> readBool(const QJsonObject& object, QStringView key);
// Any JSON number.
std::optional<double> readDouble(const QJsonObject& object, QStringView key);
// A JSON number with an integral value that fits in 64 bits (5 and 5.0 read, 5.5 fails).
std::optional<qint64> readInt64(const QJsonObject& object, QStringView key);
std::optional<QJsonObject> readObject(const QJsonObject& object, QStringView key);
std::optional<QJsonArray> readArray(const QJsonObject& object, QStringView key);
// An array whose every element is a string.
std::optional<QStringList> readStringList(const QJsonObject& object, QStringView key);
// A UUID text (see parseUuid).
std::optional<QUuid> readUuid(const QJsonObject& object, QStringView key);
// Seconds since 2001-01-01 00:00:00 UTC, as a JSON number.
std::optional<QDateTime> readReferenceDate(const QJsonObject& object, QStringView key);
// An ISO 8601 text (see parseIsoDate).
std::optional<QDateTime> readIsoDate(const QJsonObject& object, QStringView key);

// Optional fields: std::nullopt = failure (wrong type); a value holding std::nullopt = absent.
std::optional<std::optional<QString>> readStringOptional(const QJsonObject& object, QStringView key);
std::optional<std::optional<qint64>> readInt64Optional(const QJsonObject& object, QStringView key);
std::optional<std::optional<double>> readDoubleOptional(const QJsonObject& object, QStringView key);
std::optional<std::optional<bool>> readBoolOptional(const QJsonObject& object, QStringView key);

// A string holding exactly one raw value of E.
template <RawEnum E>
    requires hasTextRaw<E>
std::optional<E> readRaw(const QJsonObject& object, QStringView key) {
    const std::optional<QString> text = readString(object, key);
    if (!text) return std::nullopt;
    return fromRaw<E>(*text);
}

template <RawEnum E>
    requires hasTextRaw<E>
QJsonValue rawJson(E value) {
    return QJsonValue(rawValue(value));
}

// Writes an optional field: nothing when it has no value.
template <typename T>
void insertOptional(QJsonObject& object, const QString& key, const std::optional<T>& value) {
    if (value) object.insert(key, QJsonValue(*value));
}

// --- value forms ---------------------------------------------------------------------------------

// Integral JSON number -> 64-bit integer (see readInt64).
std::optional<qint64> integerFromJson(const QJsonValue& value);

// 36 characters, upper-case hexadecimal, 8-4-4-4-12 joined by hyphens.
QString uuidText(const QUuid& uuid);
// Any 8-4-4-4-12 hexadecimal text, either letter case; nothing else (no braces, no blanks).
std::optional<QUuid> parseUuid(QStringView text);

// 2001-01-01 00:00:00 UTC.
QDateTime referenceDateEpoch();
// Seconds since 2001-01-01 00:00:00 UTC (negative before it); NaN for an invalid date, so that
// a record holding one cannot be encoded (see isEncodable).
double secondsSinceReferenceDate(const QDateTime& date);
// The UTC date that many seconds after 2001-01-01, to the millisecond; no value for a
// non-finite number or one outside the range of dates.
std::optional<QDateTime> dateFromReferenceSeconds(double seconds);

// "2026-03-04T05:06:07Z" (UTC, whole seconds, as an ISO 8601 encoder without options writes).
QString isoDateText(const QDateTime& date);
// ISO 8601 date-time with a time zone designator ("Z" or an offset), with or without fractional
// seconds; the result is in UTC. Anything else gives no value.
std::optional<QDateTime> parseIsoDate(QStringView text);

// --- documents -----------------------------------------------------------------------------------

// Whether every number inside the value is finite (JSON has no form for NaN or infinities, so a
// record holding one cannot be encoded).
bool isEncodable(const QJsonValue& value);

// Compact JSON text of an object or array; no value when the value holds a non-finite number.
std::optional<QByteArray> encodeCompact(const QJsonValue& value);
// Pretty-printed JSON text with the keys of every object sorted (QJsonDocument sorts them).
std::optional<QByteArray> encodePretty(const QJsonValue& value);

// For writers of long record lists that build their text directly: the same bytes as the compact
// text of QJsonDocument for one string (quoted and escaped) and one finite number.
void appendString(QByteArray& out, QStringView text);
void appendNumber(QByteArray& out, double value);

// The object or array of a whole JSON document; no value when the text is no valid JSON or its
// top level is not of the asked kind.
std::optional<QJsonObject> parseObject(const QByteArray& data);
std::optional<QJsonArray> parseArray(const QByteArray& data);

}  // namespace velmoras::json
