// The vault tab's command flows: unlock and confirmations, the add panels, removal, password
// change, recovery with the backup key, vault backups, the recovery page and the reset. Each asks
// its dialogs through the screen's requests and calls one model command at the end.
#include "Velmoras/vault/screen/DocumentProtectionScreen.h"

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/vault/screen/DocumentProtectionScreenRules.h"

using namespace Qt::StringLiterals;

namespace velmoras {

// --- Unlock and confirmations ------------------------------------------------------------------

void DocumentProtectionScreen::attemptDocumentProtectionBiometricUnlock() {
    // No password is kept for a fingerprint here (none is ever stored): the typed password is
    // the way in, and once it opened the vault the model may offer to keep it.
    promptPassword(text(u"Déverrouiller Protection documents"_s, u"Unlock Document Protection"_s),
                   text(u"Entrez le mot de passe principal."_s, u"Enter your master password."_s),
                   [this](const QString& password) {
                       // The model is checked here, when the password arrives, because the dialog
                       // may stay open long after this method has returned.
                       if (!model_) return;
                       // The result callback holds this guarded pointer and not the screen. It
                       // turns null when the model is destroyed, so an unlock that answers late
                       // does nothing instead of reaching a dead object.
                       const QPointer<DocumentProtectionModel> model = model_;
                       // An unset hook counts as permission. The setting is read before the unlock
                       // starts, so the offer follows what it was at that moment, even if it
                       // changes while the unlock runs.
                       const bool allowed = !touchIDEnabled_ || touchIDEnabled_();
                       model_->unlockDocumentProtection(password, [model, password, allowed](bool unlocked) {
                           // The offer waits for a successful unlock, so a password that failed to
                           // open the vault is not put forward for keeping.
                           if (unlocked && model) model->offerDocumentProtectionTouchIDIfAllowed(password, allowed);
                       });
                   });
}

// Encrypt and decrypt both start through here. The operation is handed over whole and receives the
// typed password; nothing here judges whether it is right, so a wrong one surfaces from the
// model's own run.
void DocumentProtectionScreen::confirmOperation(const QString& title, const QString& message, PasswordThen operation) {
    // The run proves the password itself before it touches a file, so the one derivation both
    // confirms and starts it.
    promptPassword(title, message, std::move(operation));
}

void DocumentProtectionScreen::encrypt() {
    // The state is tested before the dialog opens, so nobody types a password for a run that
    // cannot start. When the password comes back, the model's presence is the one thing tested
    // again here.
    if (!encryptEnabled()) return;
    confirmOperation(text(u"Confirmer le chiffrement"_s, u"Confirm encryption"_s),
                     text(u"Voulez-vous chiffrer la sélection ajoutée ? Entrez le mot de passe pour confirmer."_s,
                          u"Do you want to encrypt the added selection? Enter password to confirm."_s),
                     [this](const QString& password) {
                         if (model_) model_->encryptDocumentProtectionPendingItems(password);
                     });
}

void DocumentProtectionScreen::decrypt() {
    if (!decryptEnabled()) return;
    confirmOperation(text(u"Confirmer le déchiffrement"_s, u"Confirm decryption"_s),
                     text(u"Voulez-vous déchiffrer les fichiers sélectionnés ? Entrez le mot de passe pour confirmer."_s,
                          u"Do you want to decrypt selected files? Enter password to confirm."_s),
                     [this](const QString& password) {
                         // Just the password is passed along. The selection is not captured when
                         // the dialog opens, so the command works from what the model holds at the
                         // time of the answer.
                         if (model_) model_->decryptSelectedDocumentProtectionItems(password);
                     });
}

void DocumentProtectionScreen::addFiles() {
    if (!model_ || busy()) return;
    // With the vault locked no chooser opens. The command still goes to the model, with an empty
    // list, which leaves the response to a locked vault with the model and not with this screen.
    if (!unlocked()) return model_->addDocumentProtectionPaths({});
    const QString message = text(u"Sélectionnez des fichiers à chiffrer ou des fichiers .vlmrcrypt à importer."_s,
                                 u"Select files to encrypt or .vlmrcrypt files to import."_s);
    // Where no desktop chooser answers, the application's own, titled with the message.
    askDesktopToAdd(true, message, {u"openFiles"_s, message, message, {}, [this](const QStringList& paths) {
                        // An empty list here means that nothing was chosen. It has to be held
                        // back, because an empty list is also what the locked branch above sends,
                        // and a cancelled chooser would then look like that case.
                        if (model_ && !paths.isEmpty()) model_->addDocumentProtectionPaths(paths);
                    }});
}

void DocumentProtectionScreen::addFolder() {
    if (!model_ || busy()) return;
    if (!unlocked()) return model_->addDocumentProtectionPaths({});
    // The desktop's chooser takes several folders; the toolkit's folder panel, where none
    // answers, takes one, and says so in its title (this desktop's panels have no message line).
    const QString single = text(u"Sélectionnez un dossier. Tous ses fichiers seront chiffrés récursivement."_s,
                                u"Select a folder. All its files will be encrypted recursively."_s);
    // Two wordings travel together: the plural message goes to the desktop's chooser, and the
    // singular one titles the fallback panel. Both routes end in the same callback and the same
    // model command as addFiles.
    askDesktopToAdd(false,
                    text(u"Sélectionnez un ou plusieurs dossiers. Tous les fichiers seront chiffrés récursivement."_s,
                         u"Select one or more folders. All files will be encrypted recursively."_s),
                    {u"openFolder"_s, single, single, {}, [this](const QStringList& paths) {
                         if (model_ && !paths.isEmpty()) model_->addDocumentProtectionPaths(paths);
                     }});
}

void DocumentProtectionScreen::removeFromLibrary() {
    // Without a selection there is nothing to confirm, so the dialog is skipped.
    if (!model_ || model_->documentProtectionSelectedItemIDTexts().isEmpty()) return;
    showDialog({u"confirm"_s, text(u"Retirer de la bibliothèque ?"_s, u"Remove from library?"_s),
                text(u"Cette action retire uniquement les éléments déchiffrés sélectionnés du catalogue local. Les fichiers réels ne seront pas supprimés."_s,
                     u"This removes only selected decrypted items from the local catalog. Real files will not be deleted."_s),
                {text(u"Retirer"_s, u"Remove"_s), text(u"Annuler"_s, u"Cancel"_s)}, {}, true,
                [this](int button, const QString&) {
                    // Button numbers follow the order of the labels given above, so 0 is Remove.
                    // Any other answer leaves the catalogue as it is. The other dialogs in these
                    // flows count their buttons the same way.
                    if (button == 0 && model_) model_->removeSelectedDocumentProtectionItems();
                }});
}

void DocumentProtectionScreen::lock() {
    if (model_) model_->lockDocumentProtection();
}

// --- Passwords, recovery, backups and reset ----------------------------------------------------

void DocumentProtectionScreen::askNewPassword(const QString& message, PasswordThen then) {
    // The two prompts are nested: the second opens from the first one's answer, and the
    // continuation runs after both. It is captured by value at each level, since this method has
    // already returned when the answers come.
    promptPassword(text(u"Nouveau mot de passe"_s, u"New password"_s), message, [this, then](const QString& replacement) {
        promptPassword(text(u"Confirmer le mot de passe"_s, u"Confirm password"_s),
                       text(u"Confirmez le nouveau mot de passe."_s, u"Confirm the new password."_s),
                       [this, then, replacement](const QString& confirmation) {
                           // The comparison is looser than plain equality;
                           // documentProtectionPasswordsMatch sets out which differences it
                           // forgives.
                           if (!documentProtectionPasswordsMatch(replacement, confirmation)) {
                               // A mismatch ends the flow: the error is left on the model and the
                               // continuation is not run, so neither a password change nor a
                               // recovery begins. The user has to start the command again.
                               if (model_)
                                   model_->setDocumentProtectionLastError(
                                       text(u"Le nouveau mot de passe et sa confirmation ne correspondent pas."_s,
                                            u"New password and confirmation do not match."_s));
                               return;
                           }
                           // The first entry goes on in the form promptPassword delivered it. The
                           // trimming and normalising done for the comparison do not alter what
                           // the caller receives.
                           then(replacement);
                       });
    });
}

void DocumentProtectionScreen::changePassword() {
    // Three prompts run in a row: current password, new one, confirmation. The current password is
    // not tested between them; it waits in the captures until the model receives the old and the
    // new together.
    promptPassword(text(u"Mot de passe actuel"_s, u"Current password"_s),
                   text(u"Entrez votre mot de passe actuel."_s, u"Enter your current password."_s),
                   [this](const QString& current) {
                       askNewPassword(text(u"Entrez un nouveau mot de passe (8 caractères minimum)."_s,
                                           u"Enter a new password (minimum 8 characters)."_s),
                                      [this, current](const QString& replacement) {
                                          if (model_) model_->changeDocumentProtectionPassword(current, replacement);
                                      });
                   });
}

void DocumentProtectionScreen::recoverAccess() {
    // The key comes first, then the new password twice, and the model gets both in one call. The
    // key is not verified before that call, so a mistyped one shows up after the new password has
    // been chosen.
    webPackImportSheet([this](const QString& backupKey) {
        askNewPassword(text(u"Définissez un nouveau mot de passe."_s, u"Set a new password."_s),
                       [this, backupKey](const QString& replacement) {
                           if (model_) model_->recoverDocumentProtectionAccess(backupKey, replacement);
                       });
    });
}

// This sheet works as a loop. It hands a non-blank key to the continuation and ends, or ends on
// Cancel without calling it; after an import, a visit to the recovery page or a blank key it opens
// again.
void DocumentProtectionScreen::webPackImportSheet(PasswordThen then) {
    showDialog({u"backupKey"_s, text(u"Clé de secours"_s, u"Backup key"_s),
                text(u"Si vous avez téléchargé un pack web, importez-le d'abord puis entrez votre clé de secours."_s,
                     u"If you downloaded a web pack, import it first, then enter your backup key."_s),
                {text(u"Confirmer"_s, u"Confirm"_s), text(u"Importer pack web"_s, u"Import web pack"_s),
                 text(u"Récupérer via le web"_s, u"Recover from web"_s), text(u"Annuler"_s, u"Cancel"_s)},
                u"XXXXX-XXXXX-XXXXX-XXXXX-XXXXX-XXXXX-XXXXX-XXXXX"_s, false,
                [this, then](int button, const QString& typed) {
                    // Reopening passes the same continuation along, so the caller still gets its
                    // key after any number of rounds. Text typed in the earlier sheet is not
                    // carried over.
                    const auto again = [this, then] { webPackImportSheet(then); };
                    switch (button) {
                    case 0: {
                        // Spaces around a pasted key are dropped, and a field holding nothing but
                        // spaces counts as empty: the error is set and the sheet returns.
                        const QString key = typed.trimmed();
                        if (!key.isEmpty()) return then(key);
                        if (model_)
                            model_->setDocumentProtectionLastError(text(u"Veuillez saisir votre clé de secours ou utiliser la récupération web."_s,
                                                                        u"Please enter your backup key or use web recovery."_s));
                        return again();
                    }
                    case 1:
                        // The sheet has to come back after each of the three outcomes. When there
                        // is something to say, the reopening is given to the notice as its
                        // follow-up; otherwise it is called directly.
                        return runVaultBackupImport([this, again](ImportOutcome outcome) {
                            if (outcome == ImportOutcome::imported)
                                return notice(text(u"Pack web importé"_s, u"Web pack imported"_s),
                                              text(u"Import terminé. Vous pouvez maintenant saisir votre clé de secours."_s,
                                                   u"Import completed. You can now enter your backup key."_s),
                                              false, again);
                            // A cancelled panel or confirmation says nothing, whatever an earlier
                            // command left in the last error.
                            if (outcome == ImportOutcome::failed && !lastError().isEmpty())
                                return notice(text(u"Import impossible"_s, u"Import failed"_s), lastError(), true, again);
                            // Reached after a cancelled import, and also after a failed one that
                            // left no error text, where a notice would have been blank.
                            again();
                        });
                    case 2:
                        // The sheet returns after the page is requested, so the user can come back
                        // from the browser and enter the key there.
                        openDocumentProtectionRecoveryPage();
                        return again();
                    // Cancel is button 3 and lands here with any other number. The continuation is
                    // dropped, so in recoverAccess no new password is asked for.
                    default: return;
                    }
                }});
}

// Each way out of this function either calls the callback with cancelled or passes it to the model
// through the adapter below. Keep that when adding a branch: webPackImportSheet waits for the
// answer before it reopens, and a silent return would leave the user with no sheet.
void DocumentProtectionScreen::runVaultBackupImport(std::function<void(ImportOutcome)> finished) {
    if (!model_ || busy()) return finished(ImportOutcome::cancelled);
    // The model answers with a plain bool, which becomes imported or failed. Failed is therefore
    // reported only once the model has been asked, and that is what lets callers show the last
    // error for it and stay quiet on cancelled.
    const auto done = [finished](bool imported) { finished(imported ? ImportOutcome::imported : ImportOutcome::failed); };
    const auto cancelled = [finished] { finished(ImportOutcome::cancelled); };
    showFileDialog({u"openBackup"_s, text(u"Importer une sauvegarde coffre"_s, u"Import vault backup"_s),
                    text(u"Sélectionnez un fichier de sauvegarde coffre (.vlmrvault.json)."_s,
                         u"Select a vault backup file (.vlmrvault.json)."_s),
                    {}, [this, done, cancelled](const QStringList& paths) {
                        // An empty list is a closed panel. The model is tested again because it
                        // may have gone while the panel was open.
                        if (!model_ || paths.isEmpty()) return cancelled();
                        const QString path = paths.front();
                        // With no vault configured there is nothing to replace, so the import
                        // starts at once with an empty password and without the two dialogs below.
                        if (!configured()) return model_->importDocumentProtectionVaultBackup(path, {}, done);
                        // Replacing a vault in use takes its password: the old keys are set aside
                        // first, and nobody else at the keyboard can swap them.
                        showDialog({u"confirm"_s, text(u"Remplacer la configuration du coffre ?"_s, u"Replace vault configuration?"_s),
                                    text(u"Le coffre actuel sera remplacé par la sauvegarde importée. Continuez ?"_s,
                                         u"Current vault configuration will be replaced by the imported backup. Continue?"_s),
                                    {text(u"Remplacer"_s, u"Replace"_s), text(u"Annuler"_s, u"Cancel"_s)}, {}, true,
                                    [this, path, done, cancelled](int button, const QString&) {
                                        if (button != 0) return cancelled();
                                        // The dialog is built here instead of through
                                        // promptPassword, whose callback receives a password and
                                        // has no way to report a cancel. This flow must pass that
                                        // cancel on to its caller.
                                        showDialog({u"password"_s, text(u"Mot de passe actuel"_s, u"Current password"_s),
                                                    text(u"Entrez le mot de passe du coffre actuel pour le remplacer."_s,
                                                         u"Enter the current vault's password to replace it."_s),
                                                    {text(u"Confirmer"_s, u"Confirm"_s), text(u"Annuler"_s, u"Cancel"_s)},
                                                    text(u"Mot de passe"_s, u"Password"_s), false,
                                                    [this, path, done, cancelled](int answer, const QString& typed) {
                                                        // A blank password is treated like Cancel: the model
                                                        // is not called and no error is set.
                                                        if (answer != 0 || typed.trimmed().isEmpty() || !model_) return cancelled();
                                                        model_->importDocumentProtectionVaultBackup(path, typed.trimmed(), done);
                                                    }});
                                    }});
                    }});
}

void DocumentProtectionScreen::importVaultBackup() {
    // Started from here, the import raises no notice of its own, whichever outcome it has.
    runVaultBackupImport([](ImportOutcome) {});
}

void DocumentProtectionScreen::importWebPack() {
    runVaultBackupImport([this](ImportOutcome outcome) {
        // Success leads on to recovery: the notice carries recoverAccess as its follow-up, which
        // opens the backup key sheet. A failure with an error text gets a notice with no
        // follow-up, and a cancel passes in silence.
        if (outcome == ImportOutcome::imported)
            return notice(text(u"Pack web importé"_s, u"Web pack imported"_s),
                          text(u"Import terminé. Vous pouvez maintenant saisir votre clé de secours."_s,
                               u"Import completed. You can now enter your backup key."_s),
                          false, [this] { recoverAccess(); });
        if (outcome == ImportOutcome::failed && !lastError().isEmpty())
            notice(text(u"Import impossible"_s, u"Import failed"_s), lastError(), true);
    });
}

void DocumentProtectionScreen::exportVaultBackup() {
    if (!model_ || busy()) return;
    // The same pattern as the add commands: a locked vault opens no panel, and the model receives
    // an empty path.
    if (!unlocked()) return model_->exportDocumentProtectionVaultBackup({});
    askWhereToSave({u"saveBackup"_s, text(u"Exporter la sauvegarde coffre"_s, u"Export vault backup"_s),
                    text(u"Enregistrez ce fichier en lieu sûr (clé USB/cloud privé)."_s,
                         u"Save this file in a safe place (USB key/private cloud)."_s),
                    documentProtectionVaultBackupFileName(QDateTime::currentDateTime()), [this](const QStringList& paths) {
                        // An empty list means that no destination was chosen. It is stopped here
                        // so that front() is not called on an empty list.
                        if (model_ && !paths.isEmpty()) model_->exportDocumentProtectionVaultBackup(paths.front());
                    }},
                   {text(u"Sauvegardes coffre (*.vlmrvault.json)"_s, u"Vault backups (*.vlmrvault.json)"_s),
                    text(u"Tous les fichiers (*)"_s, u"All files (*)"_s)});
}

void DocumentProtectionScreen::resyncWebRecovery() {
    if (model_) model_->resyncDocumentProtectionWebRecovery();
}

void DocumentProtectionScreen::openDocumentProtectionRecoveryPage() {
    // A stored setting takes the place of the built-in page, and recoveryHost_ serves when there
    // is none. The rule function may refuse the result, in which case nothing is opened and no
    // message appears.
    const auto url = documentProtectionRecoveryPageUrl(SettingsStore::standard().stringValue(documentProtectionRecoveryURLDefaultsKey),
                                                       recoveryHost_);
    if (url && openUrl_) openUrl_(*url);
}

void DocumentProtectionScreen::resetProtection() {
    // Two answers are needed before anything is touched: the confirmation, then the master
    // password. Leaving at either step ends the flow before the model is called.
    showDialog({u"confirm"_s, text(u"Réinitialiser Protection documents ?"_s, u"Reset Document Protection?"_s),
                text(u"Cette action va déchiffrer tous les fichiers .vlmrcrypt suivis, supprimer le mot de passe local et effacer la clé de secours web (clé de secours + pack coffre)."_s,
                     u"This action will decrypt all tracked .vlmrcrypt files, delete the local encrypted password secret, and remove web backup (backup key + vault pack)."_s),
                {text(u"Réinitialiser"_s, u"Reset"_s), text(u"Annuler"_s, u"Cancel"_s)}, {}, true,
                [this](int button, const QString&) {
                    if (button != 0) return;
                    promptPassword(text(u"Confirmer le mot de passe"_s, u"Confirm password"_s),
                                   text(u"Entrez votre mot de passe principal pour lancer la réinitialisation complète."_s,
                                        u"Enter your master password to start full reset."_s),
                                   [this](const QString& password) {
                                       if (model_) model_->resetDocumentProtection(password);
                                   });
                }});
}

void DocumentProtectionScreen::answerConflictAlert(bool openFinder) {
    // The flag is lowered before the model is told, so the alert's state is already settled when
    // the model acts on the dismissal.
    setDocumentProtectionShowConflictAlert(false);
    if (model_) model_->dismissDocumentProtectionConflicts(openFinder);
}

}  // namespace velmoras
