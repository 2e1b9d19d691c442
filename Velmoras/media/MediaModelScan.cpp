// The smart scan of MediaModel: the home folders searched for files worth compressing.
#include "Velmoras/media/MediaModel.h"

#include "Velmoras/core/files/FileWalker.h"
#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/media/engine/MediaSizeEstimates.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

using F = MediaOptimizationTargetFormat;

// Maps the kind of a file to the target format stored in its suggestion. The scan drops files of
// kind other before it gets here, so keepOriginal is only the fallback for a kind without a format
// of its own.
F recommendedFormatOf(MediaAssetType kind) {
    switch (kind) {
        case MediaAssetType::image: return F::jpg;
        case MediaAssetType::video: return F::mp4;
        case MediaAssetType::audio: return F::m4a;
        case MediaAssetType::pdf: return F::pdf;
        case MediaAssetType::other: break;
    }
    return F::keepOriginal;
}

// Folders of application bundles and photo libraries are not searched inside.
bool isBundleName(const QString& name) {
    // The list is built once and then reused, since this test runs for each entry met below the
    // scanned folders. Case is ignored, so "Photos.APP" is recognised as well.
    static const QStringList suffixes{u".app"_s, u".bundle"_s, u".framework"_s, u".photoslibrary"_s};
    return std::any_of(suffixes.cbegin(), suffixes.cend(), [&](const QString& s) { return name.endsWith(s, Qt::CaseInsensitive); });
}

}  // namespace

// Turns presets into existing-or-not folder paths below the home. It loops over allCases rather
// than over the set, so the order of the result follows the enumeration and not the set's own
// order.
QStringList MediaModel::mediaScanFolderPaths(const MediaScanFolderPresetSet& presets, const QString& home) {
    QStringList paths;
    // Both sides go through cleanPath, because a trailing slash, as in "/home/ann/", would make
    // the comparisons below fail.
    const QString cleanHome = QDir::cleanPath(home);
    for (MediaScanFolderPreset preset : allCases<MediaScanFolderPreset>()) {
        if (!presets.contains(preset)) continue;
        QStandardPaths::StandardLocation location = QStandardPaths::PicturesLocation;
        switch (preset) {
            case MediaScanFolderPreset::images: location = QStandardPaths::PicturesLocation; break;
            case MediaScanFolderPreset::documents: location = QStandardPaths::DocumentsLocation; break;
            case MediaScanFolderPreset::videos: location = QStandardPaths::MoviesLocation; break;
            case MediaScanFolderPreset::downloads: location = QStandardPaths::DownloadLocation; break;
            case MediaScanFolderPreset::desktop: location = QStandardPaths::DesktopLocation; break;
            case MediaScanFolderPreset::music: location = QStandardPaths::MusicLocation; break;
        }
        const QString folder = QDir::cleanPath(QStandardPaths::writableLocation(location));
        // An unset XDG folder is the home itself: searching it would search everything.
        if (folder.isEmpty() || folder == cleanHome || !folder.startsWith(cleanHome + u'/')) continue;
        // Two presets can resolve to the same folder, which would otherwise be walked twice and
        // list its files twice.
        if (!paths.contains(folder)) paths << folder;
    }
    return paths;
}

// Sorts by bytes gained, largest first: 10 MB shrinking to 4 MB (gain 6) comes before 20 MB
// shrinking to 15 MB (gain 5). Equal gains put the larger original first. An estimate above the
// original counts as a gain of zero.
bool MediaModel::mediaSuggestionPrecedes(const MediaOptimizationSuggestion& a, const MediaOptimizationSuggestion& b) {
    const qint64 gainA = std::max<qint64>(0, a.originalBytes - a.estimatedBytes);
    const qint64 gainB = std::max<qint64>(0, b.originalBytes - b.estimatedBytes);
    if (gainA != gainB) return gainA > gainB;
    return a.originalBytes > b.originalBytes;
}

// Gathers folders and settings from the model, then hands the walk to a background job. While it
// runs, the job reaches the model only through onMain; its sorted list arrives in
// finishMediaSmartScan.
void MediaModel::startMediaSmartScan() {
    if (m_mediaScanBusy) return;
    if (m_mediaQueueBusy) {
        appendLog(localized(u"Une optimisation est deja en cours."_s, u"An optimization run is already in progress."_s), true);
        return;
    }
    MediaScanFolderPresetSet presets = m_mediaSelectedScanFolders;
    // An empty selection means every preset, not an empty scan.
    if (presets.isEmpty())
        for (MediaScanFolderPreset p : allCases<MediaScanFolderPreset>()) presets.insert(p);
    QStringList folders;
    for (const QString& folder : mediaScanFolderPaths(presets, standardizedHomeDirectory()))
        if (QFileInfo(folder).isDir()) folders << folder;
    if (folders.isEmpty()) {
        appendLog(localized(u"Aucun dossier valide a scanner. Selectionnez au moins un dossier."_s,
                            u"No valid folder to scan. Select at least one folder."_s),
                  true);
        setMediaScanStatusText(localized(u"Aucun dossier selectionne."_s, u"No selected folder."_s));
        return;
    }
    setMediaScanBusy(true);
    setMediaScanProgress(0.01);
    setMediaScanStatusText(localized(u"Scan intelligent en cours\u2026"_s, u"Smart scan in progress\u2026"_s));
    // Results and ticks of the previous scan go before the new one starts, so a cancelled scan
    // leaves an empty list and no ticks for files that are no longer shown.
    setMediaScanSuggestions({});
    setMediaSelectedSuggestions({});
    // Each scan has its own token. It carries the cancel request and also identifies the scan: the
    // end handler compares it with mediaScanTask.
    const CancellationTokenPtr token = CancellationToken::create();
    mediaScanTask = token;
    // These are copies, so the worker reads no model field and a setting changed during the scan
    // does not mix two sets of estimates.
    const MediaQualityPreset preset = m_mediaQualityPreset;
    const MediaOptimizationAdvancedSettings settings = m_mediaAdvancedSettings;
    const auto analyze = analysisFunction();
    const Operations operations = operations_;
    QPointer<MediaModel> self(this);
    // Posts a change to the application's thread. The model pointer and the token are tested when
    // the change is delivered, not when it is posted, so updates still waiting at the moment of a
    // cancel are dropped.
    const auto onMain = [self, token](std::function<void(MediaModel&)> body) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, token, body] {
            if (self && !token->isCancelled()) body(*self);
        });
    };
    Job<MediaSuggestionList>::start(
        jobPool(), this,
        [folders, token, preset, settings, analyze, operations, onMain](JobContext&) {
            MediaSuggestionList suggestions;
            qint64 regularFiles = 0;
            QElapsedTimer sinceUpdate;
            sinceUpdate.start();
            FileWalkOptions options;
            options.isCancelled = [token] { return token->isCancelled(); };
            // Entries at depth 0 are exempt, whatever their name; deeper down, hidden entries and
            // bundles are cut off.
            options.prune = [](const FileEntry& entry) {
                return entry.depth > 0 && (entry.name.startsWith(u'.') || isBundleName(entry.name));
            };
            const FileWalker walker(options);
            for (const QString& folder : folders) {
                if (token->isCancelled()) break;
                walker.walk(folder, [&](const FileEntry& entry) {
                    if (!entry.isRegular() || entry.name.startsWith(u'.')) return;
                    // Counted before the type and size tests, so the number in the status text
                    // covers all visible regular files met, not just media.
                    ++regularFiles;
                    const MediaAssetType kind = mediaAssetTypeOfPath(entry.path);
                    if (kind == MediaAssetType::other) return;
                    const qint64 size = entry.size;
                    // Small files are left out before the analysis is run on them. A 200'000 byte
                    // audio file goes on, while an image of that size stops here.
                    if (size < (kind == MediaAssetType::audio ? 140'000 : 250'000)) return;
                    const MediaFileAnalysis analysis = analyze(entry.path);
                    const QString extension = QFileInfo(entry.path).suffix();
                    // An estimator supplied in operations takes precedence over the built-in one.
                    const qint64 estimate =
                        operations.estimatedCompressedBytes
                            ? operations.estimatedCompressedBytes(size, kind, preset, settings, extension, analysis)
                            : velmoras::estimatedCompressedBytes(size, kind, preset, settings, extension, analysis);
                    // An estimate equal to the size is dropped too, so each suggestion gains at
                    // least one byte.
                    if (estimate >= size) return;
                    const QString path = entry.path;
                    onMain([path, analysis](MediaModel& m) {
                        // The map is read, extended and written back in one go on the
                        // application's thread, so inserts posted by the worker follow one another
                        // and none overwrites another.
                        MediaFileAnalysisMap analyses = m.video_.mediaFileAnalyses();
                        analyses.insert(path, analysis);
                        m.video_.setMediaFileAnalyses(analyses);
                    });
                    suggestions.append({path, kind, size, estimate, recommendedFormatOf(kind)});
                    // Progress is posted at most about ten times a second, to keep a fast walk
                    // from flooding the event loop.
                    if (sinceUpdate.elapsed() >= 100) {
                        const int count = int(suggestions.size());
                        onMain([regularFiles, count](MediaModel& m) { m.updateMediaScanProgress(regularFiles, count); });
                        sinceUpdate.restart();
                    }
                });
            }
            // The sort is stable, so files with the same gain and size stay in the order they were
            // found. A cancelled walk sorts its partial list as well, but finishMediaSmartScan
            // discards it.
            std::stable_sort(suggestions.begin(), suggestions.end(), &MediaModel::mediaSuggestionPrecedes);
            return JobResult<MediaSuggestionList>::success(suggestions);
        },
        {.onFinished = [this, token](JobResult<MediaSuggestionList> result) {
            // A newer scan owns the fields: this one's end changes nothing.
            if (mediaScanTask && mediaScanTask != token) return;
            finishMediaSmartScan(result.ok() ? result.value() : MediaSuggestionList{}, token->isCancelled());
        }});
}

void MediaModel::updateMediaScanProgress(qint64 regularFiles, int suggestions) {
    // The total is unknown, so the bar creeps instead of measuring. From 0.01 it takes 672 updates
    // to reach 0.95, where it stays until the scan ends.
    setMediaScanProgress(std::min(m_mediaScanProgress + 0.0014, 0.95));
    const QString files = QString::number(regularFiles), found = QString::number(suggestions);
    setMediaScanStatusText(localized(u"Analyse: "_s + files + u" fichier(s), "_s + found + u" optimisable(s)\u2026"_s,
                                     u"Analyzing: "_s + files + u" file(s), "_s + found + u" optimizable\u2026"_s));
}

// Closes the scan that owns the fields. The token and the busy flag are released before the
// cancelled test, so both outcomes allow a new scan.
void MediaModel::finishMediaSmartScan(const MediaSuggestionList& suggestions, bool cancelled) {
    mediaScanTask.reset();
    setMediaScanBusy(false);
    if (cancelled) {
        setMediaScanProgress(0);
        setMediaScanStatusText(localized(u"Scan annule."_s, u"Scan cancelled."_s));
        return;
    }
    setMediaScanProgress(suggestions.isEmpty() ? 0 : 1.0);
    setMediaScanSuggestions(suggestions);
    // Everything found starts out ticked; the user removes what should stay untouched.
    StringSet ticked;
    for (const MediaOptimizationSuggestion& s : suggestions) ticked.insert(s.path);
    setMediaSelectedSuggestions(ticked);
    // Set for a scan that found nothing too, but not for a cancelled one.
    setMediaLastScanDate(QDateTime::currentDateTimeUtc());
    const QString n = QString::number(suggestions.size());
    setMediaScanStatusText(suggestions.isEmpty()
                               ? localized(u"Aucun gain pertinent detecte."_s, u"No meaningful optimization candidate found."_s)
                               : localized(n + u" suggestion(s) de gain detectee(s)."_s, n + u" storage-saving suggestion(s) found."_s));
}

// Frees the interface at once, without waiting for the worker to notice. The token stays in
// mediaScanTask, so the worker's end is still recognised; if a new scan has replaced it by then,
// that end is ignored.
void MediaModel::cancelMediaSmartScan() {
    if (!m_mediaScanBusy) return;
    if (mediaScanTask) mediaScanTask->cancel();
    setMediaScanBusy(false);
    setMediaScanProgress(0);
    setMediaScanStatusText(localized(u"Scan annule."_s, u"Scan cancelled."_s));
}

void MediaModel::toggleMediaScanFolder(MediaScanFolderPreset preset) {
    if (m_mediaScanBusy || m_mediaQueueBusy) return;
    MediaScanFolderPresetSet folders = m_mediaSelectedScanFolders;
    // remove() tells whether the preset was in the set, so a single call both tests and unticks
    // it; if it was absent, it is added.
    if (!folders.remove(preset)) folders.insert(preset);
    setMediaSelectedScanFolders(folders);
}

void MediaModel::selectAllMediaScanFolders() {
    if (m_mediaScanBusy || m_mediaQueueBusy) return;
    MediaScanFolderPresetSet folders;
    for (MediaScanFolderPreset p : allCases<MediaScanFolderPreset>()) folders.insert(p);
    setMediaSelectedScanFolders(folders);
}

void MediaModel::clearMediaScanFolders() {
    if (m_mediaScanBusy || m_mediaQueueBusy) return;
    // The cleared set makes the next startMediaSmartScan search all presets.
    setMediaSelectedScanFolders({});
}

void MediaModel::selectAllMediaSuggestions() {
    // Built afresh from the current list, so ticks for paths no longer in it disappear.
    StringSet all;
    for (const MediaOptimizationSuggestion& s : m_mediaScanSuggestions) all.insert(s.path);
    setMediaSelectedSuggestions(all);
}

void MediaModel::startSuggestionMediaJobs() {
    QStringList paths;
    // Walks the suggestions rather than the ticked set, so the queue receives the files with the
    // largest gain first.
    for (const MediaOptimizationSuggestion& s : m_mediaScanSuggestions)
        if (m_mediaSelectedSuggestions.contains(s.path)) paths << s.path;
    startMediaQueue(paths, MediaOperationMode::compress, {});
}

}  // namespace velmoras
