/*
 * Turns the vault's records into JSON and back. Each toJson has a fromJson that reads the same
 * keys through a JsonRecordReader, which collects failures until one ok() check decides whether
 * the record is returned. Decoding is all or nothing: a bad element fails its list, the list fails
 * the record that holds it, and the caller gets no value instead of a partial one. The two
 * templates at the end join this to bytes and are what the library store calls. A key changed on
 * one side must be changed on the other, and files already written still carry the old one.
 */
#include "Velmoras/vault/engine/DocumentProtectionRecords.h"

#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/JsonRecordReader.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Read back by the reader's referenceDate; both sides must count from the same moment.
QJsonValue dateJson(const QDateTime& date) { return json::secondsSinceReferenceDate(date); }
// Base64 is pure ASCII, so the Latin-1 conversion loses nothing. It takes four characters for
// every three bytes begun: 32 bytes become 44 characters.
QJsonValue bytesJson(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }

template <typename Record>
QJsonArray arrayOf(const QList<Record>& records) {
    // List order is kept, which the history relies on: its newest entry is at the front.
    QJsonArray out;
    for (const Record& record : records) out.append(record.toJson());
    return out;
}

// Every element must decode, else the whole list (and its record) is unreadable.
template <typename Record>
QList<Record> listOf(JsonRecordReader& reader, QStringView key) {
    QList<Record> out;
    const QJsonArray array = reader.array(key);
    for (const QJsonValue& value : array) {
        std::optional<Record> record = Record::fromJson(value);
        if (!record) {
            // The failure is recorded in the reader because the empty list returned next looks
            // just like a list with no entries. Callers must therefore check ok() after using
            // this.
            reader.failWith(key, u"holds an unreadable element");
            return {};
        }
        out.append(std::move(*record));
    }
    return out;
}

// A key that may be absent; when present it must have the listed type.
std::optional<std::optional<qint64>> optionalInt(const QJsonObject& object, QStringView key) {
    // Two levels, two answers: the outer one is empty when the value is present but unusable, the
    // inner one when the key is absent. Callers refuse the record only in the first case.
    return json::readInt64Optional(object, key);
}

}  // namespace

QJsonObject DocumentProtectionItem::toJson() const {
    QJsonObject o{{u"id"_s, json::uuidText(id)},
                  {u"kind"_s, json::rawJson(kind)},
                  {u"encryptedPath"_s, encryptedPath},
                  {u"originalFileName"_s, originalFileName},
                  {u"addedAt"_s, dateJson(addedAt)},
                  {u"lastSeenAt"_s, dateJson(lastSeenAt)}};
    // Unset values are left out instead of written as null or 0, so reading back restores
    // "unknown" and not a length of zero.
    if (plaintextLength) o.insert(u"plaintextLength"_s, QJsonValue(*plaintextLength));
    if (plaintextSHA256) o.insert(u"plaintextSHA256"_s, *plaintextSHA256);
    return o;
}

std::optional<DocumentProtectionItem> DocumentProtectionItem::fromJson(const QJsonValue& value) {
    JsonRecordReader r(value);
    DocumentProtectionItem item;
    item.id = r.uuid(u"id");
    item.kind = r.rawEnum<DocumentProtectionItemKind>(u"kind");
    item.encryptedPath = r.string(u"encryptedPath");
    item.originalFileName = r.string(u"originalFileName");
    item.addedAt = r.referenceDate(u"addedAt");
    item.lastSeenAt = r.referenceDate(u"lastSeenAt");
    // Until this check passes, the fields above may hold placeholders from failed reads, so the
    // item must not be used earlier.
    if (!r.ok()) return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto length = optionalInt(object, u"plaintextLength");
    const auto digest = json::readStringOptional(object, u"plaintextSHA256");
    // Strict even for optional fields: a plaintextLength of the wrong type rejects the item, and
    // with it the whole library that lists it.
    if (!length || !digest) return std::nullopt;
    item.plaintextLength = *length;
    item.plaintextSHA256 = *digest;
    return item;
}

QJsonObject DocumentProtectionHistoryEntry::toJson() const {
    return {{u"id"_s, json::uuidText(id)},   {u"date"_s, dateJson(date)},
            {u"action"_s, json::rawJson(action)}, {u"path"_s, path},
            {u"success"_s, success},          {u"message"_s, message}};
}

std::optional<DocumentProtectionHistoryEntry> DocumentProtectionHistoryEntry::fromJson(const QJsonValue& value) {
    JsonRecordReader r(value);
    DocumentProtectionHistoryEntry entry;
    entry.id = r.uuid(u"id");
    entry.date = r.referenceDate(u"date");
    // An action the reader does not accept fails the entry, and through listOf the entire store.
    // Adding an action therefore affects whether older programs can open the library.
    entry.action = r.rawEnum<DocumentProtectionHistoryAction>(u"action");
    entry.path = r.string(u"path");
    entry.success = r.boolean(u"success");
    entry.message = r.string(u"message");
    if (!r.ok()) return std::nullopt;
    return entry;
}

QJsonObject DocumentProtectionConflict::toJson() const {
    return {{u"id"_s, json::uuidText(id)},
            {u"encryptedPath"_s, encryptedPath},
            {u"targetPath"_s, targetPath},
            {u"reason"_s, reason}};
}

std::optional<DocumentProtectionConflict> DocumentProtectionConflict::fromJson(const QJsonValue& value) {
    JsonRecordReader r(value);
    DocumentProtectionConflict conflict;
    conflict.id = r.uuid(u"id");
    conflict.encryptedPath = r.string(u"encryptedPath");
    conflict.targetPath = r.string(u"targetPath");
    conflict.reason = r.string(u"reason");
    // A conflict is encoded on its own; neither the store nor the transaction manifest holds a
    // list of them.
    if (!r.ok()) return std::nullopt;
    return conflict;
}

QJsonObject DocumentProtectionPersistentStore::toJson() const {
    // Both lists are written even when empty, as [].
    return {{u"version"_s, QJsonValue(version)}, {u"items"_s, arrayOf(items)}, {u"history"_s, arrayOf(history)}};
}

std::optional<DocumentProtectionPersistentStore> DocumentProtectionPersistentStore::fromJson(const QJsonValue& value) {
    JsonRecordReader r(value);
    DocumentProtectionPersistentStore store;
    // The version is carried along as read and compared with nothing here, so a different number
    // does not by itself make a library unreadable.
    store.version = r.int64(u"version");
    store.items = listOf<DocumentProtectionItem>(r, u"items");
    store.history = listOf<DocumentProtectionHistoryEntry>(r, u"history");
    // One check covers both lists, because listOf reports its failures to this same reader. When
    // it fails, the library store's load keeps the file aside.
    if (!r.ok()) return std::nullopt;
    return store;
}

QJsonObject DocumentProtectionTransactionFileRecord::toJson() const {
    QJsonObject o{{u"sourcePath"_s, sourcePath},
                  {u"stagedPath"_s, stagedPath},
                  {u"targetPath"_s, targetPath},
                  {u"backupPath"_s, backupPath}};
    // The two numbers are written independently, so a record may carry both, one or neither.
    // Whoever reads them has to handle each being unset.
    if (stagedDevice) o.insert(u"stagedDevice"_s, QJsonValue(*stagedDevice));
    if (stagedInode) o.insert(u"stagedInode"_s, QJsonValue(*stagedInode));
    return o;
}

std::optional<DocumentProtectionTransactionFileRecord> DocumentProtectionTransactionFileRecord::fromJson(
    const QJsonValue& value) {
    JsonRecordReader r(value);
    DocumentProtectionTransactionFileRecord record;
    record.sourcePath = r.string(u"sourcePath");
    record.stagedPath = r.string(u"stagedPath");
    record.targetPath = r.string(u"targetPath");
    record.backupPath = r.string(u"backupPath");
    if (!r.ok()) return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto device = optionalInt(object, u"stagedDevice");
    const auto inode = optionalInt(object, u"stagedInode");
    // An absent number is fine, but a malformed one rejects the record instead of passing for "not
    // recorded".
    if (!device || !inode) return std::nullopt;
    record.stagedDevice = *device;
    record.stagedInode = *inode;
    return record;
}

QJsonObject DocumentProtectionTransactionManifest::toJson() const {
    return {{u"version"_s, QJsonValue(version)},       {u"id"_s, json::uuidText(id)},
            {u"phase"_s, json::rawJson(phase)},         {u"operation"_s, json::rawJson(operation)},
            {u"createdAt"_s, dateJson(createdAt)},      {u"records"_s, arrayOf(records)}};
}

std::optional<DocumentProtectionTransactionManifest> DocumentProtectionTransactionManifest::fromJson(
    const QJsonValue& value) {
    JsonRecordReader r(value);
    DocumentProtectionTransactionManifest manifest;
    manifest.version = r.int64(u"version");
    manifest.id = r.uuid(u"id");
    manifest.phase = r.rawEnum<DocumentProtectionTransactionPhase>(u"phase");
    manifest.operation = r.rawEnum<DocumentProtectionOperationKind>(u"operation");
    manifest.createdAt = r.referenceDate(u"createdAt");
    // One unreadable file record fails the manifest as a whole, so a caller never works from a
    // list with files silently missing.
    manifest.records = listOf<DocumentProtectionTransactionFileRecord>(r, u"records");
    if (!r.ok()) return std::nullopt;
    return manifest;
}

QJsonObject DocumentProtectionWrappedMasterKey::toJson() const {
    // Salt and count are stored in the open beside the sealed key because they are needed first:
    // without them the key that opens the box cannot be derived from the password or backup key.
    return {{u"salt"_s, bytesJson(salt)},
            {u"iterations"_s, QJsonValue(iterations)},
            {u"sealedCombined"_s, bytesJson(sealedCombined)}};
}

std::optional<DocumentProtectionWrappedMasterKey> DocumentProtectionWrappedMasterKey::fromJson(const QJsonValue& value) {
    JsonRecordReader r(value);
    DocumentProtectionWrappedMasterKey envelope;
    envelope.salt = r.base64(u"salt");
    // Only the form is checked here. The bounds on the count, 100000 to 10000000, apply when an
    // envelope is opened, so decoding one says nothing about whether it can be opened.
    envelope.iterations = r.int64(u"iterations");
    envelope.sealedCombined = r.base64(u"sealedCombined");
    if (!r.ok()) return std::nullopt;
    return envelope;
}

QJsonObject DocumentProtectionVaultBackup::toJson() const {
    QJsonObject o{{u"version"_s, QJsonValue(version)},
                  {u"exportedAt"_s, dateJson(exportedAt)},
                  {u"keychainService"_s, keychainService},
                  {u"passwordEnvelopeData"_s, bytesJson(passwordEnvelopeData)},
                  {u"recoveryEnvelopeData"_s, bytesJson(recoveryEnvelopeData)}};
    // A backup without a library has no "store" key at all, which differs from one holding an
    // empty library.
    if (store) o.insert(u"store"_s, store->toJson());
    return o;
}

std::optional<DocumentProtectionVaultBackup> DocumentProtectionVaultBackup::fromJson(const QJsonValue& value) {
    JsonRecordReader r(value);
    DocumentProtectionVaultBackup backup;
    backup.version = r.int64(u"version");
    backup.exportedAt = r.referenceDate(u"exportedAt");
    backup.keychainService = r.string(u"keychainService");
    backup.passwordEnvelopeData = r.base64(u"passwordEnvelopeData");
    backup.recoveryEnvelopeData = r.base64(u"recoveryEnvelopeData");
    const std::optional<QJsonObject> store = r.optionalObject(u"store");
    if (!r.ok()) return std::nullopt;
    if (store) {
        backup.store = DocumentProtectionPersistentStore::fromJson(*store);
        // A library that is present but unreadable rejects the whole backup; otherwise it would
        // look like a backup made without one.
        if (!backup.store) return std::nullopt;
    }
    return backup;
}

QJsonObject DocumentProtectionWebRecoveryState::toJson() const {
    return {{u"version"_s, QJsonValue(version)},
            {u"configuredAt"_s, dateJson(configuredAt)},
            {u"questionIDs"_s, QJsonArray::fromStringList(questionIDs)},
            {u"syncedAt"_s, dateJson(syncedAt)}};
}

std::optional<DocumentProtectionWebRecoveryState> DocumentProtectionWebRecoveryState::fromJson(const QJsonValue& value) {
    JsonRecordReader r(value);
    DocumentProtectionWebRecoveryState state;
    state.version = r.int64(u"version");
    state.configuredAt = r.referenceDate(u"configuredAt");
    // The list is read by the reader itself, since its elements are plain strings and not records
    // that listOf could decode.
    state.questionIDs = r.stringList(u"questionIDs");
    state.syncedAt = r.referenceDate(u"syncedAt");
    if (!r.ok()) return std::nullopt;
    return state;
}

template <typename Record>
QByteArray encodeDocumentProtectionRecord(const Record& record) {
    // Empty bytes stand for a failed encoding. They cannot be confused with a real result, as even
    // an empty object takes the two bytes "{}".
    return json::encodeCompact(record.toJson()).value_or(QByteArray());
}

template <typename Record>
std::optional<Record> decodeDocumentProtectionRecord(const QByteArray& bytes) {
    // The top level must be a JSON object; a bare array or damaged text stops here, before any
    // field is read.
    const std::optional<QJsonObject> object = json::parseObject(bytes);
    if (!object) return std::nullopt;
    return Record::fromJson(*object);
}

// The template bodies live in this source file, so other files can link only against the types
// instantiated here. A new record that is encoded or decoded directly needs its own line below.
// DocumentProtectionTransactionFileRecord has none because the manifest handles it through toJson
// and fromJson.
#define VELMORAS_VAULT_RECORD(Record)                                                            \
    template QByteArray encodeDocumentProtectionRecord<Record>(const Record&);                   \
    template std::optional<Record> decodeDocumentProtectionRecord<Record>(const QByteArray&);
VELMORAS_VAULT_RECORD(DocumentProtectionItem)
VELMORAS_VAULT_RECORD(DocumentProtectionHistoryEntry)
VELMORAS_VAULT_RECORD(DocumentProtectionConflict)
VELMORAS_VAULT_RECORD(DocumentProtectionPersistentStore)
VELMORAS_VAULT_RECORD(DocumentProtectionTransactionManifest)
VELMORAS_VAULT_RECORD(DocumentProtectionWrappedMasterKey)
VELMORAS_VAULT_RECORD(DocumentProtectionVaultBackup)
VELMORAS_VAULT_RECORD(DocumentProtectionWebRecoveryState)
#undef VELMORAS_VAULT_RECORD

}  // namespace velmoras
