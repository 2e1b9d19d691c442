/*
 * Turns changes of the media settings into their consequences: saving them, correcting the target
 * format and estimating output sizes again. The DidSet observers find the new value already in the
 * member; they write at once or schedule a delayed work item that replaces the one still waiting.
 * The size estimates use the file analyses held by the video download model. Format corrections
 * and input estimates are published on a later main-loop turn, not inside the change that caused
 * them. Leaving the tab clears the working state here and in the two models that share it.
 */
#include "Velmoras/media/MediaModel.h"

#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/media/engine/MediaSizeEstimates.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

// The studio and download models are kept as references, so both must outlive this object.
MediaModel::MediaModel(FeatureContext context, MediaStudioModel& studio, VideoDownloadModel& video, QObject* parent)
    : FeatureModel(std::move(context), parent), studio_(studio), video_(video) {
    studio_.attachQueue(this);
    // The defaults go straight into the members, not through the setters, so no observer runs and
    // no saved setting is overwritten during construction.
    m_mediaOperationMode = MediaOperationMode::compress;
    m_mediaConversionAssetType = MediaAssetType::image;
    for (MediaScanFolderPreset preset : allCases<MediaScanFolderPreset>()) m_mediaSelectedScanFolders.insert(preset);
    m_mediaQualityPreset = MediaQualityPreset::balanced;
    m_mediaTargetFormat = MediaOptimizationTargetFormat::keepOriginal;
    // The download model keeps this probe and may call it after the media model is gone; the
    // QPointer is then null and the answer is false.
    video_.setQueueBusyProbe([self = QPointer<MediaModel>(this)] { return self && self->m_mediaQueueBusy; });
    // A change made just before quitting is still written.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &MediaModel::flushMediaAdvancedSettings);
}

void MediaModel::flushMediaAdvancedSettings() {
    // No item, a cancelled one or one that has run all mean that no write is waiting.
    if (!mediaAdvancedSettingsPersistWork || mediaAdvancedSettingsPersistWork->isCancelled() || mediaAdvancedSettingsPersistWork->hasRun())
        return;
    // Cancelled before writing, so that the delayed item cannot write the same settings a second
    // time.
    mediaAdvancedSettingsPersistWork->cancel();
    persistMediaAdvancedSettings(m_mediaAdvancedSettings);
}

// --- Observers ---------------------------------------------------------------------------

void MediaModel::mediaOperationModeDidSet(const MediaOperationMode&) { mediaOperationModeDidChange(); }
// Saved without a delay, like the mode and the scan folders; only the advanced settings wait
// before they are written.
void MediaModel::mediaConversionAssetTypeDidSet(const MediaAssetType&) { persistMediaConversionAssetType(); }
void MediaModel::mediaSelectedScanFoldersDidSet(const MediaScanFolderPresetSet&) { persistMediaScanFolders(); }
void MediaModel::mediaCompressMergedPDFOutputDidSet(const bool&) {
    SettingsStore::standard().setBool(mediaCompressMergedPDFOutputDefaultsKey, m_mediaCompressMergedPDFOutput);
}
void MediaModel::mediaQualityPresetDidSet(const MediaQualityPreset& previous) { mediaQualityPresetDidChange(previous); }
void MediaModel::mediaAdvancedSettingsDidSet(const MediaOptimizationAdvancedSettings& previous) {
    mediaAdvancedSettingsDidChange(previous);
}

void MediaModel::mediaOperationModeDidChange() {
    SettingsStore::standard().setString(mediaOperationModeDefaultsKey, rawValue(m_mediaOperationMode));
    normalizeMediaTargetFormat();
    // Dropping the waiting item makes a burst of changes cost one recompute, counted from the last
    // change.
    if (mediaEstimatesDebounceWork) mediaEstimatesDebounceWork->cancel();
    // Only the picked files are recomputed: suggestions are estimated as compressions in either
    // mode, so a mode change leaves their figures valid.
    mediaEstimatesDebounceWork = WorkItem::schedule(this, estimatesDebounceMs, [this] { recomputeMediaInputEstimates(); });
}

void MediaModel::persistMediaConversionAssetType() {
    SettingsStore::standard().setString(mediaConversionAssetTypeDefaultsKey, rawValue(m_mediaConversionAssetType));
    // A new kind can make the current target format unusable. No estimate is scheduled, because
    // input estimates go by each file's own type and target, not by this choice.
    normalizeMediaTargetFormat();
}

void MediaModel::persistMediaScanFolders() {
    QStringList texts;
    for (MediaScanFolderPreset preset : m_mediaSelectedScanFolders) texts.append(rawValue(preset));
    // Sorted so that the same ticked folders are stored as the same list, whatever order the set
    // yields them in.
    texts.sort();
    SettingsStore::standard().setStringList(mediaScanFoldersDefaultsKey, texts);
}

void MediaModel::mediaQualityPresetDidChange(MediaQualityPreset previous) {
    // Setting the same preset again neither starts a refresh nor pushes back one that is waiting.
    if (previous == m_mediaQualityPreset) return;
    if (mediaQualityPresetRecalcWork) mediaQualityPresetRecalcWork->cancel();
    // With the default 200 ms, changes at 0, 100 and 150 ms lead to one refresh, at about 350 ms.
    mediaQualityPresetRecalcWork = WorkItem::schedule(this, qualityPresetDebounceMs, [this] { refreshMediaEstimates(); });
}

void MediaModel::mediaAdvancedSettingsDidChange(const MediaOptimizationAdvancedSettings& previous) {
    if (previous == m_mediaAdvancedSettings) return;
    if (mediaAdvancedSettingsPersistWork) mediaAdvancedSettingsPersistWork->cancel();
    // The delayed write carries the settings as they are now. A later change cancels it and
    // schedules its own copy, so the last one is what gets stored.
    const MediaOptimizationAdvancedSettings copy = m_mediaAdvancedSettings;
    mediaAdvancedSettingsPersistWork =
        WorkItem::schedule(this, advancedPersistDebounceMs, [this, copy] { persistMediaAdvancedSettings(copy); });
    // Saving and re-estimating have separate items and delays, so flushing the write at quit
    // leaves the estimate item alone.
    if (mediaAdvancedSettingsRecalcWork) mediaAdvancedSettingsRecalcWork->cancel();
    mediaAdvancedSettingsRecalcWork = WorkItem::schedule(this, advancedRecalcDebounceMs, [this] { refreshMediaEstimates(); });
}

// Each field is stored under its own key. A field added to the settings needs a line here as well,
// otherwise its changes are never saved.
void MediaModel::persistMediaAdvancedSettings(const MediaOptimizationAdvancedSettings& s) {
    SettingsStore& store = SettingsStore::standard();
    store.setBool(mediaAdvancedStripMetadataDefaultsKey, s.stripMetadata);
    store.setInteger(mediaAdvancedImageMaxLongEdgeDefaultsKey, s.imageMaxLongEdge);
    store.setString(mediaAdvancedVideoPresetDefaultsKey, rawValue(s.videoEncodingPreset));
    store.setInteger(mediaAdvancedAudioBitrateDefaultsKey, s.audioBitrateKbps);
    store.setString(mediaAdvancedCompressionBoostDefaultsKey, rawValue(s.compressionBoost));
    store.setInteger(mediaAdvancedImageQualityOverrideDefaultsKey, s.imageQualityOverridePercent);
    store.setInteger(mediaAdvancedVideoCRFOverrideDefaultsKey, s.videoCRFOverride);
    store.setInteger(mediaAdvancedVideoMaxLongEdgeDefaultsKey, s.videoMaxLongEdge);
    store.setInteger(mediaAdvancedVideoMaxFPSDefaultsKey, s.videoMaxFPS);
    store.setInteger(mediaAdvancedAudioSampleRateDefaultsKey, s.audioSampleRateHz);
    store.setBool(mediaAdvancedAudioForceMonoDefaultsKey, s.audioForceMono);
    store.setInteger(mediaAdvancedPDFImageDpiDefaultsKey, s.pdfImageExportDPI);
    store.setBool(mediaAdvancedPreserveDatesDefaultsKey, s.preserveFileDates);
    store.setBool(mediaAdvancedRemoveAudioTrackDefaultsKey, s.removeAudioTrackForVideo);
    store.setBool(mediaAdvancedReplaceOriginalDefaultsKey, s.replaceOriginalFile);
}

void MediaModel::normalizeMediaTargetFormat() {
    if (m_mediaOperationMode == MediaOperationMode::compress) {
        // Compression keeps the file's format, so an earlier conversion target is replaced. The
        // change is deferred because this runs inside the observer of another property.
        onNextMainTurn(this, [this] { setMediaTargetFormat(MediaOptimizationTargetFormat::keepOriginal); });
        return;
    }
    const QList<MediaOptimizationTargetFormat> targets = conversionTargets(m_mediaConversionAssetType);
    // A target the new kind also offers is kept, so the user's choice survives where it can.
    if (targets.contains(m_mediaTargetFormat)) return;
    // The first offered target is the substitute, which makes the order of that list matter; an
    // empty list falls back to keeping the original format.
    const MediaOptimizationTargetFormat replacement = targets.isEmpty() ? MediaOptimizationTargetFormat::keepOriginal : targets.first();
    onNextMainTurn(this, [this, replacement] { setMediaTargetFormat(replacement); });
}

// --- Estimates ---------------------------------------------------------------------------

qint64 MediaModel::estimatedCompressedBytes(qint64 bytes, MediaAssetType type, MediaQualityPreset preset,
                                            const MediaOptimizationAdvancedSettings& settings, const QString& extension,
                                            const std::optional<MediaFileAnalysis>& analysis) const {
    // A replacement set through setOperations takes precedence over the engine's formula.
    if (operations_.estimatedCompressedBytes) return operations_.estimatedCompressedBytes(bytes, type, preset, settings, extension, analysis);
    // The namespace is required: the member hides the free function of the same name, and an
    // unqualified call would call itself without end.
    return velmoras::estimatedCompressedBytes(bytes, type, preset, settings, extension, analysis);
}

qint64 MediaModel::estimatedConvertedBytes(qint64 bytes, MediaAssetType type, MediaOptimizationTargetFormat target,
                                           MediaQualityPreset preset, const MediaOptimizationAdvancedSettings& settings,
                                           const std::optional<MediaFileAnalysis>& analysis) const {
    if (operations_.estimatedConvertedBytes) return operations_.estimatedConvertedBytes(bytes, type, target, preset, settings, analysis);
    return velmoras::estimatedConvertedBytes(bytes, type, target, preset, settings, analysis);
}

void MediaModel::recomputeMediaInputEstimates() {
    // With no files left, both maps are emptied, or the sizes of removed files would remain.
    if (m_mediaSelectedInputFiles.isEmpty()) {
        onNextMainTurn(this, [this] {
            setMediaManualOriginalBytesByPath({});
            setMediaManualEstimatedBytesByPath({});
        });
        return;
    }
    TextToInt64 sizes;
    TextToInt64 estimates;
    const MediaFileAnalysisMap analyses = video_.mediaFileAnalyses();
    const bool convert = m_mediaOperationMode == MediaOperationMode::convert;
    for (const QString& picked : m_mediaSelectedInputFiles) {
        // The normalized path, not the picked one, is the key of both results and of the target
        // and analysis lookups, so readers of the maps must use the same form.
        const QString path = normalizedUserPath(picked);
        const QFileInfo info(path);
        // Skipped files get no entry in either map, which tells a reader that there is no
        // estimate, as opposed to an estimate of 0. The same goes for empty files and unknown
        // types below.
        if (!info.exists() || !info.isFile()) continue;
        const qint64 size = info.size();
        if (size <= 0) continue;
        const MediaAssetType type = mediaAssetTypeOfPath(path);
        if (type == MediaAssetType::other) continue;
        // In convert mode each file uses the target chosen for it, or the default of its type when
        // none was chosen.
        const MediaOptimizationTargetFormat target = convert ? m_mediaManualTargetFormatsByPath.value(path, defaultMediaTargetFormatOfPath(path))
                                                             : MediaOptimizationTargetFormat::keepOriginal;
        // Stays empty for a file not analysed yet; the estimate is then made without an analysis.
        std::optional<MediaFileAnalysis> analysis;
        if (const auto it = analyses.constFind(path); it != analyses.cend()) analysis = *it;
        const qint64 estimate =
            convert ? estimatedConvertedBytes(size, type, target, m_mediaQualityPreset, m_mediaAdvancedSettings, analysis)
                    : estimatedCompressedBytes(size, type, m_mediaQualityPreset, m_mediaAdvancedSettings, info.suffix(), analysis);
        sizes.insert(path, size);
        estimates.insert(path, estimate);
    }
    // The maps are captured by value because the locals are gone when this runs. Both are set in
    // the same turn, so sizes and estimates come from one pass.
    onNextMainTurn(this, [this, sizes, estimates] {
        setMediaManualOriginalBytesByPath(sizes);
        setMediaManualEstimatedBytesByPath(estimates);
    });
}

void MediaModel::refreshSuggestionEstimates() {
    // While a scan runs the list is still being made, so it is left alone.
    if (m_mediaScanBusy || m_mediaScanSuggestions.isEmpty()) return;
    const MediaFileAnalysisMap analyses = video_.mediaFileAnalyses();
    MediaSuggestionList updated;
    updated.reserve(m_mediaScanSuggestions.size());
    for (const MediaOptimizationSuggestion& suggestion : m_mediaScanSuggestions) {
        MediaOptimizationSuggestion copy = suggestion;
        std::optional<MediaFileAnalysis> analysis;
        if (const auto it = analyses.constFind(suggestion.path); it != analyses.cend()) analysis = *it;
        copy.estimatedBytes = estimatedCompressedBytes(suggestion.originalBytes, suggestion.assetType, m_mediaQualityPreset,
                                                       m_mediaAdvancedSettings, QFileInfo(suggestion.path).suffix(), analysis);
        updated.append(copy);
    }
    // A file estimated to grow counts as saving nothing: 100 bytes estimated at 120 gives 0, not
    // -20.
    auto saving = [](const MediaOptimizationSuggestion& s) { return std::max<qint64>(0, s.originalBytes - s.estimatedBytes); };
    // Largest saving first, then the larger file: 10 MB down to 6 comes before 5 MB down to 1, as
    // both save 4. Full ties keep their previous order.
    std::stable_sort(updated.begin(), updated.end(), [&saving](const auto& a, const auto& b) {
        if (saving(a) != saving(b)) return saving(a) > saving(b);
        return a.originalBytes > b.originalBytes;
    });
    setMediaScanSuggestions(updated);
    // Ticks are matched by path, so they survive the new order, and a tick without a row in the
    // list is dropped.
    StringSet kept;
    for (const MediaOptimizationSuggestion& s : updated)
        if (m_mediaSelectedSuggestions.contains(s.path)) kept.insert(s.path);
    setMediaSelectedSuggestions(kept);
    const QString n = QString::number(updated.size());
    setMediaScanStatusText(localized(n + u" suggestion(s) mises a jour selon la qualite."_s,
                                                 n + u" suggestion(s) updated for selected quality."_s));
}

void MediaModel::refreshMediaEstimates() {
    refreshSuggestionEstimates();
    recomputeMediaInputEstimates();
}

// --- Tab leave ---------------------------------------------------------------------------

void MediaModel::resetMediaOnTabLeave() {
    // A running scan or queue still uses this state, so leaving the tab then clears nothing.
    if (m_mediaScanBusy || m_mediaQueueBusy) return;
    MediaStudioModel& studio = studio_;
    VideoDownloadModel& video = video_;
    // Working state only: the saved choices, such as mode, quality and advanced settings, are not
    // touched.
    setMediaSelectedInputFiles({});
    setMediaManualSelectedPaths({});
    setMediaManualTargetFormatsByPath({});
    setMediaManualEstimatedBytesByPath({});
    setMediaManualOriginalBytesByPath({});
    setMediaSelectedSuggestions({});
    setMediaScanSuggestions({});
    setMediaScanProgress(0);
    setMediaScanStatusText({});
    setMediaQueueItems({});
    setMediaQueueProgress(0);
    setMediaQueueTotalJobs(0);
    setMediaQueueCompletedJobs(0);
    setMediaQueueFailedJobs(0);
    setMediaQueueStartDate(std::nullopt);
    setMediaQueueElapsedSeconds(0);
    setMediaQueueEtaSeconds(std::nullopt);
    mediaQueueItemStartDates.clear();
    // The start dates and the progress task belong to the queue emptied above; a task left running
    // would go on updating counters that were just reset.
    cancelAndClear(mediaQueueProgressTask);
    // Fetches are cancelled before the link jobs are cleared below, so that they do not report to
    // jobs that are gone.
    video.cancelVideoURLFetches();
    // The last run's card and its status line stay as they were: the user finds them again on
    // coming back (results, studio kind, icon pack and merge summary are the next run's to replace).
    studio.setMediaGIFDraft(MediaGIFDraft{});
    studio.setMediaIconSourcePath({});
    video.setMediaVideoURLJobs({});
    video.setMediaVideoURLQueueJobsByID({});
    // The waiting refresh is cancelled before the running preview task, so it cannot start a new
    // one, and both go before the image is cleared.
    if (studio.mediaSubtitlePreviewRefreshWork) studio.mediaSubtitlePreviewRefreshWork->cancel();
    studio.mediaSubtitlePreviewRefreshWork.reset();
    cancelAndClear(studio.mediaSubtitlePreviewTask);
    studio.setMediaSubtitlePreviewImage({});
    studio.setMediaSubtitlePreviewBusy(false);
    studio.setMediaSubtitlePreviewStatusText({});
}

}  // namespace velmoras
