/*
 * Drives a DiagnosticsScreenModel from both sides without a real engine or real time. A test
 * publishes categories, states and events on a TroubleshootModel, then reads what the screen model
 * derives from them, either as a map of view values or as card, event, command and app rows. User
 * actions go the other way: the screen model calls the engine callbacks, which append one line of
 * text to a shared list, so order, arguments and absence of calls are compared at once. Delayed
 * work waits in a manual scheduler until a test advances it.
 */
#include "Velmoras/troubleshoot/screen/DiagnosticsScreenModel.h"

#include "Velmoras/troubleshoot/screen/DiagnosticsScreenRules.h"
#include "tests/support/ManualDelayScheduler.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

// The id is worked into both titles, so a row's title tells which category and which language it
// came from. Two steps by default is what lets a later counter read 2/2.
DiagnosticCategory makeCategory(const QString& id, int steps = 2) {
    DiagnosticCategory category;
    category.id = id;
    category.icon = u"stethoscope"_s;
    category.color = AccentColor::system(SystemColor::blue);
    category.titleFR = u"Titre "_s + id;
    category.titleEN = u"Title "_s + id;
    for (int i = 0; i < steps; ++i)
        category.diagnoseSteps.append(DiagnosticStep(u"Étape %1"_s.arg(i), u"Step %1"_s.arg(i), u"true"_s, false, u"k"_s));
    return category;
}

// A troubleshooting model whose state the test publishes, and a screen model whose engine calls
// are recorded instead of run.
class DiagnosticsScreenModelTest : public testing::Test {
protected:
    // The categories are published before the screen model is attached. Their order fixes the card
    // rows the tests refer to by number: audio 0, disk 1, applications 2.
    DiagnosticsScreenModelTest() : model(FeatureContext{}) {
        model.setDiagnosticCategories({makeCategory(u"audio"_s), makeCategory(u"disk"_s), makeCategory(u"applications"_s)});
        screen.setDelayScheduler(scheduler);
        screen.setTroubleshoot(&model);
        DiagnosticsScreenModel::Engine engine;
        engine.startSmartDiagnosis = [this](const QString& id) { calls << u"start "_s + id; };
        engine.forceSmartResolution = [this](const QString& id) { calls << u"force "_s + id; };
        // The restart flag becomes a suffix, so a cancel that asks for a restart reads "cancel
        // audio restart" and cannot be mistaken for a plain "cancel audio".
        engine.cancelSmartDiagnosis = [this](const QString& id, bool restart) {
            calls << u"cancel "_s + id + (restart ? u" restart"_s : QString());
        };
        engine.refreshDiagnosticDiskTargets = [this] { calls << u"refresh disks"_s; };
        engine.refreshDiagnosticRunningApps = [this] { calls << u"refresh apps"_s; };
        engine.clearDiagnosticRunningAppCache = [this](qint64 id) { calls << u"clear cache %1"_s.arg(id); };
        engine.forceQuitDiagnosticRunningApp = [this](qint64 id) { calls << u"force quit %1"_s.arg(id); };
        engine.setDiagnosticSelectedDisk = [this](const QString& id) { calls << u"select disk "_s + id; };
        // Handed over once the callbacks are filled in, so it does not matter whether the screen
        // model keeps a copy.
        screen.setEngine(engine);
    }

    // Reads the whole map, changes one entry and publishes it again. Publishing a map with the new
    // entry alone would drop the states of the other categories.
    void setState(const QString& id, const SmartTroubleshootState& state) {
        auto states = model.smartTroubleshootStates();
        states.insert(id, state);
        model.setSmartTroubleshootStates(states);
    }
    // Reads the map afresh, so it reflects the last publication. A key the map lacks gives an
    // invalid QVariant, which converts to false, 0 or an empty string; a misspelt key would
    // therefore satisfy an EXPECT_FALSE.
    QVariant view(const char* key) const { return screen.view().value(QString::fromUtf8(key)); }

    // Declared before the screen model that is given its address: members are destroyed in reverse
    // order, so the screen model goes first.
    TroubleshootModel model;
    DiagnosticsScreenModel screen;
    std::shared_ptr<test::ManualDelayScheduler> scheduler = std::make_shared<test::ManualDelayScheduler>();
    QStringList calls;
};

TEST_F(DiagnosticsScreenModelTest, CardTapsOpenAndStartOnlyIdleCategoriesAndNeverTheDiskOne) {
    // Raised beforehand so that the check for false shows that opening a card lowers it.
    model.setDiagnosticDetailsExpanded(true);
    screen.openDiagnosticCategory(u"audio"_s);
    EXPECT_EQ(model.selectedDiagnosticCategoryId(), u"audio"_s);
    EXPECT_FALSE(model.diagnosticDetailsExpanded());
    EXPECT_EQ(calls, QStringList{u"start audio"_s});

    calls.clear();
    setState(u"audio"_s, SmartTroubleshootState::completed(true));
    screen.openDiagnosticCategory(u"audio"_s);
    EXPECT_TRUE(calls.isEmpty()) << "a completed category only opens";

    // Even when idle, the disk card asks for the volumes and starts nothing, since a diagnosis
    // there needs a chosen disk first.
    setState(u"disk"_s, SmartTroubleshootState::idle());
    screen.openDiagnosticCategory(u"disk"_s);
    EXPECT_EQ(calls, QStringList{u"refresh disks"_s});

    calls.clear();
    screen.openDiagnosticCategory(u"applications"_s);
    screen.runningAppsPanelShown();
    EXPECT_EQ(calls, (QStringList{u"start applications"_s, u"refresh apps"_s}))
        << "the idle applications card starts its diagnosis and the panel refreshes the list again";
}

TEST_F(DiagnosticsScreenModelTest, ACardRedrawsAloneWhenItsCategoryChanges) {
    auto* cards = screen.cardsModel();
    ASSERT_EQ(cards->count(), 3);
    QList<int> changedRows;
    // Flattens each signalled range into row numbers: a change of row 1 alone gives {1}, while a
    // refresh of the full list would give {0, 1, 2} and fail.
    QObject::connect(cards, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex& to) {
                         for (int r = from.row(); r <= to.row(); ++r) changedRows << r;
                     });
    int resets = 0;
    // A reset would also leave the right values in the rows, but views would rebuild all their
    // cards, so it is counted apart.
    QObject::connect(cards, &QAbstractItemModel::modelReset, [&] { ++resets; });
    setState(u"disk"_s, SmartTroubleshootState::running(0, 2));
    EXPECT_EQ(changedRows, QList<int>{1});
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(cards->row(1).value(u"markKind"_s), u"spinner"_s);
    EXPECT_EQ(cards->row(0).value(u"markKind"_s), u"none"_s);

    screen.setFrench(false);
    EXPECT_EQ(cards->row(0).value(u"title"_s), u"Title audio"_s);
}

TEST_F(DiagnosticsScreenModelTest, ASelectedIdNoCategoryBearsShowsTheChooserAndKeepsTheId) {
    model.setSelectedDiagnosticCategoryId(u"gone"_s);
    EXPECT_FALSE(view("hasOpenCategory").toBool());
    EXPECT_EQ(model.selectedDiagnosticCategoryId(), u"gone"_s);
    // With no categories left, even an id that used to exist opens nothing.
    model.setDiagnosticCategories({});
    model.setSelectedDiagnosticCategoryId(u"audio"_s);
    EXPECT_FALSE(view("hasOpenCategory").toBool());
    EXPECT_EQ(screen.cardsModel()->count(), 0);
}

TEST_F(DiagnosticsScreenModelTest, StartButtonsDependOnStateAndTheChosenDisk) {
    // No state was published for the disk category, and the missing entry is treated as idle: the
    // start button shows.
    model.setSelectedDiagnosticCategoryId(u"disk"_s);
    EXPECT_TRUE(view("showsStartButton").toBool());
    EXPECT_FALSE(view("startEnabled").toBool()) << "no disk selected";
    EXPECT_EQ(view("startLabel").toString(), u"Analyser ce disque"_s);

    DiagnosticDiskTarget target;
    target.id = u"root"_s;
    target.displayName = u"Système"_s;
    target.mountPoint = u"/"_s;
    // 100 bytes free of 1000 leaves 900 used, hence the 90% expected below.
    target.totalBytes = 1000;
    target.freeBytes = 100;
    model.setDiagnosticDiskTargets({target});
    model.setDiagnosticSelectedDiskId(u"root"_s);
    EXPECT_TRUE(view("startEnabled").toBool());
    EXPECT_EQ(view("diskPercentText").toString(), u"90%"_s);
    EXPECT_EQ(view("selectedDiskIndex").toInt(), 0);

    model.setDiagnosticDetailsExpanded(true);
    screen.startFromIdleView();
    EXPECT_TRUE(model.diagnosticDetailsExpanded()) << "the idle view's button keeps the details flag";
    screen.startCategoryDiagnosis();
    EXPECT_FALSE(model.diagnosticDetailsExpanded());
    // The list was not cleared since the test began, so it also shows that choosing the disk
    // through the model made no engine call. Both starts are preceded by a refresh of the volumes.
    EXPECT_EQ(calls, (QStringList{u"refresh disks"_s, u"start disk"_s, u"refresh disks"_s, u"start disk"_s}));

    setState(u"disk"_s, SmartTroubleshootState::running(0, 2));
    EXPECT_FALSE(view("showsStartButton").toBool());
    setState(u"disk"_s, SmartTroubleshootState::completed(false));
    EXPECT_EQ(view("startLabel").toString(), u"Ré-analyser ce disque"_s);
}

TEST_F(DiagnosticsScreenModelTest, CancelFollowUpReadsTheStateWhenItFires) {
    // Cancelled, then the winding-down run publishes a state again: cancelled a second time.
    model.setSelectedDiagnosticCategoryId(u"audio"_s);
    // The recording engine changes no state, so audio still reads as running when the follow-up
    // fires, just as it would if a run published once more while stopping.
    setState(u"audio"_s, SmartTroubleshootState::running(0, 2));
    screen.cancelCategoryDiagnosis();
    EXPECT_TRUE(model.selectedDiagnosticCategoryId().isEmpty());
    EXPECT_EQ(calls, QStringList{u"cancel audio"_s});
    // 249 ms and then 1 ms pin the delay to exactly 250 ms: nothing before, the second cancel on
    // the dot.
    scheduler->advance(std::chrono::milliseconds{249});
    EXPECT_EQ(calls.size(), 1);
    scheduler->advance(std::chrono::milliseconds{1});
    EXPECT_EQ(calls, (QStringList{u"cancel audio"_s, u"cancel audio"_s}));

    // Idle by then: nothing more.
    calls.clear();
    model.setSelectedDiagnosticCategoryId(u"audio"_s);
    setState(u"audio"_s, SmartTroubleshootState::idle());
    screen.cancelCategoryDiagnosis();
    scheduler->advance(std::chrono::milliseconds{300});
    EXPECT_EQ(calls, QStringList{u"cancel audio"_s});

    // Another category opened within 0.25 s: nothing more.
    calls.clear();
    model.setSelectedDiagnosticCategoryId(u"audio"_s);
    setState(u"audio"_s, SmartTroubleshootState::running(0, 2));
    screen.cancelCategoryDiagnosis();
    // Audio is still running here, so it is the newly opened category, not the state, that holds
    // the follow-up back.
    model.setSelectedDiagnosticCategoryId(u"disk"_s);
    scheduler->advance(std::chrono::milliseconds{300});
    EXPECT_EQ(calls, QStringList{u"cancel audio"_s});
}

TEST_F(DiagnosticsScreenModelTest, DetailsListCommandsOrElseEventsWithoutSummaries) {
    model.setSelectedDiagnosticCategoryId(u"audio"_s);
    setState(u"audio"_s, SmartTroubleshootState::completed(true));
    TroubleshootEventsMap events;
    // Three events but one row expected: the two summaries feed the outcome and are left out of
    // the list.
    events.insert(u"audio"_s, {TroubleshootEvent::stepOK(QUuid::createUuid(), u"Fine"_s),
                               TroubleshootEvent::summaryAllClear(), TroubleshootEvent::summaryNoProblem()});
    model.setSmartTroubleshootEvents(events);
    EXPECT_FALSE(view("showsCommandRows").toBool());
    EXPECT_EQ(screen.eventRowsModel()->count(), 1);
    EXPECT_TRUE(view("offerForce").toBool());

    CommandHistoryMap history;
    // One recorded command is enough to switch the details over: the event rows drop to 0 although
    // the events are still published.
    history.insert(u"audio"_s, {TroubleshootCommandExecution(u"Son"_s, u"Sound"_s, u"probe"_s, true, u"OK"_s, {})});
    model.setSmartTroubleshootCommandHistory(history);
    EXPECT_TRUE(view("showsCommandRows").toBool());
    EXPECT_EQ(screen.commandRowsModel()->count(), 1);
    EXPECT_EQ(screen.eventRowsModel()->count(), 0);
}

TEST_F(DiagnosticsScreenModelTest, RunningAppsRowsAndActions) {
    // The first app is not busy and has no value in its last argument; the second is busy and
    // carries false there. They come out in the secondary tone and in red.
    model.setDiagnosticRunningApps({DiagnosticRunningApp(42, 42, u"Editor"_s, u"org.editor"_s, std::nullopt,
                                                         u"Active"_s, u"Running"_s, false, std::nullopt),
                                    DiagnosticRunningApp(7, 7, u"Player"_s, std::nullopt, std::nullopt,
                                                         u"App protégée"_s, u"Protected app"_s, true, false)});
    auto* apps = screen.runningAppsModel();
    ASSERT_EQ(apps->count(), 2);
    EXPECT_EQ(apps->row(0).value(u"pidText"_s), u"PID 42"_s);
    EXPECT_EQ(apps->row(0).value(u"statusTone"_s), u"secondary"_s);
    EXPECT_EQ(apps->row(1).value(u"statusTone"_s), diagnostics::tone::of(SystemColor::red));
    EXPECT_TRUE(apps->row(1).value(u"busy"_s).toBool());
    screen.performRunningAppAction(u"clearCache"_s, 42);
    // Reaches the engine although app 7 is busy. The model passes the action on by id; it is the
    // button in the QML that is disabled for a busy row. An unknown action name adds nothing to
    // the list.
    screen.performRunningAppAction(u"forceQuit"_s, 7);
    screen.performRunningAppAction(u"unknown"_s, 7);
    EXPECT_EQ(calls, (QStringList{u"clear cache 42"_s, u"force quit 7"_s}));
}

}  // namespace
}  // namespace velmoras

namespace velmoras {
namespace {

// A question waiting for its answer reads as awaiting: the shell line of the step that asks
// (whose command produced no verdict) is never a red failure before the user answered.
TEST_F(DiagnosticsScreenModelTest, AQuestionAwaitingItsAnswerIsNoFailure) {
    model.setSelectedDiagnosticCategoryId(u"audio"_s);
    // The second of the two steps, read from the published category because the prompt and the
    // state must carry that very id. Its index 1 is shown as 2/2.
    const QUuid stepId = model.diagnosticCategories().first().diagnoseSteps.at(1).id;
    UserPrompt prompt;
    prompt.questionFR = u"Entendez-vous le son ?"_s;
    prompt.questionEN = u"Do you hear the sound?"_s;
    model.setSmartTroubleshootPendingPrompt({{u"audio"_s, SmartPendingPrompt(stepId, prompt)}});
    // The last shell line is a failure on purpose: without the waiting question it would be drawn
    // as the red cross checked at the end.
    model.setSmartTroubleshootShellTimeline(
        {{u"audio"_s, {SmartShellTimelineStep(u"Question"_s, u"Question"_s, SmartShellStepStatus::failure)}}});
    setState(u"audio"_s, SmartTroubleshootState::waitingForPrompt(stepId));
    screen.setFrench(false);
    EXPECT_TRUE(view("hasPendingPrompt").toBool());
    EXPECT_EQ(view("shellStepSymbol").toString(), u"questionmark.circle.fill"_s);
    EXPECT_EQ(view("shellStepStatusText").toString(), u"Waiting for your answer"_s);
    EXPECT_NE(view("shellStepStatusText").toString(), u"KO"_s);
    EXPECT_EQ(view("stepCounterText").toString(), u"2/2"_s);

    // Once answered, the step's own result shows again.
    model.setSmartTroubleshootPendingPrompt({});
    // The id belongs to no step, and the shell line does not need it: with the question gone, the
    // last timeline entry shows with its own failure symbol.
    setState(u"audio"_s, SmartTroubleshootState::waitingForUser(QUuid::createUuid()));
    EXPECT_EQ(view("shellStepSymbol").toString(), u"xmark.circle.fill"_s);
}

}  // namespace
}  // namespace velmoras
