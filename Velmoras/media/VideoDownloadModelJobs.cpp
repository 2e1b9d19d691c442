// The video-link jobs of VideoDownloadModel: adding, renaming and removing them, and the
// metadata and thumbnail fetches that fill them in.
#include "Velmoras/media/VideoDownloadModel.h"

#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/media/engine/MediaVideoURLText.h"
#include "Velmoras/media/engine/VideoURLMetadata.h"

#include <QDateTime>
#include <QPointer>
#include <QUrl>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// A metadata run has no time limit of its own in the interface; this one only stops a run
// that hangs for good.
constexpr double metadataRunLimitSeconds = 600;

// Carries the worker's answer to the finish handler. While toolFound is false, no run took place
// and result holds only its default value.
struct MetadataOutcome {
    bool toolFound = false;
    CommandResult result;
};

// Returns -1 for an unknown id. An index is good only until the list changes, so the asynchronous
// handlers search again by id.
int indexOfJob(const VideoURLJobList& jobs, const QString& id) {
    for (int i = 0; i < jobs.size(); ++i)
        if (jobs.at(i).id == id) return i;
    return -1;
}

}  // namespace

void VideoDownloadModel::setServices(Services services) { services_ = std::move(services); }

// Fills in only the entries still unset, at first use, so whatever setServices supplied stays in
// place.
VideoDownloadModel::Services& VideoDownloadModel::services() {
    if (!services_.resolveTool)
        services_.resolveTool = [](const QString& name) { return ShellExecutor::shared().resolveToolPath(name); };
    if (!services_.runMetadata)
        services_.runMetadata = [](const QString& program, const QStringList& arguments) {
            return ShellExecutor::runProcessSync(program, arguments, metadataRunLimitSeconds);
        };
    if (!services_.thumbnailCache) services_.thumbnailCache = VideoURLThumbnailCache::standard();
    // Built from the cache entry, which therefore has to be filled in first.
    if (!services_.thumbnailDownloader)
        services_.thumbnailDownloader = new VideoURLThumbnailDownloader(*services_.thumbnailCache, nullptr, this);
    return services_;
}

// Being const, this cannot fill in the services; without a configured cache it reads through the
// standard one and stores nothing.
std::optional<QString> VideoDownloadModel::cachedVideoURLThumbnailPath(const QString& thumbnailURL) const {
    const VideoURLThumbnailCache cache = services_.thumbnailCache.value_or(VideoURLThumbnailCache::standard());
    return cache.cachedPath(thumbnailURL);
}

// Inserting under an existing id replaces that entry, so storing a job again after each fetch
// refreshes the map without duplicates.
void VideoDownloadModel::storeQueueJob(const MediaVideoURLExtractionJob& job) {
    VideoURLJobMap byID = m_mediaVideoURLQueueJobsByID;
    byID.insert(job.id, job);
    setMediaVideoURLQueueJobsByID(byID);
}

// Jobs enter the list at once with a provisional title, name and thumbnail. The metadata fetches
// start after the loop, when the list holds all the new jobs they look up by id.
void VideoDownloadModel::addVideoURLs(const QString& text, const QString& outputName) {
    if (queueBusy()) return;
    const QStringList links = extractVideoURLs(text);
    if (links.isEmpty()) {
        appendLog(localized(u"Aucune URL vidéo valide détectée."_s, u"No valid video URL detected."_s), true);
        return;
    }
    services();
    const QString typedName = sanitizedVideoURLOutputName(outputName);
    // Seeded with the links already listed and extended inside the loop, so a link that occurs
    // twice in the text gives one job. Links are compared as exact strings.
    QSet<QString> known;
    for (const MediaVideoURLExtractionJob& job : m_mediaVideoURLJobs) known.insert(job.sourceURL);
    QStringList added;
    for (int i = 0; i < links.size(); ++i) {
        const QString& link = links.at(i);
        if (known.contains(link)) continue;
        known.insert(link);
        MediaVideoURLExtractionJob job;
        job.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        job.sourceURL = link;
        const QString host = QUrl(link).host();
        job.title = host.isEmpty() ? localized(u"Vidéo URL"_s, u"URL video"_s) : host;
        // The count covers the links found in the text, not just the new ones: with two links, one
        // of them already listed, the typed name is still ignored.
        if (links.size() == 1 && !typedName.isEmpty()) {
            job.outputBaseName = typedName;
            // Protects the typed name: applyVideoURLMetadata puts the video's title in its place
            // only when this flag is true.
            job.usesAutoOutputName = false;
        } else {
            const QString seconds = QString::number(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0, 'f', 6);
            // The position separates links handled at the same instant. The second link at
            // 1700000000123 ms gives "video-1700000000.123000-2" before sanitizing.
            job.outputBaseName = sanitizedVideoURLOutputName(u"video-"_s + seconds + u'-' + QString::number(i + 1));
            job.usesAutoOutputName = true;
        }
        job.thumbnailURL = guessedVideoThumbnailURL(link);
        // A picture cached earlier shows right away, before any metadata has arrived.
        if (job.thumbnailURL) job.thumbnailLocalPath = cachedVideoURLThumbnailPath(*job.thumbnailURL);
        job.createdAt = QDateTime::currentDateTimeUtc();
        VideoURLJobList jobs = m_mediaVideoURLJobs;
        jobs << job;
        setMediaVideoURLJobs(jobs);
        added << job.id;
    }
    if (added.isEmpty()) {
        appendLog(localized(u"Ces URL sont déjà dans la file."_s, u"These URLs are already queued."_s));
        return;
    }
    for (const QString& id : added) startVideoURLMetadataFetch(id);
}

void VideoDownloadModel::setVideoURLJobOutputName(const QString& jobID, const QString& name) {
    const int index = indexOfJob(m_mediaVideoURLJobs, jobID);
    if (index < 0) return;
    VideoURLJobList jobs = m_mediaVideoURLJobs;
    MediaVideoURLExtractionJob& job = jobs[index];
    const QString sanitized = sanitizedVideoURLOutputName(name);
    // A name that is blank after sanitizing keeps the old one, yet the flag below is cleared
    // either way, so a later metadata title no longer renames the job.
    job.outputBaseName = sanitized.isEmpty() ? job.outputBaseName : sanitized;
    job.usesAutoOutputName = false;
    setMediaVideoURLJobs(jobs);
}

void VideoDownloadModel::removeVideoURLJob(const QString& jobID) {
    if (queueBusy()) return;
    VideoURLJobList jobs = m_mediaVideoURLJobs;
    jobs.removeIf([&jobID](const MediaVideoURLExtractionJob& job) { return job.id == jobID; });
    setMediaVideoURLJobs(jobs);
    VideoURLJobMap byID = m_mediaVideoURLQueueJobsByID;
    byID.remove(jobID);
    setMediaVideoURLQueueJobsByID(byID);
    // The token leaves the map before it is cancelled. A result that still arrives finds its token
    // cancelled and changes nothing.
    if (CancellationTokenPtr task = mediaVideoURLMetadataTasks.take(jobID)) task->cancel();
    if (CancellationTokenPtr task = mediaVideoURLThumbnailTasks.take(jobID)) task->cancel();
}

void VideoDownloadModel::clearVideoURLJobs() {
    // The busy check sits here and not in dropVideoURLJobs, which has to work during a run as
    // well.
    if (queueBusy()) return;
    dropVideoURLJobs();
}

void VideoDownloadModel::cancelVideoURLFetches() {
    for (TaskMap* tasks : {&mediaVideoURLMetadataTasks, &mediaVideoURLThumbnailTasks}) {
        // Both finish handlers test their own copy of the token, so clearing the maps afterwards
        // does not revive a cancelled fetch.
        for (const CancellationTokenPtr& task : std::as_const(*tasks))
            if (task) task->cancel();
        tasks->clear();
    }
}

void VideoDownloadModel::dropVideoURLJobs() {
    cancelVideoURLFetches();
    setMediaVideoURLJobs({});
    setMediaVideoURLQueueJobsByID({});
}

void VideoDownloadModel::dropVideoURLJobs(const QSet<QString>& jobIDs) {
    // Returns before the setters, so an empty set does not touch the properties.
    if (jobIDs.isEmpty()) return;
    VideoURLJobList jobs = m_mediaVideoURLJobs;
    jobs.removeIf([&jobIDs](const MediaVideoURLExtractionJob& job) { return jobIDs.contains(job.id); });
    setMediaVideoURLJobs(jobs);
    VideoURLJobMap byID = m_mediaVideoURLQueueJobsByID;
    for (const QString& id : jobIDs) {
        byID.remove(id);
        if (CancellationTokenPtr task = mediaVideoURLMetadataTasks.take(id)) task->cancel();
        if (CancellationTokenPtr task = mediaVideoURLThumbnailTasks.take(id)) task->cancel();
    }
    setMediaVideoURLQueueJobsByID(byID);
}

void VideoDownloadModel::startVideoURLMetadataFetch(const QString& jobID) {
    // The old entry is not taken out here: the insert below replaces it or, if the job is gone,
    // its own finish handler removes it.
    if (const CancellationTokenPtr previous = mediaVideoURLMetadataTasks.value(jobID)) previous->cancel();
    // The new metadata may name another picture, so a download begun for the old one must not fill
    // in the job later.
    if (CancellationTokenPtr thumbnail = mediaVideoURLThumbnailTasks.take(jobID)) thumbnail->cancel();
    const int index = indexOfJob(m_mediaVideoURLJobs, jobID);
    if (index < 0) return;
    const QString sourceURL = m_mediaVideoURLJobs.at(index).sourceURL;
    Services& s = services();
    // The worker runs off the main thread and gets copies of the functions and the link, so it
    // reads no member of this model.
    const auto resolve = s.resolveTool;
    const auto runMetadata = s.runMetadata;
    const CancellationTokenPtr token = CancellationToken::create();
    mediaVideoURLMetadataTasks.insert(jobID, token);
    // Its own process: the executor's running-process slot (and its cancel) never holds it.
    Job<MetadataOutcome>::start(
        jobPool(), this,
        [resolve, runMetadata, sourceURL](JobContext&) {
            MetadataOutcome outcome;
            const std::optional<QString> tool = resolve(u"yt-dlp"_s);
            // A missing tool is not a failed job: it comes back as a success with toolFound false,
            // which the finish handler then sorts out.
            if (!tool) return JobResult<MetadataOutcome>::success(outcome);
            outcome.toolFound = true;
            outcome.result = runMetadata(*tool, videoURLMetadataArguments(sourceURL));
            return JobResult<MetadataOutcome>::success(outcome);
        },
        {.onFinished = [this, jobID, token](JobResult<MetadataOutcome> outcome) {
            // A newer fetch may have taken over the entry. If fetch A is cancelled and B inserted
            // for the same job, A finishes with mine false and B's token stays in the map.
            const bool mine = mediaVideoURLMetadataTasks.value(jobID) == token;
            if (token->isCancelled()) {
                if (mine) mediaVideoURLMetadataTasks.remove(jobID);
                return;
            }
            if (mine) mediaVideoURLMetadataTasks.remove(jobID);
            // On any failure the job keeps its provisional title, name and guessed thumbnail.
            if (!outcome.ok() || !outcome.value().toolFound || outcome.value().result.exitCode != 0) return;
            applyVideoURLMetadata(jobID, outcome.value().result.output);
        }});
}

void VideoDownloadModel::applyVideoURLMetadata(const QString& jobID, const QString& output) {
    const std::optional<QJsonObject> object = parseVideoURLMetadataJSON(output);
    if (!object) return;
    const VideoURLMetadata metadata = readVideoURLMetadata(*object);
    // Searched afresh because jobs may have been added or removed while the tool ran.
    int index = indexOfJob(m_mediaVideoURLJobs, jobID);
    if (index < 0) return;
    const std::optional<QString> localThumbnail =
        metadata.thumbnailURL ? cachedVideoURLThumbnailPath(*metadata.thumbnailURL) : std::nullopt;
    const QString titleName = metadata.title ? sanitizedVideoURLOutputName(*metadata.title) : QString();
    // Each edit copies the current list, changes one job and sets the list again. The edits alter
    // neither length nor order, so the index found above fits them all.
    const auto change = [this, index](const std::function<void(MediaVideoURLExtractionJob&)>& edit) {
        VideoURLJobList jobs = m_mediaVideoURLJobs;
        edit(jobs[index]);
        setMediaVideoURLJobs(jobs);
    };
    if (metadata.title) change([&](MediaVideoURLExtractionJob& job) { job.title = *metadata.title; });
    // Unlike the title, this and the three fields below are overwritten even when the metadata
    // lacks them, so a guessed thumbnail disappears if none is reported.
    change([&](MediaVideoURLExtractionJob& job) { job.thumbnailURL = metadata.thumbnailURL; });
    change([&](MediaVideoURLExtractionJob& job) { job.thumbnailLocalPath = localThumbnail; });
    change([&](MediaVideoURLExtractionJob& job) { job.durationSeconds = metadata.durationSeconds; });
    change([&](MediaVideoURLExtractionJob& job) { job.estimatedBytes = metadata.estimatedBytes; });
    // An empty titleName, from a missing title or one with nothing left after sanitizing, keeps
    // the generated name.
    if (m_mediaVideoURLJobs.at(index).usesAutoOutputName && !titleName.isEmpty())
        change([&](MediaVideoURLExtractionJob& job) { job.outputBaseName = titleName; });
    storeQueueJob(m_mediaVideoURLJobs.at(index));
    // A download starts only for a picture that is not cached yet; otherwise an entry left for
    // this job is dropped, as nothing is pending.
    if (metadata.thumbnailURL && !localThumbnail)
        startVideoURLThumbnailFetch(jobID, *metadata.thumbnailURL);
    else
        mediaVideoURLThumbnailTasks.remove(jobID);
}

void VideoDownloadModel::startVideoURLThumbnailFetch(const QString& jobID, const QString& thumbnailURL) {
    const CancellationTokenPtr token = CancellationToken::create();
    mediaVideoURLThumbnailTasks.insert(jobID, token);
    QPointer<VideoDownloadModel> self(this);
    services().thumbnailDownloader->download(thumbnailURL, [self, jobID, token](std::optional<QString> path) {
        // The download may outlive the model, so self is tested before anything else is touched.
        if (!self || token->isCancelled()) return;
        // Without a path the job stays as it is, and only the task entry below is cleaned up.
        if (path) {
            const int index = indexOfJob(self->m_mediaVideoURLJobs, jobID);
            if (index >= 0) {
                VideoURLJobList jobs = self->m_mediaVideoURLJobs;
                jobs[index].thumbnailLocalPath = *path;
                self->setMediaVideoURLJobs(jobs);
                self->storeQueueJob(jobs.at(index));
            }
        }
        // Removes the entry only if it still belongs to this download, not to a later one for the
        // same job.
        if (self->mediaVideoURLThumbnailTasks.value(jobID) == token) self->mediaVideoURLThumbnailTasks.remove(jobID);
    });
}

}  // namespace velmoras
