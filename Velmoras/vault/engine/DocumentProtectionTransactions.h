#pragma once

// In-place encryption and decryption as journalled transactions.
//
// The journal lives in the support folder (transactions/<UUID>/manifest.json); the new content
// is staged beside its target, in the same folder, under a hidden name, and the file it replaces
// is set aside there too until the journal says "committed": no copy of a file ever crosses to
// another volume, and every swap is two renames. Each step is flushed before the next, so a crash
// at any point leaves the old file or the new one, never neither; recovery settles what a crash
// left. Synchronous: run on the vault's worker thread.

#include "Velmoras/core/Result.h"
#include "Velmoras/vault/engine/DocumentProtectionChunkCipher.h"
#include "Velmoras/vault/engine/DocumentProtectionError.h"
#include "Velmoras/vault/engine/DocumentProtectionFileSystem.h"
#include "Velmoras/vault/engine/DocumentProtectionOperationLock.h"
#include "Velmoras/vault/engine/DocumentProtectionRecords.h"
#include "Velmoras/vault/engine/SecretBytes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

namespace velmoras {

// One file swapped in: where it came from, where it is, and what the plain side held.
struct DocumentProtectionCommittedFile {
    QString sourcePath;
    QString targetPath;
    QString originalFileName;
    DocumentProtectionPlaintextDigest plaintext;
};

struct DocumentProtectionTransactionEnvironment {
    QString supportDirectory;
    DocumentProtectionFileSystem* fileSystem = &DocumentProtectionFileSystem::standard();
    // Fraction of the current file's chunk work (0 to 1), on the worker thread.
    std::function<void(double)> progress;
    // A list of decryptions: the position in the list of the file about to be staged.
    std::function<void(int position)> onFileStarted;
    // Folders: checked before each file's staging and before each commit.
    const std::atomic<bool>* cancelled = nullptr;
    // Each file as soon as its batch is committed (so that the library records it at once),
    // then once for the batch (so that the library is written once per batch).
    std::function<void(const DocumentProtectionCommittedFile&)> onCommitted;
    std::function<void()> onBatchCommitted;
    // Then whether the batch's files are recorded for good (the library written): when not, the
    // journal stays (without the set-aside originals) so that the next recovery records them.
    std::function<bool()> batchRecorded;
    // A folder: the file being staged (0-based) among the folder's files and its fraction done,
    // then each file swapped in (1-based count) during the commit.
    std::function<void(int file, int files, double fraction)> onFolderStaging;
    std::function<void(int committed, int files)> onFolderCommitted;
    // A list of decryptions is committed in batches of at most this many files or bytes: one
    // journal and one flush of the file system per batch instead of several per file.
    int batchFiles = 256;
    qint64 batchBytes = qint64(256) << 20;
    // Self-test only: the 1-based file of a folder whose commit fails (error 1025).
    std::optional<int> injectedFolderCommitFailure;
};

// What a decryption must give back, as recorded when the file was encrypted.
struct DocumentProtectionPlaintextExpectation {
    std::optional<qint64> length;
    std::optional<QByteArray> sha256;
};

template <typename T>
using DocumentProtectionResult = Result<T, DocumentProtectionError>;

DocumentProtectionResult<DocumentProtectionCommittedFile> encryptDocumentProtectionFileTransaction(
    const DocumentProtectionTransactionEnvironment& environment, const QString& path, const SecretBytes& masterKey);

// Every eligible file of the tree (regular, not hidden, not already encrypted) as one
// transaction: all staged first, then swapped in one by one; a failure or a cancellation while
// swapping puts every file back. An empty list when the folder holds no eligible file.
DocumentProtectionResult<QList<DocumentProtectionCommittedFile>> encryptDocumentProtectionFolderTransaction(
    const DocumentProtectionTransactionEnvironment& environment, const QString& folder, const SecretBytes& masterKey);

// The plain file goes beside the encrypted one under the header's name (`fallbackName` when the
// header holds none); the plaintext is checked against `expected` before anything is swapped.
DocumentProtectionResult<DocumentProtectionCommittedFile> decryptDocumentProtectionFileTransaction(
    const DocumentProtectionTransactionEnvironment& environment, const QString& encryptedPath,
    const QString& fallbackName, const SecretBytes& masterKey, const DocumentProtectionPlaintextExpectation& expected = {});

struct DocumentProtectionDecryptionRequest {
    QString encryptedPath;
    QString fallbackName;
    DocumentProtectionPlaintextExpectation expected;
};

// Decrypts each file as the single-file call does, a batch at a time: one file's refusal or
// failure leaves it encrypted and the others go on; a cancellation puts the current batch back
// and stops. One result per request, in order.
QList<DocumentProtectionResult<DocumentProtectionCommittedFile>> decryptDocumentProtectionFilesTransaction(
    const DocumentProtectionTransactionEnvironment& environment, const QList<DocumentProtectionDecryptionRequest>& requests,
    const SecretBytes& masterKey);

// Puts a journal's files back (last record first): each set-aside file returns to its place, then
// a target is removed only when it is the staged file itself and the original is back. Safe to
// repeat. The error that stopped it, if any.
std::optional<DocumentProtectionError> rollbackDocumentProtectionTransaction(
    const DocumentProtectionTransactionManifest& manifest, DocumentProtectionFileSystem& fileSystem);

// A file that an interrupted transaction had already swapped in ("committed"): the new file is at
// its target and the original gone, but the library may not have been told yet.
struct DocumentProtectionRecoveredFile {
    DocumentProtectionOperationKind operation = DocumentProtectionOperationKind::encrypt;
    QString sourcePath;
    QString targetPath;
};

struct DocumentProtectionRecoveryReport {
    bool skipped = false;    // an operation holds the lock (here or in another process)
    int rolledBack = 0;      // interrupted before "committed": originals restored
    int completed = 0;       // interrupted after "committed": set-aside originals removed
    QStringList setAside;    // unreadable transaction folders moved to transactions-unreadable
    QStringList unfinished;  // roll-backs that could not finish (folder kept)
    QList<DocumentProtectionRecoveredFile> committedFiles;
};

// Settles the transactions a crash interrupted, under the operation lock; does nothing while an
// operation runs. Never deletes a folder that still holds a file other than its journal. A
// committed journal whose files `recordCommitted` could not record (false) stays, for the next
// recovery.
DocumentProtectionRecoveryReport recoverInterruptedDocumentProtectionTransactions(
    const QString& supportDirectory, DocumentProtectionOperationLock& lock,
    DocumentProtectionFileSystem& fileSystem = DocumentProtectionFileSystem::standard(),
    const std::function<bool(const QList<DocumentProtectionRecoveredFile>&)>& recordCommitted = {});

}  // namespace velmoras
