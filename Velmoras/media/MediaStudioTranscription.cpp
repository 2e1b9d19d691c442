// Transcription of MediaStudioModel: one run at a time, tied to its own token so that a
// cancelled run's late end never writes over a newer one.
#include "Velmoras/media/MediaStudioModel.h"

#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/media/WhisperManager.h"
#include "Velmoras/media/engine/TranscriptionRun.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

// Turns the speech of a chosen media file into text and exports it. startTranscription finds the
// tools, makes a new token the current task and hands its callbacks to startSpeechRun, which works
// in a Job and posts progress back to the model's thread. The end arrives in one callback, which
// sets an error or cancelled status or calls finishTranscription. mediaTranscriptionTask decides
// who may write: cancelling or starting again changes it, and the callbacks of the older run then
// have no effect.
WhisperManager* MediaStudioModel::whisper() const { return &WhisperManager::shared(); }

void MediaStudioModel::chooseTranscriptionSource(const QString& pickedPath) {
    if (pickedPath.isEmpty()) return;
    setMediaTranscriptionSourcePath(pickedPath);
    setMediaTranscriptionText({});
    setMediaTranscriptionStatusText({});
    setMediaTranscriptionProgress(0);
}

QString MediaStudioModel::defaultTranscriptionFileName() const {
    QStringList pieces = QFileInfo(m_mediaTranscriptionSourcePath).fileName().split(u'.');
    // "talk.final.mp4" loses "mp4" and gives "talk.final_transcription". A name without a dot is a
    // single piece, so nothing remains and the plain default is used.
    pieces.removeLast();
    const QString stem = pieces.join(u'.');
    return stem.isEmpty() ? u"transcription"_s : stem + u"_transcription"_s;
}

void MediaStudioModel::startTranscription() {
    if (m_mediaTranscriptionBusy) return;
    if (m_mediaTranscriptionSourcePath.isEmpty()) {
        appendLog(localized(u"Transcription: aucun fichier sélectionné."_s, u"Transcription: no file selected."_s), true);
        return;
    }
    StudioServices& services = studioServices();
    const std::optional<QString> ffmpeg = services.resolveTool(u"ffmpeg"_s);
    if (!ffmpeg) {
        setMediaTranscriptionStatusText(localized(u"Erreur: ffmpeg introuvable."_s, u"Error: ffmpeg not found."_s));
        return;
    }
    const std::optional<SpeechTool> whisper = speechTool();
    if (!whisper) {
        setMediaTranscriptionStatusText(localized(u"Erreur: utilitaire whisper introuvable."_s, u"Error: whisper utility not found."_s));
        return;
    }
    // A directory set in the services takes precedence over the manager's own.
    const QString models = services.modelsDirectory.isEmpty() ? WhisperManager::modelsDirectoryPath() : services.modelsDirectory;
    const TranscriptionRun::Request request{*ffmpeg, whisper->path, m_mediaTranscriptionSourcePath, QDir(models).filePath(u"ggml-base.bin"_s),
                                            TranscriptionRun::Output::text, {}};
    // A run that ends by itself leaves its token in place, so an old one can still be here
    // although nothing is busy.
    if (mediaTranscriptionTask) mediaTranscriptionTask->cancel();
    const CancellationTokenPtr token = CancellationToken::create();
    mediaTranscriptionTask = token;
    // Raised before the job starts, so that a second call returns at the top while this run is
    // active.
    setMediaTranscriptionBusy(true);
    setMediaTranscriptionProgress(0.02);
    setMediaTranscriptionText({});
    setMediaTranscriptionStatusText(localized(u"Extraction de l'audio…"_s, u"Extracting audio…"_s));
    logSpeechTool(u"Transcription: "_s, u"Transcription: "_s, *whisper);

    using Outcome = TranscriptionRun::Outcome;
    startSpeechRun(
        request, token,
        // Writes of this run reach the fields only while it is the current one.
        [token](MediaStudioModel& m) { return m.mediaTranscriptionTask == token && !token->isCancelled(); },
        [](MediaStudioModel& m) {
            m.setMediaTranscriptionProgress(0.15);
            m.setMediaTranscriptionStatusText(m.localized(u"Transcription en cours…"_s, u"Transcription in progress…"_s));
        },
        [](MediaStudioModel& m, double fraction) {
            // Truncated, not rounded: a fraction of 0.999 still shows 99 %.
            const QString n = QString::number(int(std::trunc(fraction * 100)));
            // Extraction holds the bar at 0.02 and transcription starts at 0.15. A fraction of 0.5
            // gives 0.15 + 0.4 = 0.55 and a full one 0.95; the step to 1 is left to
            // finishTranscription.
            m.setMediaTranscriptionProgress(0.15 + 0.8 * fraction);
            m.setMediaTranscriptionStatusText(
                m.localized(u"Transcription en cours… "_s + n + u'%', u"Transcription in progress… "_s + n + u'%'));
        },
        [this, token](const Outcome& outcome) {
            if (mediaTranscriptionTask != token) return;  // a newer run owns the fields
            // cancelTranscription drops the task, so its runs already stop at the check above.
            // This branch serves a run that was cancelled while its token is still the current
            // one.
            if (token->isCancelled() || outcome.kind == Outcome::Kind::cancelled) {
                setMediaTranscriptionBusy(false);
                setMediaTranscriptionStatusText(localized(u"Transcription annulée."_s, u"Transcription cancelled."_s));
                return;
            }
            switch (outcome.kind) {
                case Outcome::Kind::noAudio:
                    setMediaTranscriptionBusy(false);
                    setMediaTranscriptionStatusText(
                        localized(u"Erreur: impossible d'extraire l'audio."_s, u"Error: could not extract audio."_s));
                    return;
                case Outcome::Kind::toolFailed:
                    setMediaTranscriptionBusy(false);
                    setMediaTranscriptionProgress(0);
                    setMediaTranscriptionStatusText(localized(u"Erreur: "_s, u"Error: "_s) + outcome.error);
                    appendLog(localized(u"Transcription: échec de whisper-cli: "_s, u"Transcription: whisper-cli failed: "_s) +
                                  outcome.error,
                              true);
                    return;
                // Any kind not named above is taken as a completed run, so a new kind of failure
                // needs its own case. Empty text is dealt with in finishTranscription.
                default: finishTranscription(outcome.text);
            }
        });
}

// Runs the request in a Job and relays its events. transcribing and fraction are posted from the
// worker to the model's thread and dropped there if owns then answers false. finished does not
// pass through owns, so the caller has to make its own check, as startTranscription does.
void MediaStudioModel::startSpeechRun(const TranscriptionRun::Request& request, const CancellationTokenPtr& token,
                                      std::function<bool(MediaStudioModel&)> owns,
                                      std::function<void(MediaStudioModel&)> transcribing,
                                      std::function<void(MediaStudioModel&, double)> fraction,
                                      std::function<void(const TranscriptionRun::Outcome&)> finished) {
    const QPointer<MediaStudioModel> self(this);
    const auto post = [self, owns](std::function<void(MediaStudioModel&)> write) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, owns, write] {
                if (self && owns(*self)) write(*self);
            },
            Qt::QueuedConnection);
    };
    using Outcome = TranscriptionRun::Outcome;
    // runCommand is copied in the capture list, on the calling thread, so the worker does not have
    // to reach into the model's services.
    Job<Outcome>::start(
        jobPool(), this,
        [runCommand = studioServices().runCommand, request, token, post, transcribing, fraction](JobContext&) {
            const TranscriptionRun run(runCommand);
            return JobResult<Outcome>::success(run.run(
                request, token,
                [post, transcribing](TranscriptionRun::Stage stage) {
                    // Other stages are not relayed; the status set by the caller before the start
                    // stays until this one.
                    if (stage == TranscriptionRun::Stage::transcribing) post(transcribing);
                },
                [post, fraction](double f) { post([fraction, f](MediaStudioModel& m) { fraction(m, f); }); }));
        },
        {.onFinished = [finished](JobResult<Outcome> result) {
             // An error of the Job itself is reported as toolFailed, so callers have a single
             // failure path to handle.
             finished(result.ok() ? result.value() : Outcome{Outcome::Kind::toolFailed, {}, result.error().message, {}});
         }});
}

void MediaStudioModel::finishTranscription(const QString& text) {
    setMediaTranscriptionBusy(false);
    // A run without any text drops the bar to 0 instead of completing it.
    setMediaTranscriptionProgress(text.isEmpty() ? 0 : 1);
    setMediaTranscriptionText(text);
    if (!text.isEmpty()) {
        static const QRegularExpression blanks(u"\\s+"_s);
        // Skipping empty parts keeps blanks at either end from counting as words: " hello  world "
        // gives 2.
        const QString words = QString::number(text.split(blanks, Qt::SkipEmptyParts).size());
        setMediaTranscriptionStatusText(
            localized(u"Transcription terminée — "_s + words + u" mots."_s, u"Transcription complete — "_s + words + u" words."_s));
        appendLog(localized(u"Transcription terminée."_s, u"Transcription completed."_s));
    } else {
        setMediaTranscriptionStatusText(localized(u"Aucun texte détecté dans l'audio."_s, u"No speech detected in the audio."_s));
        appendLog(localized(u"Transcription: aucun texte détecté."_s, u"Transcription: no speech detected."_s));
    }
}

void MediaStudioModel::clearTranscription() {
    // Refused during a run, whose later writes would fill the cleared fields again.
    if (m_mediaTranscriptionBusy) return;
    setMediaTranscriptionSourcePath({});
    setMediaTranscriptionText({});
    setMediaTranscriptionStatusText({});
    setMediaTranscriptionProgress(0);
}

void MediaStudioModel::cancelTranscription() {
    // The run's tool is stopped too; its end then finds the token cancelled and writes nothing.
    if (mediaTranscriptionTask) mediaTranscriptionTask->cancel();
    // With the task gone, writes already queued fail the ownership test and the final callback
    // returns at its first check. Nothing else would lower the busy flag, so it is done here.
    mediaTranscriptionTask.reset();
    setMediaTranscriptionBusy(false);
    setMediaTranscriptionStatusText(localized(u"Transcription annulée."_s, u"Transcription cancelled."_s));
}

void MediaStudioModel::exportTranscription(const QString& chosenPath) {
    if (m_mediaTranscriptionText.isEmpty() || chosenPath.isEmpty()) return;
    QString path = chosenPath;
    // The extension is added, not replaced: "notes.md" becomes "notes.md.txt", while "notes.TXT"
    // is kept.
    if (QFileInfo(path).suffix().toLower() != u"txt"_s) path += u".txt"_s;
    QSaveFile file(path);
    const QByteArray data = m_mediaTranscriptionText.toUtf8();
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed export
    // leaves an existing file as it was. Comparing sizes catches a short write.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        appendLog(localized(u"Erreur export transcription: "_s, u"Transcription export error: "_s) + file.errorString(), true);
        return;
    }
    appendLog(localized(u"Transcription exportée → "_s, u"Transcription exported → "_s) + path);
    Q_EMIT revealRequested(path);
}

}  // namespace velmoras
