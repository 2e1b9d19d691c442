#pragma once

#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/RawEnum.h"

#include <QDateTime>
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace velmoras {

// Reads the fields of one record strictly and keeps the first failure: read every field, then
// check ok(). Required fields fail when missing, null or of another JSON type; optional fields
// read a missing key or null as no value but still fail on another type. Enumerations accept
// exactly one of their raw values; UUIDs and dates must be valid texts; unknown keys are ignored.
class JsonRecordReader final {
public:
    // Anything but a JSON object fails at once.
    explicit JsonRecordReader(const QJsonValue& value);

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    // Hands the failure to a decoder's error out-parameter; returns ok().
    bool report(QString* error) const;

    QString string(QStringView key);
    std::optional<QString> optionalString(QStringView key);
    bool boolean(QStringView key);
    qint64 int64(QStringView key);
    double number(QStringView key);
    QUuid uuid(QStringView key);
    std::optional<QUuid> optionalUuid(QStringView key);
    // ISO 8601 with a zone designator, with or without fractional seconds.
    QDateTime isoDate(QStringView key);
    QStringList stringList(QStringView key);
    // Seconds since 2001-01-01 00:00:00 UTC, as a JSON number.
    QDateTime referenceDate(QStringView key);
    // Standard Base64 text (padding allowed, any other character a failure).
    QByteArray base64(QStringView key);
    QJsonArray array(QStringView key);
    // An object that may be missing or null (no value then); another type fails.
    std::optional<QJsonObject> optionalObject(QStringView key);
    // Marks the record unreadable with a reason of the caller's (a nested record failed).
    void failWith(QStringView key, QStringView what) { fail(key, what); }

    template <RawEnum E>
    requires hasTextRaw<E> E rawEnum(QStringView key) {
        if (!present(key)) return E{};
        const auto text = json::readString(m_object, key);
        if (!text) {
            fail(key, u"is not a string");
            return E{};
        }
        const auto value = fromRaw<E>(*text);
        if (!value) {
            fail(key, u"holds an unknown value");
            return E{};
        }
        return *value;
    }

private:
    void fail(QStringView key, QStringView what);
    void failMissing(QStringView key);
    // Whether the key can be read: true when present; a failure when missing.
    bool present(QStringView key);

    QJsonObject m_object;
    QString m_error;
};

}  // namespace velmoras
