#include "tests/app/ViewModelTestSupport.h"
#include "Velmoras/app/AppViewModel.h"

#include <QMutex>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

class SensorModulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        vm = std::make_unique<AppViewModel>();
        test::settle(*vm);
        startupLines = vm->general()->logs().size();
        sensors = vm->sensors();
        sensors->autoHideDelayMs = 50;
    }
    void install(bool appleSilicon, std::optional<QString> sampler, std::optional<QString> istats) {
        sensors->setAppleSiliconProbe([appleSilicon] { return appleSilicon; });
        sensors->setToolResolver([this, sampler, istats](const QString& name) {
            QMutexLocker lock(&mutex);
            ++lookups;
            return name == SensorModulesModel::fanToolName ? istats : sampler;
        });
    }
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
    EXPECT_EQ(lookups, 2);
    sensors->prepareSensorModules();
    EXPECT_FALSE(sensors->iStatsInstallInProgress());
    test::runOneMainTurn();
    QThreadPool::globalInstance()->waitForDone();
    test::runOneMainTurn();
    EXPECT_EQ(lookups, 2);
    EXPECT_TRUE(newLines().contains(u"Sensor modules loaded (temperature + fan)."_s));
}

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
    EXPECT_TRUE(sensors->iStatsInstallDetail().startsWith(u"Manquant: module température, module ventilateur • "_s));
    const QStringList lines = newLines();
    EXPECT_TRUE(lines.contains(u"Modules capteurs manquants: module température, module ventilateur."_s));
    EXPECT_TRUE(vm->general()->logs().at(startupLines).isError);
    EXPECT_FALSE(sensors->autoIStatsAttemptedThisLaunch);
    test::runOneMainTurn();
    test::runOneMainTurn();
    EXPECT_TRUE(sensors->showIStatsInstallPopup());
}

}  // namespace
