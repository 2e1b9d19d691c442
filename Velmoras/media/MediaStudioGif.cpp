// The GIF studio of MediaStudioModel: the source, the draft's fields, the export on the queue.
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaStudioModel.h"

#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/media/engine/GifExport.h"
#include "Velmoras/media/engine/MediaPlacementJournal.h"
#include "Velmoras/media/engine/MediaToolOutputParsing.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace velmoras {

// The namespace qualifier selects the free function of the same name; without it the method would
// call itself without end.
QString MediaStudioModel::sanitizedMediaOutputBaseName(const QString& text) { return velmoras::sanitizedMediaOutputBaseName(text); }

// The videos folder comes from the platform. When it has no answer, "Movies" in the home folder is
// used, giving for example ~/Movies/Velmoras/GIF-Studio. The folder is not created here but in
// startGIFExport().
QString MediaStudioModel::gifStudioOutputDirectory() {
    QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (movies.isEmpty()) movies = QDir::homePath() + u"/Movies"_s;
    return normalizedUserPath(movies + u"/Velmoras/GIF-Studio"_s);
}

// Takes a picked file as the draft's source if the queue is idle and the path is of a video type.
// The draft is copied, changed and set once, so observers do not see a new source beside a
// half-updated draft.
void MediaStudioModel::chooseGIFStudioSource(const QString& pickedPath) {
    if (!queue_ || queue_->mediaQueueBusy()) return;
    const QString path = normalizedUserPath(pickedPath);
    if (path.isEmpty()) return;
    if (mediaAssetTypeOfPath(path) != MediaAssetType::video) {
        appendLog(localized(u"Le fichier doit etre une video."_s, u"The file must be a video."_s), true);
        return;
    }
    MediaGIFDraft draft = m_mediaGIFDraft;
    draft.sourcePath = path;
    // The name is proposed only while the field is blank. A name that was typed, or proposed for
    // an earlier source, is kept.
    if (draft.outputBaseName.trimmed().isEmpty())
        draft.outputBaseName = sanitizedMediaOutputBaseName(QFileInfo(path).completeBaseName());
    setMediaGIFDraft(draft);
}

// Sets one draft field by its name. An unknown field, an unknown preset or a value that is not a
// number leaves the draft as it was. `sourcePath` is not accepted here, because it has to pass the
// checks of chooseGIFStudioSource().
void MediaStudioModel::setGIFDraftValue(const QString& field, const QVariant& value) {
    MediaGIFDraft draft = m_mediaGIFDraft;
    // The numeric conversions write to this flag. They return 0 on bad input such as "abc", and
    // the final test keeps that 0 out of the draft.
    bool ok = true;
    if (field == u"outputBaseName"_s) draft.outputBaseName = value.toString();
    else if (field == u"inPointSeconds"_s) draft.inPointSeconds = value.toDouble(&ok);
    else if (field == u"outPointSeconds"_s) draft.outPointSeconds = value.toDouble(&ok);
    else if (field == u"fps"_s) draft.fps = value.toLongLong(&ok);
    else if (field == u"targetWidth"_s) draft.targetWidth = value.toLongLong(&ok);
    else if (field == u"speed"_s) draft.speed = value.toDouble(&ok);
    else if (field == u"loop"_s) draft.loop = value.toBool();
    else if (field == u"qualityPreset"_s) {
        // The preset travels as its raw value, the same form gifDraftValue() returns, so a value
        // read there can be set here.
        const std::optional<MediaGIFQualityPreset> preset = fromRaw<MediaGIFQualityPreset>(value.toString());
        if (!preset) return;
        draft.qualityPreset = *preset;
    } else {
        return;
    }
    if (ok) setMediaGIFDraft(draft);
}

// The reading side of setGIFDraftValue(), with `sourcePath` in addition. An unknown name gives an
// invalid QVariant.
QVariant MediaStudioModel::gifDraftValue(const QString& field) const {
    const MediaGIFDraft& d = m_mediaGIFDraft;
    if (field == u"sourcePath"_s) return d.sourcePath;
    if (field == u"outputBaseName"_s) return d.outputBaseName;
    if (field == u"inPointSeconds"_s) return d.inPointSeconds;
    if (field == u"outPointSeconds"_s) return d.outPointSeconds;
    if (field == u"fps"_s) return d.fps;
    if (field == u"targetWidth"_s) return d.targetWidth;
    if (field == u"speed"_s) return d.speed;
    if (field == u"loop"_s) return d.loop;
    if (field == u"qualityPreset"_s) return rawValue(d.qualityPreset);
    return {};
}

// Checks the tool, the source and the range, then runs the export on the job pool. All refusals
// come before beginStudioJob(), so they leave the queue untouched. Progress returns through
// applyGIFExportProgress() and the result through finishStudioJob().
void MediaStudioModel::startGIFExport() {
    if (!queue_ || queue_->mediaQueueBusy()) return;
    StudioServices& services = studioServices();
    const std::optional<QString> ffmpeg = services.resolveTool(u"ffmpeg"_s);
    if (!ffmpeg) {
        appendLog(localized(u"FFmpeg embarque introuvable."_s, u"Embedded FFmpeg not found."_s), true);
        return;
    }
    const MediaGIFDraft draft = m_mediaGIFDraft;
    const QString source = normalizedUserPath(draft.sourcePath);
    // The source is checked again although it was checked when chosen: the file may have been
    // moved or deleted since.
    if (source.isEmpty() || !QFileInfo::exists(source)) {
        appendLog(localized(u"Selectionnez une video source valide."_s, u"Select a valid source video."_s), true);
        return;
    }
    if (mediaAssetTypeOfPath(source) != MediaAssetType::video) {
        appendLog(localized(u"Le fichier source doit etre une video."_s, u"The source file must be a video."_s), true);
        return;
    }
    // Used here only as a test of the In/Out range: the settings it builds are dropped, and the
    // exporter receives the draft itself.
    if (!GifExportSettings::fromDraft(draft)) {
        appendLog(localized(u"La plage In/Out est invalide."_s, u"Invalid In/Out range."_s), true);
        return;
    }
    const QString folder = gifStudioOutputDirectory();
    // Creates missing parent folders too, and does nothing when the folder already exists.
    QDir().mkpath(folder);

    MediaQueueItemProgress row = MediaQueueItemProgress::queuedRow(source, MediaAssetType::video);
    // The row shows the source's name with the new extension: "clip.mov" appears as "clip.gif".
    row.fileName = QFileInfo(source).completeBaseName() + u".gif"_s;
    row.detailText = localized(u"En attente"_s, u"Queued"_s);
    const CancellationTokenPtr token = beginStudioJob(MediaManualResultKind::gifStudio, folder,
                                                      localized(u"Preparation GIF Studio\u2026"_s, u"Preparing GIF Studio\u2026"_s), row);

    // The request holds its own copies of the draft, the paths and the quality, so the worker does
    // not read the model's fields while the user edits them.
    GifExporter::Request request{draft, source, folder, *ffmpeg, queue_->mediaQualityPreset()};
    const auto runCommand = services.runCommand;
    const StudioCompletion texts{{u"GIF exporte avec succes."_s, u"GIF exported successfully."_s},
                                 {u"Echec export GIF."_s, u"GIF export failed."_s},
                                 {u"Export GIF annule."_s, u"GIF export cancelled."_s},
                                 localized(u"GIF Studio: export termine."_s, u"GIF Studio: export completed."_s),
                                 localized(u"GIF Studio: export echoue."_s, u"GIF Studio: export failed."_s),
                                 folder};
    const QPointer<MediaStudioModel> self(this);
    // Row 0 is the one just handed to beginStudioJob(), so this has to come after that call.
    queue_->markMediaQueueItemRunning(0);
    Job<MediaOptimizationJobResult>::start(
        jobPool(), this,
        [runCommand, request, token, self](JobContext&) {
            // The exporter is created on the worker and runs its commands through the copied
            // function, which also receives the cancellation token.
            const GifExporter exporter(
                [runCommand](const QString& line, const GifExporter::LineHandler& onLine, const CancellationTokenPtr& cancel) {
                    return runCommand(line, onLine, cancel);
                },
                nullptr, MediaPlacementJournal::standard());
            return JobResult<MediaOptimizationJobResult>::success(
                exporter.run(request, token, [self, token](const QString& detail, std::optional<double> fraction) {
                    // Progress arrives on the worker; the queued call carries it to the model's
                    // thread. `detail` and `fraction` are captured by value because the call runs
                    // after this callback has returned.
                    QMetaObject::invokeMethod(
                        self.data(),
                        [self, token, detail, fraction] {
                            if (self) self->applyGIFExportProgress(token, detail, fraction);
                        },
                        Qt::QueuedConnection);
                }));
        },
        {.onFinished =
             [this, token, texts, request](JobResult<MediaOptimizationJobResult> outcome) {
                 MediaOptimizationJobResult result;
                 if (outcome.ok()) {
                     result = outcome.value();
                 } else {
                     // The job failed without giving a result, so one is put together here.
                     // finishStudioJob() then gets a record with source, types, times and reason
                     // in both cases.
                     result.id = QUuid::createUuid();
                     result.inputPath = request.sourcePath;
                     result.assetType = MediaAssetType::video;
                     result.operationMode = MediaOperationMode::convert;
                     result.targetFormat = MediaOptimizationTargetFormat::gif;
                     // Both times are the same instant, since the real start was lost with the
                     // job's result.
                     result.startedAt = result.finishedAt = QDateTime::currentDateTimeUtc();
                     result.errorMessage = outcome.error().message;
                 }
                 // The log says why too: the failure's line is followed by the row's reason.
                 StudioCompletion done = texts;
                 // A blank reason adds nothing. With the reason "disk full" the English log line
                 // becomes "GIF Studio: export failed. disk full".
                 if (!result.success && result.errorMessage && !result.errorMessage->trimmed().isEmpty())
                     done.loggedFailure += u' ' + result.errorMessage->trimmed();
                 finishStudioJob(token, result, done);
             }});
}

// Runs on the model's thread for each progress report, and drops those that arrive after a
// cancellation or once another job holds the queue.
void MediaStudioModel::applyGIFExportProgress(const CancellationTokenPtr& token, const QString& detail,
                                              std::optional<double> fraction) {
    if (!queue_ || !ownsQueue(token) || token->isCancelled()) return;
    queue_->editMediaQueueItem(0, [&](MediaQueueItemProgress& row) {
        // Progress does not move backwards: at 0.6, a report of 0.4 leaves 0.6. A report without a
        // fraction changes only the text.
        if (fraction) row.progress = std::max(row.progress, *fraction);
        row.detailText = detail;
    });
}

}  // namespace velmoras
