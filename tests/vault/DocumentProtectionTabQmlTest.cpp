// The vault tab drawn offscreen on a real model and screen state, in French and English: the
// first-run screen and wizard, the recovery key sheet, the locked screen with an error, the
// unlocked library as a list and a grid with its queue, the dialogs, the history sheet and the
// conflict alert. Any QML warning fails. With VELMORAS_SHOTS_DIR set, each state is saved there.
#include "tests/support/QmlTestHelper.h"
#include "tests/vault/DocumentProtectionScreenTestSupport.h"
#include "tests/vault/VaultTabView.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;
using namespace velmoras::vaulttest;

namespace {

// Each test runs once per language, with true meaning French. A test changes the model or the
// screen state, lets the QML catch up with settle(), then finds items by object name and compares
// what they show. Clicks go the other way: they are sent to QML items and checked on the screen or
// model.
class DocumentProtectionTabQmlTest : public ::testing::TestWithParam<bool> {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on a loaded
    // view.
    void SetUp() override {
        ASSERT_TRUE(view.load(h.screen));
        settle();
    }
    // Applies the vault's last outcomes while the view and the screen still exist.
    void TearDown() override { h.settle(); }

    bool fr() const { return GetParam(); }
    // Gives the text for the running language. Both literals are read as UTF-8, which the French
    // accents need.
    QString pick(const char* french, const char* english) const { return QString::fromUtf8(fr() ? french : english); }
    // Lets bindings and drawing catch up, but does not wait for the vault's worker. When a click
    // starts vault work, h.settle() has to come first and this one after it.
    static void settle() { QmlTestHelper::processEvents(80); }
    QString textOf(const QString& name) const { return textOfObject(root.get(), name); }
    bool shown(const QString& name) const { return isObjectShown(root.get(), name); }
    bool enabled(const QString& name) const { return isObjectEnabled(root.get(), name); }
    // Counts the visible items with this name. Rows made from one delegate share their name, so a
    // search for a single object could not tell two rows from three.
    int count(const QString& name) const {
        int n = 0;
        collect(window->contentItem(), name, n);
        return n;
    }
    // Walks the visual tree through childItems(). A child of a hidden item also reports itself as
    // not visible, so rows in a hidden part are not counted.
    static void collect(QQuickItem* item, const QString& name, int& n) {
        if (item->objectName() == name && item->isVisible()) ++n;
        for (QQuickItem* child : item->childItems()) collect(child, name, n);
    }
    void shot(const QString& state) const { view.shot(state, fr()); }
    // Fills the model directly, without a vault or files on disk. E and P carry the encrypted
    // ending and D does not; E and D share the Taxes folder while P is in Photos, which gives two
    // groups and three rows.
    void unlockedLibrary() {
        h.model.setDocumentProtectionConfigured(true);
        h.model.setDocumentProtectionUnlocked(true);
        const double seen = 700'000'000;
        h.model.setDocumentProtectionItems(
            {QVariantMap{{u"id"_s, u"E"_s}, {u"kind"_s, u"file"_s}, {u"encryptedPath"_s, u"/home/u/Taxes/return.txt.vlmrcrypt"_s}, {u"lastSeenAt"_s, seen}},
             QVariantMap{{u"id"_s, u"D"_s}, {u"kind"_s, u"file"_s}, {u"encryptedPath"_s, u"/home/u/Taxes/bank.csv"_s}, {u"lastSeenAt"_s, seen}},
             QVariantMap{{u"id"_s, u"P"_s}, {u"kind"_s, u"file"_s}, {u"encryptedPath"_s, u"/home/u/Photos/beach.jpg.vlmrcrypt"_s}, {u"lastSeenAt"_s, seen}}});
        settle();
    }

    // Declared before the view, so the QML is destroyed first and never outlives the screen state
    // it is bound to.
    ScreenHarness h{GetParam()};
    VaultTabView view;
    // References, not copies: they show what load() puts into the view later. The view must stay
    // declared above them.
    std::unique_ptr<QObject>& root = view.root;
    QQuickWindow*& window = view.window;
};

}  // namespace

TEST_P(DocumentProtectionTabQmlTest, FirstRunShowsTheMandatorySetupAndTheWizard) {
    EXPECT_EQ(textOf(u"documentProtectionTitle"_s), pick("Protection documents", "Document Protection"));
    EXPECT_EQ(textOf(u"lockedTitle"_s), pick("Module verrouillé", "Module locked"));
    // Only the start is compared, so the rest of the sentence can change without breaking the
    // test.
    EXPECT_TRUE(textOf(u"lockedSubtitle"_s).startsWith(pick("Initialisation obligatoire", "Mandatory setup")));
    EXPECT_TRUE(shown(u"initializeNowButton"_s));
    // The imports the note names are offered without a vault set up first.
    EXPECT_TRUE(shown(u"importVaultBackupButton"_s));
    EXPECT_EQ(textOf(u"importVaultBackupButton"_s), pick("Importer sauvegarde coffre", "Import vault backup"));
    EXPECT_TRUE(enabled(u"importVaultBackupButton"_s));
    EXPECT_TRUE(shown(u"importWebPackButton"_s));
    EXPECT_EQ(textOf(u"importWebPackButton"_s), pick("Importer pack web", "Import web pack"));
    // Emits the button's signal directly, with no mouse involved. That works on a hidden or
    // disabled button too, which is why visibility and state are checked separately.
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"importVaultBackupButton"_s), "clicked");
    EXPECT_EQ(h.screen.fileDialogKind(), u"openBackup"_s);
    // Both buttons open the same kind of panel, so the first is cancelled; otherwise the next
    // check could pass on what the first one left.
    h.screen.cancelFileDialog();
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"importWebPackButton"_s), "clicked");
    EXPECT_EQ(h.screen.fileDialogKind(), u"openBackup"_s);
    h.screen.cancelFileDialog();
    EXPECT_TRUE(h.screen.dialogKind().isEmpty()) << "a cancelled panel says nothing";
    EXPECT_FALSE(shown(u"unlockButton"_s));
    EXPECT_FALSE(shown(u"lockedError"_s));
    EXPECT_TRUE(enabled(u"documentProtectionHistoryButton"_s));
    shot(u"first-run"_s);

    QMetaObject::invokeMethod(findByObjectName(root.get(), u"initializeNowButton"_s), "clicked");
    settle();
    EXPECT_TRUE(h.screen.documentProtectionShowSetupSheet());
    EXPECT_EQ(textOf(u"wizardTitle"_s), pick("Assistant Protection documents", "Document Protection wizard"));
    EXPECT_TRUE(textOf(u"webRecoveryNote"_s).startsWith(pick("Aucun secours web n'est enregistré", "No web recovery is registered")));
    EXPECT_EQ(textOf(u"wizardSubmitButton"_s), pick("Initialiser et enregistrer", "Initialize and register"));
    // Off while the passwords and answers are empty; the same button is checked again once all
    // five fields are filled.
    EXPECT_FALSE(enabled(u"wizardSubmitButton"_s));
    EXPECT_EQ(textOf(u"selectedQuestionsText"_s),
              pick("Questions sélectionnées: Le nom de mon premier animal, Le nom de jeune fille de ma mère, Le nom de ma rue d'enfance",
                   "Selected questions: Name of my first pet, My mother's maiden name, Name of my childhood street"));
    QObject* password = findByObjectName(root.get(), u"setupPasswordField"_s);
    ASSERT_NE(password, nullptr);
    // In QML's TextInput, echo mode 2 is Password and 0 is Normal.
    EXPECT_EQ(password->property("echoMode").toInt(), 2) << "masked until Show password";
    // Typed into the screen state rather than the fields. Reading the field's text below then
    // proves that the binding from state to field works.
    h.screen.setDocumentProtectionSetupPassword(u"correct horse 1"_s);
    h.screen.setDocumentProtectionSetupConfirm(u"correct horse 1"_s);
    h.screen.setDocumentProtectionSetupAnswer1(u"Rex"_s);
    h.screen.setDocumentProtectionSetupAnswer2(u"Martin"_s);
    h.screen.setDocumentProtectionSetupAnswer3(u"Elm"_s);
    h.screen.setDocumentProtectionSetupShowPasswords(true);
    settle();
    EXPECT_EQ(password->property("echoMode").toInt(), 0);
    EXPECT_EQ(password->property("text").toString(), u"correct horse 1"_s);
    EXPECT_TRUE(enabled(u"wizardSubmitButton"_s));
    shot(u"wizard"_s);

    QMetaObject::invokeMethod(findByObjectName(root.get(), u"wizardSubmitButton"_s), "clicked");
    // First the worker has to finish making the vault, then the QML has to draw the sheet; the
    // other way round the sheet might not be there yet.
    h.settle();
    settle();
    EXPECT_TRUE(h.screen.documentProtectionShowRecoveryKeySheet());
    EXPECT_EQ(textOf(u"recoveryKeyTitle"_s), pick("Initialisation terminée", "Initialization complete"));
    // Eight groups of five characters joined by seven hyphens: 8 × 5 + 7 = 47.
    EXPECT_EQ(findByObjectName(root.get(), u"recoveryKeyText"_s)->property("text").toString().size(), 47);
    EXPECT_EQ(textOf(u"recoveryKeyDoneButton"_s), pick("Terminé", "Done"));
    EXPECT_TRUE(shown(u"documentProtectionUnlockedLibrary"_s)) << "behind the sheet the library is open";
    shot(u"recovery-key"_s);
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"recoveryKeyDoneButton"_s), "clicked");
    settle();
    // Closing the sheet must also clear the key from the screen state, not just hide it.
    EXPECT_TRUE(h.screen.documentProtectionGeneratedRecoveryKey().isEmpty());
}

TEST_P(DocumentProtectionTabQmlTest, LockedVaultOffersUnlockAndShowsTheLastError) {
    // Configured but not unlocked is enough for the locked view; no vault has been set up behind
    // it.
    h.model.setDocumentProtectionConfigured(true);
    h.model.setDocumentProtectionLastError(pick("Mot de passe incorrect.", "Incorrect password."));
    settle();
    EXPECT_TRUE(textOf(u"lockedSubtitle"_s).startsWith(pick("Entrez votre mot de passe", "Enter your password")));
    EXPECT_EQ(textOf(u"unlockButton"_s), pick("Déverrouiller", "Unlock"));
    EXPECT_EQ(textOf(u"forgotPasswordButton"_s), pick("J'ai oublié le mot de passe", "I forgot my password"));
    // Set-up and the two imports belong to the first run and must be gone once a vault is
    // configured.
    EXPECT_FALSE(shown(u"initializeNowButton"_s));
    EXPECT_FALSE(shown(u"importVaultBackupButton"_s));
    EXPECT_FALSE(shown(u"importWebPackButton"_s));
    EXPECT_TRUE(shown(u"lockedError"_s));
    EXPECT_EQ(textOf(u"errorText"_s), pick("Mot de passe incorrect.", "Incorrect password."));
    // No fingerprint check on this desktop: said before the user acts.
    EXPECT_TRUE(shown(u"touchIDUnavailableNote"_s));
    EXPECT_EQ(textOf(u"touchIDUnavailableNote"_s),
              pick("Touch ID n'est pas disponible sur cet ordinateur : déverrouillez avec votre mot de passe.",
                   "Touch ID is not available on this computer: unlock with your password."));
    shot(u"locked"_s);

    QMetaObject::invokeMethod(findByObjectName(root.get(), u"forgotPasswordButton"_s), "clicked");
    settle();
    EXPECT_EQ(textOf(u"dialogTitle"_s), pick("Clé de secours", "Backup key"));
    QObject* field = findByObjectName(root.get(), u"dialogField"_s);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("placeholderText").toString(), u"XXXXX-XXXXX-XXXXX-XXXXX-XXXXX-XXXXX-XXXXX-XXXXX"_s);
    // The backup key stays readable while it is typed, unlike the password in the unlock dialog
    // below.
    EXPECT_EQ(field->property("echoMode").toInt(), 0);
    EXPECT_EQ(textOf(u"dialogButton1"_s), pick("Importer pack web", "Import web pack"));
    EXPECT_EQ(textOf(u"dialogButton2"_s), pick("Récupérer via le web", "Recover from web"));
    shot(u"backup-key"_s);
    // Buttons 1 and 2 lead on to the web routes; button 3 closes the dialog with nothing further.
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"dialogButton3"_s), "clicked");
    settle();
    EXPECT_TRUE(h.screen.dialogKind().isEmpty());

    QMetaObject::invokeMethod(findByObjectName(root.get(), u"unlockButton"_s), "clicked");
    settle();
    EXPECT_EQ(textOf(u"dialogTitle"_s), pick("Déverrouiller Protection documents", "Unlock Document Protection"));
    EXPECT_EQ(findByObjectName(root.get(), u"dialogField"_s)->property("echoMode").toInt(), 2) << "a password is masked";
    EXPECT_EQ(textOf(u"dialogButton0"_s), pick("Confirmer", "Confirm"));
    shot(u"unlock-prompt"_s);
}

TEST_P(DocumentProtectionTabQmlTest, UnlockedLibraryListGridAndQueue) {
    unlockedLibrary();
    EXPECT_TRUE(shown(u"documentProtectionToolbar"_s));
    EXPECT_EQ(textOf(u"encryptButton"_s), pick("Chiffrer", "Encrypt"));
    // With nothing queued and nothing selected, there is no file for these three buttons to act
    // on.
    EXPECT_FALSE(enabled(u"encryptButton"_s));
    EXPECT_FALSE(enabled(u"decryptButton"_s));
    EXPECT_FALSE(enabled(u"revealButton"_s));
    EXPECT_EQ(textOf(u"revealButton"_s), pick("Voir dans le gestionnaire de fichiers", "Reveal in file manager"))
        << "this desktop has no Finder";
    EXPECT_TRUE(enabled(u"securityMenuButton"_s));
    EXPECT_TRUE(enabled(u"lockButton"_s));
    // Taxes and Photos, the two parent folders of the three items.
    EXPECT_EQ(count(u"folderGroup"_s), 2);
    EXPECT_EQ(count(u"libraryRow"_s), 3) << "every folder opens when the library first fills";

    // Selecting the encrypted E turns "Decrypt" on, and the queue turns "Encrypt" on. "Remove"
    // stays off for E, whereas the remove test below finds it on for the plain D.
    h.model.setDocumentProtectionSelectedItemIDTexts({u"E"_s});
    h.model.setDocumentProtectionPendingPaths({u"/home/u/new.txt"_s, u"/home/u/Folder"_s});
    settle();
    EXPECT_TRUE(enabled(u"decryptButton"_s));
    EXPECT_TRUE(enabled(u"encryptButton"_s));
    EXPECT_FALSE(enabled(u"removeButton"_s));
    EXPECT_EQ(textOf(u"pendingCountText"_s), pick("2 élément(s) en attente de chiffrement.", "2 item(s) pending encryption."));
    EXPECT_EQ(count(u"pendingRow"_s), 2);
    // Several rows carry this name and textOf() reads one of them. Which one depends on the order
    // of the groups, so either status is accepted.
    const QStringList statuses{pick("Verrouillé", "Locked"), pick("Déverrouillé", "Unlocked")};
    EXPECT_TRUE(statuses.contains(textOf(u"libraryRowStatus"_s)));
    shot(u"list"_s);

    h.screen.setDocumentProtectionSearch(u"beach"_s);
    settle();
    EXPECT_EQ(count(u"libraryRow"_s), 1);
    EXPECT_EQ(textOf(u"libraryRowName"_s), u"beach.jpg.vlmrcrypt"_s);
    // Cleared before the layout changes, since the filter would otherwise leave one tile instead
    // of three.
    h.screen.setDocumentProtectionSearch({});
    h.screen.setDocumentProtectionLibraryLayout(u"grid"_s);
    settle();
    EXPECT_EQ(count(u"libraryTile"_s), 3) << "tiles show every group, open or not";
    EXPECT_EQ(count(u"libraryRow"_s), 0);
    shot(u"grid"_s);

    // An error and then a status are set in turn, and each must bring up its own banner with the
    // other one hidden. The error is cleared before the status is set.
    h.model.setDocumentProtectionLastError(pick("Module verrouillé.", "Module is locked."));
    settle();
    EXPECT_TRUE(shown(u"documentProtectionErrorBanner"_s));
    EXPECT_FALSE(shown(u"documentProtectionStatusBanner"_s));
    h.model.setDocumentProtectionLastError({});
    h.model.setDocumentProtectionStatusText(pick("Mot de passe modifié.", "Password changed."));
    settle();
    EXPECT_FALSE(shown(u"documentProtectionErrorBanner"_s));
    EXPECT_TRUE(shown(u"documentProtectionStatusBanner"_s));
}

// Without a desktop chooser, "Add" files opens the application's own chooser over the tab; the
// two files ticked there both join the queue. A folder goes to the toolkit's panel, whose title
// promises one.
TEST_P(DocumentProtectionTabQmlTest, WithoutADesktopChooserTheOwnChooserAddsSeveralFiles) {
    // Created before the chooser opens, because its rows come from reading the folder on disk,
    // here the home folder.
    const QStringList files{QDir::home().filePath(u"vault-one.txt"_s), QDir::home().filePath(u"vault-two.txt"_s)};
    for (const QString& path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    unlockedLibrary();
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"addFilesButton"_s), "clicked");
    // The desktop's chooser is always asked first. The recorded request shows what it was asked
    // for: files, and more than one.
    ASSERT_TRUE(h.picker->isOpen());
    EXPECT_TRUE(h.picker->requests.last().files);
    EXPECT_TRUE(h.picker->requests.last().multiple);
    // "Unavailable" means the desktop has no chooser, which is what makes the screen fall back to
    // its own.
    h.picker->answer(FolderPicker::Outcome::unavailable);
    ASSERT_TRUE(h.screen.fileChooser()->waitForListing());  // the folder is read off the main thread
    settle();
    ASSERT_TRUE(shown(u"fileChooserTitle"_s));
    EXPECT_EQ(textOf(u"fileChooserTitle"_s), pick("Sélectionnez des fichiers à chiffrer ou des fichiers .vlmrcrypt à importer.",
                                                  "Select files to encrypt or .vlmrcrypt files to import."));
    EXPECT_EQ(textOf(u"fileChooserOpenButton"_s), pick("Ouvrir", "Open"));
    EXPECT_EQ(textOf(u"fileChooserCancelButton"_s), pick("Annuler", "Cancel"));
    // Each click ticks one row and must leave the other ticked. The short pass in between lets the
    // first tick take effect.
    for (const QString& name : {u"fileChooserRow_vault-one.txt"_s, u"fileChooserRow_vault-two.txt"_s}) {
        QObject* row = findByObjectName(root.get(), name);
        ASSERT_NE(row, nullptr) << name.toStdString();
        QMetaObject::invokeMethod(row, "clicked");
        QmlTestHelper::processEvents(20);
    }
    shot(u"own-files-chooser"_s);
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"fileChooserOpenButton"_s), "clicked");
    h.settle();
    settle();
    EXPECT_FALSE(shown(u"fileChooserTitle"_s));
    // The application's chooser was used, so no toolkit panel may have been requested as well.
    EXPECT_TRUE(h.screen.fileDialogKind().isEmpty());
    // The order is compared too: vault-one comes before vault-two.
    EXPECT_EQ(h.model.documentProtectionPendingPaths(), files);
    EXPECT_EQ(count(u"pendingRow"_s), 2);

    QMetaObject::invokeMethod(findByObjectName(root.get(), u"addFolderButton"_s), "clicked");
    ASSERT_TRUE(h.picker->isOpen());
    EXPECT_FALSE(h.picker->requests.last().files);
    EXPECT_TRUE(h.picker->requests.last().multiple);
    // The same outcome as for files, but a folder request falls back to the toolkit's panel
    // instead of the application's chooser.
    h.picker->answer(FolderPicker::Outcome::unavailable);
    settle();
    EXPECT_FALSE(shown(u"fileChooserTitle"_s)) << "folders are the toolkit's panel";
    QObject* folderDialog = findByObjectName(root.get(), u"documentProtectionFolderDialog"_s);
    ASSERT_NE(folderDialog, nullptr);
    EXPECT_EQ(folderDialog->property("title").toString(),
              pick("Sélectionnez un dossier. Tous ses fichiers seront chiffrés récursivement.",
                   "Select a folder. All its files will be encrypted recursively."));
    // Closes the panel, so none is left open when the view is taken down.
    h.screen.cancelFileDialog();
    settle();
    // These lie in the home folder, outside the harness's temporary one, so nothing else would
    // remove them.
    for (const QString& path : files) QFile::remove(path);
}

TEST_P(DocumentProtectionTabQmlTest, HistorySheetEmptyThenListed) {
    h.screen.setDocumentProtectionShowHistorySheet(true);
    settle();
    EXPECT_EQ(textOf(u"historyTitle"_s), pick("Historique Protection documents", "Document Protection history"));
    EXPECT_TRUE(shown(u"historyEmpty"_s));
    EXPECT_EQ(textOf(u"historyEmptyText"_s), pick("Aucun historique pour le moment.", "No history yet."));
    // There is nothing to clear yet; the button comes on with the first entry below.
    EXPECT_FALSE(enabled(u"historyClearButton"_s));
    shot(u"history-empty"_s);
    // Set on the model while the sheet is open, so the list has to replace the empty note without
    // being reopened.
    h.model.setDocumentProtectionHistory({QVariantMap{{u"id"_s, u"1"_s}, {u"date"_s, 700'000'000.0}, {u"path"_s, u"/home/u/a.txt"_s},
                                                      {u"success"_s, true}, {u"message"_s, pick("Fichier chiffré.", "File encrypted.")}}});
    settle();
    EXPECT_FALSE(shown(u"historyEmpty"_s));
    EXPECT_EQ(count(u"historyRow"_s), 1);
    EXPECT_TRUE(enabled(u"historyClearButton"_s));
    shot(u"history"_s);
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"historyCloseButton"_s), "clicked");
    settle();
    // The close button must reset the screen's flag, or the state would still say that the sheet
    // is open.
    EXPECT_FALSE(h.screen.documentProtectionShowHistorySheet());
}

TEST_P(DocumentProtectionTabQmlTest, ALongHistoryLineWrapsInsideTheSheet) {
    // A refused hard-linked folder: its reason and path are longer than the sheet is wide.
    const QString folder = u"/home/u/Documents/Archives/2024/Comptabilité/Déclarations trimestrielles et annexes/Liens physiques"_s;
    const QString reason = pick("Ce fichier a d'autres noms (liens physiques) : sa copie en clair resterait lisible sous ces noms. "
                                "Retirez les autres noms puis relancez le chiffrement du dossier.",
                                "This file has other names (hard links): its plain copy would stay readable under them. "
                                "Remove the other names, then encrypt the folder again.");
    // The path is the long folder twice over, so it is sure to need more than one line.
    h.model.setDocumentProtectionHistory({QVariantMap{{u"id"_s, u"1"_s}, {u"date"_s, 700'000'000.0}, {u"path"_s, QString(folder + u"/"_s + folder)},
                                                      {u"success"_s, false}, {u"message"_s, reason}}});
    h.screen.setDocumentProtectionShowHistorySheet(true);
    settle();
    ASSERT_EQ(count(u"historyRow"_s), 1);
    auto* list = qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"historyList"_s));
    ASSERT_NE(list, nullptr);
    // The right edge in scene coordinates. The list and the texts have different parents, so their
    // own x values cannot be compared.
    const qreal listRight = list->mapToScene(QPointF(list->width(), 0)).x();
    for (const QString& name : {u"historyMessage"_s, u"historyPath"_s}) {
        auto* line = qobject_cast<QQuickItem*>(findByObjectName(root.get(), name));
        ASSERT_NE(line, nullptr) << name.toStdString();
        // Three checks for three faults: a single line means no wrapping, a right edge beyond the
        // list means the item is too wide, and content wider than its item means a line is cut.
        // The extra 0.5 allows for fractions of a pixel.
        EXPECT_GT(line->property("lineCount").toInt(), 1) << name.toStdString() << " is not wrapped";
        EXPECT_LE(line->mapToScene(QPointF(line->width(), 0)).x(), listRight) << name.toStdString() << " runs past the sheet";
        EXPECT_LE(line->property("contentWidth").toReal(), line->width() + 0.5) << name.toStdString() << " is cut";
    }
    EXPECT_EQ(textOf(u"historyMessage"_s), reason);
    shot(u"history-long"_s);
}

TEST_P(DocumentProtectionTabQmlTest, ConflictAlertAndRemoveConfirmation) {
    unlockedLibrary();
    // One waiting conflict is enough to bring up the alert, which has to name the target path.
    h.model.setDocumentProtectionConflicts({QVariantMap{{u"targetPath"_s, u"/home/u/Taxes/return.txt"_s}}});
    settle();
    EXPECT_EQ(textOf(u"alertTitle"_s), pick("Conflit de nom au déchiffrement", "Name conflict while decrypting"));
    EXPECT_EQ(textOf(u"alertAccept"_s), pick("Ouvrir le gestionnaire de fichiers", "Open file manager"));
    EXPECT_TRUE(textOf(u"alertMessage"_s).contains(u"/home/u/Taxes/return.txt"_s));
    shot(u"conflict"_s);
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"alertCancel"_s), "clicked");
    settle();
    // Cancelling drops the conflict and opens nothing. `revealed` collects calls from the model
    // and the screen alike, so neither may have asked for the file manager.
    EXPECT_TRUE(h.model.documentProtectionConflicts().isEmpty());
    EXPECT_TRUE(h.revealed.isEmpty());

    // D is the item without the encrypted ending, for which "Remove" is allowed.
    h.model.setDocumentProtectionSelectedItemIDTexts({u"D"_s});
    settle();
    ASSERT_TRUE(enabled(u"removeButton"_s));
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"removeButton"_s), "clicked");
    settle();
    EXPECT_EQ(textOf(u"dialogTitle"_s), pick("Retirer de la bibliothèque ?", "Remove from library?"));
    EXPECT_FALSE(shown(u"dialogField"_s));
    EXPECT_EQ(textOf(u"dialogButton0"_s), pick("Retirer", "Remove"));
    shot(u"remove"_s);
    // Button 1 declines, so all three items must remain in the library.
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"dialogButton1"_s), "clicked");
    settle();
    EXPECT_EQ(h.model.documentProtectionItems().size(), 3);
}

TEST_P(DocumentProtectionTabQmlTest, TheModelsOwnPromptAndAlertAreDrawnAsDialogs) {
    h.model.setDocumentProtectionConfigured(true);
    // A request from another application asks for the password.
    h.model.setDocumentProtectionPasswordPromptTitle(pick("Finder: chiffrer", "Finder: encrypt"));
    h.model.setDocumentProtectionPasswordPromptMessage(pick("Confirmez le mot de passe pour chiffrer la sélection Finder.",
                                                            "Confirm your password to encrypt the Finder selection."));
    // Made visible only after the title and message are set, so the dialog never appears with half
    // its text.
    h.model.setDocumentProtectionPasswordPromptVisible(true);
    settle();
    EXPECT_EQ(textOf(u"dialogTitle"_s), pick("Finder: chiffrer", "Finder: encrypt"));
    EXPECT_EQ(findByObjectName(root.get(), u"dialogField"_s)->property("echoMode").toInt(), 2);
    EXPECT_EQ(textOf(u"dialogButton1"_s), pick("Annuler", "Cancel"));
    shot(u"outside-request"_s);
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"dialogButton1"_s), "clicked");
    settle();
    // The click has to travel back to the model's own flag; clearing the screen's dialog alone
    // would leave the request open.
    EXPECT_FALSE(h.model.documentProtectionPasswordPromptVisible());
    EXPECT_TRUE(h.screen.dialogKind().isEmpty());

    // Its warning alert, closed by its one button.
    h.model.setDocumentProtectionAlertMessage(pick("Mot de passe incorrect.", "Incorrect password."));
    h.model.setDocumentProtectionAlertTitle(pick("Mot de passe incorrect", "Incorrect password"));
    settle();
    EXPECT_EQ(textOf(u"dialogTitle"_s), pick("Mot de passe incorrect", "Incorrect password"));
    EXPECT_EQ(textOf(u"dialogButton0"_s), pick("Réessayer", "Retry"));
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"dialogButton0"_s), "clicked");
    settle();
    EXPECT_TRUE(h.model.documentProtectionAlertTitle().isEmpty());
}

// GoogleTest pairs tests and values when the program starts, so the test written below this line
// runs in both languages too.
INSTANTIATE_TEST_SUITE_P(Languages, DocumentProtectionTabQmlTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("French") : std::string("English"); });

TEST_P(DocumentProtectionTabQmlTest, OperationOverlayRunningThenFinished) {
    unlockedLibrary();
    EXPECT_FALSE(shown(u"documentProtectionOperationOverlay"_s));
    // One record describes the whole operation. The counter is made from three of its values:
    // 0.425 gives 42.5%, and current 3 of total 10 gives 3/10.
    QVariantMap record{{u"id"_s, u"1"_s}, {u"kind"_s, u"decrypt"_s}, {u"title"_s, pick("Déchiffrement en cours", "Decryption in progress")},
                       {u"statusText"_s, u"bank.csv"_s}, {u"progress"_s, 0.425}, {u"current"_s, 3}, {u"total"_s, 10},
                       {u"canCancel"_s, true}, {u"isCompleted"_s, false}, {u"didSucceed"_s, false}};
    h.model.setDocumentProtectionOperation(record);
    settle();
    EXPECT_TRUE(shown(u"documentProtectionOperationOverlay"_s));
    EXPECT_EQ(textOf(u"operationTitle"_s), pick("Déchiffrement en cours", "Decryption in progress"));
    EXPECT_EQ(textOf(u"operationCounter"_s), u"42.5% \u2022 3/10"_s);
    EXPECT_TRUE(shown(u"operationCancelButton"_s));
    EXPECT_FALSE(shown(u"operationDoneButton"_s));
    shot(u"running"_s);

    // Not cancellable and not completed is the state after a cancel request: the button goes away
    // while the overlay stays with its new status.
    record[u"canCancel"_s] = false;
    record[u"statusText"_s] = pick("Annulation en cours…", "Cancelling…");
    h.model.setDocumentProtectionOperation(record);
    settle();
    EXPECT_FALSE(shown(u"operationCancelButton"_s));
    EXPECT_EQ(textOf(u"operationStatus"_s), pick("Annulation en cours…", "Cancelling…"));

    // The record still holds the "in progress" title and the "Cancelling…" status. The overlay
    // must show the finished texts instead, so it chooses them from the completed and succeeded
    // flags.
    record[u"isCompleted"_s] = true;
    record[u"didSucceed"_s] = true;
    record[u"progress"_s] = 1.0;
    // More than the total on purpose: the counter must stop at 10/10 and not show 12/10.
    record[u"current"_s] = 12;
    h.model.setDocumentProtectionOperation(record);
    settle();
    EXPECT_EQ(textOf(u"operationTitle"_s), pick("Déchiffrement terminé", "Decryption completed"));
    EXPECT_EQ(textOf(u"operationStatus"_s), pick("Opération terminée.", "Operation completed."));
    EXPECT_EQ(textOf(u"operationCounter"_s), u"100% \u2022 10/10"_s);
    EXPECT_TRUE(shown(u"operationDoneButton"_s));
    EXPECT_EQ(textOf(u"operationDoneButton"_s), pick("Terminé", "Done"));
    shot(u"finished"_s);
    // An empty record means there is no operation, which hides the overlay.
    h.model.setDocumentProtectionOperation({});
    settle();
    EXPECT_FALSE(shown(u"documentProtectionOperationOverlay"_s));
}
