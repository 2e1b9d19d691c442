// The vault's reset: every tracked file back in the clear under the operation lock, then the web
// registration, then the keys and the vault's own files.
#include "Velmoras/vault/engine/DocumentProtectionVault.h"

#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/vault/engine/DocumentProtectionKeys.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QScopeGuard>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

namespace account = documentProtectionAccount;

// Both literals must be null-terminated, since fromUtf16 is given no length here.
QString text(const char16_t* french, const char16_t* english) {
    return pickLocalized(QString::fromUtf16(french), QString::fromUtf16(english));
}

// Whether a folder tree holds any file (transactions that still carry data).
bool holdsFiles(const QString& folder) {
    // Hidden and System are needed: without them a dot file would be missed and the folder would
    // look empty. Empty subfolders do not count, and a folder that does not exist gives false.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    return it.hasNext();
}

}  // namespace

// Works in stages, each of which returns early when it fails: checks, decryption, web
// registration, local cleanup. The order keeps the keys until no tracked file needs them. The
// flags tell how far it went: ran once the checks have passed, cleanedUp once local cleanup was
// attempted, completed when that succeeded.
DocumentProtectionReset DocumentProtectionVault::reset(const QString& password, const DocumentProtectionResetOptions& options) {
    DocumentProtectionReset reset;
    if (!isConfigured()) {
        reset.error = text(u"Protection documents n'est pas configurée.", u"Document protection is not configured.");
        return reset;
    }
    QString refusal;
    const auto master = unlock(password, refusal);
    if (!master) {
        reset.error = refusal;
        return reset;
    }
    // Reads library_.items afresh at each call, so the second call, after the run, sees the
    // updated records. An item without the encrypted suffix, or whose encrypted file is gone, is
    // left out and so cannot block the reset.
    const auto trackedItems = [this] {
        QList<DocumentProtectionItem> tracked;
        for (const auto& item : library_.items)
            if (hasDocumentProtectionEncryptedSuffix(item.encryptedPath) &&
                DocumentProtectionFileSystem::exists(normalizeDocumentProtectionPath(item.encryptedPath)))
                tracked.append(item);
        return tracked;
    };
    // Held by value, so changes to library_ during the run do not alter the list being worked
    // through.
    const QList<DocumentProtectionItem> tracked = trackedItems();
    reset.conflicts = decryptionConflicts(tracked);
    if (!reset.conflicts.isEmpty()) {
        reset.error = text(u"Réinitialisation bloquée: conflits de nom détectés au déchiffrement.",
                           u"Reset blocked: name conflicts detected during decryption.");
        return reset;
    }
    // From here to the end the lock is held: no other copy of the application encrypts or
    // decrypts meanwhile, and nothing is deleted when it cannot be had.
    const auto acquired = lock_.tryAcquire();
    if (acquired != DocumentProtectionOperationLock::Outcome::acquired) {
        reset.error = acquired == DocumentProtectionOperationLock::Outcome::heldElsewhere
                          ? DocumentProtectionOperationLock::heldElsewhereText()
                          : DocumentProtectionOperationLock::unavailableText();
        return reset;
    }
    // Placed right after the lock is obtained, so each later return releases it, failures and
    // cancels included.
    const auto releaseLock = qScopeGuard([this] { lock_.release(); });
    // Cleanup deletes both folders whole, so any file left in them would be lost with it. This
    // must be checked before anything is decrypted or removed.
    if (holdsFiles(support_ + u"/transactions"_s) || holdsFiles(support_ + u"/transactions-unreadable"_s)) {
        reset.error = text(u"Réinitialisation bloquée : une transaction interrompue garde encore des fichiers.",
                           u"Reset blocked: an interrupted transaction still holds files.");
        return reset;
    }
    reset.ran = true;
    const bool webRecovery = store_.loadWebRecoveryState().has_value();
    // At least one, so the decryption stage keeps its step when nothing is tracked. With 3 files
    // and a web registration, totalSteps is 3 + 1 + 1 = 5: files report 1 to 3, web deletion 4,
    // cleanup 5. With neither, it is 2 and cleanup reports 2 of 2.
    const qint64 n = std::max<qint64>(tracked.size(), 1);
    const qint64 totalSteps = n + 1 + (webRecovery ? 1 : 0);
    const auto step = [&](qint64 s, const QString& status) {
        if (options.progress) options.progress(status, double(s) / double(totalSteps), s, totalSteps);
    };
    // Returns a copy of the result as it stands, with the decrypted IDs and log gathered so far.
    // It leaves error alone: the web and cleanup stages set that themselves, while a cancel or a
    // decryption failure is told through operationText.
    const auto finishFailed = [&](const QString& status) {
        reset.operationText = status;
        return reset;
    };

    if (!tracked.isEmpty()) {
        const QString decrypting = text(u"Réinitialisation: déchiffrement…", u"Reset: decrypting…");
        // Position counts from zero. With 4 files and no web registration totalSteps is 5, so the
        // second file with f at 0.5 reports (1 + 0.5) / 5 = 0.3 and the text 2/4; its completion
        // then reports step 2, or 0.4.
        const auto tally = decryptItems(
            tracked, *master, options.cancelled,
            text(u"Fichier déchiffré pendant la réinitialisation.", u"File decrypted during reset."),
            text(u"Protection documents: échec déchiffrement reset ", u"Document protection: reset decryption failed "),
            [&](qint64 position, double f) {
                // While a file is under way its own staging text shows, numbered among the files.
                if (options.progress)
                    options.progress(text(u"Déchiffrement (préparation) ", u"Decrypting (staging) ") +
                                         QString::number(position + 1) + u'/' + QString::number(n),
                                     (double(position) + f) / double(totalSteps), position + 1, totalSteps);
            },
            [&](qint64 position) { step(position + 1, decrypting); });
        reset.decryptedIDs = tally.decryptedIDs;
        reset.failureLog = tally.failureLog;
        // Saved before the cancel and failure checks, so that files already decrypted are recorded
        // even when the reset stops here.
        if (auto error = persist()) reset.failureLog.append(*error);
        if (tally.cancelled) return finishFailed(text(u"Réinitialisation annulée.", u"Reset cancelled."));
        // Read back from the records, whatever the run said: a tracked file still encrypted (one
        // that failed, or that the run never reached) keeps the keys.
        const qint64 remaining = trackedItems().size();
        // The larger count, not the sum, because a file that failed is normally also still
        // encrypted. One failure and the same file remaining give 1; no failure but two files
        // never reached give 2.
        const qint64 failures = std::max<qint64>(tally.failed, remaining);
        if (failures > 0)
            return finishFailed(text(u"Réinitialisation interrompue: ", u"Reset interrupted: ") + QString::number(failures) +
                                text(u" échec(s) de déchiffrement.", u" decryption failure(s)."));
    }
    // The last point where a cancel is heard: what follows cannot be undone.
    if (options.cancellationClosed) options.cancellationClosed();
    // Read after cancellationClosed, not before: a cancel that arrived just ahead of the closing
    // is still honoured, with no gap in which it would be accepted and then ignored.
    if (options.cancelled && options.cancelled->load()) return finishFailed(text(u"Réinitialisation annulée.", u"Reset cancelled."));

    qint64 cleanupStep = std::min(totalSteps, n + 1);
    if (webRecovery) {
        // Stops while the envelopes and the local web state still exist, so the reset can be tried
        // again. Files decrypted by then are no longer tracked, and the next attempt passes over
        // them.
        if (!options.deleteWebRecovery) {
            reset.error = text(u"Suppression secours web impossible: le client du service web est indisponible.",
                               u"Unable to delete web recovery: the web-service client is unavailable.");
            return finishFailed(*reset.error);
        }
        step(n + 1, text(u"Réinitialisation: suppression secours web…", u"Reset: deleting web recovery…"));
        if (const auto failed = options.deleteWebRecovery()) {
            reset.error = text(u"Suppression secours web impossible: ", u"Unable to delete web recovery: ") + *failed;
            return finishFailed(*reset.error);
        }
        cleanupStep = std::min(totalSteps, n + 2);
    }
    step(cleanupStep, text(u"Réinitialisation: nettoyage local…", u"Reset: cleaning local vault…"));

    QString cleanupError;
    // Set before the call, so it means that cleanup was attempted; a partial cleanup ends with
    // cleanedUp true and completed false.
    reset.cleanedUp = true;
    if (cleanUpLocally(cleanupError, reset.failureLog)) {
        reset.completed = true;
        // The optional now holds an empty string, so it has a value on success too; completed is
        // the mark of success.
        reset.error = QString();
        reset.operationText = text(u"Réinitialisation terminée. Module revenu à l'état initial.",
                                   u"Reset completed. Module returned to initial state.");
        return reset;
    }
    reset.error = cleanupError;
    return finishFailed(cleanupError.isEmpty() ? text(u"Réinitialisation locale impossible.", u"Local reset failed.")
                                               : cleanupError);
}

// Call only when no tracked file is still encrypted, as the key envelopes go first. It does not
// stop at a failure: it removes what it can, logs each item left behind and returns false at the
// end.
bool DocumentProtectionVault::cleanUpLocally(QString& error, QStringList& failureLog) {
    // Each result has its own variable, so the second removal is attempted even when the first
    // fails.
    const bool passwordEnvelopeGone = keychainStore_.remove(account::passwordEnvelope);
    const bool recoveryEnvelopeGone = keychainStore_.remove(account::recoveryEnvelope);
    keychainStore_.deleteStoredPassword();
    // The vault's own files, in this order; the lock's folder stays (the lock is still held).
    QStringList items{store_.libraryPath(), store_.webRecoveryPath(), support_ + u"/transactions"_s};
    items += store_.legacyLibraryPaths();
    items << support_ + u"/transactions-unreadable"_s;
    // The legacy folder goes whole, unless the support folder is (inside) it.
    if (support_ != legacy_ && !support_.startsWith(legacy_ + u'/')) items << legacy_;
    FileRemoverOptions removerOptions;
    removerOptions.allowedRoots = {support_, legacy_};
    const FileRemover remover(removerOptions);
    bool complete = true;
    for (const QString& item : items) {
        // A missing item counts as removed, so running again after a partial cleanup only deals
        // with what is left.
        if (!DocumentProtectionFileSystem::exists(item)) continue;
        const RemovalResult removal = remover.removePermanently({item});
        // The disk is checked again after the remover reports success; an item still there makes
        // the cleanup incomplete.
        if (removal.done() && !DocumentProtectionFileSystem::exists(item)) continue;
        complete = false;
        const QString reason = removal.error.isEmpty() && !removal.problems.isEmpty() ? removal.problems.front().message
                                                                                     : removal.error;
        failureLog.append(text(u"Protection documents: nettoyage local incomplet (", u"Document protection: local cleanup incomplete (") +
                          item + text(u") : ", u"): ") + reason);
    }
    // Memory is emptied even after a partial cleanup, and the empty library is marked as loaded.
    library_ = {};
    libraryLoaded_ = true;
    // Secrets come before files: if both failed, error names the secrets and the file failures are
    // found in failureLog.
    if (!passwordEnvelopeGone || !recoveryEnvelopeGone) {
        error = text(u"Impossible de supprimer certains secrets locaux.", u"Unable to delete some local secrets.");
        return false;
    }
    if (!complete) {
        error = text(u"Réinitialisation partielle: nettoyage local incomplet.", u"Partial reset: local cleanup incomplete.");
        return false;
    }
    error.clear();
    return true;
}

}  // namespace velmoras
