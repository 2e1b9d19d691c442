#pragma once

// The result of one vault command, as the model's command files share it.

#include "Velmoras/vault/DocumentProtectionModel.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/vault/engine/DocumentProtectionVault.h"
#include "Velmoras/vault/engine/DocumentProtectionWebRecovery.h"

#include <optional>

namespace velmoras {

// What a command hands back to the main thread: texts and a copy of the library, never a key.
struct DocumentProtectionModel::VaultOutcome {
    std::optional<QString> error;
    QString status;
    std::optional<bool> unlocked;
    std::optional<QString> backupKey;
    // A new backup key held back from the screen until the web registration holds (never published).
    QString heldBackupKey;
    QList<DocumentProtectionConflict> conflicts;
    bool configured = false;
    DocumentProtectionPersistentStore library;
    bool clearPending = false;
    // The selection after a run: emptied (an encryption that went through), or without the
    // items that are plain again.
    bool clearSelection = false;
    QList<QUuid> deselected;
    // Leave the last error and status as they are unless this outcome has an error.
    bool quiet = false;
    // Decryption of an outside request: the items to select, or none found.
    QStringList selectedIDs;
    bool nothingToDecrypt = false;
    std::optional<DocumentProtectionRemoval> removal;
    // A run with a progress record: whether it began, and how it finishes.
    bool operationRan = false;
    QString operationText;
    bool operationFailed = false;
    // A run's items that went through and that failed.
    int operationSucceededItems = 0;
    int operationFailedItems = 0;
    QString selfTestReport;
    // Whether a copy of the password is kept for fingerprint unlocking.
    bool touchIDPasswordStored = false;
    // Web recovery: the local record, and what a registration or resynchronisation sends.
    std::optional<DocumentProtectionWebRecoveryState> webRecovery;
    QByteArray webPackage;
    QList<DocumentProtectionProtectedAnswer> protectedAnswers;
    // Error lines for the application log (a run's failed items, a reset's leftovers).
    QStringList failureLog;
    // An encryption or decryption that ran or was refused: its message in both languages (where it
    // wrote it so) and its failed items with their reasons, for the screens.
    bool fromRun = false;
    DocumentProtectionTextPair runMessages;
    QStringList runFailureReasons;
    // A reset's local clean-up ran: the vault's state in memory goes back to the initial one.
    bool vaultCleared = false;

    // A run's summary: its message as the error or the status, and how its operation finishes.
    void takeRun(const DocumentProtectionRunSummary& run, bool failed) {
        if (failed || !run.conflicts.isEmpty()) error = run.message;
        else status = run.message;
        conflicts = run.conflicts;
        deselected = run.decryptedIDs;
        failureLog = run.failureLog;
        fromRun = true;
        runMessages = run.messages;
        runFailureReasons = run.failureReasons;
        operationRan = run.ran;
        operationText = run.message;
        operationFailed = failed;
        operationSucceededItems = run.succeeded;
        operationFailedItems = run.failed;
    }
};

// What a refresh that set transactions aside tells the user; nothing when none was.
inline std::optional<QString> interruptedTransactionsText(const DocumentProtectionRecoveryReport& report) {
    if (report.setAside.isEmpty() && report.unfinished.isEmpty()) return std::nullopt;
    return pickLocalized(QStringLiteral("Protection documents : une transaction interrompue est conservée à part ("),
                         QStringLiteral("Document protection: an interrupted transaction was kept aside (")) +
           (report.setAside + report.unfinished).join(QStringLiteral(", ")) + QStringLiteral(").");
}

}  // namespace velmoras
