/*
 * Drives the document vault for the interface: it checks input on the main thread, sends the work
 * to a job slot and publishes the outcome as properties. Short commands go through runOnVault,
 * while encryption, decryption, reset and library refresh go through runOperation, which adds a
 * progress card and cancellation. Both refuse to start while the busy flag is set, and both end in
 * publish, which updates library, selection, lock state and messages. Requests from the file
 * manager are filtered, checked for repeats and held for a password before they join the same
 * path. Web recovery alternates between vault jobs and calls to the web client.
 */
#include "Velmoras/vault/DocumentProtectionModel.h"
#include "Velmoras/vault/DocumentProtectionVaultOutcome.h"

#include "Velmoras/core/AppInfo.h"
#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/core/shell/PlatformWords.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/core/services/NotificationManager.h"
#include "Velmoras/core/timing/DelayScheduler.h"
#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/BiometricAuthenticator.h"
#include "Velmoras/platform/Keychain.h"
#include "Velmoras/platform/LockBadgedIconFiles.h"
#include "Velmoras/vault/DocumentProtectionOperationProgress.h"
#include "Velmoras/vault/engine/DocumentProtectionFileEmblems.h"
#include "Velmoras/vault/engine/DocumentProtectionKeys.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"
#include "Velmoras/vault/engine/DocumentProtectionRecoveryQuestions.h"
#include "Velmoras/vault/engine/DocumentProtectionSelfTest.h"
#include "Velmoras/vault/engine/DocumentProtectionVault.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <future>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {
// One flag for the whole process, not one per model, so a second model does not start the
// self-test again.
std::atomic<bool> selfTestStarted{false};
}

// Picks the notification for a finished run. An encryption in which everything failed has its own
// message, so that case is tested before the general encryption one. Decryption has a single
// message and passes on just the succeeded flag. A kind that is neither, such as refresh, notifies
// nothing.
void announceDocumentProtectionRunEnd(NotificationManager& notifications, DocumentProtectionOperationKind kind,
                                      const QString& body, bool succeeded, bool failedWhole) {
    if (kind == DocumentProtectionOperationKind::encrypt && failedWhole)
        notifications.notifyDocumentEncryptionFailed(body);
    else if (kind == DocumentProtectionOperationKind::encrypt)
        notifications.notifyDocumentEncryptionCompleted(body, succeeded);
    else if (kind == DocumentProtectionOperationKind::decrypt)
        notifications.notifyDocumentDecryptionCompleted(body, succeeded);
}

// Wires the two callbacks used during runs. The progress tracker calls publishOperation, and since
// the model owns the tracker, the captured this stays valid as long as the tracker exists.
DocumentProtectionModel::DocumentProtectionModel(FeatureContext context, QObject* parent)
    : FeatureModel(std::move(context), parent),
      progress_(std::make_unique<DocumentProtectionOperationProgress>(DelayScheduler::system(), [this] { publishOperation(); })),
      notifier_([](DocumentProtectionOperationKind kind, const QString& body, bool succeeded, bool failedWhole) {
          // The shared manager is looked up when a run ends, not when the model is built, so
          // creating a model does not touch notifications.
          announceDocumentProtectionRunEnd(NotificationManager::shared(), kind, body, succeeded, failedWhole);
      }) {
    setBiometricAuthenticator(BiometricAuthenticator::standard());
}

// Defined here, where DocumentProtectionOperationProgress is a complete type, as deleting it
// through a unique_ptr requires.
DocumentProtectionModel::~DocumentProtectionModel() = default;

// Swaps the tracker for one using the given scheduler. An operation shown by the old tracker goes
// with it, so this belongs before a run. The explicit publish then brings the properties in line
// with the new tracker.
void DocumentProtectionModel::setDelayScheduler(std::shared_ptr<DelayScheduler> scheduler) {
    progress_ = std::make_unique<DocumentProtectionOperationProgress>(std::move(scheduler), [this] { publishOperation(); });
    publishOperation();
}

// Copies the tracker into the two properties the interface reads, the full operation and the menu
// bar snapshot. Updating them together keeps both views on the same step.
void DocumentProtectionModel::publishOperation() {
    setDocumentProtectionOperation(DocumentProtectionOperationProgress::toVariantMap(progress_->operation()));
    setDocumentProtectionMenuBarOperationSnapshot(DocumentProtectionOperationProgress::toVariantMap(progress_->menuBarSnapshot()));
}

// Cancellation is cooperative: this raises a flag that the worker looks at and relabels the card.
// The run still ends through its normal completion, so the busy flag stays set until then.
void DocumentProtectionModel::cancelDocumentProtectionOperation() {
    // The flag exists only during a runOperation job. Commands started with runOnVault have none,
    // so a cancel during one of them finds nothing to stop.
    if (runCancelled_) runCancelled_->store(true);
    if (progress_->operation())
        progress_->markCancelling(localized(u"Annulation en cours…"_s, u"Cancelling…"_s));
}

void DocumentProtectionModel::dismissDocumentProtectionOperation() {
    // A running operation keeps its card, since progress and cancellation are shown there. Only a
    // finished one can be dismissed.
    if (m_documentProtectionBusy) return;
    progress_->clear();
}

void DocumentProtectionModel::refreshDocumentProtectionState() {
    // The work is supplied from outside. With no hook set, this does nothing.
    if (operations_.refreshDocumentProtectionState) operations_.refreshDocumentProtectionState();
}

// Returns nothing despite its name: it starts the self-test when the environment asks for it and
// none has started in this process.
void DocumentProtectionModel::isDocumentProtectionSelfTestRequested() {
    if (!isDocumentProtectionSelfTestSwitchOn(qEnvironmentVariable("VLMR_DP_SELFTEST"))) return;
    // exchange returns the previous value, so the first caller reads false and goes on while later
    // ones read true and leave. Testing and setting in a single step keeps two callers from both
    // passing.
    if (selfTestStarted.exchange(true)) return;
    spawnMainActorTask([this] {
        if (operations_.runSelfTest) operations_.runSelfTest();
        else runDocumentProtectionSelfTest();
    });
}


void DocumentProtectionModel::resetDocumentProtectionTransientState() {
    // A running job still reports to this card and this selection, so nothing is cleared under it.
    if (m_documentProtectionBusy) return;
    if (operations_.resetDocumentProtectionTransientState) {
        operations_.resetDocumentProtectionTransientState();
        return;
    }
    // What the user was in the middle of goes; the library, history and session stay.
    setDocumentProtectionSelectedItemIDTexts({});
    setDocumentProtectionConflicts({});
    setDocumentProtectionPendingPaths({});
    setDocumentProtectionLastError({});
    setDocumentProtectionStatusText({});
    // The summary texts in lastRunMessages_ can stay: once the shown text is empty,
    // isDocumentProtectionRunSummary answers false for it.
    lastRunFailureReasons_.clear();
    progress_->clear();
}

// Gives one value for the same action on the same set of paths, whatever order they arrive in.
// Sorting makes encrypt on [b, a] and on [a, b] both hash "encrypt|a" followed by "b" on a new
// line, while decrypt on the same paths gives another value. Repeated paths are not merged here;
// the request handler passes a list already free of them.
QString DocumentProtectionModel::finderRequestFingerprint(const QString& action, const QStringList& paths) {
    QStringList sorted = paths;
    // Lexicographic by code point: UTF-16 order differs above the basic plane, UCS-4 does not.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.toUcs4() < b.toUcs4(); });
    const QByteArray text = (action + u'|' + sorted.join(u'\n')).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

// Takes a request from outside through filtering, the repeat check and the configured check, and
// ends in a password prompt or a scan. An injected handler replaces all of this.
void DocumentProtectionModel::handleFinderDocumentProtectionRequest(const QString& action, const QStringList& paths) {
    if (operations_.handleFinderDocumentProtectionRequest) {
        operations_.handleFinderDocumentProtectionRequest(action, paths);
        return;
    }
    // Paths from outside are untrusted: normalised and made canonical, links and the vault's own
    // files (support folder, transactions, library) never reach a run.
    QStringList accepted;
    for (const QString& path : paths) {
        QString normalized = normalizeDocumentProtectionPath(path);
        if (normalized.isEmpty()) continue;
        const QFileInfo info(normalized);
        // Tested before the path is made canonical, because canonicalFilePath follows links and
        // the result would no longer look like one.
        if (info.isSymLink()) {
            appendLog(localized(u"Protection documents : lien ignoré."_s, u"Document protection: link ignored."_s), true);
            continue;
        }
        // Resolves links in the parent folders as well. A missing file keeps its normalised form,
        // since Qt returns an empty string as the canonical path of something that does not exist.
        if (info.exists()) normalized = info.canonicalFilePath();
        // Compares the resolved path, so a folder link leading into the vault's own folders is
        // refused like the direct path.
        if (isInsideAnyDocumentProtectionFolder(normalized, documentProtectionOwnFolders())) {
            appendLog(localized(u"Protection documents : chemin du coffre refusé."_s, u"Document protection: vault path refused."_s), true);
            continue;
        }
        // Checked after resolving, so a file reached directly and through a linked parent folder
        // is accepted once.
        if (!accepted.contains(normalized)) accepted.append(normalized);
    }
    // Nothing usable was left, so the window is brought forward to show the error. If just some of
    // the paths were refused, the request goes on with the rest.
    if (accepted.isEmpty()) {
        setDocumentProtectionLastError(localized(platformText(u"Aucun élément reçu depuis Finder."_s, u"Aucun élément reçu depuis le gestionnaire de fichiers."_s),
                                                 platformText(u"No item received from Finder."_s, u"No item received from the file manager."_s)));
        Q_EMIT documentProtectionBringForwardRequested();
        return;
    }
    const QString fingerprint = finderRequestFingerprint(action, accepted);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The two seconds count from the last accepted request, because a dropped repeat does not move
    // the time. Accepted at 0 ms, the same request is ignored at 1500 ms and accepted again at
    // 2100 ms.
    if (fingerprint == documentProtectionLastFinderRequestFingerprint &&
        documentProtectionLastFinderRequestAt.msecsTo(now) < 2000) {
        appendLog(localized(platformText(u"Protection documents: requête Finder dupliquée ignorée."_s,
                                         u"Protection documents: requête du gestionnaire de fichiers dupliquée ignorée."_s),
                            platformText(u"Document protection: duplicate Finder request ignored."_s,
                                         u"Document protection: duplicate file manager request ignored."_s)));
        return;
    }
    // Recorded before the outcome is known, so a quick repeat is dropped even when the first
    // request goes on to fail the configured check.
    documentProtectionLastFinderRequestFingerprint = fingerprint;
    documentProtectionLastFinderRequestAt = now;
    refreshDocumentProtectionState();

    const FinderRequest request{action, accepted};
    // Needs both flags: the refresh was started and a job really holds the worker. There is one
    // place for a held request, so a later one replaces an earlier one, and the refresh's
    // completion continues with the latest.
    if (startupRefreshRunning_ && m_documentProtectionBusy) {
        // Whether the vault is configured is not known yet: the start-up refresh answers it.
        requestAfterStartupRefresh_ = request;
        return;
    }
    // The flag can still be set here only when nothing is busy, for example after a start-up
    // refresh that ended without a result and so never ran its callback. Clearing it keeps later
    // requests from being taken for start-up ones.
    startupRefreshRunning_ = false;
    // runOnVault would drop a command now, so the published state decides. The prompt can open
    // during the run because its answer waits for the worker in runFinderDocumentProtectionFlow.
    if (m_documentProtectionBusy) {
        // A run holds the worker, so the vault is configured as last published.
        if (!m_documentProtectionConfigured) return continueFinderRequest(request, false);
        Q_EMIT documentProtectionBringForwardRequested();
        promptForFinderRequest(request);
        return;
    }
    // The vault state is brought up to date and the keychain asked on the worker.
    runOnVault(
        refreshQuietly,
        [this, request](const VaultOutcome& outcome) { continueFinderRequest(request, outcome.configured); });
}

// Common end of the direct path and the held start-up path. An unconfigured vault stops here with
// an error, since no password exists to ask for.
void DocumentProtectionModel::continueFinderRequest(const FinderRequest& request, bool configured) {
    if (!configured) {
        setDocumentProtectionConfigured(false);
        setDocumentProtectionLastError(localized(u"Initialisation obligatoire: configurez le coffre via l'assistant de secours web."_s,
                                                 u"Mandatory setup: configure the vault via the web backup wizard."_s));
        Q_EMIT documentProtectionBringForwardRequested();
        return;
    }
    Q_EMIT documentProtectionBringForwardRequested();
    QPointer<DocumentProtectionModel> self(this);
    // The prompt opens on the next turn of the event loop, once the handlers of the bring-forward
    // signal have had their chance to run. The guarded pointer covers a model destroyed in
    // between.
    QTimer::singleShot(0, this, [self, request] {
        if (self) self->promptForFinderRequest(request);
    });
}

// Learns at launch whether the vault is configured and then releases a request that arrived too
// early. It does nothing if a command or an earlier start-up refresh is under way.
void DocumentProtectionModel::refreshDocumentProtectionAtStartup() {
    refreshDocumentProtectionState();
    if (m_documentProtectionBusy || startupRefreshRunning_) return;
    // Set before the job starts, so a request arriving during the refresh is held instead of being
    // judged by a state not yet known.
    startupRefreshRunning_ = true;
    // Called from the job's completion, or directly when the job could not start, so a held
    // request does not wait for a callback that will not come.
    const auto finished = [this](bool configured) {
        startupRefreshRunning_ = false;
        if (!requestAfterStartupRefresh_) return;
        // Copied and cleared before it is continued, so the place is already free if another
        // request comes in meanwhile.
        const FinderRequest held = *requestAfterStartupRefresh_;
        requestAfterStartupRefresh_.reset();
        continueFinderRequest(held, configured);
    };
    runOnVault(
        refreshQuietly,
        [finished](const VaultOutcome& outcome) { finished(outcome.configured); });
    // The slot refused the run (another one holds it): nothing is pending.
    if (!m_documentProtectionBusy) finished(m_documentProtectionConfigured);
}

void DocumentProtectionModel::promptForFinderRequest(const FinderRequest& request) {
    // A scan needs no password, so it goes straight to its handler and leaves any open prompt
    // alone. Without a handler the request ends here.
    if (request.action == u"scan"_s) {
        if (scanHandler_) scanHandler_(request.paths);
        return;
    }
    // No biometric unlock on this desktop: the password prompt is always the way in.
    const bool encrypting = request.action == u"encrypt"_s;
    // Remembered until the prompt is answered or cancelled. A newer request overwrites it, so an
    // answer applies to the request whose texts are on screen.
    promptedRequest_ = request;
    setDocumentProtectionPasswordPromptTitle(
        encrypting ? localized(platformText(u"Finder: chiffrer"_s, u"Gestionnaire de fichiers: chiffrer"_s),
                               platformText(u"Finder: encrypt"_s, u"File manager: encrypt"_s))
                   : localized(platformText(u"Finder: déchiffrer"_s, u"Gestionnaire de fichiers: déchiffrer"_s),
                               platformText(u"Finder: decrypt"_s, u"File manager: decrypt"_s)));
    setDocumentProtectionPasswordPromptMessage(
        encrypting ? localized(platformText(u"Confirmez le mot de passe pour chiffrer la sélection Finder."_s,
                                            u"Confirmez le mot de passe pour chiffrer la sélection du gestionnaire de fichiers."_s),
                               platformText(u"Confirm your password to encrypt the Finder selection."_s,
                                            u"Confirm your password to encrypt the file manager selection."_s))
                   : localized(platformText(u"Confirmez le mot de passe pour déchiffrer la sélection Finder."_s,
                                            u"Confirmez le mot de passe pour déchiffrer la sélection du gestionnaire de fichiers."_s),
                               platformText(u"Confirm your password to decrypt the Finder selection."_s,
                                            u"Confirm your password to decrypt the file manager selection."_s)));
    // A prompt already shown is taken over: shown again, so the screen draws this request's.
    setDocumentProtectionPasswordPromptVisible(false);
    setDocumentProtectionPasswordPromptVisible(true);
}

void DocumentProtectionModel::answerDocumentProtectionPasswordPrompt(const QString& password) {
    // With no request waiting, for instance after a cancel or a second submit, the answer is
    // ignored.
    if (!promptedRequest_) return;
    // Copied first, because closing the prompt resets the stored request.
    const FinderRequest request = *promptedRequest_;
    cancelDocumentProtectionPasswordPrompt();
    // A blank answer works like a cancel: the prompt is already closed, no check is run and no
    // error appears.
    if (password.trimmed().isEmpty()) return;
    runFinderDocumentProtectionFlow(password, request);
}

void DocumentProtectionModel::cancelDocumentProtectionPasswordPrompt() {
    promptedRequest_.reset();
    setDocumentProtectionPasswordPromptVisible(false);
}

void DocumentProtectionModel::showDocumentProtectionAlert(const QString& title, const QString& message) {
    // The message is set before the title, so a view that reacts to the title finds the matching
    // message in place. Dismissing clears them in the opposite order.
    setDocumentProtectionAlertMessage(message);
    setDocumentProtectionAlertTitle(title);
}

void DocumentProtectionModel::dismissDocumentProtectionAlert() {
    setDocumentProtectionAlertTitle({});
    setDocumentProtectionAlertMessage({});
    Q_EMIT documentProtectionBringForwardRequested();
}

// Runs an answered request in two stages: a first job checks the password and, for decryption,
// finds the library items concerned. Its callback then starts the actual encryption or decryption.
// The second stage relies on publish having already set the unlocked state, which both operations
// require.
void DocumentProtectionModel::runFinderDocumentProtectionFlow(const QString& password, const FinderRequest& request) {
    const bool decrypting = request.action == u"decrypt"_s;
    // An answered prompt is never dropped: a command holding the worker is waited for.
    runOnVaultWhenIdle(
        [password, request, decrypting](DocumentProtectionVault& vault) {
            VaultOutcome outcome;
            outcome.error = vault.checkPassword(password);
            // Set in both directions: a right password unlocks the module, and a wrong one
            // publishes it as locked even if it was open.
            outcome.unlocked = !outcome.error.has_value();
            // Quiet, so a successful check leaves the shown status and error as they were. A
            // failure is published all the same.
            outcome.quiet = true;
            // Encryption needs nothing more than a correct password at this stage, because its
            // paths come straight from the request.
            if (outcome.error || !decrypting) return outcome;
            const QStringList files = DocumentProtectionVault::collectEncryptedFiles(request.paths);
            if (files.isEmpty()) {
                // The password was right, so the module stays unlocked, but an error is set as
                // well. This flag lets the callback tell the case from a wrong password.
                outcome.nothingToDecrypt = true;
                outcome.error = pickLocalized(
                    platformText(u"Aucun fichier .vlmrcrypt à déchiffrer dans la sélection Finder."_s,
                                 u"Aucun fichier .vlmrcrypt à déchiffrer dans la sélection du gestionnaire de fichiers."_s),
                    platformText(u"No .vlmrcrypt file to decrypt in Finder selection."_s,
                                 u"No .vlmrcrypt file to decrypt in the file manager selection."_s));
                return outcome;
            }
            // Imported before the search below, because decryption works on library identifiers
            // and a file the library does not know yet has none.
            vault.importEncryptedFiles(files);
            for (const auto& item : vault.library().items)
                if (hasDocumentProtectionEncryptedSuffix(item.encryptedPath) &&
                    files.contains(normalizeDocumentProtectionPath(item.encryptedPath)))
                    outcome.selectedIDs.append(json::uuidText(item.id));
            return outcome;
        },
        [this, password, request, decrypting](const VaultOutcome& outcome) {
            // Must come before the general error test: this case also carries an error and would
            // otherwise be shown as an incorrect password.
            if (outcome.nothingToDecrypt) {
                showDocumentProtectionAlert(localized(u"Rien à déchiffrer"_s, u"Nothing to decrypt"_s), *outcome.error);
                return;
            }
            if (outcome.error) {
                showDocumentProtectionAlert(localized(u"Mot de passe incorrect"_s, u"Incorrect password"_s),
                                            outcome.error->isEmpty()
                                                ? localized(u"Impossible de déverrouiller le module."_s, u"Unable to unlock module."_s)
                                                : *outcome.error);
                return;
            }
            if (!decrypting) {
                // Replaces the queue with the paths of this request. The busy flag was cleared
                // before this callback, so the encryption can start right away.
                setDocumentProtectionPendingPaths(request.paths);
                encryptDocumentProtectionPendingItems(password);
                return;
            }
            // Replaces the selection instead of adding to it, so the decryption covers the files
            // of this request and not items selected earlier.
            StringSet selected;
            for (const QString& id : outcome.selectedIDs) selected.insert(id);
            setDocumentProtectionSelectedItemIDTexts(selected);
            decryptSelectedDocumentProtectionItems(password);
        });
}


// Builds the function that supplies a lock-badged icon for a plain file name. The cache folder is
// worked out once and copied into the function, so the result stays usable after this call.
std::function<QString(const QString& plainFileName)> documentProtectionLockedIconFiles() {
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/Velmoras/locked-icons"_s;
    return [folder](const QString& plainFileName) { return lockBadgedIconFile(plainFileName, folder); };
}

// A vault set before first use stops vault() from building the standard one. Setting null makes
// the next call build it. A running job keeps the vault it started with, because it holds its own
// shared pointer.
void DocumentProtectionModel::setVault(std::shared_ptr<DocumentProtectionVault> vault) { vault_ = std::move(vault); }

std::shared_ptr<DocumentProtectionVault> DocumentProtectionModel::vault() {
    // Built on first use, so creating the model does not touch the support folders or the
    // keychain. Later calls return the same vault, which keeps commands on one loaded library.
    if (!vault_) {
        vault_ = std::make_shared<DocumentProtectionVault>(documentProtectionSupportDirectory(),
                                                           legacyDocumentProtectionSupportDirectory(),
                                                           Keychain::standard(), AppInfo::bundleIdentifier());
        auto emblems = std::make_shared<DocumentProtectionFileEmblems>(&ShellExecutor::runProcessSync);
        emblems->setIconFiles(documentProtectionLockedIconFiles());
        vault_->setFileEmblems(std::move(emblems));
    }
    return vault_;
}

// Brings the vault up to date without disturbing the messages on screen. Text about interrupted
// transactions, when there is some, counts as an error and is shown despite the quiet flag.
DocumentProtectionModel::VaultOutcome DocumentProtectionModel::refreshQuietly(DocumentProtectionVault& vault) {
    VaultOutcome outcome;
    outcome.quiet = true;
    outcome.error = interruptedTransactionsText(vault.refresh());
    return outcome;
}

// Runs one command on the worker and hands its outcome to publish, then to the optional callback.
// The work must not touch the model's properties, as it runs off the main thread; what it learns
// travels in the outcome.
void DocumentProtectionModel::runOnVault(std::function<VaultOutcome(DocumentProtectionVault&)> work,
                                         std::function<void(const VaultOutcome&)> then) {
    // A command arriving while another runs is dropped, not queued, and its callback is not
    // called. Work that must not be lost goes through runOnVaultWhenIdle.
    if (m_documentProtectionBusy) return;
    std::shared_ptr<DocumentProtectionVault> target = vault();
    const bool started = jobSlot().start(
        [target, work](JobContext&) -> JobResult<VaultOutcome> {
            // The library is read before the first command can write it.
            if (!target->libraryLoaded()) target->refresh();
            // The configured state, the library and the web recovery record are read after the
            // work, so the outcome describes the vault as the command left it.
            VaultOutcome outcome = work(*target);
            outcome.configured = target->isConfigured();
            outcome.library = target->library();
            outcome.webRecovery = target->webRecoveryState();
            return JobResult<VaultOutcome>::success(std::move(outcome));
        },
        {.onFinished = [this, then](JobResult<VaultOutcome> result) {
            // Cleared before the callback, which may start the next command; with the flag still
            // set, that command would be dropped.
            setDocumentProtectionBusy(false);
            // Without a result there is nothing to publish, and the callback is skipped too.
            if (!result.ok()) return;
            // Published before the callback, so the callback can rely on the new properties, such
            // as the unlocked state that encryption tests.
            publish(result.value());
            if (then) then(result.value());
        }});
    // Set only when the slot accepted the job. The completion has to arrive after this line, or
    // the flag would be raised again with nothing left to clear it.
    if (started) setDocumentProtectionBusy(true);
}

// The counterpart of runOnVault for long work: the same job and publication, plus a card with
// progress, cancellation and a closing notification. The outcome's operation fields decide how the
// card ends.
void DocumentProtectionModel::runOperation(DocumentProtectionOperationKind kind, const QString& title, qint64 total,
                                           OperationWork work, bool reset) {
    if (m_documentProtectionBusy) return;
    std::shared_ptr<DocumentProtectionVault> target = vault();
    // Shared between the worker, which reads it, and the model, which sets it, so it stays valid
    // whichever lets go first.
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    // The element numbers go beside the coalesced fraction and text of the job's progress.
    struct Counts {
        // Atomic because the worker writes these while the main thread reads them in onProgress.
        std::atomic<qint64> current{0};
        std::atomic<qint64> count{0};
        std::atomic<bool> cancelClosed{false};
    };
    auto counts = std::make_shared<Counts>();
    const bool started = jobSlot().start(
        [target, work, cancelled, counts](JobContext& context) -> JobResult<VaultOutcome> {
            // Holds the job context by reference, so it must not be kept or called once the work
            // function has returned.
            const DocumentProtectionRunProgress progress = [&context, counts](const QString& text, double fraction,
                                                                               qint64 current, qint64 count) {
                // The counts are stored before the report goes out, so the update it causes finds
                // numbers at least as recent as its text and fraction.
                counts->current = current;
                counts->count = count;
                context.reportProgress(fraction, text);
            };
            // Only raises a flag from the worker. The card gives up its cancel option when the
            // next progress update reaches the main thread, so a report has to follow for the
            // change to show.
            const std::function<void()> closeCancel = [counts] { counts->cancelClosed = true; };
            if (!target->libraryLoaded()) target->refresh();
            VaultOutcome outcome = work(*target, cancelled.get(), progress, closeCancel);
            outcome.configured = target->isConfigured();
            outcome.library = target->library();
            outcome.webRecovery = target->webRecoveryState();
            return JobResult<VaultOutcome>::success(std::move(outcome));
        },
        {.onFinished =
             [this, kind](JobResult<VaultOutcome> result) {
                 // The run is over, so a late cancel must no longer reach its flag.
                 runCancelled_.reset();
                 setDocumentProtectionBusy(false);
                 // A job that ended without a result still has an open card, which is closed here
                 // as failed.
                 if (!result.ok()) {
                     progress_->finish(localized(u"Opération interrompue."_s, u"Operation interrupted."_s), true);
                     return;
                 }
                 const VaultOutcome& outcome = result.value();
                 publish(outcome);
                 // The reason for the refusal was already given by publish, so an unused card
                 // would add nothing.
                 if (!outcome.operationRan) {
                     progress_->clear();  // refused before it began: no operation to show
                     return;
                 }
                 const auto finished = progress_->finish(outcome.operationText, outcome.operationFailed,
                                                  outcome.operationSucceededItems, outcome.operationFailedItems);
                 // Once an operation has run, the queue is emptied here whatever the outcome's
                 // clearPending says. A refused one returned above, so its queued paths can be
                 // tried again.
                 setDocumentProtectionPendingPaths({});
                 // A library refresh ends on its card alone. The other kinds also notify, and the
                 // item counts decide whether the run is reported as having failed entirely.
                 if (finished && notifier_ && kind != DocumentProtectionOperationKind::refresh)
                     notifier_(kind, outcome.operationText, !outcome.operationFailed,
                               documentProtectionRunFailedWhole(outcome.operationFailedItems, outcome.operationSucceededItems));
             },
         .onProgress =
             [this, counts](const JobProgressUpdate& update) {
                 // Text and fraction come from the update, while the counts come from the shared
                 // atomics and may already belong to a slightly later element.
                 progress_->report(update.status, update.fraction, counts->current.load(), counts->count.load());
                 if (counts->cancelClosed.load()) progress_->closeCancel();
             }});
    // The slot refused, so the flag made above is dropped and the card of an earlier operation
    // stays untouched.
    if (!started) return;
    runCancelled_ = cancelled;
    setDocumentProtectionBusy(true);
    progress_->begin(kind, title, total, reset);
}

// Tells whether a shown text is the last run's summary by comparing it with both language
// versions, so it is still recognised after the language changes. Empty text never matches.
bool DocumentProtectionModel::isDocumentProtectionRunSummary(const QString& shown) const {
    return !shown.isEmpty() && !lastRunMessages_.isEmpty() &&
           (shown == lastRunMessages_.french || shown == lastRunMessages_.english);
}

// Translates the last run's summary and returns any other text unchanged. If the French summary is
// on screen and french is false, the result is the English one.
QString DocumentProtectionModel::documentProtectionTextIn(const QString& shown, bool french) const {
    return isDocumentProtectionRunSummary(shown) ? lastRunMessages_.in(french) : shown;
}

// The single place where a vault outcome becomes visible state. Library data is replaced each
// time, while optional fields act only when the command filled them, so a command leaves alone
// what it did not decide.
void DocumentProtectionModel::publish(const VaultOutcome& outcome) {
    // Commands that are not runs keep the previous summary and failure reasons, so those can still
    // be shown and translated after, say, an unlock.
    if (outcome.fromRun) {
        lastRunMessages_ = outcome.runMessages;
        lastRunFailureReasons_ = outcome.runFailureReasons;
    }
    QVariantList items;
    for (const auto& item : outcome.library.items) items.append(item.toJson().toVariantMap());
    QVariantList history;
    for (const auto& entry : outcome.library.history) history.append(entry.toJson().toVariantMap());
    QVariantList conflicts;
    for (const auto& conflict : outcome.conflicts) conflicts.append(conflict.toJson().toVariantMap());
    setDocumentProtectionItems(items);
    setDocumentProtectionHistory(history);
    // Logged ahead of the quiet test below, so individual file failures reach the log even when
    // the messages on screen are left alone.
    for (const QString& line : outcome.failureLog) appendLog(line, true);
    if (outcome.vaultCleared) {
        // Back to the initial state: what the user was doing goes with the vault, and a fresh
        // vault answers the next outside request even if it repeats the last one.
        setDocumentProtectionConflicts({});
        setDocumentProtectionSelectedItemIDTexts({});
        setDocumentProtectionPendingPaths({});
        setDocumentProtectionUnlocked(false);
        documentProtectionLastFinderRequestFingerprint.clear();
        // A time far in the past places the next request well outside the two-second repeat
        // window.
        documentProtectionLastFinderRequestAt = QDateTime::fromSecsSinceEpoch(-62135596800LL, Qt::UTC);
    }
    // Conflicts stay listed until dismissed, reset, or replaced by those a later decryption met.
    if (!conflicts.isEmpty()) setDocumentProtectionConflicts(conflicts);
    // Clearing everything takes precedence over the list of single items. In the other case just
    // the handled items leave the selection, so those that remain can be tried again.
    if (outcome.clearSelection) {
        setDocumentProtectionSelectedItemIDTexts({});
    } else if (!outcome.deselected.isEmpty()) {
        StringSet selected = m_documentProtectionSelectedItemIDTexts;
        for (const QUuid& id : outcome.deselected) selected.remove(json::uuidText(id));
        setDocumentProtectionSelectedItemIDTexts(selected);
    }
    setDocumentProtectionConfigured(outcome.configured);
    // A record left from an earlier vault counts for nothing while no vault is configured.
    const bool webRecovery = outcome.configured && outcome.webRecovery.has_value();
    setDocumentProtectionWebRecoveryConfigured(webRecovery);
    documentProtectionWebRecoveryQuestionIDs = webRecovery ? outcome.webRecovery->questionIDs : QStringList();
    // Unset means the command has nothing to say about the lock, so a refresh, for example,
    // neither locks nor unlocks.
    if (outcome.unlocked) setDocumentProtectionUnlocked(*outcome.unlocked);
    // Kept apart from the status text until takeDocumentProtectionPendingRecoveryKey collects it.
    if (outcome.backupKey) documentProtectionPendingRecoveryKey = *outcome.backupKey;
    if (outcome.clearPending) setDocumentProtectionPendingPaths({});
    // A quiet success leaves error and status untouched. Otherwise both are replaced: a successful
    // setup empties the error and shows its status, while a wrong password shows its error and
    // empties the status.
    if (outcome.quiet && !outcome.error) return;
    setDocumentProtectionLastError(outcome.error.value_or(QString()));
    setDocumentProtectionStatusText(outcome.status);
    if (outcome.error) appendLog(*outcome.error, true);
    else if (!outcome.status.isEmpty()) appendLog(outcome.status);
}

// Checks the listed items against the disk as a cancellable operation. The number of items now on
// screen sizes the card, and the worker then reports its own total.
void DocumentProtectionModel::refreshDocumentProtectionLibrary() {
    const qint64 items = m_documentProtectionItems.size();
    runOperation(DocumentProtectionOperationKind::refresh, localized(u"Actualisation"_s, u"Refreshing"_s), items,
                 [](DocumentProtectionVault& vault, const std::atomic<bool>* cancelled, const DocumentProtectionRunProgress& progress,
                    const std::function<void()>&) {
        VaultOutcome outcome;
        const QString checking = pickLocalized(u"Actualisation de la bibliothèque…"_s, u"Refreshing library…"_s);
        progress(checking, 0, 0, 1);
        const auto check = vault.checkItemsOnDisk(cancelled, [&](qint64 k, qint64 total) {
            // The fraction follows the items checked: the third of twelve gives 0.25.
            progress(checking, double(k) / double(total), k, total);
        });
        outcome.operationRan = true;
        // The card tells the result, so the error and status lines stay as they are unless saving
        // failed.
        outcome.quiet = true;
        if (check.cancelled) {
            outcome.operationText = pickLocalized(u"Actualisation annulée."_s, u"Refresh cancelled."_s);
            // On the card a cancelled check counts as not completed. No error is set, because the
            // user asked for it.
            outcome.operationFailed = true;
        } else if (check.persistError) {
            // The list on screen is right, but the file was not written: said, not hidden.
            outcome.operationText = *check.persistError;
            outcome.operationFailed = true;
            outcome.error = check.persistError;
        } else {
            outcome.operationText = pickLocalized(u"Bibliothèque actualisée."_s, u"Library refreshed."_s);
        }
        return outcome;
    });
}

// Creates the vault from a password typed twice; the vault checks the pair. On failure just the
// error is filled in, so the lock state stays as it was.
void DocumentProtectionModel::setupDocumentProtection(const QString& password, const QString& confirmation) {
    runOnVault([password, confirmation](DocumentProtectionVault& vault) {
        VaultOutcome outcome;
        auto key = vault.setUp(password, confirmation);
        if (!key.ok()) {
            outcome.error = key.error();
            return outcome;
        }
        // The backup key travels in the outcome and waits in the model until it is taken once. The
        // module opens at the same time, because the user has just chosen the password.
        outcome.backupKey = key.value();
        outcome.unlocked = true;
        outcome.status = pickLocalized(u"Protection documents initialisée. Secours web désactivé : gardez votre clé de secours."_s,
                                       u"Document protection initialized. Web recovery is off: keep your backup key."_s);
        return outcome;
    });
}

void DocumentProtectionModel::unlockDocumentProtection(const QString& password) { unlockDocumentProtection(password, {}); }

// Checks a password and publishes the lock state, then tells the caller whether it worked. While
// another command is running the call is dropped and done is not called, so a caller must not wait
// for it without a way out.
void DocumentProtectionModel::unlockDocumentProtection(const QString& password, std::function<void(bool)> done) {
    runOnVault(
        [password](DocumentProtectionVault& vault) {
            VaultOutcome outcome;
            // A blank password is refused before the keychain is asked; an unconfigured vault has
            // no password to be wrong.
            if (!trimmedDocumentProtectionSecret(password).isEmpty() && !vault.isConfigured())
                outcome.error = pickLocalized(u"Protection documents non configurée. Initialisez d'abord un mot de passe."_s,
                                              u"Document protection is not configured yet. Initialize a password first."_s);
            else
                outcome.error = vault.checkPassword(password);
            // Also false after a failed check, so a wrong password closes a module that was open.
            outcome.unlocked = !outcome.error.has_value();
            return outcome;
        },
        [done](const VaultOutcome& outcome) {
            if (done) done(!outcome.error.has_value());
        });
}

void DocumentProtectionModel::lockDocumentProtection() {
    // The lock state cannot be changed from here during a command, whose outcome may set it
    // anyway.
    if (m_documentProtectionBusy) return;
    // Locking is just this published flag. Encryption and decryption test it and take the password
    // again on each call.
    setDocumentProtectionUnlocked(false);
}

void DocumentProtectionModel::encryptDocumentProtectionPendingItems(const QString& password) {
    // Tested before the list is built, so a locked module answers with its own message even when
    // there is nothing to encrypt.
    if (!m_documentProtectionUnlocked) {
        setDocumentProtectionLastError(localized(u"Module verrouillé."_s, u"Module is locked."_s));
        return;
    }
    // The queue, then the selected items that are decrypted now.
    QStringList paths = m_documentProtectionPendingPaths;
    for (const QVariant& row : m_documentProtectionItems) {
        const QVariantMap item = row.toMap();
        const QString path = item.value(u"encryptedPath"_s).toString();
        // A path without the encrypted suffix marks an item that is decrypted now. With A queued,
        // and decrypted B and still encrypted C selected, the run gets A and B. An item both
        // queued and selected goes in once.
        if (m_documentProtectionSelectedItemIDTexts.contains(item.value(u"id"_s).toString()) &&
            !hasDocumentProtectionEncryptedSuffix(path) && !paths.contains(path))
            paths.append(path);
    }
    if (paths.isEmpty()) {
        setDocumentProtectionLastError(localized(u"Aucun élément à chiffrer."_s, u"No item to encrypt."_s));
        return;
    }
    runOperation(DocumentProtectionOperationKind::encrypt, localized(u"Chiffrement en cours"_s, u"Encryption in progress"_s),
                 paths.size(),
                 [paths, password](DocumentProtectionVault& vault, const std::atomic<bool>* cancelled,
                                   const DocumentProtectionRunProgress& progress, const std::function<void()>&) {
                     VaultOutcome outcome;
                     // Works on the paths copied when the run was requested, so a later change to
                     // the queue or the selection does not alter it.
                     const auto run = vault.encrypt(paths, password, cancelled, progress);
                     // Anything short of full success marks the card as failed: with three files
                     // encrypted and one failed, the run is shown as failed, and the counts tell
                     // how much was done.
                     outcome.takeRun(run, run.succeeded == 0 || run.failed > 0 || run.cancelled || run.persistError);
                     // Asks publish to empty the queue only once at least one file was handled,
                     // whether it succeeded or failed.
                     outcome.clearPending = run.succeeded > 0 || run.failed > 0;
                     outcome.clearSelection = run.closed;
                     return outcome;
                 });
}

void DocumentProtectionModel::decryptSelectedDocumentProtectionItems(const QString& password) {
    if (!m_documentProtectionUnlocked) {
        setDocumentProtectionLastError(localized(u"Module verrouillé."_s, u"Module is locked."_s));
        return;
    }
    // Selected texts that are not valid identifiers are left out, so the card's total counts only
    // those that can be looked up.
    QList<QUuid> ids;
    for (const QString& text : m_documentProtectionSelectedItemIDTexts)
        if (const auto id = json::parseUuid(text)) ids.append(*id);
    runOperation(DocumentProtectionOperationKind::decrypt, localized(u"Déchiffrement en cours"_s, u"Decryption in progress"_s),
                 ids.size(),
                 [ids, password](DocumentProtectionVault& vault, const std::atomic<bool>* cancelled,
                                 const DocumentProtectionRunProgress& progress, const std::function<void()>&) {
                     VaultOutcome outcome;
                     const auto run = vault.decrypt(ids, password, cancelled, progress);
                     // An empty run (nothing selected) is an error message, but no failed operation.
                     outcome.takeRun(run, run.failed > 0 || run.cancelled || run.persistError);
                     // With nothing selected there are no successes and no failures, so takeRun is
                     // told that nothing failed. Here the run's message moves from the status to
                     // the error, and the user still learns why nothing happened.
                     if (run.succeeded == 0 && !outcome.error) {
                         outcome.error = run.message;
                         outcome.status.clear();
                     }
                     return outcome;
                 });
}

// Returns how many decrypted items the request covers, counted now from the published rows. The
// removal itself happens later on the worker, so the number is not a confirmation. Zero means no
// removal was started.
int DocumentProtectionModel::removeSelectedDocumentProtectionItems() {
    if (m_documentProtectionBusy) return 0;
    if (m_documentProtectionSelectedItemIDTexts.isEmpty()) {
        setDocumentProtectionLastError(localized(u"Sélectionnez au moins un élément."_s, u"Select at least one item."_s));
        return 0;
    }
    QList<QUuid> ids;
    for (const QString& text : m_documentProtectionSelectedItemIDTexts)
        if (const auto id = json::parseUuid(text)) ids.append(*id);
    int decrypted = 0;
    for (const QVariant& row : m_documentProtectionItems) {
        const QVariantMap item = row.toMap();
        const auto id = json::parseUuid(item.value(u"id"_s).toString());
        if (id && ids.contains(*id) && !hasDocumentProtectionEncryptedSuffix(item.value(u"encryptedPath"_s).toString())) ++decrypted;
    }
    // Caught here so that a selection of encrypted items alone gets its explanation at once,
    // without a vault command.
    if (decrypted == 0) {
        setDocumentProtectionLastError(localized(u"Seuls les éléments déchiffrés peuvent être retirés de la bibliothèque."_s,
                                                 u"Only decrypted items can be removed from the library."_s));
        return 0;
    }
    // All selected identifiers are passed on, encrypted ones included. The vault decides from its
    // own library what to remove and reports how many encrypted items it skipped.
    runOnVault(
        [ids](DocumentProtectionVault& vault) {
            VaultOutcome outcome;
            outcome.quiet = true;
            outcome.removal = vault.removeDecryptedItems(ids);
            outcome.error = outcome.removal->persistError;
            return outcome;
        },
        [this](const VaultOutcome& outcome) {
            // The work above fills this in on every path, so it can be read without a test.
            const DocumentProtectionRemoval& removal = *outcome.removal;
            if (removal.removed == 0) {
                setDocumentProtectionLastError(removal.message);
                return;
            }
            // Starts from the selection as it is now, since the user may have changed it during
            // the command, and takes out only what was removed.
            StringSet selected = m_documentProtectionSelectedItemIDTexts;
            for (const QUuid& id : removal.removedIDs) selected.remove(json::uuidText(id));
            setDocumentProtectionSelectedItemIDTexts(selected);
            QStringList removedPaths;
            for (const QString& path : removal.removedPaths) removedPaths.append(normalizeDocumentProtectionPath(path));
            QStringList pending = m_documentProtectionPendingPaths;
            // Both sides are normalised before comparing, so a queued path spelled differently
            // still leaves the queue with its item.
            pending.removeIf([&](const QString& path) { return removedPaths.contains(normalizeDocumentProtectionPath(path)); });
            setDocumentProtectionPendingPaths(pending);
            // A saving error was already published and must not be overwritten. Otherwise the
            // message is shown when something was skipped: two removed and one skipped shows it,
            // two removed and none skipped empties the error line.
            if (!outcome.error) setDocumentProtectionLastError(removal.skippedEncrypted > 0 ? removal.message : QString());
            appendLog(localized(u"Protection documents: "_s, u"Document protection: "_s) + removal.message);
        });
    return decrypted;
}

// Changes the password without touching the lock state, as the outcome leaves unlocked unset.
void DocumentProtectionModel::changeDocumentProtectionPassword(const QString& current, const QString& replacement) {
    runOnVault([current, replacement](DocumentProtectionVault& vault) {
        VaultOutcome outcome;
        outcome.error = vault.changePassword(current, replacement);
        if (!outcome.error) outcome.status = pickLocalized(u"Mot de passe modifié."_s, u"Password changed."_s);
        return outcome;
    },
    [this](const VaultOutcome& outcome) {
        // Sends the web service a package prepared after the change, so its copy does not stay
        // behind the vault. It can start at once because the busy flag is already clear.
        if (!outcome.error && m_documentProtectionWebRecoveryConfigured) resyncDocumentProtectionWebRecovery();
    });
}

// Sets a new password with the backup key in place of the current one. Unlike a password change,
// success also opens the module.
void DocumentProtectionModel::recoverDocumentProtectionAccess(const QString& backupKey, const QString& replacement) {
    runOnVault([backupKey, replacement](DocumentProtectionVault& vault) {
        VaultOutcome outcome;
        outcome.error = vault.recoverAccess(backupKey, replacement);
        if (!outcome.error) {
            outcome.unlocked = true;
            outcome.status = pickLocalized(u"Accès récupéré via clé de secours."_s, u"Access recovered using backup key."_s);
        }
        return outcome;
    },
    [this](const VaultOutcome& outcome) {
        if (!outcome.error && m_documentProtectionWebRecoveryConfigured) resyncDocumentProtectionWebRecovery();
    });
}

// Decrypts the tracked files and then clears the vault, as one cancellable operation. Of the kinds
// handled by the notifier it uses decrypt, so the end is announced as a decryption.
void DocumentProtectionModel::resetDocumentProtection(const QString& password) {
    // The card starts from the files known here; the worker raises the count once it knows them.
    qint64 tracked = 0;
    for (const QVariant& row : m_documentProtectionItems)
        if (hasDocumentProtectionEncryptedSuffix(row.toMap().value(u"encryptedPath"_s).toString())) ++tracked;
    // One step for each encrypted file, with at least one, then one more, and another if web
    // recovery is configured. Four files with web recovery give 4 + 1 + 1 = 6, and no files
    // without it give 1 + 1 = 2.
    const qint64 steps = std::max<qint64>(tracked, 1) + 1 + (m_documentProtectionWebRecoveryConfigured ? 1 : 0);
    // Built here on the main thread, where webClient_ may be read. The worker receives a function
    // that carries its own hold on the client.
    auto deleteWebRecovery = blockingWebRecoveryDeletion();
    runOperation(DocumentProtectionOperationKind::decrypt, localized(u"Réinitialisation en cours"_s, u"Reset in progress"_s), steps,
                 [password, deleteWebRecovery](DocumentProtectionVault& vault, const std::atomic<bool>* cancelled,
                                               const DocumentProtectionRunProgress& progress,
                                               const std::function<void()>& closeCancel) {
                     DocumentProtectionResetOptions options;
                     options.cancelled = cancelled;
                     options.progress = progress;
                     options.deleteWebRecovery = deleteWebRecovery;
                     options.cancellationClosed = closeCancel;
                     const DocumentProtectionReset reset = vault.reset(password, options);
                     VaultOutcome outcome;
                     outcome.operationRan = reset.ran;
                     outcome.operationText = reset.operationText;
                     outcome.operationFailed = !reset.completed;
                     outcome.conflicts = reset.conflicts;
                     // Files already decrypted leave the selection even when the reset stops
                     // halfway, while the others stay selected.
                     outcome.deselected = reset.decryptedIDs;
                     outcome.failureLog = reset.failureLog;
                     // Reported separately from completion, so publish drops the leftovers of the
                     // old vault exactly when the vault says it was cleaned up.
                     outcome.vaultCleared = reset.cleanedUp;
                     if (reset.completed) {
                         outcome.unlocked = false;
                         outcome.clearSelection = true;
                         outcome.clearPending = true;
                         outcome.status = reset.operationText;
                     }
                     // Without an error of its own (cancelled, files left encrypted) the last
                     // error stays as it was: the card tells the outcome.
                     if (reset.error) outcome.error = reset.error->isEmpty() ? std::optional<QString>() : reset.error;
                     // Quiet only for an incomplete reset without an error. An error that is
                     // present but empty becomes no error while the outcome stays loud, so publish
                     // empties the last error in that case.
                     outcome.quiet = !reset.completed && !reset.error;
                     return outcome;
                 },
                 true);
}

// Makes an asynchronous web deletion look like an ordinary call that returns an error, or nothing
// on success. It must be called from the worker: on the main thread the wait would block the very
// event loop that has to send the request.
std::function<std::optional<QString>()> DocumentProtectionModel::blockingWebRecoveryDeletion() {
    // An empty function means there is no client to ask, so the receiver has to test it before
    // calling.
    if (!webClient_ || !webClient_->isAvailable()) return {};
    const std::shared_ptr<DocumentProtectionWebRecoveryClient> client = webClient_;
    const QPointer<DocumentProtectionModel> self(this);
    return [client, self]() -> std::optional<QString> {
        const QString unavailable =
            pickLocalized(u"le client du service web est indisponible."_s, u"the web-service client is unavailable."_s);
        // Shared because the client's callback is a std::function, which must be copyable, and a
        // promise is not.
        auto answer = std::make_shared<std::promise<std::optional<QString>>>();
        std::future<std::optional<QString>> answered = answer->get_future();
        // The request goes out on the main thread, where the client lives; the answer comes back
        // there too. Only the queued call and the client's callback hold the promise: should
        // either be dropped unanswered (the model or the client gone), the wait ends as well.
        if (!self || !QMetaObject::invokeMethod(
                         self.data(),
                         [client, answer = std::move(answer)] {
                             client->deleteRecovery([answer](const std::optional<QString>& error) {
                                 try {
                                     // A second answer from the client would make set_value throw.
                                     // The exception is swallowed, so the first answer counts.
                                     answer->set_value(error);
                                 } catch (const std::future_error&) {
                                 }
                             });
                         },
                         Qt::QueuedConnection))
            return unavailable;
        try {
            // Blocks the worker until the answer arrives. If the promise is destroyed unanswered,
            // get throws a broken-promise error, which is reported as an unavailable client.
            return answered.get();
        } catch (const std::future_error&) {
            return unavailable;
        }
    };
}

// Hands the key over once: it is forgotten here, so a second call returns an empty string, as does
// a call made before any setup.
QString DocumentProtectionModel::takeDocumentProtectionPendingRecoveryKey() {
    const QString key = documentProtectionPendingRecoveryKey.value_or(QString()).trimmed();
    documentProtectionPendingRecoveryKey.reset();
    return key;
}

// Runs the self-test as a vault command, then writes its report and announces where it is. The
// environment settings are read before the job starts.
void DocumentProtectionModel::runDocumentProtectionSelfTest() {
    const auto settings = DocumentProtectionSelfTestSettings::fromEnvironment(AppInfo::bundleIdentifier());
    runOnVault(
        [settings](DocumentProtectionVault& vault) {
            VaultOutcome outcome;
            outcome.quiet = true;
            outcome.selfTestReport = velmoras::runDocumentProtectionSelfTest(vault, settings);
            return outcome;
        },
        [this](const VaultOutcome& outcome) {
            // The test has worked on the vault, so the module is shown as locked whatever its
            // state was before.
            setDocumentProtectionUnlocked(false);
            const QString path = documentProtectionSelfTestReportPath(qEnvironmentVariable("VLMR_DP_SELFTEST_REPORT"),
                                                                      QDateTime::currentDateTimeUtc());
            // A report that cannot be written is only logged. The line below and the signal still
            // go out, so a waiting listener is released in either case.
            if (!writeDocumentProtectionSelfTestReport(path, outcome.selfTestReport))
                appendLog(localized(u"Protection documents : rapport d'autotest non écrit."_s,
                                    u"Document protection: self-test report not written."_s), true);
            // A fixed prefix with an absolute path lets a calling script pick the line out of the
            // output whatever its working directory. The path uses the system's file name
            // encoding.
            const QByteArray line = "VLMR_DP_SELFTEST_REPORT=" + QFile::encodeName(QFileInfo(path).absoluteFilePath()) + '\n';
            std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
            // Output to a pipe or file is buffered, so without the flush a reader could wait for
            // the line until the process ends.
            std::fflush(stdout);
            Q_EMIT documentProtectionSelfTestFinished(path);
        });
}

// Registers web recovery in three stages: a vault job prepares the package and the protected
// answers, the web client sends them, and a second vault job records the success. Input is checked
// first, so a bad form costs neither a job nor a request.
void DocumentProtectionModel::registerDocumentProtectionWebRecovery(const QStringList& questionIDs,
                                                                    const QStringList& answers) {
    if (!webClient_ || !webClient_->isAvailable()) {
        setDocumentProtectionLastError(localized(u"Secours web désactivé : aucun service web n'est configuré. Gardez votre clé de secours."_s,
                                                 u"Web recovery is off: no web service is configured. Keep your backup key."_s));
        return;
    }
    QStringList ids;
    // Trimmed before the checks, so the lookup, the comparison and the later record all use the
    // same text.
    for (const QString& id : questionIDs) ids.append(id.trimmed());
    const bool known = std::all_of(ids.cbegin(), ids.cend(),
                                   [](const QString& id) { return documentProtectionRecoveryQuestion(id).has_value(); });
    // The set drops repeats: the identifiers [a, b, a] give a set of two, which is refused
    // although three were passed. Since the count of answers is tested here too, each question has
    // the answer at its own position.
    if (ids.size() != 3 || answers.size() != 3 || !known || QSet<QString>(ids.cbegin(), ids.cend()).size() != 3) {
        setDocumentProtectionLastError(localized(u"Choisissez 3 questions différentes."_s, u"Choose 3 different questions."_s));
        return;
    }
    if (std::any_of(answers.cbegin(), answers.cend(), [](const QString& a) { return a.trimmed().isEmpty(); })) {
        setDocumentProtectionLastError(localized(u"Répondez aux 3 questions de secours."_s, u"Answer the 3 recovery questions."_s));
        return;
    }
    runOnVault(
        [ids, answers](DocumentProtectionVault& vault) {
            VaultOutcome outcome;
            outcome.quiet = true;
            if (!vault.isConfigured()) {
                outcome.error = pickLocalized(u"Protection documents non configurée."_s, u"Document protection is not configured."_s);
                return outcome;
            }
            outcome.webPackage = vault.webRecoveryPackage();
            // Stops at the first answer that cannot be protected, so a partial set never goes out:
            // the callback leaves on any error.
            for (int i = 0; i < ids.size() && !outcome.error; ++i) {
                const auto protectedAnswer = protectDocumentProtectionAnswer(ids[i], answers[i]);
                if (protectedAnswer) outcome.protectedAnswers.append(*protectedAnswer);
                else outcome.error = pickLocalized(u"Génération aléatoire impossible."_s, u"Random generation failed."_s);
            }
            if (!outcome.error && outcome.webPackage.isEmpty())
                outcome.error = pickLocalized(u"Impossible de préparer le pack coffre."_s, u"Unable to prepare vault backup package."_s);
            return outcome;
        },
        [this, ids](const VaultOutcome& outcome) {
            // publish has already shown the error, so nothing needs to be repeated here.
            if (outcome.error) return;
            const QPointer<DocumentProtectionModel> self(this);
            // The client receives the protected form of the answers, not the typed text. Its reply
            // may come after the model is gone, hence the guarded pointer.
            webClient_->registerRecovery(outcome.protectedAnswers, outcome.webPackage, [self, ids](const std::optional<QString>& error) {
                if (!self) return;
                if (error) {
                    self->setDocumentProtectionLastError(self->localized(u"Enregistrement web impossible: "_s,
                                                                         u"Web recovery registration failed: "_s) + *error);
                    return;
                }
                // Recorded only after the service has accepted, so the vault does not claim a web
                // recovery that was refused.
                self->runOnVault([ids](DocumentProtectionVault& vault) {
                    VaultOutcome recorded;
                    recorded.error = vault.recordWebRecoverySync(ids);
                    if (!recorded.error)
                        recorded.status = pickLocalized(u"Protection documents: secours web configuré."_s,
                                                                    u"Document protection: web recovery configured."_s);
                    return recorded;
                });
            });
        });
}

// Sends a fresh package for a web recovery that already exists, using the recorded questions. It
// is called after a password change and after access was recovered, and either must stand even if
// this step is refused.
void DocumentProtectionModel::resyncDocumentProtectionWebRecovery() {
    // A refusal is said in the last error and in the log.
    const auto refuse = [this](const QString& reason) {
        setDocumentProtectionLastError(reason);
        appendLog(localized(u"Protection documents: resynchronisation web refusée: "_s,
                            u"Document protection: web recovery resync refused: "_s) + reason,
                  true);
    };
    // The published state is enough to refuse early. The worker asks the vault again below, since
    // the state may change while the job waits for its turn.
    if (!m_documentProtectionConfigured)
        return refuse(localized(u"Protection documents non configurée."_s, u"Document protection is not configured."_s));
    if (!m_documentProtectionWebRecoveryConfigured)
        return refuse(localized(u"Le secours web n'est pas encore configuré."_s, u"Web recovery is not configured yet."_s));
    if (!webClient_ || !webClient_->isAvailable())
        return refuse(localized(u"Service web indisponible."_s, u"The web service is unavailable."_s));
    // Another vault command running (or one started while the request is in flight) is waited
    // for, never a reason to skip the resynchronisation or its record.
    runOnVaultWhenIdle(
        [](DocumentProtectionVault& vault) {
            VaultOutcome outcome;
            // Preparing the package is an intermediate step, so success changes no message and
            // only a failure is shown.
            outcome.quiet = true;
            if (!vault.isConfigured())
                outcome.error = pickLocalized(u"Protection documents non configurée."_s, u"Document protection is not configured."_s);
            else if ((outcome.webPackage = vault.webRecoveryPackage()).isEmpty())
                outcome.error = pickLocalized(u"Impossible de préparer le pack coffre."_s, u"Unable to prepare vault backup package."_s);
            return outcome;
        },
        [this](const VaultOutcome& outcome) {
            if (outcome.error) return;  // published and logged with the outcome
            const QPointer<DocumentProtectionModel> self(this);
            webClient_->syncRecovery(outcome.webPackage, [self](const std::optional<QString>& error) {
                // The request may outlive the model, so the pointer is tested before anything is
                // published.
                if (!self) return;
                if (error) {
                    self->setDocumentProtectionLastError(self->localized(u"Resynchronisation web impossible: "_s, u"Web sync failed: "_s) +
                                                         *error);
                    return;
                }
                // The question identifiers held when the answer arrives.
                const QStringList ids = self->documentProtectionWebRecoveryQuestionIDs;
                self->runOnVaultWhenIdle(
                    [ids](DocumentProtectionVault& vault) {
                        VaultOutcome recorded;
                        // Quiet, so the success is logged below and the status line keeps what the
                        // password change or recovery wrote there.
                        recorded.quiet = true;
                        recorded.error = vault.recordWebRecoverySync(ids);
                        return recorded;
                    },
                    [self](const VaultOutcome& recorded) {
                        if (!self || recorded.error) return;
                        // A quiet outcome does not clear the last error, so a message from an
                        // earlier failed attempt is removed here.
                        self->setDocumentProtectionLastError({});
                        self->appendLog(self->localized(u"Protection documents: secours web resynchronisé."_s,
                                                        u"Document protection: web recovery resynchronized."_s));
                    });
            });
        });
}

}  // namespace velmoras
