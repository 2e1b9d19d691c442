/*
 * Small helpers that set the application language and build a document item without touching the
 * disk.
 */
#pragma once

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/smartsort/SmartSortFileItem.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QString>

namespace velmoras::test {

// The setting stays in the shared store after the call.
inline void useFrench() { SettingsStore::standard().setString(appLanguageDefaultsKey, QStringLiteral("french")); }

// A planned document as the planner makes it from its name alone.
inline SmartSortFileItem documentItem(const QString& fileName, std::optional<SmartSortNamePrediction> prediction) {
    SmartSortFileItem item;
    item.fileName = fileName;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A leading dot starts no extension: ".profile" gets none, while "a.tar.GZ" gets "gz".
    item.fileExtension = dot > 0 ? fileName.mid(dot + 1).toLower() : QString();
    item.path = QStringLiteral("/src/") + fileName;
    item.category = SmartSortFileCategory::documents;
    item.semanticPrediction = prediction;
    return item;
}

}  // namespace velmoras::test
