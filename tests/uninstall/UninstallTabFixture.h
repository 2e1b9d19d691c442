/*
 * Wires the uninstaller and rollback models to scan callbacks that do no real work, puts the tab's
 * state on top of them, and loads three sample applications before each test. The callbacks
 * capture the fixture and raise its counters, so a test can tell how often a listing, an uninstall
 * or a restore was asked for. Tests steer what counts as open by editing the running-application
 * sets and then having the state read them again. Teardown waits for background work before the
 * members go away.
 */
#pragma once

// The uninstaller's models on fake scans and a fake running-application list, with the tab's
// state on them: shared by the tab's state tests and its view tests.
#include "Velmoras/uninstall/tab/ResidualDetailState.h"
#include "Velmoras/uninstall/tab/UninstallTabState.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ManualDelayScheduler.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace velmoras::test {

// The bundle identifier is derived from the name and doubles as the id, so "Firefox" gives
// org.example.firefox and two applications of the same name would share both.
inline InstalledApp app(const QString& name, const QString& path,
                 InstalledAppInstallSource source = InstalledAppInstallSource::regular()) {
    InstalledApp a;
    a.name = name;
    a.path = path;
    a.bundleID = u"org.example."_s + name.toLower();
    a.id = a.bundleID;
    a.installSource = source;
    return a;
}

class UninstallTabFixture : public ::testing::Test {
protected:
    // The operations go in before the application list is set, so whatever the list sets off
    // already meets the fakes.
    UninstallTabFixture() {
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool) { log.append(line); };
        context.languageCode = [] { return u"en"_s; };
        context.jobPool = &pool;
        uninstaller = std::make_unique<UninstallerModel>(context);
        rollback = std::make_unique<RollbackModel>(context);
        UninstallerModel::ScanOperations scan;
        scan.scan = [this](const DeepUninstallNative::Identity&, const DeepUninstallNative::LineCallback&) {
            ++scans;
            return DeepUninstallNative::ModeResult{};
        };
        scan.collectApplications = [this](BundleSizeCache&) {
            ++listings;
            return QList<InstalledApp>{};
        };
        scan.mergeHomebrew = [](QList<InstalledApp>&, BundleSizeCache&) { return std::pair<int, int>{0, 0}; };
        scan.setIsRunning = [](bool) {};
        scan.interruptRunningProcess = [] {};
        scan.scheduler = scheduler;
        scan.userHome = [] { return QDir::homePath(); };
        uninstaller->setScanOperations(std::move(scan));
        UninstallTabState::Operations ops;
        ops.runningSets = [this] {
            ++runningReads;
            return running;
        };
        ops.uninstallSelectedApp = [this] { ++uninstalls; };
        ops.restoreRollbackSelection = [this] { ++restores; };
        state.setOperations(ops);
        state.setRollback(rollback.get());
        state.setUninstaller(uninstaller.get());
        uninstaller->setInstalledApps({app(u"Firefox"_s, u"/opt/firefox"_s),
                                       app(u"Mail"_s, u"/System/Applications/Mail.app"_s),
                                       app(u"wget"_s, u"/opt/homebrew/Cellar/wget"_s,
                                           InstalledAppInstallSource::homebrewFormula(u"wget"_s))});
    }
    // The callbacks hold this and touch counters that are declared last and so destroyed first;
    // jobs still running have to end before that.
    ~UninstallTabFixture() override {
        uninstaller->deepUninstallSlot().waitForIdle(5000);
        pool.waitForDone();
    }
    QVariant appRole(int row, UninstallAppRows::Role role) const { return state.apps()->data(state.apps()->index(row), role); }

    // Members are destroyed in reverse order: the state goes before the models it points to, and
    // the pool outlives the models that were given its address.
    JobPool pool{2};
    std::shared_ptr<ManualDelayScheduler> scheduler = std::make_shared<ManualDelayScheduler>();
    std::unique_ptr<UninstallerModel> uninstaller;
    std::unique_ptr<RollbackModel> rollback;
    UninstallTabState state;
    RunningAppIdentitySets running;
    QStringList log;
    int scans = 0, listings = 0, uninstalls = 0, restores = 0, runningReads = 0;
};

}  // namespace velmoras::test
