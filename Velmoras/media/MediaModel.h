#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/media/MediaStudioModel.h"
#include "Velmoras/media/MediaTypes.h"
#include "Velmoras/media/VideoDownloadModel.h"
#include "Velmoras/media/engine/MediaJobRunner.h"
#include "Velmoras/media/engine/MediaOutputLocations.h"
#include "Velmoras/media/engine/VideoURLDownload.h"
#include "Velmoras/platform/SystemLoadInfo.h"

#include <functional>
#include <memory>

class QTimer;

namespace velmoras {

// State of the media workspace, its queue and its settings.
class MediaModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_OBSERVED_PROPERTY(MediaOperationMode, mediaOperationMode, setMediaOperationMode)
    VELMORAS_OBSERVED_PROPERTY(MediaAssetType, mediaConversionAssetType, setMediaConversionAssetType)
    VELMORAS_OBSERVED_PROPERTY(MediaScanFolderPresetSet, mediaSelectedScanFolders, setMediaSelectedScanFolders)
    VELMORAS_OBSERVED_PROPERTY(bool, mediaCompressMergedPDFOutput, setMediaCompressMergedPDFOutput)
    VELMORAS_PROPERTY(QStringList, mediaSelectedInputFiles, setMediaSelectedInputFiles)
    VELMORAS_PROPERTY(StringSet, mediaManualSelectedPaths, setMediaManualSelectedPaths)
    VELMORAS_PROPERTY(TargetFormatByPath, mediaManualTargetFormatsByPath, setMediaManualTargetFormatsByPath)
    VELMORAS_PROPERTY(AdvancedSettingsByPath, mediaManualAdvancedSettingsByPath, setMediaManualAdvancedSettingsByPath)
    VELMORAS_PROPERTY(TextToInt64, mediaManualEstimatedBytesByPath, setMediaManualEstimatedBytesByPath)
    VELMORAS_PROPERTY(TextToInt64, mediaManualOriginalBytesByPath, setMediaManualOriginalBytesByPath)
    VELMORAS_PROPERTY(StringSet, mediaSelectedSuggestions, setMediaSelectedSuggestions)
    VELMORAS_PROPERTY(bool, mediaScanBusy, setMediaScanBusy)
    VELMORAS_PROPERTY(double, mediaScanProgress, setMediaScanProgress)
    VELMORAS_PROPERTY(QString, mediaScanStatusText, setMediaScanStatusText)
    VELMORAS_PROPERTY(MediaSuggestionList, mediaScanSuggestions, setMediaScanSuggestions)
    VELMORAS_PROPERTY(OptionalDate, mediaLastScanDate, setMediaLastScanDate)
    VELMORAS_PROPERTY(bool, mediaQueueBusy, setMediaQueueBusy)
    VELMORAS_PROPERTY(bool, mediaQueuePaused, setMediaQueuePaused)
    VELMORAS_PROPERTY(double, mediaQueueProgress, setMediaQueueProgress)
    VELMORAS_PROPERTY(QString, mediaQueueStatusText, setMediaQueueStatusText)
    VELMORAS_PROPERTY(MediaQueueItemList, mediaQueueItems, setMediaQueueItems)
    // How many rows the queue shows (the rows themselves are not readable from QML).
    Q_PROPERTY(int mediaQueueItemCount READ mediaQueueItemCount NOTIFY mediaQueueItemsChanged)
    VELMORAS_PROPERTY(int, mediaQueueTotalJobs, setMediaQueueTotalJobs)
    VELMORAS_PROPERTY(int, mediaQueueCompletedJobs, setMediaQueueCompletedJobs)
    VELMORAS_PROPERTY(int, mediaQueueFailedJobs, setMediaQueueFailedJobs)
    VELMORAS_PROPERTY(OptionalDate, mediaQueueStartDate, setMediaQueueStartDate)
    VELMORAS_PROPERTY(int, mediaQueueElapsedSeconds, setMediaQueueElapsedSeconds)
    VELMORAS_PROPERTY(OptionalInt, mediaQueueEtaSeconds, setMediaQueueEtaSeconds)
    VELMORAS_OBSERVED_PROPERTY(MediaQualityPreset, mediaQualityPreset, setMediaQualityPreset)
    VELMORAS_PROPERTY(MediaOptimizationTargetFormat, mediaTargetFormat, setMediaTargetFormat)
    VELMORAS_OBSERVED_PROPERTY(MediaOptimizationAdvancedSettings, mediaAdvancedSettings, setMediaAdvancedSettings)
    VELMORAS_PROPERTY(MediaPresetList, mediaAdvancedPresets, setMediaAdvancedPresets)
    VELMORAS_PROPERTY(QString, mediaOutputRoot, setMediaOutputRoot)
    VELMORAS_PROPERTY(MediaJobResultList, mediaLastResults, setMediaLastResults)
    VELMORAS_PROPERTY(bool, mediaShowResults, setMediaShowResults)
    VELMORAS_PROPERTY(OptionalPDFMergeResult, mediaLastPDFMergeResult, setMediaLastPDFMergeResult)
    VELMORAS_PROPERTY(bool, mediaShowPDFMergeResult, setMediaShowPDFMergeResult)
    VELMORAS_PROPERTY(OptionalManualResultKind, mediaManualResultKind, setMediaManualResultKind)

public:
    // The studio and the video download share the media tab: the estimates read the analyses of
    // the download, and leaving the tab resets all three.
    MediaModel(FeatureContext context, MediaStudioModel& studio, VideoDownloadModel& video, QObject* parent = nullptr);
    int mediaQueueItemCount() const { return int(m_mediaQueueItems.size()); }
    CancellationTokenPtr mediaScanTask;
    WorkItemRef mediaAdvancedSettingsPersistWork;
    // Writes the settings now when a write is still waiting for its delay.
    void flushMediaAdvancedSettings();
    WorkItemRef mediaAdvancedSettingsRecalcWork;
    WorkItemRef mediaQualityPresetRecalcWork;
    WorkItemRef mediaEstimatesDebounceWork;
    CancellationTokenPtr mediaAnalysisTask;
    WorkItemRef mediaAnalysisDebounceWork;
    CancellationTokenPtr mediaQueueTask;
    CancellationTokenPtr mediaQueueProgressTask;
    TextToDate mediaQueueItemStartDates;
    int mediaQueueTargetConcurrency = 1;

    // Observers and corrections.
    void mediaOperationModeDidChange();
    void persistMediaConversionAssetType();
    Q_INVOKABLE void persistMediaScanFolders();
    void mediaQualityPresetDidChange(MediaQualityPreset previous);
    void mediaAdvancedSettingsDidChange(const MediaOptimizationAdvancedSettings& previous);
    void persistMediaAdvancedSettings(const MediaOptimizationAdvancedSettings& settings);
    // Keeps the target format meaningful for the mode and the kind (on the next main-loop turn).
    void normalizeMediaTargetFormat();

    // Size estimates of the picked files and the smart-scan suggestions.
    Q_INVOKABLE void recomputeMediaInputEstimates();
    Q_INVOKABLE void refreshSuggestionEstimates();
    Q_INVOKABLE void refreshMediaEstimates();

    Q_INVOKABLE void resetMediaOnTabLeave();

    // --- Inputs ---------------------------------------------------------------------------
    // The files the open panels chose (the screens show the panels and hand the paths over).
    Q_INVOKABLE void addMediaInputFiles(const QStringList& paths);
    Q_INVOKABLE void addVideosForAudioExtraction(const QStringList& paths);
    void reconcileMediaInputState();
    void applyAudioTargetToVideoInputs(const std::optional<QStringList>& paths = std::nullopt);
    Q_INVOKABLE void removeMediaInputFiles(const QStringList& paths);
    MediaOptimizationTargetFormat manualTargetFormat(const QString& path) const;
    void setManualTargetFormat(MediaOptimizationTargetFormat format, const QString& path);
    void setManualTargetFormatForBlock(MediaOptimizationTargetFormat format, MediaAssetType kind, const QStringList& paths);
    QString blockTargetFormatLabel(MediaAssetType kind, const QStringList& paths) const;
    MediaOptimizationAdvancedSettings effectiveMediaSettings(const QString& path) const;
    bool hasMediaPerFileSettings(const QString& path) const;
    struct SizeEstimate {
        qint64 measured = 0;
        qint64 estimated = 0;
        qint64 saving = 0;
        friend bool operator==(const SizeEstimate&, const SizeEstimate&) = default;
    };
    std::optional<SizeEstimate> manualSizeEstimate(const QString& path) const;
    QStringList mediaInputsForCurrentMode() const;
    Q_INVOKABLE void startManualMediaJobs();
    Q_INVOKABLE void startAudioExtractionJobs();
    Q_INVOKABLE void toggleManualSelection(const QString& path);
    Q_INVOKABLE void toggleSuggestionSelection(const QString& path);

    // --- Input analysis ----------------------------------------------------------------------
    // Analyses the paths 0.15 s after the last call; paths of calls in between are kept too.
    void scheduleMediaFileAnalysis(const QStringList& paths);
    void startMediaFileAnalysisTask(const QStringList& paths);
    int analysisDebounceMs = 150;

    // --- Smart scan ---------------------------------------------------------------------------
    Q_INVOKABLE void startMediaSmartScan();
    Q_INVOKABLE void cancelMediaSmartScan();
    // The folders of the presets in the user's home, in the presets' order. On this system the
    // XDG user folders (Videos for the movies); a folder that is the home itself is left out.
    static QStringList mediaScanFolderPaths(const MediaScanFolderPresetSet& presets, const QString& home);
    static bool mediaSuggestionPrecedes(const MediaOptimizationSuggestion& a, const MediaOptimizationSuggestion& b);
    Q_INVOKABLE void toggleMediaScanFolder(MediaScanFolderPreset preset);
    Q_INVOKABLE void selectAllMediaScanFolders();
    Q_INVOKABLE void clearMediaScanFolders();
    Q_INVOKABLE void selectAllMediaSuggestions();
    Q_INVOKABLE void startSuggestionMediaJobs();
    void updateMediaScanProgress(qint64 regularFiles, int suggestions);
    void finishMediaSmartScan(const MediaSuggestionList& suggestions, bool cancelled);

    // --- Edits of the input list (every mode) -------------------------------------------------
    // The PDFs the PDF panel's dialog chose; other files are left out.
    Q_INVOKABLE void addPDFInputFiles(const QStringList& paths);
    // Empties the list with its per-path state, its analyses, the merge result and the video links.
    Q_INVOKABLE void clearMediaInputs();
    Q_INVOKABLE void toggleMediaInputSelection(const QString& path);
    Q_INVOKABLE void removeMediaInputFile(const QString& path);
    Q_INVOKABLE void removeSelectedMediaInputFiles();

    // --- PDF tools ----------------------------------------------------------------------------
    QStringList pdfInputFiles() const;
    // The ticked PDFs in list order, or every PDF when nothing is ticked.
    QStringList pdfFilesForMerge() const;
    // Checks that a merge may start, then asks the screen for the destination
    // (mergeDestinationRequested); the screen answers with startPdfMerge or pdfMergeDialogCancelled.
    Q_INVOKABLE void mergePDFs();
    Q_INVOKABLE void pdfMergeDialogCancelled();
    // Merges into the chosen file, on the queue; a destination inside the working folders is refused.
    Q_INVOKABLE void startPdfMerge(const QString& chosenPath);

    // --- Presets ----------------------------------------------------------------------------
    // Saves the global settings under the trimmed name ("Preset yyyy-MM-dd HH:mm" when blank);
    // a name already saved, in any letter case, is updated in place.
    Q_INVOKABLE void saveMediaAdvancedPreset(const QString& name);
    // Makes the preset's settings the global ones and switches the quality preset to custom.
    void applyMediaAdvancedPreset(const MediaAdvancedSettingsPreset& preset);
    void deleteMediaAdvancedPreset(const QUuid& id);
    void persistMediaAdvancedPresets();

    // --- The job queue ---------------------------------------------------------------------
    // What the queue runs on: the per-file job, the working folders and the machine's load.
    // Unset entries are the real ones, made on first use.
    struct QueueServices {
        std::function<MediaOptimizationJobResult(const MediaJobRequest&, const CancellationTokenPtr&)> runMediaJob;
        std::shared_ptr<MediaOutputLocations> locations;
        const SystemLoadInfo* systemLoad = nullptr;
        std::function<MediaFileAnalysis(const QString& path)> analyzeFile;
    };
    void setQueueServices(QueueServices services);
    // Finishes or clears, off the main thread, what media jobs of an earlier run left beside the
    // user's files (a replacement a crash cut short, a partial output), and logs each. Empty
    // path: the application's journal.
    void settleUnfinishedPlacements(const QString& journalPath = {});
    // What the video-link downloads run on: one download (blocking; off the main thread), the
    // tools folder, and the download folder of each kind. Unset entries are the real ones.
    struct VideoURLServices {
        std::function<MediaOptimizationJobResult(const VideoURLDownloadRequest&, const CancellationTokenPtr&, const LineHandler&)>
            downloadVideoURL;
        std::function<std::optional<QString>(const QString& name)> resolveTool;
        std::function<QString(MediaVideoURLOutputKind)> videoURLOutputFolder;
    };
    void setVideoURLServices(VideoURLServices services) { videoURLServices_ = std::move(services); }

    // Runs the files through their jobs, one or two at a time. Refused while a run holds the
    // queue; logs and returns when nothing usable is left.
    void startMediaQueue(const QStringList& paths, MediaOperationMode mode, const TargetFormatByPath& targets);
    // Downloads the video-link jobs one after the other into the Videos or Music folder.
    Q_INVOKABLE void runVideoURLExtractionQueue();
    // Applies one output line of a download to its row.
    void applyVideoURLProgressLine(const QString& rowID, const QString& line);
    Q_INVOKABLE void pauseMediaQueue();
    Q_INVOKABLE void resumeMediaQueue();
    // Stops the run: the tools of the jobs in flight are interrupted; their results still count.
    Q_INVOKABLE void cancelMediaQueue();
    // Replaces one row of the queue in place and says which one (mediaQueueItemChanged), so a
    // running job's progress costs that row only; mediaQueueItemsChanged stays for new lists.
    // An index out of range or an unchanged row does nothing.
    void setMediaQueueItem(int index, const MediaQueueItemProgress& row);
    // The same, for an edit of the current row.
    void editMediaQueueItem(int index, const std::function<void(MediaQueueItemProgress&)>& edit);
    void markMediaQueueItemRunning(int index);
    void markMediaQueueItemFinished(int index, const MediaOptimizationJobResult& result);
    void startMediaQueueProgressTask(int jobCount);
    void tickMediaQueueProgress(int jobCount);
    void updateMediaQueueOverallProgress(int totalJobs);
    void clearMediaWorkspace();
    // Puts one entry at the front of the media history.
    void prependMediaHistory(const MediaOptimizationHistoryEntry& entry);
    int recommendedMediaQueueConcurrency() const;
    static int recommendedMediaQueueConcurrency(const SystemLoadInfo& load);
    // A finished run's status line in both languages: the line is shown in the current one, and
    // still reads in the other after the interface language changes.
    void setMediaQueueEndStatus(const QString& french, const QString& english);
    // The status line in that language when it is a finished run's, else as it stands.
    QString mediaQueueStatusTextIn(bool french) const;
    // Runs started, so far; a run's late wind-down acts only on its own run.
    quint64 mediaQueueGeneration() const { return queueGeneration_; }
    // A run holds the queue or still winds down.
    bool mediaQueueRunActive() const { return queueRun_ != nullptr; }

    int progressTickMs = 1000;

    // The estimating formulas: the engine's own unless replaced (tests).
    struct Operations {
        std::function<qint64(qint64 bytes, MediaAssetType, MediaQualityPreset, const MediaOptimizationAdvancedSettings&,
                             const QString& extension, const std::optional<MediaFileAnalysis>&)>
            estimatedCompressedBytes;
        std::function<qint64(qint64 bytes, MediaAssetType, MediaOptimizationTargetFormat, MediaQualityPreset,
                             const MediaOptimizationAdvancedSettings&, const std::optional<MediaFileAnalysis>&)>
            estimatedConvertedBytes;
    };
    void setOperations(Operations operations) { operations_ = std::move(operations); }
    qint64 estimatedCompressedBytes(qint64 bytes, MediaAssetType type, MediaQualityPreset preset,
                                    const MediaOptimizationAdvancedSettings& settings, const QString& extension,
                                    const std::optional<MediaFileAnalysis>& analysis) const;
    qint64 estimatedConvertedBytes(qint64 bytes, MediaAssetType type, MediaOptimizationTargetFormat target,
                                   MediaQualityPreset preset, const MediaOptimizationAdvancedSettings& settings,
                                   const std::optional<MediaFileAnalysis>& analysis) const;

    // Debounce delays (ms).
    int estimatesDebounceMs = 100;
    int qualityPresetDebounceMs = 200;
    int advancedPersistDebounceMs = 300;
    int advancedRecalcDebounceMs = 200;

Q_SIGNALS:
    // One row of mediaQueueItems changed in place (the list itself kept its rows).
    void mediaQueueItemChanged(int index);
    void mergeDestinationRequested(const QString& proposedName, const QString& folder);

private:
    struct QueueRun;
    void finishPdfMerge(const std::shared_ptr<QueueRun>& run, const MediaOptimizationJobResult& result, bool compress,
                        const QString& outputFolder, const QStringList& sources);
    void stepMediaQueue(const std::shared_ptr<QueueRun>& run);
    void recordMediaQueueStep(const std::shared_ptr<QueueRun>& run);
    void windDownMediaQueue(const std::shared_ptr<QueueRun>& run);
    void stepVideoURLQueue(const std::shared_ptr<QueueRun>& run);
    // The shared steps of every media run: the reset at its start, the release of the queue at its
    // end, the cancelled rows, and its history entry.
    void beginMediaQueueRun(const QString& statusText, int totalJobs);
    void releaseMediaQueue(const MediaJobResultList& results);
    void cancelOpenMediaQueueRows();
    void recordMediaHistory(const QueueRun& run, const QString& outputRoot);
    // Removes the paths from the list, the ticks and the per-path maps.
    void dropMediaInputPaths(const StringSet& paths);
    QueueServices& queueServices();
    VideoURLServices& videoURLServices();
    bool isCurrentRun(const std::shared_ptr<QueueRun>& run) const { return run && run == queueRun_; }
    void setRowState(int index, MediaQueueItemState state);

    MediaStudioModel& studio_;
    VideoDownloadModel& video_;
    Operations operations_;
    QueueServices queueServices_;
    VideoURLServices videoURLServices_;
    std::shared_ptr<QueueRun> queueRun_;
    quint64 queueGeneration_ = 0;
    QTimer* progressTimer_ = nullptr;
    QStringList pendingAnalysisPaths_;
    std::function<MediaFileAnalysis(const QString&)> analysisFunction();
    QStringList analysisRunPaths_;
    struct StatusPair {
        QString french, english;
    };
    std::optional<StatusPair> endStatus_;
};

}  // namespace velmoras
