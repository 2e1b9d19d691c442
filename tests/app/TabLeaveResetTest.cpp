/*
 * Checks what each feature's model clears when the user leaves its tab. A test puts values into
 * the models through their setters, calls the reset method and reads the values back. The rule is
 * the same across features: idle state is dropped, while state that belongs to running work stays
 * as it is. Cancellable work is watched through a token whose callback sets a local flag, so a
 * test can tell whether the reset cancelled it.
 */
#include "tests/app/ViewModelTestSupport.h"
#include "Velmoras/app/AppViewModel.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

class TabLeaveResetTest : public ::testing::Test {
protected:
    void SetUp() override {
        vm = std::make_unique<AppViewModel>();
        // One turn lets calls queued during construction run now, so they cannot land between a
        // test's setters and its checks.
        test::runOneMainTurn();
    }
    std::unique_ptr<AppViewModel> vm;
};

TEST_F(TabLeaveResetTest, ABusyFeatureKeepsEverything) {
    DuplicatesModel& duplicates = *vm->duplicates();
    duplicates.setDuplicateScanBusy(true);
    duplicates.setDuplicateScanProgress(0.4);
    duplicates.setDuplicateStatusText(u"Scanning…"_s);
    duplicates.resetDuplicatesOnTabLeave();
    EXPECT_DOUBLE_EQ(duplicates.duplicateScanProgress(), 0.4);
    EXPECT_EQ(duplicates.duplicateStatusText(), u"Scanning…"_s);

    // The 0.4 and the text are still there from the busy half, so the 0 and the empty text below
    // can come just from this second reset. The date is set first for the same reason: an optional
    // that was never filled would pass too.
    duplicates.setDuplicateScanBusy(false);
    duplicates.setDuplicateLastScanDate(QDateTime::currentDateTimeUtc());
    duplicates.resetDuplicatesOnTabLeave();
    EXPECT_DOUBLE_EQ(duplicates.duplicateScanProgress(), 0);
    EXPECT_TRUE(duplicates.duplicateStatusText().isEmpty());
    EXPECT_FALSE(duplicates.duplicateLastScanDate().has_value());
}

TEST_F(TabLeaveResetTest, LeavingTheCleaningTabCancelsAScanButNeverACleaningRun) {
    CleanupModel& cleanup = *vm->cleanup();
    bool scanCancelled = false;
    // The reset has two duties towards a scan: run the cancel callback and let go of the token.
    // Each has its own check below.
    cleanup.scanTask = CancellationToken::create([&scanCancelled] { scanCancelled = true; });
    cleanup.setScanState(ScanState::scanning(0.3, u"userCaches"_s));
    cleanup.setScanResults({ScanCategoryResult{}});
    cleanup.resetCleaningScanOnTabLeave();
    EXPECT_TRUE(scanCancelled);
    EXPECT_FALSE(cleanup.scanTask);
    EXPECT_TRUE(cleanup.scanResults().isEmpty());
    EXPECT_EQ(cleanup.scanState(), ScanState::idle());

    bool cleaningCancelled = false;
    // The first half emptied scanTask, so the cleaning half needs a new token and its own flag.
    cleanup.scanTask = CancellationToken::create([&cleaningCancelled] { cleaningCancelled = true; });
    cleanup.setScanState(ScanState::cleaning(0.5, u"logs"_s));
    cleanup.setScanResults({ScanCategoryResult{}});
    cleanup.setScanCleaningCategoryProgress(0.5);
    cleanup.resetCleaningScanOnTabLeave();
    EXPECT_FALSE(cleaningCancelled);
    EXPECT_TRUE(cleanup.scanTask);
    EXPECT_EQ(cleanup.scanResults().size(), 1);
    EXPECT_DOUBLE_EQ(cleanup.scanCleaningCategoryProgress(), 0.5);
}

TEST_F(TabLeaveResetTest, MediaKeepsEverythingWhileItsQueueRuns) {
    MediaModel& media = *vm->media();
    VideoDownloadModel& video = *vm->videoDownload();
    bool cancelled = false;
    // This task sits in the video download model, yet the media reset has to cancel it and empty
    // the map.
    video.mediaVideoURLMetadataTasks.insert(u"job"_s, CancellationToken::create([&cancelled] { cancelled = true; }));
    media.setMediaQueueBusy(true);
    media.setMediaSelectedInputFiles({u"/a.mp4"_s});
    media.resetMediaOnTabLeave();
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(media.mediaSelectedInputFiles().size(), 1);

    media.setMediaQueueBusy(false);
    MediaGIFDraft draft;
    draft.fps = 30;
    vm->mediaStudio()->setMediaGIFDraft(draft);
    media.resetMediaOnTabLeave();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(video.mediaVideoURLMetadataTasks.isEmpty());
    EXPECT_TRUE(media.mediaSelectedInputFiles().isEmpty());
    EXPECT_EQ(vm->mediaStudio()->mediaGIFDraft(), MediaGIFDraft{});
}

TEST_F(TabLeaveResetTest, IdleFeaturesForgetTheirTransientTexts) {
    vm->uninstaller()->setUninstallStatusText(u"done"_s);
    vm->uninstaller()->setUninstallSuccessMessage(u"ok"_s);
    vm->uninstaller()->resetUninstallerOnTabLeave();
    EXPECT_TRUE(vm->uninstaller()->uninstallStatusText().isEmpty());
    EXPECT_FALSE(vm->uninstaller()->uninstallSuccessMessage().has_value());

    vm->memory()->setRamOptimizationStatus(u"x"_s);
    vm->memory()->setRamOptimizationFreedBytes(12);
    vm->memory()->resetRAMOptimizationOnTabLeave();
    EXPECT_TRUE(vm->memory()->ramOptimizationStatus().isEmpty());
    EXPECT_FALSE(vm->memory()->ramOptimizationFreedBytes().has_value());

    // Recovery is the counterexample here: a recover run is marked busy, so its status text must
    // survive the reset.
    vm->recovery()->setRecoveryRecoverBusy(true);
    vm->recovery()->setRecoveryStatusText(u"recovering"_s);
    vm->recovery()->resetRecoveryOnTabLeave();
    EXPECT_EQ(vm->recovery()->recoveryStatusText(), u"recovering"_s);

    vm->smartSort()->setSmartSortUndoAvailable(true);
    vm->smartSort()->resetSmartSortOnTabLeave();
    EXPECT_FALSE(vm->smartSort()->smartSortUndoAvailable());
}

}  // namespace
