// What the GIF studio and the icon composer share: the services, and how a one-row studio job
// takes the media queue and gives it back.
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaStudioModel.h"

#include <QDir>

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/platform/ImageFiles.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace velmoras {

// Fills in the services a caller left unset and carries a one-row studio job through the shared
// media queue. beginStudioJob resets the queue's state, installs a cancellation token and records
// the queue's generation. When the work ends, finishStudioJob writes the queue's end state only if
// ownsQueue still recognises that token and generation. Both dereference queue_, so attachQueue
// must have given a queue before a job begins. The content methods turn queue state and the chosen
// source into the panel part to show, and attachQueue wires the signals that make them be read
// again.
MediaStudioModel::StudioServices& MediaStudioModel::studioServices() {
    // Entries are tested one by one and stored in the member, so a replacement passed to
    // setStudioServices is kept and the defaults are built once.
    if (!studioServices_.resolveTool)
        studioServices_.resolveTool = [](const QString& name) { return ShellExecutor::shared().resolveToolPath(name); };
    if (!studioServices_.runCommand)
        studioServices_.runCommand = [](const QString& line, const std::function<void(const QString&)>& onLine,
                                        const CancellationTokenPtr& cancel) {
            const ShellRun run = ShellExecutor::shared().runCommand(line, [onLine](const QString& text, bool) {
                if (onLine) onLine(text);
            });
            // The action holds its own copy of the run. It is cleared once the wait ends, so a
            // later cancel of the same token does not reach a finished command.
            if (cancel) cancel->setCancelAction([run] { run.cancel(); });
            const CommandResult result = run.waitForResult();
            if (cancel) cancel->clearCancelAction();
            return result;
        };
    if (!studioServices_.imagePixelSize) {
        // The resolver is copied into the lambda, so the size probe does not need the model to be
        // alive. This entry has to come after resolveTool is filled, or the copy would be empty.
        const auto resolve = studioServices_.resolveTool;
        studioServices_.imagePixelSize = [resolve](const QString& path) -> std::optional<std::pair<int, int>> {
            if (auto size = ImageFiles::firstImagePixelSize(path)) return size;
            // HEIC and HEIF: Qt has no decoder here, ImageMagick reads their header.
            const QString suffix = QFileInfo(path).suffix().toLower();
            if (suffix != u"heic"_s && suffix != u"heif"_s) return std::nullopt;
            const std::optional<QString> magick = resolve(u"magick"_s);
            if (!magick) return std::nullopt;
            // -ping asks for the size without decoding the pixels, and [0] picks the first image
            // of a file that may hold several. The format prints width and height with a space
            // between, such as "4032 3024".
            const CommandResult probe = ShellExecutor::runProcessSync(
                *magick, {u"identify"_s, u"-ping"_s, u"-format"_s, u"%w %h"_s, u"heic:"_s + path + u"[0]"_s}, 15);
            const QStringList words = probe.output.split(u' ', Qt::SkipEmptyParts);
            bool okWidth = false;
            bool okHeight = false;
            const int width = words.value(0).toInt(&okWidth);
            const int height = words.value(1).toInt(&okHeight);
            // value() gives an empty string past the end, so output of "4032" alone is caught here
            // by the word count and by okHeight instead of failing on an index.
            if (probe.exitCode != 0 || words.size() != 2 || !okWidth || !okHeight || width <= 0 || height <= 0)
                return std::nullopt;
            return std::pair{width, height};
        };
    }
    if (!studioServices_.findOnPath)
        studioServices_.findOnPath = [](const QString& name) -> std::optional<QString> {
            // findExecutable reports a missing program as an empty string, which becomes an empty
            // optional to match resolveTool.
            const QString found = QStandardPaths::findExecutable(name);
            if (found.isEmpty()) return std::nullopt;
            return found;
        };
    // This tests whether a value is present, not what it is, so an explicit false is kept.
    if (!studioServices_.macOS) studioServices_.macOS = CommandPolicy::shared().system() == CommandPolicy::System::macOS;
    return studioServices_;
}

void MediaStudioModel::attachQueue(MediaModel* queue) {
    queue_ = queue;
    if (!queue_) return;
    // The list needs signals of one signature. Connections are added and none is dropped, so a
    // second call would make each change announce itself twice.
    for (auto signal : {&MediaModel::mediaQueueBusyChanged, &MediaModel::mediaShowResultsChanged,
                        &MediaModel::mediaManualResultKindChanged})
        connect(queue_, signal, this, &MediaStudioModel::studioContentChanged);
    connect(this, &MediaStudioModel::mediaGIFDraftChanged, this, &MediaStudioModel::studioContentChanged);
    connect(this, &MediaStudioModel::mediaIconSourcePathChanged, this, &MediaStudioModel::studioContentChanged);
}

// True for any run that makes the queue busy, not just a studio job; false without a queue.
bool MediaStudioModel::studioBusy() const { return queue_ && queue_->mediaQueueBusy(); }

// Order decides: a busy queue hides an old result, and a result hides the source. The kind test
// keeps an icon pack's result from appearing in the GIF panel, which then stays on its source or
// empty part.
QString MediaStudioModel::gifStudioContent() const {
    if (studioBusy()) return u"queue"_s;
    if (queue_ && queue_->mediaShowResults() && queue_->mediaManualResultKind() == MediaManualResultKind::gifStudio)
        return u"result"_s;
    return m_mediaGIFDraft.sourcePath.isEmpty() ? u"empty"_s : u"source"_s;
}

QString MediaStudioModel::iconComposerContent() const {
    if (studioBusy()) return u"queue"_s;
    if (queue_ && queue_->mediaShowResults() && queue_->mediaManualResultKind() == MediaManualResultKind::iconComposer)
        return u"result"_s;
    return m_mediaIconSourcePath.isEmpty() ? u"empty"_s : u"source"_s;
}

QVariantMap MediaStudioModel::gifDraftMap() const {
    QVariantMap map;
    // These names are both the map's keys and the fields asked of gifDraftValue, so the two must
    // agree.
    for (const QString& field : {u"sourcePath"_s, u"outputBaseName"_s, u"inPointSeconds"_s, u"outPointSeconds"_s, u"fps"_s,
                                 u"targetWidth"_s, u"speed"_s, u"loop"_s, u"qualityPreset"_s})
        map.insert(field, gifDraftValue(field));
    return map;
}

QVariantMap MediaStudioModel::iconPackOptionsMap() const {
    return {{u"apple"_s, m_mediaIconPackOptions.includeApplePack},
            {u"web"_s, m_mediaIconPackOptions.includeWebPack},
            {u"zip"_s, m_mediaIconPackOptions.includeZipArchive}};
}

void MediaStudioModel::revealSource(const QString& path) { Q_EMIT revealRequested(path); }

QUrl MediaStudioModel::chooserFolder(const QString& chosenPath) const {
    const QFileInfo chosen(chosenPath);
    // Only the folder has to exist: if /home/a/clip.mp4 was deleted, the dialog still opens in
    // /home/a.
    if (!chosenPath.isEmpty() && chosen.absoluteDir().exists()) return QUrl::fromLocalFile(chosen.absolutePath());
    return QUrl::fromLocalFile(QDir::homePath());
}

CancellationTokenPtr MediaStudioModel::beginStudioJob(MediaManualResultKind kind, const QString& outputRoot,
                                                      const QString& status, const MediaQueueItemProgress& row) {
    MediaModel& q = *queue_;
    // The previous run's results are cleared before the busy flag goes up, so none of them is left
    // to be shown if this job is cancelled.
    q.setMediaManualResultKind(kind);
    q.setMediaShowResults(false);
    q.setMediaShowPDFMergeResult(false);
    q.setMediaLastPDFMergeResult(std::nullopt);
    setMediaLastIconPackResult(std::nullopt);
    q.setMediaLastResults({});
    q.setMediaOutputRoot(outputRoot);

    q.setMediaQueueBusy(true);
    q.setMediaQueuePaused(false);
    q.setMediaQueueProgress(0.01);
    q.setMediaQueueStatusText(status);
    q.setMediaQueueTotalJobs(1);
    q.setMediaQueueCompletedJobs(0);
    q.setMediaQueueFailedJobs(0);
    q.setMediaQueueStartDate(QDateTime::currentDateTimeUtc());
    q.setMediaQueueElapsedSeconds(0);
    q.setMediaQueueEtaSeconds(std::nullopt);
    // The only row sits at index 0, the index finishStudioJob marks and edits.
    q.setMediaQueueItems({row});
    q.mediaQueueItemStartDates.clear();
    q.mediaQueueTargetConcurrency = 1;
    q.startMediaQueueProgressTask(1);
    // The job's own token: the queue's cancel stops its tool, and once another run holds the
    // queue this job's late end leaves that run's state alone.
    const CancellationTokenPtr token = CancellationToken::create();
    q.mediaQueueTask = token;
    latestStudioJob_ = token;
    // Read once the queue is taken. If the queue's generation moves on afterwards, ownsQueue
    // answers false for this job.
    latestStudioGeneration_ = q.mediaQueueGeneration();
    return token;
}

bool MediaStudioModel::ownsQueue(const CancellationTokenPtr& token) const {
    // A newer studio job replaces latestStudioJob_, and another kind of run shows as a changed
    // generation. Either one ends this job's right to write.
    if (!queue_ || token != latestStudioJob_ || queue_->mediaQueueGeneration() != latestStudioGeneration_) return false;
    if (queue_->mediaQueueTask) return queue_->mediaQueueTask == token;
    // Cancelled: the queue was let go, and nothing else has taken it since.
    return !queue_->mediaQueueBusy() && !queue_->mediaQueueRunActive();
}

void MediaStudioModel::finishStudioJob(const CancellationTokenPtr& token, const MediaOptimizationJobResult& result,
                                       const StudioCompletion& texts) {
    MediaModel& q = *queue_;
    const bool cancelled = token->isCancelled();
    // A job that lost the queue skips this whole block but still reaches the history and the log
    // below.
    if (ownsQueue(token)) {
        // Completed counts ended jobs, so a failure gives completed 1 and failed 1.
        q.setMediaQueueCompletedJobs(1);
        q.setMediaQueueFailedJobs(result.success ? 0 : 1);
        q.markMediaQueueItemFinished(0, result);
        cancelAndClear(q.mediaQueueProgressTask);
        q.setMediaQueueBusy(false);
        q.setMediaQueuePaused(false);
        q.mediaQueueTask.reset();
        q.setMediaQueueEtaSeconds(std::nullopt);
        q.setMediaLastResults({result});
        if (cancelled) {
            q.setMediaQueueEndStatus(texts.cancelled.french, texts.cancelled.english);
            const QString cancelledText = localized(u"Annule"_s, u"Cancelled"_s);
            // Done after markMediaQueueItemFinished, so that the row ends as cancelled whatever
            // the result said. This branch leaves the results hidden and the progress as it was.
            q.editMediaQueueItem(0, [&](MediaQueueItemProgress& row) {
                row.state = MediaQueueItemState::cancelled;
                row.detailText = cancelledText;
            });
        } else {
            q.setMediaQueueProgress(result.success ? 1.0 : 0.0);
            const StatusText& status = result.success ? texts.succeeded : texts.failed;
            q.setMediaQueueEndStatus(status.french, status.english);
            q.setMediaShowResults(true);
        }
    }
    MediaOptimizationHistoryEntry entry;
    entry.id = QUuid::createUuid();
    entry.createdAt = QDateTime::currentDateTimeUtc();
    entry.outputRoot = texts.outputRoot;
    entry.operationMode = MediaOperationMode::convert;
    entry.preset = q.mediaQualityPreset();
    // A cancelled job has no count of its own here: it is recorded by result.success alone.
    entry.successCount = result.success ? 1 : 0;
    entry.failureCount = result.success ? 0 : 1;
    entry.totalOriginalBytes = result.originalBytes;
    // A failed job keeps its original size but adds 0 optimized bytes, whatever the result
    // carries.
    entry.totalOptimizedBytes = result.success ? result.optimizedBytes : 0;
    q.prependMediaHistory(entry);
    appendLog(result.success ? texts.loggedSuccess : texts.loggedFailure, !result.success);
}

}  // namespace velmoras
