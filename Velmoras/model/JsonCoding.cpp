#include "Velmoras/model/JsonCoding.h"

#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace velmoras::json {

namespace {

// 2001-01-01 00:00:00 UTC in milliseconds since 1970-01-01 00:00:00 UTC.
constexpr qint64 referenceEpochMSecs = 978307200000LL;
// Far enough for any real date, well inside what a double holds to the millisecond.
constexpr double maximumReferenceSeconds = 1.0e12;

std::optional<QJsonValue> present(const QJsonObject& object, QStringView key) {
    const auto it = object.constFind(key);
    if (it == object.constEnd() || it->isNull() || it->isUndefined()) return std::nullopt;
    return *it;
}

}  // namespace

bool isAbsent(const QJsonObject& object, QStringView key) {
    return !present(object, key).has_value();
}

std::optional<QString> readString(const QJsonObject& object, QStringView key) {
    const auto value = present(object, key);
    if (!value || !value->isString()) return std::nullopt;
    return value->toString();
}

std::optional<bool> readBool(const QJsonObject& object, QStringView key) {
    const auto value = present(object, key);
    if (!value || !value->isBool()) return std::nullopt;
    return value->toBool();
}

std::optional<double> readDouble(const QJsonObject& object, QStringView key) {
    const auto value = present(object, key);
    if (!value || !value->isDouble()) return std::nullopt;
    return value->toDouble();
}

std::optional<qint64> integerFromJson(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    // toInteger gives its default for anything that is not a whole number within 64 bits; two
    // different defaults tell that apart from a stored value equal to one of them.
    const qint64 first = value.toInteger(0);
    const qint64 second = value.toInteger(1);
    if (first != second) return std::nullopt;
    return first;
}

std::optional<qint64> readInt64(const QJsonObject& object, QStringView key) {
    const auto value = present(object, key);
    if (!value) return std::nullopt;
    return integerFromJson(*value);
}

std::optional<QJsonObject> readObject(const QJsonObject& object, QStringView key) {
    const auto value = present(object, key);
    if (!value || !value->isObject()) return std::nullopt;
    return value->toObject();
}

std::optional<QJsonArray> readArray(const QJsonObject& object, QStringView key) {
    const auto value = present(object, key);
    if (!value || !value->isArray()) return std::nullopt;
    return value->toArray();
}

std::optional<QStringList> readStringList(const QJsonObject& object, QStringView key) {
    const auto array = readArray(object, key);
    if (!array) return std::nullopt;
    QStringList out;
    out.reserve(array->size());
    for (const QJsonValue& element : *array) {
        if (!element.isString()) return std::nullopt;
        out.append(element.toString());
    }
    return out;
}

std::optional<QUuid> readUuid(const QJsonObject& object, QStringView key) {
    const auto text = readString(object, key);
    if (!text) return std::nullopt;
    return parseUuid(*text);
}

std::optional<QDateTime> readReferenceDate(const QJsonObject& object, QStringView key) {
    const auto seconds = readDouble(object, key);
    if (!seconds) return std::nullopt;
    return dateFromReferenceSeconds(*seconds);
}

std::optional<QDateTime> readIsoDate(const QJsonObject& object, QStringView key) {
    const auto text = readString(object, key);
    if (!text) return std::nullopt;
    return parseIsoDate(*text);
}

std::optional<std::optional<QString>> readStringOptional(const QJsonObject& object, QStringView key) {
    if (isAbsent(object, key)) return std::optional<QString>();
    const auto value = readString(object, key);
    if (!value) return std::nullopt;
    return value;
}

std::optional<std::optional<qint64>> readInt64Optional(const QJsonObject& object, QStringView key) {
    if (isAbsent(object, key)) return std::optional<qint64>();
    const auto value = readInt64(object, key);
    if (!value) return std::nullopt;
    return value;
}

std::optional<std::optional<double>> readDoubleOptional(const QJsonObject& object, QStringView key) {
    if (isAbsent(object, key)) return std::optional<double>();
    const auto value = readDouble(object, key);
    if (!value) return std::nullopt;
    return value;
}

std::optional<std::optional<bool>> readBoolOptional(const QJsonObject& object, QStringView key) {
    if (isAbsent(object, key)) return std::optional<bool>();
    const auto value = readBool(object, key);
    if (!value) return std::nullopt;
    return value;
}

QString uuidText(const QUuid& uuid) {
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> parseUuid(QStringView text) {
    if (text.size() != 36) return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-') return std::nullopt;
        } else if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) {
            return std::nullopt;
        }
    }
    return QUuid::fromString(text);
}

QDateTime referenceDateEpoch() {
    return QDateTime::fromMSecsSinceEpoch(referenceEpochMSecs, Qt::UTC);
}

double secondsSinceReferenceDate(const QDateTime& date) {
    if (!date.isValid()) return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(date.toMSecsSinceEpoch() - referenceEpochMSecs) / 1000.0;
}

std::optional<QDateTime> dateFromReferenceSeconds(double seconds) {
    if (!std::isfinite(seconds) || std::fabs(seconds) > maximumReferenceSeconds) return std::nullopt;
    const qint64 msecs = std::llround(seconds * 1000.0);
    QDateTime date = QDateTime::fromMSecsSinceEpoch(referenceEpochMSecs + msecs, Qt::UTC);
    if (!date.isValid()) return std::nullopt;
    return date;
}

QString isoDateText(const QDateTime& date) {
    return date.toUTC().toString(Qt::ISODate);
}

std::optional<QDateTime> parseIsoDate(QStringView text) {
    static const QRegularExpression shape(
        u"^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d{1,9})?(Z|[+-]\\d{2}:?\\d{2})$"_s);
    const QString owned = text.toString();
    if (!shape.match(owned).hasMatch()) return std::nullopt;
    const QDateTime date = QDateTime::fromString(owned, Qt::ISODateWithMs);
    if (!date.isValid()) return std::nullopt;
    return date.toUTC();
}

bool isEncodable(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Double:
        return std::isfinite(value.toDouble());
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        for (const QJsonValue& element : array)
            if (!isEncodable(element)) return false;
        return true;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            if (!isEncodable(it.value())) return false;
        return true;
    }
    default:
        return true;
    }
}

namespace {

std::optional<QByteArray> encode(const QJsonValue& value, QJsonDocument::JsonFormat format) {
    if (!isEncodable(value)) return std::nullopt;
    if (value.isObject()) return QJsonDocument(value.toObject()).toJson(format);
    if (value.isArray()) return QJsonDocument(value.toArray()).toJson(format);
    return std::nullopt;
}

}  // namespace

std::optional<QByteArray> encodeCompact(const QJsonValue& value) {
    return encode(value, QJsonDocument::Compact);
}

std::optional<QByteArray> encodePretty(const QJsonValue& value) {
    return encode(value, QJsonDocument::Indented);
}

void appendString(QByteArray& out, QStringView text) {
    static constexpr char hex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    out.reserve(out.size() + utf8.size() + 2);
    out.append('"');
    const auto plain = [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\'; };
    if (std::all_of(utf8.cbegin(), utf8.cend(), plain)) {  // the usual case: nothing to escape
        out.append(utf8);
        out.append('"');
        return;
    }
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default:
            if (byte < 0x20) {
                out.append("\\u00");
                out.append(hex[byte >> 4]);
                out.append(hex[byte & 0xf]);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
}

void appendNumber(QByteArray& out, double value) {
    // A whole number that a 64-bit integer holds exactly is written as an integer, like QJsonValue.
    constexpr double exactLimit = 9007199254740992.0;  // 2^53
    if (std::trunc(value) == value && std::fabs(value) <= exactLimit) {
        out.append(QByteArray::number(static_cast<qint64>(value)));
        return;
    }
    out.append(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
}

std::optional<QJsonObject> parseObject(const QByteArray& data) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    return document.object();
}

std::optional<QJsonArray> parseArray(const QByteArray& data) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
    return document.array();
}

}  // namespace velmoras::json
