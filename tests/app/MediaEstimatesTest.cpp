/*
 * Checks the size estimates the media model works out for hand-picked files and for scan
 * suggestions. The fixture replaces the real estimators with fixed arithmetic, so an expected
 * number shows which estimator ran and with what input. For picked files the tests set the
 * selection, mode or analysis, ask for a recomputation and run one main-loop turn before reading
 * the two maps keyed by path. Suggestions are refreshed in place and can be read straight after
 * the call.
 */
#include "tests/app/ViewModelTestSupport.h"
#include "Velmoras/app/AppViewModel.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::runOneMainTurn;
using F = MediaOptimizationTargetFormat;

namespace {

class MediaEstimatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppViewModel::Services services;
        services.prepareFeatures = [](AppViewModel& vm) {
            MediaModel::Operations ops;
            ops.estimatedCompressedBytes = [](qint64 bytes, MediaAssetType, MediaQualityPreset, const MediaOptimizationAdvancedSettings&,
                                              const QString&, const std::optional<MediaFileAnalysis>& analysis) {
                // With a stored analysis the estimate is size times factor, otherwise half the
                // size: 400 bytes give 200, or 40 with a factor of 0.1.
                return analysis && analysis->compressFactor ? qint64(double(bytes) * *analysis->compressFactor) : bytes / 2;
            };
            ops.estimatedConvertedBytes = [](qint64, MediaAssetType, MediaOptimizationTargetFormat target, MediaQualityPreset,
                                             const MediaOptimizationAdvancedSettings&, const std::optional<MediaFileAnalysis>&) {
                // The size is ignored on purpose: 1 stands for webp, 2 for jpg and 3 for another
                // target, so the result tells which format the model chose.
                return target == F::webp ? qint64(1) : target == F::jpg ? qint64(2) : qint64(3);
            };
            vm.media()->setOperations(ops);
        };
        vm = std::make_unique<AppViewModel>(services);
        runOneMainTurn();
        folder = QDir::homePath() + u"/Pictures"_s;
        QDir().mkpath(folder);
    }
    // Returns the plain absolute path, which is the key the tests expect in the model's maps.
    QString file(const QString& name, const QByteArray& content) {
        const QString path = folder + u'/' + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }

    std::unique_ptr<AppViewModel> vm;
    QString folder;
};

TEST_F(MediaEstimatesTest, PickedFilesAreMeasuredByTheirNormalisedPath) {
    const QString png = file(u"shot.png"_s, QByteArray(400, 'x'));
    file(u"empty.jpg"_s, {});
    file(u"notes.txt"_s, "text");
    MediaModel& media = *vm->media();
    // The first entry has a tilde, a doubled slash and a trailing space, yet it must end up under
    // the same key as png. The empty, the missing and the text file must leave no entry in either
    // map.
    media.setMediaSelectedInputFiles({u"~//Pictures/shot.png "_s, folder + u"/empty.jpg"_s, folder + u"/missing.png"_s,
                                      folder + u"/notes.txt"_s});
    media.recomputeMediaInputEstimates();
    EXPECT_TRUE(media.mediaManualOriginalBytesByPath().isEmpty()) << "published on the next main-loop turn";
    runOneMainTurn();
    EXPECT_EQ(media.mediaManualOriginalBytesByPath(), (TextToInt64{{png, 400}}));
    EXPECT_EQ(media.mediaManualEstimatedBytesByPath(), (TextToInt64{{png, 200}}));

    VideoDownloadModel& video = *vm->videoDownload();
    // The analysis is stored under the normalised path, not under the spelling that was picked,
    // and the lookup still finds it.
    video.setMediaFileAnalyses({{png, MediaFileAnalysis{0.1, {}, {}}}});
    media.recomputeMediaInputEstimates();
    runOneMainTurn();
    EXPECT_EQ(media.mediaManualEstimatedBytesByPath().value(png), 40) << "the stored analysis is used";

    media.setMediaOperationMode(MediaOperationMode::convert);
    media.recomputeMediaInputEstimates();
    runOneMainTurn();
    EXPECT_EQ(media.mediaManualEstimatedBytesByPath().value(png), 2) << "a PNG without a choice is estimated for jpg";
    media.setMediaManualTargetFormatsByPath({{png, F::webp}});
    media.recomputeMediaInputEstimates();
    runOneMainTurn();
    EXPECT_EQ(media.mediaManualEstimatedBytesByPath().value(png), 1);

    // Clearing the selection must empty both maps, not leave the last results standing.
    media.setMediaSelectedInputFiles({});
    media.recomputeMediaInputEstimates();
    runOneMainTurn();
    EXPECT_TRUE(media.mediaManualOriginalBytesByPath().isEmpty());
    EXPECT_TRUE(media.mediaManualEstimatedBytesByPath().isEmpty());
}

TEST_F(MediaEstimatesTest, SuggestionsAreOrderedBySavingAndTicksFollowThem) {
    MediaModel& media = *vm->media();
    // compressFactor analyses fix the savings: 500, 0 (estimate above the size), 900, and 500 with a larger original.
    vm->videoDownload()->setMediaFileAnalyses({{u"/a"_s, MediaFileAnalysis{0.5, {}, {}}},
                                               {u"/b"_s, MediaFileAnalysis{2.0, {}, {}}},
                                               {u"/c"_s, MediaFileAnalysis{0.1, {}, {}}},
                                               {u"/d"_s, MediaFileAnalysis{0.75, {}, {}}}});
    // The estimates come to 500, 2000, 100 and 1500 bytes. The saving for /b is held at 0 instead
    // of going negative. /d and /a both save 500, and /d comes first because its original is
    // larger.
    media.setMediaScanSuggestions({MediaOptimizationSuggestion{u"/a"_s, MediaAssetType::image, 1000, 0, F::webp},
                                   MediaOptimizationSuggestion{u"/b"_s, MediaAssetType::image, 1000, 0, F::webp},
                                   MediaOptimizationSuggestion{u"/c"_s, MediaAssetType::image, 1000, 0, F::webp},
                                   MediaOptimizationSuggestion{u"/d"_s, MediaAssetType::image, 2000, 0, F::webp}});
    // /gone matches no suggestion, so the refresh has to drop its tick while /a keeps its own,
    // although /a moves from first to third place.
    media.setMediaSelectedSuggestions({u"/a"_s, u"/gone"_s});
    vm->language()->setAppLanguage(AppLanguage::french);
    media.refreshSuggestionEstimates();
    QStringList order;
    for (const auto& s : media.mediaScanSuggestions()) order.append(s.path);
    EXPECT_EQ(order, (QStringList{u"/c"_s, u"/d"_s, u"/a"_s, u"/b"_s}));
    EXPECT_EQ(media.mediaSelectedSuggestions(), StringSet{u"/a"_s});
    EXPECT_EQ(media.mediaScanStatusText(), u"4 suggestion(s) mises a jour selon la qualite."_s);

    // With a scan marked busy the refresh must not write its own status over the scan's text.
    media.setMediaScanBusy(true);
    media.setMediaScanStatusText(u"scanning"_s);
    media.refreshSuggestionEstimates();
    EXPECT_EQ(media.mediaScanStatusText(), u"scanning"_s) << "a running scan is left alone";
}

}  // namespace
