#pragma once

#include "Velmoras/model/smartsort/SmartSortFileItem.h"
#include "Velmoras/model/smartsort/SmartSortNamePrediction.h"
#include "Velmoras/model/smartsort/SmartSortSpotlightMeta.h"
#include "Velmoras/platform/MetadataIndex.h"
#include "Velmoras/smartsort/engine/SmartSortContentRules.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

// The record of a file's metadata as the hints read it.
SmartSortSpotlightMeta smartSortSpotlightMeta(const FileMetadata& metadata);

// The metadata of every path the index knows, keyed by the very text asked for (paths it knows
// nothing of have no entry). Reads run side by side on a few threads of their own.
QHash<QString, SmartSortSpotlightMeta> smartSortReadSpotlightMetadata(const QStringList& paths, MetadataIndex& index);

// The document class that a file's name, maker and download origins suggest; none when nothing
// decides.
std::optional<SmartSortNamePrediction> smartSortSpotlightDocumentHint(const QString& fileName, const SmartSortSpotlightMeta& meta);
// Whether a document hint may replace the current prediction.
bool smartSortSpotlightHintMayReplace(std::optional<SmartSortNamePrediction> current, SmartSortNamePrediction candidate);

// Stores each item's metadata and applies the metadata rules (screenshots, web icons,
// wallpapers and logos by size, creator applications, document hints, video lengths, audio
// tags, download origins, content types) in place. Items with a custom prediction only get
// their metadata.
void smartSortApplySpotlightHints(QList<SmartSortFileItem>& items, const SmartSortDestinationResolver& destination,
                                  MetadataIndex& index);
// The same rules over metadata already read.
void smartSortApplySpotlightHints(QList<SmartSortFileItem>& items, const SmartSortDestinationResolver& destination,
                                  const QHash<QString, SmartSortSpotlightMeta>& metadata);

}  // namespace velmoras
