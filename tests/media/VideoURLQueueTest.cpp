/*
 * Drives the video URL download queue of MediaModel with a fake download that blocks at a gate, so
 * a test can inspect the queue while a download is under way. Jobs are added to the video model,
 * the run is started, paused or cancelled through the media model, and the outcome is read back
 * from rows, status text, log and history. Downloads run off the test thread, so the fake guards
 * its state with a mutex and tests poll with waitUntil. A cancelled queue stops being busy before
 * its run has ended, so waits for the end use mediaQueueRunActive. The last two tests use real
 * yt-dlp against a loopback server instead.
 */
#include "Velmoras/media/MediaModel.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWaitCondition>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using namespace Qt::StringLiterals;
using namespace velmoras;
using State = MediaQueueItemState;

namespace {

// One appendLog call, so that tests can check the wording and the error flag together.
struct LogLine {
    QString text;
    bool error;
};

// Downloads that wait until the test lets them finish (or are stopped).
class GatedDownloads {
public:
    // Holds the lock throughout, except inside the timed wait, which releases it so that release,
    // fail and the counters can get in. Cancelling the token does not signal the condition, so the
    // wait wakes every 20 ms to look at it.
    MediaOptimizationJobResult run(const VideoURLDownloadRequest& request, const CancellationTokenPtr& cancel,
                                   const LineHandler& onLine) {
        QMutexLocker lock(&mutex_);
        // Recorded on entry, so the size of requests counts downloads started, not finished.
        requests_ << request;
        ++running_;
        // Sent before waiting, so a test can see a row in mid-download. The handler runs with the
        // lock held and must not call back into this object, as the mutex is not recursive.
        if (onLine) onLine(u"[download]  45.3% of 10.00MiB at 1.20MiB/s ETA 00:08"_s, false);
        while (!releaseAll_ && !released_.contains(request.job.sourceURL) && !cancel->isCancelled()) changed_.wait(&mutex_, 20);
        // The lock is still held here, so running() can report the lower count only once the
        // result below is built.
        --running_;
        MediaOptimizationJobResult r;
        r.id = QUuid::createUuid();
        r.inputPath = request.job.sourceURL;
        r.outputPath = request.outputFolder + u'/' + request.job.outputBaseName + u".mp4"_s;
        // Cancellation wins over release: a download that was let through still fails if its token
        // is cancelled by now.
        r.success = !cancel->isCancelled() && !failing_.contains(request.job.sourceURL);
        r.optimizedBytes = r.success ? 700 : 0;
        r.originalBytes = 900;
        r.operationMode = MediaOperationMode::convert;
        r.startedAt = r.finishedAt = QDateTime::currentDateTimeUtc();
        if (!r.success) r.errorMessage = u"stopped"_s;
        return r;
    }
    // The URL is remembered, so it can be released before its download starts; that download then
    // passes the gate without waiting.
    void release(const QString& url) {
        QMutexLocker lock(&mutex_);
        released_ << url;
        changed_.wakeAll();
    }
    // Stays in force for the rest of the test, so downloads started later do not wait either.
    void releaseAll() {
        QMutexLocker lock(&mutex_);
        releaseAll_ = true;
        changed_.wakeAll();
    }
    // Decides only the outcome. The download still waits at the gate until it is released, which
    // is why nobody is woken here.
    void fail(const QString& url) {
        QMutexLocker lock(&mutex_);
        failing_ << url;
    }
    int running() {
        QMutexLocker lock(&mutex_);
        return running_;
    }
    // Returns a copy taken under the lock, so callers can read it while downloads go on adding
    // requests.
    QList<VideoURLDownloadRequest> requests() {
        QMutexLocker lock(&mutex_);
        return requests_;
    }

private:
    QMutex mutex_;
    QWaitCondition changed_;
    QList<VideoURLDownloadRequest> requests_;
    QSet<QString> released_;
    QSet<QString> failing_;
    int running_ = 0;
    bool releaseAll_ = false;
};

// Fixture with one set of models per test. Its callbacks capture this, so no download may outlive
// it.
class VideoURLQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool error) { log.append({line, error}); };
        // Reads the member at each call, so a test can switch language after SetUp.
        context.languageCode = [this] { return language; };
        studio = std::make_unique<MediaStudioModel>(context);
        video = std::make_unique<VideoDownloadModel>(context);
        // Built last because it takes references to the other two models.
        media = std::make_unique<MediaModel>(context, *studio, *video);
        // One hour, far longer than any wait in these tests, so periodic ticks do not disturb the
        // exact progress values they compare.
        media->progressTickMs = 3600000;
        VideoDownloadModel::Services fetches;
        fetches.resolveTool = [](const QString&) { return std::nullopt; };  // no metadata here
        // Keeps thumbnails inside the temporary directory, which is removed with the fixture.
        fetches.thumbnailCache = VideoURLThumbnailCache(folders.path());
        video->setServices(fetches);
        setFakeDownloads();
    }
    // Opens the gate first, since a download still blocked there would keep the run alive until
    // the timeout. Waiting for both conditions keeps worker threads from using the fixture's
    // members after they are destroyed.
    void TearDown() override {
        downloads.releaseAll();
        EXPECT_TRUE(test::waitUntil([this] { return !media->mediaQueueRunActive() && downloads.running() == 0; }, 60000));
    }
    // Supplies the three services in order: the download itself, the tool lookup and the default
    // output folder for an output kind.
    void setFakeDownloads() {
        media->setVideoURLServices({[this](const VideoURLDownloadRequest& r, const CancellationTokenPtr& c,
                                           const LineHandler& l) { return downloads.run(r, c, l); },
                                    [this](const QString& name) -> std::optional<QString> {
                                        // Looked up at call time, so a test can change
                                        // missingTools between two start attempts.
                                        if (missingTools.contains(name)) return std::nullopt;
                                        return u"/usr/bin/"_s + name;
                                    },
                                    [this](MediaVideoURLOutputKind kind) -> QString {
                                        return folders.path() + (kind == MediaVideoURLOutputKind::audio ? u"/Music"_s : u"/Videos"_s);
                                    }});
    }
    void addJobs(const QStringList& urls) {
        for (const QString& url : urls) video->addVideoURLs(url, QString());
    }
    QList<State> states() const {
        QList<State> out;
        for (const MediaQueueItemProgress& row : media->mediaQueueItems()) out << row.state;
        return out;
    }

    // Declared before the models so that it is destroyed after them, while downloads likewise
    // outlives media.
    QTemporaryDir folders;
    QString language = u"en"_s;
    QList<LogLine> log;
    GatedDownloads downloads;
    QStringList missingTools;
    std::unique_ptr<MediaStudioModel> studio;
    std::unique_ptr<VideoDownloadModel> video;
    // Last member, so it is destroyed first, before the two models it refers to.
    std::unique_ptr<MediaModel> media;
};

TEST_F(VideoURLQueueTest, StartRefusals) {
    media->runVideoURLExtractionQueue();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.last().text, u"Add at least one video URL."_s);
    EXPECT_TRUE(log.last().error);
    addJobs({u"https://example.com/a"_s});
    missingTools = {u"yt-dlp"_s};
    media->runVideoURLExtractionQueue();
    EXPECT_EQ(log.last().text, u"Embedded yt-dlp tool not found."_s);
    missingTools = {u"ffmpeg"_s};
    media->runVideoURLExtractionQueue();
    EXPECT_EQ(log.last().text, u"Embedded FFmpeg not found to finalize URL conversion."_s);
    // None of the refusals above may leave a half-started run behind: no busy flag and no rows.
    EXPECT_FALSE(media->mediaQueueBusy());
    EXPECT_TRUE(media->mediaQueueItems().isEmpty());
    // A busy queue refuses without a word.
    missingTools.clear();
    media->setMediaQueueBusy(true);
    // A URL is queued and both tools are found again, so the busy flag is the only reason left to
    // refuse. An unchanged line count proves the silence.
    const qsizetype lines = log.size();
    media->runVideoURLExtractionQueue();
    EXPECT_EQ(log.size(), lines);
    media->setMediaQueueBusy(false);
}

TEST_F(VideoURLQueueTest, ThreeDownloadsTheSecondFails) {
    video->setMediaVideoURLOutputKind(MediaVideoURLOutputKind::audio);
    video->setMediaVideoURLTargetFormat(MediaOptimizationTargetFormat::ogg);
    addJobs({u"https://example.com/1"_s, u"https://example.com/2"_s, u"https://example.com/3"_s});
    video->setVideoURLJobOutputName(video->mediaVideoURLJobs().at(0).id, u"first"_s);
    downloads.fail(u"https://example.com/2"_s);
    // Another tool's files, ticks and per-file settings are not the download run's.
    media->setMediaSelectedInputFiles({u"/home/u/photo.png"_s});
    media->setMediaManualSelectedPaths({u"/home/u/photo.png"_s});
    media->setMediaManualAdvancedSettingsByPath({{u"/home/u/photo.png"_s, MediaOptimizationAdvancedSettings{}}});
    // Taken before the run, because finished jobs leave the list and shift the indexes.
    const QString failingJob = video->mediaVideoURLJobs().at(1).id;
    media->runVideoURLExtractionQueue();
    // Checked without waiting: the busy flag, the rows and the output folder must all be in place
    // when the start call returns.
    ASSERT_TRUE(media->mediaQueueBusy());
    EXPECT_EQ(media->mediaQueueStatusText(), u"Preparing URL audio extraction\u2026"_s);
    ASSERT_EQ(media->mediaQueueItems().size(), 3);
    const MediaQueueItemProgress& first = media->mediaQueueItems().first();
    EXPECT_EQ(first.id, video->mediaVideoURLJobs().at(0).id);
    EXPECT_EQ(first.inputPath, u"https://example.com/1"_s);
    // The name given to the job plus the extension of the chosen target format.
    EXPECT_EQ(first.fileName, u"first.ogg"_s);
    EXPECT_EQ(first.assetType, MediaAssetType::audio);
    EXPECT_EQ(first.detailText, u"Queued"_s);
    EXPECT_EQ(media->mediaOutputRoot(), folders.path() + u"/Music"_s);
    EXPECT_TRUE(QFileInfo(folders.path() + u"/Music"_s).isDir());
    EXPECT_EQ(video->mediaVideoURLQueueJobsByID().size(), 3);

    // The first download's progress line reaches its row; one download at a time.
    ASSERT_TRUE(test::waitUntil([this] { return media->mediaQueueItems().at(0).progress > 0.4; }, 20000));
    // The fake reports 45.3%, and 0.453 × 0.92 = 0.41676, so the row shows slightly less than the
    // downloader's own figure.
    EXPECT_NEAR(media->mediaQueueItems().at(0).progress, 0.41676, 1e-9);
    EXPECT_EQ(media->mediaQueueItems().at(0).detailText, u"45.3% of 10.00MiB at 1.20MiB/s ETA 00:08"_s);
    EXPECT_EQ(media->mediaQueueStatusText(), u"URL audio extraction 1/3\u2026"_s);
    // The first download is still held at the gate, so a second request here would mean two ran at
    // once.
    EXPECT_EQ(downloads.requests().size(), 1);
    downloads.releaseAll();
    ASSERT_TRUE(test::waitUntil([this] { return !media->mediaQueueRunActive(); }, 20000));

    // The failure of the second download must not stop the third from starting.
    EXPECT_EQ(downloads.requests().size(), 3);
    EXPECT_EQ(downloads.requests().first().targetFormat, MediaOptimizationTargetFormat::ogg);
    EXPECT_EQ(downloads.requests().first().kind, MediaVideoURLOutputKind::audio);
    EXPECT_EQ(media->mediaQueueStatusText(), u"URL audio extraction done: 2 success, 1 failed."_s);
    // One failure among three still ends at full progress; only a run without any success ends at
    // zero, as the next test checks.
    EXPECT_DOUBLE_EQ(media->mediaQueueProgress(), 1.0);
    EXPECT_TRUE(media->mediaShowResults());
    EXPECT_EQ(media->mediaLastResults().size(), 3);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last().text, u"URL audio extraction completed: 2 success, 1 failed."_s);
    // A single failed download is enough to log the summary as an error.
    EXPECT_TRUE(log.last().error);
    // History gets one entry for the whole run, not one per download.
    ASSERT_EQ(video->mediaHistory().size(), 1);
    EXPECT_EQ(video->mediaHistory().first().successCount, 2);
    EXPECT_EQ(video->mediaHistory().first().failureCount, 1);
    EXPECT_EQ(video->mediaHistory().first().operationMode, MediaOperationMode::convert);
    // Only the links that came down leave the list; the failed one stays to be tried again, and
    // the rows stay for the queue pane.
    ASSERT_EQ(video->mediaVideoURLJobs().size(), 1);
    EXPECT_EQ(video->mediaVideoURLJobs().first().id, failingJob);
    EXPECT_EQ(video->mediaVideoURLQueueJobsByID().keys(), QStringList{failingJob});
    EXPECT_EQ(media->mediaSelectedInputFiles(), QStringList{u"/home/u/photo.png"_s});
    EXPECT_TRUE(media->mediaManualSelectedPaths().contains(u"/home/u/photo.png"_s));
    EXPECT_EQ(media->mediaManualAdvancedSettingsByPath().size(), 1);
    EXPECT_EQ(states(), (QList<State>{State::done, State::failed, State::done}));
}

TEST_F(VideoURLQueueTest, AllFailingEndsAtZeroProgressInFrench) {
    // Must be set before the run starts, since the texts are made while it runs.
    language = u"fr"_s;
    addJobs({u"https://example.com/1"_s});
    downloads.fail(u"https://example.com/1"_s);
    downloads.releaseAll();
    media->runVideoURLExtractionQueue();
    ASSERT_TRUE(test::waitUntil([this] { return !media->mediaQueueRunActive(); }, 20000));
    EXPECT_DOUBLE_EQ(media->mediaQueueProgress(), 0.0);
    EXPECT_EQ(media->mediaQueueStatusText(), u"Extraction vidéo URL terminée: 0 succès, 1 échec(s)."_s);
}

TEST_F(VideoURLQueueTest, CancelDuringTheSecondDownload) {
    addJobs({u"https://example.com/1"_s, u"https://example.com/2"_s, u"https://example.com/3"_s});
    video->setMediaVideoURLOutputKind(MediaVideoURLOutputKind::audio);
    downloads.release(u"https://example.com/1"_s);
    media->runVideoURLExtractionQueue();
    // Two requests with one running means the first has returned and the second is held at the
    // gate, which is the moment to cancel.
    ASSERT_TRUE(test::waitUntil([this] { return downloads.requests().size() == 2 && downloads.running() == 1; }, 20000));
    media->cancelMediaQueue();
    // Busy ends at once, although the second download has yet to notice its cancelled token.
    EXPECT_FALSE(media->mediaQueueBusy());
    EXPECT_EQ(states(), (QList<State>{State::done, State::cancelled, State::cancelled}));
    ASSERT_TRUE(test::waitUntil([this] { return !media->mediaQueueRunActive(); }, 20000));
    // When the second download returns without success, its row changes from cancelled to failed.
    // The third never started, so it stays cancelled and is left out of the counts below.
    EXPECT_EQ(states(), (QList<State>{State::done, State::failed, State::cancelled}));
    EXPECT_EQ(media->mediaQueueItems().at(2).detailText, u"Cancelled"_s);
    EXPECT_EQ(media->mediaQueueStatusText(), u"URL video extraction cancelled."_s);
    EXPECT_EQ(downloads.requests().size(), 2);
    ASSERT_EQ(video->mediaHistory().size(), 1);
    EXPECT_EQ(video->mediaHistory().first().successCount, 1);
    EXPECT_EQ(video->mediaHistory().first().failureCount, 1);
    EXPECT_EQ(video->mediaVideoURLJobs().size(), 3);  // a cancelled run keeps the list
    EXPECT_EQ(log.last().text, u"URL audio extraction completed: 1 success, 1 failed."_s);
}

TEST_F(VideoURLQueueTest, PauseWaitsBetweenDownloads) {
    addJobs({u"https://example.com/1"_s, u"https://example.com/2"_s});
    media->runVideoURLExtractionQueue();
    ASSERT_TRUE(test::waitUntil([this] { return downloads.running() == 1; }, 20000));
    // Pausing does not interrupt the download in progress; it only holds back the next one.
    media->pauseMediaQueue();
    downloads.release(u"https://example.com/1"_s);
    ASSERT_TRUE(test::waitUntil([this] { return media->mediaQueueItems().at(0).state == State::done; }, 20000));
    // The condition never holds, so this lasts the full 200 ms and gives a wrongly started second
    // download time to show up.
    test::waitUntil([] { return false; }, 200);
    EXPECT_EQ(downloads.requests().size(), 1);
    EXPECT_EQ(media->mediaQueueItems().at(1).state, State::queued);
    media->resumeMediaQueue();
    ASSERT_TRUE(test::waitUntil([this] { return downloads.requests().size() == 2; }, 20000));
}

TEST_F(VideoURLQueueTest, ANewRunIsNotTouchedByACancelledRunStillWindingDown) {
    addJobs({u"https://example.com/slow"_s});
    media->runVideoURLExtractionQueue();
    // The old download must be inside the gate before the cancel, otherwise there would be no late
    // result to test against.
    ASSERT_TRUE(test::waitUntil([this] { return downloads.running() == 1; }, 20000));
    // The cancelled run's wind-down arrives after the next run has started.
    media->cancelMediaQueue();
    EXPECT_FALSE(media->mediaQueueBusy());
    // Removes the cancelled job, which a cancelled run leaves in the list and the next run would
    // pick up again.
    video->clearVideoURLJobs();
    addJobs({u"https://example.com/next"_s});
    media->runVideoURLExtractionQueue();
    ASSERT_TRUE(media->mediaQueueBusy());
    const MediaQueueItemList rows = media->mediaQueueItems();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().inputPath, u"https://example.com/next"_s);
    downloads.release(u"https://example.com/next"_s);
    ASSERT_TRUE(test::waitUntil([this] { return !media->mediaQueueRunActive(); }, 20000));
    // The slow download returns as a failure, so any leak from the old run would show here as a
    // failed count or a different text.
    EXPECT_EQ(media->mediaQueueStatusText(), u"URL video extraction done: 1 success, 0 failed."_s);
    EXPECT_EQ(states(), QList<State>{State::done});
}

// --- A real download from a loopback server ---------------------------------------------------

QByteArray generatedClip(const QString& folder) {
    // Returns the bytes of a small generated video, or an empty array if ffmpeg is absent, fails
    // or leaves no readable file. The caller has to check for empty.
    const QString ffmpeg = QStandardPaths::findExecutable(u"ffmpeg"_s);
    if (ffmpeg.isEmpty()) return {};
    const QString path = folder + u"/source.mp4"_s;
    QProcess p;
    // Both lavfi sources are endless, so the two-second limit is what ends the encode: 20 frames
    // of 64x48 at 10 per second, with a 440 Hz tone.
    p.start(ffmpeg, {u"-v"_s, u"error"_s, u"-f"_s, u"lavfi"_s, u"-i"_s, u"testsrc=size=64x48:rate=10"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
                     u"sine=frequency=440"_s, u"-t"_s, u"2"_s, u"-c:v"_s, u"libx264"_s, u"-pix_fmt"_s, u"yuv420p"_s, u"-c:a"_s,
                     u"aac"_s, u"-shortest"_s, u"-y"_s, path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray clip = file.readAll();
    file.close();
    // The clip is served from memory, so the file is no longer needed.
    QFile::remove(path);
    return clip;
}

// Reuses the fixture but replaces the gated fake, so GatedDownloads stays idle here.
class VideoURLRealDownloadTest : public VideoURLQueueTest {
protected:
    void SetUp() override {
        // Has to come before the skip: googletest still calls TearDown after a skipped SetUp, and
        // TearDown uses media.
        VideoURLQueueTest::SetUp();
        if (QStandardPaths::findExecutable(u"yt-dlp"_s).isEmpty() || QStandardPaths::findExecutable(u"zsh"_s).isEmpty())
            GTEST_SKIP() << "yt-dlp or zsh is not installed";
        // A missing yt-dlp or zsh skips the test, but a clip that could not be made fails it.
        clip = generatedClip(folders.path());
        ASSERT_FALSE(clip.isEmpty());
        // The real download through the one command runner; the tools where Debian puts them.
        media->setVideoURLServices({{},
                                    [](const QString& name) -> std::optional<QString> {
                                        // findExecutable reports a missing program as an empty
                                        // string, which is turned into nullopt for the model.
                                        const QString path = QStandardPaths::findExecutable(name);
                                        if (path.isEmpty()) return std::nullopt;
                                        return path;
                                    },
                                    [this](MediaVideoURLOutputKind) -> QString { return folders.path() + u"/Videos"_s; }});
    }
    // Lists hidden and system files too, so leftovers of any name show up. A folder that does not
    // exist yet gives an empty list.
    QStringList outputNames() const {
        return QDir(folders.path() + u"/Videos"_s).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    QByteArray clip;
    test::LoopbackHttpServer server;
};

TEST_F(VideoURLRealDownloadTest, DownloadsIntoTheFolderUnderTheJobsName) {
    server.setDefaultResponse(test::LoopbackHttpServer::response(200, clip, "video/mp4"));
    // The colon in the requested name is dropped on the way to the file: "Holiday: day 1" becomes
    // "Holiday day 1.mp4".
    video->addVideoURLs(server.baseUrl().toString() + u"/clip.mp4"_s, u"Holiday: day 1"_s);
    media->runVideoURLExtractionQueue();
    ASSERT_TRUE(test::waitUntil([this] { return !media->mediaQueueRunActive(); }, 120000));
    ASSERT_EQ(media->mediaLastResults().size(), 1);
    const MediaOptimizationJobResult result = media->mediaLastResults().first();
    ASSERT_TRUE(result.success) << result.errorMessage.value_or(QString()).toStdString();
    const QString expected = folders.path() + u"/Videos/Holiday day 1.mp4"_s;
    EXPECT_EQ(result.outputPath, expected);
    // An exact match of the whole listing, so a leftover partial or intermediate file fails the
    // test as well.
    EXPECT_EQ(outputNames(), QStringList{u"Holiday day 1.mp4"_s});
    EXPECT_GT(QFileInfo(expected).size(), 1000);
    ASSERT_EQ(media->mediaQueueItems().size(), 1);
    EXPECT_EQ(media->mediaQueueItems().first().state, State::done);
    EXPECT_EQ(media->mediaQueueItems().first().fileName, u"Holiday day 1.mp4"_s);
    EXPECT_EQ(media->mediaQueueStatusText(), u"URL video extraction done: 1 success, 0 failed."_s);
}

TEST_F(VideoURLRealDownloadTest, CancelStopsTheDownloadAndLeavesNoFile) {
    test::LoopbackHttpServer::Response stalled = test::LoopbackHttpServer::response(200, clip, "video/mp4");
    // The server stops halfway through the clip, so the download cannot finish before the cancel
    // below.
    stalled.stallAfterBytes = clip.size() / 2;
    server.setDefaultResponse(stalled);
    video->addVideoURLs(server.baseUrl().toString() + u"/clip.mp4"_s, u"stopped"_s);
    media->runVideoURLExtractionQueue();
    // yt-dlp has begun writing its partial file.
    ASSERT_TRUE(test::waitUntil([this] {
        for (const QString& name : outputNames())
            if (name.startsWith(u"stopped."_s)) return true;
        return false;
    }, 120000)) << "no partial file appeared";
    // Cancelling before a partial file exists would leave nothing to clean up, and the
    // empty-folder check below would prove little.
    media->cancelMediaQueue();
    ASSERT_TRUE(test::waitUntil([this] { return !media->mediaQueueRunActive(); }, 30000));
    EXPECT_EQ(media->mediaQueueStatusText(), u"URL video extraction cancelled."_s);
    ASSERT_EQ(media->mediaLastResults().size(), 1);
    EXPECT_FALSE(media->mediaLastResults().first().success);
    EXPECT_TRUE(outputNames().isEmpty()) << outputNames().join(u", "_s).toStdString();
    // Same ending as with the fake: a download interrupted in progress finishes as failed, not
    // cancelled.
    EXPECT_EQ(media->mediaQueueItems().first().state, State::failed);
    // No yt-dlp of this download is left running.
    QProcess pgrep;
    // Matches against full command lines, and the URL of this test's own server keeps unrelated
    // yt-dlp processes out. pgrep never lists itself, so empty output means none is left.
    pgrep.start(u"pgrep"_s, {u"-f"_s, server.baseUrl().toString() + u"/clip.mp4"_s});
    pgrep.waitForFinished(10000);
    EXPECT_TRUE(pgrep.readAllStandardOutput().trimmed().isEmpty());
}

}  // namespace
