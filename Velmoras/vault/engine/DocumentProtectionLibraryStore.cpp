/*
 * Reads and writes the vault's JSON records in the support folder and moves older library files
 * over to the current one. load takes the first location where something exists, decodes it, and
 * keeps the file aside if that fails. save writes the current path first and only then deletes the
 * older files, so there is a library on disk at each step. Both records go through writePrivate,
 * which prepares the folder before writing. The object holds just two folder paths, so each call
 * looks at the disk afresh.
 */
#include "Velmoras/vault/engine/DocumentProtectionLibraryStore.h"

#include "Velmoras/platform/AtomicFile.h"
#include "Velmoras/vault/engine/DocumentProtectionFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {
std::optional<QByteArray> readCapped(const QString& path) {
    const QFileInfo info(path);
    // The size is tested before the read, so an oversized file is never loaded into memory. The
    // limit is inclusive: 64 << 20 is 67108864 bytes, and a file of just that size is still read.
    if (!info.isFile() || info.size() > DocumentProtectionLibraryStore::maximumFileSize) return std::nullopt;
    return AtomicFile::read(path);
}
}  // namespace

DocumentProtectionLibraryStore::DocumentProtectionLibraryStore(QString supportDirectory, QString legacyDirectory)
    : support_(std::move(supportDirectory)), legacy_(std::move(legacyDirectory)) {}

QString DocumentProtectionLibraryStore::libraryPath() const { return support_ + u"/.library.json"_s; }
QString DocumentProtectionLibraryStore::webRecoveryPath() const { return support_ + u"/.web-recovery.json"_s; }

QStringList DocumentProtectionLibraryStore::legacyLibraryPaths() const {
    // Order is precedence: readPath takes the first that exists, so the support folder wins over
    // the legacy one.
    return {support_ + u"/store.json"_s, legacy_ + u"/.library.json"_s, legacy_ + u"/store.json"_s};
}

std::optional<QString> DocumentProtectionLibraryStore::readPath() const {
    // Existence decides, not readability: a damaged current file is still chosen ahead of an
    // intact older one, and load then deals with it.
    for (const QString& path : QStringList{libraryPath()} + legacyLibraryPaths())
        if (DocumentProtectionFileSystem::exists(path)) return path;
    return std::nullopt;
}

DocumentProtectionLibraryStore::Loaded DocumentProtectionLibraryStore::load() const {
    Loaded loaded;
    const std::optional<QString> path = readPath();
    if (!path) return loaded;
    const std::optional<QByteArray> bytes = readCapped(*path);
    const auto store = bytes ? decodeDocumentProtectionRecord<DocumentProtectionPersistentStore>(*bytes) : std::nullopt;
    if (store) {
        loaded.store = *store;
        return loaded;
    }
    // The path may be one of the older files. It has to be moved too, because the next successful
    // save deletes whatever is left at those locations.
    loaded.keptAside = AtomicFile::keepAside(*path);
    return loaded;
}

std::optional<QString> DocumentProtectionLibraryStore::writePrivate(const QString& path, const QByteArray& bytes) const {
    if (!DocumentProtectionFileSystem::standard().makePrivateFolder(support_)) return QString::fromLocal8Bit(std::strerror(errno));
    QString error;
    // An empty optional means success to callers, so a failure without a text gets the system's
    // input/output error text instead of a blank reason.
    if (!AtomicFile::write(path, bytes, &error)) return error.isEmpty() ? QString::fromLocal8Bit(std::strerror(EIO)) : error;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return std::nullopt;
}

std::optional<QString> DocumentProtectionLibraryStore::save(const DocumentProtectionPersistentStore& store) const {
    const QByteArray bytes = encodeDocumentProtectionRecord(store);
    if (bytes.isEmpty()) return std::nullopt;  // an unencodable record is skipped silently
    // A failed write returns here, before the loop below, and leaves the older files untouched.
    if (auto error = writePrivate(libraryPath(), bytes)) return error;
    const QString written = QFileInfo(libraryPath()).absoluteFilePath();
    for (const QString& legacy : legacyLibraryPaths()) {
        // If both folders are the same, the list of older paths contains the file just written;
        // without this test it would be deleted.
        if (QFileInfo(legacy).absoluteFilePath() == written) continue;
        if (DocumentProtectionFileSystem::exists(legacy)) QFile::remove(legacy);
    }
    return std::nullopt;
}

std::optional<DocumentProtectionWebRecoveryState> DocumentProtectionLibraryStore::loadWebRecoveryState() const {
    // Unlike load, an unreadable record stays where it is, and the caller gets the same answer as
    // for a missing one.
    const std::optional<QByteArray> bytes = readCapped(webRecoveryPath());
    if (!bytes) return std::nullopt;
    return decodeDocumentProtectionRecord<DocumentProtectionWebRecoveryState>(*bytes);
}

std::optional<QString> DocumentProtectionLibraryStore::saveWebRecoveryState(
    const DocumentProtectionWebRecoveryState& state) const {
    const QByteArray bytes = encodeDocumentProtectionRecord(state);
    if (bytes.isEmpty()) return std::nullopt;
    return writePrivate(webRecoveryPath(), bytes);
}

void DocumentProtectionLibraryStore::appendHistory(DocumentProtectionPersistentStore& store,
                                                   DocumentProtectionHistoryEntry entry) {
    store.history.prepend(std::move(entry));
    // Trimming goes by position, not by date: with 300 entries held, the new one makes 301 and the
    // last in the list is dropped.
    if (store.history.size() > historyLimit) store.history.resize(historyLimit);
}

}  // namespace velmoras
