/*
 * Encodes the vault's records to JSON and reads them back: library items, the store, the key
 * envelope, the backup and the transaction and recovery states. Decoding gives an empty result
 * instead of a partly filled record when a required member is missing or has the wrong type.
 * Unknown members and the store's version number do not stop it. The small builders at the top
 * supply one valid item and JSON fragments, which the tests then damage in one place at a time.
 */
#include "Velmoras/vault/engine/DocumentProtectionRecords.h"

#include "Velmoras/model/JsonCoding.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace Qt::StringLiterals;

namespace {

// The id is written in lower case and the dates have fractions of a second, so a round trip shows
// whether either is altered. The digest members stay unset.
DocumentProtectionItem sampleItem() {
    DocumentProtectionItem item;
    item.id = QUuid::fromString(u"0f8fad5b-d9cb-469f-a165-70867728950e"_s);
    item.encryptedPath = u"/home/u/Docs/a.pdf.vlmrcrypt"_s;
    item.originalFileName = u"a.pdf"_s;
    item.addedAt = json::dateFromReferenceSeconds(789012345.678).value();
    item.lastSeenAt = json::dateFromReferenceSeconds(789012399.5).value();
    return item;
}

// Supplies the version and the comma after it, so the argument must begin with a member and must
// not be empty.
QByteArray storeJson(const QString& itemsAndHistory) {
    return (u"{\"version\":1,"_s + itemsAndHistory + u"}"_s).toUtf8();
}

// Mixes forms that the decoder has to accept: a lower-case id, escaped slashes, and dates given
// both as a fraction and as a whole number.
const QString itemJson =
    uR"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","kind":"file","encryptedPath":"\/home\/u\/a.vlmrcrypt","originalFileName":"a","addedAt":1.5,"lastSeenAt":2})"_s;
const QString historyJson =
    uR"({"id":"7C9E6679-7425-40DE-944B-E07FC1F90AE7","date":3.25,"action":"decrypt","path":"/p","success":true,"message":"ok"})"_s;

}  // namespace

TEST(DocumentProtectionRecordsTest, ItemRoundTripsWithUpperCaseIdsSubSecondDatesAndDigest) {
    DocumentProtectionItem item = sampleItem();
    item.plaintextLength = 1234;
    // Repeating two characters 32 times gives 64, the length of a SHA-256 digest in hexadecimal.
    item.plaintextSHA256 = u"ab"_s.repeated(32);
    const QByteArray bytes = encodeDocumentProtectionRecord(item);
    // The sample's id was given in lower case, so upper case here comes from the encoder.
    EXPECT_TRUE(bytes.contains("\"0F8FAD5B-D9CB-469F-A165-70867728950E\""));
    EXPECT_FALSE(bytes.contains('\n'));
    const auto back = decodeDocumentProtectionRecord<DocumentProtectionItem>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, item);
    // Compares the dates as milliseconds, so the .678 of the sample has to survive its passage
    // through a JSON number.
    EXPECT_EQ(back->addedAt.toMSecsSinceEpoch(), item.addedAt.toMSecsSinceEpoch());

    // Without the digest keys (an item written elsewhere) the item still reads.
    const auto plain = decodeDocumentProtectionRecord<DocumentProtectionItem>(encodeDocumentProtectionRecord(sampleItem()));
    ASSERT_TRUE(plain);
    // Missing digest members are read as unset and not as a length of 0, which would describe an
    // empty file.
    EXPECT_FALSE(plain->plaintextLength);
}

struct StoreCase {
    const char* name;
    QString body;
    bool readable;
};

class LibraryStoreDecodingTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(LibraryStoreDecodingTest, DecodesStrictly) {
    const auto store = decodeDocumentProtectionRecord<DocumentProtectionPersistentStore>(storeJson(GetParam().body));
    // Only readability is checked: a single bad entry makes the whole store unreadable instead of
    // being skipped.
    EXPECT_EQ(store.has_value(), GetParam().readable);
}

// Cutting the last character of the item takes away its closing brace, so another member can be
// added before it is closed again. The digest members may be missing, but once present they must
// have the right type: the length "12" as a string is refused. A missing history and a null one
// are refused alike.
INSTANTIATE_TEST_SUITE_P(
    Stores, LibraryStoreDecodingTest,
    ::testing::Values(
        StoreCase{"valid", u"\"items\":["_s + itemJson + u"],\"history\":["_s + historyJson + u"]"_s, true},
        StoreCase{"unknownKeysAnywhere",
                  u"\"extra\":{},\"items\":["_s + itemJson.left(itemJson.size() - 1) + u",\"more\":[1]}],\"history\":[]"_s, true},
        StoreCase{"noHistory", u"\"items\":[]"_s, false},
        StoreCase{"historyNull", u"\"items\":[],\"history\":null"_s, false},
        StoreCase{"actionInOtherCase",
                  u"\"items\":[],\"history\":["_s + QString(historyJson).replace(u"\"decrypt\""_s, u"\"Decrypt\""_s) + u"]"_s,
                  false},
        StoreCase{"isoDate",
                  u"\"items\":["_s + QString(itemJson).replace(u"\"addedAt\":1.5"_s, u"\"addedAt\":\"2026-01-01T00:00:00Z\""_s) +
                      u"],\"history\":[]"_s,
                  false},
        StoreCase{"badUuid",
                  u"\"items\":["_s + QString(itemJson).replace(u"0f8fad5b-"_s, u"zz8fad5b-"_s) + u"],\"history\":[]"_s, false},
        StoreCase{"digestOfWrongType",
                  u"\"items\":["_s + itemJson.left(itemJson.size() - 1) + u",\"plaintextLength\":\"12\"}],\"history\":[]"_s,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentProtectionRecordsTest, VersionIsReadButNeverCompared) {
    const QByteArray v2 = R"({"version":2,"items":[],"history":[]})";
    // The value 2 differs from the 1 used elsewhere in these tests, and the store is still
    // accepted.
    EXPECT_TRUE(decodeDocumentProtectionRecord<DocumentProtectionPersistentStore>(v2));
}

TEST(DocumentProtectionRecordsTest, EnvelopeNeedsValidBase64AndEveryMember) {
    DocumentProtectionWrappedMasterKey envelope{QByteArray(16, 'S'), 600000, QByteArray(60, 'C')};
    const QByteArray bytes = encodeDocumentProtectionRecord(envelope);
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    // Base64 turns every 3 bytes, or the rest of them, into 4 characters: 16 bytes give 24
    // characters with padding, and 60 bytes give exactly 80.
    EXPECT_EQ(object.value(u"salt").toString().size(), 24);
    EXPECT_EQ(object.value(u"sealedCombined").toString().size(), 80);
    EXPECT_EQ(decodeDocumentProtectionRecord<DocumentProtectionWrappedMasterKey>(bytes), envelope);

    // Three envelopes, each wrong in one way: the iterations are missing, the salt holds
    // characters outside the Base64 alphabet, and the iterations are not a whole number.
    EXPECT_FALSE(decodeDocumentProtectionRecord<DocumentProtectionWrappedMasterKey>(
        R"({"salt":"U1NT","sealedCombined":"Q0ND"})"));
    EXPECT_FALSE(decodeDocumentProtectionRecord<DocumentProtectionWrappedMasterKey>(
        R"({"salt":"not base64!","iterations":1,"sealedCombined":"Q0ND"})"));
    EXPECT_FALSE(decodeDocumentProtectionRecord<DocumentProtectionWrappedMasterKey>(
        R"({"salt":"U1NT","iterations":1.5,"sealedCombined":"Q0ND"})"));
}

TEST(DocumentProtectionRecordsTest, VaultBackupStoreIsOptional) {
    DocumentProtectionVaultBackup backup;
    backup.exportedAt = json::dateFromReferenceSeconds(100.25).value();
    backup.keychainService = u"svc"_s;
    // These bytes are not a real key envelope. The backup carries them as they are, so reading it
    // back does not check what they contain.
    backup.passwordEnvelopeData = "{\"a\":1}";
    backup.recoveryEnvelopeData = "{\"b\":2}";
    const QByteArray without = encodeDocumentProtectionRecord(backup);
    // An unset store is left out altogether, not written as null.
    EXPECT_FALSE(without.contains("\"store\""));
    const auto read = decodeDocumentProtectionRecord<DocumentProtectionVaultBackup>(without);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->store);
    EXPECT_EQ(read->passwordEnvelopeData, backup.passwordEnvelopeData);

    backup.store = DocumentProtectionPersistentStore{1, {sampleItem()}, {}};
    const auto with = decodeDocumentProtectionRecord<DocumentProtectionVaultBackup>(encodeDocumentProtectionRecord(backup));
    // Checks the backup first and its store second, because the next line reads through both.
    ASSERT_TRUE(with && with->store);
    EXPECT_EQ(with->store->items, backup.store->items);

    // A store that does not decode makes the whole backup unreadable.
    QByteArray broken = encodeDocumentProtectionRecord(backup);
    // The search text has no spaces and matches only because the encoder writes compact JSON. The
    // new kind is not a known one, which spoils the item, then the store, then the backup.
    broken.replace("\"kind\":\"file\"", "\"kind\":\"dir\"");
    EXPECT_FALSE(decodeDocumentProtectionRecord<DocumentProtectionVaultBackup>(broken));
}

TEST(DocumentProtectionRecordsTest, ManifestAndWebStateRoundTrip) {
    DocumentProtectionTransactionManifest manifest;
    manifest.id = QUuid::createUuid();
    manifest.phase = DocumentProtectionTransactionPhase::committing;
    manifest.operation = DocumentProtectionOperationKind::decrypt;
    manifest.createdAt = json::dateFromReferenceSeconds(5.5).value();
    // One record leaves its two optional members unset and the other fills both, so the comparison
    // below covers the two forms in one list.
    manifest.records = {{u"/s"_s, u"/t/staged/s"_s, u"/s.out"_s, u"/t/backup/s"_s, std::nullopt, std::nullopt},
                        {u"/r"_s, u"/t/staged/r"_s, u"/r.out"_s, u"/t/backup/r"_s, 2049, 123456789}};
    const auto m = decodeDocumentProtectionRecord<DocumentProtectionTransactionManifest>(encodeDocumentProtectionRecord(manifest));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->phase, manifest.phase);
    EXPECT_EQ(m->records, manifest.records);
    // The phase is stored under its name and not as a number, so reordering the enumeration would
    // not change the meaning of manifests already written.
    EXPECT_TRUE(encodeDocumentProtectionRecord(manifest).contains("\"committing\""));

    DocumentProtectionWebRecoveryState state{1, manifest.createdAt, {u"first_pet"_s, u"birth_city"_s}, manifest.createdAt};
    // The whole state is compared at once, so the order of the question names must survive as well
    // as the dates.
    EXPECT_EQ(decodeDocumentProtectionRecord<DocumentProtectionWebRecoveryState>(encodeDocumentProtectionRecord(state)), state);
}
