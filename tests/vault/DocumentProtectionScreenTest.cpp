// The vault tab's flows on a real model and vault: set-up through the wizard and the recovery key
// sheet, the password, backup-key and confirmation dialogs, enablement, the conflict alert and
// the folders kept open.
#include "tests/vault/DocumentProtectionScreenTestSupport.h"
#include "tests/vault/FakeWebRecoveryClient.h"
#include "tests/vault/VaultTestSupport.h"

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"

#include <QTemporaryDir>

#include <unistd.h>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

namespace {

// Drives the vault tab without a window: a test calls a command on `h.screen`, answers the dialog,
// chooser or file panel it raises, and then checks the screen, the model and the files on disk.
// Work started by an answer finishes in `settle`, so results are read after it and busy states
// before it. Set-up through the wizard leaves the recovery key sheet open, which tests close
// before going on. Tests of display state alone put `row` maps or flags straight into the model
// instead of running the vault. The settings store outlives a harness, so a test that changes it
// puts it back.
QVariantMap row(const QString& id, const QString& path, const QString& kind = u"file"_s) {
    return {{u"id"_s, id}, {u"kind"_s, kind}, {u"encryptedPath"_s, path}, {u"lastSeenAt"_s, 0.0}};
}

// Reads the folders in display order from the maps the view itself receives, so it checks what is
// drawn and not only the grouping rule.
QStringList groupDirectories(const DocumentProtectionScreen& screen) {
    QStringList out;
    for (const QVariant& group : screen.groups()) out.append(group.toMap().value(u"directory"_s).toString());
    return out;
}

}  // namespace

// Follows the new backup key from the wizard to the sheet, the clipboard and a file, and checks
// that closing the sheet leaves no copy on the screen.
TEST(DocumentProtectionScreenTest, WizardHandsTheNewKeyToTheRecoverySheetAndForgetsIt) {
    ScreenHarness h;
    h.screen.openSetupWizard();
    EXPECT_EQ(h.screen.documentProtectionSetupQuestion1ID(), u"first_pet"_s);
    EXPECT_FALSE(h.screen.setupFormComplete());
    const QString key = h.setUpThroughWizard(u"correct horse 1"_s);
    EXPECT_FALSE(h.screen.documentProtectionShowSetupSheet());
    EXPECT_TRUE(h.screen.documentProtectionShowRecoveryKeySheet());
    // Eight groups of five capital hexadecimal digits joined by hyphens: the first group, then
    // seven more, 40 digits in all.
    EXPECT_TRUE(QRegularExpression(u"^[0-9A-F]{5}(-[0-9A-F]{5}){7}$"_s).match(key).hasMatch()) << key.toStdString();
    // Taking the pending key also empties it. The sheet already took it, so a second take finds
    // nothing.
    EXPECT_TRUE(h.model.takeDocumentProtectionPendingRecoveryKey().isEmpty()) << "the model kept the key";
    EXPECT_TRUE(h.screen.unlocked());
    // The wizard's fields are emptied when it closes; the chosen questions stay.
    EXPECT_TRUE(h.screen.documentProtectionSetupPassword().isEmpty());
    EXPECT_TRUE(h.screen.documentProtectionSetupAnswer1().isEmpty());
    EXPECT_EQ(h.screen.documentProtectionSetupQuestion3ID(), u"childhood_street"_s);

    h.screen.copyRecoveryKey();
    // The clipboard gets the bare key once, without the text an exported file may put around it.
    EXPECT_EQ(h.clipboard->copied, QStringList{key});
    h.screen.exportRecoveryKey();
    ASSERT_EQ(h.screen.fileDialogKind(), u"saveKey"_s);
    EXPECT_EQ(h.screen.fileDialogProposedName(), u"Velmoras-Backup-Key.txt"_s);
    // By now the model has given the key up and the sheet holds it, so closing the sheet on a
    // cancelled export would lose the key before the user saved it.
    h.screen.cancelFileDialog();
    EXPECT_TRUE(h.screen.documentProtectionShowRecoveryKeySheet()) << "a cancelled export closes nothing";
    const QString keyFile = h.home.filePath(u"key.txt"_s);
    h.screen.exportRecoveryKey();
    h.screen.answerFileDialog({QUrl::fromLocalFile(keyFile)});
    EXPECT_TRUE(QString::fromUtf8(readAll(keyFile)).contains(key));
    // The exported key opens the vault, so neither the group nor other users may read the file;
    // masking the permissions with those two bits must leave nothing.
    EXPECT_EQ(QFileInfo(keyFile).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

    h.screen.closeDocumentProtectionRecoveryKeySheet();
    EXPECT_TRUE(h.screen.documentProtectionGeneratedRecoveryKey().isEmpty());
    // Checked at the end so that the lines logged by set-up, copy, both exports and closing are
    // all covered.
    for (const QString& line : h.log) EXPECT_FALSE(line.contains(key)) << "the backup key reached the log";
}

// A refusal and a cancellation must both leave the vault unconfigured. They differ in what stays:
// a refusal keeps the wizard and its fields, closing clears the error.
TEST(DocumentProtectionScreenTest, CancelledWizardOpensNoRecoverySheetAndRefusalsStayInTheWizard) {
    ScreenHarness h;
    h.screen.openSetupWizard();
    // Seven characters, one fewer than the minimum of eight. The form still counts as complete
    // because it only asks for filled fields, so the length is refused after submitting.
    h.screen.setDocumentProtectionSetupPassword(u"short77"_s);
    h.screen.setDocumentProtectionSetupConfirm(u"short77"_s);
    h.screen.setDocumentProtectionSetupAnswer1(u"a"_s);
    h.screen.setDocumentProtectionSetupAnswer2(u"b"_s);
    h.screen.setDocumentProtectionSetupAnswer3(u"c"_s);
    ASSERT_TRUE(h.screen.setupFormComplete());
    h.screen.submitDocumentProtectionSetup();
    // Read before `settle`: the busy flag is raised by the submit call itself, which is what lets
    // the next line test a close during the work.
    EXPECT_TRUE(h.screen.documentProtectionSetupBusy());
    h.screen.closeSetupWizard();  // refused while it runs
    EXPECT_TRUE(h.screen.documentProtectionShowSetupSheet());
    h.settle();
    EXPECT_FALSE(h.screen.documentProtectionSetupBusy());
    EXPECT_TRUE(h.screen.documentProtectionShowSetupSheet());
    EXPECT_EQ(h.screen.documentProtectionSetupError(), u"Password must be at least 8 characters long."_s);
    EXPECT_EQ(h.screen.documentProtectionSetupPassword(), u"short77"_s) << "a refusal keeps the fields";
    // The same call that was refused during the work now closes the wizard, as nothing is running
    // any more.
    h.screen.closeSetupWizard();
    EXPECT_FALSE(h.screen.documentProtectionShowSetupSheet());
    EXPECT_FALSE(h.screen.documentProtectionShowRecoveryKeySheet());
    EXPECT_TRUE(h.screen.documentProtectionSetupError().isEmpty());
    EXPECT_FALSE(h.screen.configured());
}

// Takes one screen through three entries to the tab: no vault yet, a locked vault with the prompt
// held back, and a locked vault with the prompt allowed.
TEST(DocumentProtectionScreenTest, TabEntryOpensTheWizardForANewVaultAndThePromptForALockedOne) {
    ScreenHarness h;
    // Whether a vault exists is known once the refresh has finished, so the wizard is looked for
    // after `settle`.
    h.screen.refreshDocumentProtectionOnTabEntry();
    h.settle();
    EXPECT_TRUE(h.screen.documentProtectionShowSetupSheet());
    EXPECT_EQ(h.screen.lastError(), u"Mandatory setup: configure the vault via the web backup wizard."_s);
    // The tab entry opened the wizard; it is closed so that the set-up helper starts from a fresh
    // one.
    h.screen.closeSetupWizard();
    h.setUpThroughWizard(u"correct horse 1"_s);
    h.screen.closeDocumentProtectionRecoveryKeySheet();
    h.screen.lock();
    // Entered for a request from another application: no unlock prompt of the tab's own.
    h.screen.refreshDocumentProtectionOnTabEntry(false);
    h.settle();
    EXPECT_TRUE(h.screen.dialogKind().isEmpty());
    EXPECT_FALSE(h.screen.unlocked());
    // Without the argument the entry may prompt, so the same locked vault now brings up the
    // password dialog.
    h.screen.refreshDocumentProtectionOnTabEntry();
    h.settle();
    h.expectDialog(u"password"_s, u"Unlock Document Protection"_s);
    h.answer(0, u"  wrong password  "_s);
    h.settle();
    EXPECT_FALSE(h.screen.unlocked());
    EXPECT_EQ(h.screen.lastError(), u"Incorrect password."_s);
    EXPECT_TRUE(h.screen.dialogKind().isEmpty()) << "a refused password does not reopen the prompt";
    // Here this command leads to the password dialog, so the test uses it to ask for the password
    // again.
    h.screen.attemptDocumentProtectionBiometricUnlock();
    // The space and line break around the right password are trimmed before it is tried; otherwise
    // this unlock would fail.
    h.answer(0, u" correct horse 1\n"_s);
    h.settle();
    EXPECT_TRUE(h.screen.unlocked());
}

// One file makes the full round trip, plain, encrypted, plain, encrypted, while a second stays
// encrypted beside it. The library must keep two items throughout.
TEST(DocumentProtectionScreenTest, AddEncryptLockUnlockDecryptThroughTheDialogs) {
    ScreenHarness h;
    h.setUpThroughWizard(u"correct horse 1"_s);
    h.screen.closeDocumentProtectionRecoveryKeySheet();
    const QString plain = h.writeFile(u"Taxes/return.txt"_s, "tax return");
    h.writeFile(u"Taxes/bank.csv"_s, "bank");

    h.screen.addFolder();
    // With no desktop chooser to answer, the folder request moves to the toolkit's own panel.
    h.picker->answer(FolderPicker::Outcome::unavailable);
    ASSERT_EQ(h.screen.fileDialogKind(), u"openFolder"_s);
    h.screen.answerFileDialog({QUrl::fromLocalFile(h.docs + u"/Taxes"_s)});
    h.settle();
    // The folder is queued as one entry although it holds two files; it is expanded when the run
    // starts.
    EXPECT_EQ(h.screen.pendingCountText(), u"1 item(s) pending encryption."_s);
    ASSERT_TRUE(h.screen.encryptEnabled());
    h.screen.encrypt();
    h.expectDialog(u"password"_s, u"Confirm encryption"_s);
    // The right password is passed with Cancel on purpose: the button decides, not the text that
    // was typed.
    h.answer(1, u"correct horse 1"_s);  // Cancel: nothing runs
    EXPECT_FALSE(h.screen.busy());
    h.screen.encrypt();
    h.answer(0, u"correct horse 1"_s);
    h.settle();
    // A successful encryption replaces the plain file, so exactly one of the two may exist
    // afterwards.
    EXPECT_TRUE(QFileInfo::exists(plain + u".vlmrcrypt"_s));
    EXPECT_FALSE(QFileInfo::exists(plain));
    EXPECT_TRUE(h.screen.pendingRows().isEmpty());
    // Both files were encrypted, but they share a folder and so form a single group.
    EXPECT_EQ(groupDirectories(h.screen), QStringList{h.docs + u"/Taxes"_s});

    h.screen.lock();
    EXPECT_FALSE(h.screen.unlocked());
    h.screen.attemptDocumentProtectionBiometricUnlock();
    h.answer(0, u"correct horse 1"_s);
    h.settle();
    ASSERT_TRUE(h.screen.unlocked());
    // Looked up by the encrypted path, which is what the library tracks at this point; the id
    // stays the same when the path later changes.
    const QString id = h.itemIdOf(plain + u".vlmrcrypt"_s);
    ASSERT_FALSE(id.isEmpty());
    h.screen.toggleSelection(id);
    EXPECT_TRUE(h.screen.decryptEnabled());
    // An encrypted item cannot be dropped from the library; removal becomes available once it is
    // decrypted.
    EXPECT_FALSE(h.screen.removeEnabled());
    h.screen.decrypt();
    h.expectDialog(u"password"_s, u"Confirm decryption"_s);
    h.answer(0, u"correct horse 1"_s);
    h.settle();
    EXPECT_EQ(readAll(plain), QByteArray("tax return"));
    EXPECT_FALSE(h.model.documentProtectionSelectedItemIDTexts().contains(id)) << "a decrypted item leaves the selection";
    // The decryption took the item out of the selection, so this toggle selects it. Had it stayed
    // selected, the same call would have deselected it.
    h.screen.toggleSelection(id);
    EXPECT_TRUE(h.screen.encryptEnabled()) << "a decrypted selected item can be encrypted again";
    EXPECT_TRUE(h.screen.removeEnabled());

    // Encrypting again takes the selected decrypted item with an empty queue.
    h.screen.encrypt();
    h.answer(0, u"correct horse 1"_s);
    h.settle();
    EXPECT_TRUE(QFileInfo::exists(plain + u".vlmrcrypt"_s));
    // Two is return.txt plus bank.csv. A third item would mean the file was added again under its
    // encrypted path instead of updating the existing entry.
    EXPECT_EQ(h.model.documentProtectionItems().size(), 2) << "the item is reused, not added twice";
    // Covers lines from set-up, unlocking and three runs, each of which handled the password.
    for (const QString& line : h.log) EXPECT_FALSE(line.contains(u"correct horse"_s)) << "a password reached the log";
}

// A password change asks three questions in a row: the current password, the new one, its
// confirmation. Each answer must be given before the next dialog exists, so the order of the
// `answer` calls is the order of the prompts.
TEST(DocumentProtectionScreenTest, ChangeAndRecoverPasswordsThroughThePrompts) {
    ScreenHarness h;
    const QString key = h.setUpThroughWizard(u"correct horse 1"_s);
    h.screen.closeDocumentProtectionRecoveryKeySheet();

    // Two different new passwords: the mismatch text, no change.
    h.screen.changePassword();
    h.expectDialog(u"password"_s, u"Current password"_s);
    h.answer(0, u"correct horse 1"_s);
    h.expectDialog(u"password"_s, u"New password"_s);
    h.answer(0, u"battery staple 2"_s);
    h.expectDialog(u"password"_s, u"Confirm password"_s);
    h.answer(0, u"battery staple 3"_s);
    h.settle();
    // The mismatch is settled between the prompts: no change was started, so the model is not busy
    // and the old password still holds for the next attempt.
    EXPECT_EQ(h.screen.lastError(), u"New password and confirmation do not match."_s);
    EXPECT_FALSE(h.model.documentProtectionBusy());

    // A short one that matches reaches the change, which refuses it.
    h.screen.changePassword();
    h.answer(0, u"correct horse 1"_s);
    h.answer(0, u"short"_s);
    // The confirmation has spaces around it but still matches, because the comparison trims both
    // ends. That gets "short", five characters, as far as the length check.
    h.answer(0, u" short "_s);
    h.settle();
    EXPECT_EQ(h.screen.lastError(), u"New password must be at least 8 characters long."_s);

    // The current password is still the first one, which also shows that the two refused attempts
    // changed nothing.
    h.screen.changePassword();
    h.answer(0, u"correct horse 1"_s);
    h.answer(0, u"battery staple 2"_s);
    h.answer(0, u"battery staple 2"_s);
    h.settle();
    EXPECT_TRUE(h.screen.lastError().isEmpty()) << h.screen.lastError().toStdString();
    EXPECT_EQ(h.screen.statusText(), u"Password changed."_s);

    // Forgotten password: an empty key brings the backup-key dialog back with the reason.
    h.screen.lock();
    // Recovery starts from a locked vault and asks for the backup key in place of the current
    // password.
    h.screen.recoverAccess();
    h.expectDialog(u"backupKey"_s, u"Backup key"_s);
    EXPECT_EQ(h.screen.dialogPlaceholder(), u"XXXXX-XXXXX-XXXXX-XXXXX-XXXXX-XXXXX-XXXXX-XXXXX"_s);
    // The button positions matter to the tests below: 0 uses the key typed, 1 imports a backup
    // file, 2 opens the recovery page and 3 closes the dialog.
    EXPECT_EQ(h.screen.dialogButtons().size(), 4);
    // Spaces alone count as no key. The dialog returns at once, so the user can type again without
    // restarting the recovery.
    h.answer(0, u"   "_s);
    EXPECT_EQ(h.screen.lastError(), u"Please enter your backup key or use web recovery."_s);
    h.expectDialog(u"backupKey"_s, u"Backup key"_s);
    // The key made at set-up still works after the password change, and the space and line break
    // that come with a pasted key are ignored.
    h.answer(0, u" "_s + key + u"\n"_s);
    h.expectDialog(u"password"_s, u"New password"_s);
    EXPECT_EQ(h.screen.dialogMessage(), u"Set a new password."_s);
    h.answer(0, u"fresh start 44"_s);
    h.answer(0, u"fresh start 44"_s);
    h.settle();
    // Recovery leaves the vault open, so the user need not type the new password a third time.
    EXPECT_TRUE(h.screen.unlocked());
    EXPECT_EQ(h.screen.statusText(), u"Access recovered using backup key."_s);

    h.screen.lock();
    h.screen.attemptDocumentProtectionBiometricUnlock();
    // This is the password set by the change above, valid until the recovery replaced it.
    h.answer(0, u"battery staple 2"_s);
    h.settle();
    EXPECT_FALSE(h.screen.unlocked()) << "the replaced password still opens the vault";
    h.screen.attemptDocumentProtectionBiometricUnlock();
    h.answer(0, u"fresh start 44"_s);
    h.settle();
    EXPECT_TRUE(h.screen.unlocked());
}

TEST(DocumentProtectionScreenTest, RecoveryPageOpensOnlyWebAddressesAndTheKeyDialogComesBack) {
    ScreenHarness h;
    // Clears a setting another test or run may have left, so that the built-in address is the one
    // opened.
    SettingsStore::standard().remove(documentProtectionRecoveryURLDefaultsKey);
    h.screen.recoverAccess();
    h.answer(2);
    ASSERT_EQ(h.opened.size(), 1);
    EXPECT_EQ(h.opened.front().toString(), u"https://www.example.org/recover-document-protection.html"_s);
    // The key dialog returns after the page opens, since the user comes back from it with a key to
    // enter. The loop below relies on this and presses button 2 again without a new
    // `recoverAccess`.
    h.expectDialog(u"backupKey"_s, u"Backup key"_s);
    for (const QString& setting : {u"file:///etc/passwd"_s, u"http://example.net/x"_s, u""_s}) {
        SettingsStore::standard().setValue(documentProtectionRecoveryURLDefaultsKey, setting);
        h.answer(2);
        // The count stays at the one page opened before: a refused setting neither opens nor gives
        // way to the built-in page.
        EXPECT_EQ(h.opened.size(), 1) << setting.toStdString();
    }
    // The store is shared by the tests in this process, so the last refused value must not stay
    // behind.
    SettingsStore::standard().remove(documentProtectionRecoveryURLDefaultsKey);
    h.answer(3);
    EXPECT_TRUE(h.screen.dialogKind().isEmpty());
}

// Replacing the configuration of an existing vault takes a confirmation and then its current
// password, even when the import begins from the dialog meant for a forgotten one.
TEST(DocumentProtectionScreenTest, VaultBackupImportOverAConfiguredVaultAsksForItsPassword) {
    ScreenHarness h;
    h.setUpThroughWizard(u"correct horse 1"_s);
    h.screen.closeDocumentProtectionRecoveryKeySheet();
    const QString backup = h.home.filePath(u"vault.vlmrvault.json"_s);
    // The export comes first, as it needs the unlocked vault; the file is then imported over the
    // vault it was taken from.
    h.screen.exportVaultBackup();
    ASSERT_EQ(h.screen.fileDialogKind(), u"saveBackup"_s);
    h.screen.answerFileDialog({QUrl::fromLocalFile(backup)});
    h.settle();
    ASSERT_TRUE(QFileInfo::exists(backup)) << h.screen.lastError().toStdString();

    // From the backup-key dialog: import, refused with a wrong password, then imported.
    h.screen.lock();
    h.screen.recoverAccess();
    h.answer(1);
    ASSERT_EQ(h.screen.fileDialogKind(), u"openBackup"_s);
    h.screen.answerFileDialog({QUrl::fromLocalFile(backup)});
    h.expectDialog(u"confirm"_s, u"Replace vault configuration?"_s);
    // Button 0 agrees to the replacement, but nothing is replaced yet: the password prompt still
    // follows.
    h.answer(0);
    h.expectDialog(u"password"_s, u"Current password"_s);
    h.answer(0, u"not the password"_s);
    h.settle();
    // A failed import reports in a notice of its own, and dismissing it returns to the key dialog
    // where the import began, so another attempt needs no detour.
    h.expectDialog(u"notice"_s, u"Import failed"_s);
    EXPECT_EQ(h.screen.dialogMessage(), u"Incorrect password."_s);
    h.answer(0);
    h.expectDialog(u"backupKey"_s, u"Backup key"_s);
    h.answer(1);
    h.screen.answerFileDialog({QUrl::fromLocalFile(backup)});
    // The second attempt repeats the whole sequence, confirmation included; agreeing once does not
    // carry over to the next import.
    h.answer(0);
    h.answer(0, u"correct horse 1"_s);
    h.settle();
    h.expectDialog(u"notice"_s, u"Web pack imported"_s);
    h.answer(0);
    h.expectDialog(u"backupKey"_s, u"Backup key"_s);
    // A cancelled panel changes nothing and brings the dialog back without a notice.
    h.answer(1);
    h.screen.cancelFileDialog();
    h.expectDialog(u"backupKey"_s, u"Backup key"_s);
    h.answer(3);
    // After a refused, a completed and a cancelled import, the vault still has a configuration.
    EXPECT_TRUE(h.screen.configured());
}

// The first three values are the state put into the model; the last four say which buttons are
// then enabled.
struct EnablementCase {
    const char* name;
    QStringList pending;
    QStringList selected;
    bool busy;
    bool encrypt, decrypt, reveal, remove;
};

class DocumentProtectionEnablementTest : public ::testing::TestWithParam<EnablementCase> {};

TEST_P(DocumentProtectionEnablementTest, ToolbarFollowsQueueSelectionAndBusy) {
    const auto& c = GetParam();
    ScreenHarness h;
    // E counts as encrypted through its suffix in capitals and D as decrypted. The rows are set
    // directly, so the paths need not exist on disk.
    h.model.setDocumentProtectionItems({row(u"E"_s, u"/d/a.txt.VLMRCRYPT"_s), row(u"D"_s, u"/d/b.txt"_s)});
    h.model.setDocumentProtectionPendingPaths(c.pending);
    h.model.setDocumentProtectionSelectedItemIDTexts(StringSet(c.selected.begin(), c.selected.end()));
    h.model.setDocumentProtectionBusy(c.busy);
    EXPECT_EQ(h.screen.encryptEnabled(), c.encrypt);
    EXPECT_EQ(h.screen.decryptEnabled(), c.decrypt);
    EXPECT_EQ(h.screen.revealEnabled(), c.reveal);
    EXPECT_EQ(h.screen.removeEnabled(), c.remove);
    // Adding depends on the busy flag alone, whatever is queued or selected, so it has no column
    // in the table.
    EXPECT_EQ(h.screen.addEnabled(), !c.busy);
    // The flag was raised by hand with no run behind it to lower it, so the test lowers it before
    // the harness goes away.
    h.model.setDocumentProtectionBusy(false);
}

// Encrypting needs a queued path or a selected decrypted item, decrypting a selected encrypted
// one, and removing a decrypted one. While busy only revealing stays on, because it changes no
// file or library entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentProtectionEnablementTest,
    ::testing::Values(EnablementCase{"queueOnly", {u"/d/new.txt"_s}, {}, false, true, false, false, false},
                      EnablementCase{"encryptedSelected", {}, {u"E"_s}, false, false, true, true, false},
                      EnablementCase{"decryptedSelected", {}, {u"D"_s}, false, true, false, true, true},
                      EnablementCase{"busy", {u"/d/new.txt"_s}, {u"E"_s, u"D"_s}, true, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The alert has no life of its own: filling the model's conflict list shows it, and answering it
// empties the list, whichever button is used.
TEST(DocumentProtectionScreenTest, ConflictAlertFollowsTheConflictList) {
    ScreenHarness h;
    // Only the target path is given, the one value that the message and the reveal need here.
    const QVariantList two{QVariantMap{{u"targetPath"_s, u"/d/a.txt"_s}}, QVariantMap{{u"targetPath"_s, u"/d/b.txt"_s}}};
    h.model.setDocumentProtectionConflicts(two);
    EXPECT_TRUE(h.screen.documentProtectionShowConflictAlert());
    EXPECT_EQ(h.screen.conflictMessage(), u"2 conflicts detected. First conflict:\n/d/a.txt\n\nResolve in the file manager then retry."_s);
    h.screen.answerConflictAlert(false);
    EXPECT_FALSE(h.screen.documentProtectionShowConflictAlert());
    EXPECT_TRUE(h.model.documentProtectionConflicts().isEmpty());
    EXPECT_TRUE(h.revealed.isEmpty());
    h.screen.answerConflictAlert(false);  // an empty list changes nothing
    EXPECT_FALSE(h.screen.documentProtectionShowConflictAlert());
    // The same two conflicts as before. They are shown again because the list was emptied in
    // between, so a repeated run with the same result does not pass unnoticed.
    h.model.setDocumentProtectionConflicts(two);
    EXPECT_TRUE(h.screen.documentProtectionShowConflictAlert()) << "a new non-empty list presents it again";
    h.screen.answerConflictAlert(true);
    // All the targets are revealed in list order, although the message names only the first.
    EXPECT_EQ(h.revealed, (QStringList{u"/d/a.txt"_s, u"/d/b.txt"_s}));
    EXPECT_TRUE(h.model.documentProtectionConflicts().isEmpty());
}

// Walks the open set through each change of the visible folders: {A, B}, then {A} by hand, {A}
// with C added, nothing during a search without matches, and {A, B, C} when it ends.
TEST(DocumentProtectionScreenTest, OpenFoldersFollowTheVisibleFoldersAfterTheFirstDisplay) {
    ScreenHarness h;
    h.model.setDocumentProtectionItems({row(u"1"_s, u"/A/x.vlmrcrypt"_s), row(u"2"_s, u"/B/y.vlmrcrypt"_s)});
    EXPECT_EQ(h.screen.documentProtectionExpandedDirectories(), (QStringList{u"/A"_s, u"/B"_s})) << "none open: all open";
    h.screen.setDirectoryExpanded(u"/B"_s, false);
    // B was closed by hand and C is new. Since A is open the set is not empty, so neither of them
    // is opened by the update.
    h.model.setDocumentProtectionItems({row(u"1"_s, u"/A/x.vlmrcrypt"_s), row(u"2"_s, u"/B/y.vlmrcrypt"_s),
                                        row(u"3"_s, u"/C/z.txt"_s)});
    EXPECT_EQ(h.screen.documentProtectionExpandedDirectories(), QStringList{u"/A"_s}) << "a new folder stays closed";
    h.screen.setDocumentProtectionSearch(u"nothing matches"_s);
    EXPECT_TRUE(h.screen.documentProtectionExpandedDirectories().isEmpty());
    EXPECT_TRUE(h.screen.groups().isEmpty());
    h.screen.setDocumentProtectionSearch({});
    // The search had emptied the set, so all visible folders open again, including B, which had
    // been closed by hand.
    EXPECT_EQ(h.screen.documentProtectionExpandedDirectories(), (QStringList{u"/A"_s, u"/B"_s, u"/C"_s}));

    // A screen that first shows a library keeps its stored (closed) state.
    DocumentProtectionScreen later;
    // This screen receives a model that already has items. Its first display is not a change of
    // the visible folders, so the rule that opens everything does not run.
    later.setModel(&h.model);
    EXPECT_TRUE(later.documentProtectionExpandedDirectories().isEmpty());
    const QVariantList groups = later.groups();
    ASSERT_EQ(groups.size(), 3);
    // The group map the view draws from carries the same closed state as the list of open folders.
    EXPECT_FALSE(groups.front().toMap().value(u"expanded"_s).toBool());
}

// The first part encrypts and decrypts a file to get a library item that is plain, the only kind
// that may be removed.
TEST(DocumentProtectionScreenTest, RemoveAndResetAskFirstAndStaleAnswersAreIgnored) {
    ScreenHarness h;
    h.setUpThroughWizard(u"correct horse 1"_s);
    h.screen.closeDocumentProtectionRecoveryKeySheet();
    const QString plain = h.writeFile(u"note.txt"_s, "note");
    h.model.addDocumentProtectionPaths({plain});
    h.screen.encrypt();
    h.answer(0, u"correct horse 1"_s);
    h.settle();
    const QString id = h.itemIdOf(plain + u".vlmrcrypt"_s);
    h.screen.toggleSelection(id);
    h.screen.decrypt();
    h.answer(0, u"correct horse 1"_s);
    h.settle();
    h.screen.toggleSelection(id);  // selected again, now that it is plain

    h.screen.removeFromLibrary();
    h.expectDialog(u"confirm"_s, u"Remove from library?"_s);
    // Each dialog has its own generation number, which an answer must carry. It is kept here to
    // play an answer that arrives after its dialog has gone.
    const int stale = h.screen.dialogGeneration();
    h.answer(1);
    EXPECT_EQ(h.model.documentProtectionItems().size(), 1);
    h.screen.removeFromLibrary();
    // Button 0 would remove the item if it were accepted. The number belongs to the cancelled
    // dialog, so the newer one stays open and the library is unchanged.
    h.screen.answerDialog(stale, 0, {});  // an answer to an older dialog
    h.expectDialog(u"confirm"_s, u"Remove from library?"_s);
    h.answer(0);
    h.settle();
    EXPECT_TRUE(h.model.documentProtectionItems().isEmpty());
    EXPECT_EQ(readAll(plain), QByteArray("note")) << "the file itself stays";

    // Resetting discards the protection, so it asks twice: a confirmation, then the password.
    h.screen.resetProtection();
    h.expectDialog(u"confirm"_s, u"Reset Document Protection?"_s);
    EXPECT_TRUE(h.screen.dialogMessage().contains(u"remove web backup"_s));
    h.answer(0);
    h.expectDialog(u"password"_s, u"Confirm password"_s);
    h.answer(0, u"correct horse 1"_s);
    h.settle();
    EXPECT_FALSE(h.screen.configured());
    // Exactly one of the two lines has text: the status is empty when there is an error and filled
    // when there is none. The test accepts either, but not both or neither.
    EXPECT_EQ(h.screen.statusText().isEmpty(), !h.screen.lastError().isEmpty());
}

// The warning appears even with no vault set up, so the harness alone is enough. Button 0 is the
// action and 1 is Cancel, the order that `answer` relies on in the other tests.
TEST(DocumentProtectionScreenTest, ResetWarningReadsInFrench) {
    ScreenHarness h(true);
    h.screen.resetProtection();
    EXPECT_EQ(h.screen.dialogTitle(), u"Réinitialiser Protection documents ?"_s);
    EXPECT_TRUE(h.screen.dialogMessage().contains(u"effacer la clé de secours web"_s));
    EXPECT_EQ(h.screen.dialogButtons(), (QStringList{u"Réinitialiser"_s, u"Annuler"_s}));
    h.answer(1);
    EXPECT_TRUE(h.screen.dialogKind().isEmpty());
}

TEST(DocumentProtectionScreenTest, AddedPathsSkipTrackedOnesAndImportEncryptedFiles) {
    ScreenHarness h;
    h.setUpThroughWizard(u"correct horse 1"_s);
    h.screen.closeDocumentProtectionRecoveryKeySheet();
    const QString plain = h.writeFile(u"a.txt"_s, "a");
    h.screen.addFiles();
    h.picker->answer(FolderPicker::Outcome::chosen, {plain});
    h.screen.encrypt();
    h.answer(0, u"correct horse 1"_s);
    h.settle();
    const QString encrypted = plain + u".vlmrcrypt"_s;
    ASSERT_TRUE(QFileInfo::exists(encrypted));

    // A second library over the same keys: the encrypted file is imported, not queued; a path it
    // already tracks, a repeat and the vault's own folder are left out.
    const QString other = h.writeFile(u"b.txt"_s, "b");
    // Four entries, one result: the encrypted file is tracked already and comes twice, and b.txt
    // with a trailing slash is the same path as b.txt. Only b.txt is queued.
    h.model.addDocumentProtectionPaths({encrypted, other, other + u"/"_s, encrypted});
    h.settle();
    EXPECT_EQ(h.model.documentProtectionPendingPaths(), QStringList{other});
    EXPECT_EQ(h.model.documentProtectionItems().size(), 1);
    QDir().mkpath(documentProtectionSupportDirectory() + u"/transactions"_s);
    // Encrypting the vault's own folder would lock away the data needed to decrypt, so a path
    // inside it is dropped and the queue stays as it was.
    h.model.addDocumentProtectionPaths({documentProtectionSupportDirectory() + u"/transactions"_s});
    EXPECT_EQ(h.model.documentProtectionPendingPaths(), QStringList{other});

    ScreenHarness fresh;
    fresh.keychain = h.keychain;
    // A new vault with its own support folder but the first one's keychain: its library starts
    // empty, yet the keys for the encrypted file are at hand.
    fresh.model.setVault(std::make_shared<DocumentProtectionVault>(fresh.home.filePath(u"support"_s), fresh.home.filePath(u"legacy"_s),
                                                                   h.keychain));
    // Set by hand in place of an unlock, since this test is about what happens to an added path
    // and not about passwords.
    fresh.model.setDocumentProtectionUnlocked(true);
    fresh.model.addDocumentProtectionPaths({encrypted});
    fresh.settle();
    EXPECT_TRUE(fresh.model.documentProtectionPendingPaths().isEmpty()) << "an encrypted file is not queued for encryption";
    ASSERT_EQ(fresh.model.documentProtectionItems().size(), 1);
    // The file enters the library under its encrypted path at once, without a run or a password
    // dialog.
    EXPECT_EQ(fresh.model.documentProtectionItems().front().toMap().value(u"encryptedPath"_s).toString(), encrypted);
}

TEST(DocumentProtectionScreenTest, ClearedHistoryStaysClearedInTheStoredLibrary) {
    ScreenHarness h;
    h.setUpThroughWizard(u"correct horse 1"_s);
    h.screen.closeDocumentProtectionRecoveryKeySheet();
    // The set-up alone already writes a history entry, so there is something to clear. The ASSERT
    // keeps the test from passing on a history that was empty from the start.
    ASSERT_FALSE(h.screen.historyRows().isEmpty());
    EXPECT_TRUE(h.screen.historyClearEnabled());
    h.screen.clearHistory();
    h.settle();
    EXPECT_TRUE(h.screen.historyRows().isEmpty());
    EXPECT_FALSE(h.screen.historyClearEnabled());
    // A second vault object over the same folders and keychain reads the library back from disk.
    // Had the clearing touched only memory, the old entries would return here.
    DocumentProtectionVault reread(h.home.filePath(u"support"_s), h.home.filePath(u"legacy"_s), h.keychain);
    reread.refresh();
    EXPECT_TRUE(reread.library().history.isEmpty());
}

TEST(DocumentProtectionScreenTest, WithAWebServiceTheWizardRegistersAsPartOfTheSetUp) {
    ScreenHarness h;
    auto client = std::make_shared<FakeWebRecoveryClient>();
    // The client is set before the wizard opens, because the wizard shows the note about the web
    // service only for a model that has one.
    h.model.setWebRecoveryClient(client);
    h.screen.openSetupWizard();
    EXPECT_TRUE(h.screen.webRecoveryNote().startsWith(u"The web service keeps your answers"_s));
    // Makes the next registration fail with this reason, which must reach the wizard's error line
    // unchanged.
    client->failure = u"service down"_s;
    h.setUpThroughWizard(u"correct horse 1"_s);
    h.settle();
    EXPECT_TRUE(h.screen.documentProtectionShowSetupSheet()) << "a failed registration keeps the wizard open";
    EXPECT_EQ(h.screen.documentProtectionSetupError(), u"Web recovery registration failed: service down"_s);
    EXPECT_FALSE(h.screen.documentProtectionSetupBusy());
    // Registration is part of the set-up, so its failure leaves no half-made vault: the user can
    // try again from the same wizard.
    EXPECT_FALSE(h.model.documentProtectionConfigured());

    client->failure.reset();
    const QString key = h.setUpThroughWizard(u"correct horse 1"_s);
    h.settle();
    EXPECT_FALSE(key.isEmpty());
    EXPECT_TRUE(h.screen.documentProtectionShowRecoveryKeySheet());
    // One call for the failed attempt and one for the good one; index 1 is the good one, sent with
    // an answer to each of the three questions.
    ASSERT_EQ(client->calls.size(), 2);
    EXPECT_EQ(client->calls[1].answers.size(), 3);
    EXPECT_TRUE(h.model.documentProtectionWebRecoveryConfigured());
}

// A fresh support folder: the set-up screen imports a vault backup, or a web pack followed by
// the backup key and a new password, without a throwaway vault set up first.
TEST(DocumentProtectionScreenTest, AnUnconfiguredVaultImportsABackupOrAWebPack) {
    const QString password = u"correct horse 1"_s;
    // Declared outside the blocks so that both files outlive the harness that wrote them, whose
    // own folder goes with it.
    QTemporaryDir out;
    const QString backup = out.filePath(u"vault.vlmrvault.json"_s);
    const QString webPack = out.filePath(u"web-pack.vlmrvault.json"_s);
    QString backupKey;
    {
        // The source vault lives in its own block: it is gone before the files are used, so the
        // imports can rest on nothing but the files and the key.
        ScreenHarness source;
        backupKey = source.setUpThroughWizard(password);
        ASSERT_FALSE(backupKey.isEmpty());
        source.screen.closeDocumentProtectionRecoveryKeySheet();
        source.screen.exportVaultBackup();
        ASSERT_EQ(source.screen.fileDialogKind(), u"saveBackup"_s);
        source.screen.answerFileDialog({QUrl::fromLocalFile(backup)});
        source.settle();
        ASSERT_TRUE(QFileInfo::exists(backup)) << source.screen.lastError().toStdString();
        // What the web recovery keeps of this vault.
        const DocumentProtectionVault same(source.home.filePath(u"support"_s), source.home.filePath(u"legacy"_s), source.keychain);
        // The package is written by hand where a user would download it, so no web service is
        // involved.
        ASSERT_TRUE(writeAll(webPack, same.webRecoveryPackage()));
    }

    {
        ScreenHarness fresh;
        fresh.screen.refreshDocumentProtectionOnTabEntry();
        fresh.settle();
        ASSERT_FALSE(fresh.screen.configured());
        // The tab entry opened the wizard for the new vault; the import is a way in without it.
        fresh.screen.closeSetupWizard();
        fresh.screen.importVaultBackup();
        ASSERT_EQ(fresh.screen.fileDialogKind(), u"openBackup"_s);
        fresh.screen.answerFileDialog({QUrl::fromLocalFile(backup)});
        // Checked before `settle`, since a confirmation or a password prompt would have appeared
        // as soon as the file was chosen.
        EXPECT_TRUE(fresh.screen.dialogKind().isEmpty()) << "nothing to replace: no confirmation, no password";
        fresh.settle();
        ASSERT_TRUE(fresh.screen.configured()) << fresh.screen.lastError().toStdString();
        fresh.screen.attemptDocumentProtectionBiometricUnlock();
        // A full backup brings its password with it: the one set on the source vault opens this
        // one.
        fresh.answer(0, password);
        fresh.settle();
        EXPECT_TRUE(fresh.screen.unlocked());
    }

    {
        ScreenHarness fresh(true);
        fresh.settle();
        ASSERT_FALSE(fresh.screen.configured());
        fresh.screen.importWebPack();
        ASSERT_EQ(fresh.screen.fileDialogKind(), u"openBackup"_s);
        fresh.screen.answerFileDialog({QUrl::fromLocalFile(webPack)});
        fresh.settle();
        fresh.expectDialog(u"notice"_s, u"Pack web importé"_s);
        fresh.answer(0);
        fresh.expectDialog(u"backupKey"_s, u"Clé de secours"_s);
        // A web pack is not enough to open the vault. After the notice the backup key is asked
        // for, and then a new password with its confirmation.
        fresh.answer(0, backupKey);
        fresh.expectDialog(u"password"_s, u"Nouveau mot de passe"_s);
        fresh.answer(0, u"another horse 2"_s);
        fresh.expectDialog(u"password"_s, u"Confirmer le mot de passe"_s);
        fresh.answer(0, u"another horse 2"_s);
        fresh.settle();
        EXPECT_TRUE(fresh.screen.configured()) << fresh.screen.lastError().toStdString();
        EXPECT_TRUE(fresh.screen.unlocked());
        // Recovery left the vault unlocked, so it is locked first; only then does the next unlock
        // test the new password.
        fresh.screen.lock();
        fresh.screen.attemptDocumentProtectionBiometricUnlock();
        fresh.answer(0, u"another horse 2"_s);
        fresh.settle();
        EXPECT_TRUE(fresh.screen.unlocked()) << "the new password opens the vault";
    }

    // Over a vault set up here, a web pack is refused with a reason.
    {
        ScreenHarness configured;
        configured.setUpThroughWizard(password);
        configured.screen.closeDocumentProtectionRecoveryKeySheet();
        configured.screen.importWebPack();
        configured.screen.answerFileDialog({QUrl::fromLocalFile(webPack)});
        configured.answer(0);                 // replace
        configured.answer(0, password);       // current password
        configured.settle();
        // The replacement was agreed to and the password was right, so the refusal comes from the
        // pack itself: this vault has a recovery envelope of its own.
        configured.expectDialog(u"notice"_s, u"Import failed"_s);
        EXPECT_EQ(configured.screen.dialogMessage(), u"The vault set up here already keeps its recovery envelope: enter your backup key."_s);
    }
}

// The finished card of a run says whether files failed: all of them, some, or none.
struct RunTitleCase {
    // `good` and `failing` are numbers of files, and `title` is the UTF-8 text expected on the
    // finished card.
    const char* name;
    bool french;
    bool decrypting;
    int good;
    int failing;
    const char* title;
};

class DocumentProtectionRunTitleTest : public ::testing::TestWithParam<RunTitleCase> {};

// Makes real failures, by a means that depends on the direction: an extra hard link stops an
// encryption and a changed byte stops a decryption. In both, the good files go in the same run
// ahead of the failing ones.
TEST_P(DocumentProtectionRunTitleTest, TheFinishedCardSaysWhatHappened) {
    const RunTitleCase& c = GetParam();
    const QString password = u"correct horse 1"_s;
    SettingsStore::standard().setString(appLanguageDefaultsKey, c.french ? u"french"_s : u"english"_s);
    ScreenHarness h(c.french);
    h.setUpThroughWizard(password);
    h.screen.closeDocumentProtectionRecoveryKeySheet();
    QStringList good, failing;
    for (int i = 0; i < c.good; ++i) good.append(h.writeFile(u"good%1.txt"_s.arg(i), "plain"));
    for (int i = 0; i < c.failing; ++i) failing.append(h.writeFile(u"failing%1.txt"_s.arg(i), "plain"));
    if (!c.decrypting) {
        // A file with other names (hard links) is refused.
        for (const QString& path : failing) ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(path + u".other"_s).constData()), 0);
    } else {
        // A decryption needs encrypted files first, so all of them, the ones meant to fail
        // included, are encrypted in a run that should succeed.
        h.model.enqueueDocumentProtectionPendingPaths(good + failing);
        h.screen.encrypt();
        h.answer(0, password);
        h.settle();
        // Dismisses the card of this preparatory run, so the finished card examined below can only
        // be that of the decryption.
        h.screen.dismissOperation();
        // A damaged encrypted file does not decrypt: one byte of its last tag changed.
        for (const QString& path : failing) {
            QByteArray bytes = readAll(path + u".vlmrcrypt"_s);
            // Guards the index `size() - 5` used next.
            ASSERT_GT(bytes.size(), 8);
            // Flipping one bit with XOR changes the byte whatever its value, where writing a fixed
            // value might leave it as it was. The length stays the same, so the file fails on its
            // content and not on its size.
            bytes[bytes.size() - 5] = char(bytes[bytes.size() - 5] ^ 0x01);
            ASSERT_TRUE(writeAll(path + u".vlmrcrypt"_s, bytes));
        }
        StringSet all;
        // The ids are read after the damage; the path, and so the entry, is the same as before.
        for (const QString& path : good + failing) all.insert(h.itemIdOf(path + u".vlmrcrypt"_s));
        h.model.setDocumentProtectionSelectedItemIDTexts(all);
    }
    if (c.decrypting) h.screen.decrypt();
    else {
        h.model.enqueueDocumentProtectionPendingPaths(good + failing);
        h.screen.encrypt();
    }
    h.answer(0, password);
    h.settle();
    // Put back before the last ASSERT, which would leave the function on failure and pass French
    // on to later tests. The French titles below no longer depend on this setting.
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    ASSERT_TRUE(h.screen.operationCompleted());
    EXPECT_EQ(h.screen.operationTitle(), QString::fromUtf8(c.title));
    // One failing file is enough to make the run unsuccessful, even when the others went through.
    EXPECT_EQ(h.screen.operationSucceeded(), c.failing == 0);
}

// No good file gives "failed"; one or two good ones beside a failing one give "completed with
// failures"; no failing one gives plain completion. Each direction has its own wording.
INSTANTIATE_TEST_SUITE_P(
    Runs, DocumentProtectionRunTitleTest,
    ::testing::Values(RunTitleCase{"encryptionAllFailed", false, false, 0, 1, "Encryption failed"},
                      RunTitleCase{"encryptionAllFailedFrench", true, false, 0, 1, "Échec du chiffrement"},
                      RunTitleCase{"encryptionSomeFailed", false, false, 1, 1, "Encryption completed with failures"},
                      RunTitleCase{"encryptionSomeFailedFrench", true, false, 2, 1, "Chiffrement terminé avec des échecs"},
                      RunTitleCase{"encryptionCompleted", false, false, 2, 0, "Encryption completed"},
                      RunTitleCase{"decryptionAllFailed", false, true, 0, 1, "Decryption failed"},
                      RunTitleCase{"decryptionSomeFailedFrench", true, true, 1, 1, "Déchiffrement terminé avec des échecs"},
                      RunTitleCase{"decryptionCompletedFrench", true, true, 1, 0, "Déchiffrement terminé"}),
    [](const auto& info) { return std::string(info.param.name); });

// "Add" asks the desktop's chooser for several files or folders; where none answers, files go to
// the application's own chooser (several at once) and a folder to the toolkit's panel, which
// takes one and says so. In both languages.
class DocumentProtectionAddChooserTest : public ::testing::TestWithParam<bool> {
protected:
    // The flags are set directly because adding needs a vault that looks set up and unlocked, not
    // one that can encrypt.
    DocumentProtectionAddChooserTest() {
        h.model.setDocumentProtectionConfigured(true);
        h.model.setDocumentProtectionUnlocked(true);
    }
    // French comes first in the arguments, while the parameter is true for French.
    QString pick(const QString& french, const QString& english) const { return GetParam() ? french : english; }
    ScreenHarness h{GetParam()};
};

TEST_P(DocumentProtectionAddChooserTest, TheDesktopsChooserIsAskedForSeveralFilesOrFolders) {
    const QString a = h.writeFile(u"a.txt"_s, "a");
    const QString b = h.writeFile(u"b.txt"_s, "b");
    h.screen.addFiles();
    ASSERT_EQ(h.picker->requests.size(), 1);
    // Copied, because the list of requests grows with the next one and a reference into it could
    // dangle.
    const FolderPicker::Request files = h.picker->requests.last();
    EXPECT_TRUE(files.files);
    EXPECT_TRUE(files.multiple);
    EXPECT_EQ(files.title, pick(u"Sélectionnez des fichiers à chiffrer ou des fichiers .vlmrcrypt à importer."_s,
                                u"Select files to encrypt or .vlmrcrypt files to import."_s));
    EXPECT_EQ(files.acceptLabel, pick(u"Ajouter"_s, u"Add"_s));
    EXPECT_TRUE(h.screen.fileDialogKind().isEmpty()) << "no panel of the view's while the desktop asks";
    h.screen.addFolder();
    h.screen.addFiles();
    // The two further commands are dropped, not queued: nothing pops up after the first chooser is
    // answered.
    EXPECT_EQ(h.picker->requests.size(), 1) << "one chooser at a time";
    h.picker->answer(FolderPicker::Outcome::chosen, {a, b});
    h.settle();
    EXPECT_EQ(h.model.documentProtectionPendingPaths(), (QStringList{a, b}));
    EXPECT_TRUE(h.screen.fileDialogKind().isEmpty());
    EXPECT_FALSE(h.screen.fileChooser()->isOpen());

    // Cancelled: nothing more, and "Add" asks again.
    h.screen.addFolder();
    // A cancelled chooser must free the way for the next one, or "Add" would stay dead after the
    // first cancel.
    ASSERT_EQ(h.picker->requests.size(), 2);
    const FolderPicker::Request folders = h.picker->requests.last();
    EXPECT_FALSE(folders.files);
    EXPECT_TRUE(folders.multiple);
    EXPECT_EQ(folders.title, pick(u"Sélectionnez un ou plusieurs dossiers. Tous les fichiers seront chiffrés récursivement."_s,
                                  u"Select one or more folders. All files will be encrypted recursively."_s));
    h.picker->answer(FolderPicker::Outcome::cancelled);
    EXPECT_TRUE(h.screen.fileDialogKind().isEmpty());
    // Writing a file creates its folder, and the path of that folder is what the chooser returns.
    const QString folder = QFileInfo(h.writeFile(u"Taxes/return.txt"_s, "r")).absolutePath();
    h.screen.addFolder();
    EXPECT_EQ(h.picker->requests.size(), 3);
    h.picker->answer(FolderPicker::Outcome::chosen, {folder});
    h.settle();
    // Each answer is appended to the queue, so the files chosen earlier stay ahead of the folder.
    EXPECT_EQ(h.model.documentProtectionPendingPaths(), (QStringList{a, b, folder}));
}

TEST_P(DocumentProtectionAddChooserTest, WithoutADesktopChooserFilesGoToTheOwnChooserAndAFolderToThePanel) {
    // The files are put in the home folder because the application's chooser opens there. They are
    // outside the harness's own folders, so the test deletes them itself at the end.
    const QString first = QDir::home().filePath(u"vault-add-first.txt"_s);
    const QString second = QDir::home().filePath(u"vault-add-second.txt"_s);
    for (const QString& path : {first, second}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    h.screen.addFiles();
    h.picker->answer(FolderPicker::Outcome::unavailable);
    EXPECT_EQ(h.screen.fileDialogKind(), u"openFiles"_s);
    // One chooser object serves every opening, so this reference stays good for the whole test and
    // shows the state after each close.
    MultiFileChooser& own = *h.screen.fileChooser();
    ASSERT_TRUE(own.isOpen());
    EXPECT_EQ(own.title(), pick(u"Sélectionnez des fichiers à chiffrer ou des fichiers .vlmrcrypt à importer."_s,
                                u"Select files to encrypt or .vlmrcrypt files to import."_s));
    EXPECT_EQ(own.folder(), QDir::homePath());
    EXPECT_EQ(own.acceptLabel(), pick(u"Ouvrir"_s, u"Open"_s)) << "in the screen's language";
    ASSERT_TRUE(own.waitForListing());  // read off the main thread
    // Toggled in reverse, so the queue shows that files are added in the order of selection and
    // not in the order of the listing.
    own.toggle(second);
    own.toggle(first);
    own.accept();
    h.settle();
    EXPECT_TRUE(h.screen.fileDialogKind().isEmpty());
    EXPECT_EQ(h.model.documentProtectionPendingPaths(), (QStringList{second, first}));

    // Cancelled, then closed by the tab going away: nothing more is added.
    h.screen.addFiles();
    h.picker->answer(FolderPicker::Outcome::unavailable);
    ASSERT_TRUE(own.isOpen());
    own.cancel();
    EXPECT_TRUE(h.screen.fileDialogKind().isEmpty());
    h.screen.addFiles();
    h.picker->answer(FolderPicker::Outcome::unavailable);
    ASSERT_TRUE(own.isOpen());
    ASSERT_TRUE(own.waitForListing());
    // A file is selected but not accepted when the tab goes away; closing the chooser must not
    // count as accepting it.
    own.toggle(first);
    h.screen.documentProtectionTabDisappeared();
    EXPECT_FALSE(own.isOpen());
    EXPECT_TRUE(h.screen.fileDialogKind().isEmpty());
    // A desktop chooser's answer arriving after the tab went is dropped.
    h.screen.addFiles();
    h.screen.documentProtectionTabDisappeared();
    // The desktop's chooser cannot be closed from here, so its answer may still come. The file
    // exists and would be queued if the request were still held.
    h.picker->answer(FolderPicker::Outcome::chosen, {h.writeFile(u"late.txt"_s, "late")});
    h.settle();
    EXPECT_EQ(h.model.documentProtectionPendingPaths(), (QStringList{second, first}));

    // A folder: the toolkit's panel takes one, and its title says so.
    h.screen.addFolder();
    // The abandoned request did not block the new one: the answer now belongs to the folder
    // request.
    h.picker->answer(FolderPicker::Outcome::unavailable);
    EXPECT_EQ(h.screen.fileDialogKind(), u"openFolder"_s);
    // The application's own chooser serves files only, so it stays closed while the panel asks for
    // a folder.
    EXPECT_FALSE(own.isOpen());
    EXPECT_EQ(h.screen.fileDialogTitle(), pick(u"Sélectionnez un dossier. Tous ses fichiers seront chiffrés récursivement."_s,
                                               u"Select a folder. All its files will be encrypted recursively."_s));
    const QString folder = QFileInfo(h.writeFile(u"Taxes/return.txt"_s, "r")).absolutePath();
    h.screen.answerFileDialog({QUrl::fromLocalFile(folder)});
    h.settle();
    EXPECT_EQ(h.model.documentProtectionPendingPaths(), (QStringList{second, first, folder}));
    for (const QString& path : {first, second}) QFile::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Languages, DocumentProtectionAddChooserTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("French") : std::string("English"); });
