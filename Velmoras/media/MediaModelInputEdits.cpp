// The edits of the media input list that every mode offers: clear, tick, remove one or the ticked.
#include "Velmoras/media/MediaModel.h"

#include "Velmoras/core/files/PathNormalization.h"

using namespace Qt::StringLiterals;

namespace velmoras {

void MediaModel::addPDFInputFiles(const QStringList& paths) {
    QStringList pdfs;
    for (const QString& path : paths)
        if (mediaAssetTypeOfPath(normalizedUserPath(path)) == MediaAssetType::pdf) pdfs << path;
    addMediaInputFiles(pdfs);
}

void MediaModel::clearMediaInputs() {
    if (m_mediaQueueBusy) return;
    setMediaSelectedInputFiles({});
    setMediaManualSelectedPaths({});
    setMediaManualTargetFormatsByPath({});
    setMediaManualEstimatedBytesByPath({});
    setMediaManualOriginalBytesByPath({});
    video_.setMediaFileAnalyses({});
    video_.setMediaAnalyzingPaths({});
    cancelAndClear(mediaAnalysisTask);
    setMediaShowPDFMergeResult(false);
    setMediaLastPDFMergeResult(std::nullopt);
    for (CancellationTokenPtr& task : video_.mediaVideoURLMetadataTasks) cancelAndClear(task);
    video_.mediaVideoURLMetadataTasks.clear();
    for (CancellationTokenPtr& task : video_.mediaVideoURLThumbnailTasks) cancelAndClear(task);
    video_.mediaVideoURLThumbnailTasks.clear();
    video_.setMediaVideoURLJobs({});
    video_.setMediaVideoURLQueueJobsByID({});
}

void MediaModel::toggleMediaInputSelection(const QString& path) {
    StringSet selected = m_mediaManualSelectedPaths;
    if (!selected.remove(path)) selected.insert(path);
    setMediaManualSelectedPaths(selected);
}

void MediaModel::removeMediaInputFile(const QString& path) {
    if (m_mediaQueueBusy) return;
    QStringList inputs = m_mediaSelectedInputFiles;
    inputs.removeAll(path);
    setMediaSelectedInputFiles(inputs);
    StringSet selected = m_mediaManualSelectedPaths;
    selected.remove(path);
    setMediaManualSelectedPaths(selected);
    TargetFormatByPath targets = m_mediaManualTargetFormatsByPath;
    targets.remove(path);
    setMediaManualTargetFormatsByPath(targets);
    TextToInt64 estimated = m_mediaManualEstimatedBytesByPath;
    estimated.remove(path);
    setMediaManualEstimatedBytesByPath(estimated);
    TextToInt64 original = m_mediaManualOriginalBytesByPath;
    original.remove(path);
    setMediaManualOriginalBytesByPath(original);
}

void MediaModel::removeSelectedMediaInputFiles() {
    if (m_mediaQueueBusy || m_mediaManualSelectedPaths.isEmpty()) return;
    const StringSet selected = m_mediaManualSelectedPaths;
    QStringList inputs = m_mediaSelectedInputFiles;
    inputs.removeIf([&selected](const QString& p) { return selected.contains(p); });
    setMediaSelectedInputFiles(inputs);
    TargetFormatByPath targets = m_mediaManualTargetFormatsByPath;
    TextToInt64 estimated = m_mediaManualEstimatedBytesByPath;
    TextToInt64 original = m_mediaManualOriginalBytesByPath;
    for (const QString& p : selected) {
        targets.remove(p);
        estimated.remove(p);
        original.remove(p);
    }
    setMediaManualTargetFormatsByPath(targets);
    setMediaManualEstimatedBytesByPath(estimated);
    setMediaManualOriginalBytesByPath(original);
    setMediaManualSelectedPaths({});
}

}  // namespace velmoras
