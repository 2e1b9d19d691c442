#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace velmoras {

// The XML property-list reader shared by the suite (preferences of the earlier bundle, launch
// definitions, application bundles' Info.plist, tool output in "-plist" form). Dictionaries
// become QVariantMap, arrays QVariantList, integers qint64, reals double, <true/>/<false/>
// bool, <data> QByteArray, <date> QDateTime, strings QString. Input is capped (16 MiB) and
// nested at most 64 levels; anything malformed gives no value.
class PropertyList final {
public:
    // The top-level value of an XML property list, whatever its type.
    static std::optional<QVariant> parse(const QByteArray& xml);
    static std::optional<QVariant> readFile(const QString& filePath);
    // A file whose top level is a dictionary; none when it is anything else.
    static std::optional<QVariantMap> readDictionaryFile(const QString& filePath);

    // Appends, depth first, every string value stored under `key` in the dictionaries of
    // `value` (arrays searched in order).
    static void collectStringValues(const QString& key, const QVariant& value, QStringList& out);
};

// The program a launchd definition starts: its "Program" text, else the first of its
// "ProgramArguments" when every argument is a text; none otherwise.
std::optional<QString> launchdProgramPath(const QVariantMap& definition);

}  // namespace velmoras
