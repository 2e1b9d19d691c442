/*
 * Drives the video download model through adding, renaming, removing and clearing links, with
 * metadata runs answered in memory and one picture served over loopback. The fixture hands the
 * model a tool lookup, a metadata runner and a thumbnail downloader, so a link passes from
 * addVideoURLs to a job, then to a background fetch whose answer updates that job. Fetches finish
 * later than the call that starts them, so the tests wait on the model's task maps and the fake's
 * counters before they read results. The last test swaps the fake for an installed yt-dlp and a
 * loopback clip.
 */
#include "Velmoras/media/VideoDownloadModel.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QFile>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWaitCondition>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

struct LogLine {
    QString text;
    bool error;
};

// yt-dlp metadata runs answered by the test; a held run waits until released.
class FakeMetadata {
public:
    // The key has to match the link exactly as the model passes it on, since run() looks it up
    // without any normalising. A link with no answer here ends as a failed run.
    void answer(const QString& url, QString json) {
        QMutexLocker lock(&mutex_);
        answers_.insert(url, std::move(json));
    }
    // Waking all waiters matters when the hold is lifted, because several runs can be parked at
    // once. The flag is changed under the same mutex that run() tests it with.
    void hold(bool on) {
        QMutexLocker lock(&mutex_);
        hold_ = on;
        changed_.wakeAll();
    }
    // Runs off the test thread, and two calls can overlap: the wait releases the mutex, so a
    // second held run can still enter and count itself as started. started_ rises before the hold
    // and returned_ after it, so the gap between them is the number of runs still inside.
    CommandResult run(const QString& program, const QStringList& arguments) {
        QMutexLocker lock(&mutex_);
        programs_ << program;
        argumentLists_ << arguments;
        ++started_;
        while (hold_) changed_.wait(&mutex_, 20);
        ++returned_;
        // Relies on the link being the last argument. An unknown link gives exit code 1 and error
        // text, which is how tests get a failing fetch without further setup.
        const QString url = arguments.last();
        if (!answers_.contains(url)) return CommandResult{1, QString(), u"ERROR: Unsupported URL"_s};
        return CommandResult{0, answers_.value(url), QString()};
    }
    // Takes the mutex that run() keeps until it leaves, so a raised count is only visible once
    // that run has finished touching the fake's members.
    int returned() {
        QMutexLocker lock(&mutex_);
        return returned_;
    }
    int started() {
        QMutexLocker lock(&mutex_);
        return started_;
    }
    // Returns a copy, so the caller can inspect the lists while other runs go on appending.
    QList<QStringList> argumentLists() {
        QMutexLocker lock(&mutex_);
        return argumentLists_;
    }

private:
    QMutex mutex_;
    QWaitCondition changed_;
    QMap<QString, QString> answers_;
    QStringList programs_;
    QList<QStringList> argumentLists_;
    int started_ = 0;
    int returned_ = 0;
    bool hold_ = false;
};

class VideoDownloadJobsTest : public ::testing::Test {
protected:
    // The lambdas capture the fixture and read toolPresent and busy at call time, which lets a
    // test flip either flag halfway through and see the model react to its next call.
    void SetUp() override {
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool error) { log.append({line, error}); };
        context.languageCode = [] { return u"en"_s; };
        model = std::make_unique<VideoDownloadModel>(context);
        cache = std::make_unique<VideoURLThumbnailCache>(caches.path());
        // Holds on to the cache object and the network manager, so both are declared before the
        // downloader and are destroyed after it.
        downloader = std::make_unique<VideoURLThumbnailDownloader>(*cache, &network);
        VideoDownloadModel::Services services;
        services.resolveTool = [this](const QString& name) -> std::optional<QString> {
            if (!toolPresent) return std::nullopt;
            return u"/t/"_s + name;
        };
        services.runMetadata = [this](const QString& program, const QStringList& arguments) { return metadata.run(program, arguments); };
        services.thumbnailCache = *cache;
        services.thumbnailDownloader = downloader.get();
        model->setServices(services);
        model->setQueueBusyProbe([this] { return busy; });
    }
    void TearDown() override {
        // The hold must be lifted before the wait below; parked runs would otherwise never return
        // and the wait would run to its 20 second limit.
        metadata.hold(false);
        // A cleared or removed job drops its task at once while its run may still be inside the
        // fake: wait for every run to come back before the fake goes away.
        EXPECT_TRUE(test::waitUntil([this] { return model->mediaVideoURLMetadataTasks.isEmpty() &&
                                                    model->mediaVideoURLThumbnailTasks.isEmpty() &&
                                                    metadata.returned() == metadata.started(); }, 20000));
    }
    const MediaVideoURLExtractionJob& job(int i) const { return model->mediaVideoURLJobs().at(i); }
    // Looks at both maps because a job can have a metadata fetch and a thumbnail fetch of its own.
    // Runs whose task was already dropped are not seen here; TearDown compares the fake's counters
    // for those.
    bool fetchesDone() const {
        return model->mediaVideoURLMetadataTasks.isEmpty() && model->mediaVideoURLThumbnailTasks.isEmpty();
    }

    QTemporaryDir caches;
    test::LoopbackHttpServer server;
    QNetworkAccessManager network;
    std::unique_ptr<VideoURLThumbnailCache> cache;
    std::unique_ptr<VideoURLThumbnailDownloader> downloader;
    std::unique_ptr<VideoDownloadModel> model;
    // Declared after the model and therefore destroyed before it, although the model's runner
    // calls into it. That order only works because TearDown waits until no run is left inside.
    FakeMetadata metadata;
    QList<LogLine> log;
    bool busy = false;
    bool toolPresent = true;
};

TEST_F(VideoDownloadJobsTest, AddsOneJobPerNewLink) {
    // Three links, one of them repeated, give two jobs in the order of the text. The second keeps
    // its capital letters, so the source is stored as typed and not lowercased.
    model->addVideoURLs(u"see https://youtu.be/dQw4w9WgXcQ and HTTPS://Example.com/v.mp4 and https://youtu.be/dQw4w9WgXcQ"_s,
                        u"My name"_s);
    ASSERT_EQ(model->mediaVideoURLJobs().size(), 2);
    EXPECT_EQ(job(0).sourceURL, u"https://youtu.be/dQw4w9WgXcQ"_s);
    EXPECT_EQ(job(0).title, u"youtu.be"_s);
    // Built from the video id in the link before any metadata arrives; the plain file link next to
    // it has nothing to derive a picture from.
    EXPECT_EQ(job(0).thumbnailURL, u"https://i.ytimg.com/vi/dQw4w9WgXcQ/mqdefault.jpg"_s);
    EXPECT_EQ(job(1).sourceURL, u"HTTPS://Example.com/v.mp4"_s);
    EXPECT_FALSE(job(1).thumbnailURL);
    // Two links: the typed name is not used; the automatic name keeps the whole seconds only.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(job(i).usesAutoOutputName);
        EXPECT_TRUE(QRegularExpression(u"^video-[0-9]+$"_s).match(job(i).outputBaseName).hasMatch()) << job(i).outputBaseName.toStdString();
        EXPECT_TRUE(QRegularExpression(u"^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"_s).match(job(i).id).hasMatch());
    }
    EXPECT_NE(job(0).id, job(1).id);
    EXPECT_TRUE(log.isEmpty());
    // No answers were registered, so both runs fail. Waiting for them here also lets the log count
    // of one below show that failed fetches add no line.
    ASSERT_TRUE(test::waitUntil([this] { return metadata.started() == 2 && fetchesDone(); }, 20000));

    // Already listed, with a typed name: no job, a plain line.
    model->addVideoURLs(u"https://youtu.be/dQw4w9WgXcQ"_s, u"Other"_s);
    EXPECT_EQ(model->mediaVideoURLJobs().size(), 2);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.last().text, u"These URLs are already queued."_s);
    EXPECT_FALSE(log.last().error);

    // One listed and one new link: the new one still gets an automatic name.
    model->addVideoURLs(u"https://youtu.be/dQw4w9WgXcQ https://example.org/x"_s, u"Typed"_s);
    ASSERT_EQ(model->mediaVideoURLJobs().size(), 3);
    EXPECT_TRUE(job(2).usesAutoOutputName);

    // Exactly one link: the typed name, sanitised.
    model->addVideoURLs(u"https://example.net/clip"_s, u"a/b:c.mp4"_s);
    ASSERT_EQ(model->mediaVideoURLJobs().size(), 4);
    // The slash and the colon each become a space and the .mp4 ending is dropped, so "a/b:c.mp4"
    // turns into "a b c".
    EXPECT_EQ(job(3).outputBaseName, u"a b c"_s);
    EXPECT_FALSE(job(3).usesAutoOutputName);
}

TEST_F(VideoDownloadJobsTest, RefusalsAndErrors) {
    model->addVideoURLs(u"no link here, ftp://x/y"_s, QString());
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.last().text, u"No valid video URL detected."_s);
    EXPECT_TRUE(log.last().error);
    // This link has no registered answer, so its fetch fails and cannot rename the job while the
    // naming checks below run.
    model->addVideoURLs(u"https://example.com/a"_s, QString());
    ASSERT_EQ(model->mediaVideoURLJobs().size(), 1);
    // From here on adding, removing and clearing are ignored without a log line; the list must
    // still hold the one job afterwards.
    busy = true;
    log.clear();
    model->addVideoURLs(u"https://example.com/b"_s, QString());
    model->removeVideoURLJob(job(0).id);
    model->clearVideoURLJobs();
    EXPECT_EQ(model->mediaVideoURLJobs().size(), 1);
    EXPECT_TRUE(log.isEmpty());
    // Renaming still works while a run holds the queue; a blank name keeps the current one.
    const QString before = job(0).outputBaseName;
    // The text stays as it was, yet the job stops counting as automatically named, so even a blank
    // entry is treated as the user's decision.
    model->setVideoURLJobOutputName(job(0).id, u"   "_s);
    EXPECT_EQ(job(0).outputBaseName, before);
    EXPECT_FALSE(job(0).usesAutoOutputName);
    model->setVideoURLJobOutputName(job(0).id, u"Live vol. 2"_s);
    // Everything from the last dot is cut like a file extension, so "Live vol. 2" loses ". 2".
    EXPECT_EQ(job(0).outputBaseName, u"Live vol"_s);
    model->setVideoURLJobOutputName(u"unknown"_s, u"x"_s);
    EXPECT_EQ(model->mediaVideoURLJobs().size(), 1);
}

TEST_F(VideoDownloadJobsTest, MetadataFillsTheJobAndTheTitleNamesAutomaticJobsOnly) {
    const QString picture = server.baseUrl().toString() + u"/thumb.png"_s;
    server.enqueue(test::LoopbackHttpServer::response(200, "PNG", "image/png"));
    // The warning line ahead of the object makes the parser skip text that is not JSON. The title
    // has outer spaces and a colon to show the difference between the two fields: the title is
    // only trimmed, while the output name also loses the colon.
    metadata.answer(u"https://example.com/a"_s,
                    u"WARNING: old\n{\"title\": \" Best of: live \", \"duration\": 212.7, \"filesize_approx\": 48000000, "
                    "\"thumbnails\": [{\"url\": \""_s + picture + u"\", \"width\": 320}]}"_s);
    metadata.answer(u"https://example.com/b"_s, u"{\"title\": \"Second\"}"_s);
    // Added in two calls because a typed name is honoured only when the call brings exactly one
    // link.
    model->addVideoURLs(u"https://example.com/a"_s, QString());
    model->addVideoURLs(u"https://example.com/b"_s, u"Mine"_s);
    // The local path is part of the condition because empty task maps alone do not prove that the
    // picture was stored.
    ASSERT_TRUE(test::waitUntil([this] { return metadata.started() == 2 && fetchesDone() && job(0).thumbnailLocalPath; }, 20000));
    EXPECT_EQ(job(0).title, u"Best of: live"_s);
    EXPECT_EQ(job(0).outputBaseName, u"Best of live"_s);
    EXPECT_EQ(job(0).durationSeconds, 212);
    EXPECT_EQ(job(0).estimatedBytes, 48000000);
    EXPECT_EQ(job(0).thumbnailURL, picture);
    QFile file(*job(0).thumbnailLocalPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("PNG"));
    // The map by ID has to hold an equal copy of the job, so a metadata update must reach both the
    // list and the map.
    EXPECT_EQ(model->mediaVideoURLQueueJobsByID().value(job(0).id), job(0));
    EXPECT_EQ(job(1).title, u"Second"_s);
    EXPECT_EQ(job(1).outputBaseName, u"Mine"_s);
    // The metadata run never reads yt-dlp's configuration and ends its options before the link.
    const QStringList arguments = metadata.argumentLists().first();
    EXPECT_EQ(arguments.first(), u"--ignore-config"_s);
    EXPECT_EQ(arguments.at(arguments.size() - 2), u"--"_s);
}

TEST_F(VideoDownloadJobsTest, AFailedFetchOrAMissingToolLeavesTheJobProvisional) {
    // With no answer registered the run exits with 1, and the job keeps its host title and the
    // picture address derived from the link.
    model->addVideoURLs(u"https://youtu.be/dQw4w9WgXcQ"_s, QString());
    ASSERT_TRUE(test::waitUntil([this] { return metadata.started() == 1 && fetchesDone(); }, 20000));
    EXPECT_EQ(job(0).title, u"youtu.be"_s);
    EXPECT_EQ(job(0).thumbnailURL, u"https://i.ytimg.com/vi/dQw4w9WgXcQ/mqdefault.jpg"_s);
    toolPresent = false;
    model->addVideoURLs(u"https://example.com/z"_s, QString());
    ASSERT_TRUE(test::waitUntil([this] { return fetchesDone(); }, 20000));
    // Still one run: without a tool path the runner is not called at all, and the job simply stays
    // as it was added.
    EXPECT_EQ(metadata.started(), 1);
    EXPECT_EQ(job(1).title, u"example.com"_s);
}

TEST_F(VideoDownloadJobsTest, AJobRemovedDuringItsFetchDoesNotComeBack) {
    metadata.answer(u"https://example.com/a"_s, u"{\"title\": \"Late\"}"_s);
    metadata.hold(true);
    model->addVideoURLs(u"https://example.com/a"_s, QString());
    // Removal has to happen while the run is inside the fake. Without this wait the job could be
    // gone before the run began, and no late answer would be tested.
    ASSERT_TRUE(test::waitUntil([this] { return metadata.started() == 1; }, 20000));
    const QString id = job(0).id;
    VideoURLJobMap byID;
    // Filled by hand so that the removal has an entry to delete from the map as well as from the
    // list.
    byID.insert(id, job(0));
    model->setMediaVideoURLQueueJobsByID(byID);
    model->removeVideoURLJob(id);
    EXPECT_TRUE(model->mediaVideoURLJobs().isEmpty());
    EXPECT_TRUE(model->mediaVideoURLQueueJobsByID().isEmpty());
    EXPECT_TRUE(model->mediaVideoURLMetadataTasks.isEmpty());
    metadata.hold(false);
    // The late answer arrives and is dropped.
    ASSERT_TRUE(test::waitUntil([this] { return metadata.returned() == 1; }, 20000));
    // The condition is never true, so this just lets 200 ms pass in which a wrongly kept answer
    // could still reach the model. Its result is ignored on purpose.
    test::waitUntil([] { return false; }, 200);
    EXPECT_TRUE(model->mediaVideoURLJobs().isEmpty());
    EXPECT_TRUE(model->mediaVideoURLQueueJobsByID().isEmpty());
}

TEST_F(VideoDownloadJobsTest, ClearCancelsEveryFetch) {
    metadata.hold(true);
    model->addVideoURLs(u"https://example.com/a https://example.com/b"_s, QString());
    ASSERT_TRUE(test::waitUntil([this] { return metadata.started() == 2; }, 20000));
    EXPECT_EQ(model->mediaVideoURLMetadataTasks.size(), 2);
    // The pointers are copied first because clearing empties the map, and the tokens must still be
    // reachable to check that they were cancelled.
    const QList<CancellationTokenPtr> tasks = model->mediaVideoURLMetadataTasks.values();
    model->clearVideoURLJobs();
    EXPECT_TRUE(model->mediaVideoURLJobs().isEmpty());
    EXPECT_TRUE(model->mediaVideoURLMetadataTasks.isEmpty());
    for (const CancellationTokenPtr& task : tasks) EXPECT_TRUE(task->isCancelled());
}

}  // namespace

namespace {

// yt-dlp itself reads a clip's metadata from a loopback server.
TEST(VideoDownloadRealMetadata, YtDlpFillsTheTitleFromALoopbackClip) {
    const QString ytDlp = QStandardPaths::findExecutable(u"yt-dlp"_s);
    if (ytDlp.isEmpty()) GTEST_SKIP() << "yt-dlp is not installed";
    QTemporaryDir caches;
    test::LoopbackHttpServer server;
    // Any request gets 4096 zero bytes labelled as mp4. There is no title inside, so the expected
    // one can only come from the file name in the link.
    server.setDefaultResponse(test::LoopbackHttpServer::response(200, QByteArray(4096, '\0'), "video/mp4"));
    FeatureContext context;
    context.languageCode = [] { return u"en"_s; };
    VideoDownloadModel model(context);
    VideoDownloadModel::Services services;
    services.resolveTool = [ytDlp](const QString& name) -> std::optional<QString> {
        if (name != u"yt-dlp"_s) return std::nullopt;
        return ytDlp;
    };
    services.thumbnailCache = VideoURLThumbnailCache(caches.path());
    model.setServices(services);
    model.addVideoURLs(server.baseUrl().toString() + u"/holiday-clip.mp4"_s, QString());
    ASSERT_EQ(model.mediaVideoURLJobs().size(), 1);
    EXPECT_EQ(model.mediaVideoURLJobs().first().title, u"127.0.0.1"_s);
    // Counts on the task being registered before addVideoURLs returns, as an empty map would end
    // the wait at once. The long limit leaves room for a real process to start.
    ASSERT_TRUE(test::waitUntil([&] { return model.mediaVideoURLMetadataTasks.isEmpty(); }, 120000));
    const MediaVideoURLExtractionJob job = model.mediaVideoURLJobs().first();
    EXPECT_EQ(job.title, u"holiday-clip"_s);
    EXPECT_EQ(job.outputBaseName, u"holiday-clip"_s);
    EXPECT_EQ(model.mediaVideoURLQueueJobsByID().value(job.id), job);
}

}  // namespace
