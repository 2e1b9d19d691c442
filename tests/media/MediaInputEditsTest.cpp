/*
 * Checks how the list of chosen media files is edited: removing one, removing the ticked ones,
 * clearing, refusing edits while the queue is busy, and adding PDFs. The fixture builds three
 * models on one context and gives them stub services, so the edits act on path strings and maps
 * rather than on real files. Tests edit through the media model and then read the video model as
 * well, because file analyses and video links are kept there.
 */
#include "Velmoras/media/MediaModel.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using F = MediaOptimizationTargetFormat;

namespace {

class MediaInputEditsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FeatureContext context;
        // The error flag is dropped here; the tests only ask whether anything was logged.
        context.appendLog = [this](const QString& line, bool) { log << line; };
        context.languageCode = [] { return u"en"_s; };
        studio = std::make_unique<MediaStudioModel>(context);
        video = std::make_unique<VideoDownloadModel>(context);
        media = std::make_unique<MediaModel>(context, *studio, *video);
        MediaModel::QueueServices services;
        services.runMediaJob = [](const MediaJobRequest&, const CancellationTokenPtr&) { return MediaOptimizationJobResult{}; };
        services.locations = std::make_shared<MediaOutputLocations>(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        services.systemLoad = &SystemLoadInfo::current();
        services.analyzeFile = [](const QString&) { return MediaFileAnalysis{}; };
        media->setQueueServices(services);
        // 3,600,000 ms is one hour, far longer than a test lasts.
        media->analysisDebounceMs = 3600000;  // no analysis runs here
        VideoDownloadModel::Services fetches;  // no metadata tool: nothing leaves the machine
        fetches.resolveTool = [](const QString&) { return std::nullopt; };
        fetches.thumbnailCache = VideoURLThumbnailCache(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
        video->setServices(fetches);
    }
    // A list of four inputs with per-path state, two of them ticked.
    void fill() {
        media->setMediaSelectedInputFiles({u"/m/a.jpg"_s, u"/m/b.pdf"_s, u"/m/c.mp4"_s, u"/m/d.pdf"_s});
        TargetFormatByPath targets;
        TextToInt64 bytes;
        for (const QString& p : media->mediaSelectedInputFiles()) {
            targets.insert(p, F::webp);
            bytes.insert(p, 10);
        }
        // The same four paths key all three maps, so a removal that forgets one map leaves a stray
        // entry the tests can see.
        media->setMediaManualTargetFormatsByPath(targets);
        media->setMediaManualEstimatedBytesByPath(bytes);
        media->setMediaManualOriginalBytesByPath(bytes);
        // One ticked path is first in the list and the other last, which leaves both unticked ones
        // in the middle.
        media->setMediaManualSelectedPaths({u"/m/a.jpg"_s, u"/m/d.pdf"_s});
        MediaFileAnalysisMap analyses;
        // Only b.pdf gets an analysis, enough to tell whether removing a file touches the video
        // model.
        analyses.insert(u"/m/b.pdf"_s, MediaFileAnalysis{});
        video->setMediaFileAnalyses(analyses);
    }

    QStringList log;
    std::unique_ptr<MediaStudioModel> studio;
    std::unique_ptr<VideoDownloadModel> video;
    // Members are destroyed in reverse order, so this model goes first, while the two it was given
    // still exist.
    std::unique_ptr<MediaModel> media;
};

TEST_F(MediaInputEditsTest, RemoveOneKeepsTheOrderAndItsAnalysis) {
    fill();
    // b.pdf is not ticked: removing one file by path does not depend on the ticks.
    media->removeMediaInputFile(u"/m/b.pdf"_s);
    EXPECT_EQ(media->mediaSelectedInputFiles(), (QStringList{u"/m/a.jpg"_s, u"/m/c.mp4"_s, u"/m/d.pdf"_s}));
    EXPECT_FALSE(media->mediaManualTargetFormatsByPath().contains(u"/m/b.pdf"_s));
    EXPECT_FALSE(media->mediaManualEstimatedBytesByPath().contains(u"/m/b.pdf"_s));
    EXPECT_FALSE(media->mediaManualOriginalBytesByPath().contains(u"/m/b.pdf"_s));
    EXPECT_EQ(media->mediaManualTargetFormatsByPath().size(), 3);
    // Unlike the three maps above, the analysis outlives the removal; clearing the whole list does
    // drop it.
    EXPECT_TRUE(video->mediaFileAnalyses().contains(u"/m/b.pdf"_s));
    // d.pdf is ticked, so its path must leave the selection too, and only a.jpg remains.
    media->removeMediaInputFile(u"/m/d.pdf"_s);
    EXPECT_EQ(media->mediaManualSelectedPaths(), StringSet{u"/m/a.jpg"_s});
}

TEST_F(MediaInputEditsTest, RemoveSelectedDropsTheTickedOnly) {
    fill();
    media->removeSelectedMediaInputFiles();
    EXPECT_EQ(media->mediaSelectedInputFiles(), (QStringList{u"/m/b.pdf"_s, u"/m/c.mp4"_s}));
    // The keys are compared as an ordered list, which relies on the map being sorted by path.
    EXPECT_EQ(media->mediaManualTargetFormatsByPath().keys(), (QStringList{u"/m/b.pdf"_s, u"/m/c.mp4"_s}));
    EXPECT_EQ(media->mediaManualEstimatedBytesByPath().size(), 2);
    EXPECT_TRUE(media->mediaManualSelectedPaths().isEmpty());
    // Nothing ticked: nothing changes.
    const QStringList before = media->mediaSelectedInputFiles();
    // The first call also emptied the selection, so this one meets no ticks and must not fall back
    // to the whole list.
    media->removeSelectedMediaInputFiles();
    EXPECT_EQ(media->mediaSelectedInputFiles(), before);
    EXPECT_EQ(media->mediaManualTargetFormatsByPath().size(), 2);
}

TEST_F(MediaInputEditsTest, ClearEmptiesTheListTheMergeCardAndTheVideoLinks) {
    fill();
    MediaPDFMergeResultSummary summary;
    summary.outputPath = u"/m/merged.pdf"_s;
    media->setMediaLastPDFMergeResult(summary);
    media->setMediaShowPDFMergeResult(true);
    MediaOptimizationSuggestion suggestion;
    suggestion.path = u"/m/s.jpg"_s;
    media->setMediaScanSuggestions({suggestion});
    AdvancedSettingsByPath perFile;
    perFile.insert(u"/m/a.jpg"_s, MediaOptimizationAdvancedSettings{});
    media->setMediaManualAdvancedSettingsByPath(perFile);
    video->addVideoURLs(u"https://example.com/v"_s, QString());
    // The token is taken before the clear, which empties the map it sits in. value() gives a null
    // token for an unknown key, hence the assertion before it is dereferenced.
    const CancellationTokenPtr fetch = video->mediaVideoURLMetadataTasks.value(video->mediaVideoURLJobs().first().id);
    media->clearMediaInputs();
    EXPECT_TRUE(media->mediaSelectedInputFiles().isEmpty());
    EXPECT_TRUE(media->mediaManualSelectedPaths().isEmpty());
    EXPECT_TRUE(media->mediaManualTargetFormatsByPath().isEmpty());
    EXPECT_TRUE(media->mediaManualEstimatedBytesByPath().isEmpty());
    EXPECT_TRUE(media->mediaManualOriginalBytesByPath().isEmpty());
    EXPECT_TRUE(video->mediaFileAnalyses().isEmpty());
    EXPECT_FALSE(media->mediaShowPDFMergeResult());
    EXPECT_FALSE(media->mediaLastPDFMergeResult());
    EXPECT_TRUE(video->mediaVideoURLJobs().isEmpty());
    EXPECT_TRUE(video->mediaVideoURLMetadataTasks.isEmpty());
    ASSERT_TRUE(fetch);
    EXPECT_TRUE(fetch->isCancelled());
    // The suggestions and the per-file settings stay.
    EXPECT_EQ(media->mediaScanSuggestions().size(), 1);
    EXPECT_EQ(media->mediaManualAdvancedSettingsByPath().size(), 1);
}

TEST_F(MediaInputEditsTest, ABusyQueueFreezesTheListButNotTheTicks) {
    fill();
    // The busy flag is set by hand; no job runs in this test.
    media->setMediaQueueBusy(true);
    media->clearMediaInputs();
    media->removeMediaInputFile(u"/m/a.jpg"_s);
    media->removeSelectedMediaInputFiles();
    EXPECT_EQ(media->mediaSelectedInputFiles().size(), 4);
    EXPECT_EQ(media->mediaManualTargetFormatsByPath().size(), 4);
    // From the ticked a.jpg and d.pdf, one toggle adds c.mp4 and the other drops a.jpg.
    media->toggleMediaInputSelection(u"/m/c.mp4"_s);
    media->toggleMediaInputSelection(u"/m/a.jpg"_s);
    EXPECT_EQ(media->mediaManualSelectedPaths(), (StringSet{u"/m/c.mp4"_s, u"/m/d.pdf"_s}));
    media->setMediaQueueBusy(false);
    // The refused edits are silent: they write nothing to the log.
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(MediaInputEditsTest, PDFsFromTheDialogJoinTheSortedList) {
    media->setMediaSelectedInputFiles({u"/m/z.jpg"_s, u"/m/b.pdf"_s});
    // Of the five paths, the first becomes /m/b.pdf once its double slash is collapsed and joins
    // the existing entry. The PNG is dropped, the upper-case extension counts as PDF, and the
    // blanks and newline around c.pdf are trimmed. Two entries plus three new ones make five.
    media->addPDFInputFiles({u"/m//b.pdf"_s, u"/Z.pdf"_s, u"/a.PDF"_s, u"/m/x.png"_s, u"  /m/c.pdf\n"_s});
    // The order goes by character code: "Z" comes before "a". The two entries set directly in the
    // wrong order are sorted along with the rest.
    EXPECT_EQ(media->mediaSelectedInputFiles(),
              (QStringList{u"/Z.pdf"_s, u"/a.PDF"_s, u"/m/b.pdf"_s, u"/m/c.pdf"_s, u"/m/z.jpg"_s}));
    EXPECT_EQ(media->pdfInputFiles(), (QStringList{u"/Z.pdf"_s, u"/a.PDF"_s, u"/m/b.pdf"_s, u"/m/c.pdf"_s}));
    // The merge follows the list order, not the order of the ticks; images alone merge nothing.
    media->toggleMediaInputSelection(u"/m/c.pdf"_s);
    media->toggleMediaInputSelection(u"/Z.pdf"_s);
    EXPECT_EQ(media->pdfFilesForMerge(), (QStringList{u"/Z.pdf"_s, u"/m/c.pdf"_s}));
    // The list still holds four PDFs, but with only an image ticked none of them is merged.
    media->setMediaManualSelectedPaths({u"/m/z.jpg"_s});
    EXPECT_TRUE(media->pdfFilesForMerge().isEmpty());
}

}  // namespace
