// Subtitles made from a video's own speech, on the media queue: the sound extracted, whisper-cli
// writes timed cues, the cues are translated when asked, then added as a track or burnt in.
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaStudioModel.h"

#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/media/WhisperManager.h"
#include "Velmoras/media/engine/MediaPlacementJournal.h"
#include "Velmoras/media/engine/SubtitleFiles.h"
#include "Velmoras/media/engine/SubtitleVideoJob.h"
#include "Velmoras/media/engine/TranscriptionRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

// One run's parameters, fixed at its start, and its private working folder (0700; the sound,
// whisper-cli's cues and their translation live there and go with it).
struct MediaStudioModel::AutoSubtitleJob {
    // Both the stop signal and the identity of the run: ownsQueue() and latestStudioJob_ are
    // checked against it, so a run that has lost the queue can be told from the one that holds it.
    CancellationTokenPtr token;
    QString ffmpeg;
    QString ffprobe;
    QString video;
    QString output;
    QString outputBase;  // the output's name without its extension
    bool translate = false;
    QString targetLanguage;
    bool burnIn = true;
    bool exportSRT = false;
    bool french = false;
    // The callbacks of each stage capture the job, and the job holds this folder. It is therefore
    // deleted when the last callback lets go, not when a stage returns.
    std::shared_ptr<QTemporaryDir> work;
    // Set when the transcription ends with cues. It stays the subtitle source whenever
    // `translated` is empty.
    QString generated;   // whisper-cli's SRT file
    // Empty means the original cues are used. The choice of file, the track's language tag and the
    // exported file's suffix all test this field rather than `translate`, since a translation can
    // be asked for and not come back.
    QString translated;  // the translated copy, when one came back
};

namespace {

// A container's language tag is a three-letter code: the offered translation targets in the
// form mp4 and Matroska read.
QString languageTag(const QString& code) {
    // Built on the first call and shared afterwards. The call comes from a pool thread, and C++
    // guarantees that a local static is initialised once even if threads meet here.
    static const QHash<QString, QString> tags{
        {u"fr"_s, u"fre"_s}, {u"en"_s, u"eng"_s}, {u"es"_s, u"spa"_s}, {u"de"_s, u"ger"_s}, {u"it"_s, u"ita"_s},
        {u"pt"_s, u"por"_s}, {u"ja"_s, u"jpn"_s}, {u"zh"_s, u"chi"_s}, {u"ko"_s, u"kor"_s}, {u"ar"_s, u"ara"_s},
        {u"ru"_s, u"rus"_s}, {u"nl"_s, u"dut"_s}, {u"pl"_s, u"pol"_s}, {u"sv"_s, u"swe"_s}, {u"tr"_s, u"tur"_s}};
    // The lookup is exact: "fr" gives "fre", while a code absent from the table, such as "fr-CA",
    // gives "und", the standard tag for an undetermined language.
    return tags.value(code, u"und"_s);
}

}  // namespace

// Finds whisper-cli in the tools folder first, then on the PATH, and records which of the two
// answered so that logSpeechTool() can name the origin. An empty result means neither place has
// it.
std::optional<MediaStudioModel::SpeechTool> MediaStudioModel::speechTool() {
    StudioServices& services = studioServices();
    // Debian ships no whisper-cli: install-deps builds one into the tools folder, and the user's
    // own build on the PATH serves too.
    if (const std::optional<QString> bundled = services.resolveTool(u"whisper-cli"_s)) return SpeechTool{*bundled, true};
    // The PATH lookup is a replaceable function and may be unset; calling an empty std::function
    // would throw.
    if (services.findOnPath) {
        if (const std::optional<QString> onPath = services.findOnPath(u"whisper-cli"_s)) return SpeechTool{*onPath, false};
    }
    return std::nullopt;
}

// Keeps the last tool found and signals only when a new search gives a different answer, so
// repeated refreshes cause no needless updates. generateAutoSubtitles() does not rely on this
// remembered value: it calls speechTool() again, and so notices a tool added or removed since.
void MediaStudioModel::refreshSpeechToolAvailability() {
    const std::optional<SpeechTool> tool = speechTool();
    if (tool == speechTool_) return;
    speechTool_ = tool;
    Q_EMIT speechToolAvailableChanged();
}

// The caller passes its own prefix in both languages, because the prefix has to be joined to the
// sentence before localized() picks one. With "Auto subtitles: " and a tool on the PATH, the
// English line reads "Auto subtitles: whisper-cli from the PATH (/usr/bin/whisper-cli)".
void MediaStudioModel::logSpeechTool(const QString& frenchPrefix, const QString& englishPrefix, const SpeechTool& tool) {
    appendLog(tool.inToolsFolder
                  ? localized(frenchPrefix + u"whisper-cli du dossier des outils ("_s, englishPrefix + u"whisper-cli from the tools folder ("_s) +
                        tool.path + u')'
                  : localized(frenchPrefix + u"whisper-cli du PATH ("_s, englishPrefix + u"whisper-cli from the PATH ("_s) + tool.path +
                        u')');
}

// Starts the chain: checks, a snapshot of the settings, then the speech run, whose last callback
// leads to translation or straight to continueAutoSubtitles(). Every check comes before
// beginSubtitleJob(), so a refused start logs its reason and leaves the queue and the progress
// fields as they were.
void MediaStudioModel::generateAutoSubtitles() {
    // A busy queue refuses the run silently: the subtitle job takes the whole queue and its row 0,
    // so it cannot be started beside another.
    if (!queue_ || queue_->mediaQueueBusy()) return;
    if (m_mediaSubtitleVideoPath.isEmpty()) {
        appendLog(localized(u"Sous-titres auto: aucune vidéo sélectionnée."_s, u"Auto subtitles: no video selected."_s), true);
        return;
    }
    const std::optional<QString> ffmpeg = studioServices().resolveTool(u"ffmpeg"_s);
    if (!ffmpeg) {
        appendLog(localized(u"Sous-titres auto: ffmpeg introuvable."_s, u"Auto subtitles: ffmpeg not found."_s), true);
        return;
    }
    const std::optional<SpeechTool> whisper = speechTool();
    if (!whisper) {
        appendLog(localized(u"Sous-titres auto: utilitaire whisper introuvable."_s, u"Auto subtitles: whisper utility not found."_s),
                  true);
        return;
    }
    const std::optional<QString> output = subtitleOutputPath(m_mediaSubtitleVideoPath, m_mediaSubtitleOutputName);
    if (!output) {
        appendLog(localized(u"Sous-titres auto: nom de sortie invalide."_s, u"Auto subtitles: invalid output name."_s), true);
        return;
    }
    // QTemporaryDir replaces the XXXXXX with random characters, so each run has its own folder.
    // isValid() is false when the folder could not be created.
    auto work = std::make_shared<QTemporaryDir>(QDir::tempPath() + u"/velmoras-autosub-XXXXXX"_s);
    if (!work->isValid()) {
        appendLog(localized(u"Sous-titres auto: dossier temporaire indisponible."_s, u"Auto subtitles: temporary folder unavailable."_s),
                  true);
        return;
    }
    // The fields are copied here so that edits made in the panel during a long transcription do
    // not change this run. The text style is the exception: continueAutoSubtitles() reads it when
    // the embedding starts.
    auto job = std::make_shared<AutoSubtitleJob>();
    job->ffmpeg = *ffmpeg;
    job->ffprobe = ffprobeFor(*ffmpeg);
    job->video = m_mediaSubtitleVideoPath;
    job->output = *output;
    // completeBaseName() cuts only the last extension: "talk.part1.mp4" gives "talk.part1".
    job->outputBase = QFileInfo(*output).completeBaseName();
    job->translate = m_mediaSubtitleTranslateEnabled;
    job->targetLanguage = m_mediaSubtitleTranslateTargetLang;
    job->burnIn = m_mediaSubtitleEmbedMode == MediaSubtitleEmbedMode::burnIn;
    job->exportSRT = m_mediaSubtitleExportSRT;
    job->french = currentLanguageCode() == u"fr"_s;
    job->work = work;
    // A models folder set in the services takes precedence over WhisperManager's usual one.
    const QString models = studioServices().modelsDirectory.isEmpty() ? WhisperManager::modelsDirectoryPath()
                                                                       : studioServices().modelsDirectory;
    // The speech run works in the same private folder, so what it writes there lasts as long as
    // the job.
    TranscriptionRun::Request request{*ffmpeg, whisper->path, job->video, QDir(models).filePath(u"ggml-base.bin"_s),
                                      TranscriptionRun::Output::subtitles, work->path()};

    const QString extracting = localized(u"Extraction de l'audio…"_s, u"Extracting audio…"_s);
    MediaQueueItemProgress row = MediaQueueItemProgress::queuedRow(job->video, MediaAssetType::video);
    row.progress = 0.02;
    row.detailText = localized(u"Génération des sous-titres…"_s, u"Generating subtitles…"_s);
    // The token has to be in the job before startSpeechRun(), because the callbacks below reach it
    // through the job to test for cancellation and queue ownership.
    job->token = beginSubtitleJob(extracting, row);
    setMediaSubtitleAutoGenProgress(0.02);
    setMediaSubtitleAutoGenStatusText(extracting);
    logSpeechTool(u"Sous-titres auto: "_s, u"Auto subtitles: "_s, *whisper);

    using Outcome = TranscriptionRun::Outcome;
    const CancellationTokenPtr token = job->token;
    // The callables are, in order: the condition for touching the fields, the start of the
    // transcription, its progress, and the outcome. The second and third use m.queue_ without
    // testing it and count on the condition for that; the outcome callback makes its own checks.
    startSpeechRun(
        request, token,
        // Progress of this run reaches the fields only while it holds the queue.
        [token](MediaStudioModel& m) { return m.queue_ && !token->isCancelled() && m.ownsQueue(token); },
        [](MediaStudioModel& m) {
            const QString status = m.localized(u"Transcription en cours…"_s, u"Transcription in progress…"_s);
            m.setMediaSubtitleAutoGenProgress(0.15);
            m.setMediaSubtitleAutoGenStatusText(status);
            m.queue_->setMediaQueueStatusText(status);
        },
        [](MediaStudioModel& m, double fraction) {
            // The transcription fills the stretch from 0.15 to 0.75 of the whole run: at half of
            // the speech, 0.15 + 0.6 × 0.5 gives 0.45, while the status text shows the step's own
            // 50%.
            const double overall = 0.15 + 0.6 * fraction;
            // Truncated rather than rounded, so 0.999 shows 99% and 100% appears only once the
            // fraction reaches 1.
            const QString n = QString::number(int(std::trunc(fraction * 100))) + u'%';
            const QString status = m.localized(u"Transcription en cours… "_s + n, u"Transcription in progress… "_s + n);
            m.setMediaSubtitleAutoGenProgress(overall);
            m.setMediaSubtitleAutoGenStatusText(status);
            m.queue_->setMediaQueueProgress(overall);
            m.queue_->setMediaQueueStatusText(status);
            m.queue_->editMediaQueueItem(0, [overall](MediaQueueItemProgress& row) { row.progress = overall; });
        },
        [this, job](const Outcome& outcome) {
            // Cancellation is tested before the outcome is looked at, since a stopped tool may
            // also come back as a failure and must not be shown as an error.
            if (autoSubtitleJobCancelled(job)) return;
            if (outcome.kind == Outcome::Kind::noAudio) {
                failAutoSubtitles(job, localized(u"Erreur: impossible d'extraire l'audio."_s, u"Error: could not extract audio."_s));
                return;
            }
            if (outcome.kind == Outcome::Kind::toolFailed) {
                // whisper-cli failed (a bad model, a crash): not "no speech".
                appendLog(localized(u"Sous-titres auto: échec de whisper-cli: "_s, u"Auto subtitles: whisper-cli failed: "_s) +
                              outcome.error,
                          true);
                // The reason goes to the status as well as to the log, and failAutoSubtitles()
                // gives the queue back. Without that call the queue would stay busy after the run
                // had ended.
                failAutoSubtitles(job, localized(u"Erreur: "_s, u"Error: "_s) + outcome.error);
                return;
            }
            const QString embedding = localized(u"Intégration des sous-titres…"_s, u"Embedding subtitles…"_s);
            setMediaSubtitleAutoGenProgress(0.75);
            setMediaSubtitleAutoGenStatusText(embedding);
            // The subtitle fields above are written in any case, but the queue's text belongs to
            // whichever run holds the queue, hence the test.
            if (ownsQueue(job->token)) queue_->setMediaQueueStatusText(embedding);
            // Extraction and tool failures have returned by now, so an empty path means that the
            // transcription ran and found no speech.
            if (outcome.subtitlePath.isEmpty()) {
                failAutoSubtitles(job, localized(u"Aucune parole détectée dans l'audio."_s, u"No speech detected in the audio."_s));
                return;
            }
            job->generated = outcome.subtitlePath;
            if (!job->translate) {
                // No translation was asked for, so the empty value passes through
                // continueAutoSubtitles() without the "translation unavailable" line.
                continueAutoSubtitles(job, std::nullopt);
                return;
            }
            const QString translating = localized(u"Traduction des sous-titres…"_s, u"Translating subtitles…"_s);
            setMediaSubtitleAutoGenProgress(0.78);
            setMediaSubtitleAutoGenStatusText(translating);
            if (ownsQueue(job->token)) queue_->setMediaQueueStatusText(translating);
            // The translation answers later, and the model may be gone by then. The guarded
            // pointer turns null in that case and the answer is dropped.
            const QPointer<MediaStudioModel> self(this);
            translateSRTFile(job->generated, job->targetLanguage, [self, job](const std::optional<QString>& path) {
                if (self) self->continueAutoSubtitles(job, path);
            });
        });
}

// Called at the start of each later stage; on true the caller must return at once. The status text
// is written only if this is still the latest studio job, so an old run that stops late does not
// overwrite the text of a newer one. The queue is left alone.
bool MediaStudioModel::autoSubtitleJobCancelled(const std::shared_ptr<AutoSubtitleJob>& job) {
    if (!job->token->isCancelled()) return false;
    // The queue's cancel already wrote its own state; this run only says it stopped.
    if (latestStudioJob_ == job->token)
        setMediaSubtitleAutoGenStatusText(localized(u"Génération des sous-titres annulée."_s, u"Subtitle generation cancelled."_s));
    appendLog(localized(u"Sous-titres auto: annulé."_s, u"Auto subtitles: cancelled."_s));
    return true;
}

// Second half of the run, reached with or without a translation. It settles which cues are used,
// then embeds them on the job pool and ends in finishAutoSubtitles(). A missing translation is not
// a failure: the run goes on with the original cues.
void MediaStudioModel::continueAutoSubtitles(const std::shared_ptr<AutoSubtitleJob>& job, const std::optional<QString>& translated) {
    if (autoSubtitleJobCancelled(job)) return;
    if (translated) {
        // Written before the pool job starts and not changed afterwards, so the worker can read it
        // without a lock.
        job->translated = *translated;
    } else if (job->translate) {
        // The track is then not tagged, and the exported file not named, in a language it is not in.
        appendLog(localized(u"Sous-titres auto: traduction indisponible, sous-titres d'origine conservés."_s,
                            u"Auto subtitles: translation unavailable, original subtitles kept."_s));
    }
    const QString status = job->burnIn ? localized(u"Incrustation des sous-titres…"_s, u"Burning in subtitles…"_s)
                                       : localized(u"Intégration des sous-titres…"_s, u"Embedding subtitles…"_s);
    setMediaSubtitleAutoGenProgress(0.85);
    setMediaSubtitleAutoGenStatusText(status);
    if (ownsQueue(job->token)) queue_->setMediaQueueStatusText(status);
    // The look of burnt-in text is the one set now.
    const MediaSubtitleStyle style = m_mediaSubtitleStyle.sanitized();

    const QPointer<MediaStudioModel> self(this);
    const CancellationTokenPtr token = job->token;
    // Burn-in progress is passed on with a queued call, so the fields are changed on the model's
    // thread and not on the worker's.
    const auto burnProgress = [self, token](double p) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, token, p] {
                // Tested when the update is delivered rather than when it is sent: the run may
                // have been cancelled, or have lost the queue, while the call was waiting.
                if (!self || !self->queue_ || token->isCancelled() || !self->ownsQueue(token)) return;
                // Burn-in covers the last stretch, 0.85 to 1: halfway through, 0.85 + 0.15 × 0.5
                // gives 0.925.
                const double overall = 0.85 + 0.15 * p;
                self->setMediaSubtitleAutoGenProgress(overall);
                self->queue_->setMediaQueueProgress(overall);
                self->queue_->editMediaQueueItem(0, [overall](MediaQueueItemProgress& row) { row.progress = overall; });
            },
            Qt::QueuedConnection);
    };
    // What the worker brings back. `message` holds the reason of a failure; `success` can be false
    // without one, when no error was reported but the output file is not there.
    struct Embedded {
        bool success = false;
        std::optional<QString> message;
    };
    const SubtitleVideoJob::Setup setup{SubtitleVideoJob::standardRunner(), job->ffmpeg, job->ffprobe, job->french,
                                        MediaPlacementJournal::standard()};
    Job<Embedded>::start(
        jobPool(), this,
        [setup, job, style, burnProgress](JobContext&) {
            const SubtitleVideoJob video(setup);
            const QString subtitles = job->translated.isEmpty() ? job->generated : job->translated;
            Embedded out;
            if (job->burnIn) {
                // Burning in draws the text into the picture, so it takes parsed cues, a style and
                // a progress callback. The soft track below takes the subtitle file itself and a
                // language tag.
                out.message = video.burnIn(job->video, SubtitleFiles::parseSRTFile(subtitles), job->output, style, burnProgress,
                                           job->token);
            } else {
                // The tag follows the cues really used: with target "es" a finished translation is
                // tagged "spa", but if it did not come back the track is tagged "und".
                const QString tag = job->translated.isEmpty() ? u"und"_s : languageTag(job->targetLanguage);
                out.message = video.embedSoft(job->video, subtitles, job->output, tag, job->token, true);
            }
            // The absence of an error is not enough: the output must also exist as a regular file
            // before the run counts as done.
            out.success = !out.message && QFileInfo(job->output).isFile();
            // The subtitles left beside the video, even when the embedding failed; a file of that
            // name already there is kept.
            if (job->exportSRT && !job->token->isCancelled()) {
                const QString suffix = job->translated.isEmpty() ? QString() : u'_' + job->targetLanguage;
                // The folder is the source video's and the name is the output's. With output base
                // "talk" and a translation to "es" this gives "talk_es.srt"; with the original
                // cues it gives "talk.srt".
                const QString target = QFileInfo(job->video).absolutePath() + u'/' + job->outputBase + suffix + u".srt"_s;
                if (!QFileInfo::exists(target)) QFile::copy(subtitles, target);
            }
            // An embedding failure travels inside `out`, so the job itself still reports success.
            // The error branch in onFinished covers a failure of the job.
            return JobResult<Embedded>::success(out);
        },
        {.onFinished =
             [this, job](JobResult<Embedded> result) {
                 if (autoSubtitleJobCancelled(job)) return;
                 const Embedded out = result.ok() ? result.value() : Embedded{false, result.error().message};
                 if (out.message)
                     appendLog((job->burnIn ? localized(u"Sous-titres auto: échec burn-in: "_s, u"Auto subtitles: burn-in failed: "_s)
                                            : localized(u"Sous-titres auto: échec intégration: "_s, u"Auto subtitles: embedding failed: "_s)) +
                                   *out.message,
                               true);
                 finishAutoSubtitles(job, out.success);
             }});
}

// Ends a run that failed before the embedding. The subtitle status is written in any case; the
// queue is released and its row marked as failed only if this run still holds it, so a newer job
// is not disturbed.
void MediaStudioModel::failAutoSubtitles(const std::shared_ptr<AutoSubtitleJob>& job, const QString& status) {
    setMediaSubtitleAutoGenStatusText(status);
    if (!ownsQueue(job->token)) return;
    // The task is cleared before the busy flag, so code that reacts to the queue becoming free no
    // longer finds the old task there.
    queue_->mediaQueueTask.reset();
    queue_->setMediaQueueBusy(false);
    queue_->setMediaQueueStatusText(status);
    const QString detail = localized(u"Erreur"_s, u"Error"_s);
    queue_->editMediaQueueItem(0, [&detail](MediaQueueItemProgress& row) {
        row.state = MediaQueueItemState::failed;
        row.detailText = detail;
    });
}

// Ends a run whose embedding was tried. Progress goes to 1 on success and back to 0 on failure.
// The log line and the reveal request do not depend on holding the queue, since the file exists
// either way.
void MediaStudioModel::finishAutoSubtitles(const std::shared_ptr<AutoSubtitleJob>& job, bool success) {
    const QString status = success ? localized(u"Sous-titres générés et intégrés — fichier sauvegardé."_s,
                                               u"Subtitles generated and embedded — file saved."_s)
                                   : localized(u"Échec de l'intégration des sous-titres."_s, u"Subtitle embedding failed."_s);
    setMediaSubtitleAutoGenProgress(success ? 1 : 0);
    setMediaSubtitleAutoGenStatusText(status);
    if (ownsQueue(job->token)) {
        queue_->mediaQueueTask.reset();
        queue_->setMediaQueueBusy(false);
        queue_->setMediaQueueProgress(success ? 1 : 0);
        queue_->setMediaQueueStatusText(status);
        closeSubtitleRow(success);
    }
    if (success) {
        appendLog(localized(u"Sous-titres auto: terminé → "_s, u"Auto subtitles: done → "_s) + job->output);
        Q_EMIT revealRequested(job->output);
    } else {
        appendLog(localized(u"Sous-titres auto: échec. Voir les logs."_s, u"Auto subtitles: failed. See logs."_s), true);
    }
}

}  // namespace velmoras
