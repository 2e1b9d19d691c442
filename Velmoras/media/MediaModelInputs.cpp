// The manual input list of MediaModel, its per-file targets and settings, and its analysis.
#include "Velmoras/media/MediaModel.h"

#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/media/engine/MediaFileAnalyzer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

using F = MediaOptimizationTargetFormat;

// Tells whether a stored or configured target can serve for audio extraction; keepOriginal and the
// image and video formats give false.
bool isAudioFormat(F format) {
    return format == F::mp3 || format == F::aac || format == F::m4a || format == F::wav || format == F::flac || format == F::ogg;
}

// Ascending by code point (a surrogate pair counts as its one code point).
void sortByCodePoints(QStringList& paths) {
    // Normalizing to form C makes a composed and a decomposed é sort alike. The UCS-4 step matters
    // for characters above U+FFFF: as UTF-16, U+1F600 starts with 0xD83D and would sort before
    // U+FF21, while by code point it comes after it.
    std::sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
        const QString na = a.normalized(QString::NormalizationForm_C), nb = b.normalized(QString::NormalizationForm_C);
        const QList<uint> ua = na.toUcs4(), ub = nb.toUcs4();
        return std::lexicographical_compare(ua.begin(), ua.end(), ub.begin(), ub.end());
    });
}

}  // namespace

// Paths that normalize to nothing are dropped, and if none is left the list, targets and analysis
// stay as they were. Duplicates are tested on the normalized form, so two spellings that normalize
// to the same path give one entry.
void MediaModel::addMediaInputFiles(const QStringList& paths) {
    QStringList chosen;
    for (const QString& path : paths)
        if (const QString p = normalizedUserPath(path); !p.isEmpty()) chosen << p;
    if (chosen.isEmpty()) return;
    QStringList merged = m_mediaSelectedInputFiles;
    for (const QString& p : chosen)
        if (!merged.contains(p)) merged << p;
    sortByCodePoints(merged);
    setMediaSelectedInputFiles(merged);
    reconcileMediaInputState();
    // Passes every chosen path, even one already listed; the delayed step in
    // scheduleMediaFileAnalysis leaves out those that already have an analysis.
    scheduleMediaFileAnalysis(chosen);
    recomputeMediaInputEstimates();
}

// Follows the same steps as addMediaInputFiles but keeps only videos, reports an input without
// any, and finally switches the added videos to an audio target.
void MediaModel::addVideosForAudioExtraction(const QStringList& paths) {
    QStringList videos;
    for (const QString& path : paths) {
        const QString p = normalizedUserPath(path);
        if (!p.isEmpty() && mediaAssetTypeOfPath(p) == MediaAssetType::video) videos << p;
    }
    if (videos.isEmpty()) {
        appendLog(localized(u"Aucune video valide selectionnee."_s, u"No valid video selected."_s), true);
        return;
    }
    QStringList merged = m_mediaSelectedInputFiles;
    for (const QString& p : videos)
        if (!merged.contains(p)) merged << p;
    sortByCodePoints(merged);
    setMediaSelectedInputFiles(merged);
    reconcileMediaInputState();
    scheduleMediaFileAnalysis(videos);
    // By now reconcileMediaInputState has given each new video a default target. Only a target
    // that is not audio gets replaced, so a video already listed with flac keeps flac.
    applyAudioTargetToVideoInputs(videos);
    recomputeMediaInputEstimates();
}

// Brings the ticks and the four per-path maps back in line with the input list: entries of paths
// no longer listed go, and listed media without a target get one. It works on copies and hands
// each map to its setter once. Call it after the list has been set, since the list is what it
// compares against.
void MediaModel::reconcileMediaInputState() {
    const StringSet inputs(m_mediaSelectedInputFiles.cbegin(), m_mediaSelectedInputFiles.cend());
    setMediaManualSelectedPaths(m_mediaManualSelectedPaths & inputs);
    TargetFormatByPath targets = m_mediaManualTargetFormatsByPath;
    targets.removeIf([&inputs](const auto& entry) { return !inputs.contains(entry.key()); });
    TextToInt64 estimated = m_mediaManualEstimatedBytesByPath;
    estimated.removeIf([&inputs](const auto& entry) { return !inputs.contains(entry.key()); });
    TextToInt64 original = m_mediaManualOriginalBytesByPath;
    original.removeIf([&inputs](const auto& entry) { return !inputs.contains(entry.key()); });
    AdvancedSettingsByPath settings = m_mediaManualAdvancedSettingsByPath;
    settings.removeIf([&inputs](const auto& entry) { return !inputs.contains(entry.key()); });
    // Only missing targets are filled, so a format the user picked survives later additions. PDFs
    // get no entry here; manualTargetFormat falls back to the default for them.
    for (const QString& path : m_mediaSelectedInputFiles) {
        const MediaAssetType kind = mediaAssetTypeOfPath(path);
        if ((kind == MediaAssetType::image || kind == MediaAssetType::video || kind == MediaAssetType::audio) &&
            !targets.contains(path))
            targets.insert(path, defaultMediaTargetFormatOfPath(path));
    }
    setMediaManualTargetFormatsByPath(targets);
    setMediaManualEstimatedBytesByPath(estimated);
    setMediaManualOriginalBytesByPath(original);
    setMediaManualAdvancedSettingsByPath(settings);
    recomputeMediaInputEstimates();
}

// No value means the whole input list, whereas an empty list means no path at all. Paths that are
// not videos are passed over.
void MediaModel::applyAudioTargetToVideoInputs(const std::optional<QStringList>& paths) {
    const F configured = m_mediaAdvancedSettings.convertAudioDefaultFormat;
    // The configured default may be a format that is not audio, which extraction cannot use; mp3
    // then takes its place.
    const F audioDefault = isAudioFormat(configured) ? configured : F::mp3;
    TargetFormatByPath targets = m_mediaManualTargetFormatsByPath;
    bool stored = false;
    for (const QString& path : paths.value_or(m_mediaSelectedInputFiles)) {
        if (mediaAssetTypeOfPath(path) != MediaAssetType::video) continue;
        if (const auto it = targets.constFind(path); it != targets.cend() && isAudioFormat(*it)) continue;
        targets.insert(path, audioDefault);
        stored = true;
    }
    // When every video already had an audio target, neither the setter nor the estimates run.
    if (!stored) return;
    setMediaManualTargetFormatsByPath(targets);
    recomputeMediaInputEstimates();
}

// Removes only those given paths that are also ticked: given a and b with just b ticked, a stays
// in the list.
void MediaModel::removeMediaInputFiles(const QStringList& paths) {
    if (m_mediaQueueBusy) return;
    StringSet removal;
    for (const QString& p : paths)
        if (m_mediaManualSelectedPaths.contains(p)) removal.insert(p);
    if (removal.isEmpty()) return;
    dropMediaInputPaths(removal);
}

// The default covers paths without an entry, so callers get a format for any path.
MediaOptimizationTargetFormat MediaModel::manualTargetFormat(const QString& path) const {
    return m_mediaManualTargetFormatsByPath.value(path, defaultMediaTargetFormatOfPath(path));
}

// A format not allowed for the file's type is ignored and the earlier target stays.
void MediaModel::setManualTargetFormat(MediaOptimizationTargetFormat format, const QString& path) {
    if (!isTargetFormatAllowed(format, mediaAssetTypeOfPath(path))) return;
    TargetFormatByPath targets = m_mediaManualTargetFormatsByPath;
    targets.insert(path, format);
    setMediaManualTargetFormatsByPath(targets);
    recomputeMediaInputEstimates();
}

// One check of format against kind is enough for the block, because only paths of that same kind
// are written below.
void MediaModel::setManualTargetFormatForBlock(MediaOptimizationTargetFormat format, MediaAssetType kind, const QStringList& paths) {
    if (!isTargetFormatAllowed(format, kind)) return;
    TargetFormatByPath targets = m_mediaManualTargetFormatsByPath;
    for (const QString& path : paths)
        if (mediaAssetTypeOfPath(path) == kind) targets.insert(path, format);
    setMediaManualTargetFormatsByPath(targets);
    recomputeMediaInputEstimates();
}

// Labels the common target of the paths of one kind. With two images, jpg and jpg give the
// upper-case format name, jpg and png give "Mixed", and two keepOriginal give "Keep format". Paths
// of other kinds have no influence.
QString MediaModel::blockTargetFormatLabel(MediaAssetType kind, const QStringList& paths) const {
    QList<F> formats;
    for (const QString& path : paths)
        if (mediaAssetTypeOfPath(path) == kind) formats << manualTargetFormat(path);
    const QString keep = localized(u"Conserver format"_s, u"Keep format"_s);
    // With no file of this kind there is no target to show, so each kind has a fixed label.
    if (formats.isEmpty()) {
        switch (kind) {
            case MediaAssetType::image: return u"JPG"_s;
            case MediaAssetType::video: return u"MP4"_s;
            case MediaAssetType::audio: return u"M4A"_s;
            case MediaAssetType::pdf: return u"PDF"_s;
            case MediaAssetType::other: return keep;
        }
    }
    if (std::any_of(formats.cbegin(), formats.cend(), [&](F f) { return f != formats.first(); }))
        return localized(u"Mixte"_s, u"Mixed"_s);
    return formats.first() == F::keepOriginal ? keep : rawValue(formats.first()).toUpper();
}

// A per-file entry replaces the general settings as a whole; fields are not merged one by one.
MediaOptimizationAdvancedSettings MediaModel::effectiveMediaSettings(const QString& path) const {
    return m_mediaManualAdvancedSettingsByPath.value(path, m_mediaAdvancedSettings);
}

bool MediaModel::hasMediaPerFileSettings(const QString& path) const { return m_mediaManualAdvancedSettingsByPath.contains(path); }

// Needs both the measured and the estimated size, and gives no value if either is missing. The
// saving never goes below zero: 1000 measured and 400 estimated save 600, while 1000 and 1200 save
// 0.
std::optional<MediaModel::SizeEstimate> MediaModel::manualSizeEstimate(const QString& path) const {
    const auto measured = m_mediaManualOriginalBytesByPath.constFind(path);
    const auto estimated = m_mediaManualEstimatedBytesByPath.constFind(path);
    if (measured == m_mediaManualOriginalBytesByPath.cend() || estimated == m_mediaManualEstimatedBytesByPath.cend())
        return std::nullopt;
    return SizeEstimate{*measured, *estimated, std::max<qint64>(*measured - *estimated, 0)};
}

// Conversion takes images, videos and audio; every other mode takes PDFs as well. List order is
// kept.
QStringList MediaModel::mediaInputsForCurrentMode() const {
    QStringList out;
    const bool convert = m_mediaOperationMode == MediaOperationMode::convert;
    for (const QString& path : m_mediaSelectedInputFiles) {
        const MediaAssetType kind = mediaAssetTypeOfPath(path);
        if (convert ? (kind == MediaAssetType::image || kind == MediaAssetType::video || kind == MediaAssetType::audio)
                    : kind != MediaAssetType::other)
            out << path;
    }
    return out;
}

// No tick at all counts as the whole list. The files started are those both in that choice and
// usable in the current mode, in list order.
void MediaModel::startManualMediaJobs() {
    QStringList base;
    for (const QString& path : m_mediaSelectedInputFiles)
        if (m_mediaManualSelectedPaths.isEmpty() || m_mediaManualSelectedPaths.contains(path)) base << path;
    const bool convert = m_mediaOperationMode == MediaOperationMode::convert;
    const QStringList usable = mediaInputsForCurrentMode();
    QStringList eligible;
    for (const QString& path : base)
        if (usable.contains(path)) eligible << path;
    if (eligible.isEmpty()) {
        appendLog(convert ? localized(u"Aucun fichier compatible avec le type de conversion selectionne."_s,
                                      u"No file matches selected conversion type."_s)
                          : localized(u"Aucun fichier compatible pour la compression."_s, u"No compatible file for compression."_s),
                  true);
        return;
    }
    if (convert) {
        const qsizetype skipped = m_mediaSelectedInputFiles.size() - usable.size();
        if (skipped > 0) {
            const QString n = QString::number(skipped);
            appendLog(localized(n + u" fichier(s) ignores (type incompatible avec la conversion)."_s,
                                n + u" file(s) skipped (incompatible type for conversion)."_s));
        }
    }
    // Filled for conversion only, with each file's target fixed at this moment; in other modes the
    // queue receives an empty map.
    TargetFormatByPath targets;
    if (convert)
        for (const QString& path : eligible) targets.insert(path, manualTargetFormat(path));
    startMediaQueue(eligible, m_mediaOperationMode, targets);
}

// Takes the ticked files, or all when none is ticked, keeps the videos and queues them as
// conversions to an audio format, whatever the current operation mode is.
void MediaModel::startAudioExtractionJobs() {
    QStringList base;
    for (const QString& path : m_mediaSelectedInputFiles)
        if (m_mediaManualSelectedPaths.isEmpty() || m_mediaManualSelectedPaths.contains(path)) base << path;
    QStringList videos;
    for (const QString& path : base)
        if (mediaAssetTypeOfPath(path) == MediaAssetType::video) videos << path;
    if (videos.isEmpty()) {
        appendLog(localized(u"Aucune vidéo compatible pour l'extraction audio."_s, u"No compatible video for audio extraction."_s),
                  true);
        return;
    }
    // Counts within the chosen files: five ticked with three videos among them reports two
    // skipped.
    if (base.size() > videos.size()) {
        const QString n = QString::number(base.size() - videos.size());
        appendLog(localized(n + u" fichier(s) non vidéo ignoré(s)."_s, n + u" non-video file(s) skipped."_s));
    }
    // Writes the audio targets into the model before the queue map is built from them, so the
    // stored targets agree with what is queued.
    applyAudioTargetToVideoInputs(videos);
    const F configured = m_mediaAdvancedSettings.convertAudioDefaultFormat;
    const F audioDefault = isAudioFormat(configured) ? configured : F::mp3;
    TargetFormatByPath targets;
    for (const QString& path : videos) {
        // keepOriginal stands in for a missing entry; as it is not an audio format, the next line
        // then takes audioDefault.
        const F stored = m_mediaManualTargetFormatsByPath.value(path, F::keepOriginal);
        targets.insert(path, isAudioFormat(stored) ? stored : audioDefault);
    }
    startMediaQueue(videos, MediaOperationMode::convert, targets);
}

void MediaModel::toggleManualSelection(const QString& path) {
    StringSet set = m_mediaManualSelectedPaths;
    if (!set.remove(path)) set.insert(path);
    setMediaManualSelectedPaths(set);
}

// Same toggle as for the manual list, but on the separate set of suggestions, so the two
// selections do not affect each other.
void MediaModel::toggleSuggestionSelection(const QString& path) {
    StringSet set = m_mediaSelectedSuggestions;
    if (!set.remove(path)) set.insert(path);
    setMediaSelectedSuggestions(set);
}

// --- Analysis ------------------------------------------------------------------------------

std::function<MediaFileAnalysis(const QString&)> MediaModel::analysisFunction() {
    QueueServices& services = queueServices();
    if (!services.analyzeFile) {
        services.analyzeFile = [](const QString& path) {
            const MediaFileAnalyzer analyzer({[](const QString& name) { return ShellExecutor::shared().resolveToolPath(name); }, {}, {}});
            return analyzer.analyze(path);
        };
    }
    return services.analyzeFile;
}

// Each call adds to the pending paths and restarts the delay. If a is added and b follows before
// the delay ends, the first timer is cancelled and a single run gets both.
void MediaModel::scheduleMediaFileAnalysis(const QStringList& paths) {
    if (paths.isEmpty()) return;
    // A burst of additions is analysed together: no list of the burst is lost.
    for (const QString& p : paths)
        if (!pendingAnalysisPaths_.contains(p)) pendingAnalysisPaths_ << p;
    if (mediaAnalysisDebounceWork) mediaAnalysisDebounceWork->cancel();
    mediaAnalysisDebounceWork = WorkItem::schedule(this, analysisDebounceMs, [this] {
        QStringList todo;
        // Tested when the delay ends rather than when scheduling, so an analysis stored in the
        // meantime is not repeated.
        const MediaFileAnalysisMap analyses = video_.mediaFileAnalyses();
        for (const QString& p : std::as_const(pendingAnalysisPaths_))
            if (!analyses.contains(p)) todo << p;
        pendingAnalysisPaths_.clear();
        if (!todo.isEmpty()) startMediaFileAnalysisTask(todo);
    });
}

// Only one run is current at a time: a new one cancels the token of the previous one, marks its
// own paths as being analysed, then starts a job that sends results back path by path.
void MediaModel::startMediaFileAnalysisTask(const QStringList& paths) {
    if (mediaAnalysisTask) {
        mediaAnalysisTask->cancel();
        // The paths the stopped run had not done yet are no longer being analysed.
        StringSet analyzing = video_.mediaAnalyzingPaths();
        // Paths that are also in the new run keep their mark, as they are about to be analysed
        // again.
        for (const QString& p : std::as_const(analysisRunPaths_))
            if (!paths.contains(p)) analyzing.remove(p);
        video_.setMediaAnalyzingPaths(analyzing);
    }
    const auto analyze = analysisFunction();
    const CancellationTokenPtr token = CancellationToken::create();
    // The same token is held by the model, the job and the store step, so one cancel stops the
    // loop and also voids results still waiting for delivery.
    mediaAnalysisTask = token;
    // Remembered so that the next run can clear the marks of this one if it gets cancelled.
    analysisRunPaths_ = paths;
    for (const QString& p : paths) {
        StringSet analyzing = video_.mediaAnalyzingPaths();
        analyzing.insert(p);
        video_.setMediaAnalyzingPaths(analyzing);
    }
    // Mode, preset and settings are copied now, so all estimates of a run rest on the same values
    // even if the user changes them meanwhile. The target format is not part of this copy; it is
    // read when each result arrives.
    const bool convert = m_mediaOperationMode == MediaOperationMode::convert;
    const MediaQualityPreset preset = m_mediaQualityPreset;
    const MediaOptimizationAdvancedSettings settings = m_mediaAdvancedSettings;
    // A queued result can arrive after the model is gone; the pointer is then null and the result
    // is dropped.
    QPointer<MediaModel> self(this);
    const auto store = [self, token, convert, preset, settings](const QString& path, const MediaFileAnalysis& analysis) {
        // The token is tested again at delivery because the run may have been cancelled after the
        // result was queued.
        if (!self || token->isCancelled()) return;
        MediaModel& m = *self;
        // Read afresh for every result, since earlier results of the same run have changed the
        // map.
        MediaFileAnalysisMap analyses = m.video_.mediaFileAnalyses();
        analyses.insert(path, analysis);
        m.video_.setMediaFileAnalyses(analyses);
        StringSet analyzing = m.video_.mediaAnalyzingPaths();
        analyzing.remove(path);
        m.video_.setMediaAnalyzingPaths(analyzing);
        const QFileInfo info(path);
        const MediaAssetType kind = mediaAssetTypeOfPath(path);
        // The analysis is kept and the mark cleared for such a file too, but with no size on disk
        // there is nothing to base an estimate on, so no byte counts are stored here.
        if (!info.exists() || info.size() <= 0 || kind == MediaAssetType::other) return;
        const qint64 estimate =
            convert ? m.estimatedConvertedBytes(info.size(), kind, m.manualTargetFormat(path), preset, settings, analysis)
                    : m.estimatedCompressedBytes(info.size(), kind, preset, settings, info.suffix(), analysis);
        TextToInt64 estimated = m.m_mediaManualEstimatedBytesByPath;
        estimated.insert(path, estimate);
        m.setMediaManualEstimatedBytesByPath(estimated);
        TextToInt64 original = m.m_mediaManualOriginalBytesByPath;
        original.insert(path, info.size());
        m.setMediaManualOriginalBytesByPath(original);
    };
    // Analyses the paths one after another in the job and leaves every change of the model to
    // store.
    Job<bool>::start(jobPool(), this, [paths, token, analyze, store, self](JobContext&) {
        for (const QString& path : paths) {
            if (token->isCancelled()) break;
            const MediaFileAnalysis analysis = analyze(path);
            // Second test because analyze may take a while, and a cancel during it makes the
            // result useless.
            if (token->isCancelled()) break;
            // Queued on the application object, so store runs in that object's thread and the job
            // itself never touches the model. Path and analysis are captured by value because the
            // loop moves on before delivery.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [store, path, analysis] { store(path, analysis); },
                                      Qt::QueuedConnection);
        }
        // Also reached after a cancel; the value carries no result, since the analyses have
        // travelled through store.
        return JobResult<bool>::success(true);
    });
}

}  // namespace velmoras
