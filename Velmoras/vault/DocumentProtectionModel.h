#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/vault/engine/DocumentProtectionVault.h"
#include "Velmoras/vault/engine/DocumentProtectionWebRecovery.h"
#include <QDateTime>
#include <QSet>
#include <QVariantList>
#include <atomic>
#include <functional>
#include <memory>

namespace velmoras {

class BiometricAuthenticator;
class DelayScheduler;
class NotificationManager;
class DocumentProtectionOperationProgress;
class DocumentProtectionVault;
struct DocumentProtectionPersistentStore;

// What the vault's chooser of files and folders is asked to show for a quick action of the
// menu-bar window: the action it leads to ("encrypt" or "decrypt"), its message and the label of
// its accept button.
struct DocumentProtectionItemChoice {
    QString action;
    QString message;
    QString acceptLabel;
};

// The desktop notification of a finished encryption or decryption (the default OperationNotifier):
// an encryption in which items failed and none went through is announced as failed, as the
// window says it; otherwise the run is completed, with a warning when it failed.
void announceDocumentProtectionRunEnd(NotificationManager& notifications, DocumentProtectionOperationKind kind,
                                      const QString& body, bool succeeded, bool failedWhole);

// State of the document vault.
// The maker of encrypted files' badged icons for the file manager: one image per type, kept with
// the user's cached files (…/Velmoras/locked-icons).
std::function<QString(const QString& plainFileName)> documentProtectionLockedIconFiles();

class DocumentProtectionModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_PROPERTY(QString, documentProtectionLastError, setDocumentProtectionLastError)
    VELMORAS_PROPERTY(StringSet, documentProtectionSelectedItemIDTexts, setDocumentProtectionSelectedItemIDTexts)
    VELMORAS_PROPERTY(QStringList, documentProtectionPendingPaths, setDocumentProtectionPendingPaths)
    VELMORAS_PROPERTY(bool, documentProtectionBusy, setDocumentProtectionBusy)
    VELMORAS_PROPERTY(bool, documentProtectionConfigured, setDocumentProtectionConfigured)
    VELMORAS_PROPERTY(bool, documentProtectionWebRecoveryConfigured, setDocumentProtectionWebRecoveryConfigured)
    // The library and history as rows for the screens (maps with the record's JSON keys).
    VELMORAS_PROPERTY(QVariantList, documentProtectionItems, setDocumentProtectionItems)
    VELMORAS_PROPERTY(QVariantList, documentProtectionHistory, setDocumentProtectionHistory)
    VELMORAS_PROPERTY(bool, documentProtectionUnlocked, setDocumentProtectionUnlocked)
    VELMORAS_PROPERTY(QVariantList, documentProtectionConflicts, setDocumentProtectionConflicts)
    // The last finished command's summary ("Encryption completed.", ...).
    VELMORAS_PROPERTY(QString, documentProtectionStatusText, setDocumentProtectionStatusText)
    // The password prompt of a request from another application, for the screen to draw and
    // answer (answerDocumentProtectionPasswordPrompt / cancelDocumentProtectionPasswordPrompt).
    VELMORAS_PROPERTY(bool, documentProtectionPasswordPromptVisible, setDocumentProtectionPasswordPromptVisible)
    VELMORAS_PROPERTY(QString, documentProtectionPasswordPromptTitle, setDocumentProtectionPasswordPromptTitle)
    VELMORAS_PROPERTY(QString, documentProtectionPasswordPromptMessage, setDocumentProtectionPasswordPromptMessage)
    // A warning alert with the single button "Retry" (empty title: none shown).
    VELMORAS_PROPERTY(QString, documentProtectionAlertTitle, setDocumentProtectionAlertTitle)
    VELMORAS_PROPERTY(QString, documentProtectionAlertMessage, setDocumentProtectionAlertMessage)
    // The running or last finished operation (record fields by name; empty map: none), and its
    // copy for the menu-bar window, gone 12 s after the finish.
    VELMORAS_PROPERTY(QVariantMap, documentProtectionOperation, setDocumentProtectionOperation)
    VELMORAS_PROPERTY(QVariantMap, documentProtectionMenuBarOperationSnapshot, setDocumentProtectionMenuBarOperationSnapshot)
    // Whether a fingerprint check exists here (never on this desktop: the screens say so), and
    // the offer to keep a typed password for it, for the screen to draw and answer.
    VELMORAS_PROPERTY(bool, documentProtectionBiometryAvailable, setDocumentProtectionBiometryAvailable)
    VELMORAS_PROPERTY(bool, documentProtectionTouchIDOfferVisible, setDocumentProtectionTouchIDOfferVisible)

public:
    explicit DocumentProtectionModel(FeatureContext context, QObject* parent = nullptr);
    ~DocumentProtectionModel() override;
    CancellationTokenPtr documentProtectionOperationTask;
    QStringList documentProtectionWebRecoveryQuestionIDs;
    QString documentProtectionLastFinderRequestFingerprint;
    QDateTime documentProtectionLastFinderRequestAt = QDateTime::fromSecsSinceEpoch(-62135596800LL, Qt::UTC);
    OptionalText documentProtectionPendingRecoveryKey;

    // Reloads the vault library and recovery state and settles unfinished vault transactions.
    void refreshDocumentProtectionState();
    // At start-up: the same refresh on the vault worker, quietly (no set-up reminder). A request
    // from the file manager arriving meanwhile is held and answered once the state is known.
    void refreshDocumentProtectionAtStartup();
    // Starts the vault self-test when the environment asks for it (once per process).
    void isDocumentProtectionSelfTestRequested();
    void resetDocumentProtectionTransientState();
    // An encryption or decryption another application asked for (action "encrypt" or
    // "decrypt"; "scan" goes to the scan handler). The paths are normalised, links and the
    // vault's own files dropped; the same request within 2 s is ignored; an unconfigured vault
    // stores the set-up error; otherwise the password prompt is published and its answer
    // unlocks the vault and starts the run. An installed operation replaces all of this.
    void handleFinderDocumentProtectionRequest(const QString& action, const QStringList& paths);
    // The menu-bar window's quick actions, called once it has hidden itself: the user picks files
    // and folders (several at once) in the vault's chooser; the chosen paths, normalised, go to
    // handleFinderDocumentProtectionRequest as a request from the file manager would. A
    // cancelled chooser changes nothing. Neither looks at the session or the busy flag.
    Q_INVOKABLE void chooseDocumentProtectionItemsToEncrypt();
    Q_INVOKABLE void chooseDocumentProtectionItemsToDecrypt();
    // The chooser: shows the choice, then answers once with the chosen paths (none: cancelled).
    using ItemChooser =
        std::function<void(const DocumentProtectionItemChoice& choice, std::function<void(std::optional<QStringList>)> done)>;
    void setItemChooser(ItemChooser chooser) { itemChooser_ = std::move(chooser); }
    // The fingerprint of a request: SHA-256 of "action|sorted paths joined by line feeds".
    static QString finderRequestFingerprint(const QString& action, const QStringList& paths);
    Q_INVOKABLE void answerDocumentProtectionPasswordPrompt(const QString& password);
    Q_INVOKABLE void cancelDocumentProtectionPasswordPrompt();
    Q_INVOKABLE void dismissDocumentProtectionAlert();
    // Where scan requests go (the antimalware handler, with silent = false).
    void setExternalScanHandler(std::function<void(const QStringList& paths)> handler) { scanHandler_ = std::move(handler); }

    // The vault the commands work on; without one, the user's own is made on first use. Every
    // command runs on the feature's job slot (one at a time, off the GUI thread) and is refused
    // silently while one runs; passwords are never kept.
    void setVault(std::shared_ptr<DocumentProtectionVault> vault);
    Q_INVOKABLE void setupDocumentProtection(const QString& password, const QString& confirmation);
    // The set-up wizard's set-up (DocumentProtectionModelWebSetup.cpp): with web recovery on, the
    // three questions and answers are checked first and the registration is part of the set-up
    // (a failed one removes both envelopes again: nothing half made stays); with it off, the
    // set-up completes locally. `done` gets whether the vault is configured (the reason is the
    // last error); it is not called when refused while busy.
    void setupDocumentProtection(const QString& password, const QString& confirmation, const QStringList& questionIDs,
                                 const QStringList& answers, std::function<void(bool configured)> done);
    // Whether set-up registers web recovery (a web-service host is configured).
    bool documentProtectionWebRecoveryAvailable() const;
    Q_INVOKABLE void unlockDocumentProtection(const QString& password);
    // The same, then `done` with whether the password opened the vault (not called when refused
    // while busy).
    void unlockDocumentProtection(const QString& password, std::function<void(bool unlocked)> done);

    // Fingerprint unlocking (DocumentProtectionModelTouchID.cpp). After a typed password opened
    // the vault: the offer to keep it is shown only when the user allows Touch ID, a fingerprint
    // check exists, no copy is stored and the user has not declined for good.
    void setBiometricAuthenticator(std::shared_ptr<BiometricAuthenticator> authenticator);
    void offerDocumentProtectionTouchIDIfAllowed(const QString& password, bool touchIDEnabled);
    // The offer's buttons: 0 "Enable Touch ID", 1 "Later", 2 "Don't ask again".
    Q_INVOKABLE void answerDocumentProtectionTouchIDOffer(int button);
    Q_INVOKABLE void lockDocumentProtection();
    Q_INVOKABLE void encryptDocumentProtectionPendingItems(const QString& password);
    Q_INVOKABLE void decryptSelectedDocumentProtectionItems(const QString& password);
    // Drops the selected decrypted items from the library (no file is touched); the number
    // removed, 0 when refused.
    Q_INVOKABLE int removeSelectedDocumentProtectionItems();
    Q_INVOKABLE void changeDocumentProtectionPassword(const QString& current, const QString& replacement);
    Q_INVOKABLE void recoverDocumentProtectionAccess(const QString& backupKey, const QString& replacement);
    Q_INVOKABLE void resetDocumentProtection(const QString& password);
    // Checks every library item on disk (off the GUI thread, cancellable, with progress): items
    // whose file is gone leave the list, the others are stamped as seen; the library is written.
    Q_INVOKABLE void refreshDocumentProtectionLibrary();
    // The backup key of the last set-up, once (then forgotten).
    Q_INVOKABLE QString takeDocumentProtectionPendingRecoveryKey();
    // The progress card's buttons: cancel the running encryption or decryption (it stops at its
    // next file), close the finished card (not while busy).
    Q_INVOKABLE void cancelDocumentProtectionOperation();
    Q_INVOKABLE void dismissDocumentProtectionOperation();

    // Web recovery (off without a client, that is without a configured web-service host):
    // registers three questions with their answers (sent only as salted slow hashes) and the
    // recovery envelope; resynchronises the recovery envelope (also after a password change or
    // an access recovery when registered). Never the backup key, the password envelope or the
    // library.
    void setWebRecoveryClient(std::shared_ptr<DocumentProtectionWebRecoveryClient> client) { webClient_ = std::move(client); }
    Q_INVOKABLE void registerDocumentProtectionWebRecovery(const QStringList& questionIDs, const QStringList& answers);
    Q_INVOKABLE void resyncDocumentProtectionWebRecovery();

    // The menu-bar copy's delay runs on this scheduler (tests: virtual time).
    void setDelayScheduler(std::shared_ptr<DelayScheduler> scheduler);
    // Where a finished encryption or decryption is announced (default: the desktop notification):
    // its summary, whether it succeeded, and whether items failed and none went through (the
    // run the screens call failed).
    using OperationNotifier =
        std::function<void(DocumentProtectionOperationKind kind, const QString& body, bool succeeded, bool failedWhole)>;
    void setOperationNotifier(OperationNotifier notifier) { notifier_ = std::move(notifier); }

    // `shown` in the language asked when it is the summary of the last encryption or decryption
    // as that run wrote it (in either language), so that the status line, the error line and the
    // finished card follow a change of language; any other text as it is.
    QString documentProtectionTextIn(const QString& shown, bool french) const;
    bool isDocumentProtectionRunSummary(const QString& shown) const;
    // The last encryption or decryption's failed items, each named with its reason (in the run's
    // language); none after a run without failures.
    const QStringList& documentProtectionRunFailureReasons() const { return lastRunFailureReasons_; }

    // Library and queue commands of the vault screen (DocumentProtectionModelLibrary.cpp).
    // Files and folders chosen in the add dialogs: plain ones join the queue, encrypted files
    // (chosen, or found under a chosen folder) join the library; paths the library already
    // tracks, paths of the vault itself and repeats are left out. Refused while locked or busy.
    void addDocumentProtectionPaths(const QStringList& paths);
    void removeDocumentProtectionPendingPath(const QString& path);
    // The queue: paths normalised, kept in order, repeats (exact text) dropped.
    void enqueueDocumentProtectionPendingPaths(const QStringList& paths);
    // The keys of everything queued or in the library (what the add dialogs leave out).
    QSet<QString> documentProtectionKnownPathKeys() const;
    // Existing encrypted files join the library (matched to the items they belong to).
    void importEncryptedFilesIntoDocumentProtectionLibrary(const QStringList& paths);
    void clearDocumentProtectionPendingPaths();
    // Shows each conflict's target in the file manager when asked, then forgets the conflicts
    // (also while a run goes on).
    void dismissDocumentProtectionConflicts(bool revealTargets);
    // Empties the history and writes the library (not while busy).
    void clearDocumentProtectionHistory();
    // Replaces the vault by a backup file; over a configured vault the current password is
    // needed. `done` gets whether it was imported (the reason is the last error).
    void importDocumentProtectionVaultBackup(const QString& path, const QString& currentPassword,
                                             std::function<void(bool imported)> done = {});
    void exportDocumentProtectionVaultBackup(const QString& path);
    // Writes the backup-key file; the reason when it could not be written.
    std::optional<QString> exportDocumentProtectionBackupKey(const QString& path, const QString& backupKey);
    // Entering the vault's tab: settles interrupted transactions and reloads the library on the
    // worker, then hands over whether the vault is configured (when not, the last error says that
    // set-up is mandatory). While a command runs, the published state answers at once.
    void refreshDocumentProtectionOnTabEntry(std::function<void(bool configured)> then);
    // How the file manager shows a path (the application's reveal).
    void setRevealInFinder(std::function<void(const QString&)> reveal) { reveal_ = std::move(reveal); }

    struct Operations {
        std::function<void()> refreshDocumentProtectionState;
        std::function<void()> runSelfTest;
        std::function<void()> resetDocumentProtectionTransientState;
        std::function<void(const QString& action, const QStringList& paths)> handleFinderDocumentProtectionRequest;
    };
    void setOperations(Operations operations) { operations_ = std::move(operations); }

Q_SIGNALS:
    // The application should come to the front (a request from outside arrived).
    void documentProtectionBringForwardRequested();
    // The self-test wrote its report (its path was printed on standard output): the
    // application should quit.
    void documentProtectionSelfTestFinished(const QString& reportPath);

private:
    struct VaultOutcome;
    struct FinderRequest {
        QString action;
        QStringList paths;
    };
    void runOnVault(std::function<VaultOutcome(DocumentProtectionVault&)> work,
                    std::function<void(const VaultOutcome&)> then = {});
    // The same, but a command holding the worker is waited for instead of refusing this one.
    void runOnVaultWhenIdle(std::function<VaultOutcome(DocumentProtectionVault&)> work,
                            std::function<void(const VaultOutcome&)> then = {});
    // Work for either: the vault state brought up to date (and the keychain asked), quietly.
    static VaultOutcome refreshQuietly(DocumentProtectionVault& vault);
    // A run with a progress record: begun when the job starts, reported from the worker,
    // finished with the outcome's operation text (or dropped when the run was refused).
    // `closeCancel` tells the card that the run can no longer be cancelled.
    using OperationWork = std::function<VaultOutcome(DocumentProtectionVault&, const std::atomic<bool>* cancelled,
                                                     const DocumentProtectionRunProgress& progress,
                                                     const std::function<void()>& closeCancel)>;
    // `reset`: the vault's reset, whose cards say so.
    void runOperation(DocumentProtectionOperationKind kind, const QString& title, qint64 total, OperationWork work,
                      bool reset = false);
    void publishOperation();
    void runDocumentProtectionSelfTest();
    // On the vault worker: asks the web service to delete the recovery registration and waits
    // for its answer (nothing when it confirmed, else the reason). Empty without a client.
    std::function<std::optional<QString>()> blockingWebRecoveryDeletion();
    void promptForFinderRequest(const FinderRequest& request);
    void chooseDocumentProtectionItems(const QString& action);
    // Goes on with an accepted request once it is known whether the vault is configured.
    void continueFinderRequest(const FinderRequest& request, bool configured);
    void runFinderDocumentProtectionFlow(const QString& password, const FinderRequest& request);
    void showDocumentProtectionAlert(const QString& title, const QString& message);
    void publish(const VaultOutcome& outcome);
    std::shared_ptr<DocumentProtectionVault> vault();

    Operations operations_;
    std::function<void(const QStringList&)> scanHandler_;
    ItemChooser itemChooser_;
    std::optional<FinderRequest> promptedRequest_;
    bool startupRefreshRunning_ = false;
    std::optional<FinderRequest> requestAfterStartupRefresh_;
    std::shared_ptr<DocumentProtectionVault> vault_;
    std::function<void(const QString&)> reveal_;
    std::unique_ptr<DocumentProtectionOperationProgress> progress_;
    std::shared_ptr<std::atomic<bool>> runCancelled_;
    OperationNotifier notifier_;
    DocumentProtectionTextPair lastRunMessages_;
    QStringList lastRunFailureReasons_;
    std::shared_ptr<DocumentProtectionWebRecoveryClient> webClient_;
    std::shared_ptr<BiometricAuthenticator> biometrics_;
    // The typed password while the offer to keep it is shown; forgotten with the answer.
    QString offeredPassword_;
};

}  // namespace velmoras
