/*
 * Loads the real DiagnosticsTab from a small QML source and checks what is shown, enabled and
 * written for a given model state. Tests publish on the TroubleshootModel, let the event loop run
 * so that bindings settle, then find items by object name; taps are made by invoking an item's
 * clicked signal. The screen model is created inside the QML, so the recording engine is attached
 * after loading and collects its calls in a list. The suite runs twice, in French and in English,
 * and pick() chooses the expected wording. With an environment variable set, it also saves
 * pictures of the screens.
 */
#include "Velmoras/troubleshoot/screen/DiagnosticsScreenModel.h"

#include "tests/support/QmlTestHelper.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

using test::findByObjectName;

// The three categories share their texts and differ by id, which is also the suffix of the card's
// object name. With choiceFirst the first step carries a multiple-choice question; otherwise it
// has none and its userPrompt must not be dereferenced.
DiagnosticCategory category(const QString& id, bool choiceFirst = false) {
    DiagnosticCategory c;
    c.id = id;
    c.icon = u"speaker.wave.2.fill"_s;
    c.color = AccentColor::system(SystemColor::blue);
    c.titleFR = u"Son"_s;
    c.titleEN = u"Sound"_s;
    c.descriptionFR = u"Aucun son, micro muet"_s;
    c.descriptionEN = u"No sound, muted microphone"_s;
    // A single choice with the id "out", which the test later finds as promptChoice_out.
    UserPrompt which(u"Quel problème ?"_s, u"Which problem?"_s, UserPrompt::UserPromptType::multipleChoice,
                     UserPrompt::PromptOutcome::continueFlow(), UserPrompt::PromptOutcome::continueFlow(),
                     {UserPrompt::PromptChoice(u"out"_s, u"Pas de son"_s, u"No sound"_s,
                                               UserPrompt::PromptOutcome::problemKey(u"k"_s))});
    c.diagnoseSteps = {DiagnosticStep(u"Volume"_s, u"Volume"_s, u"true"_s, false, u"k"_s, std::nullopt,
                                      choiceFirst ? std::optional<UserPrompt>(which) : std::nullopt),
                       DiagnosticStep(u"Sortie"_s, u"Output"_s, u"true"_s, false, u"k"_s)};
    // The closing true makes the repair need a folder, so its Resolve button stays disabled until
    // one is chosen. The warning is given in English alone, which leaves the French card without
    // one.
    DiagnosticRepair folderRepair(u"Réparer les droits"_s, u"Repair permissions"_s, u"Corrige"_s, u"Fixes"_s,
                                  ActionRisk::advanced, {}, {u"k"_s}, std::nullopt, u"Careful"_s, true);
    c.repairs = {folderRepair};
    return c;
}

// The troubleshooting screen loaded offscreen on a troubleshooting model whose state the test
// publishes; the helper fails the test on any QML warning.
class DiagnosticsScreenQmlTest : public testing::TestWithParam<bool> {
protected:
    DiagnosticsScreenQmlTest() : model(FeatureContext{}) {
        model.setDiagnosticCategories({category(u"audio"_s, true), category(u"disk"_s), category(u"applications"_s)});
        DiagnosticsScreenModel::Engine engine;
        engine.startSmartDiagnosis = [this](const QString& id) { calls << u"start "_s + id; };
        engine.refreshDiagnosticDiskTargets = [this] { calls << u"refresh disks"_s; };
        engine.refreshDiagnosticRunningApps = [this] { calls << u"refresh apps"_s; };
        engine.chooseSmartTroubleshootFolder = [this](const QString& id) { calls << u"choose folder "_s + id; };
        engine.resolvePendingRepairApproval = [this](const QString& id, bool) { calls << u"resolve "_s + id; };
        engine.choosePendingPromptOption = [this](const QString& id, const QString& c) { calls << u"choose "_s + id + u" "_s + c; };
        // Kept for loadTab(), because the screen model that needs it does not exist until the QML
        // has been created.
        screenEngine = engine;
        // The QML source refers to tsModel and testFrench by name, so both must be in the context
        // before a tab is created.
        qml.setContextObject(u"tsModel"_s, &model);
        qml.setContextValue(u"testFrench"_s, GetParam());
    }

    // Gives the caller ownership of the tab, or null when creation failed, which is why tests
    // assert on it before going on.
    std::unique_ptr<QObject> loadTab() {
        // The inline view object stands for the window's: the tab needs a french flag and a vm
        // whose troubleshoot property is the model.
        auto tab = qml.createFromSource(QByteArrayLiteral(
            "import QtQuick\nimport Velmoras.Troubleshoot\n"
            "DiagnosticsTab { width: 1000; height: 760\n"
            "  view: QtObject { property bool french: testFrench; property var vm: QtObject { property var troubleshoot: tsModel } } }\n"));
        if (tab) {
            auto* screen = qobject_cast<DiagnosticsScreenModel*>(findByObjectName(tab.get(), u"diagnosticsScreenModel"_s));
            // Engine calls made while the tab was being created come before this and are not
            // recorded. A test that expects a call on showing a panel must therefore select the
            // category after loading.
            if (screen) screen->setEngine(screenEngine);
        }
        return tab;
    }
    // Merges one entry into the published map, keeping the other categories' states, and then runs
    // the event loop. Tests that call a model setter directly have to process events themselves
    // before they look at the items.
    void setState(const QString& id, const SmartTroubleshootState& state) {
        auto states = model.smartTroubleshootStates();
        states.insert(id, state);
        model.setSmartTroubleshootStates(states);
        test::QmlTestHelper::processEvents();
    }
    QString textOf(QObject* root, const QString& name) { return test::textOfObject(root, name); }
    bool shown(QObject* root, const QString& name) { return test::isObjectShown(root, name); }
    bool enabledOf(QObject* root, const QString& name) { return test::isObjectEnabled(root, name); }
    QString pick(const char* fr, const char* en) const { return QString::fromUtf8(GetParam() ? fr : en); }

    // Saves a picture of the tab when VELMORAS_SHOTS_DIR is set (under Xvfb).
    void shoot(QObject* tab, const QString& name) {
        // Without the variable nothing is done, so ordinary runs need no visible window.
        const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR");
        if (dir.isEmpty()) return;
        auto* item = qobject_cast<QQuickItem*>(tab);
        // Made on the first picture and reused for the later ones of the same test.
        if (!window) {
            window = std::make_unique<QQuickWindow>();
            window->resize(1000, 760);
            window->setColor(QColor(16, 20, 36));
            window->show();
        }
        // The tab is loaded without a window; giving it this one as visual parent is what makes it
        // part of the grabbed picture.
        item->setParentItem(window->contentItem());
        // Long enough for transitions such as the sliding category screen to come to rest before
        // the grab.
        test::QmlTestHelper::processEvents(600);
        QDir().mkpath(dir);
        // The language suffix keeps the second run of the suite from overwriting the pictures of
        // the first.
        window->grabWindow().save(dir + u"/"_s + name + (GetParam() ? u"-fr.png"_s : u"-en.png"_s));
    }

    // The tabs are local variables of the tests, so they are gone before any of these members is
    // destroyed.
    test::QmlTestHelper qml;
    // Declared before the views so that it outlives them.
    std::unique_ptr<QQuickWindow> window;
    TroubleshootModel model;
    DiagnosticsScreenModel::Engine screenEngine;
    QStringList calls;
};

TEST_P(DiagnosticsScreenQmlTest, ChooserShowsEveryCardAndATapStartsAnIdleCategory) {
    auto tab = loadTab();
    ASSERT_TRUE(tab);
    EXPECT_TRUE(shown(tab.get(), u"diagnosticsHome"_s));
    EXPECT_EQ(textOf(tab.get(), u"diagnosticsSubtitle"_s),
              pick("Dépannage intelligent — sélectionnez une catégorie à analyser",
                   "Smart troubleshooting — select a category to analyze"));
    // Asserted because the tap below is invoked on this very item.
    ASSERT_NE(findByObjectName(tab.get(), u"diagnosticCategoryCard_audio"_s), nullptr);
    // Puts a finished card beside the idle ones for the picture; the disk state plays no part in
    // the tap that follows.
    setState(u"disk"_s, SmartTroubleshootState::completed(false));
    shoot(tab.get(), u"chooser"_s);
    // Emits the signal by name instead of simulating a mouse press, so the test covers the
    // reaction to a tap and not the position of the card.
    QMetaObject::invokeMethod(findByObjectName(tab.get(), u"diagnosticCategoryCard_audio"_s), "clicked");
    test::QmlTestHelper::processEvents();
    EXPECT_EQ(calls, QStringList{u"start audio"_s});
    EXPECT_EQ(model.selectedDiagnosticCategoryId(), u"audio"_s);
}

// One long walk through a diagnosis: question, repair approval, failed outcome, details, then two
// other outcomes. What was published earlier stays in the model until it is replaced, so the order
// of the sections matters.
TEST_P(DiagnosticsScreenQmlTest, EachStateShowsItsSections) {
    // Selected before loading, so the tab comes up directly on the category and its idle view.
    model.setSelectedDiagnosticCategoryId(u"audio"_s);
    auto tab = loadTab();
    ASSERT_TRUE(tab);
    EXPECT_TRUE(shown(tab.get(), u"diagnosisIdleView"_s));
    EXPECT_EQ(textOf(tab.get(), u"diagnosisStartButton"_s), pick("Dépanner", "Troubleshoot"));

    // A question with choices: the choice buttons, change problem and cancel.
    const QUuid first = model.diagnosticCategories().first().diagnoseSteps.first().id;
    PendingPromptMap prompts;
    // The dereference is valid because audio is the category built with choiceFirst.
    prompts.insert(u"audio"_s, SmartPendingPrompt(first, *model.diagnosticCategories().first().diagnoseSteps.first().userPrompt));
    model.setSmartTroubleshootPendingPrompt(prompts);
    ShellTimelineMap timeline;
    timeline.insert(u"audio"_s, {SmartShellTimelineStep(u"Lecture du volume"_s, u"Reading the volume"_s,
                                                        SmartShellStepStatus::success)});
    model.setSmartTroubleshootShellTimeline(timeline);
    // Published last, so that the question and the shell line are already in the model when the
    // waiting state asks for them.
    setState(u"audio"_s, SmartTroubleshootState::waitingForPrompt(first));
    EXPECT_FALSE(shown(tab.get(), u"diagnosisStartButton"_s));
    EXPECT_TRUE(shown(tab.get(), u"promptChoice_out"_s));
    EXPECT_FALSE(shown(tab.get(), u"promptYesNo"_s));
    EXPECT_TRUE(shown(tab.get(), u"changeProblemButton"_s));
    // While a question is pending its text takes the place of the step's own title, which would be
    // "Volume".
    EXPECT_EQ(textOf(tab.get(), u"stepTitle"_s), pick("Quel problème ?", "Which problem?"));
    EXPECT_EQ(textOf(tab.get(), u"stepCounter"_s), u"1/2"_s);
    EXPECT_TRUE(shown(tab.get(), u"currentShellStep"_s));
    shoot(tab.get(), u"question"_s);

    // A folder repair waiting for approval, no folder yet: Open shown, Resolve disabled.
    PendingRepairMap repairs;
    repairs.insert(u"audio"_s, model.diagnosticCategories().first().repairs.first());
    model.setSmartTroubleshootPendingRepair(repairs);
    // The question has been dealt with and is removed, so that the approval is the one thing being
    // waited for.
    model.setSmartTroubleshootPendingPrompt({});
    setState(u"audio"_s, SmartTroubleshootState::waitingForUser(repairs.first().id));
    EXPECT_TRUE(shown(tab.get(), u"repairApprovalCard"_s));
    EXPECT_TRUE(shown(tab.get(), u"openFolderButton"_s));
    EXPECT_FALSE(enabledOf(tab.get(), u"resolveButton"_s));
    EXPECT_EQ(shown(tab.get(), u"repairWarning"_s), !GetParam()) << "the English warning only";
    // No event has reported a problem yet, so the note falls back on its general wording.
    EXPECT_EQ(textOf(tab.get(), u"anomalyNote"_s), pick("Il semble qu'un problème ait été détecté sur cette étape.",
                                                        "It looks like an issue was detected at this step."));
    TextMap folders;
    folders.insert(u"audio"_s, u"/home/ann/Documents"_s);
    model.setSmartTroubleshootSelectedFolderPaths(folders);
    // The check is for the chosen folder and has ended with a problem. That does not block the
    // repair, whose purpose is to mend such rights; a check still running would.
    FolderPermissionCheckMap checks;
    checks.insert(u"audio"_s, FolderPermissionCheck(u"/home/ann/Documents"_s, FolderPermissionCheckState::problem,
                                                     u"Droits insuffisants"_s, u"Insufficient permissions"_s, true,
                                                     false, false));
    model.setSmartTroubleshootFolderPermissionChecks(checks);
    test::QmlTestHelper::processEvents();
    EXPECT_TRUE(enabledOf(tab.get(), u"resolveButton"_s));
    EXPECT_EQ(textOf(tab.get(), u"folderCheckText"_s), pick("Droits insuffisants", "Insufficient permissions"));
    shoot(tab.get(), u"approval"_s);
    QMetaObject::invokeMethod(findByObjectName(tab.get(), u"openFolderButton"_s), "clicked");
    // The sole call since the test began: publishing states and showing their sections does not
    // drive the engine.
    EXPECT_EQ(calls, QStringList{u"choose folder audio"_s});

    // Completed, unresolved, after a network reset: escalation, restart advice, details collapsed.
    TroubleshootEventsMap events;
    // The restart button depends on this applied repair, and the 1 in the title comes from the
    // summary beside it.
    events.insert(u"audio"_s, {TroubleshootEvent::repairApplied(QUuid::createUuid(), u"Réinitialiser la configuration réseau"_s,
                                                                u"Reset network configuration"_s),
                               TroubleshootEvent::summaryProblemsRemain(1)});
    model.setSmartTroubleshootEvents(events);
    setState(u"audio"_s, SmartTroubleshootState::completed(false));
    EXPECT_TRUE(shown(tab.get(), u"diagnosisOutcomePanel"_s));
    EXPECT_EQ(textOf(tab.get(), u"outcomeTitle"_s), pick("1 problème(s) non résolu(s)", "1 unresolved issue(s)"));
    EXPECT_TRUE(shown(tab.get(), u"restartNowButton"_s));
    EXPECT_FALSE(shown(tab.get(), u"forceResolutionButton"_s));
    EXPECT_FALSE(shown(tab.get(), u"technicalDetailsList"_s));
    EXPECT_EQ(textOf(tab.get(), u"diagnosisStartButton"_s), pick("Re-dépanner", "Re-troubleshoot"));
    QMetaObject::invokeMethod(findByObjectName(tab.get(), u"technicalDetailsToggle"_s), "clicked");
    test::QmlTestHelper::processEvents();
    EXPECT_TRUE(shown(tab.get(), u"technicalDetailsList"_s));
    // Each command row's badge names its outcome as the run read it, never a raw marker: a probe
    // that printed a failure word failed, one that printed the not-checked word was not checked.
    CommandHistoryMap history;
    // The second and third commands succeeded and recorded "OK", yet their reading says failed and
    // not checked, and the reading wins. The first and last pass no reading: there the success
    // flag decides, giving OK and failed.
    history.insert(u"audio"_s, {TroubleshootCommandExecution(u"Son"_s, u"Sound"_s, u"probe"_s, true, u"OK"_s, {}),
                                TroubleshootCommandExecution(u"DNS"_s, u"DNS"_s, u"echo DNS_FAIL"_s, true, u"OK"_s,
                                                             u"DNS_FAIL"_s, CommandReading::failed),
                                TroubleshootCommandExecution(u"Son"_s, u"Sound"_s, u"echo NOT_CHECKED_HERE"_s, true, u"OK"_s,
                                                             u"NOT_CHECKED_HERE"_s, CommandReading::notChecked),
                                TroubleshootCommandExecution(u"Réparer"_s, u"Repair"_s, u"false"_s, false, u"UNPARSEABLE"_s,
                                                             {})});
    model.setSmartTroubleshootCommandHistory(history);
    test::QmlTestHelper::processEvents();
    QStringList badgeTexts;
    QList<QColor> badgeColors;
    QList<QQuickItem*> badges;
    // A std::function so that the lambda can call itself. It walks the visual tree depth first,
    // which yields the badges in the order of their rows.
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        if (item->objectName() == u"commandState"_s) badges.append(item);
        for (QQuickItem* child : item->childItems()) collect(child);
    };
    collect(qobject_cast<QQuickItem*>(tab.get()));
    for (QObject* badge : badges) {
        // The label has no object name, so it is recognised among the badge's children by having a
        // text property.
        for (QObject* child : badge->children())
            if (child->property("text").isValid()) badgeTexts.append(child->property("text").toString());
        badgeColors.append(badge->property("stateColor").value<QColor>());
    }
    EXPECT_EQ(badgeTexts, (QStringList{u"OK"_s, pick("ÉCHEC", "FAILED"), pick("NON VÉRIFIÉ", "NOT CHECKED"),
                                       pick("ÉCHEC", "FAILED")}));
    // Asserted because the at() calls below would go out of range on a shorter list.
    ASSERT_EQ(badgeColors.size(), 4);
    EXPECT_NE(badgeColors.at(0), badgeColors.at(1));
    EXPECT_NE(badgeColors.at(1), badgeColors.at(2));
    EXPECT_EQ(badgeColors.at(1), badgeColors.at(3));
    shoot(tab.get(), u"diagnostics-technical-details"_s);

    // Nothing could be checked here: the outcome is drawn neither as a success nor as a problem.
    const QColor problemColor = findByObjectName(tab.get(), u"outcomeTitle"_s)->property("color").value<QColor>();
    TroubleshootEventsMap unchecked;
    unchecked.insert(u"audio"_s, {TroubleshootEvent::summaryNotChecked(3)});
    model.setSmartTroubleshootEvents(unchecked);
    // The state says resolved, but with a not-checked summary that must not be drawn as a success.
    setState(u"audio"_s, SmartTroubleshootState::completed(true));
    EXPECT_EQ(textOf(tab.get(), u"outcomeTitle"_s), pick("Non vérifié sur ce système", "Not checked on this system"));
    const QColor neutral = findByObjectName(tab.get(), u"outcomeTitle"_s)->property("color").value<QColor>();
    EXPECT_NE(neutral, problemColor);
    // Replaces the list stored for audio. The state stays completed(true), so the change of colour
    // comes from the events alone.
    events.insert(u"audio"_s, {TroubleshootEvent::summaryAllClear(), TroubleshootEvent::summaryNoProblem()});
    model.setSmartTroubleshootEvents(events);
    test::QmlTestHelper::processEvents();
    EXPECT_NE(findByObjectName(tab.get(), u"outcomeTitle"_s)->property("color").value<QColor>(), neutral) << "a clear run is green";
    shoot(tab.get(), u"outcome"_s);
}

TEST_P(DiagnosticsScreenQmlTest, DiskChooserAndRunningApplications) {
    auto tab = loadTab();
    ASSERT_TRUE(tab);
    // Selected after loading, when the engine is attached, so that the refresh made by the panel
    // is recorded.
    model.setSelectedDiagnosticCategoryId(u"disk"_s);
    test::QmlTestHelper::processEvents(400);  // the category screen slides in
    EXPECT_EQ(calls, QStringList{u"refresh disks"_s}) << "showing the disk screen refreshes the volumes";
    EXPECT_TRUE(shown(tab.get(), u"noDiskText"_s));
    EXPECT_FALSE(enabledOf(tab.get(), u"idleStartButton"_s));
    DiagnosticDiskTarget target;
    target.id = u"root"_s;
    target.displayName = u"Système"_s;
    target.mountPoint = u"/"_s;
    target.filesystem = u"ext4"_s;
    target.deviceIdentifier = u"/dev/vda1"_s;
    // 500 GB with 100 GB free leaves 400 GB used, hence the 80% below.
    target.totalBytes = 500'000'000'000;
    target.freeBytes = 100'000'000'000;
    model.setDiagnosticDiskTargets({target});
    model.setDiagnosticSelectedDiskId(u"root"_s);
    test::QmlTestHelper::processEvents();
    EXPECT_FALSE(shown(tab.get(), u"noDiskText"_s));
    EXPECT_TRUE(shown(tab.get(), u"diskTargetDetails"_s));
    EXPECT_EQ(textOf(tab.get(), u"diskUsagePercent"_s), u"80%"_s);
    EXPECT_TRUE(enabledOf(tab.get(), u"idleStartButton"_s));
    shoot(tab.get(), u"disk"_s);

    calls.clear();
    model.setSelectedDiagnosticCategoryId(u"applications"_s);
    test::QmlTestHelper::processEvents(400);
    // Selecting through the model brings up the panel, which refreshes the list. No start is
    // recorded, because starting a diagnosis belongs to the card tap.
    EXPECT_EQ(calls, QStringList{u"refresh apps"_s});
    EXPECT_TRUE(shown(tab.get(), u"runningAppsEmptyState"_s));
    model.setDiagnosticRunningApps({DiagnosticRunningApp(42, 42, u"Editor"_s, u"org.editor"_s, std::nullopt,
                                                         u"Active"_s, u"Running"_s, true, std::nullopt)});
    test::QmlTestHelper::processEvents();
    EXPECT_FALSE(shown(tab.get(), u"runningAppsEmptyState"_s));
    EXPECT_FALSE(enabledOf(tab.get(), u"forceQuitButton"_s)) << "a busy row's buttons are disabled";
    shoot(tab.get(), u"running-apps"_s);
}

// Runs each TEST_P once with true for French and once with false for English. The generator puts
// the language into the test name, so a failure tells at once which wording broke.
INSTANTIATE_TEST_SUITE_P(Languages, DiagnosticsScreenQmlTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "French" : "English"; });

}  // namespace
}  // namespace velmoras
