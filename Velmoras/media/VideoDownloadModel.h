#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/core/shell/CommandResult.h"
#include "Velmoras/media/MediaTypes.h"
#include "Velmoras/media/engine/VideoURLThumbnails.h"

#include <functional>
#include <optional>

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
    void resetVideoURLTargetFormat(MediaOptimizationTargetFormat format);

    // --- Jobs ------------------------------------------------------------------------------
    // Adds one job per new link of the text; the typed name is used when the text holds exactly
    // one link. Nothing while the media queue runs.
    Q_INVOKABLE void addVideoURLs(const QString& text, const QString& outputName);
    // Works while the queue runs too; a blank name keeps the current one.
    Q_INVOKABLE void setVideoURLJobOutputName(const QString& jobID, const QString& name);
    Q_INVOKABLE void removeVideoURLJob(const QString& jobID);
    Q_INVOKABLE void clearVideoURLJobs();
    // Stops every metadata and thumbnail fetch (their late results are dropped).
    void cancelVideoURLFetches();
    // The fetches stopped and both job lists emptied, whatever the queue does (the media resets).
    void dropVideoURLJobs();
    // Takes these jobs out of the list and the run's map, with their pending fetches.
    void dropVideoURLJobs(const QSet<QString>& jobIDs);

    // --- Metadata and thumbnails -------------------------------------------------------------
    // Asks yt-dlp for the job's title, duration, size and pictures (again, when it already did).
    void startVideoURLMetadataFetch(const QString& jobID);
    std::optional<QString> cachedVideoURLThumbnailPath(const QString& thumbnailURL) const;

    // What the jobs run on. Unset entries are the real ones.
    struct Services {
        // The verified tool path (blocking; called off the main thread).
        std::function<std::optional<QString>(const QString& name)> resolveTool;
        // One metadata run of yt-dlp in a process of its own (blocking; off the main thread).
        std::function<CommandResult(const QString& program, const QStringList& arguments)> runMetadata;
        // Where thumbnails are cached and how they are downloaded.
        std::optional<VideoURLThumbnailCache> thumbnailCache;
        VideoURLThumbnailDownloader* thumbnailDownloader = nullptr;
    };
    void setServices(Services services);
    // Whether a media run holds the queue (the media model answers).
    void setQueueBusyProbe(std::function<bool()> probe) { queueBusy_ = std::move(probe); }

private:
    Services& services();
    bool queueBusy() const { return queueBusy_ && queueBusy_(); }
    void applyVideoURLMetadata(const QString& jobID, const QString& output);
    void startVideoURLThumbnailFetch(const QString& jobID, const QString& thumbnailURL);
    void storeQueueJob(const MediaVideoURLExtractionJob& job);

    Services services_;
    std::function<bool()> queueBusy_;
};

}  // namespace velmoras
