// The PDF tools of MediaModel: the PDF inputs and the merge.
#include "Velmoras/media/MediaModel.h"

#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/media/MediaQueueRun.h"
#include "Velmoras/media/engine/MediaPlacementJournal.h"
#include "Velmoras/media/engine/MediaPdfMerge.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace velmoras {

// Collects the PDFs among the chosen inputs, asks for a destination and merges them into one file
// as a single-row queue run. mergePDFs checks the selection and emits a signal; the chosen path
// comes back through startPdfMerge, which sets up the run and starts the merge on the job pool.
// When compression is on, a second job works on the merged file before finishPdfMerge closes the
// run. The busy flag, the rows and the progress timer are those of the media queue, so a merge and
// a media queue run cannot start over each other.
QStringList MediaModel::pdfInputFiles() const {
    QStringList out;
    for (const QString& path : m_mediaSelectedInputFiles)
        if (mediaAssetTypeOfPath(path) == MediaAssetType::pdf) out << path;
    return out;
}

// A manual selection narrows the PDFs but does not reorder them: the order stays that of the input
// list. With inputs a.pdf, b.jpg, c.pdf and c.pdf and a.pdf picked by hand, the result is a.pdf,
// c.pdf. A manual selection holding no PDF gives an empty list, not the full one.
QStringList MediaModel::pdfFilesForMerge() const {
    const QStringList pdfs = pdfInputFiles();
    if (m_mediaManualSelectedPaths.isEmpty()) return pdfs;
    QStringList out;
    for (const QString& path : pdfs)
        if (m_mediaManualSelectedPaths.contains(path)) out << path;
    return out;
}

// Starts nothing itself: it checks that a merge is possible, then emits a suggested name and the
// folder of the first source. The queue is not marked busy while the destination is being chosen.
void MediaModel::mergePDFs() {
    if (m_mediaQueueBusy) return;
    if (m_mediaScanBusy) {
        appendLog(localized(u"Attendez la fin du scan en cours."_s, u"Wait for current scan to finish."_s), true);
        return;
    }
    const QStringList sources = pdfFilesForMerge();
    if (sources.size() < 2) {
        appendLog(localized(u"Selectionnez au moins 2 PDF pour la fusion."_s, u"Select at least 2 PDFs to merge."_s), true);
        return;
    }
    const QString name = u"Fusion-PDF-"_s + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s) + u".pdf"_s;
    Q_EMIT mergeDestinationRequested(name, QFileInfo(sources.first()).absolutePath());
}

void MediaModel::pdfMergeDialogCancelled() {
    setMediaQueueStatusText(localized(u"Fusion PDF annulée."_s, u"PDF merge cancelled."_s));
}

// Second half of mergePDFs, called with the chosen destination. The state may have changed since
// the request, so the busy flag and the source list are read again, and a list now below two files
// or a blank path ends it silently.
void MediaModel::startPdfMerge(const QString& chosenPath) {
    if (m_mediaQueueBusy) return;
    const QStringList sources = pdfFilesForMerge();
    if (sources.size() < 2 || chosenPath.trimmed().isEmpty()) return;
    // The extension is settled before the path is normalized, so the folder check below and the
    // merge use the same final path.
    const QString outputPath = normalizedUserPath(pathWithPDFExtension(chosenPath));
    const QString outputFolder = QFileInfo(outputPath).absolutePath();
    QueueServices& services = queueServices();
    // The working folders are emptied after every run: a merged file saved there would go.
    if (services.locations->isInsideMediaOutputRoot(outputPath)) {
        appendLog(localized(u"Choisissez un dossier en dehors du dossier de travail des medias."_s,
                            u"Choose a folder outside the media working folder."_s),
                  true);
        return;
    }
    // The whole merge counts as one job, whatever the number of sources: one row, named after the
    // first source, and a total of 1.
    beginMediaQueueRun(localized(u"Preparation de la fusion PDF\u2026"_s, u"Preparing PDF merge\u2026"_s), 1);
    const bool compress = m_mediaCompressMergedPDFOutput;
    MediaQueueItemProgress row = MediaQueueItemProgress::queuedRow(sources.first(), MediaAssetType::pdf);
    const QString count = QString::number(sources.size());
    const QString rowDetail = compress ? localized(u"Fusion "_s + count + u" PDF + compression"_s, u"Merging "_s + count + u" PDFs + compression"_s)
                                       : localized(u"Fusion "_s + count + u" PDF"_s, u"Merging "_s + count + u" PDFs"_s);
    row.detailText = rowDetail;
    setMediaQueueItems({row});
    mediaQueueItemStartDates.clear();
    mediaQueueTargetConcurrency = 1;

    auto run = std::make_shared<QueueRun>();
    run->generation = ++queueGeneration_;
    run->isMerge = true;
    run->paths = sources;
    run->preset = m_mediaQualityPreset;
    run->globalSettings = m_mediaAdvancedSettings;
    run->french = currentLanguageCode() == u"fr"_s;
    run->task = CancellationToken::create();
    // One empty slot marks the run as having work in flight: cancelMediaQueue then does not
    // schedule a step of its own, and the merge's own callbacks bring the run to finishPdfMerge.
    run->stepResults = QList<std::optional<MediaOptimizationJobResult>>(1);
    queueRun_ = run;
    // The model and the run share this token, so cancelling the queue also cancels the merge and
    // the compression job after it.
    mediaQueueTask = run->task;
    setMediaOutputRoot(outputFolder);
    startMediaQueueProgressTask(1);
    markMediaQueueItemRunning(0);
    // The running row keeps telling what it merges (a started row shows its detail).
    editMediaQueueItem(0, [&](MediaQueueItemProgress& r) { r.detailText = rowDetail; });
    setMediaQueueStatusText(compress ? localized(u"Fusion PDF en cours (compression activée)\u2026"_s,
                                                 u"Merging PDFs (compression enabled)\u2026"_s)
                                     : localized(u"Fusion PDF en cours\u2026"_s, u"Merging PDFs\u2026"_s));

    // The job lambdas take copies of these values, so the worker reads nothing from the model and
    // later changes to the settings do not reach a merge under way.
    const auto runJob = services.runMediaJob;
    const CancellationTokenPtr token = run->task;
    const bool french = run->french;
    const MediaQualityPreset preset = run->preset;
    const MediaOptimizationAdvancedSettings settings = run->globalSettings;
    QPointer<MediaModel> self(this);
    Job<MediaOptimizationJobResult>::start(
        jobPool(), this,
        [sources, outputPath, preset, settings, token, french](JobContext&) {
            return JobResult<MediaOptimizationJobResult>::success(
                mergePDFDocuments(sources, outputPath, preset, settings.preserveFileDates, token, french,
                                  MediaPlacementJournal::standard().get()));
        },
        {.onFinished = [this, run, compress, outputFolder, sources, runJob, token, preset, settings,
                        french](JobResult<MediaOptimizationJobResult> outcome) {
            // A job that gave no value becomes a default result, so the code below has one shape
            // to handle.
            MediaOptimizationJobResult merged = outcome.ok() ? outcome.value() : MediaOptimizationJobResult{};
            merged.id = QUuid::createUuid();
            // The compression stage is entered only after a successful merge, with the option on
            // and no cancel so far. In the other cases the merge result is already the final one.
            if (!merged.success || !compress || token->isCancelled()) {
                finishPdfMerge(run, merged, compress, outputFolder, sources);
                return;
            }
            // A run that is no longer current leaves the row and the status alone, since they may
            // belong to a newer run.
            if (isCurrentRun(run)) {
                const QString compressing = localized(u"Compression du PDF fusionné\u2026"_s, u"Compressing merged PDF\u2026"_s);
                editMediaQueueItem(0, [&](MediaQueueItemProgress& row) { row.detailText = compressing; });
                setMediaQueueStatusText(compressing);
                // The larger value is kept so that entering the second stage cannot pull the bar
                // back: 0.30 becomes 0.55, while 0.70 stays 0.70.
                setMediaQueueProgress(std::max(m_mediaQueueProgress, 0.55));
            }
            // The random identifier gives each compression its own work folder, so two of them
            // cannot delete each other's files.
            const QString work = QDir::tempPath() + u"/Velmoras-MediaMerge-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
            // The merged file is now the input, and keepOriginal leaves it a PDF.
            const MediaJobRequest request{merged.outputPath, work, MediaOperationMode::compress, preset,
                                          MediaOptimizationTargetFormat::keepOriginal, settings, french};
            Job<MediaOptimizationJobResult>::start(
                jobPool(), this,
                [request, runJob, token, work](JobContext&) {
                    QDir().mkpath(work);
                    MediaOptimizationJobResult r = runJob(request, token);
                    // Removed on the worker as soon as the job returns, whether it succeeded or
                    // failed.
                    QDir(work).removeRecursively();
                    return JobResult<MediaOptimizationJobResult>::success(r);
                },
                {.onFinished = [this, run, merged, compress, outputFolder, sources](JobResult<MediaOptimizationJobResult> job) {
                    // Starts from the merge result, so the original byte count and the start time
                    // still describe the sources and the whole operation, not the compression
                    // alone.
                    MediaOptimizationJobResult final = merged;
                    final.id = QUuid::createUuid();
                    // The merged PDF exists at this point, so a failed compression does not turn
                    // the run into a failure. It becomes a warning in errorMessage, and the path
                    // and size remain those of the merge.
                    final.success = true;
                    if (job.ok() && job.value().success) {
                        final.outputPath = job.value().outputPath;
                        final.optimizedBytes = job.value().optimizedBytes;
                        final.errorMessage = job.value().errorMessage;
                        final.finishedAt = job.value().finishedAt;
                    } else {
                        const QString reason = job.ok() && job.value().errorMessage ? *job.value().errorMessage
                                                                                    : localized(u"erreur inconnue"_s, u"unknown error"_s);
                        final.errorMessage = localized(u"Fusion PDF terminée, mais compression échouée: "_s,
                                                       u"PDF merge complete, but compression failed: "_s) +
                                             reason + u'.';
                        final.finishedAt = QDateTime::currentDateTimeUtc();
                    }
                    finishPdfMerge(run, final, compress, outputFolder, sources);
                }});
        }});
    (void)self;
}

// Common end of a merge, with or without compression. The card, the rows and the summary are
// touched only when the run is still current; the history entry and the log line are written in
// both cases.
void MediaModel::finishPdfMerge(const std::shared_ptr<QueueRun>& run, const MediaOptimizationJobResult& result, bool compress,
                                const QString& outputFolder, const QStringList& sources) {
    run->windingDown = true;
    const bool current = isCurrentRun(run);
    const bool cancelled = run->task->isCancelled();
    if (current) {
        setMediaQueueCompletedJobs(1);
        setMediaQueueFailedJobs(result.success ? 0 : 1);
        markMediaQueueItemFinished(0, result);
        updateMediaQueueOverallProgress(1);
        releaseMediaQueue({result});
        // Must follow updateMediaQueueOverallProgress, which caps the bar at 0.995: a success then
        // reaches 1.0 and a failure drops to 0.
        setMediaQueueProgress(result.success ? 1.0 : 0.0);
        if (!result.success)
            setMediaQueueEndStatus(u"Echec de la fusion PDF."_s, u"PDF merge failed."_s);
        else if (!compress)
            setMediaQueueEndStatus(u"Fusion PDF terminee."_s, u"PDF merge complete."_s);
        else if (!result.errorMessage)
            setMediaQueueEndStatus(u"Fusion PDF terminee (compression appliquée)."_s, u"PDF merge complete (compression applied)."_s);
        else
            setMediaQueueEndStatus(u"Fusion PDF terminee (compression partielle)."_s, u"PDF merge complete (partial compression)."_s);
        // The merge has its own result panel, fed by the summary below, so the general results
        // panel is kept closed.
        setMediaShowResults(false);
        MediaPDFMergeResultSummary summary;
        summary.id = QUuid::createUuid();
        summary.sourcePaths = sources;
        summary.outputPath = result.outputPath;
        summary.originalBytes = result.originalBytes;
        summary.mergedBytes = result.optimizedBytes;
        summary.startedAt = result.startedAt;
        summary.finishedAt = result.finishedAt;
        summary.success = result.success;
        summary.errorMessage = result.errorMessage;
        setMediaLastPDFMergeResult(summary);
        setMediaShowPDFMergeResult(true);
    }
    MediaOptimizationHistoryEntry entry;
    entry.id = QUuid::createUuid();
    entry.createdAt = QDateTime::currentDateTimeUtc();
    entry.outputRoot = outputFolder;
    entry.operationMode = MediaOperationMode::compress;
    entry.preset = run->preset;
    entry.successCount = result.success ? 1 : 0;
    entry.failureCount = result.success ? 0 : 1;
    entry.totalOriginalBytes = result.originalBytes;
    // A failed merge records the original size on both sides, so the entry shows no saving.
    entry.totalOptimizedBytes = result.success ? result.optimizedBytes : result.originalBytes;
    MediaHistoryList history = video_.mediaHistory();
    history.prepend(entry);
    video_.setMediaHistory(history);
    const QString message = result.errorMessage.value_or(QString());
    // Success together with an error message means the merge worked and the compression left a
    // warning.
    if (result.success && result.errorMessage)
        appendLog(localized(u"Fusion PDF terminee avec avertissement: "_s, u"PDF merge completed with warning: "_s) + message);
    else if (result.success)
        appendLog(localized(u"Fusion PDF terminee: "_s + QString::number(sources.size()) + u" fichier(s) fusionne(s). Sortie: "_s +
                                result.outputPath + u'.',
                            u"PDF merge complete: "_s + QString::number(sources.size()) + u" file(s) merged. Output: "_s +
                                result.outputPath + u'.'));
    else
        appendLog(localized(u"Echec de la fusion PDF: "_s, u"PDF merge failed: "_s) + message + u'.', true);
    if (current) {
        // After a cancel the selection stays, so the same files can be merged again without
        // picking them anew.
        if (!cancelled) clearMediaWorkspace();
        setMediaOutputRoot({});
        queueRun_.reset();
    }
}

}  // namespace velmoras
