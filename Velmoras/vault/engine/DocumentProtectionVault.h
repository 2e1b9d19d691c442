#pragma once

// The vault's session work, one synchronous call per command, for the vault's worker thread:
// set-up, unlock checks, password change, recovery with the backup key, the encryption and
// decryption runs over the library, the backup-key file, vault backups and the reset. Messages
// come back in the user's language; no secret is logged, kept or written in the clear.

#include "Velmoras/core/Result.h"
#include "Velmoras/platform/Keychain.h"
#include "Velmoras/vault/engine/DocumentProtectionKeyCustody.h"
#include "Velmoras/vault/engine/DocumentProtectionKeychainStore.h"
#include "Velmoras/vault/engine/DocumentProtectionLibraryStore.h"
#include "Velmoras/vault/engine/DocumentProtectionOperationLock.h"
#include "Velmoras/vault/engine/DocumentProtectionRecords.h"
#include "Velmoras/vault/engine/DocumentProtectionTransactions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

// A text in both interface languages, French first: what a screen keeps showing after a command
// follows a later change of language.
struct DocumentProtectionTextPair {
    QString french;
    QString english;

    bool isEmpty() const { return french.isEmpty() && english.isEmpty(); }
    const QString& in(bool inFrench) const { return inFrench ? french : english; }
};

struct DocumentProtectionRunSummary {
    // False when the run was refused before it began (password, lock, conflicts, nothing to do).
    bool ran = false;
    int succeeded = 0;
    int failed = 0;
    bool cancelled = false;
    QList<DocumentProtectionConflict> conflicts;
    QString message;
    // The message in both languages where the run wrote it so (empty otherwise).
    DocumentProtectionTextPair messages;
    // The run went through its last item (not cancelled, something to do): an encryption then
    // leaves the library selection empty.
    bool closed = false;
    // Library items whose file is plain again (they leave the selection).
    QList<QUuid> decryptedIDs;
    // One error line for the application log per item that failed.
    QStringList failureLog;
    // The same for the screens: each failed item's name and its reason (in the run's language).
    QStringList failureReasons;
    // The library could not be written when the run ended (a full or read-only disk under the
    // support folder): the files are as the run left them, but the library on the disk does not
    // know it yet. The message says so and the operation fails.
    std::optional<QString> persistError;
};

// The library checked against the disk: items whose file is gone are dropped, the others are
// stamped as seen now. Cancelled: nothing changed.
struct DocumentProtectionLibraryCheck {
    bool cancelled = false;
    int dropped = 0;
    std::optional<QString> persistError;
};

struct DocumentProtectionRemoval {
    int removed = 0;
    int skippedEncrypted = 0;
    QList<QUuid> removedIDs;
    QStringList removedPaths;
    // The summary, or the refusal when nothing could be removed.
    QString message;
    std::optional<QString> persistError;
};

// A run's progress, on the worker thread: the status text, the fraction done, the 1-based
// element being worked on and the number of elements.
using DocumentProtectionRunProgress =
    std::function<void(const QString& statusText, double fraction, qint64 current, qint64 count)>;

struct DocumentProtectionResetOptions {
    const std::atomic<bool>* cancelled = nullptr;
    DocumentProtectionRunProgress progress;
    // Deletes the web recovery registration and waits for the service's answer: nothing when it
    // confirmed, else the reason. Unset: there is no web-service client.
    std::function<std::optional<QString>()> deleteWebRecovery;
    // Called once the decryptions are over: from there on the reset can no longer be cancelled.
    std::function<void()> cancellationClosed;
};

struct DocumentProtectionReset {
    // The reset held the operation lock and began its work (it has an operation to finish).
    bool ran = false;
    // The vault is back to its initial state.
    bool completed = false;
    // The local clean-up ran (the keys and files went as far as they could): the vault's state
    // in memory goes back to the initial one, whatever the result.
    bool cleanedUp = false;
    // What the screen keeps as the last error (refusals, and the failures that set it).
    std::optional<QString> error;
    // How the operation finishes (when it ran).
    QString operationText;
    QList<DocumentProtectionConflict> conflicts;
    // Library items whose file is plain again (they leave the selection).
    QList<QUuid> decryptedIDs;
    // Error lines for the application log (a file that failed to decrypt, an item left behind).
    QStringList failureLog;
};

class DocumentProtectionFileEmblems;

class DocumentProtectionVault final {
public:
    DocumentProtectionVault(QString supportDirectory, QString legacyDirectory, std::shared_ptr<Keychain> keychain,
                            QString bundleIdentifier = {});

    const DocumentProtectionPersistentStore& library() const { return library_; }
    // Whether the library has been read (by `refresh`) since this vault was made; a command
    // that writes the library before that would replace the file with what it alone knows.
    bool libraryLoaded() const { return libraryLoaded_; }
    // Recovery of interrupted transactions first, then the library (a corrupt one kept aside):
    // paths normalised, items whose file is gone left out, sorted by path. Nothing is written,
    // unless the recovery found files a stopped run had swapped in before it could record them:
    // those are recorded (an encrypted file joins the library, a decrypted one keeps its item),
    // and their journal goes only once the library holding them is written.
    DocumentProtectionRecoveryReport refresh();
    // The refresh command's disk check: one existence test per item, `checked` after each
    // (1-based number, total), a cancellation seen before each item. When it went through, the
    // kept items (normalised, seen now, sorted) replace the library, which is written.
    DocumentProtectionLibraryCheck checkItemsOnDisk(const std::atomic<bool>* cancelled = nullptr,
                                                    const std::function<void(qint64 checked, qint64 total)>& checkedItem = {});
    bool isConfigured() const { return keychainStore_.isConfigured(); }

    // A new vault: refused while any envelope exists. The backup key to show once, or the reason.
    // Without `recordHistory` the set-up is not recorded yet (it waits for its web registration:
    // `recordSetUpCompleted` or `abandonSetUp`).
    Result<QString, QString> setUp(const QString& password, const QString& confirmation, bool recordHistory = true);
    // The first reason a set-up with these passwords would be refused (configured, mismatch, length).
    std::optional<QString> setUpRefusal(const QString& password, const QString& confirmation) const;
    void recordSetUpCompleted();
    // A set-up whose web registration failed: both envelopes go, the vault is unconfigured again.
    void abandonSetUp();
    // Whether the password opens the vault (nothing is kept).
    std::optional<QString> checkPassword(const QString& password) const;
    std::optional<QString> changePassword(const QString& current, const QString& replacement);
    std::optional<QString> recoverAccess(const QString& backupKey, const QString& replacement);

    // Encrypts files and folders in place; every committed file enters the library at once.
    DocumentProtectionRunSummary encrypt(const QStringList& paths, const QString& password,
                                         const std::atomic<bool>* cancelled = nullptr,
                                         const DocumentProtectionRunProgress& progress = {});
    // Decrypts the library items with these ids; a present target is a conflict, nothing moves.
    DocumentProtectionRunSummary decrypt(const QList<QUuid>& ids, const QString& password,
                                         const std::atomic<bool>* cancelled = nullptr,
                                         const DocumentProtectionRunProgress& progress = {});

    // The encrypted files named by, or lying under, these paths (first seen order, normalised;
    // nothing inside the support folder).
    static QStringList collectEncryptedFiles(const QStringList& paths);
    // Brings existing encrypted files into the library: an item that already names the file, the
    // plain file it would decrypt to, or the file without its ending is taken back (id, kind,
    // date added and digest kept); any other file gets a new item. One history entry per file,
    // the library sorted and written. The number of files imported.
    int importEncryptedFiles(const QStringList& files);

    // Drops the selected items that are already decrypted from the library (files untouched);
    // selected items still encrypted are skipped and counted.
    DocumentProtectionRemoval removeDecryptedItems(const QList<QUuid>& ids);
    // Empties the history and writes the library (its items unchanged); the reason on failure.
    std::optional<QString> clearHistory();

    // The backup-key file's text, and the file itself (mode 0600, atomic).
    static QString backupKeyFileText(const QString& backupKey);
    static std::optional<QString> writeBackupKeyFile(const QString& path, const QString& backupKey);

    QByteArray vaultBackup() const;
    // What web recovery sends: the recovery envelope only (empty when it is missing).
    QByteArray webRecoveryPackage() const;
    // The local record of a registration or resynchronisation the service accepted.
    std::optional<QString> recordWebRecoverySync(const QStringList& questionIDs);
    std::optional<DocumentProtectionWebRecoveryState> webRecoveryState() const { return store_.loadWebRecoveryState(); }
    std::optional<QString> exportVaultBackup(const QString& path) const;
    // Over a configured vault the current password is needed; the old envelopes and library are
    // set aside in the support folder first (0600).
    std::optional<QString> importVaultBackup(const QString& path, const QString& currentPassword);

    // Back to the initial state without losing a file: under the operation lock, every tracked
    // encrypted file is decrypted in place, then the web registration is deleted (when there is
    // one), then both envelopes, the stored-password item and the vault's own files go. It stops
    // at the first step that cannot be completed: no key is deleted while a tracked file is still
    // encrypted or while the web registration still exists. Refused while a transaction folder
    // still holds files.
    DocumentProtectionReset reset(const QString& password, const DocumentProtectionResetOptions& options = {});

    // The next folder encryption fails at the commit of its file with this 1-based number
    // (error 1025); the first folder transaction takes the value.
    void setInjectedFolderCommitFailure(std::optional<int> file) { injectedFolderCommitFailure_ = file; }
    // Self-test only: deletes both envelopes of the current keychain service and the whole
    // support folder, and forgets the library. The caller has checked that both are isolated.
    void wipeForSelfTest();

    // Where encrypted files get their lock badge for the file manager (none: no badge).
    void setFileEmblems(std::shared_ptr<DocumentProtectionFileEmblems> emblems) { emblems_ = std::move(emblems); }

    // The file-system steps of the vault's transactions and recovery, where a test makes one fail
    // (none: the system's own).
    void setFileSystem(DocumentProtectionFileSystem* fileSystem) {
        fileSystem_ = fileSystem ? fileSystem : &DocumentProtectionFileSystem::standard();
    }

    DocumentProtectionOperationLock& lock() { return lock_; }
    const DocumentProtectionKeychainStore& keychainStore() const { return keychainStore_; }

private:
    // The master key for a typed password; else the message saying why not (required, incorrect).
    std::optional<SecretBytes> unlock(const QString& password, QString& failure) const;
    // A present plain target of each item is a conflict (the header's name first, as the
    // decryption will use it).
    static QList<DocumentProtectionConflict> decryptionConflicts(const QList<DocumentProtectionItem>& items);
    struct DecryptionTally {
        int succeeded = 0;
        int failed = 0;
        bool cancelled = false;
        QList<QUuid> decryptedIDs;
        QStringList failureLog;
        QStringList failureReasons;
    };
    // Decrypts the items under the lock the caller holds; each item follows its file at once, one
    // history entry per file (`decryptedText` for a success). `progress` gets the 0-based
    // position of the file under way and its fraction done.
    DecryptionTally decryptItems(const QList<DocumentProtectionItem>& items, const SecretBytes& master,
                                 const std::atomic<bool>* cancelled, const QString& decryptedText,
                                 const QString& failureLogPrefix,
                                 const std::function<void(qint64 position, double fraction)>& progress,
                                 const std::function<void(qint64 position)>& fileDone = {});
    // The local clean-up of a reset: true when both envelopes and every local item went;
    // otherwise the reason in `error` and a log line per item left.
    bool cleanUpLocally(QString& error, QStringList& failureLog);
    // The library read from its file: paths normalised, items whose file is gone left out, sorted.
    void loadLibrary();
    // The two halves of it: read and normalised; then only the present items, sorted.
    void readLibrary();
    void showPresentItems();
    // Files a stopped run swapped in, recorded as the run would have (nothing written here):
    // whether the library changed.
    bool recordRecoveredFiles(const QList<DocumentProtectionRecoveredFile>& files);
    std::optional<QString> persist();
    // The run's last library write; when it fails the summary says so (message, log, flag).
    void persistRun(DocumentProtectionRunSummary& summary);
    // A new password envelope for the master key; `sealFailure` when it cannot be sealed.
    std::optional<QString> resealPasswordEnvelope(const SecretBytes& master, const QString& password,
                                                  const QString& sealFailure);
    void addHistory(DocumentProtectionHistoryAction action, const QString& path, bool success, const QString& message);
    DocumentProtectionTransactionEnvironment environment(const std::atomic<bool>* cancelled);
    // `message`: the history entry's text (empty: the single file's).
    void recordEncrypted(const DocumentProtectionCommittedFile& file, bool persistNow = true, const QString& message = {});
    void sortItems();
    void badge(const QStringList& encryptedPaths) const;

    QString support_;
    QString legacy_;
    DocumentProtectionKeychainStore keychainStore_;
    DocumentProtectionKeyCustody custody_;
    DocumentProtectionLibraryStore store_;
    DocumentProtectionOperationLock lock_;
    DocumentProtectionPersistentStore library_;
    std::optional<int> injectedFolderCommitFailure_;
    bool libraryLoaded_ = false;
    std::shared_ptr<DocumentProtectionFileEmblems> emblems_;
    DocumentProtectionFileSystem* fileSystem_ = &DocumentProtectionFileSystem::standard();
    // The encrypted files a run committed, badged when it ends.
    QStringList committedEncrypted_;
};

}  // namespace velmoras
