#pragma once

#include "Velmoras/vault/engine/DocumentProtectionRecords.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

// The vault's library file (.library.json) and web-recovery record (.web-recovery.json) in the
// support folder. Written atomically and durably, mode 0600, in a 0700 folder; older library
// files (store.json here, both names in the legacy folder) are read when the current one is
// missing and removed after the next successful write. A library that cannot be read is kept
// aside as ".library.json.corrupt" before anything may replace it.
class DocumentProtectionLibraryStore final {
public:
    DocumentProtectionLibraryStore(QString supportDirectory, QString legacyDirectory);

    QString libraryPath() const;
    QStringList legacyLibraryPaths() const;
    QString webRecoveryPath() const;
    // The first library location where something exists.
    std::optional<QString> readPath() const;

    struct Loaded {
        DocumentProtectionPersistentStore store;  // empty when nothing could be read
        QString keptAside;                        // where an unreadable file was moved, if any
    };
    Loaded load() const;
    // Nothing on success, else the reason (in the user's language).
    std::optional<QString> save(const DocumentProtectionPersistentStore& store) const;

    std::optional<DocumentProtectionWebRecoveryState> loadWebRecoveryState() const;
    std::optional<QString> saveWebRecoveryState(const DocumentProtectionWebRecoveryState& state) const;

    // A new entry goes to the front; the newest 300 are kept.
    static void appendHistory(DocumentProtectionPersistentStore& store, DocumentProtectionHistoryEntry entry);
    static constexpr int historyLimit = 300;
    // Library and journals are small; anything larger is not read.
    static constexpr qint64 maximumFileSize = 64LL << 20;

private:
    std::optional<QString> writePrivate(const QString& path, const QByteArray& bytes) const;
    QString support_;
    QString legacy_;
};

}  // namespace velmoras
