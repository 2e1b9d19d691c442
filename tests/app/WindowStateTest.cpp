// What the main window reads of the view model beyond the features' own fields: the scan
// state's text, the execution banner, the update status, the outside requests.
#include "tests/app/ViewModelTestSupport.h"
#include "Velmoras/app/AppViewModel.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// One row per kind of scan state. bytes is nonzero just for the two finished states, which carry a
// size: completed(1234, 2.0) gives 1234 and cleanCompleted(99) gives 99. The running states hold a
// fraction and a label, so they must read as 0 bytes.
struct ScanStateCase {
    const char* name;
    ScanState state;
    const char16_t* text;
    qint64 bytes;
};

class ScanStateNameTest : public ::testing::TestWithParam<ScanStateCase> {};

TEST_P(ScanStateNameTest, NamesTheCaseAndCarriesItsBytes) {
    AppViewModel vm;
    vm.cleanup()->setScanState(GetParam().state);
    EXPECT_EQ(vm.cleanup()->scanStateName(), QString::fromUtf16(GetParam().text));
    EXPECT_EQ(vm.cleanup()->scanStateBytes(), GetParam().bytes);
}

// The last argument turns each row's name into the end of the test's name, as in
// Cases/ScanStateNameTest.NamesTheCaseAndCarriesItsBytes/idle. GoogleTest accepts letters, digits
// and underscores there, and two rows may not share a name.
INSTANTIATE_TEST_SUITE_P(Cases, ScanStateNameTest,
                         ::testing::Values(ScanStateCase{"idle", ScanState::idle(), u"idle", 0},
                                           ScanStateCase{"scanning", ScanState::scanning(0.5, u"Caches"_s), u"scanning", 0},
                                           ScanStateCase{"completed", ScanState::completed(1234, 2.0), u"completed", 1234},
                                           ScanStateCase{"cleaning", ScanState::cleaning(0.1, u"Logs"_s), u"cleaning", 0},
                                           ScanStateCase{"cleanCompleted", ScanState::cleanCompleted(99), u"cleanCompleted", 99}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every field is first moved to a value that the reset must undo, so a field left out of the reset
// fails its own check.
TEST(WindowStateTest, CleaningScreenStateIsForgottenOnReset) {
    AppViewModel vm;
    CleanupModel& cleanup = *vm.cleanup();
    cleanup.setSelectedScanCategoryDetail(u"caches"_s);
    cleanup.setShowCleanConfirm(true);
    cleanup.setHasStartedScanOnce(true);
    cleanup.setShowRestartAfterCleanupSheet(true);
    cleanup.setRestartPromptShownForCurrentRun(true);
    cleanup.resetScanScreenState();
    EXPECT_TRUE(cleanup.selectedScanCategoryDetail().isEmpty());
    EXPECT_FALSE(cleanup.showCleanConfirm());
    EXPECT_FALSE(cleanup.hasStartedScanOnce());
    EXPECT_FALSE(cleanup.showRestartAfterCleanupSheet());
    EXPECT_FALSE(cleanup.restartPromptShownForCurrentRun());
}

TEST(WindowStateTest, ExecutionBannerFieldsFollowTheProgress) {
    AppViewModel vm;
    CatalogModel& catalog = *vm.catalog();
    int changes = 0;
    QObject::connect(&catalog, &CatalogModel::executionProgressChanged, [&changes] { ++changes; });
    EXPECT_FALSE(catalog.executionActive());
    EXPECT_EQ(catalog.executionTotalSteps(), 0);
    const QDateTime start = QDateTime::currentDateTimeUtc();
    // One assignment fills five banner fields, and the counter expects a single signal for it, so
    // the banner is told to redraw once and not once per field.
    catalog.setExecutionProgress(ExecutionProgress(u"Flush DNS"_s, 2, 3, u"Restart resolver"_s, start));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(catalog.executionActive());
    EXPECT_EQ(catalog.executionTitle(), u"Flush DNS"_s);
    EXPECT_EQ(catalog.executionCurrentStep(), 2);
    EXPECT_EQ(catalog.executionTotalSteps(), 3);
    EXPECT_EQ(catalog.executionStepTitle(), u"Restart resolver"_s);
    EXPECT_EQ(catalog.executionStartTime(), start);
    catalog.setExecutionProgress(std::nullopt);
    EXPECT_FALSE(catalog.executionActive());
    EXPECT_TRUE(catalog.executionTitle().isEmpty());
}

TEST(WindowStateTest, ManualUpdateCheckGoesToTheUpdateSystemOnceItRuns) {
    AppViewModel vm;
    test::settle(vm);
    EXPECT_EQ(vm.general()->updateState(), u"unknown"_s);
    // The count is taken after the start-up lines, so mid(startup) below yields just what the
    // manual check logs.
    const qsizetype startup = vm.general()->logs().size();
    // Before the update system runs: the status shows the check and the log notes it.
    vm.checkForUpdatesManually();
    EXPECT_EQ(vm.general()->updateStatusText(), u"Checking for updates…"_s);
    // The status text is right at once, but the log is read after a turn of the event loop, as its
    // line may still be queued.
    test::runOneMainTurn();
    EXPECT_EQ(test::logLines(vm).mid(startup), QStringList{u"Updates: manual check started."_s});
    int checks = 0;
    // The service is put in after construction and must be found by the next call, so the view
    // model has to look it up when the check is asked for.
    vm.services().checkForUpdatesManually = [&checks] { ++checks; };
    vm.checkForUpdatesManually();
    EXPECT_EQ(checks, 1);
}

TEST(WindowStateTest, DecliningTheTermsUsesTheQuitService) {
    int quits = 0;
    AppViewModel::Services services;
    services.quitApplication = [&quits] { ++quits; };
    AppViewModel vm(services);
    vm.quitApplication();
    EXPECT_EQ(quits, 1);
}

TEST(WindowStateTest, OutsideScansAreRefusedWhileAScanRunsOrWithoutAValidItem) {
    AppViewModel vm;
    test::settle(vm);
    const qsizetype startup = vm.general()->logs().size();
    // Collects the silent flag of each request that reaches the installed operation; its length is
    // therefore also the number of calls.
    QList<bool> installed;
    vm.antimalware()->setAntimalwareScanBusy(true);
    vm.antimalware()->handleExternalScanRequest({u"/home/u/a"_s}, false);
    // The flag must be lowered again, or the second request would be turned away as the first was
    // and its paths would not be looked at.
    vm.antimalware()->setAntimalwareScanBusy(false);
    vm.antimalware()->handleExternalScanRequest({u"/nonexistent/u/a"_s, u"relative/b"_s}, false);
    // Each path left unscanned is named.
    const QStringList expected{u"Security scan already running. File manager request ignored."_s,
                               u"No valid file or folder found in the file manager's selection."_s,
                               u"File manager scan: not scanned: /nonexistent/u/a"_s,
                               u"File manager scan: not scanned (not an absolute path): relative/b"_s};
    // The lines may arrive over several turns, so the loop polls until they match. It gives up
    // after 2000 turns with a pause of 1 ms each, at least about two seconds. On a timeout the
    // check below prints the lines that did arrive.
    for (int turn = 0; turn < 2000 && test::logLines(vm).mid(startup) != expected; ++turn) {
        test::runOneMainTurn();
        QThread::msleep(1);
    }
    EXPECT_EQ(test::logLines(vm).mid(startup), expected);
    AntimalwareModel::Operations operations;
    operations.handleExternalScanRequest = [&installed](const QStringList&, bool silent) { installed.append(silent); };
    vm.antimalware()->setOperations(operations);
    // With an operation installed and no scan busy, the same path that was refused at first is
    // handed over, once and with its silent flag unchanged.
    vm.antimalware()->handleExternalScanRequest({u"/home/u/a"_s}, false);
    EXPECT_EQ(installed, QList<bool>{false});
}

}  // namespace
