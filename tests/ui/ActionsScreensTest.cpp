/*
 * Loads the real main window from QML on a recording view model and checks what the user would
 * see: texts, visibility and enabled buttons, found by object name. Tests act through the window's
 * view object or by raising a button's clicked signal, turn the event loop, then read the items
 * again. Search is delayed by a clock that moves on demand, and runs are either dry runs or states
 * written straight into the view model. Setup has to put settings and clock in place before the
 * window is made, since the window picks them up while it is built.
 */
#include "tests/support/ManualDelayScheduler.h"
#include "tests/support/QmlTestHelper.h"
#include "tests/ui/ActionFixtures.h"
#include "tests/ui/WindowTestSupport.h"

#include "Velmoras/actions/engine/runner/ActionResultRows.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/ui/ContentView.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <algorithm>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// The main window on the recording view model, with the Actions screen's debounce on virtual
// time. Screenshots are saved when VELMORAS_SHOTS_DIR is set.
class ActionsScreensTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the window goes first and the view model it is
    // bound to goes last.
    RecordingViewModel vm;
    std::shared_ptr<ManualDelayScheduler> clock = std::make_shared<ManualDelayScheduler>();
    std::unique_ptr<QmlTestHelper> qml;
    std::unique_ptr<QObject> root;

    void SetUp() override {
        // Accepted before the window loads; the terms are accepted again through the view model
        // below, and their sheet is closed so that it doesn't cover the tabs.
        SettingsStore::standard().setBool(u"eulaAccepted"_s, true);
        // Applies to states created from now on, so it has to come before the window, which
        // creates the state of the Actions screen.
        ActionsScreenState::setSchedulerForNewStates(clock);
        qml = std::make_unique<QmlTestHelper>();
        qml->setContextObject(u"vm"_s, vm.get());
        root = qml->create(QUrl(u"qrc:/qt/qml/Velmoras/Ui/Main.qml"_s));
        // Ends the setup if the QML didn't load, so the calls below don't work on a null root.
        ASSERT_NE(root, nullptr);
        // A fixed size keeps layout and screenshots alike from run to run.
        if (auto* window = qobject_cast<QQuickWindow*>(root.get())) window->resize(1280, 820);
        QmlTestHelper::processEvents(50);
        vm->settings()->acceptTermsFromSettings();
        if (view()) view()->setShowEULA(false);
        QmlTestHelper::processEvents(50);
    }
    void TearDown() override {
        // The window goes before the QML helper it was created with; an object must not outlive
        // the engine it runs on.
        root.reset();
        qml.reset();
        // The scheduler setting isn't tied to the fixture, so it is cleared to keep this test's
        // clock from reaching states made later.
        ActionsScreenState::setSchedulerForNewStates({});
    }
    // Gives null while the content isn't there. The setup checks for that; the tests use the
    // result directly, as the window is loaded by then.
    ContentView* view() const {
        QObject* content = findByObjectName(root.get(), u"contentView"_s);
        return content ? content->property("view").value<ContentView*>() : nullptr;
    }
    QObject* find(const QString& name) const { return findByObjectName(root.get(), name); }
    // Looks below a parent because names such as "runButton" repeat on every card; a search from
    // the root could return the button of another action.
    QObject* findIn(const QString& parent, const QString& child) const {
        QObject* p = find(parent);
        return p ? findByObjectName(p, child) : nullptr;
    }
    // A missing object reads as empty text, so a comparison fails with a message instead of
    // crashing on a null pointer.
    QString textOf(QObject* object) const { return object ? object->property("text").toString() : QString(); }
    // A missing object counts as not shown. Expecting false therefore accepts an item that is
    // hidden as well as one that was not created.
    bool shown(QObject* object) const {
        auto* item = qobject_cast<QQuickItem*>(object);
        return item && item->isVisible();
    }
    // Raises the signal itself, without a mouse event, so it works on items outside the visible
    // area and also on a disabled button. Whether a button is enabled has to be checked through
    // its property.
    static void click(QObject* button) {
        ASSERT_NE(button, nullptr);
        QMetaObject::invokeMethod(button, "clicked");
    }
    void showTab(const QString& tab) {
        // The pause after the change leaves the tab time to load and settle before its items are
        // looked up.
        view()->setActiveTabRaw(tab);
        QmlTestHelper::processEvents(300);
    }
    // Moves the virtual clock by the 0.2 seconds of the debounce, then turns the loop so that the
    // cards for the new list exist on return.
    void search(const QString& text) {
        view()->actionsScreen()->setSearchText(text);
        clock->advanceSeconds(0.2);
        QmlTestHelper::processEvents(50);
    }
    void shot(const QString& name) {
        // Without the variable this returns at once, so ordinary runs neither wait the extra 400
        // ms nor write files.
        const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        QmlTestHelper::processEvents(400);
        if (auto* window = qobject_cast<QQuickWindow*>(root.get())) window->grabWindow().save(dir + u"/"_s + name + u".png"_s);
    }
    // A catalogue action that runs as the user, without parameters, switch or confirmation.
    int plainSafeActionIndex() const {
        // The index refers to the catalogue, not to the filtered list. At least two steps are
        // asked for because the running card test reads the title of the second one.
        const auto& actions = vm->general()->actions();
        for (int i = 0; i < actions.size(); ++i) {
            const OptimizerAction& a = actions.at(i);
            const bool admin = std::any_of(a.steps.cbegin(), a.steps.cend(), [](const CommandStep& s) { return s.requiresAdmin; });
            if (a.availability.runnable && a.risk == ActionRisk::safe && a.parameters.isEmpty() && !a.toggleInfo && !admin &&
                a.steps.size() >= 2)
                return i;
        }
        // No such action; callers assert that the index is 0 or more before they use it.
        return -1;
    }
};

TEST_F(ActionsScreensTest, ActionsTabListsTheCatalogueAndSearchesAfterTheDebounce) {
    showTab(u"actions"_s);
    ASSERT_NE(find(u"actionsTab"_s), nullptr);
    ActionsScreenState* screen = view()->actionsScreen();
    // Before any search the list holds the whole catalogue.
    EXPECT_EQ(screen->listedCount(), vm->general()->actionCount());
    // A lower bound and not an exact count, so the catalogue can grow without touching this test.
    EXPECT_GT(screen->listedCount(), 200);
    EXPECT_FALSE(shown(find(u"searchClearButton"_s)));
    shot(u"actions-tab"_s);

    // Typed straight into the screen state, without the helper, because the helper would move the
    // clock and hide the moment between typing and filtering.
    screen->setSearchText(u"réseau"_s);
    QmlTestHelper::processEvents(20);
    // The clear button shows with the first character; the list waits for the debounce.
    EXPECT_TRUE(shown(find(u"searchClearButton"_s)));
    // Real time has passed but the virtual clock hasn't moved, so the list is still complete.
    EXPECT_EQ(screen->listedCount(), vm->general()->actionCount());
    clock->advanceSeconds(0.2);
    // Kept for the category check at the end of the test.
    const int network = screen->listedCount();
    EXPECT_GT(network, 0);
    EXPECT_LT(network, vm->general()->actionCount());
    click(find(u"searchClearButton"_s));
    // Clearing goes through the same delay as typing, so the full list is back only after the
    // clock has moved.
    clock->advanceSeconds(0.2);
    EXPECT_EQ(screen->listedCount(), vm->general()->actionCount());

    // The sidebar's category narrows the list and titles the header.
    view()->selectCategory(8);  // network
    QmlTestHelper::processEvents(50);
    EXPECT_EQ(screen->selectedCategory(), 8);
    // The category gives the same number of actions as the search for "réseau" did, although the
    // search text is empty by now.
    EXPECT_EQ(screen->listedCount(), network);
}

TEST_F(ActionsScreensTest, DryRunFollowsOnTheCardAndInTheConsole) {
    // Set before the run button is used: the steps are then logged with the [DRY-RUN] prefix and
    // not carried out.
    vm->general()->setDryRun(true);
    showTab(u"actions"_s);
    const int index = plainSafeActionIndex();
    ASSERT_GE(index, 0);
    // A copy, so the title and steps stay valid whatever happens to the view model's list during
    // the run.
    const OptimizerAction action = vm->general()->actions().at(index);
    // Narrows the list to the wanted title so that its card is created and can be found by name.
    search(action.title);
    const QString cardName = u"actionCard_"_s + action.title;
    ASSERT_NE(find(cardName), nullptr);
    EXPECT_TRUE(shown(findIn(cardName, u"runButton"_s)));
    EXPECT_FALSE(shown(findIn(cardName, u"detailsButton"_s)));

    click(find(u"consoleToggle"_s));
    QmlTestHelper::processEvents(50);
    EXPECT_TRUE(shown(find(u"actionsConsole"_s)));
    click(findIn(cardName, u"runButton"_s));
    // Both conditions are needed. isRunning may still be false just after the click, and the
    // recorded completion shows that a run did take place.
    ASSERT_TRUE(waitUntil([&] { return !vm->general()->isRunning() && vm->catalog()->lastCompletedAction().has_value(); }));
    QmlTestHelper::processEvents(100);
    EXPECT_EQ(textOf(findIn(cardName, u"outcomeLabel"_s)), u"Success"_s);
    // Only the start is compared, since the time taken varies.
    EXPECT_TRUE(textOf(findIn(cardName, u"statusPillText"_s)).startsWith(u"Completed in "_s));
    EXPECT_TRUE(shown(findIn(cardName, u"detailsButton"_s)));
    // The result buttons replace the run button; the close button at the end of this test brings
    // it back.
    EXPECT_FALSE(shown(findIn(cardName, u"runButton"_s)));
    EXPECT_FALSE(vm.newLogLines().filter(u"[DRY-RUN]"_s).isEmpty());
    // The console shows lines from the log, so at least one row must be there after the run. The
    // null check turns a missing console into a failed comparison.
    EXPECT_GT(find(u"actionsConsole"_s) ? findByObjectName(find(u"actionsConsole"_s), u"logList"_s)->property("count").toInt() : 0, 0);
    shot(u"actions-finished-card-console"_s);

    // The result sheet opens from the card, the close button brings the card back to idle.
    click(findIn(cardName, u"detailsButton"_s));
    QmlTestHelper::processEvents(100);
    // The click on the card opens the sheet in the view's state; the title is then read from the
    // sheet itself.
    EXPECT_TRUE(view()->resultDetail()->isOpen());
    EXPECT_EQ(textOf(find(u"detailTitle"_s)), action.title);
    shot(u"result-detail-sheet"_s);
    // Closing the sheet leaves the card in its finished state; resetting the card is a separate
    // click.
    view()->closeActionResultDetail();
    QmlTestHelper::processEvents(100);
    click(findIn(cardName, u"closeResultButton"_s));
    QmlTestHelper::processEvents(50);
    EXPECT_TRUE(shown(findIn(cardName, u"runButton"_s)));
}

TEST_F(ActionsScreensTest, ActionsWithoutALinuxSideSayWhyBeforeAnyRun) {
    // The table of the running system decides which actions are available, so this test has
    // nothing to look for on macOS.
    if (CommandPolicy::shared().table() == CommandTable::macOS) GTEST_SKIP() << "every action runs on macOS";
    showTab(u"actions"_s);
    struct Language {
        QString setting, mark, reason;
    };
    // The mark and the reason are checked in both languages, switched while the window is open.
    for (const Language& language : {Language{u"english"_s, u"macOS only"_s, u"No Linux equivalent"_s},
                                     Language{u"french"_s, u"macOS uniquement"_s, u"Aucun équivalent sous Linux"_s}}) {
        vm->language()->setAppLanguageSetting(language.setting);
        QmlTestHelper::processEvents(50);
        // Actions with a switch and actions with a run button use different controls, so one
        // example of each is looked up.
        for (const bool toggle : {false, true}) {
            // Fetched after the language switch, because titles and reasons are compared in the
            // new language.
            const QList<OptimizerAction>& actions = vm->general()->actions();
            const auto found = std::find_if(actions.cbegin(), actions.cend(), [&](const OptimizerAction& a) {
                // The reason is compared too, which leaves out actions that can't run for another
                // cause, such as a missing package.
                return !a.availability.runnable && a.availability.reason == language.reason && a.toggleInfo.has_value() == toggle;
            });
            ASSERT_NE(found, actions.cend());
            // Copied out of the list before the search, which turns the event loop.
            const OptimizerAction action = *found;
            search(action.title);
            const QString cardName = u"actionCard_"_s + action.title;
            ASSERT_NE(find(cardName), nullptr) << action.title.toStdString();
            EXPECT_TRUE(shown(findIn(cardName, u"unavailableBadge"_s)));
            EXPECT_EQ(textOf(findIn(cardName, u"unavailableMark"_s)), language.mark);
            EXPECT_EQ(textOf(findIn(cardName, u"unavailableDetail"_s)), language.reason);
            if (toggle) {
                // The switch is disabled and its state shown as unknown: an on or off indicator
                // would claim a reading that was never made.
                EXPECT_FALSE(findIn(cardName, u"toggleSwitch"_s)->property("enabled").toBool());
                EXPECT_TRUE(shown(findIn(cardName, u"toggleUnknownIndicator"_s)));
                EXPECT_FALSE(shown(findIn(cardName, u"toggleIndicator"_s)));
            } else {
                EXPECT_FALSE(findIn(cardName, u"runButton"_s)->property("enabled").toBool());
                // The tooltip repeats the reason, so a disabled button explains itself.
                EXPECT_EQ(textOf(findIn(cardName, u"runButtonToolTip"_s)), language.reason);
            }
        }
    }
    shot(u"actions-macos-only-card"_s);
    // A card that can run shows no mark.
    const int index = plainSafeActionIndex();
    ASSERT_GE(index, 0);
    search(vm->general()->actions().at(index).title);
    const QString cardName = u"actionCard_"_s + vm->general()->actions().at(index).title;
    // The whole row has to be hidden on a card that can run, not just its badge.
    EXPECT_FALSE(shown(findIn(cardName, u"unavailableRow"_s)));
    EXPECT_TRUE(findIn(cardName, u"runButton"_s)->property("enabled").toBool());
}

// An action whose Linux line needs what this machine lacks wears what it needs, never "macOS
// only": the requirement as its badge, the package to install beside it when it is one.
TEST_F(ActionsScreensTest, ActionsThatNeedSomethingWearWhatTheyNeed) {
    // Same condition as above: on macOS no action lacks anything of this kind.
    if (CommandPolicy::shared().table() == CommandTable::macOS) GTEST_SKIP() << "every action runs on macOS";
    showTab(u"actions"_s);
    struct Language {
        QString setting, macOSOnly, packagePrefix;
    };
    for (const Language& language : {Language{u"english"_s, u"macOS only"_s, u"Package to install: "_s},
                                     Language{u"french"_s, u"macOS uniquement"_s, u"Paquet à installer : "_s}}) {
        vm->language()->setAppLanguageSetting(language.setting);
        QmlTestHelper::processEvents(50);
        const QList<OptimizerAction>& actions = vm->general()->actions();
        // Counts the actions that can't run here although they aren't limited to macOS. The number
        // depends on what is installed on the machine.
        int needing = 0;
        for (const OptimizerAction& a : actions)
            if (!a.availability.runnable && !a.availability.macOSOnly) ++needing;
        // The mark stays on the actions without a Linux equivalent only.
        int marked = 0;
        for (const OptimizerAction& a : actions) marked += a.availability.macOSOnly ? 1 : 0;
        // Holds in both languages and on any Linux machine, because this flag belongs to the
        // catalogue and not to what is installed. Adding or removing an action without an
        // equivalent changes the number.
        EXPECT_EQ(marked, 70);
        // A machine with everything installed has no card to look at; the count above was still
        // checked.
        if (needing == 0) GTEST_SKIP() << "this machine meets every condition";
        for (const bool withPackage : {true, false}) {
            const auto found = std::find_if(actions.cbegin(), actions.cend(), [&](const OptimizerAction& a) {
                // Reads as "has a package equals withPackage": with a package named, isEmpty() is
                // false, which differs from true and so matches the first round; with none, it
                // matches the second.
                return !a.availability.runnable && !a.availability.macOSOnly && a.availability.package.isEmpty() != withPackage;
            });
            // The machine may have examples of one kind and not the other, so a missing one is
            // passed over and is no failure.
            if (found == actions.cend()) continue;
            const OptimizerAction action = *found;
            search(action.title);
            const QString cardName = u"actionCard_"_s + action.title;
            ASSERT_NE(find(cardName), nullptr) << action.title.toStdString();
            EXPECT_TRUE(shown(findIn(cardName, u"unavailableBadge"_s)));
            // Here the badge itself carries the requirement, whereas on a card limited to macOS
            // the requirement's place is taken by the general mark.
            EXPECT_EQ(textOf(findIn(cardName, u"unavailableMark"_s)), action.availability.reason);
            EXPECT_NE(textOf(findIn(cardName, u"unavailableMark"_s)), language.macOSOnly);
            QObject* detail = findIn(cardName, u"unavailableDetail"_s);
            if (withPackage) {
                EXPECT_TRUE(shown(detail));
                EXPECT_EQ(textOf(detail), language.packagePrefix + action.availability.package);
            } else {
                // Without a package there is nothing to add to the badge, so the second text stays
                // hidden.
                EXPECT_FALSE(shown(detail));
            }
            // Actions with a switch have no run button to check.
            if (!action.toggleInfo) {
                EXPECT_FALSE(findIn(cardName, u"runButton"_s)->property("enabled").toBool());
                // The tooltip may go on after the reason, so just its beginning is compared.
                EXPECT_TRUE(textOf(findIn(cardName, u"runButtonToolTip"_s)).startsWith(action.availability.reason));
            }
            if (withPackage) shot(u"actions-requirement-card-"_s + language.setting);
        }
    }
}

TEST_F(ActionsScreensTest, RunningCardShowsItsStepAndEveryRunButtonIsDisabled) {
    showTab(u"actions"_s);
    const int index = plainSafeActionIndex();
    ASSERT_GE(index, 0);
    const OptimizerAction action = vm->general()->actions().at(index);
    search(action.title);
    // The run is staged, not started: the states are written by hand so that the card stays at a
    // known step for as long as the test needs.
    ActionRunStateMap states;
    states.insert(action.id, ActionRunState::running(1, action.steps.at(1).title));
    vm->catalog()->setActionStates(states);
    // Three values make up a run: the state of the card, the general running flag and the
    // progress. All are set, as the card, its button and the banner are checked together.
    vm->general()->setIsRunning(true);
    ExecutionProgress progress;
    progress.actionTitle = action.title;
    // Counted from 0, like the 1 in the running state above; the card shows it as step 2.
    progress.currentStep = 1;
    progress.totalSteps = static_cast<int>(action.steps.size());
    progress.currentStepTitle = action.steps.at(1).title;
    progress.startTime = QDateTime::currentDateTimeUtc();
    vm->catalog()->setExecutionProgress(progress);
    QmlTestHelper::processEvents(100);
    const QString cardName = u"actionCard_"_s + action.title;
    EXPECT_EQ(textOf(findIn(cardName, u"runningLine"_s)),
              u"Step 2/%1: "_s.arg(action.steps.size()) + action.steps.at(1).title);
    QObject* run = findIn(cardName, u"runButton"_s);
    // The button stays on the card but is disabled and changes its text, so a second run can't be
    // started from it.
    EXPECT_FALSE(run->property("enabled").toBool());
    EXPECT_EQ(textOf(run), u"Running…"_s);
    EXPECT_TRUE(shown(find(u"runningDot"_s)));
    EXPECT_TRUE(shown(find(u"actionsExecutionBanner"_s)));
    shot(u"actions-running-card"_s);
    // Taken back in full, so that the window isn't closed in the middle of an apparent run.
    vm->catalog()->setExecutionProgress(std::nullopt);
    vm->general()->setIsRunning(false);
    vm->catalog()->setActionStates({});
}

// The Disk Health card's result names the disk its line read, and the cards' buttons say whether
// their lines only read: "Restart the file manager" closes the file manager's windows, the RAM
// diagnostics only read.
TEST_F(ActionsScreensTest, CardsNameTheDiskReadAndTheirVerbFollowsTheirLine) {
    if (CommandPolicy::shared().table() == CommandTable::macOS) GTEST_SKIP() << "the Linux cards are not built on macOS";
    showTab(u"actions"_s);
    // Shaped like the output of the action: one line naming the disk, one with the verdict. No
    // disk is read.
    const QString report = u"Disk examined: /dev/vda\nSMART overall-health self-assessment test result: PASSED\n"_s;
    struct Language {
        QString setting, restart, ram, disk, run, analyze, examined, healthy;
    };
    for (const Language& language :
         {Language{u"english"_s, u"Restart the file manager"_s, u"Complete RAM diagnostics"_s, u"Disk Health (SMART)"_s, u"Run"_s,
                   u"Analyze"_s, u"Disk examined"_s, u"Healthy ✓"_s},
          Language{u"french"_s, u"Relancer le gestionnaire de fichiers"_s, u"Diagnostic RAM complet"_s, u"Santé du disque (SMART)"_s,
                   u"Exécuter"_s, u"Analyser"_s, u"Disque examiné"_s, u"Sain ✓"_s}}) {
        vm->language()->setAppLanguageSetting(language.setting);
        QmlTestHelper::processEvents(50);
        const QList<OptimizerAction>& actions = vm->general()->actions();
        // Searches by the title in the current language, so it has to run on the list fetched
        // after the switch.
        const auto byTitle = [&](const QString& title) {
            return std::find_if(actions.cbegin(), actions.cend(), [&](const OptimizerAction& a) { return a.title == title; });
        };
        // One action that changes something, labelled "Run", and one whose lines only read,
        // labelled "Analyze".
        for (const auto& [title, verb] : {std::pair{language.restart, language.run}, std::pair{language.ram, language.analyze}}) {
            ASSERT_NE(byTitle(title), actions.cend()) << title.toStdString();
            search(title);
            EXPECT_EQ(textOf(findIn(u"actionCard_"_s + title, u"runButton"_s)), verb) << title.toStdString();
            shot(u"actions-verb-"_s + verb + u"-"_s + language.setting);
        }

        const auto disk = byTitle(language.disk);
        ASSERT_NE(disk, actions.cend());
        ActionRunStateMap states;
        // The result rows show on a card that has finished, so a success state is set along with
        // the results.
        states.insert(disk->id, ActionRunState::success(1.4));
        vm->catalog()->setActionStates(states);
        ActionResultsMap results;
        // The rows come from the real function that turns output into results, so this covers the
        // path from the raw report to the text on the card.
        results.insert(disk->id, actionResultRows(*disk, report));
        vm->catalog()->setActionResults(results);
        search(language.disk);
        const QString cardName = u"actionCard_"_s + language.disk;
        // Asserted because the rows below are looked up inside this summary and used without a
        // null check.
        ASSERT_TRUE(shown(findIn(cardName, u"actionResultSummary"_s)));
        QStringList rows;
        for (int i = 0; i < 2; ++i) {
            // The row is read from the data given to it, as label and value, not from its drawn
            // text.
            const QVariantMap row = findIn(cardName, u"summaryRow_"_s + QString::number(i))->property("modelData").toMap();
            rows.append(row.value(u"label"_s).toString() + u" = "_s + row.value(u"value"_s).toString());
        }
        EXPECT_EQ(rows.value(0), language.examined + u" = /dev/vda"_s);
        // Only the value is fixed here; the label of the verdict is left open. The first row is
        // compared in full.
        EXPECT_TRUE(rows.value(1).endsWith(u" = "_s + language.healthy)) << rows.value(1).toStdString();
        shot(u"actions-disk-health-result-"_s + language.setting);
        // Cleared before the next language, so the French round can't pass on results left over
        // from the English one.
        vm->catalog()->setActionResults({});
        vm->catalog()->setActionStates({});
    }
    // Back to English, which the other tests of this window expect in their texts.
    vm->language()->setAppLanguageSetting(u"english"_s);
}

TEST_F(ActionsScreensTest, CommandCatalogueCountsAndSelectableExamples) {
    showTab(u"catalog"_s);
    ASSERT_NE(find(u"commandCatalogTab"_s), nullptr);
    // The header and the chips have to agree: 97 safe and 29 advanced commands make the 126 in the
    // header.
    EXPECT_EQ(textOf(find(u"catalogHeaderLine"_s)), u"126 advanced shell commands"_s);
    EXPECT_EQ(textOf(findIn(u"chipCommands"_s, u"chipValue"_s)), u"126"_s);
    EXPECT_EQ(textOf(findIn(u"chipSafe"_s, u"chipValue"_s)), u"97"_s);
    EXPECT_EQ(textOf(findIn(u"chipAdvanced"_s, u"chipValue"_s)), u"29"_s);
    QObject* example = find(u"exampleText"_s);
    ASSERT_NE(example, nullptr);
    // Read-only and selectable together: the user can copy an example but not alter it.
    EXPECT_TRUE(example->property("readOnly").toBool());
    EXPECT_TRUE(example->property("selectByMouse").toBool());
    // Selecting the example and copying it is the text edit's own copy.
    QMetaObject::invokeMethod(example, "selectAll");
    EXPECT_EQ(example->property("selectedText").toString(), example->property("text").toString());
    shot(u"command-catalogue"_s);

    vm->language()->setAppLanguageSetting(u"french"_s);
    QmlTestHelper::processEvents(50);
    EXPECT_EQ(textOf(find(u"catalogTitle"_s)), u"Catalogue de commandes macOS"_s);
    // The count stays the same in French; the words around it change.
    EXPECT_EQ(textOf(find(u"catalogHeaderLine"_s)), u"126 commandes shell avancées"_s);
}

TEST_F(ActionsScreensTest, JournalShowsTheFiveRowStylesAndClears) {
    showTab(u"logs"_s);
    ASSERT_NE(find(u"executionLogTab"_s), nullptr);
    // One line for each style. The styles follow from how a line begins, from the error flag,
    // which the second call sets, and from the plain case.
    vm->appendLog(u"=== Cleanup completed: 3 items"_s);
    vm->appendLog(u"[DRY-RUN] rm -rf ~/Library/Caches/x"_s, true);
    vm->appendLog(u"[DRY-RUN] dscacheutil -flushcache"_s);
    vm->appendLog(u"✓ Action completed: Flush DNS"_s);
    vm->appendLog(u"plain output line"_s);
    QmlTestHelper::processEvents(100);
    QObject* list = findIn(u"journalPanel"_s, u"logList"_s);
    ASSERT_NE(list, nullptr);
    // At least five and not exactly five, as the log may hold lines from the start of the window.
    EXPECT_GE(list->property("count").toInt(), 5);
    shot(u"journal-row-styles"_s);

    click(find(u"journalClear"_s));
    QmlTestHelper::processEvents(50);
    // The model itself is empty, not merely the view, and the panel shows its empty state in place
    // of the list.
    EXPECT_EQ(vm->general()->logModel()->count(), 0);
    EXPECT_TRUE(shown(findIn(u"journalPanel"_s, u"logEmptyState"_s)));

    // The quick diagnostic would run a real command; in a dry run it logs the line and stops
    // there.
    vm->general()->setDryRun(true);
    click(find(u"journalQuickDiagnostic"_s));
    ASSERT_TRUE(waitUntil([&] { return !vm->general()->isRunning(); }));
    // Read from the recorder of the view model, which keeps lines independently of the cleared log
    // model.
    const QStringList lines = vm.allLogLines();
    EXPECT_TRUE(lines.contains(u"=== Quick diagnostic ==="_s));
    // The command differs between systems, so the expected text is taken from the function that
    // picks it.
    EXPECT_TRUE(lines.contains(u"[DRY-RUN] "_s + ContentView::quickDiagnosticCommandForThisSystem()));
}

TEST_F(ActionsScreensTest, AggressiveSheetNeedsBothAcknowledgementsAndTheWord) {
    // An aggressive action isn't run by the request; the request opens the confirmation sheet.
    view()->requestActionRun(makeAction(u"Wipe caches"_s, ActionRisk::aggressive));
    QmlTestHelper::processEvents(100);
    QObject* run = find(u"aggressiveRun"_s);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(textOf(find(u"aggressiveTitle"_s)), u"Strong confirmation required"_s);
    EXPECT_EQ(textOf(find(u"aggressiveActionTitle"_s)), u"Wipe caches"_s);
    // Nothing has been ticked or typed yet, so the button starts disabled.
    EXPECT_FALSE(run->property("enabled").toBool());
    view()->setAggressiveAckRisk(true);
    view()->setAggressiveAckBackup(true);
    // Spaces, the line break and lower case are accepted, and the word is typed here without its
    // accent.
    view()->setAggressiveToken(u" executer\n"_s);
    QmlTestHelper::processEvents(20);
    EXPECT_TRUE(run->property("enabled").toBool());
    shot(u"aggressive-sheet"_s);
    // With the accent the word no longer matches, and that alone disables the run although both
    // boxes are still ticked.
    view()->setAggressiveToken(u"EXÉCUTER"_s);
    EXPECT_FALSE(view()->aggressiveRunEnabled());
    // Dismissed without running, so the staged action isn't carried out.
    view()->dismissAggressive();
}

TEST_F(ActionsScreensTest, ParameterSheetPicksItsEditors) {
    // One parameter of each kind, so that every editor of the sheet is created at once.
    QList<ActionParameter> parameters{
        ActionParameter(u"DNS_PRIMARY"_s, u"Primary DNS"_s,
                        ActionParameter::ParameterType::picker({{u"Cloudflare"_s, u"1.1.1.1"_s}, {u"Google"_s, u"8.8.8.8"_s}}), u"1.1.1.1"_s),
        ActionParameter(u"HOUR"_s, u"Wake time"_s, ActionParameter::ParameterType::time(), u"07:30"_s),
        ActionParameter(u"DAYS"_s, u"Days"_s, ActionParameter::ParameterType::weekdays(), u"MTWRF"_s),
        ActionParameter(u"SIZE"_s, u"Size"_s, ActionParameter::ParameterType::intStepper(1, 64, 1, u"GB"_s), u"8"_s),
        ActionParameter(u"NAME"_s, u"Name"_s, ActionParameter::ParameterType::text(), u"Velmoras"_s)};
    // Having parameters is enough to open the sheet, even for a safe action without administrator
    // steps.
    view()->requestActionRun(makeAction(u"Schedule"_s, ActionRisk::safe, -1, parameters));
    QmlTestHelper::processEvents(150);
    EXPECT_TRUE(find(u"parameterSheet"_s)->property("visible").toBool());
    EXPECT_NE(findIn(u"parameterRow_DNS_PRIMARY"_s, u"paramOptionGrid"_s), nullptr);
    EXPECT_NE(findIn(u"parameterRow_HOUR"_s, u"paramTimePickerRow"_s), nullptr);
    // The editors start from the default values; the stepper adds its unit for display, "8"
    // becoming "8 GB".
    EXPECT_EQ(textOf(findIn(u"parameterRow_HOUR"_s, u"timeText"_s)), u"07:30"_s);
    EXPECT_EQ(textOf(findIn(u"parameterRow_SIZE"_s, u"stepperLabel"_s)), u"8 GB"_s);
    shot(u"parameter-sheet"_s);
    click(findIn(u"parameterRow_DAYS"_s, u"dayButton_S"_s));
    // The day is appended to the default, Monday to Friday, so "MTWRF" becomes "MTWRFS". The value
    // stays one string, a letter for each day.
    EXPECT_EQ(view()->paramConfigValues().value(u"DAYS"_s).toString(), u"MTWRFS"_s);
    click(findIn(u"parameterRow_SIZE"_s, u"stepUp"_s));
    // One step up from 8 within the range of 1 to 64; the stored value has no unit, unlike the
    // label.
    EXPECT_EQ(view()->paramConfigValues().value(u"SIZE"_s).toString(), u"9"_s);
    click(findIn(u"parameterRow_DNS_PRIMARY"_s, u"optionCell_8.8.8.8"_s));
    // The value of the option is stored, not its label "Google".
    EXPECT_EQ(view()->paramConfigValues().value(u"DNS_PRIMARY"_s).toString(), u"8.8.8.8"_s);
    // Leaves the sheet without running the action.
    view()->cancelParameters();
}

TEST_F(ActionsScreensTest, MemorySheet) {
    // Process id, name, application path and memory of three made-up processes; the second has no
    // path. They must be set before the sheet is shown, as showing it selects them.
    vm->memory()->setRamOptimizationCandidates({{812, u"Safari"_s, u"/Applications/Safari.app"_s, 900},
                                                {97, u"node"_s, {}, 400},
                                                {5003, u"Slack"_s, u"/Applications/Slack.app"_s, 300}});
    vm->memory()->setShowRAMAggressiveConfirm(true);
    QmlTestHelper::processEvents(150);
    // All three are selected from the start, without a click.
    EXPECT_EQ(vm->memory()->selectedRAMTargetPIDs().size(), 3);
    // The estimate behind the sign isn't compared, just the number of processes.
    EXPECT_TRUE(textOf(find(u"ramSummary"_s)).startsWith(u"3 processes • ~"_s));
    EXPECT_TRUE(find(u"ramOptimize"_s)->property("enabled").toBool());
    EXPECT_TRUE(find(u"ramSelectAll"_s)->property("enabled").toBool());
    EXPECT_TRUE(find(u"ramClearAll"_s)->property("enabled").toBool());
    shot(u"ram-optimization-sheet"_s);
    // Closed without optimizing, so none of the listed process ids is acted upon.
    vm->memory()->setShowRAMAggressiveConfirm(false);
}

TEST_F(ActionsScreensTest, ScanningStepsDrawTheirTexts) {
    // The two scanning steps are drawn in a small window of their own, side by side, so no scan
    // has to be started to reach them. They still use the view of the main window and so its view
    // model.
    auto step = qml->createFromSource(R"(
        import QtQuick
        import Velmoras.Kit
        import Velmoras.Antimalware
        import Velmoras.Recovery
        Window {
            id: root
            width: 900; height: 700; visible: true; color: Theme.rootBackgroundTop
            property var view
            Row {
                anchors.fill: parent
                AntimalwareScanningStep { width: 450; height: 700; view: root.view; cancelLabel: "Cancel" }
                RecoveryScanningStep { objectName: "recovery"; width: 450; height: 700; view: root.view; progress: 1.2; cancelLabel: "Stop" }
            }
        })", {{u"view"_s, QVariant::fromValue(view())}});
    ASSERT_NE(step, nullptr);
    // Out of range on purpose: the antimalware step has to show 100%, whereas the recovery step
    // shows its 1.2 as 120%.
    vm->antimalware()->setAntimalwareScanProgress(1.5);
    vm->antimalware()->setAntimalwareScannedFilesCount(12);
    // A total of 0 with 12 files scanned; the counter then uses the scanned number as the total
    // and reads 12/12, not 12/0.
    vm->antimalware()->setAntimalwareTotalFilesCount(0);
    StepProgressMap map;
    map.insert(AntimalwareScanStep::initialization, 1.0);
    map.insert(AntimalwareScanStep::scan, 1.0);
    vm->antimalware()->setAntimalwareStepProgress(map);
    // The current step stays at the scan even though its progress is complete, so the status line
    // still says that the scan is running.
    vm->antimalware()->setAntimalwareCurrentStep(AntimalwareScanStep::scan);
    QmlTestHelper::processEvents(50);
    QObject* antimalware = findByObjectName(step.get(), u"antimalwareScanningStep"_s);
    EXPECT_EQ(findByObjectName(antimalware, u"fileCounter"_s)->property("text").toString(), u"12/12 files scanned"_s);
    EXPECT_EQ(findByObjectName(antimalware, u"scanPercent"_s)->property("text").toString(), u"100%"_s);
    EXPECT_EQ(findByObjectName(antimalware, u"scanStatus"_s)->property("text").toString(), u"Scan running…"_s);
    // Found by the name given in the source above, since both steps contain children with the same
    // names.
    QObject* recovery = findByObjectName(step.get(), u"recovery"_s);
    EXPECT_EQ(findByObjectName(recovery, u"scanPercent"_s)->property("text").toString(), u"120%"_s);
    EXPECT_EQ(findByObjectName(recovery, u"scanStatus"_s)->property("text").toString(), u"Analysis in progress…"_s);
    if (const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR"); !dir.isEmpty()) {
        QmlTestHelper::processEvents(400);
        // Grabs the small window, not the main one, which is why the shared screenshot helper
        // isn't used here.
        if (auto* window = qobject_cast<QQuickWindow*>(step.get())) window->grabWindow().save(dir + u"/scanning-steps.png"_s);
    }
}

}  // namespace
