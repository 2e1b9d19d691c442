/*
 * Runs the sensor module check with a made-up processor type and made-up tool locations, then
 * compares the status texts, the sheet, the log and the number of tool lookups. A test calls
 * install to set what will be found, starts prepareSensorModules and polls finished, because the
 * check completes in the background and reports on the main thread. Completed checks hide the
 * sheet after a delay and are not repeated, while incomplete ones keep it open and may run again.
 * The last test switches the command policy to a system where the check does nothing.
 */
#include "tests/app/ViewModelTestSupport.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/core/shell/CommandPolicy.h"

#include <QMutex>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

class SensorModulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sensor programs are the macOS side's.
        CommandPolicy::shared().setSystem(CommandPolicy::System::macOS);
        vm = std::make_unique<AppViewModel>();
        test::settle(*vm);
        startupLines = vm->general()->logs().size();
        sensors = vm->sensors();
        // Long enough for the first test to see the sheet still open once the status is ready, and
        // short enough to wait for its hiding.
        sensors->autoHideDelayMs = 50;
    }
    // A nullopt location means that the tool is missing. Call this before prepareSensorModules,
    // which uses the probe and the resolver set here.
    void install(bool appleSilicon, std::optional<QString> sampler, std::optional<QString> istats) {
        sensors->setAppleSiliconProbe([appleSilicon] { return appleSilicon; });
        // The name of the fan tool gets the istats answer and any other name gets the sampler's.
        // The lock is there because the lookup can run on a pool thread while the test runs on the
        // main one.
        sensors->setToolResolver([this, sampler, istats](const QString& name) {
            QMutexLocker lock(&mutex);
            ++lookups;
            return name == SensorModulesModel::fanToolName ? istats : sampler;
        });
    }
    // The progress flag alone is not enough: it is also false before a check has begun, when the
    // status is still empty.
    bool finished() { return !sensors->iStatsInstallInProgress() && !sensors->iStatsInstallStatus().isEmpty() &&
                              !sensors->iStatsInstallStatus().startsWith(u"Loading"_s); }
    QStringList newLines() {
        test::runOneMainTurn();
        return test::logLines(*vm).mid(startupLines);
    }

    std::unique_ptr<AppViewModel> vm;
    SensorModulesModel* sensors = nullptr;
    qsizetype startupLines = 0;
    QMutex mutex;
    int lookups = 0;
};

// Lies inside the application's own resources, which is what makes the detail text say bundled.
// The istats path used in the first test lies outside them and is reported as not bundled, with
// its location.
const QString bundled = u"/opt/Velmoras.app/Contents/Resources/Vendor/bin/tool"_s;

TEST_F(SensorModulesTest, CompleteOnAppleSiliconHidesTheSheetAndRunsOncePerLaunch) {
    install(true, bundled, u"/usr/local/bin/istats"_s);
    sensors->prepareSensorModules();
    sensors->prepareSensorModules();  // a second selection right away starts nothing
    ASSERT_TRUE(test::waitUntil([this] { return finished(); }));
    EXPECT_EQ(sensors->iStatsInstallStatus(), u"Sensor modules ready"_s);
    EXPECT_EQ(sensors->iStatsInstallDetail(), u"Temperature module: bundled  |  Fan module: not bundled (/usr/local/bin/istats)"_s);
    EXPECT_TRUE(sensors->showIStatsInstallPopup());
    EXPECT_TRUE(test::waitUntil([this] { return !sensors->showIStatsInstallPopup(); }));
    // One lookup for each of the two modules. A second check started by the repeated call would
    // have made it four.
    EXPECT_EQ(lookups, 2);
    sensors->prepareSensorModules();
    EXPECT_FALSE(sensors->iStatsInstallInProgress());
    // A third check started by mistake needs time to show itself. The first turn lets queued work
    // start, waitForDone lets the pool finish it, and the second turn delivers its result; only
    // then does the unchanged count prove anything.
    test::runOneMainTurn();
    QThreadPool::globalInstance()->waitForDone();
    test::runOneMainTurn();
    EXPECT_EQ(lookups, 2);
    EXPECT_TRUE(newLines().contains(u"Sensor modules loaded (temperature + fan)."_s));
}

// The sampler is missing here, yet the check counts as complete and the detail text calls that
// module optional.
TEST_F(SensorModulesTest, IntelNeedsOnlyTheFanModule) {
    install(false, std::nullopt, bundled);
    sensors->prepareSensorModules();
    ASSERT_TRUE(test::waitUntil([this] { return finished(); }));
    EXPECT_EQ(sensors->iStatsInstallDetail(), u"Fan module: bundled  |  Temperature module: optional on Intel"_s);
}

TEST_F(SensorModulesTest, MissingModulesKeepTheSheetAndRetryNextTime) {
    // A hide scheduled by mistake would run on the next turn.
    sensors->autoHideDelayMs = 0;
    vm->language()->setAppLanguage(AppLanguage::french);
    install(true, std::nullopt, std::nullopt);
    sensors->prepareSensorModules();
    ASSERT_TRUE(test::waitUntil([this] { return finished(); }));
    EXPECT_EQ(sensors->iStatsInstallStatus(), u"Modules capteurs incomplets"_s);
    EXPECT_EQ(sensors->iStatsInstallDetail(), u"Manquant: module température, module ventilateur • réinstallez Velmoras pour les retrouver"_s);
    const QStringList lines = newLines();
    EXPECT_TRUE(lines.contains(u"Modules capteurs manquants: module température, module ventilateur."_s));
    EXPECT_TRUE(vm->general()->logs().at(startupLines).isError);
    // The attempt is not marked as used up, so the next visit to the monitor checks again. A
    // complete result, as in the first test, blocks the repeat.
    EXPECT_FALSE(sensors->autoIStatsAttemptedThisLaunch);
    // With a delay of zero, a hide that was wrongly scheduled would have run by the end of these
    // two turns.
    test::runOneMainTurn();
    test::runOneMainTurn();
    EXPECT_TRUE(sensors->showIStatsInstallPopup());

    // The same in English, the log line too.
    vm->language()->setAppLanguage(AppLanguage::english);
    // Taken after the French run, so that its lines cannot satisfy the check of the English one.
    const qsizetype before = test::logLines(*vm).size();
    sensors->prepareSensorModules(true);
    // finished() is still true from the French run until the new check starts, so the wait also
    // asks for the English status.
    ASSERT_TRUE(test::waitUntil([this] { return finished() && sensors->iStatsInstallStatus() == u"Sensor modules incomplete"_s; }));
    EXPECT_EQ(sensors->iStatsInstallDetail(), u"Missing: temperature module, fan module • reinstall Velmoras to get them back"_s);
    test::runOneMainTurn();
    EXPECT_TRUE(test::logLines(*vm).mid(before).contains(u"Missing sensor modules: temperature module, fan module."_s));
}

// On this desktop the monitor reads its sensors from the system: nothing is checked, no sheet
// ever shows and nothing is logged.
TEST(SensorModulesOnLinuxTest, NothingIsMissingAndNoSheetShows) {
    CommandPolicy::shared().setSystem(CommandPolicy::System::other);
    AppViewModel vm;
    test::settle(vm);
    const qsizetype before = vm.general()->logs().size();
    int lookups = 0;
    // Counts the calls and finds nothing. If the check did run here, the count would rise and the
    // modules would be reported missing.
    vm.sensors()->setToolResolver([&lookups](const QString&) -> std::optional<QString> {
        ++lookups;
        return std::nullopt;
    });
    vm.sensors()->prepareSensorModules();
    // Passing true must not get round the system test either.
    vm.sensors()->prepareSensorModules(true);
    test::runOneMainTurn();
    test::runOneMainTurn();
    EXPECT_FALSE(vm.sensors()->showIStatsInstallPopup());
    EXPECT_FALSE(vm.sensors()->iStatsInstallInProgress());
    EXPECT_TRUE(vm.sensors()->iStatsInstallStatus().isEmpty());
    EXPECT_EQ(lookups, 0);
    EXPECT_EQ(vm.general()->logs().size(), before);
}

}  // namespace
