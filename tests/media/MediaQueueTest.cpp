/*
 * Drives the media queue from start to wind-down with jobs that block until the test lets them go,
 * so that the states in between can be checked. The model calls the installed job function off the
 * test thread, and GatedJobs, guarded by one mutex, is where the two sides meet: a job records its
 * start and waits, then the test releases its path and polls for the model to catch up. A
 * cancelled run stops being busy at once but writes its history entry later, so tests wait for
 * that entry to see its real end. Other tests skip the run and set rows, start dates and counters
 * by hand to check the arithmetic.
 */
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/engine/MediaJobRunner.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>
#include <QWaitCondition>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using namespace Qt::StringLiterals;
using namespace velmoras;
using State = MediaQueueItemState;

namespace {

// The defaults describe a machine that allows two jobs at a time. The model is given a pointer to
// this object, so a test changes the fields before it starts a run.
class FakeLoad final : public SystemLoadInfo {
public:
    bool lowPower = false;
    ThermalState thermal = ThermalState::nominal;
    int processors = 8;
    bool isLowPowerModeEnabled() const override { return lowPower; }
    ThermalState thermalState() const override { return thermal; }
    int activeProcessorCount() const override { return processors; }
};

// Jobs that wait until the test lets them finish (or their tool is stopped).
class GatedJobs {
public:
    // Holds the lock throughout, but waiting on the condition gives it up, so several jobs can be
    // blocked in here together. Cancelling a token does not wake the condition. The 20 ms limit on
    // each wait is what lets a blocked job notice its cancellation.
    MediaOptimizationJobResult run(const MediaJobRequest& request, const CancellationTokenPtr& cancel) {
        QMutexLocker lock(&mutex_);
        // Recorded before the wait, so a test can see that a job is in flight while it is still
        // blocked.
        started_ << request.inputPath;
        ++running_;
        // Keeps the highest number of jobs ever blocked at the same moment, which shows whether
        // they ran in pairs or one by one.
        maxRunning_ = std::max(maxRunning_, running_);
        while (!releaseAll_ && !released_.contains(request.inputPath) && !cancel->isCancelled()) changed_.wait(&mutex_, 20);
        --running_;
        MediaOptimizationJobResult r;
        r.id = QUuid::createUuid();
        r.inputPath = request.inputPath;
        // The output sits where the input is, so the results' folder is the test folder and not
        // the run's own folder.
        r.outputPath = request.inputPath;
        r.originalBytes = 1000;
        r.startedAt = QDateTime::currentDateTimeUtc();
        r.finishedAt = r.startedAt;
        r.operationMode = request.mode;
        // Decided after the wait, so a job that was released but also cancelled counts as failed.
        r.success = !cancel->isCancelled() && !failing_.contains(request.inputPath);
        // A success shrinks 1000 bytes to 400. A failure reports its original size, which means
        // nothing was saved.
        r.optimizedBytes = r.success ? 400 : 1000;
        if (!r.success) r.errorMessage = u"interrupted"_s;
        return r;
    }
    // The path stays released, so a job whose path was released before it started passes straight
    // through.
    void release(const QString& path) {
        QMutexLocker lock(&mutex_);
        released_ << path;
        changed_.wakeAll();
    }
    // Cannot be undone: jobs that start afterwards do not block either.
    void releaseAll() {
        QMutexLocker lock(&mutex_);
        releaseAll_ = true;
        changed_.wakeAll();
    }
    int running() {
        QMutexLocker lock(&mutex_);
        return running_;
    }
    // Wakes nobody and is read when the job leaves its wait, so it has to be called before the
    // path is released.
    void fail(const QString& path) {
        QMutexLocker lock(&mutex_);
        failing_ << path;
    }
    // Returns a copy taken under the lock. Jobs of one pair start side by side, so their order in
    // the list is not fixed.
    QStringList started() {
        QMutexLocker lock(&mutex_);
        return started_;
    }
    int maxRunning() {
        QMutexLocker lock(&mutex_);
        return maxRunning_;
    }

private:
    // Guards all the fields below, which the jobs and the test thread both use.
    QMutex mutex_;
    // Shared by all blocked jobs, so a release wakes every one of them and each checks for its own
    // path again.
    QWaitCondition changed_;
    QStringList started_;
    QSet<QString> released_;
    QSet<QString> failing_;
    int running_ = 0;
    int maxRunning_ = 0;
    bool releaseAll_ = false;
};

struct LogLine {
    QString text;
    bool error;
};

// Sets up a model whose jobs are gated and whose machine load is faked. The members' order
// matters: media is destroyed before the studio and video models, the load and the gate that it
// was built on.
class MediaQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool error) { log.append({line, error}); };
        // Asked for through a callback, so a test can switch the language between two calls.
        context.languageCode = [this] { return language; };
        studio = std::make_unique<MediaStudioModel>(context);
        video = std::make_unique<VideoDownloadModel>(context);
        media = std::make_unique<MediaModel>(context, *studio, *video);
        locations = std::make_shared<MediaOutputLocations>(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        media->setQueueServices({[this](const MediaJobRequest& r, const CancellationTokenPtr& c) { return jobs.run(r, c); },
                                 locations, &load, {}});
        media->progressTickMs = 3600000;  // ticks are driven by hand where they matter
        // Placed directly under the home folder because one test reaches it through a path that
        // starts with a tilde.
        folder = QDir::homePath() + u"/queue"_s;
        QDir().mkpath(folder);
    }
    void TearDown() override {
        // Opens the gate first. Otherwise a test that stopped half-way would leave its jobs
        // blocked and this wait would use up its 20 seconds.
        jobs.releaseAll();
        // Does not rely on the busy flag, since a cancel clears it while a job may still be in
        // flight. The folder is removed once the run has wound down and no job is left inside.
        EXPECT_TRUE(test::waitUntil([this] { return !media->mediaQueueRunActive() && jobs.running() == 0; }, 20000));
        QDir(folder).removeRecursively();
    }
    // Creates a real file, because paths that do not exist are dropped when a queue starts.
    QString file(const QString& name) {
        const QString path = folder + u'/' + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("data");
        return path;
    }
    // Names run from f1.jpg, so index 0 holds f1. Calling it again gives the same paths, not new
    // files.
    QStringList files(int n) {
        QStringList paths;
        for (int i = 1; i <= n; ++i) paths << file(u"f"_s + QString::number(i) + u".jpg"_s);
        return paths;
    }
    QList<State> states() const {
        QList<State> out;
        for (const MediaQueueItemProgress& row : media->mediaQueueItems()) out << row.state;
        return out;
    }
    // Counts starts since the beginning of the test, not jobs running now, so the second run in a
    // test begins at a higher number.
    bool waitStarted(int count) {
        return test::waitUntil([&] { return jobs.started().size() >= count; });
    }

    QString language = u"en"_s;
    QList<LogLine> log;
    FakeLoad load;
    GatedJobs jobs;
    std::shared_ptr<MediaOutputLocations> locations;
    std::unique_ptr<MediaStudioModel> studio;
    std::unique_ptr<VideoDownloadModel> video;
    std::unique_ptr<MediaModel> media;
    QString folder;
};

// An empty list and a list with nothing usable each log one error line. In the second case one
// path is missing and the other has an unsupported type, so neither becomes a row.
TEST_F(MediaQueueTest, StartsThatCannotProceedLogOrStaySilent) {
    language = u"fr"_s;
    media->startMediaQueue({}, MediaOperationMode::compress, {});
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().text, u"Aucun fichier selectionne."_s);
    EXPECT_TRUE(log.first().error);
    language = u"en"_s;
    media->startMediaQueue({folder + u"/missing.jpg"_s, file(u"notes.txt"_s)}, MediaOperationMode::compress, {});
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log.last().text, u"No supported media file detected."_s);
    EXPECT_FALSE(media->mediaQueueBusy());
    EXPECT_TRUE(media->mediaQueueItems().isEmpty());

    // The gate keeps this job running, so the queue is still busy when the next start arrives.
    // That start must leave the generation, the log and the single row as they were.
    const QStringList one = files(1);
    media->startMediaQueue(one, MediaOperationMode::compress, {});
    ASSERT_TRUE(media->mediaQueueBusy());
    const quint64 generation = media->mediaQueueGeneration();
    media->startMediaQueue(files(2), MediaOperationMode::compress, {});
    EXPECT_EQ(media->mediaQueueGeneration(), generation) << "a busy queue refuses without a word";
    EXPECT_EQ(log.size(), 2);
    EXPECT_EQ(media->mediaQueueItems().size(), 1);
}

// Four inputs become two rows. A leading tilde, doubled slashes and a trailing space are resolved
// before paths are compared, and the first occurrence keeps its place. The row's id is the
// resolved path.
TEST_F(MediaQueueTest, OnePathGivenThreeWaysIsOneRow) {
    const QString path = file(u"a.jpg"_s);
    media->startMediaQueue({u"~/queue/a.jpg"_s, u"~//queue//a.jpg "_s, path, file(u"b.png"_s)}, MediaOperationMode::compress, {});
    ASSERT_EQ(media->mediaQueueItems().size(), 2);
    EXPECT_EQ(media->mediaQueueItems().at(0).id, path);
    EXPECT_EQ(media->mediaQueueItems().at(0).fileName, u"a.jpg"_s);
    EXPECT_EQ(media->mediaQueueItems().at(0).detailText, u"Queued"_s);
    EXPECT_EQ(media->mediaQueueTotalJobs(), 2);
    // A started queue shows a sliver of progress, not 0, before its first job is done.
    EXPECT_DOUBLE_EQ(media->mediaQueueProgress(), 0.01);
}

TEST_F(MediaQueueTest, PairsCloseTogetherInOrderThenTheLastRunsAlone) {
    const QStringList paths = files(3);
    media->setMediaSelectedInputFiles(paths);
    media->startMediaQueue(paths, MediaOperationMode::compress, {});
    // Read now because the output root is emptied when the run ends, and the folder's removal is
    // checked at the end.
    const QString runFolder = media->mediaOutputRoot();
    EXPECT_TRUE(QFileInfo(runFolder).isDir());
    ASSERT_TRUE(waitStarted(2));
    // While a pair runs, the status names the first of the two, hence 1/3 and not 2/3.
    EXPECT_EQ(media->mediaQueueStatusText(), u"Processing 1/3\u2026"_s);
    EXPECT_EQ(states(), (QList<State>{State::running, State::running, State::queued}));
    jobs.release(paths[1]);
    // The condition can never hold, so this is a plain 100 ms pause that gives the model time to
    // close the second row too early if it were going to.
    test::waitUntil([] { return false; }, 100);
    EXPECT_EQ(states(), (QList<State>{State::running, State::running, State::queued})) << "the second waits for the first";
    jobs.release(paths[0]);
    ASSERT_TRUE(waitStarted(3));
    EXPECT_EQ(states(), (QList<State>{State::done, State::done, State::running}));
    EXPECT_EQ(media->mediaQueueStatusText(), u"Processing 3/3\u2026"_s);
    EXPECT_EQ(media->mediaQueueCompletedJobs(), 2);
    // The failure is set before the release because the job reads it as soon as it leaves its
    // wait.
    jobs.fail(paths[2]);
    jobs.release(paths[2]);
    ASSERT_TRUE(test::waitUntil([this] { return !media->mediaQueueBusy(); }));
    EXPECT_EQ(jobs.maxRunning(), 2);
    EXPECT_EQ(states(), (QList<State>{State::done, State::done, State::failed}));
    EXPECT_EQ(media->mediaQueueStatusText(), u"Done: 2 success, 1 failed."_s);
    EXPECT_DOUBLE_EQ(media->mediaQueueProgress(), 1);
    EXPECT_TRUE(media->mediaShowResults());
    EXPECT_EQ(media->mediaLastResults().size(), 3);
    EXPECT_EQ(media->mediaQueueFailedJobs(), 1);
    ASSERT_EQ(video->mediaHistory().size(), 1);
    const MediaOptimizationHistoryEntry entry = video->mediaHistory().first();
    EXPECT_EQ(entry.successCount, 2);
    EXPECT_EQ(entry.failureCount, 1);
    // Two successes give 2 x 1000 original and 2 x 400 optimised bytes. Counting the failed file
    // would give 3000 here.
    EXPECT_EQ(entry.totalOriginalBytes, 2000) << "a failed file saved nothing";
    EXPECT_EQ(entry.totalOptimizedBytes, 800);
    EXPECT_EQ(entry.outputRoot, folder) << "the folder of the results, not the run's own folder that is gone";
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last().text, u"Media optimization completed: 2 success, 1 failed."_s);
    // One failure is enough to mark the closing log line as an error, although two files
    // succeeded.
    EXPECT_TRUE(log.last().error);
    EXPECT_TRUE(media->mediaSelectedInputFiles().isEmpty()) << "the workspace is cleared";
    EXPECT_FALSE(QFileInfo::exists(runFolder));
    EXPECT_EQ(media->mediaOutputRoot(), QString());
}

// Four processors allow one job at a time, so the status advances by one with each release.
TEST_F(MediaQueueTest, OneAtATimeOnASmallMachineAndEveryFailureEndsAtZero) {
    load.processors = 4;
    language = u"fr"_s;
    const QStringList paths = files(3);
    for (const QString& p : paths) jobs.fail(p);
    media->startMediaQueue(paths, MediaOperationMode::compress, {});
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(waitStarted(i + 1));
        EXPECT_EQ(media->mediaQueueStatusText(), u"Traitement "_s + QString::number(i + 1) + u"/3\u2026"_s);
        jobs.release(paths[i]);
    }
    ASSERT_TRUE(test::waitUntil([this] { return !media->mediaQueueBusy(); }));
    EXPECT_EQ(jobs.maxRunning(), 1);
    // The bar returns to 0 when nothing succeeded, whereas a run with one failure among successes
    // ends at 1.
    EXPECT_DOUBLE_EQ(media->mediaQueueProgress(), 0);
    EXPECT_EQ(media->mediaQueueStatusText(), u"Terminé: 0 succès, 3 échec(s)."_s);
    EXPECT_EQ(media->mediaQueueItems().at(0).detailText, u"Echec"_s);
}

// Pausing does not stop the job in flight: it finishes and its row turns done. What the pause
// holds back is the next job, which starts after the resume.
TEST_F(MediaQueueTest, PauseHoldsTheNextStepAndResumeGoesOn) {
    // Two processors mean one job at a time, so the second file is still waiting when the pause
    // comes.
    load.processors = 2;
    const QStringList paths = files(2);
    media->startMediaQueue(paths, MediaOperationMode::compress, {});
    ASSERT_TRUE(waitStarted(1));
    media->pauseMediaQueue();
    EXPECT_EQ(media->mediaQueueItems().at(0).detailText, u"Paused"_s);
    EXPECT_EQ(media->mediaQueueStatusText(), u"Queue paused\u2026"_s);
    jobs.release(paths[0]);
    ASSERT_TRUE(test::waitUntil([this] { return media->mediaQueueItems().at(0).state == State::done; }));
    test::waitUntil([] { return false; }, 100);
    EXPECT_EQ(jobs.started().size(), 1) << "no job starts while paused";
    const int elapsed = media->mediaQueueElapsedSeconds();
    // The timer is set too slow to fire during a test, so this one call accounts for the whole
    // extra second.
    media->tickMediaQueueProgress(2);
    EXPECT_EQ(media->mediaQueueElapsedSeconds(), elapsed + 1) << "time counts while paused";
    media->resumeMediaQueue();
    ASSERT_TRUE(waitStarted(2));
    jobs.release(paths[1]);
    ASSERT_TRUE(test::waitUntil([this] { return !media->mediaQueueBusy(); }));
    EXPECT_EQ(states(), (QList<State>{State::done, State::done}));
}

// At the cancel, one file is done, one is in flight and three have not started. The finished row
// keeps its state and the other four turn cancelled immediately, without waiting for the job.
TEST_F(MediaQueueTest, CancelStopsTheJobsAndKeepsWhatWasDone) {
    load.processors = 1;
    const QStringList paths = files(5);
    media->setMediaSelectedInputFiles(paths);
    media->startMediaQueue(paths, MediaOperationMode::compress, {});
    ASSERT_TRUE(waitStarted(1));
    jobs.release(paths[0]);
    ASSERT_TRUE(waitStarted(2));
    media->cancelMediaQueue();
    EXPECT_FALSE(media->mediaQueueBusy()) << "at once";
    EXPECT_EQ(media->mediaQueueStatusText(), u"Optimization cancelled."_s);
    EXPECT_EQ(states(), (QList<State>{State::done, State::cancelled, State::cancelled, State::cancelled, State::cancelled}));
    // The job in flight sees its cancellation (its tool is stopped) and returns a failure.
    ASSERT_TRUE(test::waitUntil([this] { return video->mediaHistory().size() == 1; }));
    // The late result replaces the cancelled state that the row was given at the cancel.
    EXPECT_EQ(states().at(1), State::failed);
    EXPECT_EQ(jobs.started().size(), 2);
    EXPECT_EQ(video->mediaHistory().first().successCount, 1);
    // Files that never started are not counted as failures, so the entry holds one success and one
    // failure for five inputs.
    EXPECT_EQ(video->mediaHistory().first().failureCount, 1);
    EXPECT_EQ(log.last().text, u"Media optimization completed: 1 success, 1 failed."_s);
    EXPECT_EQ(media->mediaLastResults().size(), 2);
    EXPECT_FALSE(media->mediaShowResults());
    EXPECT_EQ(media->mediaSelectedInputFiles(), paths) << "a cancelled run leaves the inputs";
}

// Starts a second run while a job of the cancelled first run is still blocked, then lets that job
// return. The old run must write its history and remove its own folder without touching the new
// run's state, rows or folder.
TEST_F(MediaQueueTest, ACancelledRunsLateWindDownLeavesTheNewRunAlone) {
    const QStringList first = files(1);
    GatedJobs* gate = &jobs;
    // The first run's job ignores the cancellation: it returns only when released.
    media->setQueueServices({[gate, first](const MediaJobRequest& r, const CancellationTokenPtr& c) {
                                 // The first file gets a fresh token that nobody cancels, while
                                 // other files keep the run's own token.
                                 return gate->run(r, r.inputPath == first[0] ? CancellationToken::create() : c);
                             },
                             locations, &load, {}});
    media->startMediaQueue(first, MediaOperationMode::compress, {});
    ASSERT_TRUE(waitStarted(1));
    const QString oldFolder = media->mediaOutputRoot();
    media->cancelMediaQueue();
    const QString second = file(u"second.png"_s);
    media->startMediaQueue({second}, MediaOperationMode::compress, {});
    ASSERT_TRUE(media->mediaQueueBusy());
    const QString newFolder = media->mediaOutputRoot();
    EXPECT_NE(newFolder, oldFolder);
    // The count includes the old run's job, so two starts mean that the new run's job is in
    // flight.
    ASSERT_TRUE(waitStarted(2));
    jobs.release(first[0]);
    // The old run stopped being busy at the cancel, so its history entry is the sign that it has
    // wound down.
    ASSERT_TRUE(test::waitUntil([this] { return video->mediaHistory().size() == 1; }));
    EXPECT_TRUE(media->mediaQueueBusy()) << "the old run does not end the new one";
    EXPECT_EQ(media->mediaOutputRoot(), newFolder);
    EXPECT_EQ(states(), QList<State>{State::running});
    EXPECT_TRUE(QFileInfo(newFolder).isDir()) << "nor remove its folder";
    EXPECT_FALSE(QFileInfo::exists(oldFolder));
    jobs.release(second);
    ASSERT_TRUE(test::waitUntil([this] { return !media->mediaQueueBusy(); }));
    EXPECT_EQ(video->mediaHistory().size(), 2);
}

// Without a run, pause, resume and cancel must not set the paused flag or a status text. With a
// single row, -1 and 1 lie just outside the list on either side.
TEST_F(MediaQueueTest, ControlsWithoutARunAndRowsOutOfRangeChangeNothing) {
    media->pauseMediaQueue();
    media->resumeMediaQueue();
    media->cancelMediaQueue();
    EXPECT_FALSE(media->mediaQueuePaused());
    EXPECT_EQ(media->mediaQueueStatusText(), QString());
    media->setMediaQueueItems({MediaQueueItemProgress::queuedRow(u"/a.jpg"_s, MediaAssetType::image)});
    const MediaQueueItemList before = media->mediaQueueItems();
    media->markMediaQueueItemRunning(-1);
    media->markMediaQueueItemRunning(1);
    media->markMediaQueueItemFinished(1, {});
    EXPECT_EQ(media->mediaQueueItems(), before);
    MediaOptimizationJobResult r;
    r.success = true;
    r.startedAt = QDateTime::currentDateTimeUtc();
    r.finishedAt = r.startedAt.addMSecs(4900);
    media->markMediaQueueItemFinished(0, r);
    // The result spans 4900 ms, which gives 4 whole seconds and not 5.
    EXPECT_EQ(media->mediaQueueItems().at(0).elapsedSeconds, 4) << "no start date: the result's own times, truncated";
    EXPECT_EQ(media->mediaQueueItems().at(0).etaSeconds, 0);
}

struct TickCase {
    const char* name;
    int seconds;
    double progress;
    // Empty when the row is expected to show no estimate yet.
    std::optional<qint64> eta;
};

// Adds the parameter to the full fixture, so each case gets its own model and services.
class MediaQueueTickTest : public MediaQueueTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(MediaQueueTickTest, RunningRowFollowsTheCurve) {
    const TickCase& c = GetParam();
    MediaQueueItemProgress row = MediaQueueItemProgress::queuedRow(u"/a.mp4"_s, MediaAssetType::video);
    row.state = State::running;
    media->setMediaQueueItems({row});
    media->setMediaQueueBusy(true);
    // Moves the start into the past instead of waiting, so a two-minute case runs at once.
    media->mediaQueueItemStartDates.insert(row.id, QDateTime::currentDateTimeUtc().addSecs(-c.seconds));
    media->tickMediaQueueProgress(1);
    const MediaQueueItemProgress after = media->mediaQueueItems().at(0);
    // The table is written to four decimals, so the tolerance is half of the last one.
    EXPECT_NEAR(after.progress, c.progress, 5e-5);
    EXPECT_EQ(after.etaSeconds, c.eta);
    EXPECT_EQ(after.elapsedSeconds, c.seconds);
    media->setMediaQueueBusy(false);
}

// The values fit 1 - exp(-t / 18) with a cap of 0.92: 10 s gives 0.4262 and 60 s would give 0.964.
// The time left is t x (1 - p) / p, cut to whole seconds: 10 x 0.5738 / 0.4262 is 13.46, so 13.
// After the cap p stands still while t grows, so the estimate rises from 5 at 60 s to 10 at 120 s.
// At one second there is no estimate yet.
INSTANTIATE_TEST_SUITE_P(Curve, MediaQueueTickTest,
                         ::testing::Values(TickCase{"OneSecond", 1, 0.0540, std::nullopt}, TickCase{"TwoSeconds", 2, 0.1052, 17},
                                           TickCase{"TenSeconds", 10, 0.4262, 13}, TickCase{"ThirtySeconds", 30, 0.8111, 6},
                                           TickCase{"OneMinuteIsTheCap", 60, 0.92, 5},
                                           TickCase{"PastTheCapTheEtaGrows", 120, 0.92, 10}),
                         [](const ::testing::TestParamInfo<TickCase>& info) { return std::string(info.param.name); });

// A total of 0 must not divide and gives 0 with no estimate. With jobs but none done, progress
// sits at its floor of 0.01 and there is still nothing to estimate from.
TEST_F(MediaQueueTest, OverallProgressAndTimeLeft) {
    media->updateMediaQueueOverallProgress(0);
    EXPECT_EQ(media->mediaQueueProgress(), 0);
    EXPECT_EQ(media->mediaQueueEtaSeconds(), std::nullopt);
    media->updateMediaQueueOverallProgress(4);
    EXPECT_DOUBLE_EQ(media->mediaQueueProgress(), 0.01);
    EXPECT_EQ(media->mediaQueueEtaSeconds(), std::nullopt);
    media->setMediaQueueCompletedJobs(3);
    media->setMediaQueueElapsedSeconds(5);
    media->updateMediaQueueOverallProgress(10);
    // The average per job is cut to whole seconds before it is multiplied: 5 s over 3 jobs is 1 s,
    // times 7 left is 7. Multiplying first would give 11.
    EXPECT_EQ(media->mediaQueueEtaSeconds(), 7);
    media->setMediaQueueCompletedJobs(4);
    media->setMediaQueueElapsedSeconds(100);
    media->updateMediaQueueOverallProgress(10);
    // 100 s over 4 jobs is 25 s each, and 6 are left.
    EXPECT_EQ(media->mediaQueueEtaSeconds(), 150);
    media->setMediaQueueCompletedJobs(10);
    media->updateMediaQueueOverallProgress(10);
    EXPECT_EQ(media->mediaQueueEtaSeconds(), 0);
    // Held just below 1 even with 10 of 10 done. The full value comes from the end of the run.
    EXPECT_DOUBLE_EQ(media->mediaQueueProgress(), 0.995);
}

// Two jobs need enough processors, no low-power mode and no serious heat. Eight processors qualify
// and six do not.
TEST_F(MediaQueueTest, ConcurrencyFollowsTheMachine) {
    EXPECT_EQ(MediaModel::recommendedMediaQueueConcurrency(load), 2);
    load.lowPower = true;
    EXPECT_EQ(MediaModel::recommendedMediaQueueConcurrency(load), 1);
    load.lowPower = false;
    load.processors = 6;
    EXPECT_EQ(MediaModel::recommendedMediaQueueConcurrency(load), 1);
    // Sixteen processors are more than enough, so the heat alone brings the number down to one.
    load.processors = 16;
    load.thermal = SystemLoadInfo::ThermalState::serious;
    EXPECT_EQ(MediaModel::recommendedMediaQueueConcurrency(load), 1);
    load.thermal = SystemLoadInfo::ThermalState::fair;
    EXPECT_EQ(MediaModel::recommendedMediaQueueConcurrency(load), 2);
}

// The real executor and a tool that never ends on its own: a cancel leaves no process behind.
TEST_F(MediaQueueTest, CancelLeavesNoToolRunning) {
    if (!QFileInfo::exists(u"/bin/zsh"_s)) GTEST_SKIP() << "zsh is not installed";
    const QString tools = folder + u"/tools"_s;
    QDir().mkpath(tools);
    const QString pidFile = folder + u"/tool.pid"_s;
    const QString fakeFFmpeg = tools + u"/ffmpeg"_s;
    {
        // The inner block closes the file before it is run, since a script still open for writing
        // can be refused by the system.
        QFile script(fakeFFmpeg);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The shell writes its own process id and then becomes the sleep through exec. The id in
        // the file is therefore that of the long-running process itself, with no child to look
        // for.
        script.write(("#!/bin/sh\necho $$ > '" + pidFile.toUtf8() + "'\nexec sleep 300\n"));
    }
    QFile::setPermissions(fakeFFmpeg, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    MediaToolbox::Setup toolSetup;
    // Offers the script under the name ffmpeg and reports any other tool as not found.
    toolSetup.resolveTool = [fakeFFmpeg](const QString& name) -> std::optional<QString> {
        if (name == u"ffmpeg"_s) return fakeFFmpeg;
        return std::nullopt;
    };
    auto toolbox = std::make_shared<MediaToolbox>(toolSetup);
    auto runner = std::make_shared<MediaJobRunner>(MediaJobRunner::standardSetup(toolbox));
    media->setQueueServices({[runner](const MediaJobRequest& r, const CancellationTokenPtr& c) { return runner->runMediaJob(r, c); },
                             locations, &load, {}});
    const QString clip = file(u"clip.mp4"_s);
    media->startMediaQueue({clip}, MediaOperationMode::compress, {});
    // The shell creates the file empty before it writes the id, so the wait is for content and not
    // for existence.
    ASSERT_TRUE(test::waitUntil([&] { return QFile(pidFile).size() > 0; }, 10000));
    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const pid_t toolPid = pid_t(pid.readAll().trimmed().toInt());
    ASSERT_GT(toolPid, 0);
    // Signal 0 delivers nothing and just reports whether the process exists.
    ASSERT_EQ(::kill(toolPid, 0), 0) << "the tool runs";
    media->cancelMediaQueue();
    ASSERT_TRUE(test::waitUntil([this] { return video->mediaHistory().size() == 1; }, 10000));
    // A process that has ended but was not collected by its parent still counts as existing, so
    // this also requires that it was reaped.
    EXPECT_TRUE(test::waitUntil([toolPid] { return ::kill(toolPid, 0) != 0; }, 5000)) << "no tool survives the cancel";
    EXPECT_EQ(states(), QList<State>{State::failed});
    // Lists files and not folders, so the tools folder does not appear. Partial output left next
    // to the clip would show up here.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{u"clip.mp4"_s, u"tool.pid"_s})) << "the original stays";
}

}  // namespace
