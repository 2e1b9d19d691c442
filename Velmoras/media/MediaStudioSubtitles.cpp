// Subtitles into a video, on the media queue: drawn into the picture or added as a track.
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaStudioModel.h"
#include "Velmoras/media/SubtitlePanelRules.h"

#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/media/engine/MediaPlacementJournal.h"
#include "Velmoras/media/engine/SubtitleFiles.h"
#include "Velmoras/media/engine/SubtitleVideoJob.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace velmoras {

// Takes a video and a subtitle file and produces a new video with the subtitles drawn in or added
// as a track. embedSubtitles checks its inputs, claims the shared media queue with a single row
// through beginSubtitleJob, then runs the tools in a Job. Progress returns to the model's thread
// as queued calls, and the finishing handler releases the queue and closes the row. Queue writes
// after the start depend on the job's token, so a run that has lost the queue can still log its
// result but leaves the queue alone.
void MediaStudioModel::chooseSubtitleVideo(const QString& pickedPath) {
    if (pickedPath.isEmpty()) return;
    setMediaSubtitleVideoPath(pickedPath);
    scheduleSubtitlePreviewRefresh();
    // A name already entered is kept; one made only of blanks counts as empty.
    if (m_mediaSubtitleOutputName.trimmed().isEmpty()) {
        // The name without its last extension; a leading dot starts a name, not an extension.
        QString stem = QFileInfo(pickedPath).fileName();
        // Only the last extension goes: "talk.final.mp4" is cut at its second dot and becomes
        // "talk.final_subtitled".
        if (const qsizetype dot = stem.lastIndexOf(u'.'); dot > 0) stem.truncate(dot);
        setMediaSubtitleOutputName(stem + u"_subtitled"_s);
    }
}

void MediaStudioModel::chooseSubtitleFile(const QString& pickedPath) {
    if (pickedPath.isEmpty()) return;
    setMediaSubtitleFilePath(pickedPath);
    scheduleSubtitlePreviewRefresh();
}

namespace {

// Filled on the job's thread and read by the finishing handler. conversionFailed marks a burn-in
// that stopped before rendering; it carries no message and gets its own status text.
struct SubtitleJobOutcome {
    bool success = false;
    std::optional<QString> message;  // the renderer's or the tool's failure text
    bool conversionFailed = false;
};

// The cues of any supported subtitle file: SRT read directly, the others through ffmpeg into an
// SRT file of a private folder (the demuxer named by the extension).
std::optional<QList<SubtitleCue>> cuesOf(const QString& subtitles, const SubtitleVideoJob::ProgramRunner& run,
                                         const QString& ffmpeg, const CancellationTokenPtr& cancel) {
    // The suffix alone decides, in lower case so that ".SRT" counts too. The parsed list goes back
    // as it is, even when empty, whereas an empty list after conversion becomes nullopt.
    if (QFileInfo(subtitles).suffix().toLower() == u"srt"_s) return SubtitleFiles::parseSRTFile(subtitles);
    // The folder is deleted with this object on return, so the converted file has to be parsed
    // before leaving.
    QTemporaryDir work(QDir::tempPath() + u"/velmoras-subtitles-XXXXXX"_s);
    if (!work.isValid()) return std::nullopt;
    const QString srt = work.filePath(u"velmor_burnin_"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + u".srt"_s);
    // -y keeps ffmpeg from asking before it overwrites, and the whitelist limits the input to the
    // file protocol. The "file:" prefixes below make a path that contains a colon or starts with a
    // dash count as a path, not as a protocol or an option.
    QStringList args{u"-hide_banner"_s, u"-y"_s, u"-protocol_whitelist"_s, u"file"_s};
    const QString demuxer = SubtitleVideoJob::subtitleDemuxer(subtitles);
    // The position of -f matters: before -i it names the input format, after it the output format.
    // Without a known demuxer ffmpeg detects the input by itself.
    if (!demuxer.isEmpty()) args << u"-f"_s << demuxer;
    args << u"-i"_s << u"file:"_s + subtitles << u"-f"_s << u"srt"_s << u"file:"_s + srt;
    const CommandResult result = run(ffmpeg, args, {}, cancel);
    if (result.exitCode != 0 || !QFileInfo(srt).isFile()) return std::nullopt;
    QList<SubtitleCue> cues = SubtitleFiles::parseSRTFile(srt);
    if (cues.isEmpty()) return std::nullopt;
    return cues;
}

}  // namespace

// The fallback is the path beside ffmpeg, returned without checking that a program exists there.
QString MediaStudioModel::ffprobeFor(const QString& ffmpeg) {
    if (const std::optional<QString> ffprobe = studioServices().resolveTool(u"ffprobe"_s)) return *ffprobe;
    return QFileInfo(ffmpeg).absolutePath() + u"/ffprobe"_s;
}

// Makes the new run the owner of the queue. The previous rows are replaced by this single one,
// which is why later edits address row 0. Neither queue_ nor the busy flag is tested here, so the
// caller must have done both.
CancellationTokenPtr MediaStudioModel::beginSubtitleJob(const QString& status, const MediaQueueItemProgress& row) {
    MediaModel& q = *queue_;
    q.setMediaQueueBusy(true);
    q.setMediaQueueProgress(row.progress);
    q.setMediaQueueStatusText(status);
    MediaQueueItemProgress running = row;
    running.fileName = QFileInfo(row.inputPath).fileName();
    running.state = MediaQueueItemState::running;
    q.setMediaQueueItems({running});
    // The job's own token: the queue's cancel stops its tool, and a newer run's state is never
    // written by this one's late end.
    const CancellationTokenPtr token = CancellationToken::create();
    q.mediaQueueTask = token;
    latestStudioJob_ = token;
    latestStudioGeneration_ = q.mediaQueueGeneration();
    return token;
}

// Row 0 is this run's row only while the run owns the queue; called later, it would mark the first
// row of another run.
void MediaStudioModel::closeSubtitleRow(bool ok) {
    const QString detail = ok ? localized(u"Terminé"_s, u"Done"_s) : localized(u"Erreur"_s, u"Error"_s);
    queue_->editMediaQueueItem(0, [&](MediaQueueItemProgress& row) {
        row.state = ok ? MediaQueueItemState::done : MediaQueueItemState::failed;
        row.progress = ok ? 1 : 0;
        row.detailText = detail;
    });
}

void MediaStudioModel::setSubtitleBurnIn(bool on) {
    setMediaSubtitleEmbedMode(on ? MediaSubtitleEmbedMode::burnIn : MediaSubtitleEmbedMode::soft);
    scheduleSubtitlePreviewRefresh();
}

// A missing key yields an invalid QVariant, which converts to false, 0 or an empty string, so a
// partial map is accepted.
QVariantMap MediaStudioModel::subtitlePanelRules(const QVariantMap& inputs) const {
    SubtitlePanelInputs in;
    in.busy = inputs.value(u"busy"_s).toBool();
    in.queueHasRows = inputs.value(u"queueHasRows"_s).toBool();
    in.queueProgress = inputs.value(u"queueProgress"_s).toDouble();
    in.queueStatusText = inputs.value(u"queueStatusText"_s).toString();
    in.videoPath = inputs.value(u"videoPath"_s).toString();
    in.subtitleFilePath = inputs.value(u"subtitleFilePath"_s).toString();
    in.speech = inputs.value(u"speech"_s).toBool();
    in.burnIn = inputs.value(u"burnIn"_s).toBool();
    in.translateEnabled = inputs.value(u"translateEnabled"_s).toBool();
    in.modelAvailable = inputs.value(u"modelAvailable"_s).toBool();
    in.speechToolAvailable = inputs.value(u"speechToolAvailable"_s).toBool();
    in.translationSupported = inputs.value(u"translationSupported"_s).toBool();
    in.french = inputs.value(u"french"_s).toBool();
    // The namespace qualifier is required: the plain name would find this member function, which
    // hides the free one.
    return velmoras::subtitlePanelRules(in).toMap();
}

// All checks come before the queue is touched, so a refused start leaves the rows of the previous
// run in place. A missing or busy queue is ignored silently; the other refusals are logged.
void MediaStudioModel::embedSubtitles() {
    if (!queue_ || queue_->mediaQueueBusy()) return;
    if (m_mediaSubtitleVideoPath.isEmpty()) {
        appendLog(localized(u"Sous-titres: aucune vidéo sélectionnée."_s, u"Subtitles: no video selected."_s), true);
        return;
    }
    if (m_mediaSubtitleFilePath.isEmpty()) {
        appendLog(localized(u"Sous-titres: aucun fichier de sous-titres sélectionné."_s, u"Subtitles: no subtitle file selected."_s), true);
        return;
    }
    // The job works on copies of the paths, style and language, because the members can change
    // while the tools run.
    const QString video = m_mediaSubtitleVideoPath;
    const QString subtitles = m_mediaSubtitleFilePath;
    const std::optional<QString> output = subtitleOutputPath(video, m_mediaSubtitleOutputName);
    if (!output) {
        appendLog(localized(u"Sous-titres: nom de sortie invalide."_s, u"Subtitles: invalid output name."_s), true);
        return;
    }
    StudioServices& services = studioServices();
    const std::optional<QString> ffmpeg = services.resolveTool(u"ffmpeg"_s);
    if (!ffmpeg) {
        appendLog(localized(u"Sous-titres: ffmpeg introuvable."_s, u"Subtitles: ffmpeg not found."_s), true);
        return;
    }
    const bool burn = m_mediaSubtitleEmbedMode == MediaSubtitleEmbedMode::burnIn;
    const MediaSubtitleStyle style = m_mediaSubtitleStyle.sanitized();
    const bool french = currentLanguageCode() == u"fr"_s;

    MediaQueueItemProgress row = MediaQueueItemProgress::queuedRow(video, MediaAssetType::video);
    // A burn-in climbs from 0.05 to 0.15 while the cues are read, to 0.2 once they are ready, then
    // follows the renderer. A soft track reports no steps and stays at 0.05 until it ends.
    row.progress = 0.05;
    row.detailText = burn ? localized(u"Incrustation…"_s, u"Burning…"_s) : localized(u"Intégration…"_s, u"Embedding…"_s);
    const CancellationTokenPtr token =
        beginSubtitleJob(burn ? localized(u"Incrustation des sous-titres…"_s, u"Burning subtitles…"_s)
                              : localized(u"Intégration des sous-titres…"_s, u"Embedding subtitles…"_s),
                         row);

    const QPointer<MediaStudioModel> self(this);
    // Carries a queue write from the worker to the model's thread. Ownership is tested when the
    // write runs, not when it is posted, because the queue may have passed to another run in
    // between.
    const auto post = [self, token](std::function<void(MediaModel&)> write) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, token, write] {
                if (self && self->ownsQueue(token) && self->queue_) write(*self->queue_);
            },
            Qt::QueuedConnection);
    };
    const SubtitleVideoJob::Setup setup{SubtitleVideoJob::standardRunner(), *ffmpeg, ffprobeFor(*ffmpeg), french,
                                        MediaPlacementJournal::standard()};
    const QString target = *output;
    Job<SubtitleJobOutcome>::start(
        jobPool(), this,
        [setup, burn, video, subtitles, target, style, token, post](JobContext&) {
            const SubtitleVideoJob job(setup);
            SubtitleJobOutcome outcome;
            if (!burn) {
                // The track's language is not known here: it is tagged undetermined.
                outcome.message = job.embedSoft(video, subtitles, target, u"und"_s, token);
                // A run that reports no error but leaves no file at the target still counts as
                // failed.
                outcome.success = !outcome.message && QFileInfo(target).isFile();
                return JobResult<SubtitleJobOutcome>::success(outcome);
            }
            post([](MediaModel& q) {
                q.setMediaQueueProgress(0.15);
                q.editMediaQueueItem(0, [](MediaQueueItemProgress& row) { row.progress = 0.15; });
            });
            const std::optional<QList<SubtitleCue>> cues = cuesOf(subtitles, setup.run, setup.ffmpeg, token);
            if (!cues) {
                outcome.conversionFailed = true;
                // The Job itself ends as a success here; the failure travels inside the outcome so
                // that the handler can choose its texts.
                return JobResult<SubtitleJobOutcome>::success(outcome);
            }
            post([](MediaModel& q) { q.setMediaQueueProgress(0.2); });
            outcome.message = job.burnIn(video, *cues, target, style, [post](double p) {
                post([p](MediaModel& q) {
                    // Rendering fills the range above 0.2: half done, p = 0.5, shows as 0.2 + 0.4
                    // = 0.6.
                    const double value = 0.2 + 0.8 * p;
                    q.setMediaQueueProgress(value);
                    q.editMediaQueueItem(0, [value](MediaQueueItemProgress& row) { row.progress = value; });
                });
            }, token);
            outcome.success = !outcome.message && QFileInfo(target).isFile();
            return JobResult<SubtitleJobOutcome>::success(outcome);
        },
        {.onFinished =
             [this, token, burn, target](JobResult<SubtitleJobOutcome> result) {
                 // An error of the Job itself is turned into an outcome with a message, so it is
                 // logged like a tool failure.
                 const SubtitleJobOutcome outcome = result.ok() ? result.value() : SubtitleJobOutcome{false, result.error().message, false};
                 // Taken once, before the task is released below, so that the later branches share
                 // the same answer.
                 const bool owns = ownsQueue(token);
                 MediaModel& q = *queue_;
                 // A run that no longer owns the queue must not lower the busy flag or drop the
                 // task of its successor.
                 if (owns) {
                     q.mediaQueueTask.reset();
                     q.setMediaQueueBusy(false);
                 }
                 // Returns early so that the general failure texts below are not added to the
                 // conversion ones.
                 if (outcome.conversionFailed) {
                     if (owns) {
                         q.setMediaQueueProgress(0);
                         q.setMediaQueueStatusText(
                             localized(u"Échec de conversion des sous-titres vers SRT."_s, u"Failed to convert subtitles to SRT."_s));
                         closeSubtitleRow(false);
                     }
                     appendLog(localized(u"Sous-titres: conversion vers SRT impossible pour burn-in."_s,
                                         u"Subtitles: conversion to SRT failed for burn-in."_s),
                               true);
                     return;
                 }
                 if (outcome.message)
                     appendLog((burn ? localized(u"Sous-titres: échec burn-in: "_s, u"Subtitles: burn-in failed: "_s)
                                     : localized(u"Sous-titres: échec intégration: "_s, u"Subtitles: embedding failed: "_s)) +
                                   *outcome.message,
                               true);
                 if (owns) {
                     q.setMediaQueueProgress(outcome.success ? 1 : 0);
                     q.setMediaQueueStatusText(
                         burn ? (outcome.success ? localized(u"Sous-titres incrustés — fichier sauvegardé."_s, u"Subtitles burned in — file saved."_s)
                                                 : localized(u"Échec de l'incrustation des sous-titres."_s, u"Subtitle burn-in failed."_s))
                              : (outcome.success ? localized(u"Sous-titres intégrés — fichier sauvegardé."_s, u"Subtitles embedded — file saved."_s)
                                                 : localized(u"Échec de l'intégration des sous-titres."_s, u"Subtitle embedding failed."_s)));
                     closeSubtitleRow(outcome.success);
                 }
                 // The file exists whoever owns the queue now, so the log entry and the reveal are
                 // unconditional; only opening the results depends on ownership.
                 if (outcome.success) {
                     appendLog((burn ? localized(u"Sous-titres: incrustation terminée → "_s, u"Subtitles: burn-in done → "_s)
                                     : localized(u"Sous-titres: intégration terminée → "_s, u"Subtitles: embedding done → "_s)) +
                               target);
                     if (owns) q.setMediaShowResults(true);
                     Q_EMIT revealRequested(target);
                 } else {
                     appendLog(localized(u"Sous-titres: échec. Voir les logs."_s, u"Subtitles: failed. See logs."_s), true);
                 }
             }});
}

}  // namespace velmoras
