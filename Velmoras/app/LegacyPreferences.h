#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace velmoras {

// The preferences kept under the application's earlier identifier
// (~/Library/Preferences/com.ervik.velmoras.plist, an XML property list), copied once per user
// account into the current settings without overwriting anything already set.
class LegacyPreferences final {
public:
    static inline const QString migrationDoneKey = QStringLiteral("velmora.migration.bundleid_2026.done");

    static QString legacyFilePath();
    // Copies the legacy entries unless the migration already ran; always marks it done.
    static void migrate(const QString& filePath = legacyFilePath());

    // Reads an XML property list whose top level is a dictionary; none when it is anything else.
    static std::optional<QVariantMap> readPropertyListDictionary(const QString& filePath);
};

}  // namespace velmoras
