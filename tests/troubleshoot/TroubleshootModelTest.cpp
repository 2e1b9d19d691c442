/*
 * Exercises the troubleshooting model without an event loop or a command runner: the tests call
 * its methods directly and read the maps it publishes, keyed by a category id such as "audio" or
 * "disk". The model reports back through two callbacks, one that appends to a log and one that
 * gives the language, and both are tied to members of the fixture. Lists of volumes and running
 * applications come from replaceable source functions, so a test changes a local list and
 * refreshes. The disk choice also goes through the process-wide settings store, which outlives a
 * single test.
 */
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/troubleshoot/TroubleshootModel.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

class TroubleshootModelTest : public testing::Test {
protected:
    // Both callbacks capture the fixture and not a copy of its members, so a test can change the
    // language after construction and the model sees the new value at its next call.
    TroubleshootModelTest() {
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool isError) { log.append({line, isError}); };
        context.languageCode = [this] { return language; };
        model = std::make_unique<TroubleshootModel>(context);
    }

    // The log and the language are declared before the model, so the model is destroyed first and
    // its callbacks don't outlive what they refer to.
    QList<std::pair<QString, bool>> log;
    QString language = u"en"_s;
    std::unique_ptr<TroubleshootModel> model;
};

TEST_F(TroubleshootModelTest, StartsWithTheCatalogue) {
    EXPECT_FALSE(model->diagnosticCategories().isEmpty());
}

TEST_F(TroubleshootModelTest, EventsAppendToTheCategoryList) {
    model->appendSmartTroubleshootEvent(u"audio"_s, TroubleshootEvent::summaryNoProblem());
    model->appendSmartTroubleshootEvent(u"audio"_s, TroubleshootEvent::summaryAllClear());
    // The comparison covers order as well as content: the second event lands behind the first and
    // doesn't replace it.
    EXPECT_EQ(model->smartTroubleshootEvents().value(u"audio"_s),
              (QList<TroubleshootEvent>{TroubleshootEvent::summaryNoProblem(), TroubleshootEvent::summaryAllClear()}));
    // A category without events has no entry at all, so contains() tells "nothing happened" from
    // an empty list.
    EXPECT_FALSE(model->smartTroubleshootEvents().contains(u"disk"_s));
}

TEST_F(TroubleshootModelTest, FinishMarksDiagnosedAndLogsInTheLanguageOfTheMoment) {
    DiagnosticCategory category;
    category.titleFR = u"Réseau"_s;
    category.titleEN = u"Network"_s;
    // Set after the model was built and just before the call, which proves that the title is
    // picked when the line is logged: "Réseau" appears, not "Network".
    language = u"fr"_s;
    model->finishSmartDiagnosis(u"network"_s, category, false);
    // Finishing writes to two maps, the state of the run and the state shown for the category, and
    // both have to change together.
    EXPECT_EQ(model->smartTroubleshootStates().value(u"network"_s), SmartTroubleshootState::completed(false));
    EXPECT_EQ(model->diagnosticCategoryStates().value(u"network"_s), DiagnosticCategoryState::diagnosed());
    // Asserted, not merely expected, because first() on an empty list would be invalid.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first(), std::make_pair(u"=== Dépannage Réseau terminé ==="_s, false));
}

TEST_F(TroubleshootModelTest, TimelineStatusOfTheFirstMatchingEntryOnly) {
    const QUuid a = QUuid::createUuid();
    SmartShellTimelineStep first;
    first.id = a;
    // The copy shares the id of the first step, a duplicate made on purpose to see which of the
    // two an update by id reaches.
    SmartShellTimelineStep second = first;
    model->setSmartTroubleshootShellTimeline({{u"disk"_s, {first, second}}});
    const ShellTimelineMap before = model->smartTroubleshootShellTimeline();
    // Two updates that match nothing: an unknown id in a known category, then the known id under a
    // category without a timeline. Neither may change the map or add an "audio" entry to it.
    model->updateSmartShellTimelineStatus(u"disk"_s, QUuid::createUuid(), true);
    model->updateSmartShellTimelineStatus(u"audio"_s, a, true);
    EXPECT_EQ(model->smartTroubleshootShellTimeline(), before);
    // False maps to failure on entry 0; entry 1 has the same id but keeps its initial running
    // status, since the search stops at the first match.
    model->updateSmartShellTimelineStatus(u"disk"_s, a, false);
    const auto list = model->smartTroubleshootShellTimeline().value(u"disk"_s);
    EXPECT_EQ(list[0].status, SmartShellStepStatus::failure);
    EXPECT_EQ(list[1].status, SmartShellStepStatus::running);
}

TEST_F(TroubleshootModelTest, AnOlderStoredQuestionResumesCancelledBeforeTheNewOneIsKept) {
    std::optional<SmartPromptResponse> older;
    // The first continuation records what it is resumed with. Storing the second for the same
    // category has to resume it at once, as no events are processed before the check; a replaced
    // continuation that was dropped would leave its routine waiting for good.
    model->storeSmartPromptContinuation([&](SmartPromptResponse r) { older = r; }, u"audio"_s);
    model->storeSmartPromptContinuation([](SmartPromptResponse) {}, u"audio"_s);
    ASSERT_TRUE(older);
    EXPECT_TRUE(older->outcome.is<UserPrompt::PromptOutcome::Cancelled>());
    // One entry remains, the second continuation, still waiting for its answer.
    EXPECT_EQ(model->smartTroubleshootPromptContinuations.size(), 1);
}

TEST_F(TroubleshootModelTest, AttemptCountsPerCategoryAndKey) {
    // The count returned includes the attempt being made, so it starts at 1. The last call reuses
    // the key "audio.a" under "disk" and gets 1 again, which shows that the category is part of
    // the key.
    EXPECT_EQ(model->incrementSmartAttemptCount(u"audio"_s, u"audio.a"_s), 1);
    EXPECT_EQ(model->incrementSmartAttemptCount(u"audio"_s, u"audio.a"_s), 2);
    EXPECT_EQ(model->incrementSmartAttemptCount(u"audio"_s, u"audio.b"_s), 1);
    EXPECT_EQ(model->incrementSmartAttemptCount(u"disk"_s, u"audio.a"_s), 1);
}

TEST_F(TroubleshootModelTest, ALateRunLeavesTheNewerRunsSlot) {
    const QUuid older = QUuid::createUuid();
    const QUuid newer = QUuid::createUuid();
    // A run owns two entries under its category: the cancellation token and the id that says whose
    // slot it is. Both are filled by hand here, as if a newer run had already taken over.
    model->smartTroubleshootTasks.insert(u"audio"_s, std::make_shared<CancellationToken>());
    model->smartTroubleshootTaskTokens.insert(u"audio"_s, newer);
    // The older id doesn't match the stored one, so the release has to do nothing; otherwise the
    // newer run could no longer be cancelled through the map.
    model->releaseSmartTaskSlot(u"audio"_s, older);
    EXPECT_TRUE(model->smartTroubleshootTasks.contains(u"audio"_s));
    model->releaseSmartTaskSlot(u"audio"_s, newer);
    EXPECT_FALSE(model->smartTroubleshootTasks.contains(u"audio"_s));
    EXPECT_FALSE(model->smartTroubleshootTaskTokens.contains(u"audio"_s));
}

// Builds a volume with fixed sizes and file system; the tests tell volumes apart by mount point
// and device.
Volume mounted(const QString& mount, const QString& device) {
    Volume v;
    v.mountPoint = mount;
    v.device = device;
    v.name = mount;
    v.fileSystemType = u"ext4"_s;
    v.capacityBytes = 100;
    v.availableBytes = 10;
    return v;
}

TEST_F(TroubleshootModelTest, DiskRefreshKeepsAListedChoiceAndStoresANewOne) {
    QList<Volume> volumes{mounted(u"/"_s, u"/dev/sda2"_s), mounted(u"/data"_s, u"/dev/sdb1"_s)};
    TroubleshootModel::Sources sources;
    // Captures the local list by reference, so removing a volume below is what the next refresh
    // sees.
    sources.mountedVolumes = [&] { return volumes; };
    model->setSources(sources);
    SettingsStore& settings = SettingsStore::standard();

    // Target ids are the device name without its directory: "/dev/sdb1" becomes "sdb1".
    model->setDiagnosticSelectedDiskId(u"sdb1"_s);
    model->refreshDiagnosticDiskTargets();
    EXPECT_EQ(model->diagnosticSelectedDiskId(), u"sdb1"_s);
    // A choice that is still listed is left alone and nothing is written. The check relies on the
    // key being absent from the shared store when the test starts.
    EXPECT_FALSE(settings.stringValue(diagnosticSelectedDiskDefaultsKey));

    // Unplugs the chosen disk. The refresh falls back to the remaining "sda2" and, since the
    // choice changed, stores it.
    volumes.removeLast();
    model->refreshDiagnosticDiskTargets();
    EXPECT_EQ(model->diagnosticSelectedDiskId(), u"sda2"_s);
    EXPECT_EQ(settings.stringValue(diagnosticSelectedDiskDefaultsKey), u"sda2"_s);
    // The parameters that fill the placeholders of a command exist for the disk category; another
    // category gets an empty map.
    EXPECT_EQ(model->diagnosticDiskTargetParameters(u"disk"_s).value(u"DISK_TARGET_DEVICE"_s), u"sda2"_s);
    EXPECT_TRUE(model->diagnosticDiskTargetParameters(u"network"_s).isEmpty());

    // An empty id matches no target, so the lookup answers nothing and doesn't fall back to the
    // first disk.
    model->setDiagnosticSelectedDiskId(QString());
    EXPECT_FALSE(model->selectedDiagnosticDiskTarget());
}

// The process name is the lower-cased form of the display name; a missing desktop id stands for a
// process without a desktop entry.
RunningApplication app(qint64 pid, const QString& name, std::optional<QString> desktopId) {
    RunningApplication a;
    a.pid = pid;
    a.name = name.toLower();
    a.displayName = name;
    a.desktopEntryId = std::move(desktopId);
    return a;
}

TEST_F(TroubleshootModelTest, RunningAppsAreThisSessionsDesktopAppsWithoutProtectedOnes) {
    // Nine processes, three of which stay: 40, 41 and 42. The others drop out as protected names
    // or ids (43 to 46), for want of a desktop entry (47), or as the application's own process
    // (7).
    QList<RunningApplication> running{
        app(40, u"zed"_s, u"dev.zed.Zed.desktop"_s),
        app(41, u"Alpha"_s, u"org.alpha.desktop"_s),
        app(42, u"alpha"_s, u"org.alpha2.desktop"_s),
        app(43, u"Finder"_s, u"org.finder.desktop"_s),
        app(44, u"Dock thing"_s, u"com.apple.dock"_s),
        app(45, u"gnome-shell"_s, u"org.gnome.Shell.desktop"_s),
        app(46, u"kwin_wayland"_s, u"org.kde.kwin.desktop"_s),
        app(47, u"daemon"_s, std::nullopt),
        app(7, u"Velmoras self"_s, u"app.velmoras.desktop"_s),
    };
    TroubleshootModel::Sources sources;
    sources.runningApplications = [&] { return running; };
    // Stands in for the real process id so that entry 7 counts as the application itself.
    sources.ownProcessId = [] { return qint64(7); };
    model->setSources(sources);
    model->refreshDiagnosticRunningApps();
    QStringList names;
    for (const auto& row : model->diagnosticRunningApps()) names.append(row.name);
    ASSERT_EQ(names.size(), 3);
    // Sorting ignores case: "zed" comes after both spellings of alpha, although a plain comparison
    // would only guarantee that for the capitalised one by chance of its letter.
    EXPECT_EQ(names[2], u"zed"_s);
    // The two alphas are equal once case is ignored, so their relative order is left open by
    // comparing the lower-cased names.
    EXPECT_EQ(names.mid(0, 2).join(u',').toLower(), u"alpha,alpha"_s);
    // The ".desktop" suffix is cut from the desktop entry id to give the identifier of the row.
    EXPECT_EQ(model->diagnosticRunningApps()[2].bundleIdentifier, u"dev.zed.Zed"_s);
    EXPECT_EQ(model->diagnosticRunningApps()[2].statusEN, u"Running"_s);
}

}  // namespace
