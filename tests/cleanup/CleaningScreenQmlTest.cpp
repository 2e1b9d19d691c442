/*
 * Loads the smart-cleaning tab into a real window and checks what it shows for the states a test
 * publishes into the cleanup model. The fixture builds model, view objects and window; a test then
 * changes the model, calls settle() so that the screen catches up, and reads objects back by their
 * object names. Steps the tab delays go through a manual scheduler, so they run when a test
 * advances it and not with the wall clock. Buttons are pressed by invoking their clicked signal,
 * except in the rescan test, where the timing of real mouse events matters.
 */
#include "Velmoras/cleanup/CleaningTabState.h"
#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/platform/DesktopNotifications.h"
#include "tests/cleanup/CleaningScreenFakes.h"
#include "tests/support/FakeSystemRestart.h"
#include "tests/support/ManualDelayScheduler.h"
#include "tests/support/QmlTestHelper.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

// The window system's entry for a mouse event (the one Qt's test library uses).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global, Qt::MouseButtons state,
                                      Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);
QT_END_NAMESPACE

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

using C = ScanCategory;

// Gives each item the category and the selection flag of the whole result, so a category starts
// either fully selected or not selected at all.
ScanCategoryResult result(C category, bool selected, QList<std::pair<QString, qint64>> items) {
    ScanCategoryResult r;
    r.category = category;
    r.isSelected = selected;
    for (const auto& [path, size] : items) r.items.append(ScanItem(path, size, category, selected));
    return r;
}

// The smart-cleaning tab in a window, on a cleanup model the test publishes into. With
// VELMORAS_SHOTS_DIR set, shot() saves the window as <dir>/<name>.png.
class CleaningScreenTest : public testing::Test {
protected:
    CleaningScreenTest() {
        // The defaults reach states created from here on, so they have to be in place before the
        // tab is loaded below. The clock is fixed, which keeps what is shown independent of the
        // day the tests run.
        CleaningTabState::setDefaultsForNewStates(
            scheduler, restart, [] { return QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC); },
            [](CleanupModel& model) {
                // Used and free space add up to the total, 401 + 93 = 494 GB. The used share is
                // 401 / 494 = 81.2%, which the idle gauge shows as 82%.
                model.setDiskTotalBytes(494'000'000'000);
                model.setDiskUsedBytes(401'000'000'000);
                model.setDiskFreeBytes(93'000'000'000);
            });
        FeatureContext context;
        // The callback writes into the fixture's log, which is declared before the model and so
        // outlives it.
        context.appendLog = [this](const QString& line, bool isError) { log.append({line, isError}); };
        context.languageCode = [] { return u"en"_s; };
        model = std::make_unique<CleanupModel>(context);
        // The model takes its dry-run flag from this callback and not from the view model's
        // general object, whose own flag also starts as true; changing that one does not reach the
        // model.
        model->setDryRunSource([] { return true; });
        vm = std::make_unique<test::FakeCleaningViewModel>(model.get(), &form);
        view = std::make_unique<test::FakeContentView>(vm.get());
        window.resize(1000, 900);
        window.setColor(QColor(15, 20, 36));
        root = qml.createFromModule(u"Velmoras.Cleanup"_s, u"SmartCleaningTab"_s,
                                    {{u"view"_s, QVariant::fromValue<QObject*>(view.get())}});
        item = qobject_cast<QQuickItem*>(root.get());
        // A failed load leaves item null and the constructor goes on, because gtest's ASSERT
        // macros cannot be used in a constructor. The tests that begin with ASSERT_TRUE(item)
        // report it.
        if (item) {
            // This sets the visual parent only; root still owns the object.
            item->setParentItem(window.contentItem());
            item->setSize(window.size());
        }
        window.show();
        settle();
    }
    // The tab is destroyed first, while the window, view and model its bindings read still exist.
    // The defaults are static, so without the second call they would keep this test's scheduler
    // and restart object for states made by later tests.
    ~CleaningScreenTest() override {
        root.reset();
        CleaningTabState::setDefaultsForNewStates({}, {});
    }

    CleaningTabState* tabState() const { return item ? item->property("tabState").value<CleaningTabState*>() : nullptr; }
    // The search starts at the window's content item and not at the tab, so it also reaches sheets
    // and popups placed beside the tab. Tests read a null result as "not in the scene", for
    // example for a row that must not exist.
    QObject* find(const QString& name) const { return test::findByObjectName(window.contentItem(), name); }
    QString text(const QString& name) const { return test::textOfObject(window.contentItem(), name); }
    bool visible(const QString& name) const { return test::isObjectShown(window.contentItem(), name); }
    // The reminder form carries a language of its own beside the view's, so the two are switched
    // together. The signal is emitted by hand because the field is written directly.
    void setFrench(bool french) {
        view->french = french;
        Q_EMIT view->frenchChanged();
        form.setFrench(french);
        settle();
    }
    // Runs the event loop briefly so that queued signals, bindings and newly made items catch up;
    // call it between a change and the checks on the screen. It does not move the manual
    // scheduler, so a step delayed there stays pending until advance() or runAll().
    static void settle() { test::QmlTestHelper::processEvents(50); }
    void shot(const QString& name) {
        const QByteArray dir = qgetenv("VELMORAS_SHOTS_DIR");
        if (dir.isEmpty()) return;
        // A run that saves pictures processes events longer at each shot than one that does not,
        // so the checks after a shot have to hold with and without this extra time.
        settle();
        test::QmlTestHelper::processEvents(400);  // let the transitions end
        QDir().mkpath(QString::fromLocal8Bit(dir));
        window.grabWindow().save(QString::fromLocal8Bit(dir) + u'/' + name + u".png"_s);
    }
    // A press and release of the left button at the middle of the item named `name`, through the
    // window system interface as a user's click comes (a popup over the window gets it first).
    // Queued: the next events run it, after any click queued before.
    bool click(const QString& name) {
        auto* target = qobject_cast<QQuickItem*>(find(name));
        // A missing or hidden target gives false and sends nothing. Callers assert on the result,
        // so a click that could not be made fails there and not in a later check.
        if (!target || !target->isVisible()) return false;
        // The middle is taken in the item's own coordinates and then mapped: an item 100 wide and
        // 40 high is hit at (50, 20) from its corner, wherever it lies in the window.
        const QPointF at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        const QPointF global = window.mapToGlobal(at);
        timestamp += 500;  // never a double click
        qt_handleMouseEvent(&window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, Qt::NoModifier, timestamp);
        timestamp += 20;
        // The first button argument is what is still held after the event: the left button for the
        // press, none for the release. The second names the button that changed.
        qt_handleMouseEvent(&window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, Qt::NoModifier, timestamp);
        return true;
    }
    // Grows through the whole test and is never reset, since Qt tells a double click by the time
    // between presses. The first click presses at 1500 and releases at 1520, the second presses at
    // 2020, so presses are 520 apart.
    int timestamp = 1000;
    void completedScan() {
        // Three of the seven categories are selected: user caches (420 + 80 MB), crash reports (12
        // MB) and coreDuet, whose single item has size 0. That makes 4 selected items and 512 MB,
        // the figures the tests expect. The order matters too: the detail test reads large files
        // at index 3.
        model->setScanResults({
            result(C::userCaches, true, {{u"/home/ann/.cache/thumbnails"_s, 420'000'000}, {u"/home/ann/.cache/pip"_s, 80'000'000}}),
            result(C::userLogs, false, {{u"/home/ann/.local/state/a.log"_s, 2'000'000}}),
            result(C::crashReports, true, {{u"/var/crash/app.crash"_s, 12'000'000}}),
            result(C::largeFiles, false, {{u"/home/ann/Videos/clip.MOV"_s, 1'800'000'000}}),
            result(C::coreDuet, true, {{u"maintenance://coreDuet"_s, 0}}),
            result(C::timeMachineSnapshots, false, {{u"snapshot://com.apple.TimeMachine.2026-12-01"_s, 0}}),
            result(C::unusedLanguages, false, {{u"/usr/share/locale/xx"_s, 30'000'000}}),
        });
        // The total covers what was found, selected or not: 500 + 2 + 12 + 1,800 + 0 + 0 + 30 =
        // 2,344 MB. It differs from the selected 512 MB, so a label that showed the wrong one of
        // the two would be noticed.
        model->setScanState(ScanState::completed(2'344'000'000, 12.34));
        settle();
    }

    // Members are destroyed from the last to the first, so each is declared after what it refers
    // to: form after reminders, reminders after center and clock, vm after model and form, view
    // after vm. Keep that order when adding one.
    std::shared_ptr<test::ManualDelayScheduler> scheduler = std::make_shared<test::ManualDelayScheduler>();
    std::shared_ptr<test::FakeSystemRestart> restart = std::make_shared<test::FakeSystemRestart>();
    QList<std::pair<QString, bool>> log;
    std::shared_ptr<FakeDesktopNotifications> desktop = std::make_shared<FakeDesktopNotifications>();
    ManualClock clock{QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC)};
    NotificationCenter center{desktop, clock};
    CleaningScheduler reminders{center, clock};
    CleaningReminderForm form{reminders};
    std::unique_ptr<CleanupModel> model;
    std::unique_ptr<test::FakeCleaningViewModel> vm;
    std::unique_ptr<test::FakeContentView> view;
    QQuickWindow window;
    test::QmlTestHelper qml;
    std::unique_ptr<QObject> root;
    // The same object as root, seen as an item. Root owns it, so this pointer is not valid once
    // root is reset.
    QQuickItem* item = nullptr;
};

TEST_F(CleaningScreenTest, IdleShowsTheOverviewGaugeAndAnalyseInBothLanguages) {
    ASSERT_TRUE(item);
    EXPECT_TRUE(visible(u"smartCleaningOverviewGrid"_s));
    EXPECT_EQ(text(u"smartCleaningTitle"_s), u"Smart Cleanup"_s);
    EXPECT_EQ(text(u"gaugeValueText"_s), u"82%"_s);  // 401 of 494 GB, rounded up as df does
    EXPECT_EQ(text(u"gaugeCaption"_s), u"Disk used"_s);
    EXPECT_TRUE(visible(u"analyzeButton"_s));
    EXPECT_FALSE(visible(u"cleanButton"_s));
    EXPECT_TRUE(visible(u"overviewCard_adminSession"_s));
    shot(u"idle-en"_s);
    setFrench(true);
    EXPECT_EQ(text(u"smartCleaningTitle"_s), u"Nettoyage Intelligent"_s);
    EXPECT_EQ(text(u"gaugeCaption"_s), u"Disque utilisé"_s);
    EXPECT_EQ(text(u"reminderStatusText"_s), u"Activer les rappels"_s);
    shot(u"idle-fr"_s);

    // Analyse: the grid leaves at once, the scan starts 0.45 s later.
    QMetaObject::invokeMethod(find(u"analyzeButton"_s), "clicked");
    // The scheduler is not advanced here, so the delayed start stays pending: what is checked is
    // the look between the click and the scan, with the grid gone and the gauge at 0%.
    settle();
    EXPECT_FALSE(visible(u"smartCleaningOverviewGrid"_s));
    EXPECT_EQ(text(u"gaugeValueText"_s), u"0%"_s);
}

// A run that stopped before its end: its offer, while nothing else runs, in both languages.
TEST_F(CleaningScreenTest, AnInterruptedRunIsOfferedWhileNothingRuns) {
    ASSERT_TRUE(item);
    EXPECT_FALSE(visible(u"interruptedCleaningCard"_s));
    model->setInterruptedCleaningFreedBytes(48'000'000);
    model->setInterruptedCleaningTrashCount(3);
    model->setInterruptedCleaningTrashBytes(1'200'000'000);
    model->setInterruptedCleaningOffered(true);
    settle();
    EXPECT_TRUE(visible(u"interruptedCleaningCard"_s));
    EXPECT_EQ(text(u"interruptedCleaningTitle"_s), u"Interrupted cleaning"_s);
    // Sizes are in decimal units: 48,000,000 bytes read as 48 MB and 1,200,000,000 as 1.2 GB.
    EXPECT_EQ(text(u"interruptedCleaningText"_s),
              u"A cleaning stopped before the end. It freed 48 MB. 3 item(s) it moved to the Trash are still there (1.2 GB): "
              u"finishing the cleaning deletes them for good, as it would have."_s);
    EXPECT_EQ(text(u"finishInterruptedCleaningButton"_s), u"Finish cleaning"_s);
    EXPECT_EQ(text(u"leaveInterruptedCleaningButton"_s), u"Leave in the Trash"_s);
    shot(u"interrupted-en"_s);
    setFrench(true);
    EXPECT_EQ(text(u"interruptedCleaningTitle"_s), u"Nettoyage interrompu"_s);
    // The French sizes come from the formatter, with true for French, so this checks the sentence
    // around them and does not depend on how the formatter spells units or spaces.
    EXPECT_EQ(text(u"interruptedCleaningText"_s),
              u"Un nettoyage s'est arrêté avant la fin. Il a libéré "_s + ByteCountFormatter::fileSize(48'000'000, true) +
                  u". 3 élément(s) qu'il a placés dans la corbeille y sont encore ("_s +
                  ByteCountFormatter::fileSize(1'200'000'000, true) +
                  u") : terminer le nettoyage les supprime définitivement, comme il l'aurait fait."_s);
    EXPECT_EQ(text(u"finishInterruptedCleaningButton"_s), u"Terminer le nettoyage"_s);
    shot(u"interrupted-fr"_s);
    // Not while a scan runs.
    model->setScanState(ScanState::scanning(0.2, rawValue(C::userCaches)));
    settle();
    // The offer is still set in the model; the scanning state alone is what hides the card.
    EXPECT_FALSE(visible(u"interruptedCleaningCard"_s));
}

TEST_F(CleaningScreenTest, CompletedShowsBothGroupsTotalsCleanAndHint) {
    completedScan();
    EXPECT_TRUE(visible(u"standardCardGrid"_s));
    EXPECT_TRUE(visible(u"advancedMaintenanceHeader"_s));
    EXPECT_TRUE(visible(u"selectionTotals"_s));
    EXPECT_TRUE(visible(u"cleanHint"_s));
    EXPECT_TRUE(find(u"cleanButton"_s)->property("enabled").toBool());
    // The maintenance action counts as an item although it frees no bytes: 2 caches, 1 crash
    // report and 1 coreDuet entry.
    EXPECT_EQ(text(u"selectedItemsValue"_s), u"4"_s);
    // The header's figure is the selection's, the same as the clean button's.
    EXPECT_EQ(text(u"smartCleaningSubtitle"_s), ByteCountFormatter::fileSize(512'000'000, false) + u" recoverable space • 12.3s"_s);
    EXPECT_EQ(model->selectedCleanupBytes(), 512'000'000);
    QObject* coreDuet = find(u"scanCategoryCard_"_s + rawValue(C::coreDuet));
    ASSERT_TRUE(coreDuet);
    // Its item has size 0, so the card names the kind of work where the others show an amount.
    EXPECT_EQ(test::findByObjectName(coreDuet, u"cardAmount"_s)->property("text").toString(), u"Maintenance action"_s);
    EXPECT_TRUE(qobject_cast<QQuickItem*>(test::findByObjectName(coreDuet, u"maintenanceBadge"_s))->isVisible());
    shot(u"completed-en"_s);

    // Deselecting everything disables Clean.
    QStringList selected;
    // The ids are collected before any toggle, because toggling changes the results being walked.
    // Unselected categories are left out, since a toggle would select them.
    for (const auto& r : model->scanResults())
        if (r.isSelected) selected.append(r.id());
    for (const QString& categoryId : selected) model->toggleCleanupCategory(categoryId);
    settle();
    EXPECT_FALSE(find(u"cleanButton"_s)->property("enabled").toBool());
    EXPECT_EQ(text(u"selectedItemsValue"_s), u"0"_s);
}

TEST_F(CleaningScreenTest, ConfirmationSheetListsSelectedCategoriesAndCancelKeepsTheResults) {
    completedScan();
    QMetaObject::invokeMethod(find(u"cleanButton"_s), "clicked");
    settle();
    EXPECT_TRUE(model->showCleanConfirm());
    EXPECT_EQ(text(u"cleanConfirmTitle"_s), u"Confirm cleanup"_s);
    EXPECT_EQ(text(u"cleanConfirmSummary"_s), u"4 item(s) — "_s + ByteCountFormatter::fileSize(512'000'000, false));
    EXPECT_TRUE(find(u"cleanConfirmRow_"_s + rawValue(C::coreDuet)));
    // User logs were found by the scan but are not selected, so the sheet has no row for them.
    EXPECT_FALSE(find(u"cleanConfirmRow_"_s + rawValue(C::userLogs)));
    // The scan did find a snapshot, but its category is unselected, so the sheet has nothing to
    // warn about.
    EXPECT_FALSE(visible(u"timeMachineWarning"_s));
    shot(u"sheet-confirm-en"_s);
    QMetaObject::invokeMethod(find(u"cleanCancelButton"_s), "clicked");
    settle();
    EXPECT_FALSE(model->showCleanConfirm());
    // Cancelling only closes the sheet: the scan stays completed and the user can go on from the
    // same results.
    EXPECT_EQ(model->scanState().kind, ScanState::Kind::completed);
}

// System caches selected while no administrator session is open: the sheet says they need it,
// offers to open it, and says nothing more once it is open.
TEST_F(CleaningScreenTest, ConfirmationSaysWhatNeedsTheAdministratorSession) {
    model->setScanResults({result(C::systemCaches, true, {{u"/var/cache/apt/archives/a.deb"_s, 1'670'000'000}}),
                           result(C::userCaches, true, {{u"/home/ann/.cache/pip"_s, 80'000'000}})});
    model->setScanState(ScanState::completed(1'750'000'000, 2.0));
    settle();
    // 1,670 MB of system caches are selected as well, but without a session they are not counted,
    // so the button says 80 MB and not 1,750 MB.
    EXPECT_EQ(text(u"cleanButton"_s), u"Clean "_s + ByteCountFormatter::fileSize(80'000'000, false));
    shot(u"completed-admin-en"_s);
    QMetaObject::invokeMethod(find(u"cleanButton"_s), "clicked");
    settle();
    ASSERT_TRUE(model->showCleanConfirm());
    EXPECT_TRUE(visible(u"cleanConfirmAdminBlock"_s));
    EXPECT_EQ(text(u"cleanConfirmAdminNote"_s),
              u"System caches: needs an administrator session, which is not open. Open it to clean them; otherwise they are "
              u"left out and the rest is cleaned."_s);
    QObject* systemRow = find(u"cleanConfirmRow_"_s + rawValue(C::systemCaches));
    ASSERT_TRUE(systemRow);
    EXPECT_TRUE(qobject_cast<QQuickItem*>(test::findByObjectName(systemRow, u"cleanConfirmRowAdminMark"_s))->isVisible());
    QObject* userRow = find(u"cleanConfirmRow_"_s + rawValue(C::userCaches));
    ASSERT_TRUE(userRow);
    EXPECT_FALSE(qobject_cast<QQuickItem*>(test::findByObjectName(userRow, u"cleanConfirmRowAdminMark"_s))->isVisible());
    // The heading and the clean button count what the clean takes: the user's caches alone.
    EXPECT_EQ(text(u"cleanConfirmSummary"_s), u"1 item(s) — "_s + ByteCountFormatter::fileSize(80'000'000, false));
    EXPECT_EQ(text(u"cleanButton"_s), u"Clean "_s + ByteCountFormatter::fileSize(80'000'000, false));
    shot(u"sheet-confirm-admin-en"_s);
    setFrench(true);
    EXPECT_EQ(text(u"cleanConfirmSummary"_s), u"1 élément(s) — "_s + ByteCountFormatter::fileSize(80'000'000, true));
    EXPECT_EQ(text(u"cleanButton"_s), u"Nettoyer "_s + ByteCountFormatter::fileSize(80'000'000, true));
    shot(u"sheet-confirm-admin-fr"_s);
    setFrench(false);
    QMetaObject::invokeMethod(find(u"cleanConfirmOpenAdminButton"_s), "clicked");
    settle();
    EXPECT_EQ(vm->admin_.activations, 1);
    vm->admin_.adminSessionActive = true;
    Q_EMIT vm->admin_.adminSessionActiveChanged();
    settle();
    EXPECT_FALSE(visible(u"cleanConfirmAdminBlock"_s));
    // The row is looked up afresh because the earlier pointer belonged to a row that is gone;
    // using it here would be invalid.
    systemRow = find(u"cleanConfirmRow_"_s + rawValue(C::systemCaches));  // the rows are made again
    ASSERT_TRUE(systemRow);
    EXPECT_FALSE(qobject_cast<QQuickItem*>(test::findByObjectName(systemRow, u"cleanConfirmRowAdminMark"_s))->isVisible());
    // With the session open both categories count: 1,670 + 80 = 1,750 MB in 2 items.
    EXPECT_EQ(text(u"cleanConfirmSummary"_s), u"2 item(s) — "_s + ByteCountFormatter::fileSize(1'750'000'000, false));
    EXPECT_EQ(text(u"cleanButton"_s), u"Clean "_s + ByteCountFormatter::fileSize(1'750'000'000, false));
    QMetaObject::invokeMethod(find(u"cleanCancelButton"_s), "clicked");
    settle();
}

TEST_F(CleaningScreenTest, CleaningShowsTheInlineRowAndFadesCardsThenCleanCompleted) {
    completedScan();
    // Two steps of one run are published with no event processing between them. The row has to
    // show the later one, Crash Reports at 50%, with nothing left of the first category's 42%.
    model->setScanState(ScanState::cleaning(0.3, rawValue(C::userCaches)));
    model->setScanCleaningCategoryProgress(0.42);
    model->setScanState(ScanState::cleaning(0.5, rawValue(C::crashReports)));
    model->setScanCleaningCategoryProgress(0.5);
    settle();
    EXPECT_TRUE(visible(u"scanInlineProgressRow"_s));
    EXPECT_EQ(text(u"scanInlineLabel"_s), u"Crash Reports"_s);
    EXPECT_EQ(text(u"scanInlinePercent"_s), u"50%"_s);
    EXPECT_TRUE(visible(u"stopScanButton"_s));
    EXPECT_EQ(text(u"stopScanButton"_s), u"Stop cleaning"_s);
    EXPECT_FALSE(find(u"scanCategoryCard_"_s + rawValue(C::userLogs)));  // unselected: out of the layout
    scheduler->advance(std::chrono::milliseconds(200));
    shot(u"cleaning-en"_s);

    // The category progress drops to 0 just before the end state arrives. The row must still read
    // 100%, so the completed state has to win over the leftover progress value.
    model->setScanCleaningCategoryProgress(0);
    model->setScanState(ScanState::cleanCompleted(512'000'000));
    settle();
    EXPECT_EQ(text(u"scanInlinePercent"_s), u"100%"_s);
    EXPECT_EQ(text(u"gaugeCaption"_s), u"freed"_s);
    EXPECT_EQ(text(u"gaugeDoneText"_s), u"Everything was cleaned successfully"_s);
    EXPECT_TRUE(visible(u"analyzeButton"_s));
    shot(u"cleanCompleted-en"_s);
    // A run that left items in place does not say everything was cleaned.
    model->setCleaningItemsNotCleaned(2);
    settle();
    EXPECT_EQ(text(u"gaugeDoneText"_s), u"2 item(s) not cleaned"_s);
    // The symbol follows the same count as the sentence: with 2 items left in place it is the
    // warning triangle.
    EXPECT_EQ(find(u"gaugeDoneSymbol"_s)->property("name").toString(), u"exclamationmark.triangle.fill"_s);
    setFrench(true);
    EXPECT_EQ(text(u"gaugeDoneText"_s), u"2 élément(s) non nettoyé(s)"_s);
    setFrench(false);
    model->setCleaningItemsNotCleaned(0);
    // What follows the end of a run is delayed through the scheduler. Running all pending steps
    // brings the screen to its final look, where the progress row and the cards are gone.
    scheduler->runAll();
    settle();
    EXPECT_FALSE(visible(u"scanInlineProgressRow"_s));
    EXPECT_FALSE(visible(u"standardCardGrid"_s));
    // coreDuet was in the run: the restart sheet was offered.
    EXPECT_TRUE(model->showRestartAfterCleanupSheet());
    EXPECT_EQ(text(u"restartTitle"_s), u"Restart your computer?"_s);
    shot(u"sheet-restart-en"_s);
    QMetaObject::invokeMethod(find(u"restartNowButton"_s), "clicked");
    settle();
    // The restart object given to the tab state in the fixture counts the request, so the button
    // can be pressed in a test without restarting the computer.
    EXPECT_EQ(restart->requests, 1);
    EXPECT_FALSE(model->showRestartAfterCleanupSheet());
}

// Finishing an interrupted run only emptied the Trash: the gauge says what it emptied, not that
// everything was cleaned.
TEST_F(CleaningScreenTest, AFinishedInterruptedRunSaysWhatItEmptiedFromTheTrash) {
    ASSERT_TRUE(item);
    // No analysis was started in this test, so the flag that says one was is set by hand.
    model->setHasStartedScanOnce(true);
    model->setInterruptedCleaningEmptiedCount(3);
    model->setInterruptedCleaningEmptiedBytes(60'000);
    model->setInterruptedCleaningFinished(true);
    // The run's total, 108,000 bytes, differs on purpose from the 60,000 emptied from the Trash:
    // the gauge has to show the first and the sentence below it the second.
    model->setScanState(ScanState::cleanCompleted(108'000));
    settle();
    EXPECT_EQ(text(u"gaugeValueText"_s), ByteCountFormatter::fileSize(108'000, false));
    EXPECT_FALSE(visible(u"gaugeDoneText"_s)) << "the cleaning run's sentence";
    EXPECT_TRUE(visible(u"interruptedCleaningFinishedText"_s));
    EXPECT_EQ(text(u"interruptedCleaningFinishedText"_s),
              u"Interrupted cleaning finished: 3 item(s) emptied from the Trash ("_s + ByteCountFormatter::fileSize(60'000, false) +
                  u")"_s);
    EXPECT_EQ(find(u"gaugeDoneSymbol"_s)->property("name").toString(), u"checkmark.circle.fill"_s);
    shot(u"interrupted-finished-en"_s);
    setFrench(true);
    EXPECT_EQ(text(u"interruptedCleaningFinishedText"_s), u"Nettoyage interrompu terminé : 3 élément(s) vidé(s) de la corbeille ("_s +
                                                              ByteCountFormatter::fileSize(60'000, true) + u")"_s);
    shot(u"interrupted-finished-fr"_s);
    // One it could not empty.
    model->setCleaningItemsNotCleaned(1);
    settle();
    EXPECT_EQ(text(u"interruptedCleaningFinishedText"_s), u"Nettoyage interrompu terminé : 3 élément(s) vidé(s) de la corbeille ("_s +
                                                              ByteCountFormatter::fileSize(60'000, true) +
                                                              u"), 1 élément(s) non nettoyé(s)"_s);
    EXPECT_EQ(find(u"gaugeDoneSymbol"_s)->property("name").toString(), u"exclamationmark.triangle.fill"_s);
    shot(u"interrupted-finished-failed-fr"_s);
    // A new analysis: the line goes.
    model->setScanState(ScanState::scanning(0, QString()));
    settle();
    EXPECT_FALSE(visible(u"interruptedCleaningFinishedText"_s));
}

// Rescan right after the confirmation was cancelled, clicked as a user clicks, again and again:
// the results go and an analysis starts, which the log shows; the gauge never stays at its
// analysis look beside the Analyze button with nothing running.
TEST_F(CleaningScreenTest, RescanRightAfterCancellingTheConfirmationStartsAnAnalysis) {
    ASSERT_TRUE(item);
    // An unset variable, a value that is not a number, zero and a negative number all lead to the
    // usual 20 tries.
    const int tries = qEnvironmentVariableIntValue("VELMORAS_RESCAN_TRIES") > 0 ? qEnvironmentVariableIntValue("VELMORAS_RESCAN_TRIES") : 20;
    for (int attempt = 0; attempt < tries; ++attempt) {
        SCOPED_TRACE(attempt);
        completedScan();
        ASSERT_TRUE(click(u"cleanButton"_s));
        // The wait before cancelling goes through 0, 10 and 20 from one try to the next, so the
        // sheet is cancelled at different points of its opening.
        test::QmlTestHelper::processEvents(10 * (attempt % 3));
        ASSERT_TRUE(model->showCleanConfirm());
        // Cancel, and the chip at once: both clicks queued together, or the chip a moment after.
        ASSERT_TRUE(click(u"cleanCancelButton"_s));
        // Odd tries let events run between the two clicks; even tries leave both in the queue.
        // Together with the three waits above this gives six combinations, and 20 tries go through
        // each at least three times.
        if (attempt % 2 == 1) test::QmlTestHelper::processEvents(0);
        ASSERT_TRUE(click(u"rescanChip"_s));
        settle();
        // Cleared before the scheduler moves, so the start line looked for below can only come
        // from this try's delayed start and not from an earlier one.
        log.clear();
        EXPECT_FALSE(model->showCleanConfirm());
        // The old results are gone before the delay has passed, and the gauge already shows its
        // analysis look. That is the moment at which a lost start would leave the screen stuck.
        EXPECT_TRUE(model->scanResults().isEmpty());
        EXPECT_EQ(text(u"gaugeValueText"_s), u"0%"_s);
        EXPECT_EQ(text(u"gaugeCaption"_s), u"Scanning…"_s);
        // The analysis the gauge announces starts, and says so.
        scheduler->advance(std::chrono::milliseconds(450));
        settle();
        EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(), [](const auto& line) {
            return line.first == u"=== System scan started (folder walk) ==="_s;
        })) << "no analysis started after Rescan";
        EXPECT_EQ(model->scanState().kind, ScanState::Kind::scanning);
        EXPECT_TRUE(visible(u"stopScanButton"_s));
        EXPECT_FALSE(visible(u"analyzeButton"_s));
        if (attempt == 0) shot(u"rescan-scanning-en"_s);
        // Stopped, and wound down before the next try.
        model->cancelCleanupScan();
        QDeadlineTimer guard(60000);
        while (model->isScanWorkRunning() && !guard.hasExpired()) test::QmlTestHelper::processEvents(20);
        ASSERT_FALSE(model->isScanWorkRunning());
        settle();
    }
}

TEST_F(CleaningScreenTest, DetailSheetListsItemsAndTogglesThem) {
    completedScan();
    CleaningTabState* state = tabState();
    ASSERT_TRUE(state);
    state->openCategoryDetail(rawValue(C::largeFiles));
    settle();
    EXPECT_EQ(text(u"detailTitle"_s), u"Large files"_s);
    EXPECT_EQ(text(u"detailHeaderText"_s), u"0 / 1 selected — "_s + ByteCountFormatter::fileSize(0, false));
    // The file's extension is in capitals, .MOV, and the warning has to appear for it all the
    // same.
    EXPECT_TRUE(visible(u"detailItemMovWarning"_s));
    EXPECT_EQ(text(u"detailItemPath"_s), u"/home/ann/Videos/clip.MOV"_s);
    EXPECT_EQ(text(u"detailFooterCount"_s), u"0 item to remove"_s);
    shot(u"sheet-detail-en"_s);
    QMetaObject::invokeMethod(find(u"detailItemCheck"_s), "clicked");
    settle();
    // Index 3 is large files in the list completedScan() publishes; a change of order there breaks
    // this line.
    EXPECT_TRUE(model->scanResults()[3].items[0].isSelected);
    EXPECT_EQ(text(u"detailFooterCount"_s), u"1 item to remove"_s);
    QMetaObject::invokeMethod(find(u"detailItemPreview"_s), "clicked");
    // No settle() is needed: the invoked signal runs its handler directly, so the path is already
    // recorded.
    EXPECT_EQ(vm->previews, QStringList{u"/home/ann/Videos/clip.MOV"_s});
    setFrench(true);
    EXPECT_EQ(text(u"detailFooterCount"_s), u"1 élément à supprimer"_s);
    QMetaObject::invokeMethod(find(u"detailCloseButton"_s), "clicked");
    settle();
    // The open sheet is held in the model as a category id, and an empty id means that none is
    // open.
    EXPECT_TRUE(model->selectedScanCategoryDetail().isEmpty());
}

TEST_F(CleaningScreenTest, ReminderPopoverOffAndOn) {
    CleaningTabState* state = tabState();
    ASSERT_TRUE(state);
    QMetaObject::invokeMethod(find(u"reminderGearButton"_s), "clicked");
    settle();
    EXPECT_TRUE(state->showReminderPopover());
    EXPECT_TRUE(visible(u"reminderFormHint"_s));
    EXPECT_FALSE(visible(u"reminderFormBody"_s));
    shot(u"reminders-off-en"_s);
    form.setReminderEnabled(true);
    form.selectFrequency(u"custom"_s);
    form.setHourValue(9);
    form.setMinuteValue(5);
    settle();
    EXPECT_TRUE(visible(u"reminderFormBody"_s));
    EXPECT_TRUE(visible(u"reminderIntervalRow"_s));
    // Hour 9 and minute 5 are each padded to two digits.
    EXPECT_EQ(text(u"reminderTimeText"_s), u"09:05"_s);
    // The test sets no interval, so 7 is the value the form starts with.
    EXPECT_EQ(text(u"reminderIntervalText"_s), u"7 day(s)"_s);
    EXPECT_EQ(text(u"reminderStatusText"_s), u"Reminders on (…)"_s);
    // This scheduler has no system timers: the application delivers, and the popover says so.
    EXPECT_EQ(text(u"reminderDeliveryNote"_s), u"Delivered while the app is open."_s);
    QMetaObject::invokeMethod(find(u"reminderChip_hourly"_s), "clicked");
    settle();
    // An hourly reminder has no time of day to choose, so that row goes while the rest of the form
    // stays.
    EXPECT_FALSE(visible(u"reminderTimeRow"_s));
    EXPECT_TRUE(find(u"reminderChip_hourly"_s)->property("selected").toBool());
    form.selectFrequency(u"weekly"_s);
    setFrench(true);
    form.setFrench(true);
    settle();
    EXPECT_EQ(text(u"reminderStatusText"_s), u"Rappels 7j activés"_s);
    shot(u"reminders-on-fr"_s);
}

}  // namespace
}  // namespace velmoras

namespace velmoras {
namespace {

// The system categories' cards tell, before the user cleans, that they need the administrator
// session; the user's temporary files do not.
TEST_F(CleaningScreenTest, SystemCardsAskForTheAdministratorSession) {
    model->setScanResults({result(C::systemCaches, true, {{u"/var/cache/apt/archives/big_1_amd64.deb"_s, 90'000'000}}),
                           result(C::systemLogs, true, {{u"/var/log/syslog.2.gz"_s, 4'000'000}}),
                           result(C::tempFiles, true, {{u"/tmp/old-build"_s, 1'000'000}})});
    model->setScanState(ScanState::completed(95'000'000, 2.0));
    settle();
    // Looks the card up again at each call, so no pointer is kept across a language change that
    // may remake the cards. It gives null when the card or its note is missing, which is why a
    // category is asserted before its first use in this test's English part.
    const auto noteOf = [&](C category) {
        QObject* card = find(u"scanCategoryCard_"_s + rawValue(category));
        return card ? test::findByObjectName(card, u"cardNote"_s) : nullptr;
    };
    ASSERT_TRUE(noteOf(C::systemCaches));
    EXPECT_EQ(noteOf(C::systemCaches)->property("text").toString(),
              u"Needs an administrator session: open it before cleaning."_s);
    EXPECT_TRUE(noteOf(C::systemCaches)->property("visible").toBool());
#ifndef Q_OS_MACOS
    // The note exists on this card too and is only hidden, so the check reads its visible
    // property. On macOS this test makes no statement about temporary files.
    ASSERT_TRUE(noteOf(C::tempFiles));
    EXPECT_FALSE(noteOf(C::tempFiles)->property("visible").toBool());
#endif
    shot(u"system-cards-en"_s);
    setFrench(true);
    EXPECT_EQ(noteOf(C::systemLogs)->property("text").toString(),
              u"Nécessite une session administrateur : ouvrez-la avant le nettoyage."_s);
    shot(u"system-cards-fr"_s);
}

}  // namespace
}  // namespace velmoras
