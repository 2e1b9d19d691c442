/*
 * Drives the real main window by object name and checks that its sidebar, toolbar, footer and
 * sheets follow the view model in English and French. The context object has to be set before the
 * window is created, because the QML reads it from the start. Clicks are emitted as signals, and
 * tests run the event loop where the interface needs a turn to catch up. The shell tests begin
 * with the terms accepted; the terms tests leave them open and move a manual scheduler forward
 * instead of waiting.
 */
#include "tests/support/ManualDelayScheduler.h"
#include "tests/support/QmlTestHelper.h"
#include "tests/ui/ActionFixtures.h"
#include "tests/ui/WindowTestSupport.h"

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/ui/ContentView.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// Loads the window once per test on a recording view model. The root is declared last so that it
// is destroyed first, while the QML engine and the view model are still there.
class ShellQmlTest : public ::testing::Test {
protected:
    RecordingViewModel vm;
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;

    void SetUp() override {
        // Terms already accepted: the start-up offers nothing over the window.
        SettingsStore::standard().setBool(u"eulaAccepted"_s, true);
        qml.setContextObject(u"vm"_s, vm.get());
        root = qml.create(QUrl(u"qrc:/qt/qml/Velmoras/Ui/Main.qml"_s));
        ASSERT_NE(root, nullptr);
        QmlTestHelper::processEvents(50);
    }
    ContentView* view() const {
        QObject* content = findByObjectName(root.get(), u"contentView"_s);
        return content ? content->property("view").value<ContentView*>() : nullptr;
    }
    QObject* find(const QString& name) const { return findByObjectName(root.get(), name); }
    // Looks for the child inside the named parent, since names such as "title" and "count" repeat
    // in every row. A missing parent or child gives an empty string, so a comparison with real
    // text fails without a crash, but a comparison with an empty text would not notice.
    QString text(const QString& parent, const QString& child = u"title"_s) const {
        QObject* p = find(parent);
        QObject* c = p ? findByObjectName(p, child) : nullptr;
        return c ? c->property("text").toString() : QString();
    }
    // Emits the signal without a pointer, so it does not test whether the button is enabled or
    // within reach. The assertion leaves only this helper: after a null button the calling test
    // goes on.
    static void click(QObject* button) {
        ASSERT_NE(button, nullptr);
        QMetaObject::invokeMethod(button, "clicked");
    }
};

TEST_F(ShellQmlTest, WindowIsTitledWithItsMinimumSize) {
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title(), u"Velmoras"_s);
    EXPECT_EQ(window->minimumWidth(), 920);
    EXPECT_EQ(window->minimumHeight(), 640);
    EXPECT_EQ(window->objectName(), u"VelmorasMainWindow"_s);
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->viewModel(), vm.get());
}

TEST_F(ShellQmlTest, NavigationListsThirteenToolsInOrderInBothLanguages) {
    // The three lists run in parallel: index i is the same tool in each, so a tool added or moved
    // must change in all of them.
    const QStringList order{u"scan"_s,        u"system"_s,     u"diagnostics"_s, u"actions"_s,    u"uninstall"_s,
                            u"duplicates"_s,  u"smartSort"_s,  u"mediaOptimize"_s, u"recovery"_s, u"ramManager"_s,
                            u"antimalware"_s, u"documentProtection"_s, u"logs"_s};
    const QStringList english{u"Smart Cleanup"_s,  u"System Info"_s,   u"Diagnostics"_s,   u"All Actions"_s,
                              u"Uninstall Apps"_s, u"File Duplicates"_s, u"Smart Sort"_s,  u"Media Optimizer"_s,
                              u"File Recovery"_s,  u"RAM Optimizer"_s, u"Security Scan"_s, u"Document Protection"_s, u"Logs"_s};
    const QStringList french{u"Nettoyage Intelligent"_s, u"Informations Système"_s, u"Diagnostics"_s, u"Toutes les actions"_s,
                             u"Désinstaller apps"_s,     u"Doublons fichiers"_s,    u"Tri Intelligent"_s, u"Optimisation médias"_s,
                             u"Récupération fichiers"_s, u"Optimisation RAM"_s,     u"Scan Sécurité"_s, u"Protection documents"_s,
                             u"Logs"_s};
    ASSERT_EQ(view()->sidebarTabList(), order);
    // The rows in their visual order, and no catalogue entry.
    QObject* section = find(u"navigationSection"_s);
    ASSERT_NE(section, nullptr);
    QList<QQuickItem*> rows;
    // The section may hold children that are not rows, hence the filter by name. Child order alone
    // does not prove what is seen, so the y positions are compared too.
    for (QQuickItem* child : qobject_cast<QQuickItem*>(section)->childItems())
        if (child->objectName().startsWith(u"sidebarTab_"_s)) rows.append(child);
    ASSERT_EQ(rows.size(), 13);
    for (qsizetype i = 1; i < rows.size(); ++i) EXPECT_GT(rows[i]->y(), rows[i - 1]->y());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->objectName(), u"sidebarTab_"_s + order[i]);
        EXPECT_EQ(text(rows[i]->objectName()), english[i]);
    }
    EXPECT_EQ(find(u"sidebarTab_catalog"_s), nullptr);

    vm->language()->setAppLanguage(AppLanguage::french);
    // The event loop is not run between the switch and these reads: the titles must change within
    // the call itself.
    for (qsizetype i = 0; i < order.size(); ++i) EXPECT_EQ(text(u"sidebarTab_"_s + order[i]), french[i]) << "at once";
    EXPECT_EQ(SettingsStore::standard().stringValue(appLanguageDefaultsKey), u"french"_s);
}

TEST_F(ShellQmlTest, CategoryCardOnlyOnTheActionsTab) {
    // Two actions in caches and one in timeMachine give the counts checked below: 3 for all, 2 in
    // row 2, 1 in row 21 and 0 in row 0.
    QList<OptimizerAction> actions{makeAction(u"a"_s, ActionRisk::safe, -1, {}, ActionCategory::caches),
                                   makeAction(u"b"_s, ActionRisk::safe, -1, {}, ActionCategory::caches),
                                   makeAction(u"c"_s, ActionRisk::safe, -1, {}, ActionCategory::timeMachine)};
    vm->general()->setActions(actions);
    EXPECT_EQ(find(u"categorySection"_s), nullptr);
    // The card does not exist until this tab is active, so it is looked up again after the click
    // and a turn of the event loop.
    click(find(u"sidebarTab_actions"_s));
    QmlTestHelper::processEvents();
    QObject* section = find(u"categorySection"_s);
    ASSERT_NE(section, nullptr);
    int rows = 0;
    for (QQuickItem* child : qobject_cast<QQuickItem*>(section)->childItems())
        if (child->objectName().startsWith(u"categoryRow_"_s)) ++rows;
    // The row for all actions plus 22 categories.
    EXPECT_EQ(rows, 23);
    EXPECT_EQ(text(u"categoryRow_all"_s), u"All"_s);
    EXPECT_EQ(text(u"categoryRow_all"_s, u"count"_s), u"3"_s);
    EXPECT_EQ(text(u"categoryRow_2"_s), u"Caches"_s);
    EXPECT_EQ(text(u"categoryRow_2"_s, u"count"_s), u"2"_s);
    EXPECT_EQ(text(u"categoryRow_21"_s, u"count"_s), u"1"_s);
    EXPECT_EQ(text(u"categoryRow_0"_s, u"count"_s), u"0"_s);
    EXPECT_EQ(text(u"categoryRow_14"_s), u"Recent Features"_s) << "this desktop's words, not macOS 26";

    click(find(u"categoryRow_2"_s));
    // The second click on the same row must keep category 2 selected, not switch it off; going
    // back to -1 takes the row for all.
    click(find(u"categoryRow_2"_s));
    EXPECT_EQ(view()->selectedCategory(), 2);
    click(find(u"categoryRow_all"_s));
    EXPECT_EQ(view()->selectedCategory(), -1);
    click(find(u"categoryRow_3"_s));

    vm->language()->setAppLanguage(AppLanguage::french);
    QmlTestHelper::processEvents();
    EXPECT_EQ(text(u"categoryRow_all"_s), u"Toutes"_s);
    EXPECT_EQ(text(u"categoryRow_3"_s), u"Mémoire RAM"_s);
    EXPECT_EQ(text(u"categoryRow_15"_s), u"Éléments en arrière-plan"_s);

    // Leaving the tab hides the card; the selection survives.
    click(find(u"sidebarTab_logs"_s));
    QmlTestHelper::processEvents();
    EXPECT_EQ(find(u"categorySection"_s), nullptr);
    EXPECT_EQ(view()->selectedCategory(), 3);
}

TEST_F(ShellQmlTest, ModeSwitchFlipsDryRunAndItsTexts) {
    EXPECT_FALSE(vm->general()->dryRun());
    QObject* toggle = find(u"dryRunSwitch"_s);
    EXPECT_EQ(text(u"dryRunSwitch"_s, u"modeText"_s), u"Live"_s);
    EXPECT_EQ(text(u"dryRunSwitch"_s, u"effectText"_s), u"Active"_s);
    click(toggle);
    EXPECT_TRUE(vm->general()->dryRun());
    EXPECT_EQ(text(u"dryRunSwitch"_s, u"modeText"_s), u"Dry Run"_s);
    vm->language()->setAppLanguage(AppLanguage::french);
    QmlTestHelper::processEvents();
    EXPECT_EQ(text(u"dryRunSwitch"_s, u"modeText"_s), u"Simulation"_s);
    EXPECT_EQ(text(u"dryRunSwitch"_s, u"effectText"_s), u"Aucune modif"_s);
    EXPECT_TRUE(toggle->property("helpText").toString().startsWith(u"Mode Simulation"_s));
    // Back to Live while in French: both mode texts read the same in the two languages, so the
    // help text is what shows the translation.
    click(toggle);
    EXPECT_FALSE(vm->general()->dryRun());
    EXPECT_EQ(toggle->property("helpText").toString(), u"Mode Live actif — cliquer pour revenir en Simulation"_s);
    EXPECT_EQ(text(u"dryRunSwitch"_s, u"modeText"_s), u"Live"_s);
    EXPECT_EQ(text(u"dryRunSwitch"_s, u"effectText"_s), u"Active"_s);
}

TEST_F(ShellQmlTest, AdminCardFollowsTheSessionAndIsDisabledWhileRunning) {
    QObject* toggle = find(u"adminSwitch"_s);
    ASSERT_NE(toggle, nullptr);
    // Holds the privilege check open, so that the state between the request and its answer can be
    // examined.
    vm.probe = RecordingViewModel::AdminProbe::pending;
    // In Qt Quick Controls toggle() changes the checked state but does not emit toggled, which is
    // kept for user action. Calling both reproduces a real click.
    QMetaObject::invokeMethod(toggle, "toggle");
    QMetaObject::invokeMethod(toggle, "toggled");
    // The switch goes back to off although it was just flipped: it shows whether a session is
    // active, not what was asked for, and it stays disabled until the check has an answer.
    EXPECT_FALSE(toggle->property("checked").toBool());
    EXPECT_FALSE(toggle->property("enabled").toBool());
    ASSERT_TRUE(waitUntil([this] { return vm.probePending(); }));
    EXPECT_EQ(vm.adminActivations(), 1);
    EXPECT_FALSE(toggle->property("checked").toBool());
    EXPECT_EQ(text(u"adminPrivilegesCard"_s, u"adminStatus"_s), u"Required for actions"_s);
    vm.finishProbe(true);
    EXPECT_TRUE(toggle->property("checked").toBool());
    EXPECT_TRUE(toggle->property("enabled").toBool());
    EXPECT_EQ(text(u"adminPrivilegesCard"_s, u"adminStatus"_s), u"Admin privileges active"_s);
    // Switching off needs no check: the session ends at once, and the command that closes it is
    // looked for after one more turn of the main loop.
    QMetaObject::invokeMethod(toggle, "toggle");
    QMetaObject::invokeMethod(toggle, "toggled");
    EXPECT_FALSE(toggle->property("checked").toBool());
    EXPECT_FALSE(vm->admin()->adminSessionActive());
    runOneMainTurn();
    EXPECT_EQ(vm.commands.constLast(), u"user: "_s + AdminSessionState::endOfSessionCommand);
}

TEST_F(ShellQmlTest, ScanAndLogsMarksFollowTheModel) {
    EXPECT_EQ(find(u"statusMark_logs"_s)->property("kind").toString(), QString());
    vm->general()->setIsRunning(true);
    EXPECT_EQ(find(u"statusMark_logs"_s)->property("kind").toString(), u"running"_s);
    vm->cleanup()->setScanState(ScanState::scanning(0.4, u"Caches"_s));
    EXPECT_EQ(find(u"statusMark_scan"_s)->property("kind").toString(), u"scanning"_s);
    // After a scan the mark is what the selection would reclaim, and follows each deselection.
    const ScanItem big(u"/home/u/.cache/big"_s, 1'000'000'000, ScanCategory::userCaches, true);
    const ScanItem small(u"/home/u/.cache/small"_s, 230'000'000, ScanCategory::userCaches, true);
    ScanCategoryResult caches;
    caches.items = {big, small};
    caches.isSelected = true;
    vm->cleanup()->setScanResults({caches});
    vm->cleanup()->setScanState(ScanState::completed(1'230'000'000, 2.0));
    EXPECT_EQ(text(u"statusMark_scan"_s, u"scanMarkLabel"_s), u"1.23 GB"_s);
    vm->cleanup()->setCleanupItemSelected(caches.id(), big.id, false);
    EXPECT_EQ(text(u"statusMark_scan"_s, u"scanMarkLabel"_s), u"230 MB"_s);
    // The category was selected, so this switches it off and nothing is left to reclaim. The mark
    // stays and reads "Zero KB"; it does not disappear.
    vm->cleanup()->toggleCleanupCategory(caches.id());
    EXPECT_EQ(find(u"statusMark_scan"_s)->property("kind").toString(), u"completed"_s);
    EXPECT_EQ(text(u"statusMark_scan"_s, u"scanMarkLabel"_s), u"Zero KB"_s);
    // After a cleanup the figure is what was freed, 5,000,000 bytes, and the plus sign tells it
    // from the amount still selected.
    vm->cleanup()->setScanState(ScanState::cleanCompleted(5'000'000));
    EXPECT_EQ(text(u"statusMark_scan"_s, u"scanMarkLabel"_s), u"+5 MB"_s);
    // No mark is shown while cleaning, unlike while scanning.
    vm->cleanup()->setScanState(ScanState::cleaning(0.5, u"Caches"_s));
    EXPECT_EQ(find(u"statusMark_scan"_s)->property("kind").toString(), QString());
}

TEST_F(ShellQmlTest, FooterShowsStatusAndLanguageMenu) {
    EXPECT_EQ(text(u"settingsFooter"_s, u"updateStatusLine"_s), u"Ready to check for updates"_s);
    vm->general()->setUpdateStatus(u"automatic"_s);
    EXPECT_EQ(text(u"settingsFooter"_s, u"updateStatusLine"_s), u"Automatic checks are active"_s);
    QObject* menu = find(u"languageMenu"_s);
    EXPECT_EQ(menu->property("displayText").toString(), u"System"_s);
    // Stands in for picking the entry at index 1, which is French. The signal carries the index,
    // so the order of the entries matters here.
    QMetaObject::invokeMethod(menu, "activated", Q_ARG(int, 1));
    QmlTestHelper::processEvents();
    EXPECT_EQ(vm->language()->appLanguage(), AppLanguage::french);
    EXPECT_EQ(menu->property("displayText").toString(), u"Français"_s);
    EXPECT_EQ(text(u"updateStatusItem"_s, u"updateLabelText"_s), u"Non vérifié"_s);
    vm->general()->setUpdateState(u"error"_s);
    // A failed check is worded like one that never ran; only the upToDate state gets a text of its
    // own here.
    EXPECT_EQ(text(u"updateStatusItem"_s, u"updateLabelText"_s), u"Non vérifié"_s);
    vm->general()->setUpdateState(u"upToDate"_s);
    EXPECT_EQ(text(u"updateStatusItem"_s, u"updateLabelText"_s), u"Aucune MAJ"_s);
    // The check buttons ask the update system.
    click(find(u"checkNowButton"_s));
    EXPECT_EQ(vm.updateChecks, 1);
    vm->general()->setUpdateState(u"available"_s);
    vm->general()->setUpdateVersion(u"2.1"_s);
    QObject* badge = find(u"updateAvailableBadge"_s);
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->property("visible").toBool());
    // The badge asks for another check, just like the button, so the count goes from 1 to 2.
    click(badge);
    EXPECT_EQ(vm.updateChecks, 2);
    click(find(u"settingsButton"_s));
    EXPECT_TRUE(view()->showAbout());
}

// Without an update feed the toolbar pill and the footer say the same thing: checks are off.
TEST_F(ShellQmlTest, PillAndFooterAgreeWhileNoFeedIsSet) {
    vm->general()->applyUpdateAvailability(u"notConfigured"_s, QString());
    EXPECT_EQ(text(u"updateStatusItem"_s, u"updateLabelText"_s), u"Updates off"_s);
    EXPECT_EQ(text(u"settingsFooter"_s, u"updateStatusLine"_s), u"Update checks are off until an update feed is set"_s);
    // Searched inside the footer, so a button of the same name elsewhere in the window cannot be
    // picked up.
    QObject* checkNow = findByObjectName(findByObjectName(root.get(), u"settingsFooter"_s), u"checkNowButton"_s);
    ASSERT_NE(checkNow, nullptr);
    EXPECT_FALSE(checkNow->property("enabled").toBool()) << "nothing to check without a feed";
    vm->language()->setAppLanguage(AppLanguage::french);
    QmlTestHelper::processEvents();
    EXPECT_EQ(text(u"updateStatusItem"_s, u"updateLabelText"_s), u"MAJ désactivées"_s);
    EXPECT_EQ(text(u"settingsFooter"_s, u"updateStatusLine"_s),
              u"Vérifications des mises à jour désactivées : aucune source de mises à jour définie"_s);
    // Turning the automatic switch does not pretend checks run.
    vm->general()->updateSystemStarted = true;
    // The switch may change its own setting, but the status must stay at notConfigured, or the
    // footer would stop saying that checks are off.
    vm->general()->setAutoUpdateEnabled(false);
    EXPECT_EQ(vm->general()->updateStatus(), u"notConfigured"_s);
}

// Does not mark the terms as accepted and leaves it to each test to create the window, because one
// of them has to prepare the setup sheet before the window loads.
class TermsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Put in place before the window exists, so that the delays it starts land in the manual
        // scheduler and pass only when a test advances them.
        vm->settings()->setDelayScheduler(delays);
        qml.setContextObject(u"vm"_s, vm.get());
    }
    // Runs what falls due within `ms` of virtual time; false when nothing ran.
    bool runAfter(int ms) {
        // Judged by the number of waiting tasks going down. A task that queues another one as it
        // runs can leave that number unchanged, and the result is then false.
        const qsizetype before = delays->pendingCount();
        delays->advance(std::chrono::milliseconds{ms});
        return delays->pendingCount() < before;
    }
    RecordingViewModel vm;
    std::shared_ptr<ManualDelayScheduler> delays = std::make_shared<ManualDelayScheduler>();
    QmlTestHelper qml;
};

TEST_F(TermsTest, FirstLaunchOffersTheTermsAndAcceptingStoresThem) {
    auto root = qml.create(QUrl(u"qrc:/qt/qml/Velmoras/Ui/Main.qml"_s));
    ASSERT_NE(root, nullptr);
    ContentView* view = findByObjectName(root.get(), u"contentView"_s)->property("view").value<ContentView*>();
    EXPECT_FALSE(view->showEULA());
    // The terms offer themselves after their delay.
    ASSERT_TRUE(runAfter(ContentView::termsFirstOfferDelayMs));
    QmlTestHelper::processEvents();
    EXPECT_TRUE(view->showEULA());
    EXPECT_TRUE(view->isAnyModalPresented());
    QObject* accept = findByObjectName(root.get(), u"acceptTermsButton"_s);
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->property("text").toString(), u"I accept the terms"_s);
    // Accepting must reach three places: the stored setting, the view's own accepted flag and the
    // sheet, which closes. The application must not quit.
    QMetaObject::invokeMethod(accept, "clicked");
    EXPECT_TRUE(SettingsStore::standard().boolValue(u"eulaAccepted"_s));
    EXPECT_TRUE(view->eulaAccepted());
    EXPECT_FALSE(view->showEULA());
    EXPECT_EQ(vm.quitRequests, 0);
}

TEST_F(TermsTest, DecliningQuitsWithoutStoring) {
    auto root = qml.create(QUrl(u"qrc:/qt/qml/Velmoras/Ui/Main.qml"_s));
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(runAfter(ContentView::termsFirstOfferDelayMs));
    QmlTestHelper::processEvents();
    QObject* decline = findByObjectName(root.get(), u"declineTermsButton"_s);
    ASSERT_NE(decline, nullptr);
    QMetaObject::invokeMethod(decline, "clicked");
    EXPECT_EQ(vm.quitRequests, 1);
    // Tests for the key itself, because reading it as a boolean could not tell a stored false from
    // no answer at all.
    EXPECT_FALSE(SettingsStore::standard().contains(u"eulaAccepted"_s));
}

TEST_F(TermsTest, TermsWaitForTheSetupSheet) {
    // Missing disk access and the prompt flag are set before the window loads, so the setup sheet
    // is already wanted when the delay of the terms runs out.
    vm->admin()->setHasFullDiskAccess(false);
    vm->admin()->setShowStartupPrivilegesPrompt(true);
    auto root = qml.create(QUrl(u"qrc:/qt/qml/Velmoras/Ui/Main.qml"_s));
    ASSERT_NE(root, nullptr);
    ContentView* view = findByObjectName(root.get(), u"contentView"_s)->property("view").value<ContentView*>();
    // The first delay does run out here, but the offer gives way to the setup sheet.
    ASSERT_TRUE(runAfter(ContentView::termsFirstOfferDelayMs));
    QmlTestHelper::processEvents();
    EXPECT_FALSE(view->showEULA());
    QObject* status = findByObjectName(root.get(), u"setupStatus"_s);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->property("text").toString(), u"Full Disk Access required"_s);
    // The sheet cannot be left through Continue while disk access is missing.
    EXPECT_FALSE(findByObjectName(root.get(), u"setupContinue"_s)->property("enabled").toBool());
    // Access granted by a re-check closes the sheet; the terms follow after their own delay.
    vm->admin()->setHasFullDiskAccess(true);
    vm->admin()->setShowStartupPrivilegesPrompt(false);
    QmlTestHelper::processEvents();
    // Closing the setup sheet starts a second wait and does not show the terms at once; they
    // appear only when that delay has passed too.
    EXPECT_FALSE(view->showEULA());
    ASSERT_TRUE(runAfter(ContentView::termsAfterSetupDelayMs));
    EXPECT_TRUE(view->showEULA());
}

}  // namespace

namespace {
// HSL lightness runs from 0 for black to 1 for white. Comparing it with loose limits checks dark
// on light without tying the tests to exact theme colours.
double lightness(const QVariant& colour) { return colour.value<QColor>().lightnessF(); }
QObject* backgroundOf(QObject* control) { return control ? control->property("background").value<QObject*>() : nullptr; }
}  // namespace

// Sits 8 below the top edge of the sidebar column, not flush against it.
TEST_F(ShellQmlTest, AdministratorCardIsPaddedEightAtTheTop) {
    auto* card = qobject_cast<QQuickItem*>(find(u"adminPrivilegesCard"_s));
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->parentItem(), nullptr);
    EXPECT_DOUBLE_EQ(card->y(), 8.0);
    // y is relative to the parent, so the 8 above is only measured from the top of the column if
    // the parent itself sits at 0.
    EXPECT_DOUBLE_EQ(card->parentItem()->y(), 0.0);
}

// The help tag is drawn from the theme and, while it is shown, its text follows the mode at once.
TEST_F(ShellQmlTest, ModeSwitchHelpTagIsDarkAndFollowsAClick) {
    QObject* toggle = find(u"dryRunSwitch"_s);
    QObject* tag = findByObjectName(toggle, u"helpTag"_s);
    ASSERT_NE(tag, nullptr);
    // Opens the tag directly, so the test needs neither a hovering pointer nor the hover delay.
    QMetaObject::invokeMethod(tag, "open");
    QmlTestHelper::processEvents(20);
    QObject* shown = findByObjectName(tag, u"toolTipText"_s);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->property("text").toString(), u"Live mode active — click to return to Dry Run"_s);
    click(toggle);
    QmlTestHelper::processEvents(20);
    // The tag has stayed open since before the click, so this reads the same text object and shows
    // that it is updated in place.
    EXPECT_EQ(shown->property("text").toString(), u"Dry Run mode — click to switch to Live (real execution)"_s);
    ASSERT_NE(backgroundOf(tag), nullptr);
    EXPECT_LT(lightness(backgroundOf(tag)->property("color")), 0.3);
    EXPECT_GT(lightness(shown->property("color")), 0.85);
}

TEST_F(ShellQmlTest, LanguageMenuOpensAsADarkList) {
    QObject* menu = find(u"languageMenu"_s);
    ASSERT_NE(menu, nullptr);
    QObject* popup = menu->property("popup").value<QObject*>();
    ASSERT_NE(popup, nullptr);
    QMetaObject::invokeMethod(popup, "open");
    QmlTestHelper::processEvents(50);
    EXPECT_TRUE(popup->property("opened").toBool());
    ASSERT_NE(backgroundOf(popup), nullptr);
    EXPECT_LT(lightness(backgroundOf(popup)->property("color")), 0.3);
    // Looked up once the popup is open and the event loop has run, so that its entries have had
    // time to be created.
    QObject* french = findByObjectName(popup, u"languageEntry_french"_s);
    ASSERT_NE(french, nullptr);
    // Entries are worded in the language of the interface, so this reads "French" in English; the
    // closed menu reads "Français" once French is chosen.
    EXPECT_EQ(french->property("text").toString(), u"French"_s);
    QObject* label = french->property("contentItem").value<QObject*>();
    ASSERT_NE(label, nullptr);
    EXPECT_GT(lightness(label->property("color")), 0.85);
}

// The footer's identity and the About sheet show the application icon, not the stand-in gear.
TEST_F(ShellQmlTest, FooterAndAboutSheetShowTheApplicationIcon) {
    QObject* identity = find(u"appIdentityIcon"_s);
    ASSERT_NE(identity, nullptr);
    // The icon is polled for, since it may finish loading only after the window has been created.
    EXPECT_TRUE(waitUntil([&] { return identity->property("loaded").toBool(); }));
    view()->setShowAbout(true);
    // The sheet needs a turn of the event loop before its icon is looked up.
    QmlTestHelper::processEvents(50);
    QObject* about = find(u"aboutAppIcon"_s);
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(waitUntil([&] { return about->property("loaded").toBool(); }));
}
