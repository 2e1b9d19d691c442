/*
 * Runs the vault's commands: derives the master key from a password, encrypts and decrypts through
 * the transaction functions, and keeps the library, its history and the key envelopes in step with
 * the disk. encrypt() and decrypt() both unlock the key, take the operation lock, let the
 * transaction callbacks edit library_ file by file, then sort, write the library and release the
 * lock. Paths encrypted on the way wait in committedEncrypted_ until the end of the run, or of
 * refresh(), hands them to the badges. Where a method returns an optional text, an empty optional
 * means success and a text is the message to show.
 */
#include "Velmoras/vault/engine/DocumentProtectionVault.h"

#include "Velmoras/core/shell/PlatformWords.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/AtomicFile.h"
#include "Velmoras/vault/engine/DocumentProtectionFileEmblems.h"
#include "Velmoras/vault/engine/DocumentProtectionFileHeader.h"
#include "Velmoras/vault/engine/DocumentProtectionKeys.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"
#include "Velmoras/vault/engine/DocumentProtectionWebRecovery.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

namespace account = documentProtectionAccount;

// The language is chosen at the call, so a text stored in the history keeps the language in force
// when it was written.
QString text(const char16_t* french, const char16_t* english) {
    return pickLocalized(QString::fromUtf16(french), QString::fromUtf16(english));
}

// A run's message, kept in both languages as well.
void setRunMessage(DocumentProtectionRunSummary& summary, QString french, QString english) {
    // Picked before the next line moves both strings away.
    summary.message = pickLocalized(french, english);
    summary.messages = {std::move(french), std::move(english)};
}

// A failed item as the screens name it: its name, then why.
QString failureReason(const QString& path, const QString& reason) {
    // The file name alone goes to the screens; the full path is kept for failureLog.
    return documentProtectionBlockingFileText(QFileInfo(path).fileName(), reason);
}

QString passwordRequired() { return text(u"Mot de passe requis.", u"Password is required."); }
QString passwordWrong() { return text(u"Mot de passe incorrect.", u"Incorrect password."); }

// Empty when written. A failure always yields a text: when AtomicFile gives no reason, a general
// one stands in, so callers can test the optional alone.
std::optional<QString> writePrivateFile(const QString& path, const QByteArray& bytes) {
    QString error;
    if (!AtomicFile::write(path, bytes, &error)) return error.isEmpty() ? text(u"Écriture impossible.", u"Write failed.") : error;
    // Owner read and write, nothing for group or others (0600), since the backup key and the vault
    // backups are written through here. It follows the write because the path may name no file
    // before it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return std::nullopt;
}

}  // namespace

// custody_ is built from keychainStore_, and store_ and lock_ from support_, so the class must
// declare those sources first: members are initialised in declaration order, whatever the order of
// this list.
DocumentProtectionVault::DocumentProtectionVault(QString supportDirectory, QString legacyDirectory,
                                                 std::shared_ptr<Keychain> keychain, QString bundleIdentifier)
    : support_(std::move(supportDirectory)),
      legacy_(std::move(legacyDirectory)),
      keychainStore_(std::move(keychain), std::move(bundleIdentifier)),
      custody_(keychainStore_),
      store_(support_, legacy_),
      lock_(support_) {}

// Takes the vault back to an unconfigured state. The envelopes of the current service go, those of
// other candidate services and the legacy folder do not.
void DocumentProtectionVault::wipeForSelfTest() {
    const QString service = keychainStore_.currentService();
    keychainStore_.keychain().remove(service, account::passwordEnvelope);
    keychainStore_.keychain().remove(service, account::recoveryEnvelope);
    // Released before the folder it was built on is deleted.
    lock_.release();
    QDir(support_).removeRecursively();
    library_ = {};
    // The empty library counts as loaded, as it would after a read of an empty store.
    libraryLoaded_ = true;
    injectedFolderCommitFailure_.reset();
}

// Three steps whose order matters: read the library whole, settle the interrupted transactions,
// and only then drop the items whose file is gone. After an interrupted decryption the encrypted
// file no longer exists, so filtering first would lose the very item that has to follow its file
// to the plain path.
DocumentProtectionRecoveryReport DocumentProtectionVault::refresh() {
    readLibrary();
    // A journal that says "committed" goes only once the library knows its files.
    const auto record = [this](const QList<DocumentProtectionRecoveredFile>& files) {
        // No change means the library already names these files, or that there is nothing left to
        // name, so the journal may go without a write.
        if (!recordRecoveredFiles(files)) return true;
        // persist() returns an error text or nothing; the negation turns "no error" into true,
        // which lets the recovery drop the journal.
        const bool written = !persist();
        // Badges are set even when the write failed, since the files are encrypted either way. The
        // exchange empties the queue that recordEncrypted() filled.
        badge(std::exchange(committedEncrypted_, {}));
        return written;
    };
    DocumentProtectionRecoveryReport report =
        recoverInterruptedDocumentProtectionTransactions(support_, lock_, *fileSystem_, record);
    // Runs even when the recovery was skipped because an operation holds the lock: the filter
    // touches memory, not the journals.
    showPresentItems();
    return report;
}

// Reads and filters without any recovery. importVaultBackup() relies on this at its end, when it
// already holds the operation lock.
void DocumentProtectionVault::loadLibrary() {
    readLibrary();
    showPresentItems();
}

// Keeps the items whose file is missing; a caller that wants them gone calls showPresentItems()
// afterwards.
void DocumentProtectionVault::readLibrary() {
    library_ = store_.load().store;
    libraryLoaded_ = true;
    // Lookups elsewhere compare paths with ==, so stored paths take their normalised form here
    // once and for all.
    for (DocumentProtectionItem& item : library_.items)
        item.encryptedPath = normalizeDocumentProtectionPath(item.encryptedPath);
}

void DocumentProtectionVault::showPresentItems() {
    // Items whose file has gone are not shown; the file keeps them until the next write.
    QList<DocumentProtectionItem> kept;
    // Presence is the one test: a decrypted item, which names its plain file, stays as long as
    // that file exists.
    for (const DocumentProtectionItem& item : library_.items)
        if (!item.encryptedPath.isEmpty() && DocumentProtectionFileSystem::exists(item.encryptedPath)) kept.append(item);
    library_.items = kept;
    sortItems();
}

// Returns whether library_ changed, so that the caller writes only when there is something new.
// Running it twice on the same files is harmless: after the first pass a decrypted item no longer
// names its source, and an encrypted target is already known.
bool DocumentProtectionVault::recordRecoveredFiles(const QList<DocumentProtectionRecoveredFile>& files) {
    bool changed = false;
    for (const auto& file : files) {
        const QString source = normalizeDocumentProtectionPath(file.sourcePath);
        const QString target = normalizeDocumentProtectionPath(file.targetPath);
        if (file.operation == DocumentProtectionOperationKind::decrypt) {
            // The item follows its file, as the run would have done.
            for (DocumentProtectionItem& item : library_.items) {
                // If the library had been written before the crash, the item already names the
                // target, nothing matches here, and the file counts as no change.
                if (item.encryptedPath != source) continue;
                item.encryptedPath = target;
                item.lastSeenAt = QDateTime::currentDateTimeUtc();
                addHistory(DocumentProtectionHistoryAction::decrypt, target, true, text(u"Fichier déchiffré.", u"File decrypted."));
                changed = true;
            }
            continue;
        }
        // The encrypted file joins the library, or a reset would delete the keys it needs.
        const bool known = std::any_of(library_.items.cbegin(), library_.items.cend(),
                                       [&](const DocumentProtectionItem& item) { return item.encryptedPath == target; });
        // A target already in the library would gain a second entry, and one that has since gone
        // would add an item naming no file.
        if (known || !DocumentProtectionFileSystem::exists(target)) continue;
        // A recovered file carries no plaintext digest, so its item gets no length or hash and a
        // later decryption has no recorded value to compare with. The write is left to the caller,
        // once for the whole list.
        recordEncrypted({source, target, QFileInfo(source).fileName(), {}}, false);
        changed = true;
    }
    if (changed) sortItems();
    return changed;
}

void DocumentProtectionVault::badge(const QStringList& encryptedPaths) const {
    // Without an emblem object the badges are simply not drawn; nothing else depends on them.
    if (emblems_ && !encryptedPaths.isEmpty()) emblems_->applyLockBadge(encryptedPaths);
}

void DocumentProtectionVault::sortItems() {
    sortDocumentProtectionItemsByPath(library_.items, [](const DocumentProtectionItem& item) { return item.encryptedPath; });
}

// Works on a copy and replaces library_ after the full pass, so a cancellation leaves the library,
// its file and the badges as they were. The counts gathered until then stay in the returned check.
DocumentProtectionLibraryCheck DocumentProtectionVault::checkItemsOnDisk(
    const std::atomic<bool>* cancelled, const std::function<void(qint64, qint64)>& checkedItem) {
    DocumentProtectionLibraryCheck check;
    const QList<DocumentProtectionItem> items = library_.items;
    const qint64 total = std::max<qint64>(items.size(), 1);
    QList<DocumentProtectionItem> kept;
    for (qsizetype k = 0; k < items.size(); ++k) {
        // Tested before each item, so a cancellation costs at most one more look at the disk.
        if (cancelled && cancelled->load()) {
            check.cancelled = true;
            return check;
        }
        DocumentProtectionItem item = items[k];
        item.encryptedPath = normalizeDocumentProtectionPath(item.encryptedPath);
        // A moved or deleted file is not searched for: its item goes.
        if (!item.encryptedPath.isEmpty() && DocumentProtectionFileSystem::exists(item.encryptedPath)) {
            // Refreshed for each file found, which is why the library is written at the end even
            // when no item was dropped.
            item.lastSeenAt = QDateTime::currentDateTimeUtc();
            kept.append(item);
        } else {
            ++check.dropped;
        }
        // Reports the number of items done, not the index: after the third of ten items the
        // callback gets (3, 10).
        if (checkedItem) checkedItem(k + 1, total);
    }
    // Catches a cancellation that came during the last item, the final point at which nothing has
    // been changed yet.
    if (cancelled && cancelled->load()) {
        check.cancelled = true;
        return check;
    }
    library_.items = kept;
    sortItems();
    QStringList encrypted;
    // Decrypted items remain in the library but get no lock badge.
    for (const auto& item : library_.items)
        if (hasDocumentProtectionEncryptedSuffix(item.encryptedPath)) encrypted.append(item.encryptedPath);
    badge(encrypted);
    check.persistError = persist();
    return check;
}

// Writes the whole of library_, not a change, so a later successful write also carries whatever an
// earlier failed one left in memory.
std::optional<QString> DocumentProtectionVault::persist() {
    if (auto error = store_.save(library_))
        return text(u"Protection documents: impossible de persister la bibliothèque (",
                    u"Document protection: unable to persist library (") + store_.libraryPath() + u": "_s + *error + u")."_s;
    return std::nullopt;
}

// Writes the library at the end of a run. A failed write does not turn the run into a failure,
// because the files on disk have already changed; it adds a sentence to the message and a line to
// the log.
void DocumentProtectionVault::persistRun(DocumentProtectionRunSummary& summary) {
    summary.persistError = persist();
    if (!summary.persistError) return;
    // Said where the user looks, not only in the log: until the library is written (by any
    // later command, once there is room), a restart would forget what this run did.
    summary.failureLog.append(*summary.persistError);
    const QString french = u"La bibliothèque n'a pas pu être enregistrée : elle le sera à la prochaine opération."_s;
    const QString english = u"The library could not be saved: it will be at the next operation."_s;
    summary.message += u' ' + pickLocalized(french, english);
    // The bilingual pair is extended only when the run has set one; otherwise it would hold the
    // warning without the result it belongs to.
    if (!summary.messages.isEmpty()) summary.messages = {summary.messages.french + u' ' + french, summary.messages.english + u' ' + english};
}

std::optional<QString> DocumentProtectionVault::clearHistory() {
    // The items are untouched: the history is a record for the user, and decryption does not read
    // it.
    library_.history.clear();
    return persist();
}

// Edits library_ in memory; the entry reaches the disk with the caller's next persist(). An empty
// path marks an event about the vault itself, such as a password change.
void DocumentProtectionVault::addHistory(DocumentProtectionHistoryAction action, const QString& path, bool success,
                                         const QString& message) {
    DocumentProtectionLibraryStore::appendHistory(
        library_, {QUuid::createUuid(), QDateTime::currentDateTimeUtc(), action, path, success, message});
}

// Returns the reason not to set up, or nothing. Existing envelopes are looked for first, under all
// candidate services and not just the current one, so that the password is not even compared when
// a vault is already there.
std::optional<QString> DocumentProtectionVault::setUpRefusal(const QString& password, const QString& confirmation) const {
    // One envelope left over is enough to refuse: a new master key would orphan what it opens.
    for (const QString& service : keychainStore_.serviceCandidates())
        for (const QString& acc : {account::passwordEnvelope, account::recoveryEnvelope})
            if (keychainStore_.secretExists(acc, service))
                return text(u"Protection documents est déjà configurée.", u"Document protection is already configured.");
    const QString trimmed = trimmedDocumentProtectionSecret(password);
    // Both sides are trimmed first, so what the trim removes never counts as a difference.
    if (trimmed != trimmedDocumentProtectionSecret(confirmation))
        return text(u"Le mot de passe et sa confirmation ne correspondent pas.", u"Password and confirmation do not match.");
    // Judged on the trimmed text because that is what setUp() seals with; characters lost in the
    // trim must not count towards the length.
    if (!isAcceptableNewDocumentProtectionPassword(trimmed))
        return text(u"Le mot de passe doit contenir au moins 8 caractères.", u"Password must be at least 8 characters long.");
    return std::nullopt;
}

// Kept apart from setUp() so that a caller that passes recordHistory as false can confirm the
// set-up later, or undo it with abandonSetUp().
void DocumentProtectionVault::recordSetUpCompleted() {
    addHistory(DocumentProtectionHistoryAction::recoveredAccess, QString(), true,
               text(u"Protection documents initialisée.", u"Document protection initialized."));
    persist();
}

// Removes both envelopes, because a single one left behind makes setUpRefusal() reject the next
// attempt. It must run before any file is encrypted under the new key: without its envelopes, this
// vault can no longer open that key.
void DocumentProtectionVault::abandonSetUp() {
    keychainStore_.remove(account::passwordEnvelope);
    keychainStore_.remove(account::recoveryEnvelope);
}

// Seals one master key twice, under the password and under a freshly generated backup key, so
// either secret opens the same files. Success carries the backup key in clear: no method here can
// give it back later, so the caller has to pass it on to the user.
Result<QString, QString> DocumentProtectionVault::setUp(const QString& password, const QString& confirmation, bool recordHistory) {
    using R = Result<QString, QString>;
    if (auto refusal = setUpRefusal(password, confirmation)) return R::failure(*refusal);
    // The same trim as in unlock() and changePassword(), or the password typed next time would not
    // match the one sealed here.
    const QString trimmed = trimmedDocumentProtectionSecret(password);
    const std::optional<QString> backupKey = generateDocumentProtectionBackupKey();
    if (!backupKey) return R::failure(text(u"Impossible de générer la clé de secours.", u"Unable to generate backup key."));
    const std::optional<SecretBytes> master = generateDocumentProtectionMasterKey();
    // The conditions stop at the first failure: no key, no envelope; no password envelope, no
    // attempt at the recovery one.
    if (!master || !custody_.sealAndStore(account::passwordEnvelope, *master, trimmed) ||
        !custody_.sealAndStore(account::recoveryEnvelope, *master, *backupKey)) {
        // Reached with zero or one envelope written. Both are removed so that a failed set-up
        // leaves nothing to block the next attempt.
        keychainStore_.remove(account::passwordEnvelope);
        keychainStore_.remove(account::recoveryEnvelope);
        return R::failure(text(u"Échec d'initialisation du coffre.", u"Vault initialization failed."));
    }
    if (recordHistory) recordSetUpCompleted();
    return R::success(*backupKey);
}

// Gives the master key, or nothing with the reason in `failure`, which is left alone on success.
// encrypt() and decrypt() pass their summary's message as `failure`, so a refusal becomes the
// run's message directly.
std::optional<SecretBytes> DocumentProtectionVault::unlock(const QString& password, QString& failure) const {
    const QString trimmed = trimmedDocumentProtectionSecret(password);
    // An empty entry is told apart from a wrong one, and the envelope is not opened for it.
    if (trimmed.isEmpty()) {
        failure = passwordRequired();
        return std::nullopt;
    }
    std::optional<SecretBytes> master = custody_.unwrapWithPassword(trimmed);
    if (!master) failure = passwordWrong();
    return master;
}

// A full unlock whose key is dropped at once: the check is whether the envelope opens, there being
// no separate password hash to compare.
std::optional<QString> DocumentProtectionVault::checkPassword(const QString& password) const {
    QString failure;
    if (!unlock(password, failure)) return failure;
    return std::nullopt;
}

// Only the password envelope is sealed again. The master key stays the same, so no encrypted file
// has to be rewritten, and the recovery envelope is untouched, so the backup key goes on working.
std::optional<QString> DocumentProtectionVault::changePassword(const QString& current, const QString& replacement) {
    const QString old = trimmedDocumentProtectionSecret(current), fresh = trimmedDocumentProtectionSecret(replacement);
    if (old.isEmpty() || fresh.isEmpty()) return text(u"Les mots de passe sont requis.", u"Passwords are required.");
    if (!isAcceptableNewDocumentProtectionPassword(fresh))
        return text(u"Le nouveau mot de passe doit contenir au moins 8 caractères.", u"New password must be at least 8 characters long.");
    // Opening the envelope both proves the current password and yields the key that has to be
    // sealed under the new one.
    const auto master = custody_.unwrapWithPassword(old);
    if (!master) return text(u"Ancien mot de passe incorrect.", u"Current password is incorrect.");
    // Comes before the history entry, so a failed change leaves no trace of a success.
    if (auto failed = resealPasswordEnvelope(*master, fresh,
                                             text(u"Impossible de mettre à jour le mot de passe.", u"Unable to update password.")))
        return failed;
    addHistory(DocumentProtectionHistoryAction::passwordChanged, QString(), true,
               text(u"Mot de passe modifié.", u"Password changed."));
    // The new password is already in force at this point: a text returned from here concerns the
    // writing of the library alone.
    return persist();
}

// The path of changePassword(), entered through the recovery envelope instead of the password one.
// That envelope is not sealed again, so the same backup key can be used another time.
std::optional<QString> DocumentProtectionVault::recoverAccess(const QString& backupKey, const QString& replacement) {
    const QString key = trimmedDocumentProtectionSecret(backupKey), fresh = trimmedDocumentProtectionSecret(replacement);
    if (key.isEmpty() || fresh.isEmpty())
        return text(u"Clé de secours et nouveau mot de passe requis.", u"Backup key and new password are required.");
    if (!isAcceptableNewDocumentProtectionPassword(fresh))
        return text(u"Le nouveau mot de passe doit contenir au moins 8 caractères.", u"New password must be at least 8 characters long.");
    // The current password is neither asked for nor needed, and its envelope may be absent, as
    // after the import of a web pack.
    const auto master = custody_.unwrapWithBackupKey(key);
    if (!master) return text(u"Clé de secours invalide.", u"Invalid backup key.");
    if (auto failed = resealPasswordEnvelope(
            *master, fresh, text(u"Impossible de régénérer le secret utilisateur.", u"Unable to regenerate user secret.")))
        return failed;
    addHistory(DocumentProtectionHistoryAction::recoveredAccess, QString(), true,
               text(u"Accès récupéré via clé de secours.", u"Access recovered using backup key."));
    return persist();
}

// Seals the master key under a new password and overwrites the stored password envelope.
// `sealFailure` is the caller's own text for a failed sealing; a failed write has one text for
// both callers.
std::optional<QString> DocumentProtectionVault::resealPasswordEnvelope(const SecretBytes& master, const QString& password,
                                                                       const QString& sealFailure) {
    const auto envelope = wrapDocumentProtectionMasterKey(master, password);
    if (!envelope) return sealFailure;
    // The old envelope stays in force when the new one cannot be written.
    const QByteArray json = encodeDocumentProtectionRecord(*envelope);
    // An empty encoding is stopped here because writing it would replace a working envelope with
    // nothing.
    if (json.isEmpty() || !keychainStore_.write(account::passwordEnvelope, json))
        return text(u"Écriture du secret local impossible.", u"Local secret write failed.");
    return std::nullopt;
}

// The settings shared by all runs. The callbacks capture this vault, so the environment must not
// outlive it; the transactions are synchronous, which keeps that true.
DocumentProtectionTransactionEnvironment DocumentProtectionVault::environment(const std::atomic<bool>* cancelled) {
    DocumentProtectionTransactionEnvironment env;
    env.supportDirectory = support_;
    env.fileSystem = fileSystem_;
    env.cancelled = cancelled;
    // The default suits the encryption of single files. The folder branch of encrypt() and
    // decryptItems() put their own callback in its place.
    env.onCommitted = [this](const DocumentProtectionCommittedFile& file) { recordEncrypted(file, false); };
    // The batch's files are in the library before the next batch.
    env.batchRecorded = [this] { return !persist(); };
    return env;
}

// Makes the library name a newly encrypted file, with exactly one item for it. `persistNow` is
// false where the write comes later, from batchRecorded, the end of the run or the recovery.
void DocumentProtectionVault::recordEncrypted(const DocumentProtectionCommittedFile& file, bool persistNow,
                                              const QString& message) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    DocumentProtectionItem item{QUuid::createUuid(), DocumentProtectionItemKind::file, file.targetPath,
                                file.originalFileName, now, now, std::nullopt, std::nullopt};
    // The digest decides for both fields: without it the length is not stored either, so that
    // decryption never takes a default length for a recorded one.
    if (!file.plaintext.sha256.isEmpty()) {  // imported files come without a digest
        item.plaintextLength = file.plaintext.length;
        item.plaintextSHA256 = QString::fromLatin1(file.plaintext.sha256.toHex());
    }
    // A decrypted item encrypted again keeps its entry (id, kind, date added): one file, one item.
    const auto previous = std::find_if(library_.items.begin(), library_.items.end(), [&](const DocumentProtectionItem& i) {
        // The second test limits the match to a decrypted item, which names its plain file. When
        // that file is encrypted again, its path is the source of this transaction.
        return i.encryptedPath == file.sourcePath && !hasDocumentProtectionEncryptedSuffix(i.encryptedPath);
    });
    if (previous != library_.items.end()) {
        // Copied out before the erase, which invalidates `previous`. The two dates of the new item
        // then differ: the first addition is kept, the last sighting is now.
        item.id = previous->id;
        item.kind = previous->kind;
        item.addedAt = previous->addedAt;
        library_.items.erase(previous);
    }
    // An older entry for the same target would otherwise stand beside the new one.
    library_.items.removeIf([&](const DocumentProtectionItem& i) { return i.encryptedPath == file.targetPath; });
    library_.items.append(item);
    addHistory(DocumentProtectionHistoryAction::encrypt, file.targetPath, true,
               message.isEmpty() ? text(u"Fichier chiffré.", u"File encrypted.") : message);
    // Only queued here: the badge is drawn once the run or the recovery is over, in one call for
    // all files.
    committedEncrypted_.append(file.targetPath);
    if (persistNow) persist();
}

// Treats the inputs one after the other. A failure is noted and the next input still runs; a
// cancellation stops the loop but keeps what earlier inputs achieved.
DocumentProtectionRunSummary DocumentProtectionVault::encrypt(const QStringList& paths, const QString& password,
                                                              const std::atomic<bool>* cancelled,
                                                              const DocumentProtectionRunProgress& progress) {
    DocumentProtectionRunSummary summary;
    const auto master = unlock(password, summary.message);
    if (!master) return summary;
    // Taken after the password check, so a wrong password never holds up another operation.
    const auto acquired = lock_.tryAcquire();
    if (acquired != DocumentProtectionOperationLock::Outcome::acquired) {
        summary.message = acquired == DocumentProtectionOperationLock::Outcome::heldElsewhere
                              ? DocumentProtectionOperationLock::heldElsewhereText()
                              : DocumentProtectionOperationLock::unavailableText();
        return summary;
    }
    // The vault's own files (support folder, journals, library, lock) are never an input.
    const QStringList ownFolders = documentProtectionOwnFolders(support_);
    QStringList inputs;
    for (const QString& path : paths) {
        const QString normalized = normalizeDocumentProtectionPath(path);
        // Compared in normalised form, so the same file given twice under two spellings is
        // processed once. Inputs that are missing or belong to the vault are dropped without
        // counting as failures.
        if (!normalized.isEmpty() && !inputs.contains(normalized) && DocumentProtectionFileSystem::exists(normalized) &&
            !isInsideAnyDocumentProtectionFolder(normalized, ownFolders))
            inputs.append(normalized);
    }
    const QString failedPrefix = text(u"Protection documents: échec chiffrement ", u"Document protection: encryption failed ");
    // Set once the key is open and the lock held; the refusals above return with it unset.
    summary.ran = true;
    auto env = environment(cancelled);
    const qint64 count = inputs.size();
    // The part of the whole that one input stands for: 0.25 with four inputs. The minimum of 1
    // avoids a division by zero when no input is left.
    const double share = 1.0 / double(std::max<qint64>(count, 1));
    const QString running = text(u"Chiffrement en cours…", u"Encrypting…");
    // Appends a counter to a label: with k = 3 and n = 12 it ends in "3/12".
    const auto numbered = [](const QString& label, qint64 k, qint64 n) {
        QString out = label;
        out += QString::number(k);
        out += u'/';
        out += QString::number(n);
        return out;
    };
    qint64 position = 0;
    for (const QString& path : inputs) {
        // After each item, whatever became of it: the element under way is position + 1.
        const auto advance = qScopeGuard([&] {
            // Raised before the report, so the callback sees finished inputs: after the second of
            // four it gets 0.5, 2 and 4. As a scope guard it also runs on each `continue` and
            // `break` below.
            ++position;
            if (progress) progress(running, double(position) * share, position, count);
        });
        if (cancelled && cancelled->load()) {
            summary.cancelled = true;
            break;
        }
        // The fraction reached before this input starts: for the third of four, 2 × 0.25 = 0.5.
        const double base = double(position) * share;
        if (hasDocumentProtectionEncryptedSuffix(path)) {
            // Already encrypted (a folder named so as well): it only joins the library.
            importEncryptedFiles({path});
            ++summary.succeeded;
            continue;
        }
        const QFileInfo info(path);
        // isDir() follows links, hence the second test: a link to a folder is not walked here and
        // goes to the single-file call below.
        if (info.isDir() && !info.isSymLink()) {
            // A copy, so that the folder's callbacks and injected failure do not carry over to the
            // inputs that follow.
            auto folderEnv = env;
            folderEnv.onCommitted = [this](const DocumentProtectionCommittedFile& file) {
                recordEncrypted(file, false, text(u"Fichier chiffré (dossier).", u"Encrypted file (folder)."));
            };
            const QString staging = text(u"Dossier: chiffrement ", u"Folder: encrypting ");
            const QString committing = text(u"Dossier: commit ", u"Folder: commit ");
            if (progress) {
                // Staging fills the first 68% of the input's share. With the second of four files
                // half done, (1 + 0.5) / 4 × 0.68 = 0.255 of that share is reached.
                folderEnv.onFolderStaging = [&](int file, int files, double f) {
                    progress(numbered(staging, file + 1, files), base + (double(file) + f) / double(files) * 0.68 * share,
                             position + 1, count);
                };
                // The commit fills the other 32%: after two of four files, 0.68 + 0.32 × 2 / 4 =
                // 0.84 of the input's share.
                folderEnv.onFolderCommitted = [&](int committed, int files) {
                    progress(numbered(committing, committed, files), base + (0.68 + 0.32 * committed / double(files)) * share,
                             position + 1, count);
                };
            }
            // Taken and cleared in one step, so an injected failure strikes one folder and not the
            // next.
            folderEnv.injectedFolderCommitFailure = std::exchange(injectedFolderCommitFailure_, std::nullopt);
            const auto result = encryptDocumentProtectionFolderTransaction(folderEnv, path, *master);
            if (result.ok()) {
                // Counts the files, not the folder: a folder with three eligible files adds three,
                // one with none adds nothing.
                summary.succeeded += int(result.value().size());
                continue;
            }
            // The transaction has put this folder's files back; those of earlier inputs stay
            // encrypted and recorded.
            if (result.error().isCancellation()) {
                summary.cancelled = true;
                break;
            }
            // A folder fails as a whole, so it counts once however many files it holds.
            ++summary.failed;
            addHistory(DocumentProtectionHistoryAction::encrypt, path, false, result.error().message);
            summary.failureLog.append(failedPrefix + path + u": "_s + result.error().message);
            summary.failureReasons.append(failureReason(path, result.error().message));
            continue;
        }
        if (progress) {
            const QString staging = numbered(text(u"Chiffrement (préparation) ", u"Encrypting (staging) "), position + 1, count);
            progress(staging, std::min(base, 0.65), position + 1, count);
            // `staging` is captured by value because env outlives this block: the callback runs
            // from the transaction below, when the local string is gone. A file's own work covers
            // 60% of its share and the guard adds the rest: for the third of four, 0.5 rises to
            // 0.65, then to 0.75.
            env.progress = [&, staging, base](double f) { progress(staging, base + 0.6 * f * share, position + 1, count); };
        }
        const auto result = encryptDocumentProtectionFileTransaction(env, path, *master);
        if (result.ok()) {
            // The item and its history entry were already made by onCommitted; only failures still
            // need an entry, below.
            ++summary.succeeded;
        } else {
            ++summary.failed;
            addHistory(DocumentProtectionHistoryAction::encrypt, path, false, result.error().message);
            summary.failureLog.append(failedPrefix + path + u": "_s + result.error().message);
            summary.failureReasons.append(failureReason(path, result.error().message));
        }
    }
    // New items were appended at the end, so the order by path is restored once for the whole run.
    sortItems();
    // A run with failures still counts as closed; one that was cancelled or had no valid input
    // does not.
    summary.closed = !inputs.isEmpty() && !summary.cancelled;
    const QString failures = QString::number(summary.failed);
    if (inputs.isEmpty())
        setRunMessage(summary, u"Aucun élément valide à chiffrer."_s, u"No valid item to encrypt."_s);
    else if (summary.cancelled)
        setRunMessage(summary, u"Chiffrement annulé."_s, u"Encryption cancelled."_s);
    else if (summary.failed > 0)
        setRunMessage(summary, u"Chiffrement partiel: "_s + failures + u" échec(s)."_s,
                      u"Partial encryption: "_s + failures + u" failure(s)."_s);
    else
        setRunMessage(summary, u"Chiffrement terminé."_s, u"Encryption completed."_s);
    // Written while the lock is still held, so the next operation cannot begin before this run's
    // files are in the library.
    persistRun(summary);
    lock_.release();
    badge(std::exchange(committedEncrypted_, {}));
    return summary;
}

// Turns files and folders into a flat list of encrypted files without touching the library; the
// result is fit for importEncryptedFiles(). Plain files given directly are passed over in silence.
QStringList DocumentProtectionVault::collectEncryptedFiles(const QStringList& paths) {
    QStringList files;
    const auto add = [&files](const QString& file) {
        const QString normalized = normalizeDocumentProtectionPath(file);
        // A folder given together with a file inside it yields that file once.
        if (!files.contains(normalized) && !isInsideAnyDocumentProtectionFolder(normalized, documentProtectionOwnFolders()))
            files.append(normalized);
    };
    for (const QString& path : paths) {
        const QString normalized = normalizeDocumentProtectionPath(path);
        if (normalized.isEmpty() || !DocumentProtectionFileSystem::exists(normalized)) continue;
        const QFileInfo info(normalized);
        // Tested before isDir(), which follows links: otherwise a link to a folder would be walked
        // and its files listed under the link's path.
        if (info.isSymLink()) continue;
        if (info.isDir()) {
            for (const QString& file : listDocumentProtectionEncryptedFiles(normalized)) add(file);
        } else if (hasDocumentProtectionEncryptedSuffix(normalized)) {
            add(normalized);
        }
    }
    return files;
}

// Adds existing encrypted files to the library without a password: the header is read but nothing
// is decrypted. Returns the number of files taken in, and writes the library once after the last.
int DocumentProtectionVault::importEncryptedFiles(const QStringList& files) {
    QStringList inputs;
    for (const QString& file : files) {
        const QString normalized = normalizeDocumentProtectionPath(file);
        if (hasDocumentProtectionEncryptedSuffix(normalized)) inputs.append(normalized);
    }
    int imported = 0;
    for (const QString& path : inputs) {
        if (!DocumentProtectionFileSystem::exists(path)) continue;
        // The plain file's name: from the header, else the file's own name without the ending.
        QString name;
        const auto header = readDocumentProtectionFileHeader(path);
        if (header.ok()) {
            name = header.value().originalFileName;
        } else {
            // An unreadable header does not prevent the import; the file joins the library under a
            // name drawn from its own.
            name = QFileInfo(path).fileName();
            if (hasDocumentProtectionEncryptedSuffix(name)) name.chop(documentProtectionEncryptedSuffix.size());
        }
        // Where a decryption would put the plain file, used below to recognise an item that was
        // decrypted there.
        const QString target = documentProtectionDecryptedTargetPath(path, name);
        // An item that names this file, the plain file it came from, or this file without its
        // ending is taken back rather than duplicated (its digest stays).
        const auto match = std::find_if(library_.items.begin(), library_.items.end(), [&](const DocumentProtectionItem& item) {
            const QString known = normalizeDocumentProtectionPath(item.encryptedPath);
            // If an item was decrypted and still names the plain file, importing its encrypted
            // counterpart matches through `target` or, when the header holds another name, through
            // the suffix rule on the next line.
            return known == path || known == target ||
                   (!hasDocumentProtectionEncryptedSuffix(known) && known + documentProtectionEncryptedSuffix == path);
        });
        const QDateTime now = QDateTime::currentDateTimeUtc();
        if (match != library_.items.end()) {
            // Path, name and last sighting are renewed; the id, the date added and any recorded
            // length and digest stay, so a later decryption can still be checked against them.
            match->encryptedPath = path;
            match->originalFileName = name;
            match->lastSeenAt = now;
        } else {
            library_.items.append({QUuid::createUuid(), DocumentProtectionItemKind::file, path, name, now, now, std::nullopt,
                                   std::nullopt});
        }
        ++imported;
        addHistory(DocumentProtectionHistoryAction::importEncrypted, path, true,
                   text(u"Fichier chiffré importé.", u"Encrypted file imported."));
    }
    // With nothing taken in, there is no reason to sort, write or draw badges.
    if (imported == 0) return 0;
    sortItems();
    persist();
    badge(inputs);
    return imported;
}

// Takes items out of the library; the files on disk are not touched. Encrypted ones are refused
// and counted, because a reset needs to know of every file that still depends on the keys. Unknown
// ids are ignored.
DocumentProtectionRemoval DocumentProtectionVault::removeDecryptedItems(const QList<QUuid>& ids) {
    DocumentProtectionRemoval removal;
    for (const auto& item : library_.items) {
        if (!ids.contains(item.id)) continue;
        if (hasDocumentProtectionEncryptedSuffix(item.encryptedPath)) {
            ++removal.skippedEncrypted;
            continue;
        }
        // Ids and paths are gathered first and the items removed after the loop, since removing
        // them here would invalidate the iteration.
        removal.removedIDs.append(item.id);
        removal.removedPaths.append(item.encryptedPath);
    }
    removal.removed = int(removal.removedIDs.size());
    if (removal.removed == 0) {
        removal.message = text(u"Seuls les éléments déchiffrés peuvent être retirés de la bibliothèque.",
                               u"Only decrypted items can be removed from the library.");
        return removal;
    }
    library_.items.removeIf([&](const DocumentProtectionItem& item) { return removal.removedIDs.contains(item.id); });
    const QString n = QString::number(removal.removed), k = QString::number(removal.skippedEncrypted);
    // Two forms of the message: with three removed and two refused, the second reads "3 item(s)
    // removed. 2 locked item(s) skipped."
    if (removal.skippedEncrypted == 0)
        removal.message = n + text(u" élément(s) retiré(s) de la bibliothèque.", u" item(s) removed from the library.");
    else
        removal.message = n + text(u" élément(s) retiré(s). ", u" item(s) removed. ") + k +
                          text(u" élément(s) verrouillé(s) ignoré(s).", u" locked item(s) skipped.");
    addHistory(DocumentProtectionHistoryAction::removedFromLibrary, QString(), true, removal.message);
    // Reported beside the result, not instead of it: the items are already gone from memory.
    removal.persistError = persist();
    return removal;
}

// Lists the items whose plain file could not be put in place because something already has its
// path. It only looks; nothing is locked or changed.
QList<DocumentProtectionConflict> DocumentProtectionVault::decryptionConflicts(const QList<DocumentProtectionItem>& items) {
    QList<DocumentProtectionConflict> conflicts;
    for (const auto& item : items) {
        const auto header = readDocumentProtectionFileHeader(item.encryptedPath);
        // The same preference as the decryption itself, the header's name and then the item's, so
        // the path tested is the one that would be written. An unreadable header is not reported
        // here but left to the decryption.
        const QString name = header.ok() && !header.value().originalFileName.isEmpty() ? header.value().originalFileName
                                                                                        : item.originalFileName;
        const QString target = documentProtectionDecryptedTargetPath(item.encryptedPath, name);
        if (DocumentProtectionFileSystem::exists(target))
            conflicts.append({QUuid::createUuid(), item.encryptedPath, target,
                              text(u"La cible existe déjà.", u"Target already exists.")});
    }
    return conflicts;
}

// Decrypts the items and moves their library entries to the plain files. The caller must hold the
// operation lock and write the library afterwards; the tally holds what it needs for its own
// message.
DocumentProtectionVault::DecryptionTally DocumentProtectionVault::decryptItems(
    const QList<DocumentProtectionItem>& items, const SecretBytes& master, const std::atomic<bool>* cancelled,
    const QString& decryptedText, const QString& failureLogPrefix,
    const std::function<void(qint64 position, double fraction)>& progress, const std::function<void(qint64)>& fileDone) {
    DecryptionTally tally;
    auto env = environment(cancelled);
    QList<DocumentProtectionDecryptionRequest> requests;
    for (const auto& item : items) {
        DocumentProtectionPlaintextExpectation expected;
        // An item without a recorded length or digest passes an empty expectation, and that value
        // is then not compared.
        expected.length = item.plaintextLength;
        // Stored as hexadecimal text by recordEncrypted(), compared as raw bytes by the
        // transaction.
        if (item.plaintextSHA256) expected.sha256 = QByteArray::fromHex(item.plaintextSHA256->toLatin1());
        requests.append({normalizeDocumentProtectionPath(item.encryptedPath), item.originalFileName, expected});
    }
    qint64 position = 0;
    if (progress) {
        env.onFileStarted = [&](int index) {
            // Remembered for the progress callback below, which receives a fraction but not the
            // file it belongs to.
            position = index;
            progress(position, 0.0);
        };
        env.progress = [&](double f) { progress(position, f); };
    }
    // Replaces the default callback, which would record the plain file as a newly encrypted one.
    // It runs at each commit, before batchRecorded writes the library, so that write already
    // contains the new paths.
    env.onCommitted = [this, &tally, &decryptedText](const DocumentProtectionCommittedFile& file) {
        for (auto& entry : library_.items) {
            if (normalizeDocumentProtectionPath(entry.encryptedPath) != file.sourcePath) continue;
            entry.encryptedPath = file.targetPath;  // the item now names the plain file
            entry.lastSeenAt = QDateTime::currentDateTimeUtc();
            tally.decryptedIDs.append(entry.id);
        }
        addHistory(DocumentProtectionHistoryAction::decrypt, file.targetPath, true, decryptedText);
    };
    // Returns when all batches are done. Results come in the order of the requests, which lets the
    // loop below use one index for both.
    const auto results = decryptDocumentProtectionFilesTransaction(env, requests, master);
    for (int i = 0; i < results.size(); ++i) {
        if (results[i].ok()) {
            // Only counted: onCommitted has already updated the item and the history.
            ++tally.succeeded;
        } else if (results[i].error().isCancellation()) {
            // Neither a success nor a failure: the file is still encrypted, and no history entry
            // is made for it.
            tally.cancelled = true;
        } else {
            ++tally.failed;
            const QString& reason = results[i].error().message;
            addHistory(DocumentProtectionHistoryAction::decrypt, requests[i].encryptedPath, false, reason);
            tally.failureLog.append(failureLogPrefix + requests[i].encryptedPath + u": "_s + reason);
            tally.failureReasons.append(failureReason(requests[i].encryptedPath, reason));
        }
        if (fileDone) fileDone(i);
    }
    sortItems();
    return tally;
}

// Decrypts the chosen items as one run. The order of checks goes from password to selection to
// name clashes, and the lock is taken last, so a run that cannot start never holds it.
DocumentProtectionRunSummary DocumentProtectionVault::decrypt(const QList<QUuid>& ids, const QString& password,
                                                              const std::atomic<bool>* cancelled,
                                                              const DocumentProtectionRunProgress& progress) {
    DocumentProtectionRunSummary summary;
    const auto master = unlock(password, summary.message);
    if (!master) return summary;
    // Copies, because the commits change the paths in library_ while the run still needs the
    // encrypted ones.
    QList<DocumentProtectionItem> selected;
    // Chosen items that are already decrypted are left out without a failure.
    for (const auto& item : library_.items)
        if (ids.contains(item.id) && hasDocumentProtectionEncryptedSuffix(item.encryptedPath)) selected.append(item);
    if (selected.isEmpty()) {
        setRunMessage(summary, u"Sélection vide (aucun fichier chiffré sélectionné)."_s,
                      u"Empty selection (no encrypted file selected)."_s);
        return summary;
    }
    // Name clashes first: nothing starts while a target is taken.
    summary.conflicts = decryptionConflicts(selected);
    if (!summary.conflicts.isEmpty()) {
        setRunMessage(summary,
                      platformText(u"Conflit de nom: corrigez dans Finder puis relancez."_s,
                                   u"Conflit de nom: corrigez dans le gestionnaire de fichiers puis relancez."_s),
                      platformText(u"Name conflict: resolve in Finder then retry."_s,
                                   u"Name conflict: resolve in the file manager then retry."_s));
        return summary;
    }
    const auto acquired = lock_.tryAcquire();
    if (acquired != DocumentProtectionOperationLock::Outcome::acquired) {
        summary.message = acquired == DocumentProtectionOperationLock::Outcome::heldElsewhere
                              ? DocumentProtectionOperationLock::heldElsewhereText()
                              : DocumentProtectionOperationLock::unavailableText();
        return summary;
    }
    summary.ran = true;
    const qint64 count = selected.size();
    const QString running = text(u"Déchiffrement en cours…", u"Decrypting…");
    const QString staging = text(u"Déchiffrement (préparation) ", u"Decrypting (staging) ");
    std::function<void(qint64, double)> fileProgress;
    std::function<void(qint64)> fileDone;
    // Without a progress callback both functions stay empty, which decryptItems() tests before
    // using them.
    if (progress) {
        fileProgress = [&](qint64 position, double f) {
            // A file's own work covers 68% of its part: with the second of four files half done,
            // (1 + 0.68 × 0.5) / 4 = 0.335.
            progress(staging + QString::number(position + 1) + u'/' + QString::number(count),
                     (double(position) + 0.68 * f) / double(count), position + 1, count);
        };
        fileDone = [&](qint64 position) { progress(running, double(position + 1) / double(count), position + 1, count); };
    }
    const auto tally = decryptItems(selected, *master, cancelled, text(u"Fichier déchiffré.", u"File decrypted."),
                                    text(u"Protection documents: échec déchiffrement ", u"Document protection: decryption failed "),
                                    fileProgress, fileDone);
    summary.succeeded = tally.succeeded;
    summary.failed = tally.failed;
    summary.cancelled = tally.cancelled;
    summary.decryptedIDs = tally.decryptedIDs;
    summary.failureLog = tally.failureLog;
    summary.failureReasons = tally.failureReasons;
    // Failed files stay encrypted and do not keep the run open; a cancellation does.
    summary.closed = !summary.cancelled;
    if (progress) progress(running, 1.0, count, count);
    const QString failures = QString::number(summary.failed);
    if (summary.cancelled)
        setRunMessage(summary, u"Déchiffrement annulé."_s, u"Decryption cancelled."_s);
    else if (summary.failed > 0)
        setRunMessage(summary, u"Déchiffrement partiel: "_s + failures + u" échec(s)."_s,
                      u"Partial decryption: "_s + failures + u" failure(s)."_s);
    else
        setRunMessage(summary, u"Déchiffrement terminé."_s, u"Decryption completed."_s);
    // The same order as in encrypt(): write first, then let go of the lock. There is no badge
    // step, since nothing was encrypted.
    persistRun(summary);
    lock_.release();
    return summary;
}

QString DocumentProtectionVault::backupKeyFileText(const QString& backupKey) {
    // Trimmed so that no stray space or line break follows the key at the end of the file.
    const QString key = backupKey.trimmed();
    const QString rule(28, u'-');
    const QStringList french{u"Velmoras - Clé de secours"_s, rule, u"Conservez ce fichier en lieu sûr."_s,
                             u"Sans mot de passe ET sans clé de secours, vos données chiffrées sont irrécupérables."_s,
                             QString(), u"Clé de secours:"_s, key};
    const QStringList english{u"Velmoras - Backup Key"_s, rule, u"Keep this file in a safe place."_s,
                              u"Without both password and backup key, encrypted data is unrecoverable."_s, QString(),
                              u"Backup key:"_s, key};
    // The file ends with the key itself.
    return pickLocalized(french.join(u'\n'), english.join(u'\n'));
}

// Writes the text with owner-only rights. A blank key writes no file and is not an error, so
// success does not prove that a file exists.
std::optional<QString> DocumentProtectionVault::writeBackupKeyFile(const QString& path, const QString& backupKey) {
    if (backupKey.trimmed().isEmpty()) return std::nullopt;
    return writePrivateFile(path, backupKeyFileText(backupKey).toUtf8());
}

// Both envelopes and the library as it stands in memory, encoded as one record. The master key is
// in it only in sealed form, so no password is needed to make the backup, but one of the two
// secrets is needed to use it.
QByteArray DocumentProtectionVault::vaultBackup() const {
    const auto password = keychainStore_.read(account::passwordEnvelope);
    const auto recovery = keychainStore_.read(account::recoveryEnvelope);
    // Half a vault is not worth saving: with either envelope missing the result is empty, which
    // callers take as a failure.
    if (!password || !recovery) return {};
    DocumentProtectionVaultBackup backup;
    backup.exportedAt = QDateTime::currentDateTimeUtc();
    backup.keychainService = keychainStore_.currentService();
    backup.passwordEnvelopeData = *password;
    backup.recoveryEnvelopeData = *recovery;
    backup.store = library_;
    return encodeDocumentProtectionRecord(backup);
}

// Built from the recovery envelope and the service name; neither the password envelope nor the
// library goes in. Empty when the vault is not fully configured.
QByteArray DocumentProtectionVault::webRecoveryPackage() const {
    const auto recovery = keychainStore_.read(account::recoveryEnvelope);
    if (!recovery || !keychainStore_.isConfigured()) return {};
    return documentProtectionWebRecoveryPackage(*recovery, keychainStore_.currentService());
}

std::optional<QString> DocumentProtectionVault::recordWebRecoverySync(const QStringList& questionIDs) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // One reading of the clock fills both date fields. The state is saved apart from the library,
    // so persist() plays no part in it.
    if (auto error = store_.saveWebRecoveryState({1, now, questionIDs, now}))
        return text(u"Protection documents: impossible de persister l'état secours web (",
                    u"Document protection: unable to persist web recovery state (") + *error + u")."_s;
    return std::nullopt;
}

// Needs no password, as the envelopes stay sealed. An empty record covers both a missing envelope
// and a failed encoding.
std::optional<QString> DocumentProtectionVault::exportVaultBackup(const QString& path) const {
    const QByteArray bytes = vaultBackup();
    if (bytes.isEmpty()) return text(u"Impossible de préparer la sauvegarde coffre.", u"Unable to prepare the vault backup.");
    if (auto error = writePrivateFile(path, bytes))
        return text(u"Export sauvegarde coffre impossible: ", u"Vault backup export failed: ") + *error;
    return std::nullopt;
}

// Replaces the keys, and the library when the backup has one. The order is what protects the
// present vault: the file is validated in full, then the current password checked, the lock taken
// and the old state set aside, and only then is anything overwritten.
std::optional<QString> DocumentProtectionVault::importVaultBackup(const QString& path, const QString& currentPassword) {
    const QString invalidFile = text(u"Fichier de sauvegarde invalide ou corrompu.", u"Invalid or corrupted backup file.");
    const QFileInfo info(path);
    // The size is checked before the read, so an oversized file is never loaded into memory.
    if (!info.isFile() || info.size() > DocumentProtectionLibraryStore::maximumFileSize) return invalidFile;
    const auto bytes = AtomicFile::read(path);
    const auto backup = bytes ? decodeDocumentProtectionRecord<DocumentProtectionVaultBackup>(*bytes) : std::nullopt;
    if (!backup) return invalidFile;
    // A web pack (what the web recovery keeps) holds the recovery envelope alone: no password
    // envelope, no library. It brings back a vault whose local password secret is lost; the
    // backup key then sets a new password.
    const bool webPack = backup->passwordEnvelopeData.isEmpty() && !backup->store;
    const auto password = decodeDocumentProtectionRecord<DocumentProtectionWrappedMasterKey>(backup->passwordEnvelopeData);
    const auto recovery = decodeDocumentProtectionRecord<DocumentProtectionWrappedMasterKey>(backup->recoveryEnvelopeData);
    // The recovery envelope is required in every case, the password one in all but a web pack. A
    // file with a library and no password envelope is therefore refused, since a library rules out
    // a web pack.
    if (!recovery || (!password && !webPack))
        return text(u"Sauvegarde coffre invalide (enveloppes de clé).", u"Invalid vault backup (key envelopes).");
    if (webPack && isConfigured())
        return text(u"Le coffre configuré ici garde déjà son enveloppe de secours : entrez votre clé de secours.",
                    u"The vault set up here already keeps its recovery envelope: enter your backup key.");
    // Every path of an imported library must be absolute and canonical. An item names its
    // encrypted file, or, once decrypted, its plain file: both import as they are.
    if (backup->store) {
        // Checked for all items before anything is written, so one bad path refuses the whole
        // file. An empty path fails too, as it has no leading slash.
        for (const auto& item : backup->store->items) {
            const QString p = item.encryptedPath;
            if (!p.startsWith(u'/') || normalizeDocumentProtectionPath(p) != p) return invalidFile;
        }
    }
    // The password asked for is that of the vault being replaced, not that of the backup, whose
    // envelopes are taken over without being opened.
    if (isConfigured())
        if (auto refused = checkPassword(currentPassword)) return refused;
    const auto acquired = lock_.tryAcquire();
    if (acquired != DocumentProtectionOperationLock::Outcome::acquired)
        return acquired == DocumentProtectionOperationLock::Outcome::heldElsewhere
                   ? DocumentProtectionOperationLock::heldElsewhereText()
                   : DocumentProtectionOperationLock::unavailableText();
    // From here on each return releases the lock, the early failures included.
    const auto releaseLock = qScopeGuard([this] { lock_.release(); });
    const QString unwritable = text(u"Impossible d'écrire les données du coffre dans l'espace sécurisé local.",
                                    u"Unable to write vault data to local secure storage.");
    if (isConfigured()) {
        // The keys and library being replaced are set aside first (0600).
        const QByteArray previous = vaultBackup();
        const QString aside = support_ + u"/replaced-"_s +
                              QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-HHmmss"_s) + u".vlmrvault.json"_s;
        // The import stops when the old state cannot be saved: without that copy, replacing the
        // envelopes could not be undone.
        if (previous.isEmpty() || writePrivateFile(aside, previous)) return unwritable;
    }
    // No password envelope is written here, so the vault opens again only after recoverAccess()
    // has made one with the backup key. The library stays as it is.
    if (webPack) return keychainStore_.write(account::recoveryEnvelope, backup->recoveryEnvelopeData) ? std::nullopt
                                                                                                    : std::optional<QString>(unwritable);
    if (!keychainStore_.write(account::passwordEnvelope, backup->passwordEnvelopeData) ||
        !keychainStore_.write(account::recoveryEnvelope, backup->recoveryEnvelopeData))
        return unwritable;
    // A backup without a library replaces the keys and leaves the present items and history in
    // place.
    if (backup->store) {
        // The backup's library and history replace ours, except that an encrypted file ours
        // tracks and the backup does not (encrypted after the backup was made, or by the vault
        // being replaced) stays tracked: a reset must still decrypt it, or stop before the keys
        // go when the imported keys cannot open it.
        QList<DocumentProtectionItem> kept;
        for (const DocumentProtectionItem& item : library_.items) {
            const QString path = normalizeDocumentProtectionPath(item.encryptedPath);
            const bool named = std::any_of(backup->store->items.cbegin(), backup->store->items.cend(),
                                           [&](const DocumentProtectionItem& other) { return other.encryptedPath == path; });
            // An item is carried over when all three hold: the backup does not name its path, the
            // path is that of an encrypted file, and the file exists. Decrypted items of the old
            // library are let go, as no key is needed for them.
            if (!named && hasDocumentProtectionEncryptedSuffix(path) && DocumentProtectionFileSystem::exists(path))
                kept.append(item);
        }
        // Assigned after `kept` has been filled, because that loop reads the old library.
        library_ = *backup->store;
        // One item per id: the one that names the encrypted file now.
        for (const DocumentProtectionItem& item : kept)
            library_.items.removeIf([&](const DocumentProtectionItem& other) { return other.id == item.id; });
        library_.items += kept;
        // Has to precede the reload below, which replaces library_ with what the disk holds.
        persist();
        // Read back as every load does (normalised, files that are gone left out, sorted).
        loadLibrary();
    }
    return std::nullopt;
}

}  // namespace velmoras
