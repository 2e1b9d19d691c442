/*
 * Keeps the paths ignored by the unused-languages cleanup in the settings store, normalising them
 * on reading and on writing so that one path is held once.
 */
#include "Velmoras/cleanup/engine/IgnoredLanguagePaths.h"

#include "Velmoras/cleanup/CleanupDefaultsKeys.h"
#include "Velmoras/core/files/PathNormalization.h"

#include <algorithm>

namespace velmoras::ignoredlanguages {

QSet<QString> loadUnusedLanguagesIgnoredPaths(const SettingsStore& store) {
    QSet<QString> paths;
    for (const QString& entry : store.stringListValue(unusedLanguagesIgnoredPathsDefaultsKey).value_or(QStringList())) {
        const QString normalized = normalizedUserPath(entry);
        if (!normalized.isEmpty()) paths.insert(normalized);
    }
    return paths;
}

void saveUnusedLanguagesIgnoredPaths(SettingsStore& store, const QSet<QString>& paths) {
    QSet<QString> normalized;
    for (const QString& path : paths) {
        const QString n = normalizedUserPath(path);
        if (!n.isEmpty()) normalized.insert(n);
    }
    // A QSet has no fixed order, so sorting makes the same set always give the same stored list.
    QStringList sorted(normalized.begin(), normalized.end());
    std::sort(sorted.begin(), sorted.end());
    store.setStringList(unusedLanguagesIgnoredPathsDefaultsKey, sorted);
}

void addUnusedLanguagesIgnoredPaths(SettingsStore& store, const QStringList& paths) {
    QSet<QString> added;
    for (const QString& path : paths) {
        const QString n = normalizedUserPath(path);
        if (!n.isEmpty()) added.insert(n);
    }
    // Leaving before the load means that blank input causes no write at all.
    if (added.isEmpty()) return;
    // The save replaces the whole value, so the stored entries must be loaded and merged first or
    // they would be lost.
    QSet<QString> all = loadUnusedLanguagesIgnoredPaths(store);
    all.unite(added);
    saveUnusedLanguagesIgnoredPaths(store, all);
}

}  // namespace velmoras::ignoredlanguages
