#include "Velmoras/vault/engine/DocumentProtectionTransactions.h"

#include "Velmoras/platform/AtomicFile.h"
#include "Velmoras/vault/engine/DocumentProtectionFileHeader.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"
#include "Velmoras/vault/engine/VaultCrypto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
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

    // The swap of one record: the source aside, the staged file in its place.
    std::optional<Error> swap(int index, const Fingerprint& source) {
        const auto& record = manifest_.records[index];
        const auto now = FileSystem::statOf(record.sourcePath);
        if (!now || !source.same(*now)) return documentProtectionError(c::changedDuringOperation);
        if (FileSystem::exists(record.targetPath))
            return documentProtectionError(manifest_.operation == DocumentProtectionOperationKind::decrypt
                                               ? c::decryptedTargetExists
                                               : c::encryptedTargetExists);
        if (!fs_.renameNoReplace(record.sourcePath, record.backupPath)) return posixNow();
        if (!fs_.renameNoReplace(record.stagedPath, record.targetPath)) return posixNow();
        return std::nullopt;
    }

    // After "committed": each target gets its original's mode, the set-aside originals go. When
    // one cannot be removed the journal stays, so that the next recovery removes it: a set-aside
    // plain copy is never left without its record.
    void finish(const QList<Fingerprint>& sources) {
        bool allRemoved = true;
        for (int i = 0; i < manifest_.records.size(); ++i) {
            const auto& record = manifest_.records[i];
            fs_.setMode(record.targetPath, sources[i].mode);
            if (FileSystem::exists(record.backupPath) && !fs_.unlinkFile(record.backupPath)) allRemoved = false;
        }
        if (allRemoved) removeJournalFolder(fs_, folder_);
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

// Seals one plain file into its staged path.
DocumentProtectionResult<DocumentProtectionPlaintextDigest> stageEncryption(
    const DocumentProtectionTransactionEnvironment& env, const QString& source, const QString& staged,
    const SecretBytes& masterKey) {
    const std::optional<QByteArray> salt = vaultcrypto::randomBytes(documentProtectionSaltLength);
    if (!salt) return DocumentProtectionResult<DocumentProtectionPlaintextDigest>::failure(documentProtectionError(c::chunkSealFailed));
    const SecretBytes fileKey = deriveDocumentProtectionFileKey(masterKey, *salt);
    const QByteArray header = encodeDocumentProtectionFileHeader(QFileInfo(source).fileName(), *salt,
                                                                 documentProtectionHeaderIterations,
                                                                 documentProtectionChunkSize);
    DocumentProtectionChunkOptions options;
    options.progress = env.progress;
    return encryptDocumentProtectionChunks(staged, source, fileKey, header, options);
}

DocumentProtectionTransactionFileRecord encryptionRecord(const QString& source, const QString& tag, int index) {
    const QString target = source + documentProtectionEncryptedSuffix;
    return {source, hiddenSibling(target, u"staged"_s, tag, index), target, hiddenSibling(source, u"backup"_s, tag, index),
            std::nullopt, std::nullopt};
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

}  // namespace

DocumentProtectionResult<DocumentProtectionCommittedFile> encryptDocumentProtectionFileTransaction(
    const DocumentProtectionTransactionEnvironment& env, const QString& path, const SecretBytes& masterKey) {
    using R = DocumentProtectionResult<DocumentProtectionCommittedFile>;
    struct stat st {};
    if (auto error = checkPlainSource(path, &st)) return R::failure(*error);
    if (FileSystem::exists(path + documentProtectionEncryptedSuffix))
        return R::failure(documentProtectionError(c::encryptedTargetExists));
    const Fingerprint source = Fingerprint::of(st);

    Transaction tx(env, DocumentProtectionOperationKind::encrypt);
    if (auto error = tx.begin({encryptionRecord(path, tx.tag(), 0)})) return R::failure(*error);
    const auto record = tx.manifest().records.front();
    const auto staged = stageEncryption(env, path, record.stagedPath, masterKey);
    if (!staged.ok()) return R::failure(tx.discard(staged.error()));
    if (!tx.noteStaged(0)) return R::failure(tx.discard(posixNow()));
    if (auto error = tx.writePhase(DocumentProtectionTransactionPhase::committing)) return R::failure(tx.discard(*error));
    if (auto error = tx.swap(0, source)) return R::failure(tx.rollBack(*error));
    if (auto error = tx.writePhase(DocumentProtectionTransactionPhase::committed)) return R::failure(tx.rollBack(*error));
    tx.finish({source});
    DocumentProtectionCommittedFile committed{path, record.targetPath, QFileInfo(path).fileName(), staged.value()};
    if (env.onCommitted) env.onCommitted(committed);
    return R::success(committed);
}

DocumentProtectionResult<QList<DocumentProtectionCommittedFile>> encryptDocumentProtectionFolderTransaction(
    const DocumentProtectionTransactionEnvironment& env, const QString& folderPath, const SecretBytes& masterKey) {
    using R = DocumentProtectionResult<QList<DocumentProtectionCommittedFile>>;
    const QString folder = normalizeDocumentProtectionPath(folderPath);
    QStringList files;
    for (const QString& file : listDocumentProtectionFolderFiles(folder))
        if (!hasDocumentProtectionEncryptedSuffix(file)) files.append(file);
    if (files.isEmpty()) return R::success({});

    // Pre-check, before anything is written.
    if (!FileSystem::exists(folder)) return R::failure(documentProtectionError(c::folderMissing));
    QList<Fingerprint> sources;
    double total = 0;
    for (const QString& file : files) {
        struct stat st {};
        if (auto error = checkPlainSource(file, &st)) return R::failure(*error);
        if (::access(QFile::encodeName(file).constData(), R_OK) != 0)
            return R::failure(documentProtectionError(c::fileUnreadable));
        if (::access(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), W_OK) != 0)
            return R::failure(documentProtectionError(c::parentNotWritable));
        if (FileSystem::exists(file + documentProtectionEncryptedSuffix))
            return R::failure(documentProtectionError(c::encryptedTargetExists));
        sources.append(Fingerprint::of(st));
        total += double(std::max<off_t>(st.st_size, 0));
    }
    // Each file's sealed copy sits beside it until its original goes: 1.2 x on the folder's volume.
    if (!hasRoomFor(folder, total * 1.2)) return R::failure(documentProtectionError(c::notEnoughSpace));

    Transaction tx(env, DocumentProtectionOperationKind::encrypt);
    QList<DocumentProtectionTransactionFileRecord> records;
    for (int i = 0; i < files.size(); ++i) records.append(encryptionRecord(files[i], tx.tag(), i));
    if (auto error = tx.begin(records)) return R::failure(*error);

    QList<DocumentProtectionPlaintextDigest> digests;
    for (int i = 0; i < files.size(); ++i) {
        if (isCancelled(env)) return R::failure(tx.discard(cancellationError()));
        const auto staged = stageEncryption(env, files[i], tx.manifest().records[i].stagedPath, masterKey);
        if (!staged.ok()) return R::failure(tx.discard(staged.error()));
        if (!tx.noteStaged(i)) return R::failure(tx.discard(posixNow()));
        digests.append(staged.value());
    }
    if (auto error = tx.writePhase(DocumentProtectionTransactionPhase::committing)) return R::failure(tx.discard(*error));
    for (int i = 0; i < files.size(); ++i) {
        if (isCancelled(env)) return R::failure(tx.rollBack(cancellationError()));
        if (env.injectedFolderCommitFailure && *env.injectedFolderCommitFailure == i + 1)
            return R::failure(tx.rollBack(documentProtectionError(c::injectedFailure)));
        if (auto error = tx.swap(i, sources[i])) return R::failure(tx.rollBack(*error));
    }
    if (auto error = tx.writePhase(DocumentProtectionTransactionPhase::committed)) return R::failure(tx.rollBack(*error));
    tx.finish(sources);
    QList<DocumentProtectionCommittedFile> committed;
    for (int i = 0; i < files.size(); ++i) {
        committed.append({files[i], tx.manifest().records[i].targetPath, QFileInfo(files[i]).fileName(), digests[i]});
        if (env.onCommitted) env.onCommitted(committed.back());
    }
    return R::success(committed);
}

DocumentProtectionResult<DocumentProtectionCommittedFile> decryptDocumentProtectionFileTransaction(
    const DocumentProtectionTransactionEnvironment& env, const QString& encryptedPath, const QString& fallbackName,
    const SecretBytes& masterKey, const DocumentProtectionPlaintextExpectation& expected) {
    using R = DocumentProtectionResult<DocumentProtectionCommittedFile>;
    const auto st = FileSystem::statOf(encryptedPath);
    if (!st) return R::failure(documentProtectionError(c::encryptedFileMissing));
    if (S_ISLNK(st->st_mode)) return R::failure(documentProtectionError(c::linkRefused));
    if (!S_ISREG(st->st_mode)) return R::failure(documentProtectionError(c::encryptedFileMissing));
    const Fingerprint source = Fingerprint::of(*st);
    const auto header = readDocumentProtectionFileHeader(encryptedPath);
    if (!header.ok()) return R::failure(header.error());
    const QString name = header.value().originalFileName.isEmpty() ? fallbackName : header.value().originalFileName;
    const QString target = documentProtectionDecryptedTargetPath(encryptedPath, name);
    if (target == encryptedPath || FileSystem::exists(target))
        return R::failure(documentProtectionError(c::decryptedTargetExists));

    Transaction tx(env, DocumentProtectionOperationKind::decrypt);
    const DocumentProtectionTransactionFileRecord record{
        encryptedPath, hiddenSibling(target, u"staged"_s, tx.tag(), 0), target,
        hiddenSibling(encryptedPath, u"backup"_s, tx.tag(), 0), std::nullopt, std::nullopt};
    if (auto error = tx.begin({record})) return R::failure(*error);
    const SecretBytes fileKey = deriveDocumentProtectionFileKey(masterKey, header.value().salt);
    DocumentProtectionChunkOptions options;
    options.progress = env.progress;
    const auto content =
        decryptDocumentProtectionChunks(record.stagedPath, encryptedPath, header.value().storedLength, fileKey, options);
    if (!content.ok()) return R::failure(tx.discard(content.error()));
    if ((expected.length && *expected.length != content.value().length) ||
        (expected.sha256 && *expected.sha256 != content.value().sha256))
        return R::failure(tx.discard(documentProtectionError(c::plaintextMismatch)));
    if (!tx.noteStaged(0)) return R::failure(tx.discard(posixNow()));
    if (auto error = tx.writePhase(DocumentProtectionTransactionPhase::committing)) return R::failure(tx.discard(*error));
    if (auto error = tx.swap(0, source)) return R::failure(tx.rollBack(*error));
    if (auto error = tx.writePhase(DocumentProtectionTransactionPhase::committed)) return R::failure(tx.rollBack(*error));
    tx.finish({source});
    DocumentProtectionCommittedFile committed{encryptedPath, target, QFileInfo(target).fileName(), content.value()};
    if (env.onCommitted) env.onCommitted(committed);
    return R::success(committed);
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
                                                                                  DocumentProtectionFileSystem& fs) {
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
            if (!settled) {
                report.unfinished.append(entry);
                break;
            }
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
