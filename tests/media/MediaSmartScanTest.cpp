/*
 * Runs the smart scan of the media model end to end against real folders under the home directory,
 * with the file analysis and the media job replaced by fakes. A scan walks the selected folders,
 * analyses candidates on the job pool and publishes ticked suggestions, which can then be queued
 * as jobs. The fakes run outside the test's own flow, so the fixture shares a mutex, a wait
 * condition and a blocking flag with them, and tests wait for the model to go idle before reading
 * results.
 */
#include "Velmoras/core/jobs/JobPool.h"
#include "Velmoras/media/MediaModel.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QWaitCondition>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <atomic>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Creates and deletes the six user folders directly under QDir::homePath(), so the tests
// presuppose a home whose content can be thrown away.
class MediaSmartScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        FeatureContext context;
        context.jobPool = &pool;
        context.appendLog = [this](const QString& line, bool error) { log << (error ? u"E:"_s : u"I:"_s) + line; };
        context.languageCode = [] { return u"en"_s; };
        // The first two models must exist before the third, which is built on references to them.
        studio = std::make_unique<MediaStudioModel>(context);
        video = std::make_unique<VideoDownloadModel>(context);
        media = std::make_unique<MediaModel>(context, *studio, *video);
        MediaModel::QueueServices services;
        services.runMediaJob = [this](const MediaJobRequest& request, const CancellationTokenPtr&) {
            QMutexLocker lock(&mutex);
            queued << request.inputPath;
            MediaOptimizationJobResult r;
            r.success = true;
            return r;
        };
        services.locations = std::make_shared<MediaOutputLocations>(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        services.systemLoad = &SystemLoadInfo::current();
        services.analyzeFile = [this](const QString& path) {
            MediaFileAnalysis a;
            // A factor of 1.2 means the file would grow, so "heavy" in a path marks a file that is
            // analysed and then dropped; the rest halve.
            a.compressFactor = path.contains(u"heavy"_s) ? 1.2 : 0.5;
            if (block) {
                // Holds the worker here so that a test can act while a scan is surely unfinished.
                // The 20 ms limit makes it recheck the flag even if a wake-up is missed.
                QMutexLocker lock(&mutex);
                while (block) released.wait(&mutex, 20);
            }
            return a;
        };
        media->setQueueServices(services);
        home = QDir::homePath();
        for (const char* folder : {"Pictures", "Documents", "Music", "Videos", "Downloads", "Desktop"})
            QDir().mkpath(home + u'/' + QLatin1String(folder));
    }
    void TearDown() override {
        {
            // Workers are released first, otherwise a scan still held by the flag would never go
            // idle and the wait below could not succeed.
            QMutexLocker lock(&mutex);
            block = false;
            released.wakeAll();
        }
        test::waitUntil([this] { return !media->mediaScanBusy() && !media->mediaQueueRunActive(); });
        // The condition is never true, so this is a plain pause that lets late callbacks arrive
        // before the folders vanish.
        test::waitUntil([] { return false; }, 50);
        for (const char* folder : {"Pictures", "Documents", "Music", "Videos", "Downloads", "Desktop"})
            QDir(home + u'/' + QLatin1String(folder)).removeRecursively();
    }
    // Only path and size matter, since the fake analysis never reads the content.
    QString file(const QString& relative, qint64 size) {
        const QString path = home + u'/' + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.resize(size);
        return path;
    }

    QStringList log;
    // Guards the queued list and pairs with the wait condition.
    QMutex mutex;
    QWaitCondition released;
    std::atomic<bool> block = false;
    QStringList queued;
    // The models' analyses run on this pool and call back into the fixture: the pool is destroyed
    // (and waits for what still runs) after the models and before what the callbacks touch.
    JobPool pool{4};
    // The third model is declared last, hence destroyed before the two it was built on.
    std::unique_ptr<MediaStudioModel> studio;
    std::unique_ptr<VideoDownloadModel> video;
    std::unique_ptr<MediaModel> media;
    QString home;
};

TEST_F(MediaSmartScanTest, FindsWhatIsWorthCompressingInOrderOfGain) {
    const QString photo = file(u"Pictures/trip/photo.jpg"_s, 300'000);
    const QString song = file(u"Music/song.mp3"_s, 150'000);
    const QString scan = file(u"Documents/scan.pdf"_s, 2'000'000);
    // Too small for an image, although the song passes with 150'000 bytes: the minimum size
    // depends on the kind.
    file(u"Pictures/small.jpg"_s, 249'999);
    file(u"Music/short.mp3"_s, 139'999);
    // Hidden folders and .app bundles are not entered, however large the files inside.
    file(u"Documents/.private/secret.pdf"_s, 900'000);
    file(u"Documents/Tool.app/icon.png"_s, 900'000);
    file(u"Pictures/heavy.png"_s, 900'000);
    file(u"Desktop/notes.txt"_s, 900'000);
    media->startMediaSmartScan();
    EXPECT_TRUE(media->mediaScanBusy());
    EXPECT_EQ(media->mediaScanStatusText(), u"Smart scan in progress\u2026"_s);
    ASSERT_TRUE(test::waitUntil([this] { return !media->mediaScanBusy(); }));
    QStringList paths;
    for (const MediaOptimizationSuggestion& s : media->mediaScanSuggestions()) paths << s.path;
    // All three share the factor 0.5, so the biggest file brings the biggest gain and comes first.
    EXPECT_EQ(paths, (QStringList{scan, photo, song}));
    EXPECT_EQ(media->mediaScanSuggestions().at(0).recommendedFormat, MediaOptimizationTargetFormat::pdf);
    EXPECT_EQ(media->mediaScanSuggestions().at(2).recommendedFormat, MediaOptimizationTargetFormat::m4a);
    EXPECT_EQ(media->mediaSelectedSuggestions(), StringSet(paths.cbegin(), paths.cend())) << "every suggestion starts ticked";
    EXPECT_EQ(media->mediaScanStatusText(), u"3 storage-saving suggestion(s) found."_s);
    EXPECT_DOUBLE_EQ(media->mediaScanProgress(), 1.0);
    EXPECT_TRUE(media->mediaLastScanDate().has_value());
    EXPECT_TRUE(video->mediaFileAnalyses().contains(photo));
    EXPECT_FALSE(video->mediaFileAnalyses().contains(home + u"/Pictures/heavy.png"_s)) << "no saving, no analysis kept";

    // Every suggestion starts ticked, so one toggle takes the song out and only two jobs may run.
    media->toggleSuggestionSelection(song);
    media->startSuggestionMediaJobs();
    ASSERT_TRUE(test::waitUntil([this] { return !media->mediaQueueRunActive(); }));
    QMutexLocker lock(&mutex);
    QStringList sorted = queued;
    // Jobs on a pool of four threads may finish in any order.
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{scan, photo}));
}

TEST_F(MediaSmartScanTest, FoldersChipsCancelAndGuards) {
    media->clearMediaScanFolders();
    media->toggleMediaScanFolder(MediaScanFolderPreset::music);
    EXPECT_EQ(media->mediaSelectedScanFolders(), MediaScanFolderPresetSet{MediaScanFolderPreset::music});
    // The only selected folder is now missing, so the scan has to refuse at once and never become
    // busy.
    QDir(home + u"/Music"_s).removeRecursively();
    media->startMediaSmartScan();
    EXPECT_EQ(log.last(), u"E:No valid folder to scan. Select at least one folder."_s);
    EXPECT_EQ(media->mediaScanStatusText(), u"No selected folder."_s);
    EXPECT_FALSE(media->mediaScanBusy());

    media->selectAllMediaScanFolders();
    file(u"Pictures/a.jpg"_s, 400'000);
    // Must be set before the scan starts, or the analysis could finish before the cancel.
    block = true;
    media->startMediaSmartScan();
    ASSERT_TRUE(media->mediaScanBusy());
    media->toggleMediaScanFolder(MediaScanFolderPreset::images);
    EXPECT_EQ(media->mediaSelectedScanFolders().size(), 6) << "the chips wait for the scan";
    media->cancelMediaSmartScan();
    // Cancelling takes effect immediately, even though a worker may still be held in the analysis.
    EXPECT_FALSE(media->mediaScanBusy());
    EXPECT_EQ(media->mediaScanStatusText(), u"Scan cancelled."_s);
    {
        QMutexLocker lock(&mutex);
        block = false;
        released.wakeAll();
    }
    // Gives the released analysis time to deliver its late result, which the next checks expect to
    // be discarded.
    test::waitUntil([] { return false; }, 200);
    EXPECT_TRUE(media->mediaScanSuggestions().isEmpty()) << "a cancelled scan publishes nothing";
    EXPECT_FALSE(media->mediaLastScanDate().has_value());
}

TEST(MediaScanFoldersTest, PresetsMapToTheUserFoldersButNeverTheHomeItself) {
    const QString home = QDir::homePath();
    const QStringList all = MediaModel::mediaScanFolderPaths(
        {MediaScanFolderPreset::music, MediaScanFolderPreset::images, MediaScanFolderPreset::videos}, home);
    // The order is fixed, pictures, videos, then music, whatever order the presets were listed in.
    EXPECT_EQ(all, (QStringList{QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                QStandardPaths::writableLocation(QStandardPaths::MoviesLocation),
                                QStandardPaths::writableLocation(QStandardPaths::MusicLocation)}));
    // The trailing slash matters: a path equal to the home itself would fail here.
    for (const QString& path : all) EXPECT_TRUE(path.startsWith(home + u'/'));
    // Standard folders that do not lie under the given home are left out.
    EXPECT_TRUE(MediaModel::mediaScanFolderPaths({MediaScanFolderPreset::images}, u"/nowhere"_s).isEmpty());
}

}  // namespace
