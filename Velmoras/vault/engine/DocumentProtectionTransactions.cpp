#include "Velmoras/vault/engine/DocumentProtectionTransactions.h"

#include "Velmoras/platform/AtomicFile.h"
#include "Velmoras/vault/engine/DocumentProtectionFileHeader.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"
#include "Velmoras/vault/engine/VaultCrypto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <thread>
#include <vector>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

namespace c = documentProtectionCode;
using Error = DocumentProtectionError;
using FileSystem = DocumentProtectionFileSystem;

// What a file was when its transaction began: a later difference means someone changed it.
struct Fingerprint {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    struct timespec changed {};
    mode_t mode = 0;

    static Fingerprint of(const struct stat& st) {
        return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim, st.st_mode};
    }
    bool same(const struct stat& st) const {
        return device == st.st_dev && inode == st.st_ino && size == st.st_size &&
               modified.tv_sec == st.st_mtim.tv_sec && modified.tv_nsec == st.st_mtim.tv_nsec &&
               changed.tv_sec == st.st_ctim.tv_sec && changed.tv_nsec == st.st_ctim.tv_nsec;
    }
};

Error posixNow() { return posixError(errno ? errno : EIO); }

QString transactionsFolder(const QString& support) { return support + u"/transactions"_s; }
QString unreadableFolder(const QString& support) { return support + u"/transactions-unreadable"_s; }

// A hidden name beside `path` for a working copy; never longer than a file name may be.
QString hiddenSibling(const QString& path, const QString& tag, const QString& transaction, int index) {
    const QFileInfo info(path);
    QString name = u"."_s + info.fileName() + u".vlmr-"_s + transaction + u'.' + tag;
    if (QFile::encodeName(name).size() > 255)
        name = u".vlmr-"_s + transaction + u'-' + QString::number(index) + u'.' + tag;
    return info.absolutePath() + u'/' + name;
}

bool isStagedFile(const DocumentProtectionTransactionFileRecord& record, const struct stat& st) {
    return record.stagedDevice && record.stagedInode && qint64(st.st_dev) == *record.stagedDevice &&
           qint64(st.st_ino) == *record.stagedInode && S_ISREG(st.st_mode);
}

// Removes the journal folder: its journal and its (empty) subfolders. A folder that still holds
// anything else stays.
void removeJournalFolder(FileSystem& fs, const QString& folder) {
    const QString manifest = folder + u"/manifest.json"_s;
    if (FileSystem::exists(manifest)) fs.unlinkFile(manifest);
    ::rmdir(QFile::encodeName(folder + u"/staged"_s).constData());
    ::rmdir(QFile::encodeName(folder + u"/backup"_s).constData());
    ::rmdir(QFile::encodeName(folder).constData());
    fs.syncFolder(QFileInfo(folder).absolutePath());
}

void removeStagedCopies(FileSystem& fs, const DocumentProtectionTransactionManifest& manifest) {
    for (const auto& record : manifest.records) {
        const auto st = FileSystem::statOf(record.stagedPath);
        if (st && S_ISREG(st->st_mode)) fs.unlinkFile(record.stagedPath);
    }
}

// One journalled transaction of this process.
class Transaction final {
public:
    Transaction(const DocumentProtectionTransactionEnvironment& environment, DocumentProtectionOperationKind kind)
        : env_(environment), fs_(*environment.fileSystem) {
        manifest_.id = QUuid::createUuid();
        manifest_.operation = kind;
        manifest_.createdAt = QDateTime::currentDateTimeUtc();
        tag_ = QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
    }

    const QString& tag() const { return tag_; }
    DocumentProtectionTransactionManifest& manifest() { return manifest_; }

    std::optional<Error> begin(QList<DocumentProtectionTransactionFileRecord> records) {
        const QString root = transactionsFolder(env_.supportDirectory);
        folder_ = root + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        if (!fs_.makePrivateFolder(env_.supportDirectory) || !fs_.makePrivateFolder(root) ||
            !fs_.makePrivateFolder(folder_)) {
            const Error error = posixNow();
            ::rmdir(QFile::encodeName(folder_).constData());
            return error;
        }
        if (!fs_.makePrivateFolder(folder_ + u"/staged"_s) || !fs_.makePrivateFolder(folder_ + u"/backup"_s)) {
            const Error error = posixNow();
            removeJournalFolder(fs_, folder_);
            return error;
        }
        manifest_.records = std::move(records);
        if (auto error = writePhase(DocumentProtectionTransactionPhase::staging)) {
            removeJournalFolder(fs_, folder_);
            return error;
        }
        return std::nullopt;
    }

    std::optional<Error> writePhase(DocumentProtectionTransactionPhase phase) {
        manifest_.phase = phase;
        if (!fs_.writeDurably(folder_ + u"/manifest.json"_s, encodeDocumentProtectionRecord(manifest_)))
            return posixNow();
        return std::nullopt;
    }

    // Only these records (by position) go on to be swapped in.
    void keepOnly(const QList<int>& positions) {
        QList<DocumentProtectionTransactionFileRecord> kept;
        for (int position : positions) kept.append(manifest_.records[position]);
        manifest_.records = kept;
    }

    // Before anything of the user's moved: the staged copies and the journal go.
    Error discard(Error error) {
        removeStagedCopies(fs_, manifest_);
        removeJournalFolder(fs_, folder_);
        return error;
    }

    // After "committing": every file goes back; the journal stays when that cannot finish.
    Error rollBack(Error error) {
        if (auto failure = rollbackDocumentProtectionTransaction(manifest_, fs_)) {
            Q_UNUSED(failure);
            return documentProtectionError(c::rollbackIncomplete);
        }
        removeJournalFolder(fs_, folder_);
        return error;
    }

    // Whether record `index` may be swapped in: its source is still what was staged and its
    // target still free. Nothing moves here.
    std::optional<Error> checkSwap(int index, const Fingerprint& source) const {
        const auto& record = manifest_.records[index];
        const auto now = FileSystem::statOf(record.sourcePath);
        if (!now || !source.same(*now)) return documentProtectionError(c::changedDuringOperation);
        if (FileSystem::exists(record.targetPath))
            return documentProtectionError(manifest_.operation == DocumentProtectionOperationKind::decrypt
                                               ? c::decryptedTargetExists
                                               : c::encryptedTargetExists);
        return std::nullopt;
    }

    // The swap of one record: the source aside, the staged file in its place. The folders are
    // flushed once for the whole batch (flushSwaps) before the journal says "committed".
    std::optional<Error> swap(int index) {
        const auto& record = manifest_.records[index];
        if (!fs_.renameNoReplace(record.sourcePath, record.backupPath, FileSystem::Flush::later)) return posixNow();
        if (!fs_.renameNoReplace(record.stagedPath, record.targetPath, FileSystem::Flush::later)) return posixNow();
        return std::nullopt;
    }

    // The staged contents and every rename of the batch reach the disk.
    std::optional<Error> flushSwaps() {
        if (!fs_.flushFileSystemsOf(touchedPaths())) return posixNow();
        return std::nullopt;
    }

    // After "committed": each target gets its original's mode, the set-aside originals and the
    // staged copies of records left out go. When one cannot be removed, or the removals cannot
    // be flushed, the journal stays, so that the next recovery removes it: a set-aside plain
    // copy is never left without its record.
    void finish(const QList<mode_t>& modes, const QList<bool>& swapped, bool keepJournal = false) {
        QStringList leftovers;
        for (int i = 0; i < manifest_.records.size(); ++i) {
            const auto& record = manifest_.records[i];
            if (!swapped[i]) {
                if (FileSystem::exists(record.stagedPath)) leftovers.append(record.stagedPath);
                continue;
            }
            fs_.setMode(record.targetPath, modes[i]);
            if (FileSystem::exists(record.backupPath)) leftovers.append(record.backupPath);
        }
        if (fs_.unlinkFiles(leftovers) && fs_.flushFileSystemsOf(touchedPaths()) && !keepJournal)
            removeJournalFolder(fs_, folder_);
    }

    // Records the staged file's identity (once it is complete) for a later roll-back.
    bool noteStaged(int index) {
        auto& record = manifest_.records[index];
        const auto st = FileSystem::statOf(record.stagedPath);
        if (!st) return false;
        record.stagedDevice = qint64(st->st_dev);
        record.stagedInode = qint64(st->st_ino);
        return true;
    }

private:
    QStringList touchedPaths() const {
        QStringList paths;
        for (const auto& record : manifest_.records) paths << record.sourcePath << record.targetPath;
        return paths;
    }

    const DocumentProtectionTransactionEnvironment& env_;
    FileSystem& fs_;
    QString folder_;
    QString tag_;
    DocumentProtectionTransactionManifest manifest_;
};

// The plain file an encryption may take: a regular file with one name, reached without a link.
std::optional<Error> checkPlainSource(const QString& path, struct stat* out) {
    const auto st = FileSystem::statOf(path);
    if (!st) return documentProtectionError(c::plainFileMissing);
    if (S_ISLNK(st->st_mode)) return documentProtectionError(c::linkRefused);
    if (!S_ISREG(st->st_mode)) return documentProtectionError(c::plainFileMissing);
    if (st->st_nlink > 1) return documentProtectionError(c::otherHardLinks);
    *out = *st;
    return std::nullopt;
}

using StageResult = DocumentProtectionResult<DocumentProtectionPlaintextDigest>;

// Seals one plain file into its staged path. The staged file is not flushed here: the batch
// flushes its file system once before it commits.
StageResult stageEncryption(const DocumentProtectionTransactionEnvironment& env, const QString& source,
                            const QString& staged, const SecretBytes& masterKey) {
    const std::optional<QByteArray> salt = vaultcrypto::randomBytes(documentProtectionSaltLength);
    if (!salt) return StageResult::failure(documentProtectionError(c::chunkSealFailed));
    const SecretBytes fileKey = deriveDocumentProtectionFileKey(masterKey, *salt);
    const QByteArray header = encodeDocumentProtectionFileHeader(QFileInfo(source).fileName(), *salt,
                                                                 documentProtectionHeaderIterations,
                                                                 documentProtectionChunkSize);
    DocumentProtectionChunkOptions options;
    options.progress = env.progress;
    options.syncOutput = false;
    options.startWriteback = true;
    return encryptDocumentProtectionChunks(staged, source, fileKey, header, options);
}

bool isCancelled(const DocumentProtectionTransactionEnvironment& env) {
    return env.cancelled && env.cancelled->load();
}

// Free space for `bytes` more on the volume of `folder` (unknown counts as enough).
bool hasRoomFor(const QString& folder, double bytes) {
    struct statvfs vfs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &vfs) != 0) return true;
    return double(vfs.f_bavail) * double(vfs.f_frsize) >= bytes;
}

// One file of a batch, checked and ready to stage.
struct PlannedFile {
    QString source;
    QString target;
    QString committedName;
    Fingerprint fingerprint;
    qint64 bytes = 0;
    std::function<StageResult(const DocumentProtectionTransactionEnvironment&, const QString& stagedPath)> stage;
    int position = 0;  // in the caller's list
};

// A folder is all or nothing; a list of files lets each fail on its own.
enum class BatchRule { allOrNothing, eachOnItsOwn };

struct BatchOutcome {
    QList<std::optional<Error>> errors;  // one per planned file
    QList<DocumentProtectionCommittedFile> committed;
    // The plan whose own step failed the whole batch (its staging, its check or its swap); -1
    // when the failure was the batch's (its journal, the flush) or there was none.
    int failedAt = -1;
};

void failRest(BatchOutcome& outcome, const Error& error) {
    for (auto& slot : outcome.errors)
        if (!slot) slot = error;
}

struct StagingOutcome {
    QList<std::optional<StageResult>> results;  // by plan; none for a file never started
    bool cancelled = false;
};

// Stages every plan, a few files side by side (a small file is read, sealed and written faster
// than its neighbours can wait). No file-system step runs here, and the caller's callbacks are
// called one at a time. New files stop starting at a cancellation and, when `stopAtFailure`,
// after a failure.
StagingOutcome stageAll(const DocumentProtectionTransactionEnvironment& env, const QList<PlannedFile>& plans,
                        const QList<DocumentProtectionTransactionFileRecord>& records, bool stopAtFailure) {
    StagingOutcome outcome;
    outcome.results.resize(plans.size());
    std::mutex callbacks;
    DocumentProtectionTransactionEnvironment serial = env;
    if (env.progress)
        serial.progress = [&](double fraction) {
            const std::lock_guard guard(callbacks);
            env.progress(fraction);
        };
    std::mutex state;
    int next = 0;
    bool stop = false;
    const auto worker = [&] {
        for (;;) {
            int i = 0;
            {
                const std::lock_guard guard(state);
                if (stop || next >= plans.size()) return;
                if (isCancelled(env)) {
                    stop = outcome.cancelled = true;
                    return;
                }
                i = next++;
            }
            if (env.onFileStarted) {
                const std::lock_guard guard(callbacks);
                env.onFileStarted(plans[i].position);
            }
            StageResult result = plans[i].stage(serial, records[i].stagedPath);
            const std::lock_guard guard(state);
            if (!result.ok() && stopAtFailure) stop = true;
            outcome.results[i] = std::move(result);
        }
    };
    const int lanes = std::min(std::clamp(usableProcessorCount(), 1, 8), int(plans.size()));
    std::vector<std::thread> others;
    for (int lane = 1; lane < lanes; ++lane) others.emplace_back(worker);
    worker();
    for (auto& thread : others) thread.join();
    return outcome;
}

// One transaction over `plans`: journal, stage every file, journal "committing", swap every
// file in, flush the file systems once, journal "committed", then clear the set-aside originals.
// A crash anywhere leaves each file whole in one form; recovery settles the rest.
BatchOutcome runBatch(const DocumentProtectionTransactionEnvironment& env, DocumentProtectionOperationKind kind,
                      const QList<PlannedFile>& plans, BatchRule rule) {
    BatchOutcome outcome;
    outcome.errors.resize(plans.size());
    FileSystem& fs = *env.fileSystem;
    Transaction tx(env, kind);
    QList<DocumentProtectionTransactionFileRecord> records;
    for (int i = 0; i < plans.size(); ++i)
        records.append({plans[i].source, hiddenSibling(plans[i].target, u"staged"_s, tx.tag(), i), plans[i].target,
                        hiddenSibling(plans[i].source, u"backup"_s, tx.tag(), i), std::nullopt, std::nullopt});
    if (auto error = tx.begin(records)) {
        failRest(outcome, *error);
        return outcome;
    }

    QList<DocumentProtectionPlaintextDigest> digests(plans.size());
    QList<int> kept;  // plan positions of the records that go on
    const StagingOutcome staging = stageAll(env, plans, records, rule == BatchRule::allOrNothing);
    if (staging.cancelled) {
        failRest(outcome, tx.discard(cancellationError()));
        return outcome;
    }
    for (int i = 0; i < plans.size(); ++i) {
        if (!staging.results[i]) continue;  // never started: an earlier failure stopped the rest
        const StageResult& result = *staging.results[i];
        std::optional<Error> failure;
        if (!result.ok()) failure = result.error();
        else if (!tx.noteStaged(i)) failure = posixNow();
        if (failure && rule == BatchRule::allOrNothing) {
            outcome.failedAt = i;
            failRest(outcome, tx.discard(*failure));
            return outcome;
        }
        if (failure) {
            outcome.errors[i] = *failure;
            const QString staged = records[i].stagedPath;
            if (FileSystem::exists(staged)) fs.unlinkFile(staged, FileSystem::Flush::later);
            continue;
        }
        digests[i] = result.value();
        kept.append(i);
    }
    tx.keepOnly(kept);
    if (kept.isEmpty()) {
        tx.discard(cancellationError());
        return outcome;
    }
    if (auto error = tx.writePhase(DocumentProtectionTransactionPhase::committing)) {
        failRest(outcome, tx.discard(*error));
        return outcome;
    }
    QList<bool> swapped(kept.size(), false);
    for (int k = 0; k < kept.size(); ++k) {
        const int i = kept[k];
        if (rule == BatchRule::allOrNothing) {
            if (isCancelled(env)) {
                failRest(outcome, tx.rollBack(cancellationError()));
                return outcome;
            }
            if (env.injectedFolderCommitFailure && *env.injectedFolderCommitFailure == i + 1) {
                failRest(outcome, tx.rollBack(documentProtectionError(c::injectedFailure)));
                return outcome;
            }
        }
        if (auto refused = tx.checkSwap(k, plans[i].fingerprint)) {
            if (rule == BatchRule::allOrNothing) {
                outcome.failedAt = i;
                failRest(outcome, tx.rollBack(*refused));
                return outcome;
            }
            outcome.errors[i] = *refused;
            continue;
        }
        if (auto error = tx.swap(k)) {
            outcome.failedAt = i;
            failRest(outcome, tx.rollBack(*error));
            return outcome;
        }
        swapped[k] = true;
        if (rule == BatchRule::allOrNothing && env.onFolderCommitted) env.onFolderCommitted(k + 1, int(kept.size()));
    }
    if (!swapped.contains(true)) {
        failRest(outcome, tx.rollBack(documentProtectionError(c::changedDuringOperation)));
        return outcome;
    }
    if (auto error = tx.flushSwaps()) {
        failRest(outcome, tx.rollBack(*error));
        return outcome;
    }
    if (auto error = tx.writePhase(DocumentProtectionTransactionPhase::committed)) {
        failRest(outcome, tx.rollBack(*error));
        return outcome;
    }
    // The caller records the new files while the journal still names them: a process stopped
    // before its record is written leaves the journal for the recovery, which reports them.
    for (int k = 0; k < kept.size(); ++k) {
        if (!swapped[k]) continue;
        const auto& plan = plans[kept[k]];
        outcome.committed.append({plan.source, plan.target, plan.committedName, digests[kept[k]]});
        if (env.onCommitted) env.onCommitted(outcome.committed.back());
    }
    if (env.onBatchCommitted) env.onBatchCommitted();
    const bool recorded = !env.batchRecorded || env.batchRecorded();
    QList<mode_t> modes;
    for (int i : kept) modes.append(plans[i].fingerprint.mode);
    tx.finish(modes, swapped, !recorded);
    return outcome;
}

PlannedFile encryptionPlan(const QString& source,
                           const struct stat& st, const SecretBytes& masterKey) {
    return {source, source + documentProtectionEncryptedSuffix, QFileInfo(source).fileName(), Fingerprint::of(st),
            qint64(st.st_size), [source, &masterKey](const DocumentProtectionTransactionEnvironment& env, const QString& staged) {
                return stageEncryption(env, source, staged, masterKey);
            }};
}

// The checks before a decryption; the plan, or why the file cannot be decrypted.
DocumentProtectionResult<PlannedFile> decryptionPlan(const DocumentProtectionDecryptionRequest& request,
                                                     const SecretBytes& masterKey) {
    using R = DocumentProtectionResult<PlannedFile>;
    const QString encryptedPath = request.encryptedPath;
    const auto st = FileSystem::statOf(encryptedPath);
    if (!st) return R::failure(documentProtectionError(c::encryptedFileMissing));
    if (S_ISLNK(st->st_mode)) return R::failure(documentProtectionError(c::linkRefused));
    if (!S_ISREG(st->st_mode)) return R::failure(documentProtectionError(c::encryptedFileMissing));
    const auto header = readDocumentProtectionFileHeader(encryptedPath);
    if (!header.ok()) return R::failure(header.error());
    const QString name =
        header.value().originalFileName.isEmpty() ? request.fallbackName : header.value().originalFileName;
    const QString target = documentProtectionDecryptedTargetPath(encryptedPath, name);
    if (target == encryptedPath || FileSystem::exists(target))
        return R::failure(documentProtectionError(c::decryptedTargetExists));
    const QByteArray salt = header.value().salt;
    const qint64 headerLength = header.value().storedLength;
    const auto expected = request.expected;
    return R::success({encryptedPath, target, QFileInfo(target).fileName(), Fingerprint::of(*st), qint64(st->st_size),
                       [encryptedPath, salt, headerLength, expected, &masterKey](
                           const DocumentProtectionTransactionEnvironment& env, const QString& staged) {
                           const SecretBytes fileKey = deriveDocumentProtectionFileKey(masterKey, salt);
                           DocumentProtectionChunkOptions options;
                           options.progress = env.progress;
                           options.syncOutput = false;
                           options.startWriteback = true;
                           auto content =
                               decryptDocumentProtectionChunks(staged, encryptedPath, headerLength, fileKey, options);
                           if (content.ok() && ((expected.length && *expected.length != content.value().length) ||
                                                (expected.sha256 && *expected.sha256 != content.value().sha256)))
                               return StageResult::failure(documentProtectionError(c::plaintextMismatch));
                           return content;
                       }});
}

template <typename T>
DocumentProtectionResult<T> firstError(const BatchOutcome& outcome) {
    for (const auto& error : outcome.errors)
        if (error) return DocumentProtectionResult<T>::failure(*error);
    return DocumentProtectionResult<T>::failure(posixError(EIO));
}

}  // namespace

DocumentProtectionResult<DocumentProtectionCommittedFile> encryptDocumentProtectionFileTransaction(
    const DocumentProtectionTransactionEnvironment& env, const QString& path, const SecretBytes& masterKey) {
    using R = DocumentProtectionResult<DocumentProtectionCommittedFile>;
    struct stat st {};
    if (auto error = checkPlainSource(path, &st)) return R::failure(*error);
    if (FileSystem::exists(path + documentProtectionEncryptedSuffix))
        return R::failure(documentProtectionError(c::encryptedTargetExists));
    const auto outcome =
        runBatch(env, DocumentProtectionOperationKind::encrypt, {encryptionPlan(path, st, masterKey)}, BatchRule::allOrNothing);
    if (outcome.committed.isEmpty()) return firstError<DocumentProtectionCommittedFile>(outcome);
    return R::success(outcome.committed.front());
}

DocumentProtectionResult<QList<DocumentProtectionCommittedFile>> encryptDocumentProtectionFolderTransaction(
    const DocumentProtectionTransactionEnvironment& env, const QString& folderPath, const SecretBytes& masterKey) {
    using R = DocumentProtectionResult<QList<DocumentProtectionCommittedFile>>;
    const QString folder = normalizeDocumentProtectionPath(folderPath);
    // A folder that is not there is said so, even when it went between the caller's look and
    // this listing; only a folder that is there may hold "no eligible file".
    const auto folderStat = FileSystem::statOf(folder);
    if (!folderStat || !S_ISDIR(folderStat->st_mode)) return R::failure(documentProtectionError(c::folderMissing));
    // The vault's own files are never an input, even when its support folder lies in the tree.
    bool rootMissing = false;
    QStringList files;
    for (const QString& file : listDocumentProtectionFolderFiles(folder, {env.supportDirectory}, &rootMissing))
        if (!hasDocumentProtectionEncryptedSuffix(file)) files.append(file);
    if (rootMissing) return R::failure(documentProtectionError(c::folderMissing));
    if (files.isEmpty() || isInsideAnyDocumentProtectionFolder(folder, documentProtectionOwnFolders(env.supportDirectory)))
        return R::success({});

    // Pre-check, before anything is written.
    QList<PlannedFile> plans;
    double total = 0;
    for (const QString& file : files) {
        struct stat st {};
        if (auto error = checkPlainSource(file, &st)) {
            // The whole folder is refused: the reason names the file that blocks it.
            error->message = documentProtectionBlockingFileText(file, error->message);
            return R::failure(*error);
        }
        // The reason names what blocks the folder: the file that cannot be read, the folder that
        // cannot be written (read-only volume or permission).
        if (::access(QFile::encodeName(file).constData(), R_OK) != 0) {
            auto error = documentProtectionError(c::fileUnreadable);
            error.message = documentProtectionBlockingFileText(file, error.message);
            return R::failure(error);
        }
        const QString parent = QFileInfo(file).absolutePath();
        if (::access(QFile::encodeName(parent).constData(), W_OK) != 0) {
            auto error = documentProtectionError(c::parentNotWritable);
            error.message = documentProtectionBlockingFileText(parent, error.message);
            return R::failure(error);
        }
        if (FileSystem::exists(file + documentProtectionEncryptedSuffix))
            return R::failure(documentProtectionError(c::encryptedTargetExists));
        plans.append(encryptionPlan(file, st, masterKey));
        total += double(std::max<off_t>(st.st_size, 0));
    }
    // Each file's sealed copy sits beside it until its original goes: 1.2 x on the folder's volume.
    if (!hasRoomFor(folder, total * 1.2)) return R::failure(documentProtectionError(c::notEnoughSpace));

    // Progress by file of the folder: the file under way while staging, each swap while committing.
    DocumentProtectionTransactionEnvironment folderEnv = env;
    const int fileCount = int(plans.size());
    for (int i = 0; i < fileCount; ++i) plans[i].position = i;
    int underWay = 0;  // the callbacks come one at a time
    if (env.onFolderStaging) {
        folderEnv.onFileStarted = [&env, &underWay, fileCount](int file) {
            underWay = file;
            env.onFolderStaging(file, fileCount, 0.0);
        };
        folderEnv.progress = [&env, &underWay, fileCount](double f) { env.onFolderStaging(underWay, fileCount, f); };
    }
    const auto outcome = runBatch(folderEnv, DocumentProtectionOperationKind::encrypt, plans, BatchRule::allOrNothing);
    if (outcome.committed.size() == plans.size()) return R::success(outcome.committed);
    auto failure = firstError<QList<DocumentProtectionCommittedFile>>(outcome);
    // A file's own failure stops the whole folder: the reason names that file.
    if (outcome.failedAt >= 0 && !failure.error().isCancellation() && !failure.error().is(c::rollbackIncomplete)) {
        auto error = failure.error();
        error.message = documentProtectionBlockingFileText(plans[outcome.failedAt].source, error.message);
        return R::failure(error);
    }
    return failure;
}

DocumentProtectionResult<DocumentProtectionCommittedFile> decryptDocumentProtectionFileTransaction(
    const DocumentProtectionTransactionEnvironment& env, const QString& encryptedPath, const QString& fallbackName,
    const SecretBytes& masterKey, const DocumentProtectionPlaintextExpectation& expected) {
    return decryptDocumentProtectionFilesTransaction(env, {{encryptedPath, fallbackName, expected}}, masterKey).front();
}

QList<DocumentProtectionResult<DocumentProtectionCommittedFile>> decryptDocumentProtectionFilesTransaction(
    const DocumentProtectionTransactionEnvironment& env, const QList<DocumentProtectionDecryptionRequest>& requests,
    const SecretBytes& masterKey) {
    using R = DocumentProtectionResult<DocumentProtectionCommittedFile>;
    QList<std::optional<R>> results(requests.size());
    QList<PlannedFile> batch;
    QList<int> positions;  // the request of each planned file of the batch
    qint64 batchBytes = 0;
    bool cancelled = false;
    const auto runPending = [&] {
        if (batch.isEmpty()) return;
        const auto outcome = runBatch(env, DocumentProtectionOperationKind::decrypt, batch, BatchRule::eachOnItsOwn);
        int next = 0;
        for (int j = 0; j < batch.size(); ++j) {
            if (outcome.errors[j]) {
                results[positions[j]] = R::failure(*outcome.errors[j]);
                cancelled = cancelled || outcome.errors[j]->isCancellation();
            } else {
                results[positions[j]] = R::success(outcome.committed[next++]);
            }
        }
        batch.clear();
        positions.clear();
        batchBytes = 0;
    };
    QSet<QString> targets;
    for (int i = 0; i < requests.size() && !cancelled; ++i) {
        auto plan = decryptionPlan(requests[i], masterKey);
        if (plan.ok() && targets.contains(plan.value().target))  // two files that would land on one name
            plan = DocumentProtectionResult<PlannedFile>::failure(documentProtectionError(c::decryptedTargetExists));
        if (!plan.ok()) {
            results[i] = R::failure(plan.error());
            continue;
        }
        targets.insert(plan.value().target);
        plan.value().position = i;
        batchBytes += plan.value().bytes;
        batch.append(plan.value());
        positions.append(i);
        if (batch.size() >= env.batchFiles || batchBytes >= env.batchBytes) runPending();
    }
    runPending();
    QList<R> out;
    for (auto& result : results) out.append(result ? *result : R::failure(cancellationError()));
    return out;
}

std::optional<DocumentProtectionError> rollbackDocumentProtectionTransaction(
    const DocumentProtectionTransactionManifest& manifest, DocumentProtectionFileSystem& fs) {
    for (auto it = manifest.records.crbegin(); it != manifest.records.crend(); ++it) {
        const auto& record = *it;
        // The original first: while it is set aside it may be the only copy.
        if (!FileSystem::exists(record.sourcePath) && FileSystem::exists(record.backupPath)) {
            if (!fs.makePrivateFolder(QFileInfo(record.sourcePath).absolutePath()) ||
                !fs.renameNoReplace(record.backupPath, record.sourcePath))
                return posixNow();
        }
        if (FileSystem::exists(record.sourcePath)) {
            const auto target = FileSystem::statOf(record.targetPath);
            if (target && isStagedFile(record, *target)) {
                if (!fs.unlinkFile(record.targetPath)) return posixNow();
            }
            const auto staged = FileSystem::statOf(record.stagedPath);
            if (staged && S_ISREG(staged->st_mode)) fs.unlinkFile(record.stagedPath);
        }
    }
    return std::nullopt;
}

DocumentProtectionRecoveryReport recoverInterruptedDocumentProtectionTransactions(const QString& supportDirectory,
                                                                                  DocumentProtectionOperationLock& lock,
                                                                                  DocumentProtectionFileSystem& fs,
                                                                                  const std::function<bool(const QList<DocumentProtectionRecoveredFile>&)>& recordCommitted) {
    DocumentProtectionRecoveryReport report;
    const QString root = transactionsFolder(supportDirectory);
    if (!FileSystem::exists(root)) return report;
    if (lock.isHeld() || lock.tryAcquire() != DocumentProtectionOperationLock::Outcome::acquired) {
        report.skipped = true;
        return report;
    }
    const auto setAside = [&](const QString& entry, const QString& name) {
        const QString aside = unreadableFolder(supportDirectory);
        QString destination = aside + u'/' + name;
        for (int n = 2; FileSystem::exists(destination); ++n) destination = aside + u'/' + name + u'-' + QString::number(n);
        if (fs.makePrivateFolder(aside) && fs.renameNoReplace(entry, destination)) report.setAside.append(destination);
        else report.unfinished.append(entry);
    };
    const QStringList entries =
        QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : entries) {
        const QString entry = root + u'/' + name;
        const auto st = FileSystem::statOf(entry);
        if (!st || !S_ISDIR(st->st_mode)) {
            setAside(entry, name);
            continue;
        }
        const QString manifestPath = entry + u"/manifest.json"_s;
        const auto bytes = FileSystem::exists(manifestPath) ? AtomicFile::read(manifestPath) : std::nullopt;
        const auto manifest =
            bytes && bytes->size() <= (64 << 20)
                ? decodeDocumentProtectionRecord<DocumentProtectionTransactionManifest>(*bytes)
                : std::nullopt;
        if (!manifest) {
            // A folder made just before its first journal write holds nothing: it goes. Anything
            // else is kept aside for the user, never deleted.
            removeJournalFolder(fs, entry);
            if (FileSystem::exists(entry)) setAside(entry, name);
            continue;
        }
        switch (manifest->phase) {
        case DocumentProtectionTransactionPhase::staging:
            removeStagedCopies(fs, *manifest);
            removeJournalFolder(fs, entry);
            ++report.rolledBack;
            break;
        case DocumentProtectionTransactionPhase::committing:
            if (rollbackDocumentProtectionTransaction(*manifest, fs)) {
                report.unfinished.append(entry);
                break;
            }
            removeJournalFolder(fs, entry);
            ++report.rolledBack;
            break;
        case DocumentProtectionTransactionPhase::committed:
        case DocumentProtectionTransactionPhase::rolledBack: {
            bool settled = true;
            for (const auto& record : manifest->records) {
                if (!FileSystem::exists(record.backupPath)) continue;
                if (FileSystem::exists(record.targetPath)) {
                    settled = fs.unlinkFile(record.backupPath) && settled;
                } else if (!FileSystem::exists(record.sourcePath)) {
                    // The new file is gone: the set-aside original is the only copy left.
                    settled = fs.renameNoReplace(record.backupPath, record.sourcePath) && settled;
                }
            }
            QList<DocumentProtectionRecoveredFile> swappedIn;
            for (const auto& record : manifest->records)
                if (!FileSystem::exists(record.sourcePath) && FileSystem::exists(record.targetPath))
                    swappedIn.append({manifest->operation, record.sourcePath, record.targetPath});
            report.committedFiles += swappedIn;
            if (!swappedIn.isEmpty() && recordCommitted && !recordCommitted(swappedIn)) settled = false;
            if (!settled) {
                report.unfinished.append(entry);
                break;
            }
            // A staged copy still under its staged name was never swapped in: its original stayed.
            removeStagedCopies(fs, *manifest);
            removeJournalFolder(fs, entry);
            ++report.completed;
            break;
        }
        }
    }
    lock.release();
    return report;
}

}  // namespace velmoras
