#pragma once

// The vault's records and their JSON forms: compact JSON, dates as seconds since 2001-01-01 UTC,
// bytes as standard Base64, UUIDs upper-case, enumerations by raw value. Decoding is strict
// (every listed key required unless marked optional; unknown keys ignored; "version" read but
// never compared).

#include "Velmoras/model/RawEnum.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <array>
#include <optional>
#include <variant>

namespace velmoras {

enum class DocumentProtectionItemKind { file, folder };
enum class DocumentProtectionHistoryAction {
    encrypt,
    decrypt,
    importEncrypted,
    removedFromLibrary,
    passwordChanged,
    recoveredAccess
};
enum class DocumentProtectionOperationKind { encrypt, decrypt, refresh };
enum class DocumentProtectionTransactionPhase { staging, committing, committed, rolledBack };

template <>
struct RawValues<DocumentProtectionItemKind> {
    static constexpr std::array cases{RawCase{DocumentProtectionItemKind::file, u"file"},
                                      RawCase{DocumentProtectionItemKind::folder, u"folder"}};
};
template <>
struct RawValues<DocumentProtectionHistoryAction> {
    static constexpr std::array cases{
        RawCase{DocumentProtectionHistoryAction::encrypt, u"encrypt"},
        RawCase{DocumentProtectionHistoryAction::decrypt, u"decrypt"},
        RawCase{DocumentProtectionHistoryAction::importEncrypted, u"importEncrypted"},
        RawCase{DocumentProtectionHistoryAction::removedFromLibrary, u"removedFromLibrary"},
        RawCase{DocumentProtectionHistoryAction::passwordChanged, u"passwordChanged"},
        RawCase{DocumentProtectionHistoryAction::recoveredAccess, u"recoveredAccess"}};
};
template <>
struct RawValues<DocumentProtectionOperationKind> {
    static constexpr std::array cases{RawCase{DocumentProtectionOperationKind::encrypt, u"encrypt"},
                                      RawCase{DocumentProtectionOperationKind::decrypt, u"decrypt"},
                                      RawCase{DocumentProtectionOperationKind::refresh, u"refresh"}};
};
template <>
struct RawValues<DocumentProtectionTransactionPhase> {
    static constexpr std::array cases{RawCase{DocumentProtectionTransactionPhase::staging, u"staging"},
                                      RawCase{DocumentProtectionTransactionPhase::committing, u"committing"},
                                      RawCase{DocumentProtectionTransactionPhase::committed, u"committed"},
                                      RawCase{DocumentProtectionTransactionPhase::rolledBack, u"rolledBack"}};
};
static_assert(rawCasesInDeclarationOrder<DocumentProtectionItemKind>());
static_assert(rawCasesInDeclarationOrder<DocumentProtectionHistoryAction>());
static_assert(rawCasesInDeclarationOrder<DocumentProtectionOperationKind>());
static_assert(rawCasesInDeclarationOrder<DocumentProtectionTransactionPhase>());

// One encrypted file of the library. `plaintextLength` and `plaintextSHA256` (lower-case hex)
// describe the plain file at encryption; decryption checks them before the encrypted file goes.
// Both are optional: items imported from elsewhere do not carry them.
struct DocumentProtectionItem {
    QUuid id;
    DocumentProtectionItemKind kind = DocumentProtectionItemKind::file;
    QString encryptedPath;
    QString originalFileName;
    QDateTime addedAt;
    QDateTime lastSeenAt;
    std::optional<qint64> plaintextLength;
    std::optional<QString> plaintextSHA256;

    bool operator==(const DocumentProtectionItem&) const = default;
    QJsonObject toJson() const;
    static std::optional<DocumentProtectionItem> fromJson(const QJsonValue& value);
};

struct DocumentProtectionHistoryEntry {
    QUuid id;
    QDateTime date;
    DocumentProtectionHistoryAction action = DocumentProtectionHistoryAction::encrypt;
    QString path;
    bool success = false;
    QString message;

    bool operator==(const DocumentProtectionHistoryEntry&) const = default;
    QJsonObject toJson() const;
    static std::optional<DocumentProtectionHistoryEntry> fromJson(const QJsonValue& value);
};

struct DocumentProtectionConflict {
    QUuid id;
    QString encryptedPath;
    QString targetPath;
    QString reason;

    bool operator==(const DocumentProtectionConflict&) const = default;
    QJsonObject toJson() const;
    static std::optional<DocumentProtectionConflict> fromJson(const QJsonValue& value);
};

// The progress record of the running or last vault operation (never written to disk).
struct DocumentProtectionOperation {
    QUuid id;
    DocumentProtectionOperationKind kind = DocumentProtectionOperationKind::refresh;
    QString title;
    QString statusText;
    double progress = 0;
    qint64 current = 0;
    qint64 total = 1;
    bool canCancel = true;
    bool isCompleted = false;
    bool didSucceed = false;
    // The vault's reset: an operation of kind `decrypt` whose cards say what the reset did.
    bool isReset = false;
    // A finished encryption or decryption: how many of its items went through and how many
    // failed (the cards' titles say when some or all failed).
    qint64 succeededItems = 0;
    qint64 failedItems = 0;

    bool operator==(const DocumentProtectionOperation&) const = default;
};

// Whether a finished encryption or decryption had items fail and none go through: the run
// failed, whatever it was asked.
inline bool documentProtectionRunFailedWhole(qint64 failedItems, qint64 succeededItems) {
    return failedItems > 0 && succeededItems == 0;
}

// Locked, or unlocked since a date.
struct DocumentProtectionSession {
    std::optional<QDateTime> unlockedSince;

    static DocumentProtectionSession locked() { return {}; }
    static DocumentProtectionSession unlocked(const QDateTime& since) { return {since}; }
    bool isUnlocked() const { return unlockedSince.has_value(); }
    bool operator==(const DocumentProtectionSession&) const = default;
};

// The library file and the optional store inside a vault backup.
struct DocumentProtectionPersistentStore {
    qint64 version = 1;
    QList<DocumentProtectionItem> items;
    QList<DocumentProtectionHistoryEntry> history;

    QJsonObject toJson() const;
    static std::optional<DocumentProtectionPersistentStore> fromJson(const QJsonValue& value);
};

struct DocumentProtectionTransactionFileRecord {
    QString sourcePath;
    QString stagedPath;
    QString targetPath;
    QString backupPath;
    // The staged file's identity once it is complete: a roll-back removes a target only when it
    // is this very file (optional keys "stagedDevice" and "stagedInode").
    std::optional<qint64> stagedDevice;
    std::optional<qint64> stagedInode;

    bool operator==(const DocumentProtectionTransactionFileRecord&) const = default;
    QJsonObject toJson() const;
    static std::optional<DocumentProtectionTransactionFileRecord> fromJson(const QJsonValue& value);
};

struct DocumentProtectionTransactionManifest {
    qint64 version = 1;
    QUuid id;
    DocumentProtectionTransactionPhase phase = DocumentProtectionTransactionPhase::staging;
    DocumentProtectionOperationKind operation = DocumentProtectionOperationKind::encrypt;
    QDateTime createdAt;
    QList<DocumentProtectionTransactionFileRecord> records;

    QJsonObject toJson() const;
    static std::optional<DocumentProtectionTransactionManifest> fromJson(const QJsonValue& value);
};

// A key envelope: the master key sealed under a key derived from a password or the backup key.
struct DocumentProtectionWrappedMasterKey {
    QByteArray salt;
    qint64 iterations = 0;
    QByteArray sealedCombined;

    bool operator==(const DocumentProtectionWrappedMasterKey&) const = default;
    QJsonObject toJson() const;
    static std::optional<DocumentProtectionWrappedMasterKey> fromJson(const QJsonValue& value);
};

struct DocumentProtectionVaultBackup {
    qint64 version = 1;
    QDateTime exportedAt;
    QString keychainService;
    QByteArray passwordEnvelopeData;
    QByteArray recoveryEnvelopeData;
    std::optional<DocumentProtectionPersistentStore> store;  // no "store" key when absent

    QJsonObject toJson() const;
    static std::optional<DocumentProtectionVaultBackup> fromJson(const QJsonValue& value);
};

struct DocumentProtectionWebRecoveryState {
    qint64 version = 1;
    QDateTime configuredAt;
    QStringList questionIDs;
    QDateTime syncedAt;

    bool operator==(const DocumentProtectionWebRecoveryState&) const = default;
    QJsonObject toJson() const;
    static std::optional<DocumentProtectionWebRecoveryState> fromJson(const QJsonValue& value);
};

// Compact JSON bytes of a record, and a record from JSON bytes (no value when unreadable).
template <typename Record>
QByteArray encodeDocumentProtectionRecord(const Record& record);
template <typename Record>
std::optional<Record> decodeDocumentProtectionRecord(const QByteArray& bytes);

}  // namespace velmoras
