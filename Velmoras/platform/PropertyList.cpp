/*
 * Turns an XML property list into Qt values by recursive descent over a stream reader. parse and
 * readFile check the size and then share one entry point, which steps over the plist root and
 * hands the first element to readValue; that function and readDict call each other for nested
 * containers. A failure at any depth is passed up as no value, so a caller does not get a partly
 * filled container. The remaining functions work on values that are already parsed.
 */
#include "Velmoras/platform/PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

constexpr qint64 maximumFileSize = 16 * 1024 * 1024;
constexpr int maximumDepth = 64;

std::optional<QVariant> readValue(QXmlStreamReader& xml, int depth);

// Reads the children of <dict> up to its end tag.
std::optional<QVariantMap> readDict(QXmlStreamReader& xml, int depth) {
    QVariantMap map;
    QString key;
    // Tracks whether a key is waiting for its value. A separate flag is needed because an empty
    // key is a legal text.
    bool haveKey = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"key"_s) {
            key = xml.readElementText();
            haveKey = true;
            continue;
        }
        if (!haveKey) return std::nullopt;
        const std::optional<QVariant> value = readValue(xml, depth + 1);
        if (!value) return std::nullopt;
        // When a key occurs twice, the later value replaces the earlier one.
        map.insert(key, *value);
        haveKey = false;
    }
    // The loop ends both at the closing tag and on a reader error, so the error must be asked for.
    // A key left without a value is malformed too.
    if (haveKey || xml.hasError()) return std::nullopt;
    return map;
}

std::optional<QVariant> readValue(QXmlStreamReader& xml, int depth) {
    // Bounds the recursion, and with it the stack use, on deeply nested input. The top-level value
    // has depth 1, so 64 levels are read and the 65th is refused.
    if (depth > maximumDepth) return std::nullopt;
    const QStringView name = xml.name();
    if (name == u"dict"_s) {
        auto map = readDict(xml, depth);
        if (!map) return std::nullopt;
        return QVariant(*map);
    }
    if (name == u"array"_s) {
        QVariantList list;
        while (xml.readNextStartElement()) {
            const std::optional<QVariant> value = readValue(xml, depth + 1);
            if (!value) return std::nullopt;
            list.append(*value);
        }
        if (xml.hasError()) return std::nullopt;
        return QVariant(list);
    }
    if (name == u"string"_s) return QVariant(xml.readElementText());
    if (name == u"integer"_s) {
        bool ok = false;
        // Decimal only, and within 64 signed bits: "42" is read, while "0x2A" and
        // "9223372036854775808" set ok to false and give no value.
        const qint64 value = xml.readElementText().trimmed().toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(value)) : std::nullopt;
    }
    if (name == u"real"_s) {
        bool ok = false;
        const double value = xml.readElementText().trimmed().toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(value)) : std::nullopt;
    }
    if (name == u"true"_s || name == u"false"_s) {
        // Must be worked out before the reader moves on, because the name is a view into the
        // reader's current token.
        const bool value = name == u"true"_s;
        xml.skipCurrentElement();
        return QVariant(value);
    }
    if (name == u"data"_s) {
        QString text = xml.readElementText();
        text.remove(u' ').remove(u'\n').remove(u'\t').remove(u'\r');
        return QVariant(QByteArray::fromBase64(text.toLatin1()));
    }
    if (name == u"date"_s) {
        const QDateTime date = QDateTime::fromString(xml.readElementText().trimmed(), Qt::ISODate);
        return date.isValid() ? std::optional<QVariant>(QVariant(date)) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<QVariant> parseReader(QXmlStreamReader& xml) {
    // readNextStartElement passes over the XML declaration and the document type, so the first
    // element seen is the root.
    if (!xml.readNextStartElement() || xml.name() != u"plist"_s) return std::nullopt;
    if (!xml.readNextStartElement()) return std::nullopt;
    return readValue(xml, 1);
}

}  // namespace

std::optional<QVariant> PropertyList::parse(const QByteArray& xml) {
    if (xml.size() > maximumFileSize) return std::nullopt;
    QXmlStreamReader reader(xml);
    return parseReader(reader);
}

std::optional<QVariant> PropertyList::readFile(const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumFileSize) return std::nullopt;
    // The reader pulls from the open file while parsing, so the file has to outlive it.
    QXmlStreamReader reader(&file);
    return parseReader(reader);
}

std::optional<QVariantMap> PropertyList::readDictionaryFile(const QString& filePath) {
    const std::optional<QVariant> value = readFile(filePath);
    if (!value || value->typeId() != QMetaType::QVariantMap) return std::nullopt;
    return value->toMap();
}

void PropertyList::collectStringValues(const QString& key, const QVariant& value, QStringList& out) {
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            // Maps are walked in key order, not document order. Searching for "K" in {K: "y", A:
            // {K: "x"}} appends "x" first and then "y", because "A" sorts before "K".
            if (it.key() == key && it.value().typeId() == QMetaType::QString) out.append(it.value().toString());
            collectStringValues(key, it.value(), out);
        }
    } else if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant& element : value.toList()) collectStringValues(key, element, out);
    }
}

std::optional<QString> launchdProgramPath(const QVariantMap& definition) {
    const QVariant program = definition.value(QStringLiteral("Program"));
    if (program.typeId() == QMetaType::QString) return program.toString();
    const QVariant arguments = definition.value(QStringLiteral("ProgramArguments"));
    if (arguments.typeId() != QMetaType::QVariantList) return std::nullopt;
    const QVariantList list = arguments.toList();
    if (list.isEmpty()) return std::nullopt;
    // One argument that is not a text rejects the whole list, even though only the first is
    // returned.
    for (const QVariant& argument : list)
        if (argument.typeId() != QMetaType::QString) return std::nullopt;
    return list.first().toString();
}

}  // namespace velmoras
