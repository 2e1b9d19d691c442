/*
 * Reads typed values out of JSON objects, converts UUIDs and dates to and from their stored forms,
 * and writes JSON either through QJsonDocument or piece by piece into a byte array. Failures are
 * reported as an empty optional instead of a default value, so callers can tell bad input from a
 * real 0, false or empty string. The typed readers all go through one lookup that treats a missing
 * key and an explicit null alike. Whole-document encoding first rejects numbers that JSON cannot
 * express. The functions keep no state between calls apart from a compiled date pattern.
 */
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

// The single lookup behind the readers. A missing key and a stored null both give nullopt, so
// neither can be mistaken for a value of the wrong type.
std::optional<QJsonValue> present(const QJsonObject& object, QStringView key) {
    const auto it = object.constFind(key);
    if (it == object.constEnd() || it->isNull() || it->isUndefined()) return std::nullopt;
    return *it;
}

}  // namespace

// Separates "not there or null" from "there but of the wrong type", which the plain readers both
// report as nullopt. The Optional readers below depend on this.
bool isAbsent(const QJsonObject& object, QStringView key) {
    return !present(object, key).has_value();
}

std::optional<QString> readString(const QJsonObject& object, QStringView key) {
    const auto value = present(object, key);
    if (!value || !value->isString()) return std::nullopt;
    return value->toString();
}

// Only a JSON true or false counts; 0, 1 and "true" give nullopt.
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
    // For 2.5 the calls give 0 and 1, which differ, so the value is refused. A stored 0 gives 0
    // twice and a stored 1 gives 1 twice, so both are accepted.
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

// All or nothing: one element that is not a string rejects the whole list instead of being
// skipped. An empty array is valid and gives an empty list.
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

// The outer optional tells whether the field is acceptable, the inner one whether it holds a
// value. Missing or null gives an engaged outer with an empty inner; a wrong type gives an empty
// outer.
std::optional<std::optional<QString>> readStringOptional(const QJsonObject& object, QStringView key) {
    if (isAbsent(object, key)) return std::optional<QString>();
    const auto value = readString(object, key);
    // Needed because returning an empty inner optional would wrap it in an engaged outer one, and
    // a field of the wrong type would then pass as absent.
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

// Upper-case and without braces, unlike QUuid's own toString, whose default is lower-case in
// braces.
QString uuidText(const QUuid& uuid) {
    // "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", upper-case, written straight from the fields.
    static constexpr char16_t hex[] = u"0123456789ABCDEF";
    // The buffer starts uninitialised, so the writes below must fill it exactly: 32 digits and 4
    // hyphens make 36.
    QString text(36, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto put = [&out](quint64 value, int digits) {
        // Writes the highest digit first. For 0xAB with 2 digits, shift 4 gives A and shift 0
        // gives B.
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) *out++ = hex[(value >> shift) & 0xf];
    };
    put(uuid.data1, 8);
    *out++ = u'-';
    put(uuid.data2, 4);
    *out++ = u'-';
    put(uuid.data3, 4);
    *out++ = u'-';
    // The fourth group is the first two bytes of data4 joined: 0x8A and 0x2F give 8A2F. The other
    // six bytes form the last group.
    put((quint64(uuid.data4[0]) << 8) | uuid.data4[1], 4);
    *out++ = u'-';
    for (int i = 2; i < 8; ++i) put(uuid.data4[i], 2);
    return text;
}

// The shape is checked here because QUuid::fromString also accepts braces and reports failure as a
// null UUID. With the check done first, an all-zero UUID in the text is returned as a genuine
// value. Either letter case is accepted.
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
    // NaN marks an invalid date. isEncodable and dateFromReferenceSeconds both refuse it, so it
    // does not turn into a plausible date.
    if (!date.isValid()) return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(date.toMSecsSinceEpoch() - referenceEpochMSecs) / 1000.0;
}

std::optional<QDateTime> dateFromReferenceSeconds(double seconds) {
    // The finite test is needed beside the range test, since a comparison with NaN is false. The
    // limit also keeps the product below within what llround can return: at most 1e15
    // milliseconds.
    if (!std::isfinite(seconds) || std::fabs(seconds) > maximumReferenceSeconds) return std::nullopt;
    // Rounds to the nearest millisecond: 1.5 seconds becomes 1500, which is 2001-01-01
    // 00:00:01.500 UTC.
    const qint64 msecs = std::llround(seconds * 1000.0);
    QDateTime date = QDateTime::fromMSecsSinceEpoch(referenceEpochMSecs + msecs, Qt::UTC);
    if (!date.isValid()) return std::nullopt;
    return date;
}

// Writes whole seconds with a trailing Z. Milliseconds are dropped, so a date read back through
// parseIsoDate can be up to 999 ms earlier than the original.
QString isoDateText(const QDateTime& date) {
    return date.toUTC().toString(Qt::ISODate);
}

std::optional<QDateTime> parseIsoDate(QStringView text) {
    static const QRegularExpression shape(
        u"^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d{1,9})?(Z|[+-]\\d{2}:?\\d{2})$"_s);
    const QString owned = text.toString();
    // Qt's parser also takes a bare date, or a time without a zone, which it reads as local time.
    // Requiring the full shape makes the result independent of the machine's time zone.
    if (!shape.match(owned).hasMatch()) return std::nullopt;
    const QDateTime date = QDateTime::fromString(owned, Qt::ISODateWithMs);
    // The pattern checks digits only, so a month of 13 gets this far and is refused here. A valid
    // 12:00:00+02:00 is returned as 10:00:00 UTC.
    if (!date.isValid()) return std::nullopt;
    return date.toUTC();
}

// Searches nested arrays and objects for NaN or infinity, which JSON has no form for.
// QJsonDocument would write them as null and lose the value silently.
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
    // A QJsonDocument holds only an object or an array at its top level, so a bare string, number,
    // bool or null is refused.
    return std::nullopt;
}

}  // namespace

std::optional<QByteArray> encodeCompact(const QJsonValue& value) {
    return encode(value, QJsonDocument::Compact);
}

std::optional<QByteArray> encodePretty(const QJsonValue& value) {
    return encode(value, QJsonDocument::Indented);
}

// Appends the text as a quoted JSON string and leaves what is already in the buffer untouched. A
// first pass copies plain text directly; the first character that needs more work discards that
// attempt and restarts from the saved position.
void appendString(QByteArray& out, QStringView text) {
    static constexpr char hex[] = "0123456789abcdef";
    // The usual case, printable ASCII with nothing to escape, is copied as it is read.
    const qsizetype start = out.size();
    // Room for one byte per character and the two quotes, which is exactly what the plain case
    // fills.
    out.resize(start + text.size() + 2);
    char* ascii = out.data() + start;
    *ascii++ = '"';
    bool plainAscii = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u >= 0x80 || u == u'"' || u == u'\\') {
            plainAscii = false;
            break;
        }
        *ascii++ = char(u);
    }
    if (plainAscii) {
        *ascii = '"';
        return;
    }
    // Otherwise as QJsonDocument writes it: the short escapes, \u00XX for the other control
    // characters, UTF-8 for the rest, and \uXXXX for a surrogate that has no partner.
    out.truncate(start);
    // Three bytes per UTF-16 unit cover any UTF-8 output. Escapes can take six, and then append
    // grows the buffer.
    out.reserve(start + text.size() * 3 + 2);
    out.append('"');
    const auto escaped = [&out](char16_t u, int digits) {
        out.append("\\u");
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out.append(hex[(u >> shift) & 0xf]);
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            switch (u) {
            case u'"': out.append("\\\""); break;
            case u'\\': out.append("\\\\"); break;
            case u'\b': out.append("\\b"); break;
            case u'\f': out.append("\\f"); break;
            case u'\n': out.append("\\n"); break;
            case u'\r': out.append("\\r"); break;
            case u'\t': out.append("\\t"); break;
            default:
                if (u < 0x20) {
                    out.append("\\u00");
                    out.append(hex[u >> 4]);
                    out.append(hex[u & 0xf]);
                } else {
                    out.append(char(u));
                }
            }
        } else if (u < 0x800) {
            // Two bytes: U+00E9 becomes C3 A9.
            out.append(char(0xc0 | (u >> 6)));
            out.append(char(0x80 | (u & 0x3f)));
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            // The increment consumes the low half, so the loop does not meet it again as a lone
            // surrogate. The pair D83D DE00 is U+1F600 and becomes F0 9F 98 80.
            const char32_t c = QChar::surrogateToUcs4(u, text[++i].unicode());
            out.append(char(0xf0 | (c >> 18)));
            out.append(char(0x80 | ((c >> 12) & 0x3f)));
            out.append(char(0x80 | ((c >> 6) & 0x3f)));
            out.append(char(0x80 | (c & 0x3f)));
        } else if (QChar::isSurrogate(u)) {
            escaped(u, 4);
        } else {
            // Three bytes: U+20AC becomes E2 82 AC.
            out.append(char(0xe0 | (u >> 12)));
            out.append(char(0x80 | ((u >> 6) & 0x3f)));
            out.append(char(0x80 | (u & 0x3f)));
        }
    }
    out.append('"');
}

void appendNumber(QByteArray& out, double value) {
    // A whole number that a 64-bit integer holds exactly is written as an integer, like QJsonValue.
    constexpr double exactLimit = 9007199254740992.0;  // 2^53
    // 3.0 is written as 3. The limit also keeps the cast in range: 1e300 is whole but far beyond
    // 64 bits, so it takes the shortest floating-point form below, as 0.1 does.
    if (std::trunc(value) == value && std::fabs(value) <= exactLimit) {
        out.append(QByteArray::number(static_cast<qint64>(value)));
        return;
    }
    out.append(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
}

// Malformed text and a valid document whose top level is an array both give nullopt, so the caller
// cannot tell them apart. An empty object is a success.
std::optional<QJsonObject> parseObject(const QByteArray& data) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    return document.object();
}

// The counterpart of parseObject: here a top-level object is the refused kind, and an empty array
// is a success.
std::optional<QJsonArray> parseArray(const QByteArray& data) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
    return document.array();
}

}  // namespace velmoras::json
