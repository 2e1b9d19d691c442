// The media job queue of MediaModel: the run, its steps, its rows and its progress.
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaQueueRun.h"

#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/media/engine/MediaPlacementJournal.h"
#include "Velmoras/media/engine/MediaToolbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Runs media files through optimization or conversion jobs, one or two at a time, and keeps the
// rows, progress, status and history in step. startMediaQueue builds a run and schedules
// stepMediaQueue; each step starts its jobs, recordMediaQueueStep gathers their results and calls
// the next step, and windDownMediaQueue closes the run. The run object holds the work and the
// model holds what is displayed, so a run that is no longer current can still finish its
// bookkeeping without touching the display. Pause and cancel act through flags and tokens that the
// steps check.
QString rowDetail(MediaQueueItemState state, bool french) {
    switch (state) {
        case MediaQueueItemState::queued: return french ? u"En attente"_s : u"Queued"_s;
        case MediaQueueItemState::running: return french ? u"En cours\u2026"_s : u"Running\u2026"_s;
        case MediaQueueItemState::paused: return french ? u"En pause"_s : u"Paused"_s;
        case MediaQueueItemState::done: return french ? u"Termine"_s : u"Done"_s;
        case MediaQueueItemState::failed: return french ? u"Echec"_s : u"Failed"_s;
        case MediaQueueItemState::cancelled: return french ? u"Annule"_s : u"Cancelled"_s;
    }
    return {};
}

// Open means the row has no final state yet; cancelOpenMediaQueueRows turns just these rows to
// cancelled.
bool isOpen(MediaQueueItemState state) {
    return state == MediaQueueItemState::queued || state == MediaQueueItemState::running || state == MediaQueueItemState::paused;
}

// The folder a local run's history row shows: the run's own folder is gone once it ends, so the
// nearest folder holding every file the run left (its results, or its inputs when none came
// out); the first file's folder when they share no folder below the root.
QString resultsFolder(const MediaJobResultList& results) {
    QStringList files;
    for (const MediaOptimizationJobResult& result : results)
        if (result.success && !result.outputPath.isEmpty()) files << result.outputPath;
    if (files.isEmpty())
        for (const MediaOptimizationJobResult& result : results) files << result.inputPath;
    if (files.isEmpty()) return {};
    const QString first = QFileInfo(files.first()).absolutePath();
    // The candidate starts as the first file's folder and climbs until it holds each file's
    // folder. For /a/b/x.jpg and /a/c/y.jpg it goes from /a/b to /a, and /a is returned.
    QString common = first;
    for (const QString& file : std::as_const(files)) {
        const QString folder = QFileInfo(file).absolutePath();
        // The added slash makes the match stop at whole folder names, so /a/bc is not taken as
        // lying inside /a/b. The test for the root ends the climb, as the root has no parent to go
        // to.
        while (common != u"/"_s && folder != common && !folder.startsWith(common + u'/'))
            common = QFileInfo(common).path();
    }
    return common == u"/"_s ? first : common;
}

// Why the start-up settlement left a recorded folder where it is (French, English), before its path.
std::pair<QString, QString> keptFolderTexts(MediaPlacementJournal::Settled::FolderLeft reason) {
    using FolderLeft = MediaPlacementJournal::Settled::FolderLeft;
    switch (reason) {
        case FolderLeft::outsideOutputRoot:
            return {u"Dossier de travail hors du dossier de sortie des médias ignoré : "_s,
                    u"Work folder outside the media output root ignored: "_s};
        case FolderLeft::untoldByAnOlderRecord:
            return {u"Laissé en place (un journal plus ancien ne le distingue pas d'un dossier recréé) : "_s,
                    u"Left in place (an older journal cannot tell it from a folder made again): "_s};
        // The caller asks for a text only when a folder was kept, so the case for no is here to
        // complete the switch.
        case FolderLeft::notTheRecorded:
        case FolderLeft::no: break;
    }
    return {u"Laissé en place (n'est plus le dossier de la tâche interrompue) : "_s,
            u"Left in place (no longer the folder of the interrupted job): "_s};
}

}  // namespace

// Replaces the whole set. A service left empty here is filled with the standard one when
// queueServices is next called.
void MediaModel::setQueueServices(QueueServices services) { queueServices_ = std::move(services); }

// Settles on the job pool what interrupted jobs left in the journal, then reports each item in the
// log. An empty path means the default journal, and nothing is logged when there was nothing to
// settle.
void MediaModel::settleUnfinishedPlacements(const QString& journalPath) {
    const QString path = journalPath.isEmpty() ? MediaPlacementJournal::defaultPath() : journalPath;
    // Work folders are taken only inside the output root the runs use.
    const QString outputRoot =
        queueServices_.locations
            ? queueServices_.locations->outputRoot()
            : MediaOutputLocations(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).outputRoot();
    const QPointer<MediaModel> self(this);
    jobPool().submit(CancellationToken::create(), [self, path, outputRoot] {
        const QList<MediaPlacementJournal::Settled> settled = MediaPlacementJournal::settleUnfinished(path, outputRoot);
        if (settled.isEmpty()) return;
        // The log belongs to the model, so the report is queued to the model's thread instead of
        // being written from the worker.
        QMetaObject::invokeMethod(
            self.data(),
            [self, settled] {
                // The model can be destroyed between the queuing and this call.
                if (!self) return;
                using Outcome = MediaPlacementJournal::Settled::Outcome;
                using FolderLeft = MediaPlacementJournal::Settled::FolderLeft;
                for (const MediaPlacementJournal::Settled& item : settled) {
                    if (!item.workFolder.isEmpty())
                        self->appendLog(self->localized(u"Dossier de travail d'une tâche interrompue supprimé : "_s,
                                                        u"Work folder of an interrupted job removed: "_s) +
                                        item.workFolder);
                    if (item.keptBecause != FolderLeft::no) {
                        const auto [french, english] = keptFolderTexts(item.keptBecause);
                        self->appendLog(self->localized(french, english) + item.keptFolder, true);
                        // The line about the kept folder stands in for the outcome line of the
                        // same item.
                        continue;
                    }
                    switch (item.outcome) {
                        case Outcome::placed:
                            self->appendLog(self->localized(u"Fichier optimisé remis à la place de l'original après une interruption : "_s,
                                                            u"Optimized file put in place of its original after an interruption: "_s) +
                                            item.original);
                            break;
                        case Outcome::removed:
                            self->appendLog(item.folder ? self->localized(u"Dossier inachevé supprimé après une interruption : "_s,
                                                                          u"Unfinished folder removed after an interruption: "_s) +
                                                              item.temporary
                                                        : self->localized(u"Fichier inachevé supprimé après une interruption : "_s,
                                                                          u"Unfinished file removed after an interruption: "_s) +
                                                              item.temporary);
                            break;
                        case Outcome::leftAlone:
                            self->appendLog(self->localized(u"Fichier d'une tâche interrompue laissé en place : "_s,
                                                            u"File of an interrupted job left in place: "_s) +
                                                item.temporary + u" ("_s + item.reason + u')',
                                            true);
                            break;
                        // The removal was already logged above through workFolder.
                        case Outcome::workFolderOnly: break;
                    }
                }
            },
            Qt::QueuedConnection);
    });
}

// Fills each missing service on first use and leaves those already set, so services given through
// setQueueServices take precedence one by one.
MediaModel::QueueServices& MediaModel::queueServices() {
    if (!queueServices_.runMediaJob) {
        QPointer<MediaModel> self(this);
        const auto log = [self](const QString& line, bool isError) {
            // Tool output can arrive on a job thread; going through the application object brings
            // the line to the main thread, where the model is checked before it is used.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [self, line, isError] {
                if (self) self->appendLog(line, isError);
            });
        };
        std::shared_ptr<const MediaToolbox> tools = MediaToolbox::standard(ShellExecutor::shared(), log);
        auto runner = std::make_shared<MediaJobRunner>(MediaJobRunner::standardSetup(tools));
        // The lambda shares ownership of the runner, so a job holding a copy of it keeps the
        // runner alive even if the services are replaced meanwhile.
        queueServices_.runMediaJob = [runner](const MediaJobRequest& request, const CancellationTokenPtr& cancel) {
            return runner->runMediaJob(request, cancel);
        };
    }
    if (!queueServices_.locations)
        queueServices_.locations = std::make_shared<MediaOutputLocations>(
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (!queueServices_.systemLoad) queueServices_.systemLoad = &SystemLoadInfo::current();
    return queueServices_;
}

// Same pattern as queueServices: only the empty entries get a default, so a replaced one is kept.
MediaModel::VideoURLServices& MediaModel::videoURLServices() {
    VideoURLServices& s = videoURLServices_;
    if (!s.downloadVideoURL)
        s.downloadVideoURL = [run = standardVideoURLCommandRunner()](const VideoURLDownloadRequest& request,
                                                                     const CancellationTokenPtr& cancel, const LineHandler& onLine) {
            return downloadVideoURLJob(request, run, onLine, cancel);
        };
    if (!s.resolveTool) s.resolveTool = [](const QString& name) { return ShellExecutor::shared().resolveToolPath(name); };
    if (!s.videoURLOutputFolder)
        s.videoURLOutputFolder = [](MediaVideoURLOutputKind kind) {
            const auto location = kind == MediaVideoURLOutputKind::audio ? QStandardPaths::MusicLocation : QStandardPaths::MoviesLocation;
            return videoURLOutputFolder(kind, QStandardPaths::writableLocation(location), QDir::homePath());
        };
    return s;
}

// Gives 1 or 2. Low power mode, serious or critical heat, or fewer than 8 active processors each
// bring it down to 1; a cool machine with 8 processors gets 2.
int MediaModel::recommendedMediaQueueConcurrency(const SystemLoadInfo& load) {
    if (load.isLowPowerModeEnabled()) return 1;
    const SystemLoadInfo::ThermalState thermal = load.thermalState();
    if (thermal == SystemLoadInfo::ThermalState::serious || thermal == SystemLoadInfo::ThermalState::critical) return 1;
    if (load.activeProcessorCount() < 8) return 1;
    return 2;
}

// Reads the system load directly when no service was set, because this const method cannot fill
// the services itself.
int MediaModel::recommendedMediaQueueConcurrency() const {
    return recommendedMediaQueueConcurrency(queueServices_.systemLoad ? *queueServices_.systemLoad : SystemLoadInfo::current());
}

// Filters the paths, prepares the display and the run, then leaves the first step to a later turn
// of the main loop. Duplicates are compared after normalization, so two spellings that normalize
// to one path give one job.
void MediaModel::startMediaQueue(const QStringList& paths, MediaOperationMode mode, const TargetFormatByPath& targets) {
    if (m_mediaQueueBusy) return;
    if (paths.isEmpty()) {
        appendLog(localized(u"Aucun fichier selectionne."_s, u"No file selected."_s), true);
        return;
    }
    QStringList kept;
    for (const QString& raw : paths) {
        const QString path = normalizedUserPath(raw);
        if (path.isEmpty() || kept.contains(path)) continue;
        if (!QFileInfo::exists(path) || mediaAssetTypeOfPath(path) == MediaAssetType::other) continue;
        kept << path;
    }
    // A path listed twice and missing files are both dropped before the check.
    if (kept.isEmpty()) {
        appendLog(localized(u"Aucun fichier media supporte detecte."_s, u"No supported media file detected."_s), true);
        return;
    }
    QueueServices& services = queueServices();
    // Resets the counters and marks the queue busy before the rows are set, so the rows of the
    // last run are not counted in the new one.
    beginMediaQueueRun(localized(u"Preparation de la file\u2026"_s, u"Preparing queue\u2026"_s), int(kept.size()));
    const bool french = currentLanguageCode() == u"fr"_s;
    MediaQueueItemList rows;
    for (const QString& path : kept) {
        MediaQueueItemProgress row = MediaQueueItemProgress::queuedRow(path, mediaAssetTypeOfPath(path));
        row.detailText = rowDetail(MediaQueueItemState::queued, french);
        rows << row;
    }
    // Rows and run->paths are built from the same list in the same order; the steps rely on this
    // and use one index for both.
    setMediaQueueItems(rows);
    mediaQueueItemStartDates.clear();
    // Measured once per run: a change in load or heat while the run is going does not alter the
    // number of jobs per step.
    mediaQueueTargetConcurrency = recommendedMediaQueueConcurrency();

    auto run = std::make_shared<QueueRun>();
    run->generation = ++queueGeneration_;
    run->paths = kept;
    run->runFolder = services.locations->makeMediaRunFolder(QDateTime::currentDateTime());
    run->mode = mode;
    // The run keeps its own copy of the preset, targets and settings, so edits made in the model
    // during the run do not affect files still waiting.
    run->preset = m_mediaQualityPreset;
    run->targets = targets;
    run->defaultTarget = mode == MediaOperationMode::convert ? m_mediaTargetFormat : MediaOptimizationTargetFormat::keepOriginal;
    run->settingsByPath = m_mediaManualAdvancedSettingsByPath;
    run->globalSettings = m_mediaAdvancedSettings;
    run->french = french;
    run->task = CancellationToken::create();
    setMediaOutputRoot(run->runFolder);
    queueRun_ = run;
    mediaQueueTask = run->task;
    startMediaQueueProgressTask(int(kept.size()));
    QPointer<MediaModel> self(this);
    onNextMainTurn(this, [self, run] {
        if (self) self->stepMediaQueue(run);
    });
}

// Takes the run one step further or ends it. It can be called at any time, as resumeMediaQueue and
// cancelMediaQueue do: the checks at the top make a call that comes too early or too late do
// nothing.
void MediaModel::stepMediaQueue(const std::shared_ptr<QueueRun>& run) {
    if (run->isVideoURL) {
        stepVideoURLQueue(run);
        return;
    }
    // Non-empty stepResults means jobs are still out. Without this check, resuming during a step
    // would start the same files a second time.
    if (run->isMerge || run->windingDown || !run->stepResults.isEmpty()) return;
    const int n = int(run->paths.size());
    // Tested before the pause, so a cancelled run winds down even if it was paused.
    if (run->task->isCancelled() || run->next >= n) {
        windDownMediaQueue(run);
        return;
    }
    // A paused run takes its next step when it resumes.
    if (isCurrentRun(run) && m_mediaQueuePaused) return;
    const int i = run->next;
    // A pair needs both a second file and a concurrency of 2. Five files at concurrency 2 run as
    // 2, 2 and 1.
    const int count = (i + 1 < n && mediaQueueTargetConcurrency >= 2) ? 2 : 1;
    run->stepStart = i;
    // Sized before any job starts: each job fills its own slot j, and the size tells
    // recordMediaQueueStep how many results to wait for.
    run->stepResults = QList<std::optional<MediaOptimizationJobResult>>(count);
    run->jobTokens.clear();
    const QString k = QString::number(std::min(i + 1, n));
    const QString total = QString::number(n);
    setMediaQueueStatusText(localized(u"Traitement "_s + k + u'/' + total + u"\u2026"_s,
                                      u"Processing "_s + k + u'/' + total + u"\u2026"_s));
    for (int j = 0; j < count; ++j) {
        const int index = i + j;
        markMediaQueueItemRunning(index);
        const QString path = run->paths.at(index);
        MediaJobRequest request{path,
                                run->runFolder,
                                run->mode,
                                run->preset,
                                run->targets.value(path, run->defaultTarget),
                                run->settingsByPath.value(path, run->globalSettings),
                                run->french};
        // Each job has its own token, kept in the run so that cancelMediaQueue can reach the jobs
        // under way.
        const CancellationTokenPtr token = CancellationToken::create();
        run->jobTokens << token;
        const auto runJob = queueServices().runMediaJob;
        Job<MediaOptimizationJobResult>::start(
            jobPool(), this,
            [runJob, request, token](JobContext&) { return JobResult<MediaOptimizationJobResult>::success(runJob(request, token)); },
            {.onFinished =
                 [this, run, j, request](JobResult<MediaOptimizationJobResult> outcome) {
                     MediaOptimizationJobResult result;
                     if (outcome.ok()) {
                         result = outcome.value();
                     } else {
                         // A job that ended without a value still needs a result, or the step
                         // would never complete. Output path and size are set to those of the
                         // input, so the failure shows no change in size.
                         result.id = QUuid::createUuid();
                         result.inputPath = request.inputPath;
                         result.outputPath = request.inputPath;
                         result.assetType = mediaAssetTypeOfPath(request.inputPath);
                         result.originalBytes = QFileInfo(request.inputPath).size();
                         result.optimizedBytes = result.originalBytes;
                         result.operationMode = request.mode;
                         result.preset = request.preset;
                         result.startedAt = result.finishedAt = QDateTime::currentDateTimeUtc();
                         result.errorMessage = outcome.error().message;
                     }
                     run->stepResults[j] = result;
                     recordMediaQueueStep(run);
                 }});
    }
}

// Called after each job of a step; it does nothing until the last slot is filled, so a pair moves
// on only when its slower job is done.
void MediaModel::recordMediaQueueStep(const std::shared_ptr<QueueRun>& run) {
    for (const auto& slot : run->stepResults)
        if (!slot) return;
    // Both jobs of a pair are recorded together, in index order.
    for (int j = 0; j < run->stepResults.size(); ++j) {
        const MediaOptimizationJobResult& result = *run->stepResults[j];
        run->results << result;
        // The run's own counters grow even when it is no longer current, because the history and
        // the log use them at the end.
        if (result.success)
            ++run->successes;
        else
            ++run->failures;
        if (isCurrentRun(run)) {
            setMediaQueueCompletedJobs(run->successes + run->failures);
            setMediaQueueFailedJobs(run->failures);
            markMediaQueueItemFinished(run->stepStart + j, result);
        }
    }
    // Steps past the files just recorded: a pair that began at index 2 sets next to 4.
    run->next = run->stepStart + int(run->stepResults.size());
    // Must be emptied before stepMediaQueue is called, which would otherwise take the step as
    // still in flight and return.
    run->stepResults.clear();
    run->jobTokens.clear();
    if (isCurrentRun(run)) updateMediaQueueOverallProgress(int(run->paths.size()));
    stepMediaQueue(run);
}

// Ends a media or URL run after its last step or after a cancel. The windingDown flag lets it
// happen once, however many late calls arrive.
void MediaModel::windDownMediaQueue(const std::shared_ptr<QueueRun>& run) {
    if (run->windingDown) return;
    run->windingDown = true;
    const bool cancelled = run->task->isCancelled();
    const bool current = isCurrentRun(run);
    const QString successes = QString::number(run->successes);
    const QString failures = QString::number(run->failures);
    const QString counts = u": "_s + successes + u" succes, "_s + failures + u" echec(s)."_s;
    const QString englishCounts = u": "_s + successes + u" success, "_s + failures + u" failed."_s;
    // The status line under the card is written with its accents; a download run names itself.
    const QString accentedCounts = u": "_s + successes + u" succès, "_s + failures + u" échec(s)."_s;
    const bool url = run->isVideoURL;
    // Only the current run may release the queue and change the status; a newer run may already be
    // using them.
    if (current) {
        releaseMediaQueue(run->results);
        if (cancelled) {
            cancelOpenMediaQueueRows();
            if (url)
                setMediaQueueEndStatus(u"Extraction vidéo URL annulée."_s, u"URL video extraction cancelled."_s);
            else
                setMediaQueueEndStatus(u"Optimisation annulée."_s, u"Optimization cancelled."_s);
        } else {
            // The bar falls to 0 only when there were failures and no success. A mixed run, such
            // as 3 done and 1 failed, still ends full.
            setMediaQueueProgress(run->failures >= 1 && run->successes == 0 ? 0 : 1);
            if (url)
                setMediaQueueEndStatus(run->frenchTitle + u" terminée"_s + accentedCounts, run->englishTitle + u" done"_s + englishCounts);
            else
                setMediaQueueEndStatus(u"Terminé"_s + accentedCounts, u"Done"_s + englishCounts);
            setMediaShowResults(true);
        }
    }
    // Written for cancelled runs too, with the files that were recorded before the end.
    recordMediaHistory(*run, url ? run->urlRequest.outputFolder : resultsFolder(run->results));
    appendLog(url ? localized(run->frenchTitle + u" terminée"_s + accentedCounts, run->englishTitle + u" completed"_s + englishCounts)
                  : localized(u"Optimisation medias terminee"_s + counts, u"Media optimization completed"_s + englishCounts),
              run->failures >= 1);
    if (url) {
        // Only the links that came down leave the list; the failed ones stay to be tried again,
        // and the other tools' files are not this run's.
        if (current && !cancelled) {
            QSet<QString> downloaded;
            // Results and links match by position; the loop stops at the shorter list so that
            // neither is read past its end.
            for (qsizetype i = 0; i < run->results.size() && i < run->urlJobs.size(); ++i)
                if (run->results.at(i).success) downloaded.insert(run->urlJobs.at(i).id);
            video_.dropVideoURLJobs(downloaded);
        }
        if (current) queueRun_.reset();
        // A URL run leaves here, before the workspace is cleared and before the run folder used by
        // local files is handled.
        return;
    }
    // A cancelled run keeps the selection, so it can be started again.
    if (current && !cancelled) clearMediaWorkspace();
    // Only this run's own folder goes; another run's stays.
    queueServices().locations->finishMediaRun(run->runFolder);
    if (current) {
        // The output root is cleared when it points into the working folders, which do not outlast
        // the run; a folder elsewhere stays set.
        if (queueServices().locations->isInsideMediaOutputRoot(m_mediaOutputRoot) || m_mediaOutputRoot == run->runFolder)
            setMediaOutputRoot({});
        queueRun_.reset();
    }
}

// Remembers the final text in both languages, so mediaQueueStatusTextIn can give it in the other
// one after a language change.
void MediaModel::setMediaQueueEndStatus(const QString& french, const QString& english) {
    endStatus_ = StatusPair{french, english};
    setMediaQueueStatusText(localized(french, english));
}

QString MediaModel::mediaQueueStatusTextIn(bool french) const {
    // The pair is used only while the status still shows one of its two texts. Once another status
    // has replaced it, that text is returned as it is, in the language it was written in.
    if (endStatus_ && (m_mediaQueueStatusText == endStatus_->french || m_mediaQueueStatusText == endStatus_->english))
        return french ? endStatus_->french : endStatus_->english;
    return m_mediaQueueStatusText;
}

void MediaModel::setMediaQueueItem(int index, const MediaQueueItemProgress& row) {
    // A row equal to the current one emits no signal, so the frequent progress updates notify only
    // about real changes.
    if (index < 0 || index >= m_mediaQueueItems.size() || m_mediaQueueItems.at(index) == row) return;
    m_mediaQueueItems[index] = row;
    Q_EMIT mediaQueueItemChanged(index);
}

void MediaModel::editMediaQueueItem(int index, const std::function<void(MediaQueueItemProgress&)>& edit) {
    if (index < 0 || index >= m_mediaQueueItems.size()) return;
    // The edit works on a copy: changed in place, the row would compare equal in setMediaQueueItem
    // and no signal would go out.
    MediaQueueItemProgress row = m_mediaQueueItems.at(index);
    edit(row);
    setMediaQueueItem(index, row);
}

// Changes the state and its text together and leaves progress and times as they were, so a paused
// row keeps its bar.
void MediaModel::setRowState(int index, MediaQueueItemState state) {
    const QString detail = rowDetail(state, currentLanguageCode() == u"fr"_s);
    editMediaQueueItem(index, [&](MediaQueueItemProgress& row) {
        row.state = state;
        row.detailText = detail;
    });
}

// Holds back the next step and marks the running rows as paused. The job tokens are not touched,
// so jobs already started go on and their results are recorded as usual.
void MediaModel::pauseMediaQueue() {
    if (!m_mediaQueueBusy) return;
    setMediaQueuePaused(true);
    setMediaQueueStatusText(localized(u"File en pause\u2026"_s, u"Queue paused\u2026"_s));
    for (int i = 0; i < m_mediaQueueItems.size(); ++i)
        if (m_mediaQueueItems.at(i).state == MediaQueueItemState::running) setRowState(i, MediaQueueItemState::paused);
}

void MediaModel::resumeMediaQueue() {
    if (!m_mediaQueueBusy) return;
    // The flag has to be down before the step below runs, or stepMediaQueue would return at its
    // pause check.
    setMediaQueuePaused(false);
    for (int i = 0; i < m_mediaQueueItems.size(); ++i) {
        if (m_mediaQueueItems.at(i).state != MediaQueueItemState::paused) continue;
        setRowState(i, MediaQueueItemState::running);
        const QString id = m_mediaQueueItems.at(i).id;
        // An existing start date is kept, so the time spent in pause counts in the row's elapsed
        // time: 20 s of work, 30 s of pause and 10 s more give 60 s.
        if (!mediaQueueItemStartDates.contains(id)) mediaQueueItemStartDates.insert(id, QDateTime::currentDateTimeUtc());
    }
    if (const std::shared_ptr<QueueRun> run = queueRun_) {
        QPointer<MediaModel> self(this);
        // Needed when the last step ended during the pause and nothing else would start the next
        // one. If jobs are still out, the call returns at once.
        onNextMainTurn(this, [self, run] {
            if (self) self->stepMediaQueue(run);
        });
    }
}

// Frees the queue for the user at once, while the run itself may still be waiting for its jobs to
// stop. Those jobs report back through recordMediaQueueStep, and the step after it sees the
// cancelled task and winds the run down.
void MediaModel::cancelMediaQueue() {
    if (!m_mediaQueueBusy) return;
    const std::shared_ptr<QueueRun> run = queueRun_;
    // There may be a busy queue without a run object, so the run is tested before its tokens are
    // used.
    if (run) {
        run->task->cancel();
        // Each job's own process group: every tool of the run stops, nothing else.
        for (const CancellationTokenPtr& token : run->jobTokens) token->cancel();
    }
    // A studio job holds the queue by its task alone: cancelling it stops its tool.
    if (mediaQueueTask) mediaQueueTask->cancel();
    mediaQueueTask.reset();
    if (progressTimer_) progressTimer_->stop();
    cancelAndClear(mediaQueueProgressTask);
    setMediaQueueBusy(false);
    setMediaQueuePaused(false);
    setMediaQueueProgress(std::max(0.0, m_mediaQueueProgress));
    setMediaQueueEndStatus(u"Optimisation annulée."_s, u"Optimization cancelled."_s);
    setMediaQueueEtaSeconds(std::nullopt);
    // Rows already done or failed keep their state; queued, running and paused ones become
    // cancelled.
    cancelOpenMediaQueueRows();
    // Nothing in flight: the run winds down at once.
    if (run && run->stepResults.isEmpty()) {
        QPointer<MediaModel> self(this);
        onNextMainTurn(this, [self, run] {
            if (self) self->stepMediaQueue(run);
        });
    }
}

void MediaModel::markMediaQueueItemRunning(int index) {
    if (index < 0 || index >= m_mediaQueueItems.size()) return;
    MediaQueueItemProgress row = m_mediaQueueItems.at(index);
    row.state = MediaQueueItemState::running;
    row.detailText = rowDetail(row.state, currentLanguageCode() == u"fr"_s);
    // The floor of 0.02 gives a started row a visible bar straight away.
    row.progress = std::max(row.progress, 0.02);
    row.etaSeconds = std::nullopt;
    mediaQueueItemStartDates.insert(row.id, QDateTime::currentDateTimeUtc());
    setMediaQueueItem(index, row);
}

// Closes a row as done or failed. The bar is full in both cases; the state tells them apart.
void MediaModel::markMediaQueueItemFinished(int index, const MediaOptimizationJobResult& result) {
    if (index < 0 || index >= m_mediaQueueItems.size()) return;
    MediaQueueItemProgress row = m_mediaQueueItems.at(index);
    qint64 elapsed = 0;
    // The recorded start is preferred. Without one, the result's own times are used in whole
    // seconds, so 2500 ms gives 2. The lower bound of 0 covers a clock set back during the job.
    if (const auto it = mediaQueueItemStartDates.constFind(row.id); it != mediaQueueItemStartDates.cend())
        elapsed = std::max<qint64>(0, it->secsTo(QDateTime::currentDateTimeUtc()));
    else
        elapsed = std::max<qint64>(0, result.startedAt.msecsTo(result.finishedAt) / 1000);
    row.elapsedSeconds = elapsed;
    row.etaSeconds = 0;
    row.progress = 1;
    row.state = result.success ? MediaQueueItemState::done : MediaQueueItemState::failed;
    row.detailText = rowDetail(row.state, currentLanguageCode() == u"fr"_s);
    mediaQueueItemStartDates.remove(row.id);
    setMediaQueueItem(index, row);
}

// Starts the timer that moves the progress between results. One timer is reused from run to run,
// with a new token each time.
void MediaModel::startMediaQueueProgressTask(int jobCount) {
    cancelAndClear(mediaQueueProgressTask);
    if (!progressTimer_) {
        progressTimer_ = new QTimer(this);
        progressTimer_->setSingleShot(false);
    }
    progressTimer_->stop();
    // Drops the handler of the previous run, which would otherwise also fire with its old token
    // and job count.
    progressTimer_->disconnect();
    mediaQueueProgressTask = CancellationToken::create();
    const CancellationTokenPtr token = mediaQueueProgressTask;
    connect(progressTimer_, &QTimer::timeout, this, [this, token, jobCount] {
        // A tick that comes after a cancel or the end of the run stops the timer instead of
        // updating the display.
        if (token->isCancelled() || !m_mediaQueueBusy) {
            progressTimer_->stop();
            return;
        }
        tickMediaQueueProgress(jobCount);
    });
    progressTimer_->start(progressTickMs);
}

void MediaModel::tickMediaQueueProgress(int jobCount) {
    if (!m_mediaQueueBusy) return;
    // Counts ticks, not clock time, and also goes on during a pause.
    setMediaQueueElapsedSeconds(m_mediaQueueElapsedSeconds + 1);
    if (!m_mediaQueuePaused) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Only the running rows change, each on its own.
        for (int i = 0; i < m_mediaQueueItems.size(); ++i) {
            if (m_mediaQueueItems.at(i).state != MediaQueueItemState::running) continue;
            editMediaQueueItem(i, [&](MediaQueueItemProgress& row) {
                const QDateTime start = mediaQueueItemStartDates.value(row.id, now);
                const qint64 t = std::max<qint64>(0, start.secsTo(now));
                // The tools' real progress is not read here: the bar follows a curve of time that
                // slows down and stops at 0.92. After 10 s it gives about 0.43, and the cap is
                // reached after about 46 s.
                const double p = std::min(1.0 - std::exp(-double(t) / 18.0), 0.92);
                row.elapsedSeconds = t;
                // Never moves a row back, so the 0.02 set at the start holds until the curve
                // passes it.
                row.progress = std::max(p, row.progress);
                // The remaining time is the estimated total less the time spent: at 10 s, 10 /
                // 0.426 gives 23, so 13 s remain. Below 0.08 the estimate would be too rough, and
                // none is shown.
                row.etaSeconds = p > 0.08 ? std::optional<qint64>(
                                                std::max<qint64>(qint64(std::trunc(double(t) / std::max(p, 0.1))) - t, 0))
                                          : std::nullopt;
            });
        }
    }
    updateMediaQueueOverallProgress(jobCount);
}

// Combines finished jobs with the partial progress of running and paused rows. With 4 jobs, 1
// finished and one row at 0.5, the bar stands at 1.5 / 4 = 0.375.
void MediaModel::updateMediaQueueOverallProgress(int totalJobs) {
    if (totalJobs < 1) {
        setMediaQueueProgress(0);
        setMediaQueueEtaSeconds(std::nullopt);
        return;
    }
    const int completed = m_mediaQueueCompletedJobs;
    double partial = 0;
    for (const MediaQueueItemProgress& row : m_mediaQueueItems)
        if (row.state == MediaQueueItemState::running || row.state == MediaQueueItemState::paused) partial += row.progress;
    // Kept between 0.01 and 0.995: a full bar is set only by the code that ends a run.
    setMediaQueueProgress(std::clamp((double(completed) + partial) / double(totalJobs), 0.01, 0.995));
    // The estimate rests on the average time per finished job, so there is none before the first.
    if (completed < 1) {
        setMediaQueueEtaSeconds(std::nullopt);
        return;
    }
    const int remaining = totalJobs - completed;
    if (remaining < 1) {
        setMediaQueueEtaSeconds(0);
        return;
    }
    // Whole-number average, at least 1 s. With 30 s elapsed and 2 of 5 jobs finished, that is 15 s
    // per job and 45 s for the 3 remaining.
    const int perJob = std::max(m_mediaQueueElapsedSeconds / completed, 1);
    setMediaQueueEtaSeconds(remaining * perJob);
}

void MediaModel::prependMediaHistory(const MediaOptimizationHistoryEntry& entry) {
    MediaHistoryList history = video_.mediaHistory();
    history.prepend(entry);
    video_.setMediaHistory(history);
}

// Clears the results of earlier runs and sets the counters for a new one. The callers check the
// busy flag first, as this method resets the display without asking.
void MediaModel::beginMediaQueueRun(const QString& statusText, int totalJobs) {
    setMediaShowResults(false);
    setMediaShowPDFMergeResult(false);
    setMediaLastPDFMergeResult(std::nullopt);
    setMediaManualResultKind(std::nullopt);
    studio_.setMediaLastIconPackResult(std::nullopt);
    video_.setMediaVideoURLQueueJobsByID({});
    setMediaQueueBusy(true);
    setMediaQueuePaused(false);
    setMediaQueueProgress(0.01);
    setMediaQueueStatusText(statusText);
    setMediaQueueTotalJobs(totalJobs);
    setMediaQueueCompletedJobs(0);
    setMediaQueueFailedJobs(0);
    setMediaQueueStartDate(QDateTime::currentDateTimeUtc());
    setMediaQueueElapsedSeconds(0);
    setMediaQueueEtaSeconds(std::nullopt);
    setMediaLastResults({});
}

// Stops the timer and frees the queue but leaves status, rows and queueRun_ to the caller, which
// sets the end status and resets the run afterwards.
void MediaModel::releaseMediaQueue(const MediaJobResultList& results) {
    if (progressTimer_) progressTimer_->stop();
    cancelAndClear(mediaQueueProgressTask);
    setMediaLastResults(results);
    setMediaQueueBusy(false);
    setMediaQueuePaused(false);
    mediaQueueTask.reset();
    setMediaQueueEtaSeconds(std::nullopt);
}

void MediaModel::cancelOpenMediaQueueRows() {
    for (int i = 0; i < m_mediaQueueItems.size(); ++i)
        if (isOpen(m_mediaQueueItems.at(i).state)) setRowState(i, MediaQueueItemState::cancelled);
}

void MediaModel::recordMediaHistory(const QueueRun& run, const QString& outputRoot) {
    // A run cancelled before any job was recorded leaves no history entry.
    if (run.results.isEmpty()) return;
    // "Saved" figures count the files that were done: a failed file saved nothing.
    MediaOptimizationHistoryEntry entry;
    entry.id = QUuid::createUuid();
    entry.createdAt = QDateTime::currentDateTimeUtc();
    entry.outputRoot = outputRoot;
    entry.operationMode = run.isVideoURL ? MediaOperationMode::convert : run.mode;
    entry.preset = run.preset;
    entry.successCount = run.successes;
    entry.failureCount = run.failures;
    for (const MediaOptimizationJobResult& result : run.results) {
        // The failed file still counts in failureCount. With one file going from 10 MB to 6 MB and
        // a failed one of 5 MB, the totals are 10 and 6.
        if (!result.success) continue;
        entry.totalOriginalBytes += result.originalBytes;
        entry.totalOptimizedBytes += result.optimizedBytes;
    }
    prependMediaHistory(entry);
}

// Empties the selection together with the choices, estimates and analyses that belong to it, so
// nothing kept per path outlives the files it describes.
void MediaModel::clearMediaWorkspace() {
    setMediaSelectedInputFiles({});
    setMediaManualSelectedPaths({});
    setMediaManualTargetFormatsByPath({});
    setMediaManualAdvancedSettingsByPath({});
    setMediaManualEstimatedBytesByPath({});
    setMediaManualOriginalBytesByPath({});
    setMediaSelectedSuggestions({});
    setMediaScanSuggestions({});
    video_.setMediaFileAnalyses({});
    video_.setMediaAnalyzingPaths({});
    // An analysis still under way concerns files that have just left the selection, so it is
    // cancelled as well.
    cancelAndClear(mediaAnalysisTask);
    video_.dropVideoURLJobs();
}

}  // namespace velmoras
