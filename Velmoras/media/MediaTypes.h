#pragma once

#include "Velmoras/media/engine/MediaFileAnalysis.h"
#include "Velmoras/media/engine/MediaFileKinds.h"
#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/core/feature/WorkItem.h"
#include "Velmoras/model/media/MediaAdvancedSettingsPreset.h"
#include "Velmoras/model/media/MediaAssetType.h"
#include "Velmoras/model/media/MediaCompressionBoostLevel.h"
#include "Velmoras/model/media/MediaVideoEncodingPreset.h"
#include "Velmoras/model/media/MediaGIFDraft.h"
#include "Velmoras/model/media/MediaIconPackOptions.h"
#include "Velmoras/model/media/MediaIconPackResult.h"
#include "Velmoras/model/media/MediaManualResultKind.h"
#include "Velmoras/model/media/MediaOperationMode.h"
#include "Velmoras/model/media/MediaOptimizationAdvancedSettings.h"
#include "Velmoras/model/media/MediaOptimizationHistoryEntry.h"
#include "Velmoras/model/media/MediaOptimizationJobResult.h"
#include "Velmoras/model/media/MediaOptimizationSuggestion.h"
#include "Velmoras/model/media/MediaOptimizationTargetFormat.h"
#include "Velmoras/model/media/MediaPDFMergeResultSummary.h"
#include "Velmoras/model/media/MediaQualityPreset.h"
#include "Velmoras/model/media/MediaQueueItemProgress.h"
#include "Velmoras/model/media/MediaScanFolderPreset.h"
#include "Velmoras/model/media/MediaSubtitleEmbedMode.h"
#include "Velmoras/model/media/MediaSubtitleStyle.h"
#include "Velmoras/model/media/MediaVideoURLExtractionJob.h"
#include "Velmoras/model/media/MediaVideoURLOutputKind.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

namespace velmoras {

using MediaScanFolderPresetSet = QSet<MediaScanFolderPreset>;
using TargetFormatByPath = QMap<QString, MediaOptimizationTargetFormat>;
using AdvancedSettingsByPath = QMap<QString, MediaOptimizationAdvancedSettings>;
using MediaSuggestionList = QList<MediaOptimizationSuggestion>;
using MediaQueueItemList = QList<MediaQueueItemProgress>;
using MediaPresetList = QList<MediaAdvancedSettingsPreset>;
using MediaJobResultList = QList<MediaOptimizationJobResult>;
using OptionalPDFMergeResult = std::optional<MediaPDFMergeResultSummary>;
using OptionalManualResultKind = std::optional<MediaManualResultKind>;
using OptionalIconPackResult = std::optional<MediaIconPackResult>;
using VideoURLJobList = QList<MediaVideoURLExtractionJob>;
using VideoURLJobMap = QMap<QString, MediaVideoURLExtractionJob>;
using MediaHistoryList = QList<MediaOptimizationHistoryEntry>;
using MediaFileAnalysisMap = QMap<QString, MediaFileAnalysis>;
using TaskMap = QMap<QString, CancellationTokenPtr>;

}  // namespace velmoras
