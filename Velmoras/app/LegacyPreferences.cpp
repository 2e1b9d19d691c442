/*
 * Copies the entries of an old property list into the current settings once, guarded by a flag in
 * those settings.
 */
#include "Velmoras/app/LegacyPreferences.h"

#include "Velmoras/platform/PropertyList.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace velmoras {

QString LegacyPreferences::legacyFilePath() { return QDir::homePath() + u"/Library/Preferences/com.ervik.velmoras.plist"_s; }

std::optional<QVariantMap> LegacyPreferences::readPropertyListDictionary(const QString& filePath) {
    return PropertyList::readDictionaryFile(filePath);
}

void LegacyPreferences::migrate(const QString& filePath) {
    SettingsStore& store = SettingsStore::standard();
    if (store.boolValue(migrationDoneKey)) return;
    if (const std::optional<QVariantMap> legacy = readPropertyListDictionary(filePath)) {
        for (auto it = legacy->cbegin(); it != legacy->cend(); ++it) {
            if (it.key() == migrationDoneKey) continue;
            // The current value wins, which also makes a copy that was interrupted before the flag
            // was set harmless to repeat.
            if (store.contains(it.key())) continue;
            store.setValue(it.key(), it.value());
        }
    }
    // Set even when the file was missing or unreadable, so later starts don't look again.
    store.setBool(migrationDoneKey, true);
}

}  // namespace velmoras
