// The edits of the media input list that every mode offers: clear, tick, remove one or the ticked.
#include "Velmoras/media/MediaModel.h"

#include "Velmoras/core/files/PathNormalization.h"

using namespace Qt::StringLiterals;

namespace velmoras {

// The type test runs on the normalized path, but the strings are passed on as given because
// addMediaInputFiles normalizes them itself. With no PDF among them, that call gets an empty list
// and returns without touching any state.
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
    // Results already queued by a running analysis check their token before they write, so a
    // cancelled run cannot refill the maps emptied above.
    cancelAndClear(mediaAnalysisTask);
    setMediaShowPDFMergeResult(false);
    setMediaLastPDFMergeResult(std::nullopt);
    video_.dropVideoURLJobs();
}

void MediaModel::toggleMediaInputSelection(const QString& path) {
    StringSet selected = m_mediaManualSelectedPaths;
    // remove() returns true only if the path was ticked, so insert() runs just for an unticked
    // one.
    if (!selected.remove(path)) selected.insert(path);
    setMediaManualSelectedPaths(selected);
}

// Does not test m_mediaQueueBusy itself; the callers do so first.
void MediaModel::dropMediaInputPaths(const StringSet& paths) {
    QStringList inputs = m_mediaSelectedInputFiles;
    inputs.removeIf([&paths](const QString& p) { return paths.contains(p); });
    setMediaSelectedInputFiles(inputs);
    TargetFormatByPath targets = m_mediaManualTargetFormatsByPath;
    TextToInt64 estimated = m_mediaManualEstimatedBytesByPath;
    TextToInt64 original = m_mediaManualOriginalBytesByPath;
    for (const QString& p : paths) {
        targets.remove(p);
        estimated.remove(p);
        original.remove(p);
    }
    setMediaManualTargetFormatsByPath(targets);
    setMediaManualEstimatedBytesByPath(estimated);
    setMediaManualOriginalBytesByPath(original);
    // Must stay last: removeSelectedMediaInputFiles passes m_mediaManualSelectedPaths itself by
    // reference, so changing the ticks earlier would empty paths while the steps above still need
    // it.
    setMediaManualSelectedPaths(m_mediaManualSelectedPaths - paths);
}

void MediaModel::removeMediaInputFile(const QString& path) {
    if (m_mediaQueueBusy) return;
    dropMediaInputPaths({path});
}

void MediaModel::removeSelectedMediaInputFiles() {
    if (m_mediaQueueBusy || m_mediaManualSelectedPaths.isEmpty()) return;
    dropMediaInputPaths(m_mediaManualSelectedPaths);
}

}  // namespace velmoras
