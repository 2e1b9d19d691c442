/*
 * Drives the media model with small real files under the home folder: adding files, choosing
 * target formats, and starting compression, conversion and audio extraction. The job runner and
 * the analyser are stubs that record what they receive, so a test starts a run, waits until it is
 * over and compares the recorded requests. The stubs may run on pool threads, so what they record
 * is guarded by one mutex, which a test must also hold to read it.
 */
#include "Velmoras/core/jobs/JobPool.h"
#include "Velmoras/media/MediaModel.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using F = MediaOptimizationTargetFormat;

namespace {

struct Started {
    QStringList paths;
};

class MediaInputsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FeatureContext context;
        context.jobPool = &pool;
        // The prefix keeps the error flag visible in the text: "E:" for errors, "I:" for the rest.
        context.appendLog = [this](const QString& line, bool error) { log << (error ? u"E:"_s : u"I:"_s) + line; };
        // Reads the member at each call, so a test can switch the language halfway.
        context.languageCode = [this] { return language; };
        studio = std::make_unique<MediaStudioModel>(context);
        video = std::make_unique<VideoDownloadModel>(context);
        media = std::make_unique<MediaModel>(context, *studio, *video);
        MediaModel::QueueServices services;
        // Reports success without writing a file; only the request matters to these tests.
        services.runMediaJob = [this](const MediaJobRequest& request, const CancellationTokenPtr&) {
            QMutexLocker lock(&mutex);
            requests << request;
            MediaOptimizationJobResult r;
            r.inputPath = request.inputPath;
            r.success = true;
            return r;
        };
        services.locations = std::make_shared<MediaOutputLocations>(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        services.systemLoad = &SystemLoadInfo::current();
        services.analyzeFile = [this](const QString& path) {
            QMutexLocker lock(&mutex);
            analysed << path;
            MediaFileAnalysis a;
            // With this factor a file of 100 bytes is estimated at 50.
            a.compressFactor = 0.5;
            return a;
        };
        media->setQueueServices(services);
        // Short enough to wait for, yet long enough that additions in quick succession can fall
        // into one delay.
        media->analysisDebounceMs = 20;
        folder = QDir::homePath() + u"/inputs"_s;
        QDir().mkpath(folder);
    }
    void TearDown() override {
        // A run still going would call back into the fixture and may need the files, so it has to
        // end before the folder is removed.
        test::waitUntil([this] { return !media->mediaQueueRunActive(); });
        QDir(folder).removeRecursively();
    }
    QString file(const QString& name, qint64 size = 100) {
        const QString path = folder + u'/' + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(size, 'x'));
        return path;
    }
    QStringList names() const {
        QStringList out;
        for (const QString& p : media->mediaSelectedInputFiles()) out << QFileInfo(p).fileName();
        return out;
    }
    // Returns a copy and leaves the recorded requests in place, so a second call within one test
    // would include the earlier run's requests too.
    QList<MediaJobRequest> takeRequests() {
        test::waitUntil([this] { return !media->mediaQueueRunActive(); });
        // Locked only after the wait: the job stub needs the same mutex, and holding it while
        // waiting would block the run.
        QMutexLocker lock(&mutex);
        QList<MediaJobRequest> sorted = requests;
        // Two jobs may run at once: their order of start is not the queue's order.
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.inputPath < b.inputPath; });
        return sorted;
    }

    QString language = u"en"_s;
    QStringList log;
    QMutex mutex;
    QList<MediaJobRequest> requests;
    QStringList analysed;
    // The models' analyses run on this pool and call back into the fixture: the pool is destroyed
    // (and waits for what still runs) after the models and before what the callbacks touch.
    JobPool pool{4};
    std::unique_ptr<MediaStudioModel> studio;
    std::unique_ptr<VideoDownloadModel> video;
    std::unique_ptr<MediaModel> media;
    QString folder;
};

TEST_F(MediaInputsTest, AddingKeepsOneSortedEntryAndDefaultTargets) {
    const QString lower = file(u"a.png"_s), upper = file(u"B.png"_s), pdf = file(u"doc.pdf"_s);
    const QString jpeg = file(u"c.jpeg"_s), clip = file(u"clip.mp4"_s), song = file(u"song.mp3"_s);
    // The trailing blank must be trimmed, or the path would not name the file.
    media->addMediaInputFiles({lower, upper + u" "_s});
    // The first path is a.png again, written with "~" and a double slash. Two files plus five
    // paths, one of them a duplicate, give six entries.
    media->addMediaInputFiles({u"~/inputs//a.png"_s, pdf, jpeg, clip, song});
    EXPECT_EQ(names(), (QStringList{u"B.png"_s, u"a.png"_s, u"c.jpeg"_s, u"clip.mp4"_s, u"doc.pdf"_s, u"song.mp3"_s}));
    const TargetFormatByPath targets = media->mediaManualTargetFormatsByPath();
    // The image defaults avoid the file's own format: PNG goes to JPG, and JPEG goes to PNG.
    EXPECT_EQ(targets.value(lower), F::jpg);
    EXPECT_EQ(targets.value(jpeg), F::png);
    EXPECT_EQ(targets.value(clip), F::webm);
    EXPECT_EQ(targets.value(song), F::m4a);
    EXPECT_FALSE(targets.contains(pdf)) << "a PDF has no target";

    // Every added file is analysed once, also those added in quick succession.
    ASSERT_TRUE(test::waitUntil([this] { return video->mediaFileAnalyses().size() == 6; }));
    // Six analyses include the PDF, which has no target but is analysed all the same.
    EXPECT_TRUE(video->mediaAnalyzingPaths().isEmpty());
    ASSERT_TRUE(test::waitUntil([&] { return media->manualSizeEstimate(lower).has_value(); }));
    // The file has 100 bytes and the stub's factor is 0.5, hence the estimate of 50.
    EXPECT_EQ(media->manualSizeEstimate(lower), (MediaModel::SizeEstimate{100, 50, 50}));
    media->addMediaInputFiles({lower});
    // The condition never holds, so this is a plain wait of 100 ms, five times the delay, in which
    // a second analysis would show up.
    test::waitUntil([] { return false; }, 100);
    QMutexLocker lock(&mutex);
    EXPECT_EQ(analysed.count(lower), 1) << "an analysed file is not analysed again";
}

TEST_F(MediaInputsTest, TargetsBlocksAndLabels) {
    const QString a = file(u"a.png"_s), b = file(u"b.jpg"_s), clip = file(u"clip.mp4"_s);
    media->addMediaInputFiles({a, b, clip});
    // A refused format leaves the earlier target, here the default WEBM, in place.
    media->setManualTargetFormat(F::pdf, clip);
    EXPECT_EQ(media->manualTargetFormat(clip), F::webm) << "a video cannot become a PDF";
    media->setManualTargetFormat(F::mp3, clip);
    EXPECT_EQ(media->manualTargetFormat(clip), F::mp3);
    // The labels below are expected in French.
    language = u"fr"_s;
    media->setManualTargetFormat(F::webp, a);
    media->setManualTargetFormat(F::png, b);
    // The two images have different targets, WEBP and PNG, so the block shows the word for mixed.
    EXPECT_EQ(media->blockTargetFormatLabel(MediaAssetType::image, {a, b}), u"Mixte"_s);
    // The video is passed along on purpose: the kind argument has to filter it out.
    media->setManualTargetFormatForBlock(F::webp, MediaAssetType::image, {a, b, clip});
    EXPECT_EQ(media->blockTargetFormatLabel(MediaAssetType::image, {a, b}), u"WEBP"_s);
    EXPECT_EQ(media->manualTargetFormat(clip), F::mp3) << "only the block's kind";
    // Neither path is audio, so there is no target to read and the label is M4A, the same as the
    // default of the MP3 file above.
    EXPECT_EQ(media->blockTargetFormatLabel(MediaAssetType::audio, {a, b}), u"M4A"_s);
    EXPECT_EQ(media->blockTargetFormatLabel(MediaAssetType::other, {}), u"Conserver format"_s);
}

TEST_F(MediaInputsTest, ConvertRunSkipsWhatCannotBeConverted) {
    const QString a = file(u"a.png"_s), b = file(u"b.jpg"_s);
    const QStringList pdfs{file(u"1.pdf"_s), file(u"2.pdf"_s), file(u"3.pdf"_s)};
    media->addMediaInputFiles(QStringList{a, b} + pdfs);
    media->toggleManualSelection(a);
    media->toggleManualSelection(b);
    media->setMediaOperationMode(MediaOperationMode::convert);
    media->startManualMediaJobs();
    // Three skipped files are the three PDFs, although only the two images were toggled. The line
    // is expected right after the start, without waiting for the jobs.
    EXPECT_TRUE(log.contains(u"I:3 file(s) skipped (incompatible type for conversion)."_s)) << log.join(u'\n').toStdString();
    const QList<MediaJobRequest> jobs = takeRequests();
    ASSERT_EQ(jobs.size(), 2);
    // The requests are sorted by path, so the first is a.png with its default JPG and the second
    // b.jpg with PNG.
    EXPECT_EQ(jobs.at(0).requestedTarget, F::jpg);
    EXPECT_EQ(jobs.at(1).requestedTarget, F::png);
    EXPECT_EQ(jobs.at(0).mode, MediaOperationMode::convert);
}

TEST_F(MediaInputsTest, AudioExtractionQueuesOnlyVideosWithAudioTargets) {
    const QString one = file(u"one.mp4"_s), two = file(u"two.mkv"_s), picture = file(u"p.png"_s);
    MediaOptimizationAdvancedSettings settings;
    // Not an audio format, so it cannot serve as the default for extraction.
    settings.convertAudioDefaultFormat = F::keepOriginal;
    media->setMediaAdvancedSettings(settings);
    // With no video among the paths the call reports an error.
    media->addVideosForAudioExtraction({picture});
    EXPECT_EQ(log.last(), u"E:No valid video selected."_s);
    media->addMediaInputFiles({one, two, picture});
    media->setManualTargetFormat(F::flac, two);
    media->startAudioExtractionJobs();
    // The list holds two videos and one picture; the picture is counted and left out.
    EXPECT_TRUE(log.contains(u"I:1 non-video file(s) skipped."_s));
    const QList<MediaJobRequest> jobs = takeRequests();
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs.at(0).requestedTarget, F::mp3) << "the configured default is no audio format";
    // This video's own target is an audio format and wins over the default.
    EXPECT_EQ(jobs.at(1).requestedTarget, F::flac);
    EXPECT_EQ(jobs.at(0).mode, MediaOperationMode::convert);
}

TEST_F(MediaInputsTest, RemovalTakesOnlyTickedFilesAndWaitsForTheQueue) {
    const QString a = file(u"a.png"_s), b = file(u"b.png"_s);
    media->addMediaInputFiles({a, b});
    // Naming a file is not enough; it must also be ticked.
    media->removeMediaInputFiles({a});
    EXPECT_EQ(media->mediaSelectedInputFiles().size(), 2) << "not ticked";
    media->toggleManualSelection(a);
    media->setMediaQueueBusy(true);
    media->removeMediaInputFiles({a});
    EXPECT_EQ(media->mediaSelectedInputFiles().size(), 2) << "the queue runs";
    media->setMediaQueueBusy(false);
    // Both files are named but only a.png is ticked, so b.png stays.
    media->removeMediaInputFiles({a, b});
    EXPECT_EQ(media->mediaSelectedInputFiles(), QStringList{b});
    EXPECT_FALSE(media->mediaManualTargetFormatsByPath().contains(a));
    EXPECT_TRUE(media->mediaManualSelectedPaths().isEmpty());
    language = u"fr"_s;
    media->startManualMediaJobs();
    EXPECT_EQ(takeRequests().size(), 1) << "no selection: the whole list";
    // The selection now holds a path that is not in the list. It is not empty, so the run does not
    // fall back to the whole list, and nothing is left to compress.
    media->toggleManualSelection(u"/gone.png"_s);
    media->startManualMediaJobs();
    EXPECT_EQ(log.last(), u"E:Aucun fichier compatible pour la compression."_s);
}

}  // namespace
