/*
 * Decodes the fields of one JSON object and remembers the first thing that went wrong. The
 * constructor keeps the object or records an error; each accessor then checks for an earlier
 * error, reads through the json helpers and turns an unusable value into a message naming the key.
 * After a failure the accessors return empty or zero values without reading further, so a caller
 * can fetch all fields in a row and test ok() or report() once. Until that test passes, a returned
 * value may just be a placeholder.
 */
#include "Velmoras/model/JsonRecordReader.h"

using namespace Qt::StringLiterals;

namespace velmoras {

JsonRecordReader::JsonRecordReader(const QJsonValue& value) {
    if (value.isObject())
        m_object = value.toObject();
    else
        m_error = u"not a JSON object"_s;
}

// Writes the out-parameter only on failure, so text already held there survives a successful
// decode; a null pointer is accepted.
bool JsonRecordReader::report(QString* error) const {
    if (!ok() && error) *error = m_error;
    return ok();
}

void JsonRecordReader::fail(QStringView key, QStringView what) {
    // A non-empty m_error is itself the failed state, so the guard keeps the earliest cause and
    // later calls cannot replace it.
    if (m_error.isEmpty()) m_error = u"key \""_s + key + u"\" "_s + what;
}

void JsonRecordReader::failMissing(QStringView key) {
    if (m_error.isEmpty()) m_error = u"missing key \""_s + key + u'"';
}

// False covers both a missing key and a record that had already failed; either way an error is set
// by the time the caller returns its default.
bool JsonRecordReader::present(QStringView key) {
    if (!ok()) return false;
    if (json::isAbsent(m_object, key)) {
        failMissing(key);
        return false;
    }
    return true;
}

QString JsonRecordReader::string(QStringView key) {
    if (!present(key)) return {};
    const auto v = json::readString(m_object, key);
    if (!v) fail(key, u"is not a string");
    return v.value_or(QString());
}

std::optional<QString> JsonRecordReader::optionalString(QStringView key) {
    if (!ok()) return std::nullopt;
    const auto v = json::readStringOptional(m_object, key);
    if (!v) {
        fail(key, u"is not a string");
        return std::nullopt;
    }
    // The outer optional was the type check; the inner one is passed on, so an absent key yields
    // no value while ok() stays true.
    return *v;
}

bool JsonRecordReader::boolean(QStringView key) {
    if (!present(key)) return false;
    const auto v = json::readBool(m_object, key);
    if (!v) fail(key, u"is not true or false");
    return v.value_or(false);
}

qint64 JsonRecordReader::int64(QStringView key) {
    if (!present(key)) return 0;
    const auto v = json::readInt64(m_object, key);
    if (!v) fail(key, u"is not a whole number");
    return v.value_or(0);
}

double JsonRecordReader::number(QStringView key) {
    if (!present(key)) return 0;
    const auto v = json::readDouble(m_object, key);
    if (!v) fail(key, u"is not a number");
    return v.value_or(0);
}

QUuid JsonRecordReader::uuid(QStringView key) {
    if (!present(key)) return {};
    const auto v = json::readUuid(m_object, key);
    if (!v) fail(key, u"is not a UUID");
    return v.value_or(QUuid());
}

std::optional<QUuid> JsonRecordReader::optionalUuid(QStringView key) {
    // Absence is tested first because readUuid also gives no value for a missing key, which would
    // then be reported as a failure.
    if (!ok() || json::isAbsent(m_object, key)) return std::nullopt;
    const auto v = json::readUuid(m_object, key);
    if (!v) fail(key, u"is not a UUID");
    return v;
}

QDateTime JsonRecordReader::isoDate(QStringView key) {
    if (!present(key)) return {};
    const auto v = json::readIsoDate(m_object, key);
    if (!v) fail(key, u"is not an ISO 8601 date");
    return v.value_or(QDateTime());
}

QStringList JsonRecordReader::stringList(QStringView key) {
    if (!present(key)) return {};
    const auto v = json::readStringList(m_object, key);
    if (!v) fail(key, u"is not an array of strings");
    return v.value_or(QStringList());
}

QDateTime JsonRecordReader::referenceDate(QStringView key) {
    if (!present(key)) return {};
    const auto v = json::readReferenceDate(m_object, key);
    if (!v) fail(key, u"is not a date in seconds since 2001");
    return v.value_or(QDateTime());
}

QByteArray JsonRecordReader::base64(QStringView key) {
    if (!present(key)) return {};
    const auto text = json::readString(m_object, key);
    if (!text) {
        fail(key, u"is not a string");
        return {};
    }
    // The abort flag matters: by default Qt skips invalid characters and decodes the rest.
    auto decoded = QByteArray::fromBase64Encoding(text->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    bool ascii = true;
    // Scans the original text, since toLatin1() cannot represent characters above U+00FF; one
    // character of 128 or more rejects the text, whatever the decoder returned.
    for (const QChar c : *text) ascii = ascii && c.unicode() < 128;
    if (!decoded || !ascii) {
        fail(key, u"is not Base64");
        return {};
    }
    return *decoded;
}

QJsonArray JsonRecordReader::array(QStringView key) {
    if (!present(key)) return {};
    const auto v = json::readArray(m_object, key);
    if (!v) fail(key, u"is not an array");
    return v.value_or(QJsonArray());
}

std::optional<QJsonObject> JsonRecordReader::optionalObject(QStringView key) {
    if (!ok() || json::isAbsent(m_object, key)) return std::nullopt;
    const auto v = json::readObject(m_object, key);
    if (!v) fail(key, u"is not an object");
    return v;
}

}  // namespace velmoras
