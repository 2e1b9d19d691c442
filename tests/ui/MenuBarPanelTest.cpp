/*
 * Checks the menu-bar panel from its model up to the drawn window. Some tests feed
 * MenuBarPanelModel hand-made inputs and read back the card and tile texts; others bind it to a
 * live AppViewModel and change the antimalware, vault or language state behind it. The QML tests
 * then load the panel on top of such a model, and the last one follows a tile through
 * ApplicationServices to the vault's request handler. The language setting, the current Volumes
 * and the shared FolderPicker are reached through static functions, so a value stored there by one
 * test can be seen by the next.
 */
#include "Velmoras/platform/PreferredLanguages.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/ui/menubar/MenuBarPanelModel.h"
#include "tests/app/ViewModelTestSupport.h"
#include "tests/support/FakeVolumes.h"
#include "tests/support/QmlTestHelper.h"
#include "Velmoras/antimalware/AntimalwareModel.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/platform/Volumes.h"
#include "Velmoras/kit/SymbolIconSet.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/vault/DocumentProtectionModel.h"
#include "Velmoras/platform/FolderPicker.h"
#include "Velmoras/ui/app/ApplicationServices.h"
#include "Velmoras/ui/app/VelmoraApp.h"
#include "Velmoras/ui/app/TrayMenu.h"
#include "tests/support/FakeFolderPicker.h"
#include <QAction>
#include <QGuiApplication>
#include <QMenu>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Edits a copy of the current inputs and hands the whole set back. Fields the callback leaves
// alone keep their earlier values, so successive calls in a test build on each other, and a test
// must clear what it no longer wants.
MenuBarPanelModel& withInputs(MenuBarPanelModel& m, const std::function<void(MenuBarInputs&)>& edit) {
    MenuBarInputs in = m.inputs();
    edit(in);
    m.setInputs(in);
    return m;
}

}  // namespace

// The free share is free bytes over total bytes, held between 0 and 1, and is shown only once
// there is a positive total.
TEST(MenuBarPanelModelTest, StorageCard) {
    MenuBarPanelModel m;
    EXPECT_EQ(m.storagePill(), u"--"_s);
    EXPECT_EQ(m.storageDetail(), u"Measuring…"_s);
    EXPECT_FALSE(m.storageHasProgress());

    // More free than total: 5000 / 1000 is held to 1.0, hence 100% and a full bar.
    withInputs(m, [](auto& in) { in.diskTotalBytes = 1000; in.diskFreeBytes = 5000; });
    EXPECT_EQ(m.storagePill(), u"100% free"_s);
    EXPECT_DOUBLE_EQ(m.storageProgress(), 1.0);
    // The total is still 1000 from the call before, so only the negative free count is on trial;
    // it becomes 0.
    withInputs(m, [](auto& in) { in.diskFreeBytes = -7; });
    EXPECT_EQ(m.storagePill(), u"0% free"_s);
    EXPECT_DOUBLE_EQ(m.storageProgress(), 0.0);
    // 255 / 1000 is 25.5%; rounding would give 26, cutting gives 25.
    withInputs(m, [](auto& in) { in.diskTotalBytes = 1000; in.diskFreeBytes = 255; });
    EXPECT_EQ(m.storagePill(), u"25% free"_s) << "the fraction is dropped";
    EXPECT_TRUE(m.storageDetail().startsWith(u"Free: "_s));
    // The free count is still 255, yet a negative total is treated like no measurement, so the
    // pill goes back to its placeholder.
    withInputs(m, [](auto& in) { in.diskTotalBytes = -5; });
    EXPECT_EQ(m.storagePill(), u"--"_s);
}

// The pill and the detail line follow different rules: findings decide the pill and its colour,
// while a running scan takes over the detail.
TEST(MenuBarPanelModelTest, ProtectionCardAndLastScan) {
    MenuBarPanelModel m;
    const QDateTime now(QDate(2026, 5, 1), QTime(12, 0));
    // A fixed clock makes the relative time exact: a scan 300 seconds before it is always 5
    // minutes old, however slowly the test runs.
    m.setNowProvider([now] { return now; });
    EXPECT_EQ(m.protectionPill(), u"Protected"_s);
    EXPECT_EQ(m.protectionColor(), u"green"_s);
    EXPECT_EQ(m.protectionDetail(), u"No threats detected"_s);
    EXPECT_EQ(m.lastScanText(), u"No recent scan"_s);
    // Findings and a running scan at once, to show which one wins on each line of the card.
    withInputs(m, [&](auto& in) {
        in.antimalwareFindingsCount = 3;
        in.antimalwareScanBusy = true;
        in.antimalwareLastScanDate = now.addSecs(-300);
    });
    EXPECT_EQ(m.protectionPill(), u"Alert"_s);
    EXPECT_EQ(m.protectionColor(), u"orange"_s);
    EXPECT_EQ(m.protectionDetail(), u"Scan in progress…"_s);
    EXPECT_EQ(m.lastScanText(), u"Last scan: 5 min. ago"_s);
    // The three findings are still in the inputs, so with the scan over the detail falls back to
    // their count.
    withInputs(m, [](auto& in) { in.antimalwareScanBusy = false; });
    EXPECT_EQ(m.protectionDetail(), u"3 threat(s) detected"_s);

    // The application's language, whatever the system prefers.
    ScopedPreferredLanguages french({u"fr-CA"_s});
    // An explicit choice beats the system's preferred languages, which are French at this point.
    SettingsStore::standard().setString(u"velmora.ui.language"_s, u"english"_s);
    EXPECT_EQ(m.protectionPill(), u"Alert"_s) << "the panel follows the application's language";
    EXPECT_EQ(m.lastScanText(), u"Last scan: 5 min. ago"_s);
    // Only the stored setting changes from here on, with no new inputs, so the texts have to be
    // worked out afresh from the setting and not kept from the last call.
    SettingsStore::standard().setString(u"velmora.ui.language"_s, u"french"_s);
    EXPECT_EQ(m.protectionPill(), u"Alerte"_s);
    EXPECT_EQ(m.storageTitle(), u"Stockage"_s);
    EXPECT_EQ(m.lastScanText(), u"Dernier scan: il y a 5 min"_s);
    // Index 3 is the tile that opens the application; the order of the tiles is part of what is
    // checked.
    EXPECT_EQ(m.tiles()[3].toMap()[u"title"_s].toString(), u"Ouvrir l’app"_s);
    // With the choice left to the system, the regional fr-CA is enough to select French.
    SettingsStore::standard().setString(u"velmora.ui.language"_s, u"system"_s);
    EXPECT_EQ(m.protectionPill(), u"Alerte"_s);
}

// The panel follows the view model: the antimalware scan state as it changes, and a language
// change redraws it at once.
TEST(MenuBarPanelModelTest, FollowsTheAntimalwareStateAndTheLanguageOfTheViewModel) {
    AppViewModel vm;
    // Set first, because the texts compared below are the English ones.
    vm.language()->setAppLanguage(AppLanguage::english);
    MenuBarPanelModel m;
    const QDateTime now = QDateTime::currentDateTime();
    // The same instant is used for the clock and for the scan date below, so the age stays at
    // exactly 120 seconds, or 2 minutes.
    m.setNowProvider([now] { return now; });
    m.bindViewModel(&vm);
    int redraws = 0;
    // Counts the model's change signal, which shows that the panel is told about a change and does
    // not just give new texts when asked.
    QObject::connect(&m, &MenuBarPanelModel::changed, [&] { ++redraws; });
    AntimalwareModel* antimalware = vm.antimalware();
    antimalware->setAntimalwareLastScanDate(now.addSecs(-120));
    antimalware->setAntimalwareStatusText(u"No threat detected in scanned files."_s);
    EXPECT_EQ(m.lastScanText(), u"Last scan: 2 min. ago"_s);
    EXPECT_TRUE(m.scanCard().value(u"visible"_s).toBool());
    EXPECT_EQ(m.scanCard().value(u"detail"_s).toString(), u"No threat detected in scanned files."_s);
    antimalware->setAntimalwareScanBusy(true);
    EXPECT_EQ(m.protectionDetail(), u"Scan in progress…"_s);
    // The scan ends with no findings and no history yet, which reads as protected.
    antimalware->setAntimalwareScanBusy(false);
    EXPECT_EQ(m.protectionPill(), u"Protected"_s);
    // The newest scan left files unscanned: never "protected".
    AntimalwareScanHistoryEntry incomplete;
    // Five of eight files were scanned. There are no findings, but the three files left over are
    // enough to turn the pill orange.
    incomplete.id = QUuid::createUuid();
    incomplete.scannedFiles = 5;
    incomplete.totalFiles = 8;
    antimalware->setAntimalwareScanHistory({incomplete});
    EXPECT_EQ(m.protectionPill(), u"Incomplete"_s);
    EXPECT_EQ(m.protectionColor(), u"orange"_s);
    EXPECT_EQ(m.protectionDetail(), u"Last scan incomplete: files not scanned"_s);

    // The count so far includes the antimalware changes, so only the growth after this point
    // belongs to the language switch.
    const int before = redraws;
    vm.language()->setAppLanguage(AppLanguage::french);
    // Any increase will do: the test does not fix how many signals one switch sends.
    EXPECT_GT(redraws, before);
    EXPECT_EQ(m.lastScanText(), u"Dernier scan: il y a 2 min"_s);
    EXPECT_EQ(m.protectionPill(), u"Incomplet"_s);
    // With the history emptied, no incomplete scan is left and the pill returns to its protected
    // state, now in French.
    antimalware->setAntimalwareScanHistory({});
    EXPECT_EQ(m.protectionPill(), u"Protégé"_s);
    // Ends on the system choice, so the French picked above does not stay selected.
    vm.language()->setAppLanguage(AppLanguage::system);
}

// The tray icon's menu speaks the language of the window and the panel, whatever the system
// prefers, and changes with it at once.
TEST(TrayMenuTest, FollowsTheApplicationsLanguageAtOnce) {
    // The system prefers English while the application is set to French, so the French texts below
    // can only come from the application's own choice.
    ScopedPreferredLanguages english({u"en-US"_s});
    AppViewModel vm;
    vm.language()->setAppLanguage(AppLanguage::french);
    int opened = 0;
    int quitted = 0;
    // The two callbacks only count, which lets the test trigger quit without ending the process.
    TrayMenu tray(vm.language(), [&] { ++opened; }, [&] { ++quitted; });
    EXPECT_EQ(tray.openAction()->text(), u"Ouvrir Velmoras"_s);
    EXPECT_EQ(tray.quitAction()->text(), u"Quitter Velmoras"_s);
    vm.language()->setAppLanguage(AppLanguage::english);
    EXPECT_EQ(tray.openAction()->text(), u"Open Velmoras"_s);
    EXPECT_EQ(tray.quitAction()->text(), u"Quit Velmoras"_s);
    {
        // The application was in English just before, so French here shows that the system choice
        // looks up the preferred languages now in force.
        ScopedPreferredLanguages french({u"fr-FR"_s});
        vm.language()->setAppLanguage(AppLanguage::system);
        EXPECT_EQ(tray.openAction()->text(), u"Ouvrir Velmoras"_s);
    }
    // Triggering an action is the same as picking it in the menu; each must run its own callback
    // exactly once.
    tray.openAction()->trigger();
    tray.quitAction()->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(quitted, 1);
    EXPECT_EQ(tray.menu()->actions().size(), 3) << "open, a separator, quit";
}

// Tiles and shortcuts only call the hooks in MenuBarActions. The order matters: the panel is
// hidden before anything else opens.
TEST(MenuBarPanelModelTest, TilesAndHandOff) {
    MenuBarPanelModel m;
    // Each hook adds its name, or the address it was given, so one comparison checks which hooks
    // ran, how often and in what order.
    QStringList calls;
    MenuBarActions actions;
    actions.hideMenuBarExtraWindows = [&] { calls.append(u"hide"_s); };
    actions.showMainWindow = [&] { calls.append(u"show"_s); };
    actions.openAppURL = [&](const QString& url) { calls.append(url); };
    actions.scanFileFromMenuBar = [&] { calls.append(u"scan"_s); };
    actions.chooseDocumentsToEncrypt = [&] { calls.append(u"encrypt"_s); };
    actions.quit = [&] { calls.append(u"quit"_s); };
    m.setActions(actions);

    const QVariantList tiles = m.tiles();
    // Stops the test here if tiles are missing, as the next lines index into the list.
    ASSERT_EQ(tiles.size(), 5);
    // Tiles 1 and 2 are Encrypt and Decrypt. Both need a vault that has been set up, which the
    // default inputs do not have.
    EXPECT_FALSE(tiles[1].toMap()[u"enabled"_s].toBool());
    EXPECT_FALSE(tiles[2].toMap()[u"enabled"_s].toBool());
    m.triggerTile(u"encrypt"_s);
    EXPECT_TRUE(calls.isEmpty()) << "a disabled tile ignores clicks";

    m.triggerTile(u"openApp"_s);
    m.triggerTile(u"settings"_s);
    m.openSecurityScanTab();
    m.openDocumentProtectionTab();
    m.quitFromMenuBar();
    // Read in pairs: opening the application hides then shows, and Settings and the two tab
    // shortcuts each hide and then open an address. Quit comes alone at the end, with no hide
    // before it.
    EXPECT_EQ(calls, (QStringList{u"hide"_s, u"show"_s, u"hide"_s, u"velmoras://open?tab=scan&about=1"_s, u"hide"_s,
                                  u"velmoras://open?tab=security-scan"_s, u"hide"_s,
                                  u"velmoras://open?tab=document-protection"_s, u"quit"_s}));

    calls.clear();
    // The same click that was ignored above now goes through; only the vault's state differs.
    withInputs(m, [](auto& in) { in.documentProtectionConfigured = true; });
    EXPECT_TRUE(m.tiles()[1].toMap()[u"enabled"_s].toBool());
    m.triggerTile(u"encrypt"_s);
    EXPECT_EQ(calls, (QStringList{u"hide"_s, u"encrypt"_s}));

    calls.clear();
    // Hiding happens during the call, but the scan waits on a timer and needs the event loop, so
    // just one entry can be there on return.
    m.triggerTile(u"scanFile"_s);
    EXPECT_EQ(calls, QStringList{u"hide"_s}) << "the scan starts 0.06 s later";
    // The loop stops as soon as the second entry arrives. Two seconds is only the upper limit, so
    // a slow machine does not fail the test.
    QElapsedTimer t;
    t.start();
    while (calls.size() < 2 && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(calls, (QStringList{u"hide"_s, u"scan"_s}));
}

// The card shows the running operation if there is one and otherwise the snapshot of the last one.
// Its title depends on the kind of operation, the item counts and the reset mark.
TEST(MenuBarPanelModelTest, VaultCard) {
    MenuBarPanelModel m;
    // Neither an operation nor a snapshot is present by default, so there is no card.
    EXPECT_FALSE(m.vaultCard()[u"visible"_s].toBool());
    MenuBarVaultOperation refresh;
    refresh.kind = MenuBarVaultOperation::Kind::refresh;
    withInputs(m, [&](auto& in) { in.documentProtectionOperation = refresh; });
    EXPECT_FALSE(m.vaultCard()[u"visible"_s].toBool()) << "refresh operations get no card";

    // No kind is set here; the title expected below shows that encryption is the default.
    MenuBarVaultOperation running;
    running.statusText = u"2 of 5"_s;
    // Values out of range on purpose. Progress 1.4 is held to 1.0 and shown as 100%; a count of 5
    // out of 0 becomes 1/1, the total being raised to 1 and the current item held to that total.
    running.progress = 1.4;
    running.current = 5;
    running.total = 0;
    running.canCancel = false;
    withInputs(m, [&](auto& in) { in.documentProtectionOperation = running; });
    QVariantMap card = m.vaultCard();
    EXPECT_EQ(card[u"title"_s].toString(), u"Encryption in progress"_s);
    EXPECT_EQ(card[u"pill"_s].toString(), u"Running"_s);
    EXPECT_EQ(card[u"percent"_s].toString(), u"100%"_s);
    EXPECT_EQ(card[u"counts"_s].toString(), u"1/1"_s);
    EXPECT_FALSE(card[u"canCancel"_s].toBool());
    // Closing is refused while the operation runs, whether or not it can be cancelled; it is
    // offered once the record is finished.
    EXPECT_FALSE(card[u"canClose"_s].toBool());
    // The lower limit: -0.2 is shown as 0%, never as a negative share.
    running.progress = -0.2;
    running.canCancel = true;
    withInputs(m, [&](auto& in) { in.documentProtectionOperation = running; });
    EXPECT_EQ(m.vaultCard()[u"percent"_s].toString(), u"0%"_s);
    EXPECT_TRUE(m.vaultCard()[u"canCancel"_s].toBool());

    MenuBarVaultOperation ended;
    ended.isCompleted = true;
    ended.didSucceed = true;
    // Removing the live operation is what brings the snapshot forward, so both fields change in
    // the same step.
    withInputs(m, [&](auto& in) {
        in.documentProtectionOperation.reset();
        in.documentProtectionMenuBarOperationSnapshot = ended;
    });
    card = m.vaultCard();
    EXPECT_EQ(card[u"title"_s].toString(), u"Encryption complete"_s);
    EXPECT_EQ(card[u"pill"_s].toString(), u"Done"_s);
    EXPECT_EQ(card[u"color"_s].toString(), u"green"_s);
    EXPECT_TRUE(card[u"canClose"_s].toBool());
    // The pill is taken from didSucceed, while the title is built from the kind and the item
    // counts, which are not set on this record.
    ended.didSucceed = false;
    ended.kind = MenuBarVaultOperation::Kind::decrypt;
    withInputs(m, [&](auto& in) { in.documentProtectionMenuBarOperationSnapshot = ended; });
    EXPECT_EQ(m.vaultCard()[u"pill"_s].toString(), u"Failed"_s);
    EXPECT_EQ(m.vaultCard()[u"title"_s].toString(), u"Decryption complete"_s);

    // A finished run whose items failed says so: all of them, or some.
    struct CountsCase {
        MenuBarVaultOperation::Kind kind;
        // Together these pick the ending in the title; the pill does not depend on this pair in
        // the cases below.
        qint64 succeeded, failed;
        const char* title;
    };
    // No failures reads as complete. With failures, the successes decide: 0 done and 1 failed is a
    // failed run, 2 done and 1 failed is a completed run with failures.
    for (const CountsCase& c : {CountsCase{MenuBarVaultOperation::Kind::encrypt, 0, 1, "Encryption failed"},
                                CountsCase{MenuBarVaultOperation::Kind::encrypt, 2, 1, "Encryption completed with failures"},
                                CountsCase{MenuBarVaultOperation::Kind::encrypt, 3, 0, "Encryption complete"},
                                CountsCase{MenuBarVaultOperation::Kind::decrypt, 0, 4, "Decryption failed"},
                                CountsCase{MenuBarVaultOperation::Kind::decrypt, 1, 1, "Decryption completed with failures"}}) {
        // Copied from the finished record, so isCompleted stays true and only the fields set below
        // vary between cases.
        MenuBarVaultOperation counted = ended;
        counted.kind = c.kind;
        counted.succeededItems = c.succeeded;
        counted.failedItems = c.failed;
        counted.didSucceed = c.failed == 0;
        withInputs(m, [&](auto& in) { in.documentProtectionMenuBarOperationSnapshot = counted; });
        EXPECT_EQ(m.vaultCard()[u"title"_s].toString(), QString::fromUtf8(c.title)) << c.succeeded << "/" << c.failed;
    }
    // The same record in its map form, as the vault model hands it over: the failure count has to
    // survive the conversion, or the title above could not be chosen.
    const auto counted = MenuBarVaultOperation::fromRecord(
        {{u"kind"_s, u"encrypt"_s}, {u"isCompleted"_s, true}, {u"succeededItems"_s, 0}, {u"failedItems"_s, 1}});
    // The conversion can yield nothing, so this is checked before the value is read.
    ASSERT_TRUE(counted.has_value());
    EXPECT_EQ(counted->failedItems, 1);

    // The reset runs as a decryption; its card says it is the reset, and how it ended.
    struct ResetCase {
        // The last flag picks the language of the expected texts, not a property of the operation.
        bool completed, succeeded, french;
        const char* title;
        const char* pill;
    };
    // Each language goes through the three states of a reset: running, ended well, and ended
    // early. The kind stays decrypt throughout, so the titles show that the reset mark outranks
    // the kind.
    for (const ResetCase& c : {ResetCase{false, false, false, "Reset in progress", "Running"},
                               ResetCase{true, true, false, "Reset complete", "Done"},
                               ResetCase{true, false, false, "Reset interrupted", "Failed"},
                               ResetCase{false, false, true, "Réinitialisation en cours", "En cours"},
                               ResetCase{true, true, true, "Réinitialisation terminée", "Terminé"},
                               ResetCase{true, false, true, "Réinitialisation interrompue", "Échec"}}) {
        // Adds the expected title to any failure message, which tells the six passes of the loop
        // apart.
        SCOPED_TRACE(c.title);
        SettingsStore::standard().setString(appLanguageDefaultsKey, c.french ? u"french"_s : u"english"_s);
        MenuBarVaultOperation reset;
        reset.kind = MenuBarVaultOperation::Kind::decrypt;
        reset.isReset = true;
        reset.isCompleted = c.completed;
        reset.didSucceed = c.succeeded;
        // The same sentence is used in all six cases, including the French ones, because the
        // detail line must pass the status text on unchanged and untranslated.
        reset.statusText = u"Reset interrupted: 1 decryption failure(s)."_s;
        // The snapshot from the loop before is still in the inputs. The live operation takes
        // precedence over it, even when it is already marked completed.
        withInputs(m, [&](auto& in) { in.documentProtectionOperation = reset; });
        EXPECT_EQ(m.vaultCard()[u"title"_s].toString(), QString::fromUtf8(c.title));
        EXPECT_EQ(m.vaultCard()[u"pill"_s].toString(), QString::fromUtf8(c.pill));
        EXPECT_EQ(m.vaultCard()[u"detail"_s].toString(), reset.statusText);
    }
    // The last case left the setting on French; this puts English back.
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
}

// The same cards and tiles as above, but fed by the vault model's own setters through the binding,
// with no direct call to setInputs.
TEST(MenuBarPanelModelTest, FollowsTheVaultsSetUpAndOperation) {
    AppViewModel vm;
    vm.language()->setAppLanguage(AppLanguage::english);
    MenuBarPanelModel m;
    m.bindViewModel(&vm);
    DocumentProtectionModel* vault = vm.documentProtection();
    // Set explicitly, so the test does not depend on what the vault reports at start-up.
    vault->setDocumentProtectionConfigured(false);
    EXPECT_FALSE(m.tiles()[1].toMap()[u"enabled"_s].toBool());
    EXPECT_FALSE(m.tiles()[2].toMap()[u"enabled"_s].toBool());
    vault->setDocumentProtectionConfigured(true);
    EXPECT_TRUE(m.tiles()[1].toMap()[u"enabled"_s].toBool()) << "the Encrypt tile lights up once the vault is set up";
    EXPECT_TRUE(m.tiles()[2].toMap()[u"enabled"_s].toBool());

    // Setting up the vault alone brings no card; that takes an operation or a snapshot.
    EXPECT_FALSE(m.vaultCard()[u"visible"_s].toBool());
    // The vault holds its operation as a map, and the keys must match those the panel's conversion
    // reads. The kind is decrypt with the reset mark, so the title expected is the one for a
    // reset.
    vault->setDocumentProtectionOperation({{u"kind"_s, u"decrypt"_s}, {u"statusText"_s, u"Reset: decrypting…"_s},
                                           {u"progress"_s, 0.5}, {u"current"_s, 1}, {u"total"_s, 3},
                                           {u"canCancel"_s, true}, {u"isCompleted"_s, false}, {u"isReset"_s, true}});
    QVariantMap card = m.vaultCard();
    EXPECT_TRUE(card[u"visible"_s].toBool());
    EXPECT_EQ(card[u"title"_s].toString(), u"Reset in progress"_s);
    EXPECT_EQ(card[u"detail"_s].toString(), u"Reset: decrypting…"_s);
    EXPECT_EQ(card[u"counts"_s].toString(), u"1/3"_s);
    EXPECT_TRUE(card[u"canCancel"_s].toBool());
    // Dismissed in the main window: the menu-bar copy still shows the finished record.
    vault->setDocumentProtectionOperation({});
    // An empty map on the line above stands for no operation, which lets this finished record come
    // through as the card.
    vault->setDocumentProtectionMenuBarOperationSnapshot({{u"kind"_s, u"encrypt"_s}, {u"statusText"_s, u"Encryption completed."_s},
                                                          {u"progress"_s, 1.0}, {u"isCompleted"_s, true}, {u"didSucceed"_s, true}});
    card = m.vaultCard();
    EXPECT_EQ(card[u"title"_s].toString(), u"Encryption complete"_s);
    EXPECT_TRUE(card[u"canClose"_s].toBool());
    // With the snapshot emptied as well, nothing is left to show and the card goes away.
    vault->setDocumentProtectionMenuBarOperationSnapshot({});
    EXPECT_FALSE(m.vaultCard()[u"visible"_s].toBool());
}

// An error, a running scan or a status text is each enough to show the card. The steps below take
// these away one after another until it disappears.
TEST(MenuBarPanelModelTest, ScanCard) {
    MenuBarPanelModel m;
    EXPECT_FALSE(m.scanCard()[u"visible"_s].toBool());
    // The error alone makes the card appear. Progress 0.02 comes out as 0.08, so the bar and the
    // percentage agree on 8%.
    withInputs(m, [](auto& in) {
        in.antimalwareLastError = u"Disk unreadable"_s;
        in.antimalwareScanProgress = 0.02;
    });
    QVariantMap card = m.scanCard();
    EXPECT_EQ(card[u"title"_s].toString(), u"Scan finished (error)"_s);
    EXPECT_EQ(card[u"detail"_s].toString(), u"Disk unreadable"_s);
    EXPECT_DOUBLE_EQ(card[u"progress"_s].toDouble(), 0.08);
    EXPECT_EQ(card[u"percent"_s].toString(), u"8%"_s);
    EXPECT_FALSE(card[u"showsCounts"_s].toBool()) << "no files: only the percentage";

    // Twelve files scanned out of a total of ten: the total is raised to the scanned count, giving
    // 12/12 and never more done than there is. The earlier error has to be cleared, or it would
    // still be in the inputs.
    withInputs(m, [](auto& in) {
        in.antimalwareLastError.clear();
        in.antimalwareScanBusy = true;
        in.antimalwareScannedFilesCount = 12;
        in.antimalwareTotalFilesCount = 10;
        in.antimalwareScanProgress = 0.5;
    });
    card = m.scanCard();
    EXPECT_EQ(card[u"title"_s].toString(), u"File scan in progress"_s);
    EXPECT_EQ(card[u"counts"_s].toString(), u"12/12"_s);
    EXPECT_TRUE(card[u"canCancel"_s].toBool());
    // No status text has been given, so the detail uses its stock sentence.
    EXPECT_EQ(card[u"detail"_s].toString(), u"Operation complete."_s);

    // The progress input is still 0.5 from the step before, yet a scan that is no longer running
    // is shown at 100%.
    withInputs(m, [](auto& in) {
        in.antimalwareScanBusy = false;
        in.antimalwareStatusText = u"Antimalware scan cancelled."_s;
        in.antimalwareLastScanDate = QDateTime::currentDateTime();
    });
    card = m.scanCard();
    EXPECT_EQ(card[u"title"_s].toString(), u"Scan complete"_s);
    EXPECT_EQ(card[u"percent"_s].toString(), u"100%"_s);
    EXPECT_EQ(card[u"detail"_s].toString(), u"Antimalware scan cancelled."_s);
    // The date of the last scan is still set, so this also shows that a date by itself does not
    // keep the card up.
    withInputs(m, [](auto& in) { in.antimalwareStatusText.clear(); });
    EXPECT_FALSE(m.showsMenuBarScanCard());
}

// Neighbouring lines bracket the limits of the rule. A status bar window is refused at width 200
// and accepted at 240, while the MenuBarExtraWindow class name is enough even at 1 by 1. Any other
// class needs the flag, a large enough size and a last argument above 24.
TEST(MenuBarPanelModelTest, MenuBarWindowRule) {
    EXPECT_FALSE(isMenuBarExtraWindow(u"NSStatusBarWindow"_s, QSizeF(200, 80), false, 0));
    EXPECT_TRUE(isMenuBarExtraWindow(u"NSStatusBarWindow"_s, QSizeF(240, 80), false, 0));
    EXPECT_TRUE(isMenuBarExtraWindow(u"SwiftUI.MenuBarExtraWindow"_s, QSizeF(1, 1), false, 0));
    EXPECT_TRUE(isMenuBarExtraWindow(u"Panel"_s, QSizeF(300, 400), true, 25));
    EXPECT_FALSE(isMenuBarExtraWindow(u"Panel"_s, QSizeF(300, 400), true, 24));
    EXPECT_FALSE(isMenuBarExtraWindow(u"Panel"_s, QSizeF(200, 80), true, 25));
}

// Loads the real QML on a model with a running scan and a running vault operation, so that the
// bindings of both cards are put to work.
TEST(MenuBarPanelQmlTest, LoadsWithoutWarnings) {
    MenuBarPanelModel m;
    withInputs(m, [](auto& in) {
        in.diskTotalBytes = 1000;
        in.diskFreeBytes = 400;
        in.antimalwareScanBusy = true;
        // Left at its default kind, encrypt, since a refresh would bring no vault card.
        MenuBarVaultOperation op;
        op.progress = 0.3;
        in.documentProtectionOperation = op;
    });
    test::QmlTestHelper qml;
    // The QML reads the model through its panel property. The model is declared first and so
    // destroyed last, which keeps the bindings valid until the root object is gone.
    auto root = qml.createFromModule(u"Velmoras.Ui"_s, u"MenuBarPanel"_s, {{u"panel"_s, QVariant::fromValue<QObject*>(&m)}});
    ASSERT_NE(root, nullptr);
    test::QmlTestHelper::processEvents(20);
    EXPECT_DOUBLE_EQ(root->property("width").toDouble(), 350);
    EXPECT_TRUE(test::findByObjectName(root.get(), u"vaultCard"_s)->property("visible").toBool());
    // A scan is running but no date of an earlier one is known, and the line speaks only of the
    // latter.
    EXPECT_EQ(test::findByObjectName(root.get(), u"lastScan"_s)->property("text").toString(), u"No recent scan"_s);
}

// The header shows the application icon, each tile its symbol, and the Storage card the figures
// of the data volume that the view model measured through Volumes.
TEST(MenuBarPanelQmlTest, HeaderIconTileSymbolsAndMeasuredStorage) {
    // Made-up figures replace the machine's own disks, so the percentages below are the same
    // everywhere.
    auto volumes = std::make_shared<FakeVolumes>();
    Volume root;
    root.mountPoint = u"/"_s;
    root.device = u"/dev/sda1"_s;
    root.fileSystemType = u"ext4"_s;
    root.isRoot = true;
    root.capacityBytes = 500'000'000'000;
    // Free and available differ by 10 GB on purpose, which reveals which of the two each result
    // uses: the free figure shown is the 200 GB available, while the used figure is 500 - 210 =
    // 290 GB.
    root.freeBytes = 210'000'000'000;
    root.availableBytes = 200'000'000'000;
    volumes->setVolumes({root});
    // Installed before the view model is created, so that its first measurement already reads
    // these volumes.
    Volumes::setCurrent(volumes);

    AppViewModel vm;
    // The figures arrive some time after construction, so the test waits for them and does not
    // read them at once.
    ASSERT_TRUE(test::waitUntil([&] { return vm.cleanup()->diskTotalBytes() > 0; }));
    EXPECT_EQ(vm.cleanup()->diskTotalBytes(), 500'000'000'000);
    EXPECT_EQ(vm.cleanup()->diskFreeBytes(), 200'000'000'000);
    EXPECT_EQ(vm.cleanup()->diskUsedBytes(), 290'000'000'000);  // the total less the free blocks, as df

    MenuBarPanelModel m;
    // Bound only after the measurement is in: the model must pick up values that already exist,
    // not just later changes. 200 of 500 GB gives the 40% below.
    m.bindViewModel(&vm);
    EXPECT_TRUE(m.storageHasProgress());
    EXPECT_EQ(m.storagePill(), u"40% free"_s);
    EXPECT_NE(m.storageDetail(), u"Measuring…"_s);

    test::QmlTestHelper qml;
    auto panel = qml.createFromModule(u"Velmoras.Ui"_s, u"MenuBarPanel"_s, {{u"panel"_s, QVariant::fromValue<QObject*>(&m)}});
    ASSERT_NE(panel, nullptr);
    test::QmlTestHelper::processEvents(20);
    EXPECT_TRUE(m.hasAppIcon()) << "the shipped application icon";
    QObject* appIcon = test::findByObjectName(panel.get(), u"headerAppIcon"_s);
    ASSERT_NE(appIcon, nullptr);
    // Waits for the image to load, because its status may still be pending just after the panel is
    // created.
    ASSERT_TRUE(test::waitUntil([&] { return appIcon->property("status").toInt() == 1; }));  // Image.Ready
    // Pairs each tile's identifier with the symbol it must carry.
    for (const auto& [tile, symbol] : {std::pair{u"scanFile"_s, u"shield.lefthalf.filled"_s}, {u"encrypt"_s, u"lock.fill"_s},
                                       {u"decrypt"_s, u"lock.open.fill"_s}, {u"openApp"_s, u"macwindow"_s},
                                       {u"settings"_s, u"gearshape.fill"_s}}) {
        QObject* cell = test::findByObjectName(panel.get(), u"tile_"_s + tile);
        ASSERT_NE(cell, nullptr) << tile.toStdString();
        // Searched inside the tile's own cell, since all the tiles use the same object name for
        // their symbol.
        QObject* mark = test::findByObjectName(cell, u"tileSymbol"_s);
        ASSERT_NE(mark, nullptr) << tile.toStdString();
        EXPECT_EQ(mark->property("name").toString(), symbol);
        // A symbol of the shipped set, not the replacement question mark.
        EXPECT_NE(SymbolIconSet::resourcePathFor(symbol, {}), SymbolIconSet::resourcePathFor(u"questionmark.circle"_s, {}))
            << symbol.toStdString();
    }
}

// The drawn panel: the header's icon is the blue application icon, not the old plain square,
// and every tile draws its symbol left of its title. VELMORAS_SCREENSHOT_DIR keeps the picture.
TEST(MenuBarPanelQmlTest, DrawnPanelShowsTheApplicationIconAndTileSymbols) {
    // The other tests read properties; this one looks at pixels, which also catches an icon or
    // symbol that is loaded but not visible.
    MenuBarPanelModel m;
    withInputs(m, [](auto& in) {
        in.diskTotalBytes = 500'000'000'000;
        in.diskFreeBytes = 200'000'000'000;
        in.documentProtectionConfigured = true;
    });
    test::QmlTestHelper qml;
    // The panel is wrapped in a window because only a window can be grabbed as an image. The black
    // background keeps the lightness checks below from counting the backdrop, and the height
    // follows the panel so that nothing is cut off.
    auto window = qml.createFromSource(R"(
import QtQuick
import Velmoras.Ui
Window {
    id: w
    required property var panelModel
    width: 350; height: panel.implicitHeight; visible: true; color: "black"
    MenuBarPanel { id: panel; objectName: "panel"; panel: w.panelModel }
}
)", {{u"panelModel"_s, QVariant::fromValue<QObject*>(&m)}});
    auto* quickWindow = qobject_cast<QQuickWindow*>(window.get());
    ASSERT_NE(quickWindow, nullptr);
    QObject* appIcon = test::findByObjectName(window.get(), u"headerAppIcon"_s);
    ASSERT_NE(appIcon, nullptr);
    // The grab is a single picture, so the icon has to be loaded before it is taken.
    ASSERT_TRUE(test::waitUntil([&] { return appIcon->property("status").toInt() == 1; }));
    test::QmlTestHelper::processEvents(50);
    const QImage image = quickWindow->grabWindow();
    ASSERT_FALSE(image.isNull());
    // Saved ahead of the pixel checks, so the picture is also there when one of them fails.
    if (const QString dir = qEnvironmentVariable("VELMORAS_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(dir + u"/menubar-panel.png"_s);

    auto* icon = qobject_cast<QQuickItem*>(appIcon);
    // Half way across and a third of the way down, where the white shield covers the blue.
    const QPointF centre = icon->mapToScene(QPointF(icon->width() / 2, icon->height() / 3));
    // Scene positions are in logical units but the image is read in device pixels: at a ratio of
    // 2, the scene point (20, 12) is pixel (40, 24).
    const qreal ratio = image.devicePixelRatio();
    const QColor middle(image.pixel(static_cast<int>(centre.x() * ratio), static_cast<int>(centre.y() * ratio)));
    // Three units in from the top left, which is past the edge of the icon but still outside the
    // shield.
    const QPointF corner = icon->mapToScene(QPointF(3, 3));
    const QColor blueCorner(image.pixel(static_cast<int>(corner.x() * ratio), static_cast<int>(corner.y() * ratio)));
    // Black, white and grey have equal red and blue, so a margin of 60 rules them all out.
    EXPECT_GT(blueCorner.blue(), blueCorner.red() + 60) << blueCorner.name().toStdString();
    EXPECT_GT(middle.lightness(), 180) << "the white shield: " << middle.name().toStdString();

    auto* tile = qobject_cast<QQuickItem*>(test::findByObjectName(window.get(), u"tile_encrypt"_s));
    auto* symbol = qobject_cast<QQuickItem*>(test::findByObjectName(tile, u"tileSymbol"_s));
    ASSERT_NE(symbol, nullptr);
    // Counts bright pixels inside the symbol's box. The box is mapped to the scene first and then
    // scaled by the same ratio as the points above.
    int lit = 0;
    const QRectF box = symbol->mapRectToScene(QRectF(0, 0, symbol->width(), symbol->height()));
    for (int y = static_cast<int>(box.top() * ratio); y < static_cast<int>(box.bottom() * ratio); ++y)
        for (int x = static_cast<int>(box.left() * ratio); x < static_cast<int>(box.right() * ratio); ++x)
            lit += QColor(image.pixel(x, y)).lightness() > 160 ? 1 : 0;
    // A low bar: the symbol is thin and its edges are blended, so the test asks for clear traces
    // of it and not for a shape.
    EXPECT_GT(lit, 10) << "the lock is drawn";
}

// The menu-bar window's Encrypt, as the application wires it: the tile hides the panel and opens
// the vault's panel of files and folders in a window of its own, with its message and button; what
// the user chooses there goes to the vault's request handler of the file manager, and closing
// that window cancels.
TEST(MenuBarVaultQuickActionTest, EncryptOpensTheVaultsPanelAndRoutesTheChoice) {
    // The fake is answered by the test itself, so no system dialog opens and nobody has to pick a
    // folder.
    auto picker = std::make_shared<test::FakeFolderPicker>();
    FolderPicker::setShared(picker);
    AppViewModel vm;
    vm.language()->setAppLanguage(AppLanguage::english);
    DocumentProtectionModel* vault = vm.documentProtection();
    // Every request that reaches the vault ends up here, as the action and its paths.
    QList<QPair<QString, QStringList>> requests;
    DocumentProtectionModel::Operations operations;
    operations.handleFinderDocumentProtectionRequest = [&](const QString& action, const QStringList& paths) {
        requests.append({action, paths});
    };
    vault->setOperations(operations);
    VelmoraApp app;
    ApplicationServices services(app);
    test::QmlTestHelper qml;
    // The callback travels on to the chooser window, which reports through it: a list of paths, or
    // no value when the user cancels.
    vault->setItemChooser([&](const DocumentProtectionItemChoice& choice, std::function<void(std::optional<QStringList>)> done) {
        services.chooseDocumentProtectionItems(&qml.engine(), choice, std::move(done));
    });
    // The start-up refresh (no vault here) has had its say; then the vault counts as set up.
    test::QmlTestHelper::processEvents(50);
    // The events handled just before let the refresh begin, as a vault that is not yet busy would
    // pass this check too early. Those handled after it deliver its result, which could otherwise
    // undo the set-up state given below.
    ASSERT_TRUE(test::waitUntil([&] { return !vault->documentProtectionBusy(); }));
    test::QmlTestHelper::processEvents(50);
    vault->setDocumentProtectionConfigured(true);
    ASSERT_TRUE(services.toggleMenuBarPanel(&qml.engine(), &vm, QRect()));
    test::QmlTestHelper::processEvents(20);

    // Matches on the title alone and may return a hidden window, so visibility is checked
    // separately.
    const auto windowTitled = [](const QString& title) -> QQuickWindow* {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->title() == title) return qobject_cast<QQuickWindow*>(window);
        return nullptr;
    };
    // The panel's Encrypt tile, clicked.
    QQuickWindow* menuBar = nullptr;
    // The menu-bar window is recognised by the Encrypt tile it contains. Windows that are not Qt
    // Quick ones are passed over, as they have no content item to search.
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && test::findByObjectName(quick->contentItem(), u"tile_encrypt"_s))
            menuBar = quick;
    ASSERT_NE(menuBar, nullptr);
    // The panel is expected as the first child of the content item. An empty list gives null here,
    // which the next check reports.
    QObject* panelItem = menuBar->contentItem()->childItems().value(0);
    ASSERT_NE(panelItem, nullptr);
    // Taken from the panel itself, so the test drives the model that the services wired up and not
    // one of its own.
    auto* panelModel = qvariant_cast<MenuBarPanelModel*>(panelItem->property("panel"));
    ASSERT_NE(panelModel, nullptr);
    // Goes through the model without a mouse event, so the tile's position on screen plays no
    // part.
    panelModel->triggerTile(u"encrypt"_s);
    test::QmlTestHelper::processEvents(20);
    EXPECT_FALSE(menuBar->isVisible()) << "the menu-bar window hides first";

    QQuickWindow* chooser = windowTitled(u"Document Protection: encrypt"_s);
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(test::textOfObject(chooser->contentItem(), u"chooserMessage"_s), u"Select files or folders to encrypt."_s);
    EXPECT_EQ(test::textOfObject(chooser->contentItem(), u"chooserAccept"_s), u"Encrypt"_s);
    // The button is operated by calling clicked by name, which needs neither a pointer position
    // nor keyboard focus.
    QMetaObject::invokeMethod(test::findByObjectName(chooser->contentItem(), u"chooserAddFolders"_s), "clicked");
    // An answer only makes sense once the button has opened the picker, so this is checked first.
    ASSERT_TRUE(picker->isOpen());
    picker->answer(FolderPicker::Outcome::chosen, {u"/srv/shared/Taxes"_s});
    test::QmlTestHelper::processEvents(20);
    // Accepting sends the collected paths on to the vault and closes the chooser.
    QMetaObject::invokeMethod(test::findByObjectName(chooser->contentItem(), u"chooserAccept"_s), "clicked");
    test::QmlTestHelper::processEvents(20);
    EXPECT_FALSE(chooser->isVisible());
    // Exactly one request, checked before the list is indexed.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].first, u"encrypt"_s);
    EXPECT_EQ(requests[0].second, QStringList{u"/srv/shared/Taxes"_s});

    // Decrypt, then the window closed by the user: nothing is asked of the vault.
    ASSERT_TRUE(services.toggleMenuBarPanel(&qml.engine(), &vm, QRect()));
    // The same model as before: the menu-bar window was only hidden by Encrypt, and its model
    // still works when it is shown again.
    panelModel->triggerTile(u"decrypt"_s);
    test::QmlTestHelper::processEvents(20);
    chooser = windowTitled(u"Document Protection: decrypt"_s);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(test::textOfObject(chooser->contentItem(), u"chooserMessage"_s),
              u"Select .vlmrcrypt files or folders containing encrypted files."_s);
    EXPECT_EQ(test::textOfObject(chooser->contentItem(), u"chooserAccept"_s), u"Decrypt"_s);
    // Closed without accepting, so the list still holds just the request from Encrypt.
    chooser->close();
    test::QmlTestHelper::processEvents(20);
    EXPECT_EQ(requests.size(), 1);
    // Takes the fake out again, so that it does not answer for code that runs later.
    FolderPicker::setShared(nullptr);
    vm.language()->setAppLanguage(AppLanguage::system);
}
