#pragma once

#include "Velmoras/model/smartsort/SmartSortClassificationDecision.h"
#include "Velmoras/model/smartsort/SmartSortFileItem.h"
#include "Velmoras/model/smartsort/SmartSortGroup.h"
#include "Velmoras/model/smartsort/SmartSortNamePrediction.h"
#include "Velmoras/model/smartsort/SmartSortRegistry.h"
#include "Velmoras/model/smartsort/SmartSortSortMode.h"
#include "Velmoras/platform/HomeFolders.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace velmoras {

// The registry entries whose folder still exists and whose index names the same folder and
// category, by folder path; empty without a store folder or a readable registry.
QHash<QString, SmartSortRegistryEntry> smartSortValidRegistryFolders(const std::optional<QString>& storeDirectory);

// One group per destination folder (or per category and month in byDate mode), each with its
// files newest first and the index already in its folder; a group whose folder is missing moves
// to a registered folder of the same category and name found elsewhere. Ordered by category,
// then by size (more files first). Reads the registry once; writes nothing.
QList<SmartSortGroup> smartSortBuildGroups(const QList<SmartSortFileItem>& items, SmartSortSortMode mode,
                                           const std::optional<QString>& storeDirectory,
                                           const HomeFolderPaths& folders = HomeFolders::current());

// A freshly planned file's first decision from its name prediction: none with a custom
// prediction or without prediction; 0.35 "fallback-manual" for manualSort; 0.62 "filename" else.
std::optional<SmartSortClassificationDecision> smartSortMarkerDecision(const std::optional<QUuid>& customPredictionId,
                                                                       const std::optional<SmartSortNamePrediction>& prediction);

}  // namespace velmoras
