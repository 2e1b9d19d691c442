#pragma once

#include "Velmoras/platform/SettingsStore.h"

#include <QSet>
#include <QStringList>

namespace velmoras::ignoredlanguages {

// The stored ignore list, each entry normalised, empty ones dropped; empty when the value is
// missing or not a list of texts.
QSet<QString> loadUnusedLanguagesIgnoredPaths(const SettingsStore& store);
// Writes the set normalised, without empty entries, sorted ascending (replacing the old value).
void saveUnusedLanguagesIgnoredPaths(SettingsStore& store, const QSet<QString>& paths);
// Adds paths to the stored list; blank paths alone leave it untouched.
void addUnusedLanguagesIgnoredPaths(SettingsStore& store, const QStringList& paths);

}  // namespace velmoras::ignoredlanguages
