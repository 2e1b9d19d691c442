// The vault screen's library and queue commands: the add dialogs' choices, the queue's remove
// and clear buttons, the conflict alert's answers, the history's clear button, vault backups and
// the backup-key file.
#include "Velmoras/vault/DocumentProtectionModel.h"
#include "Velmoras/vault/DocumentProtectionVaultOutcome.h"

#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"
#include "Velmoras/vault/engine/DocumentProtectionVault.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The paths the library tracks now, normalised (encrypted and decrypted items alike).
QStringList trackedPaths(const QVariantList& items) {
    QStringList out;
    for (const QVariant& row : items) out.append(normalizeDocumentProtectionPath(row.toMap().value(u"encryptedPath"_s).toString()));
    return out;
}

}  // namespace

void DocumentProtectionModel::refreshDocumentProtectionOnTabEntry(std::function<void(bool)> then) {
    const auto answer = [this, then](bool configured) {
        if (!configured)
            setDocumentProtectionLastError(localized(u"Initialisation obligatoire: configurez le coffre via l'assistant de secours web."_s,
                                                     u"Mandatory setup: configure the vault via the web backup wizard."_s));
        if (then) then(configured);
    };
    if (m_documentProtectionBusy) {
        answer(m_documentProtectionConfigured);
        return;
    }
    runOnVault(
        [](DocumentProtectionVault& vault) {
            VaultOutcome outcome;
            outcome.quiet = true;
            outcome.error = interruptedTransactionsText(vault.refresh());
            return outcome;
        },
        [answer](const VaultOutcome& outcome) { answer(outcome.configured); });
}

void DocumentProtectionModel::addDocumentProtectionPaths(const QStringList& paths) {
    if (m_documentProtectionBusy) return;
    if (!m_documentProtectionUnlocked) {
        setDocumentProtectionLastError(localized(u"Module verrouillé."_s, u"Module is locked."_s));
        return;
    }
    const QStringList tracked = trackedPaths(m_documentProtectionItems);
    QStringList queued = m_documentProtectionPendingPaths;
    QStringList queuedNormalized;
    for (const QString& path : queued) queuedNormalized.append(normalizeDocumentProtectionPath(path));
    QStringList toImport;
    for (const QString& path : paths) {
        const QString normalized = normalizeDocumentProtectionPath(path);
        if (normalized.isEmpty() || tracked.contains(normalized) || isInsideDocumentProtectionSupportDirectory(normalized)) continue;
        const QFileInfo info(normalized);
        // An encrypted file joins the library at once; it is not something to encrypt again.
        if (info.isFile() && hasDocumentProtectionEncryptedSuffix(normalized)) {
            toImport.append(normalized);
            continue;
        }
        if (info.isDir()) toImport.append(normalized);
        if (queuedNormalized.contains(normalized)) continue;
        queued.append(normalized);
        queuedNormalized.append(normalized);
    }
    setDocumentProtectionPendingPaths(queued);
    if (toImport.isEmpty()) return;
    runOnVault([toImport](DocumentProtectionVault& vault) {
        VaultOutcome outcome;
        outcome.quiet = true;
        vault.importEncryptedFiles(DocumentProtectionVault::collectEncryptedFiles(toImport));
        return outcome;
    });
}

void DocumentProtectionModel::removeDocumentProtectionPendingPath(const QString& path) {
    if (m_documentProtectionBusy) return;
    const QString target = normalizeDocumentProtectionPath(path);
    QStringList pending = m_documentProtectionPendingPaths;
    pending.removeIf([&](const QString& queued) { return normalizeDocumentProtectionPath(queued) == target; });
    setDocumentProtectionPendingPaths(pending);
}

void DocumentProtectionModel::clearDocumentProtectionPendingPaths() {
    if (m_documentProtectionBusy) return;
    setDocumentProtectionPendingPaths({});
}

void DocumentProtectionModel::resolveDocumentProtectionConflicts(bool revealTargets) {
    if (m_documentProtectionConflicts.isEmpty()) return;
    if (revealTargets && reveal_)
        for (const QVariant& row : m_documentProtectionConflicts) reveal_(row.toMap().value(u"targetPath"_s).toString());
    setDocumentProtectionConflicts({});
}

void DocumentProtectionModel::clearDocumentProtectionHistory() {
    if (m_documentProtectionBusy) return;
    setDocumentProtectionHistory({});
    runOnVault([](DocumentProtectionVault& vault) {
        VaultOutcome outcome;
        outcome.quiet = true;
        outcome.error = vault.clearHistory();
        return outcome;
    });
}

void DocumentProtectionModel::importDocumentProtectionVaultBackup(const QString& path, const QString& currentPassword,
                                                                  std::function<void(bool)> done) {
    if (m_documentProtectionBusy) {
        if (done) done(false);
        return;
    }
    runOnVault(
        [path, currentPassword](DocumentProtectionVault& vault) {
            VaultOutcome outcome;
            outcome.error = vault.importVaultBackup(path, currentPassword);
            if (!outcome.error) {
                outcome.unlocked = false;
                outcome.status = pickLocalized(u"Protection documents: sauvegarde coffre importée. Déverrouillez avec votre mot de passe."_s,
                                               u"Document protection: vault backup imported. Unlock with your password."_s);
            }
            return outcome;
        },
        [this, done](const VaultOutcome& outcome) {
            // The message of a successful import is the banner's text too.
            if (!outcome.error) setDocumentProtectionLastError(outcome.status);
            if (done) done(!outcome.error);
        });
}

void DocumentProtectionModel::exportDocumentProtectionVaultBackup(const QString& path) {
    if (m_documentProtectionBusy) return;
    if (!m_documentProtectionUnlocked) {
        setDocumentProtectionLastError(localized(u"Déverrouillez le module avant d'exporter une sauvegarde coffre."_s,
                                                 u"Unlock the module before exporting a vault backup."_s));
        return;
    }
    runOnVault([path](DocumentProtectionVault& vault) {
        VaultOutcome outcome;
        outcome.error = vault.exportVaultBackup(path);
        if (!outcome.error)
            outcome.status = pickLocalized(u"Sauvegarde coffre exportée."_s, u"Vault backup exported."_s);
        return outcome;
    });
}

std::optional<QString> DocumentProtectionModel::exportDocumentProtectionBackupKey(const QString& path, const QString& backupKey) {
    const QString key = backupKey.trimmed();
    if (key.isEmpty() || path.isEmpty()) return std::nullopt;
    return DocumentProtectionVault::writeBackupKeyFile(path, key);
}

}  // namespace velmoras
