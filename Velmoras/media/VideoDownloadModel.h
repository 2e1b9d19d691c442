#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/media/MediaTypes.h"

namespace velmoras {

// State of the video downloads, the media history and the file analyses.
class VideoDownloadModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_OBSERVED_PROPERTY(MediaVideoURLOutputKind, mediaVideoURLOutputKind, setMediaVideoURLOutputKind)
    VELMORAS_OBSERVED_PROPERTY(MediaOptimizationTargetFormat, mediaVideoURLTargetFormat, setMediaVideoURLTargetFormat)
    VELMORAS_PROPERTY(VideoURLJobList, mediaVideoURLJobs, setMediaVideoURLJobs)
    VELMORAS_PROPERTY(VideoURLJobMap, mediaVideoURLQueueJobsByID, setMediaVideoURLQueueJobsByID)
    VELMORAS_PROPERTY(MediaHistoryList, mediaHistory, setMediaHistory)
    VELMORAS_PROPERTY(MediaFileAnalysisMap, mediaFileAnalyses, setMediaFileAnalyses)
    VELMORAS_PROPERTY(StringSet, mediaAnalyzingPaths, setMediaAnalyzingPaths)

public:
    explicit VideoDownloadModel(FeatureContext context, QObject* parent = nullptr);
    TaskMap mediaVideoURLMetadataTasks;
    TaskMap mediaVideoURLThumbnailTasks;

    void persistVideoURLOutputKind();
    void persistVideoURLTargetFormat();
    // Replaces a target format the output kind does not allow, on the next main-loop turn.
    void normalizeVideoURLTargetFormat();
    bool videoURLTargetFormatAllowed() const;
};

}  // namespace velmoras
