#include "Velmoras/app/LegacyPreferences.h"

#include "Velmoras/platform/SettingsStore.h"

#include <QDateTime>
#include <QDir>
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
        map.insert(key, *value);
        haveKey = false;
    }
    if (haveKey || xml.hasError()) return std::nullopt;
    return map;
}

std::optional<QVariant> readValue(QXmlStreamReader& xml, int depth) {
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
        const qint64 value = xml.readElementText().trimmed().toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(value)) : std::nullopt;
    }
    if (name == u"real"_s) {
        bool ok = false;
        const double value = xml.readElementText().trimmed().toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(value)) : std::nullopt;
    }
    if (name == u"true"_s || name == u"false"_s) {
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

}  // namespace

QString LegacyPreferences::legacyFilePath() { return QDir::homePath() + u"/Library/Preferences/com.ervik.velmoras.plist"_s; }

std::optional<QVariantMap> LegacyPreferences::readPropertyListDictionary(const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumFileSize) return std::nullopt;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != u"plist"_s) return std::nullopt;
    if (!xml.readNextStartElement() || xml.name() != u"dict"_s) return std::nullopt;
    return readDict(xml, 1);
}

void LegacyPreferences::migrate(const QString& filePath) {
    SettingsStore& store = SettingsStore::standard();
    if (store.boolValue(migrationDoneKey)) return;
    if (const std::optional<QVariantMap> legacy = readPropertyListDictionary(filePath)) {
        for (auto it = legacy->cbegin(); it != legacy->cend(); ++it) {
            if (it.key() == migrationDoneKey) continue;
            if (store.contains(it.key())) continue;
            store.setValue(it.key(), it.value());
        }
    }
    store.setBool(migrationDoneKey, true);
}

}  // namespace velmoras
