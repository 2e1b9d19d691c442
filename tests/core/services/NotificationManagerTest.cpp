/*
 * Drives a NotificationManager and the NotificationCenter behind it against a fake desktop,
 * checking wording, replacement, presentation, clicks, the tray fallback and permission. A notify
 * call passes from the manager through the centre to the desktop's list of shown notifications,
 * where the tests read it at once, whereas clicks and granted permission are awaited with
 * waitUntil. The fixture's `active` flag tells the manager whether the application is in front;
 * the manager asks for it through a callback, so a test can flip it between calls.
 */
#include "Velmoras/core/services/NotificationManager.h"
#include "Velmoras/platform/PreferredLanguages.h"
#include "Velmoras/platform/SettingsStore.h"
#include "tests/support/LoopbackHttpServer.h"


#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Stands in for the tray icon. It always reports that it can show messages, so the centre is free
// to fall back to it, and it keeps title and body in that order.
class RecordingTray final : public TrayMessageSink {
public:
    bool canShowTrayMessages() const override { return true; }
    void showTrayMessage(const QString& title, const QString& body) override { messages.append({title, body}); }
    QList<QPair<QString, QString>> messages;
};

class NotificationManagerTest : public testing::Test {
protected:
    std::shared_ptr<FakeDesktopNotifications> desktop = std::make_shared<FakeDesktopNotifications>();
    NotificationCenter center{desktop};
    // Built from the centre and declared after it, so it is also destroyed before it; the teardown
    // test at the end covers the opposite order.
    NotificationManager manager{center};
    bool active = false;

    void SetUp() override {
        manager.setApplicationActiveProvider([this] { return active; });
        // An empty handler leaves nothing to run when permission is granted; the test that cares
        // about it installs a counter.
        manager.setAuthorizationGrantedHandler({});
    }
    // Needs at least one shown notification, because constLast may not be called on an empty list.
    // The same holds for lastBody.
    QString lastTitle() const { return desktop->shown().constLast().notification.title; }
    QString lastBody() const { return desktop->shown().constLast().notification.body; }
};

}  // namespace

TEST_F(NotificationManagerTest, ScanAndCleanupPostOnlyInTheBackground) {
    // With the application in front these three kinds are dropped altogether, not queued: after
    // the flag flips, each has to be posted again.
    active = true;
    manager.notifyScanCompleted(1'500'000'000, 12.34);
    manager.notifyCleanupCompleted(1'000);
    manager.notifyAdminSessionExpired();
    EXPECT_TRUE(desktop->shown().isEmpty());

    active = false;
    manager.notifyScanCompleted(1'500'000'000, 12.34);
    EXPECT_EQ(lastTitle(), u"Scan completed"_s);
    // The size is formatted by the manager's own function, so this checks the sentence around it
    // and the rounding of 12.34 to 12.3, not the number format.
    EXPECT_EQ(lastBody(), NotificationManager::formattedByteCount(1'500'000'000) +
                              u" recoverable space found in 12.3s. Start cleanup in Velmoras."_s);
    manager.notifyCleanupCompleted(2'000'000);
    EXPECT_EQ(lastTitle(), u"Cleanup completed ✓"_s);
    EXPECT_EQ(lastBody(), NotificationManager::formattedByteCount(2'000'000) + u" reclaimed on the system disk."_s);
    manager.notifyAdminSessionExpired();
    EXPECT_EQ(lastTitle(), u"Admin session expired"_s);
    EXPECT_EQ(lastBody(), u"Administrator privileges expired. Open Velmoras to reactivate them."_s);
    // Three kinds, three identifiers: none of them replaces another.
    EXPECT_EQ(center.deliveredIdentifiers().size(), 3);
}

TEST_F(NotificationManagerTest, SecondPostReplacesTheShownNotification) {
    manager.notifyScanCompleted(10, 1.0);
    manager.notifyScanCompleted(20, 2.0);
    // The fake keeps a log of posts, so the replaced one stays in the list. That there is a single
    // notification shows in the second entry's replacesId and in the one delivered identifier.
    ASSERT_EQ(desktop->shown().size(), 2);
    EXPECT_EQ(desktop->shown()[0].replacesId, 0u);
    EXPECT_EQ(desktop->shown()[1].replacesId, desktop->shown()[0].serverId);
    EXPECT_EQ(center.deliveredIdentifiers(), QStringList{NotificationManager::scanCompletedIdentifier});
}

TEST_F(NotificationManagerTest, FileScanTexts) {
    active = true;  // posted over the active application as well
    struct Case { QString name; int detections; bool completed; QString body; };
    // An empty name is worded as "selected file", a negative count reads as no detection, and a
    // scan that did not complete hides its count even when it is 3.
    const QList<Case> cases = {
        {QString(), 0, true, u"Scan of selected file: no threat detected. ok"_s},
        {u"a.dmg"_s, -2, true, u"Scan of a.dmg: no threat detected. ok"_s},
        {u"a.dmg"_s, 3, true, u"Scan of a.dmg: 3 detection(s). ok"_s},
        {u"a.dmg"_s, 3, false, u"Scan of a.dmg not completed: ok"_s},
    };
    for (const Case& c : cases) {
        manager.notifySecurityFileScanCompleted(c.name, c.detections, c.completed, u"ok"_s);
        EXPECT_EQ(lastTitle(), u"File scan completed"_s);
        EXPECT_EQ(lastBody(), c.body);
        EXPECT_FALSE(desktop->shown().constLast().notification.quiet) << "banner with sound over the active app";
    }
    // Stays in force until the end of the test, so both texts below are French.
    ScopedPreferredLanguages french({u"fr-FR"_s});
    manager.notifySecurityFileScanCompleted(QString(), 0, true, u"Fin."_s);
    EXPECT_EQ(lastTitle(), u"Scan fichier terminé"_s);
    EXPECT_EQ(lastBody(), u"Analyse de fichier sélectionné: aucune menace détectée. Fin."_s);
    // The detail text is appended after a space even when it is empty, hence the trailing space in
    // the expected body.
    manager.notifySecurityFileScanCompleted(u"x"_s, 2, true, QString());
    EXPECT_EQ(lastBody(), u"Analyse de x: 2 détection(s). "_s);
}

TEST_F(NotificationManagerTest, VaultTitlesAndLanguageSetting) {
    active = true;
    // The flag selects the title only: true gives the tick, false the warning. The body is passed
    // through as given.
    manager.notifyDocumentEncryptionCompleted(u"3 files"_s, true);
    EXPECT_EQ(lastTitle(), u"Encryption completed ✓"_s);
    EXPECT_EQ(lastBody(), u"3 files"_s);
    manager.notifyDocumentDecryptionCompleted(u"b"_s, false);
    EXPECT_EQ(lastTitle(), u"Decryption completed with warning"_s);

    ScopedPreferredLanguages french({u"fr-FR"_s});
    manager.notifyDocumentEncryptionCompleted(u"b"_s, false);
    EXPECT_EQ(lastTitle(), u"Chiffrement terminé avec avertissement"_s);
    manager.notifyDocumentDecryptionCompleted(u"b"_s, true);
    EXPECT_EQ(lastTitle(), u"Déchiffrement terminé ✓"_s);
    // The application's own language setting outranks the preferred languages, which are still
    // French at this point.
    SettingsStore::standard().setString(u"velmora.ui.language"_s, u"english"_s);
    manager.notifyDocumentDecryptionCompleted(u"b"_s, true);
    EXPECT_EQ(lastTitle(), u"Decryption completed ✓"_s);
}

TEST_F(NotificationManagerTest, PresentationOptionsWhileActive) {
    active = true;
    // Title and body are left empty because the answer expected here follows from the identifier
    // and the active flag alone.
    const auto options = [&](const QString& id) { return manager.presentationOptions(NotificationRequest{id, {}, {}}); };
    const auto loud = NotificationPresentationOption::banner | NotificationPresentationOption::sound;
    // A numbered reminder id must still be recognised as a reminder.
    EXPECT_EQ(options(u"velmora.cleanreminder.3"_s), loud);
    EXPECT_EQ(options(u"docprotection.encrypt.completed"_s), loud);
    EXPECT_EQ(options(u"security.file-scan.completed"_s), loud);
    // Empty options mean no banner and no sound while the user is already looking at the
    // application.
    EXPECT_EQ(options(u"scan.completed"_s), NotificationPresentationOptions());
    EXPECT_EQ(options(u"admin.expired"_s), NotificationPresentationOptions());
    active = false;
    EXPECT_EQ(options(u"scan.completed"_s), loud);
}

TEST_F(NotificationManagerTest, ClickBringsTheApplicationForward) {
    int activations = 0;
    QObject::connect(&manager, &NotificationManager::activationRequested, [&] { ++activations; });
    manager.notifyCleanupCompleted(5);
    desktop->click(desktop->shown().constLast().serverId);
    EXPECT_TRUE(test::waitUntil([&] { return activations == 1; }));
    desktop->click(9999);  // not ours
    // A condition that is never true makes this a plain pause, time for a wrong activation to
    // arrive before the count is checked.
    test::waitUntil([] { return false; }, 50);
    EXPECT_EQ(activations, 1);
}

TEST_F(NotificationManagerTest, WithoutServerTheTrayIconShowsTheMessage) {
    RecordingTray tray;
    // Set before the desktop becomes unavailable, so the post below has somewhere to go.
    center.setTrayFallback(&tray);
    desktop->setAvailable(false);
    // Denied speaks of the desktop server only; the message still reaches the user through the
    // tray.
    EXPECT_EQ(center.authorizationStatus(), NotificationAuthorizationStatus::denied);
    manager.notifyCleanupCompleted(5);
    ASSERT_EQ(tray.messages.size(), 1);
    EXPECT_EQ(tray.messages[0].first, u"Cleanup completed ✓"_s);
    int activations = 0;
    QObject::connect(&manager, &NotificationManager::activationRequested, [&] { ++activations; });
    // The call carries no id, unlike a desktop click, yet must lead to the same activation.
    center.trayMessageClicked();
    EXPECT_TRUE(test::waitUntil([&] { return activations == 1; }));
}

TEST_F(NotificationManagerTest, GrantedPermissionRunsTheReschedule) {
    int granted = 0;
    manager.setAuthorizationGrantedHandler([&] { ++granted; });
    manager.requestAuthorization();
    EXPECT_TRUE(test::waitUntil([&] { return granted == 1; }));
    // Without a server the second request is refused. The handler must not run again, so after the
    // pause the count is still 1.
    desktop->setAvailable(false);
    manager.requestAuthorization();
    test::waitUntil([] { return false; }, 50);
    EXPECT_EQ(granted, 1);
}

// The application object deletes its children in the order they were made: the centre goes
// before the manager made from it, and the manager must not reach back into it then (a
// sanitizer build reports any read of the freed centre).
TEST(NotificationManagerTeardown, TheCentreMayGoFirst) {
    QObject owner;
    auto* center = new NotificationCenter(std::make_shared<FakeDesktopNotifications>());
    center->setParent(&owner);
    // Shares its parent with the centre, as in the application. Deleting a child by hand takes it
    // out of the parent's list, so `owner` has nothing left to delete twice.
    auto* manager = new NotificationManager(*center, &owner);
    delete center;
    delete manager;  // reads nothing of the centre
}
