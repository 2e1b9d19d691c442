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
#include <QSet>

using namespace Qt::StringLiterals;

namespace velmoras {


// Both ways out go through `answer`, so the set-up message and the callback behave the same
// whether the state was just reloaded or taken as published. The message is set before `then`
// runs, so the callback can already read it.
void DocumentProtectionModel::refreshDocumentProtectionOnTabEntry(std::function<void(bool)> then) {
    const auto answer = [this, then](bool configured) {
        if (!configured)
            setDocumentProtectionLastError(localized(u"Initialisation obligatoire: configurez le coffre via l'assistant de secours web."_s,
                                                     u"Mandatory setup: configure the vault via the web backup wizard."_s));
        if (then) then(configured);
    };
    // A job started now would be refused silently and `then` would never be called, so the last
    // published state answers instead, before this function returns.
    if (m_documentProtectionBusy) {
        answer(m_documentProtectionConfigured);
        return;
    }
    // The freshly read `outcome.configured` decides here, not the published property. `answer` is
    // copied into the continuation together with `then`, because this function has returned by the
    // time the job ends.
    runOnVault(
        refreshQuietly,
        [answer](const VaultOutcome& outcome) { answer(outcome.configured); });
}

// Collects keys rather than paths, so a caller must pass its own path through the same normalising
// and key functions before looking it up. The queue holds plain paths, while library rows are
// known by their `encryptedPath`.
QSet<QString> DocumentProtectionModel::documentProtectionKnownPathKeys() const {
    QSet<QString> keys;
    const auto add = [&keys](const QString& path) {
        const QString normalized = normalizeDocumentProtectionPath(path);
        if (!normalized.isEmpty()) keys.insert(documentProtectionPathKey(normalized));
    };
    for (const QString& path : m_documentProtectionPendingPaths) add(path);
    for (const QVariant& row : m_documentProtectionItems) add(row.toMap().value(u"encryptedPath"_s).toString());
    return keys;
}

// Existing entries come first and new ones follow in the order given. With "/a" queued, adding
// "/b", "/a", "/b" leaves "/a", "/b", provided normalising does not change these texts. The lock
// and the busy flag are not looked at here; `addDocumentProtectionPaths` checks both before
// calling.
void DocumentProtectionModel::enqueueDocumentProtectionPendingPaths(const QStringList& paths) {
    if (paths.isEmpty()) return;
    QStringList queue;
    for (const QString& path : m_documentProtectionPendingPaths) queue.append(normalizeDocumentProtectionPath(path));
    for (const QString& path : paths) {
        const QString normalized = normalizeDocumentProtectionPath(path);
        if (!normalized.isEmpty() && !queue.contains(normalized)) queue.append(normalized);
    }
    setDocumentProtectionPendingPaths(queue);
}

// Paths without the encrypted suffix are dropped without a message. When none remains, no job is
// started and the job slot stays free.
void DocumentProtectionModel::importEncryptedFilesIntoDocumentProtectionLibrary(const QStringList& paths) {
    QStringList encrypted;
    for (const QString& path : paths)
        if (hasDocumentProtectionEncryptedSuffix(normalizeDocumentProtectionPath(path))) encrypted.append(path);
    if (encrypted.isEmpty()) return;
    runOnVault([encrypted](DocumentProtectionVault& vault) {
        VaultOutcome outcome;
        outcome.quiet = true;
        vault.importEncryptedFiles(encrypted);
        return outcome;
    });
}

void DocumentProtectionModel::addDocumentProtectionPaths(const QStringList& paths) {
    if (m_documentProtectionBusy) return;
    if (!m_documentProtectionUnlocked) {
        setDocumentProtectionLastError(localized(u"Module verrouillé."_s, u"Module is locked."_s));
        return;
    }
    // What is already queued or in the library cannot be chosen again (by key: letter case and
    // links do not make a second entry); nor can the vault's own files.
    const QSet<QString> known = documentProtectionKnownPathKeys();
    // The two lists may overlap: a plain file goes only to `toQueue`, an existing encrypted file
    // only to `searched`, and a folder to both, since its plain files can be encrypted while
    // encrypted ones below it are imported. `known` was taken before the loop, so a path repeated
    // within `paths` passes that check and is dropped from the queue by the enqueue step.
    QStringList toQueue;
    QStringList searched;
    for (const QString& path : paths) {
        const QString normalized = normalizeDocumentProtectionPath(path);
        if (normalized.isEmpty() || known.contains(documentProtectionPathKey(normalized)) ||
            isInsideAnyDocumentProtectionFolder(normalized, documentProtectionOwnFolders()))
            continue;
        const QFileInfo info(normalized);
        // An encrypted file joins the library at once; it is not something to encrypt again.
        if (info.isFile() && hasDocumentProtectionEncryptedSuffix(normalized)) {
            searched.append(normalized);
            continue;
        }
        if (info.isDir()) searched.append(normalized);  // encrypted files below it join the library
        toQueue.append(normalized);
    }
    // The queue is published at once, without waiting for the import job below.
    enqueueDocumentProtectionPendingPaths(toQueue);
    if (searched.isEmpty()) return;
    runOnVault([searched](DocumentProtectionVault& vault) {
        VaultOutcome outcome;
        outcome.quiet = true;
        // Folders are walked inside the job, so a large tree does not hold up the GUI thread.
        vault.importEncryptedFiles(DocumentProtectionVault::collectEncryptedFiles(searched));
        return outcome;
    });
}

void DocumentProtectionModel::removeDocumentProtectionPendingPath(const QString& path) {
    if (m_documentProtectionBusy) return;
    const QString target = normalizeDocumentProtectionPath(path);
    QStringList pending = m_documentProtectionPendingPaths;
    // Both sides are normalised, so a different spelling of the same path still matches, and each
    // matching entry goes.
    pending.removeIf([&](const QString& queued) { return normalizeDocumentProtectionPath(queued) == target; });
    setDocumentProtectionPendingPaths(pending);
}

void DocumentProtectionModel::clearDocumentProtectionPendingPaths() {
    if (m_documentProtectionBusy) return;
    setDocumentProtectionPendingPaths({});
}

// Targets are shown before the list is emptied, because its rows are the source of the paths.
// Without an installed reveal function the conflicts are still forgotten.
void DocumentProtectionModel::dismissDocumentProtectionConflicts(bool revealTargets) {
    if (m_documentProtectionConflicts.isEmpty()) return;
    if (revealTargets && reveal_)
        for (const QVariant& row : m_documentProtectionConflicts) reveal_(row.toMap().value(u"targetPath"_s).toString());
    setDocumentProtectionConflicts({});
}

void DocumentProtectionModel::clearDocumentProtectionHistory() {
    if (m_documentProtectionBusy) return;
    // The published list empties immediately, before the job clears the vault's own history; a
    // failure there comes back in `outcome.error`.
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
    // Answers `false` itself, because `runOnVault` refuses silently while busy and the caller
    // would otherwise wait for `done` forever.
    if (m_documentProtectionBusy) {
        if (done) done(false);
        return;
    }
    runOnVault(
        [path, currentPassword](DocumentProtectionVault& vault) {
            VaultOutcome outcome;
            outcome.error = vault.importVaultBackup(path, currentPassword);
            if (!outcome.error) {
                // After a successful import the outcome reports the vault as locked, matching the
                // status text that asks for the password.
                outcome.unlocked = false;
                outcome.status = pickLocalized(u"Protection documents: sauvegarde coffre importée. Déverrouillez avec votre mot de passe."_s,
                                               u"Document protection: vault backup imported. Unlock with your password."_s);
            }
            return outcome;
        },
        [this, done](const VaultOutcome& outcome) {
            // The message of a successful import is the banner's text too.
            if (!outcome.error) setDocumentProtectionLastError(outcome.status);
            // Called after the last error is set. On success that property holds the import
            // message, so callers must go by the flag and not by whether the text is empty.
            if (done) done(!outcome.error);
        });
}

void DocumentProtectionModel::exportDocumentProtectionVaultBackup(const QString& path) {
    if (m_documentProtectionBusy) return;
    // Checked before the job starts, so a locked vault gives a message and no export is attempted.
    // A busy vault, in contrast, is refused without one.
    if (!m_documentProtectionUnlocked) {
        setDocumentProtectionLastError(localized(u"Déverrouillez le module avant d'exporter une sauvegarde coffre."_s,
                                                 u"Unlock the module before exporting a vault backup."_s));
        return;
    }
    runOnVault([path](DocumentProtectionVault& vault) {
        VaultOutcome outcome;
        outcome.error = vault.exportVaultBackup(path);
        if (!outcome.error)
            outcome.status = pickLocalized(u"Protection documents: sauvegarde coffre exportée ("_s,
                                           u"Document protection: vault backup exported ("_s) + path + u")."_s;
        return outcome;
    });
}

// Writes directly on the calling thread instead of through the job slot, so the result is returned
// at once and a running command does not block it.
std::optional<QString> DocumentProtectionModel::exportDocumentProtectionBackupKey(const QString& path, const QString& backupKey) {
    const QString key = backupKey.trimmed();
    // No file is written for a blank key or an empty path, and the result is then empty, as it is
    // when no error is reported. The key is trimmed first, so " AB-12 " is written as "AB-12",
    // while the path is used as given.
    if (key.isEmpty() || path.isEmpty()) return std::nullopt;
    return DocumentProtectionVault::writeBackupKeyFile(path, key);
}

}  // namespace velmoras
