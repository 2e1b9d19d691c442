/*
 * Presents the video-link panel: it turns the media model and the download model into texts,
 * choices and rows, and passes the user's actions back to them. setModels ties the models' notify
 * signals to refresh, which rebuilds the job and result rows and emits changed. The other texts
 * are computed from the models on request, while the typed link text and name are kept here.
 * Either model may be null; the getters then fall back to defaults and the actions do not reach
 * it.
 */
#include "Velmoras/media/VideoURLPanelState.h"
#include "Velmoras/media/MediaResultCards.h"

#include "Velmoras/media/MediaScreenText.h"
#include "Velmoras/media/VideoDownloadModel.h"
#include "Velmoras/model/ByteCountFormatter.h"

#include <QFileInfo>
#include <QMetaProperty>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

using F = MediaOptimizationTargetFormat;

bool isAudioFormat(F format) { return videoURLFormats(MediaVideoURLOutputKind::audio).contains(format); }

// Stricter than success alone: a result that succeeded but carries an error message is not counted
// as an output, though cardState still treats it as a success.
bool producedResult(const MediaOptimizationJobResult& r) { return r.success && !r.errorMessage; }

}  // namespace

// VideoDownloadModel::videoURLTargetFormatAllowed holds the same two lists. They have to change
// together: a format added only here would be offered and then replaced by the model.
QList<F> videoURLFormats(MediaVideoURLOutputKind kind) {
    if (kind == MediaVideoURLOutputKind::audio) return {F::mp3, F::m4a, F::aac, F::wav, F::flac, F::ogg};
    return {F::mp4, F::mkv, F::mov, F::webm};
}

// Recognizes a link extraction by its contents. One result that does not fit rejects the whole
// batch: a local file converted to mp4 passes the mode and format tests but fails on its input
// path.
bool isVideoURLExtractionBatch(const MediaJobResultList& results) {
    if (results.isEmpty()) return false;
    for (const MediaOptimizationJobResult& r : results) {
        if (r.operationMode != MediaOperationMode::convert) return false;
        if (!videoURLFormats(MediaVideoURLOutputKind::video).contains(r.targetFormat) && !isAudioFormat(r.targetFormat))
            return false;
        if (!r.inputPath.startsWith(u"http://"_s) && !r.inputPath.startsWith(u"https://"_s)) return false;
    }
    return true;
}

VideoURLPanelState::VideoURLPanelState(QObject* parent)
    : QObject(parent),
      jobRows_(new VariantRowsModel({u"jobId"_s, u"title"_s, u"sourceURL"_s, u"durationText"_s, u"outputName"_s, u"thumbnail"_s}, this)),
      cardRows_(new VariantRowsModel({u"name"_s, u"inputPath"_s, u"folder"_s, u"message"_s, u"produced"_s, u"outputPath"_s}, this)),
      queueRows_(new MediaQueueRowModel(MediaQueueRowModel::Variant::videoURL, this)) {}

void VideoURLPanelState::setThumbnailFolder(const QString& folder) {
    thumbnailFolder_ = folder;
    queueRows_->setThumbnailFolder(folder);
}

void VideoURLPanelState::setModels(MediaModel* media, VideoDownloadModel* video) {
    // Drops only the connections made by an earlier call, so setting models again does not make
    // refresh run twice per signal.
    for (const auto& c : connections_) disconnect(c);
    connections_.clear();
    media_ = media;
    video_ = video;
    queueRows_->setVideoURLJobs(video);
    queueRows_->setSource(media);
    // Looked up by name at run time, so refresh must stay known to the meta-object under exactly
    // this signature; the compiler does not notice a rename.
    const int slot = metaObject()->indexOfMethod("refresh()");
    for (QObject* model : {static_cast<QObject*>(media), static_cast<QObject*>(video)}) {
        if (!model) continue;
        const QMetaObject* meta = model->metaObject();
        // Starts at the class's own properties and leaves out those inherited from its base
        // classes. A property added to either model with a notify signal is followed without a
        // change here.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal()) connections_ << connect(model, property.notifySignal(), this, metaObject()->method(slot));
        }
    }
    refresh();
}

void VideoURLPanelState::followLanguage() {
    // The rows hold text already written in one language, such as the duration label, so they need
    // rebuilding. rowsFrench_ remembers which language they were built in and spares a rebuild
    // when it is unchanged.
    if (french() != rowsFrench_) refresh();
}

void VideoURLPanelState::refresh() {
    rowsFrench_ = french();
    QList<QVariantMap> jobs;
    if (video_) {
        for (const MediaVideoURLExtractionJob& job : video_->mediaVideoURLJobs()) {
            QString duration;
            // An unknown duration or one under a second, such as 0.4, leaves the text empty.
            if (job.durationSeconds && *job.durationSeconds >= 1)
                duration = pick(u"Durée"_s, u"Duration"_s) + u": "_s + formatClockDuration(*job.durationSeconds);
            jobs << QVariantMap{{u"jobId"_s, job.id},
                                {u"title"_s, job.title},
                                {u"sourceURL"_s, job.sourceURL},
                                {u"durationText"_s, duration},
                                {u"outputName"_s, job.outputBaseName},
                                {u"thumbnail"_s, mediaThumbnailSource(job.thumbnailLocalPath, job.thumbnailURL, thumbnailFolder_)}};
        }
    }
    jobRows_->setRows(std::move(jobs));
    QList<QVariantMap> rows;
    // cardResults is empty for any other kind of batch, so the result rows are then emptied too.
    for (const MediaOptimizationJobResult& r : cardResults()) {
        const QFileInfo out(r.outputPath);
        rows << QVariantMap{{u"name"_s, r.outputPath.isEmpty() ? QString() : out.fileName()},
                            {u"inputPath"_s, r.inputPath},
                            {u"folder"_s, r.outputPath.isEmpty() ? QString() : out.path()},
                            {u"message"_s, r.errorMessage.value_or(QString())},
                            {u"produced"_s, producedResult(r)},
                            {u"outputPath"_s, r.outputPath}};
    }
    cardRows_->setRows(std::move(rows));
    Q_EMIT changed();
}

void VideoURLPanelState::setInput(const QString& text) {
    // An unchanged text emits nothing, which keeps a field bound in both directions from setting
    // off another round.
    if (text == input_) return;
    input_ = text;
    Q_EMIT changed();
}

void VideoURLPanelState::setOutputName(const QString& text) {
    if (text == outputName_) return;
    outputName_ = text;
    Q_EMIT changed();
}

// Without a media model nothing counts as busy.
bool VideoURLPanelState::busy() const { return media_ && media_->mediaQueueBusy(); }
bool VideoURLPanelState::addEnabled() const { return !busy() && !input_.trimmed().isEmpty(); }
bool VideoURLPanelState::hasJobs() const { return video_ && !video_->mediaVideoURLJobs().isEmpty(); }

QString VideoURLPanelState::outputKind() const {
    return rawValue(video_ ? video_->mediaVideoURLOutputKind() : MediaVideoURLOutputKind::video);
}

QString VideoURLPanelState::outputKindTitle() const {
    return outputKind() == u"audio"_s ? pick(u"Audio seulement"_s, u"Audio only"_s) : pick(u"Vidéo"_s, u"Video"_s);
}

QVariantList VideoURLPanelState::kindChoices() const {
    return {QVariantMap{{u"raw"_s, u"video"_s}, {u"title"_s, pick(u"Vidéo"_s, u"Video"_s)}},
            QVariantMap{{u"raw"_s, u"audio"_s}, {u"title"_s, pick(u"Audio seulement"_s, u"Audio only"_s)}}};
}

QString VideoURLPanelState::formatLabel() const {
    const bool audio = outputKind() == u"audio"_s;
    const F format = video_ ? video_->mediaVideoURLTargetFormat() : F::mp4;
    // keepOriginal is in neither format list, so the label shows the kind's default format, the
    // same one the download model resets to.
    if (format == F::keepOriginal) return audio ? u"MP3"_s : u"MP4"_s;
    return QString(rawValue(format)).toUpper();
}

QVariantList VideoURLPanelState::formatChoices() const {
    QVariantList out;
    const auto kind = video_ ? video_->mediaVideoURLOutputKind() : MediaVideoURLOutputKind::video;
    // Built from the current kind, so a change from video to audio replaces the whole list.
    for (F format : videoURLFormats(kind)) {
        const QString raw = rawValue(format);
        out << QVariantMap{{u"raw"_s, raw}, {u"title"_s, raw.toUpper()}};
    }
    return out;
}

QString VideoURLPanelState::outputNote() const {
    const bool audio = outputKind() == u"audio"_s;
    if (french())
        return u"Sortie "_s + formatLabel() + (audio ? u" dans le dossier Musique."_s : u" dans le dossier Vidéos."_s);
    // This desktop keeps videos in the Videos folder (the user's XDG videos folder).
    return formatLabel() + (audio ? u" output in the Music folder."_s : u" output in the Videos folder."_s);
}

double VideoURLPanelState::queueProgress() const { return media_ ? clampedFraction(media_->mediaQueueProgress()) : 0; }
QString VideoURLPanelState::queuePercentText() const { return percentText(queueProgress()); }

QString VideoURLPanelState::queueStatusLine() const {
    const QString status = media_ ? media_->mediaQueueStatusText() : QString();
    // The general text stands in while the model has no status of its own to show.
    return status.isEmpty() ? pick(u"Extraction vidéo URL en cours…"_s, u"URL video extraction in progress…"_s) : status;
}

QString VideoURLPanelState::lowerArea() const {
    // The order of the tests sets the priority: a running queue hides old results, and results
    // hide the waiting jobs until newExtraction lowers the flag.
    if (busy()) return u"queue"_s;
    if (media_ && media_->mediaShowResults() && isVideoURLExtractionBatch(media_->mediaLastResults())) return u"results"_s;
    return hasJobs() ? u"jobs"_s : u"empty"_s;
}

MediaJobResultList VideoURLPanelState::cardResults() const {
    // Does not look at mediaShowResults, so the results stay readable here while lowerArea shows
    // something else.
    if (!media_ || !isVideoURLExtractionBatch(media_->mediaLastResults())) return {};
    return media_->mediaLastResults();
}

MediaJobResultList VideoURLPanelState::producedResults() const {
    MediaJobResultList out;
    for (const MediaOptimizationJobResult& r : cardResults())
        if (producedResult(r)) out << r;
    return out;
}

// Judged by the success flag alone: two successes and one failure give partial, three failures
// give failed. An empty list has no failure and therefore gives complete.
QString VideoURLPanelState::cardState() const {
    const MediaJobResultList results = cardResults();
    const bool failures = std::any_of(results.begin(), results.end(), [](const auto& r) { return !r.success; });
    const bool successes = std::any_of(results.begin(), results.end(), [](const auto& r) { return r.success; });
    if (!failures) return u"complete"_s;
    return successes ? u"partial"_s : u"failed"_s;
}

bool VideoURLPanelState::audioBatch() const {
    const MediaJobResultList results = cardResults();
    // The empty test is needed because all_of is true for an empty list. A single mp4 among mp3
    // results makes the batch count as video.
    return !results.isEmpty() && std::all_of(results.begin(), results.end(), [](const auto& r) { return isAudioFormat(r.targetFormat); });
}

QString VideoURLPanelState::cardSymbol() const {
    const QString state = cardState();
    if (state == u"complete"_s) return audioBatch() ? u"waveform.circle.fill"_s : u"play.circle.fill"_s;
    // Only partial and failed are left at this point.
    return state == u"partial"_s ? u"exclamationmark.triangle.fill"_s : u"xmark.octagon.fill"_s;
}

QString VideoURLPanelState::cardTitle() const {
    const QString state = cardState();
    if (audioBatch()) {
        if (state == u"complete"_s) return pick(u"Extraction audio URL terminée"_s, u"URL audio extraction complete"_s);
        if (state == u"partial"_s) return pick(u"Extraction audio URL partielle"_s, u"URL audio extraction partially complete"_s);
        return pick(u"Échec de l'extraction audio URL"_s, u"URL audio extraction failed"_s);
    }
    if (state == u"complete"_s) return pick(u"Extraction vidéo URL terminée"_s, u"URL video extraction complete"_s);
    if (state == u"partial"_s) return pick(u"Extraction vidéo URL partielle"_s, u"URL video extraction partially complete"_s);
    return pick(u"Échec de l'extraction vidéo URL"_s, u"URL video extraction failed"_s);
}

QString VideoURLPanelState::cardCountText() const {
    const QString count = QString::number(cardResults().size()) + u' ';
    return count + (audioBatch() ? pick(u"fichier(s) traité(s)"_s, u"file(s) processed"_s) : pick(u"vidéo(s) traitée(s)"_s, u"video(s) processed"_s));
}

bool VideoURLPanelState::showOutputs() const { return !producedResults().isEmpty(); }
QString VideoURLPanelState::outputsSymbol() const { return audioBatch() ? u"music.note.list"_s : u"film.stack"_s; }

QString VideoURLPanelState::outputsCaption() const {
    return audioBatch() ? pick(u"Fichiers audio générés"_s, u"Generated audio files"_s) : pick(u"Vidéos générées"_s, u"Generated videos"_s);
}

QString VideoURLPanelState::outputsText() const {
    const MediaJobResultList produced = producedResults();
    qint64 size = 0;
    // Failed entries do not count: outputs of 4,000,000 and 6,000,000 bytes beside one failure
    // give "2 • " and the size of 10,000,000 bytes.
    for (const MediaOptimizationJobResult& r : produced) size += r.optimizedBytes;
    return QString::number(produced.size()) + u" • "_s + ByteCountFormatter::fileSize(size, french());
}

QString VideoURLPanelState::revealLabel() const { return mediaRevealInFileManagerLabel(french()); }

QString VideoURLPanelState::newExtractionLabel() const {
    return audioBatch() ? pick(u"Nouvelle extraction audio URL"_s, u"New URL audio extraction"_s)
                        : pick(u"Nouvelle extraction URL"_s, u"New URL extraction"_s);
}

void VideoURLPanelState::addURLs() {
    // Repeats the condition of addEnabled, so a call that does not come from the enabled button is
    // held back too.
    if (busy() || input_.trimmed().isEmpty()) return;
    if (video_) video_->addVideoURLs(input_, outputName_);
    // Both fields are emptied whatever the model made of the text, even if it found no valid link.
    // Clearing them directly, not through the setters, emits changed once instead of twice.
    input_.clear();
    outputName_.clear();
    Q_EMIT changed();
}

void VideoURLPanelState::chooseOutputKind(const QString& raw) {
    if (busy() || !video_) return;
    // An unknown raw value leaves the kind as it is. A format that does not fit the new kind is
    // replaced by the model on a later turn, not within this call.
    if (const auto kind = fromRaw<MediaVideoURLOutputKind>(raw)) video_->setMediaVideoURLOutputKind(*kind);
}

void VideoURLPanelState::chooseFormat(const QString& raw) {
    if (busy() || !video_) return;
    // A format of the other kind is accepted here, but the model's own check then replaces it with
    // the current kind's default.
    if (const auto format = fromRaw<F>(raw)) video_->setMediaVideoURLTargetFormat(*format);
}

void VideoURLPanelState::startExtraction() {
    if (media_ && !busy() && hasJobs()) media_->runVideoURLExtractionQueue();
}

void VideoURLPanelState::clearJobs() {
    // Needs no busy test, since the model itself refuses to clear or remove jobs while the queue
    // runs. Renaming is allowed at that time.
    if (video_) video_->clearVideoURLJobs();
}

void VideoURLPanelState::renameJob(const QString& jobID, const QString& name) {
    if (video_) video_->setVideoURLJobOutputName(jobID, name);
}

void VideoURLPanelState::removeJob(const QString& jobID) {
    if (video_) video_->removeVideoURLJob(jobID);
}

void VideoURLPanelState::reveal(const QString& path) {
    // The callback may be unset, and a result without an output has an empty path; in both cases
    // nothing happens.
    if (reveal_ && !path.isEmpty()) reveal_(path);
}

void VideoURLPanelState::revealFirstOutput() {
    const MediaJobResultList produced = producedResults();
    // Skips failed results: if the first of three links failed, the second one's file is revealed,
    // provided it was produced.
    if (!produced.isEmpty()) reveal(produced.first().outputPath);
}

void VideoURLPanelState::newExtraction() {
    // Only hides the results. They stay in the media model, and the panel falls back to the job
    // list or the empty state.
    if (media_) media_->setMediaShowResults(false);
}

}  // namespace velmoras
