#pragma once

#include "Velmoras/core/viewmodel/FeatureState.h"
#include "Velmoras/core/viewmodel/ViewModelProperty.h"
#include "Velmoras/core/viewmodel/ViewModelTypes.h"
#include "Velmoras/core/viewmodel/MediaTypes.h"

namespace velmoras {

// State of the video downloads, the media history and the file analyses.
class VideoDownloadState final : public FeatureState {
    Q_OBJECT
    VELMORAS_OBSERVED_PROPERTY(MediaVideoURLOutputKind, mediaVideoURLOutputKind, setMediaVideoURLOutputKind)
    VELMORAS_OBSERVED_PROPERTY(MediaOptimizationTargetFormat, mediaVideoURLTargetFormat, setMediaVideoURLTargetFormat)
    VELMORAS_PROPERTY(VideoURLJobList, mediaVideoURLJobs, setMediaVideoURLJobs)
    VELMORAS_PROPERTY(VideoURLJobMap, mediaVideoURLQueueJobsByID, setMediaVideoURLQueueJobsByID)
    VELMORAS_PROPERTY(MediaHistoryList, mediaHistory, setMediaHistory)
    VELMORAS_PROPERTY(MediaFileAnalysisMap, mediaFileAnalyses, setMediaFileAnalyses)
    VELMORAS_PROPERTY(StringSet, mediaAnalyzingPaths, setMediaAnalyzingPaths)

public:
    explicit VideoDownloadState(AppViewModel& viewModel);
    TaskMap mediaVideoURLMetadataTasks;
    TaskMap mediaVideoURLThumbnailTasks;

    void persistVideoURLOutputKind();
    void persistVideoURLTargetFormat();
    // Replaces a target format the output kind does not allow, on the next main-loop turn.
    void normalizeVideoURLTargetFormat();
    bool videoURLTargetFormatAllowed() const;
};

}  // namespace velmoras
