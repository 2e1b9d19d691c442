// The video-link download run of MediaModel: one yt-dlp download after the other on the media
// queue, with its rows, progress, pause and cancel.
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaQueueRun.h"

#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/media/engine/MediaVideoURLText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace velmoras {

// Checks everything that can refuse the run before touching the queue, so a missing tool leaves
// the existing rows as they are. It then builds the rows and a QueueRun, and leaves the
// downloading to stepVideoURLQueue.
void MediaModel::runVideoURLExtractionQueue() {
    if (m_mediaQueueBusy) return;
    if (video_.mediaVideoURLJobs().isEmpty()) {
        appendLog(localized(u"Ajoutez au moins une URL vidéo."_s, u"Add at least one video URL."_s), true);
        return;
    }
    VideoURLServices& services = videoURLServices();
    const std::optional<QString> ytDlp = services.resolveTool(u"yt-dlp"_s);
    if (!ytDlp) {
        appendLog(localized(u"Outil yt-dlp embarqué introuvable."_s, u"Embedded yt-dlp tool not found."_s), true);
        return;
    }
    const std::optional<QString> ffmpeg = services.resolveTool(u"ffmpeg"_s);
    if (!ffmpeg) {
        appendLog(localized(u"FFmpeg embarqué introuvable pour finaliser la conversion URL."_s,
                            u"Embedded FFmpeg not found to finalize URL conversion."_s),
                  true);
        return;
    }
    // Must come before the target format is read below, so that the extension, the rows and the
    // requests all use the normalised value.
    video_.normalizeVideoURLTargetFormat();
    const MediaVideoURLOutputKind kind = video_.mediaVideoURLOutputKind();
    const MediaOptimizationTargetFormat target = video_.mediaVideoURLTargetFormat();
    const bool audio = kind == MediaVideoURLOutputKind::audio;
    const QString frenchTitle = audio ? u"Extraction audio URL"_s : u"Extraction vidéo URL"_s;
    const QString englishTitle = audio ? u"URL audio extraction"_s : u"URL video extraction"_s;
    const QString extension = videoURLTargetExtension(kind, target);
    const QString folder = services.videoURLOutputFolder(kind);
    QDir().mkpath(folder);
    // A copy of the list: the run works by index, and later edits to the links must not shift
    // those indexes.
    const VideoURLJobList jobs = video_.mediaVideoURLJobs();

    beginMediaQueueRun(localized(u"Préparation de "_s + frenchTitle + u"\u2026"_s, u"Preparing "_s + englishTitle + u"\u2026"_s),
                       int(jobs.size()));
    setMediaOutputRoot(folder);
    MediaQueueItemList rows;
    VideoURLJobMap byID;
    for (const MediaVideoURLExtractionJob& job : jobs) {
        MediaQueueItemProgress row = MediaQueueItemProgress::queuedRow(job.sourceURL, audio ? MediaAssetType::audio : MediaAssetType::video);
        // The row takes over the job's id, by which progress lines find it again. Rows are also
        // added in job order, so row i belongs to job i.
        row.id = job.id;
        // A provisional name, such as "clip" with "mp4" giving "clip.mp4"; a successful download
        // replaces it with the name of the file written.
        row.fileName = job.outputBaseName + u'.' + extension;
        row.detailText = localized(u"En attente"_s, u"Queued"_s);
        rows << row;
        byID.insert(job.id, job);
    }
    setMediaQueueItems(rows);
    video_.setMediaVideoURLQueueJobsByID(byID);
    mediaQueueItemStartDates.clear();
    mediaQueueTargetConcurrency = 1;
    startMediaQueueProgressTask(int(jobs.size()));

    auto run = std::make_shared<QueueRun>();
    run->generation = ++queueGeneration_;
    run->isVideoURL = true;
    run->urlJobs = jobs;
    run->frenchTitle = frenchTitle;
    run->englishTitle = englishTitle;
    run->preset = m_mediaQualityPreset;
    run->urlRequest.outputFolder = folder;
    run->urlRequest.ytDlpPath = *ytDlp;
    run->urlRequest.ffmpegPath = *ffmpeg;
    run->urlRequest.preset = run->preset;
    run->urlRequest.kind = kind;
    run->urlRequest.targetFormat = target;
    run->french = currentLanguageCode() == u"fr"_s;
    run->task = CancellationToken::create();
    queueRun_ = run;
    // Both names share one token, so a cancel through mediaQueueTask is seen by the run's next
    // step.
    mediaQueueTask = run->task;
    QPointer<MediaModel> self(this);
    // The first step waits for the next main turn, by which time this method has returned. The
    // guarded pointer covers a model destroyed in between.
    onNextMainTurn(this, [self, run] {
        if (self) self->stepVideoURLQueue(run);
    });
}

// Starts one download or ends the run; each finished download calls it again. A non-empty
// stepResults means a download is in flight, so an extra call returns at once and cannot start a
// second one.
void MediaModel::stepVideoURLQueue(const std::shared_ptr<QueueRun>& run) {
    if (run->windingDown || !run->stepResults.isEmpty()) return;
    const int n = int(run->urlJobs.size());
    // Tested before the pause, so a paused run that is cancelled still winds down.
    if (run->task->isCancelled() || run->next >= n) {
        windDownMediaQueue(run);
        return;
    }
    // A pause lets the download in flight finish; the next one starts on resume.
    if (isCurrentRun(run) && m_mediaQueuePaused) return;
    const int index = run->next;
    const MediaVideoURLExtractionJob job = run->urlJobs.at(index);
    run->stepStart = index;
    // The single empty slot serves as the in-flight mark; the outcome itself goes to run->results.
    run->stepResults = QList<std::optional<MediaOptimizationJobResult>>(1);
    // The download listens to this token, not to run->task. Stopping it midway therefore means
    // cancelling the token kept in jobTokens.
    const CancellationTokenPtr token = CancellationToken::create();
    run->jobTokens = {token};
    if (isCurrentRun(run)) {
        markMediaQueueItemRunning(index);
        // Index 0 of three jobs reads "1/3".
        const QString k = QString::number(index + 1) + u'/' + QString::number(n) + u"\u2026"_s;
        setMediaQueueStatusText(localized(run->frenchTitle + u' ' + k, run->englishTitle + u' ' + k));
    }
    VideoURLDownloadRequest request = run->urlRequest;
    request.job = job;
    // Read anew for each download, unlike the preset, which is fixed when the run starts. A change
    // during the run applies from the next link on.
    request.preserveFileDates = m_mediaAdvancedSettings.preserveFileDates;
    QPointer<MediaModel> self(this);
    const QString rowID = job.id;
    // Lines are passed on to the application's thread, since they change rows of the model. Blank
    // ones are dropped before anything is posted.
    const LineHandler onLine = [self, run, rowID](const QString& line, bool) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty()) return;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, run, rowID, trimmed] {
            // A finished or superseded run's late lines change nothing.
            if (self && self->isCurrentRun(run) && !run->windingDown) self->applyVideoURLProgressLine(rowID, trimmed);
        });
    };
    // The function is copied out here, so the worker calls it without going through the model.
    const auto download = videoURLServices().downloadVideoURL;
    Job<MediaOptimizationJobResult>::start(
        jobPool(), this,
        [download, request, token, onLine](JobContext&) {
            // A download that fails by itself still returns a result, with success unset; only a
            // failure of the job takes the other branch in onFinished.
            return JobResult<MediaOptimizationJobResult>::success(download(request, token, onLine));
        },
        {.onFinished = [this, run, index, request](JobResult<MediaOptimizationJobResult> outcome) {
            MediaOptimizationJobResult result;
            if (outcome.ok()) {
                result = outcome.value();
            } else {
                // The job returned no result, so one is built from the request. Start and end
                // share one time, giving a duration of zero.
                result.id = QUuid::createUuid();
                result.inputPath = request.job.sourceURL;
                result.assetType = request.kind == MediaVideoURLOutputKind::audio ? MediaAssetType::audio : MediaAssetType::video;
                result.operationMode = MediaOperationMode::convert;
                result.preset = request.preset;
                result.targetFormat = request.targetFormat;
                result.startedAt = result.finishedAt = QDateTime::currentDateTimeUtc();
                result.errorMessage = outcome.error().message;
            }
            // The run's own list and counters are updated even when another run has taken over;
            // only the visible queue fields depend on isCurrentRun.
            run->results << result;
            if (result.success)
                ++run->successes;
            else
                ++run->failures;
            if (isCurrentRun(run)) {
                // Completed includes failures: two successes and one failure show three completed
                // and one failed.
                setMediaQueueCompletedJobs(run->successes + run->failures);
                setMediaQueueFailedJobs(run->failures);
                markMediaQueueItemFinished(index, result);
                // yt-dlp may pick another extension (aac is written as m4a): the row shows the file.
                if (result.success)
                    editMediaQueueItem(index, [&](MediaQueueItemProgress& row) { row.fileName = QFileInfo(result.outputPath).fileName(); });
                updateMediaQueueOverallProgress(int(run->urlJobs.size()));
            }
            // The order matters: next moves on and stepResults is emptied before the call below,
            // whose first test would otherwise return and stall the queue.
            run->next = index + 1;
            run->stepResults.clear();
            run->jobTokens.clear();
            stepVideoURLQueue(run);
        }});
}

// Finds the row by id, not position; a line whose row is gone changes nothing.
void MediaModel::applyVideoURLProgressLine(const QString& rowID, const QString& line) {
    for (int i = 0; i < m_mediaQueueItems.size(); ++i) {
        if (m_mediaQueueItems.at(i).id != rowID) continue;
        // The velmoras:: prefix is needed because this method hides the free function of the same
        // name, which reads the line into the row.
        editMediaQueueItem(i, [&](MediaQueueItemProgress& row) { velmoras::applyVideoURLProgressLine(row, line); });
        return;
    }
}

}  // namespace velmoras
