/*
 * Exercises the keychain store against an in-memory keychain: how the service name follows an
 * environment variable, how items under older service names are found, carried over and removed,
 * and how key custody and the biometric gate work on top of it. Test and store hold the same
 * keychain, so a test can plant items behind the store's back and then look at what the store did
 * with them. The variable is read again at each call, so tests change it midway, and the fixture
 * clears it before and after each test.
 */
#include "Velmoras/vault/engine/DocumentProtectionKeychainStore.h"

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/vault/engine/DocumentProtectionBiometricAuth.h"
#include "Velmoras/vault/engine/DocumentProtectionKeyCustody.h"
#include "Velmoras/vault/engine/DocumentProtectionKeys.h"

#include <gtest/gtest.h>

using namespace velmoras;
using namespace Qt::StringLiterals;

namespace {

const QString envelopeAccount = documentProtectionAccount::passwordEnvelope;
const QString recoveryAccount = documentProtectionAccount::recoveryEnvelope;
const QString defaultService = u"com.velmoras.document-protection"_s;

class KeychainStoreTest : public ::testing::Test {
protected:
    void SetUp() override { qunsetenv("VLMR_DP_KEYCHAIN_SERVICE"); }
    void TearDown() override { qunsetenv("VLMR_DP_KEYCHAIN_SERVICE"); }

    // Has to stay above the store: members are built in declaration order, and the store's
    // initialiser reads this pointer.
    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
    DocumentProtectionKeychainStore store{keychain, u"com.velmoras.app"_s};
};

}  // namespace

TEST_F(KeychainStoreTest, ServiceComesFromTheTrimmedOverrideOrTheDefault) {
    EXPECT_EQ(store.currentService(), defaultService);
    // Trimming leaves nothing of this value, so it counts as no override at all, for the name as
    // well as for isServiceOverridden.
    qputenv("VLMR_DP_KEYCHAIN_SERVICE", " \t\n");
    EXPECT_EQ(store.currentService(), defaultService);
    EXPECT_FALSE(store.isServiceOverridden());
    qputenv("VLMR_DP_KEYCHAIN_SERVICE", "  test.vault \n");
    EXPECT_EQ(store.currentService(), u"test.vault"_s);
}

TEST_F(KeychainStoreTest, CandidatesListEachNameOnceBundleNameFirst) {
    // The second entry is the bundle name given in the fixture with .document-protection added;
    // the count below catches it being listed again should it also be among the fixed older names.
    const QStringList expected{defaultService, u"com.velmoras.app.document-protection"_s,
                               u"com.ervik.velmoras.document-protection"_s, u"com.velmora.document-protection"_s};
    EXPECT_EQ(store.serviceCandidates(), expected);
    EXPECT_EQ(store.legacyServices().first(), u"com.velmoras.app.document-protection"_s);
    EXPECT_EQ(store.legacyServices().count(u"com.velmoras.app.document-protection"_s), 1);
}

TEST_F(KeychainStoreTest, AnOverriddenVaultIsIsolatedFromEveryOtherService) {
    keychain->write(defaultService, envelopeAccount, "real");
    keychain->write(defaultService, recoveryAccount, "real");
    qputenv("VLMR_DP_KEYCHAIN_SERVICE", "selftest.vault");
    // An override replaces the whole list, older names included, so the two items planted above
    // cannot make this vault look configured.
    EXPECT_EQ(store.serviceCandidates(), QStringList{u"selftest.vault"_s});
    EXPECT_FALSE(store.isConfigured());
    EXPECT_FALSE(store.read(envelopeAccount));
    // Nothing is stored under the override, yet removal succeeds: an absent item counts as
    // removed.
    EXPECT_TRUE(store.remove(envelopeAccount));
    EXPECT_TRUE(keychain->contains(defaultService, envelopeAccount));  // the real vault is untouched
}

TEST_F(KeychainStoreTest, AnEnvelopeUnderAnOlderNameIsCarriedForwardAndDeletedEverywhere) {
    const QString older = u"com.ervik.velmoras.document-protection"_s;
    keychain->write(older, envelopeAccount, "envelope");
    qputenv("VLMR_DP_KEYCHAIN_SERVICE", "");
    const QString current = store.currentService();
    // Reading has a side effect here: the envelope found under the older name is copied to the
    // current one. The older copy stays, so two copies exist when the removal below runs.
    ASSERT_EQ(store.read(envelopeAccount), QByteArray("envelope"));
    EXPECT_EQ(keychain->read(current, envelopeAccount), QByteArray("envelope"));
    EXPECT_TRUE(keychain->contains(older, envelopeAccount));

    // Both copies must go. If only the current one were deleted, the next read would find the
    // older one and bring the envelope back.
    EXPECT_TRUE(store.remove(envelopeAccount));
    EXPECT_FALSE(keychain->contains(older, envelopeAccount));
    EXPECT_FALSE(keychain->contains(current, envelopeAccount));
    EXPECT_TRUE(store.remove(u"never.stored"_s));
}

TEST_F(KeychainStoreTest, ConfiguredNeedsBothEnvelopesWhereverTheyLie) {
    // The two envelopes lie under different services, so each has to be looked up over all
    // candidates on its own.
    keychain->write(u"com.velmora.document-protection"_s, envelopeAccount, "p");
    EXPECT_FALSE(store.isConfigured());
    keychain->write(defaultService, recoveryAccount, "r");
    EXPECT_TRUE(store.isConfigured());
    // Refused access is told apart from absence when removing: a missing item gives true, a
    // refusal gives false.
    keychain->setRefusesAccess(true);
    EXPECT_FALSE(store.isConfigured());
    EXPECT_FALSE(store.remove(recoveryAccount));
}

TEST_F(KeychainStoreTest, EmptyDataIsNeverWritten) {
    EXPECT_FALSE(store.write(envelopeAccount, QByteArray()));
    EXPECT_EQ(keychain->writeCount(), 0);
}

TEST_F(KeychainStoreTest, CustodyOpensBothEnvelopesAndResealsAWeakOne) {
    qputenv("VLMR_DP_KEYCHAIN_SERVICE", "custody.test");
    const DocumentProtectionKeyCustody custody(store);
    const SecretBytes master = *generateDocumentProtectionMasterKey();
    const QString backupKey = *generateDocumentProtectionBackupKey();
    // 240000 rounds are enough to open but fewer than the 600000 of a new envelope, which is what
    // triggers the resealing below.
    const auto weak = wrapDocumentProtectionMasterKey(master, u"old password"_s, 240000);
    ASSERT_TRUE(store.write(envelopeAccount, encodeDocumentProtectionRecord(*weak)));
    ASSERT_TRUE(custody.sealAndStore(recoveryAccount, master, backupKey));

    EXPECT_FALSE(custody.unwrapWithPassword(u"not it"_s));
    EXPECT_TRUE(documentProtectionEnvelopeNeedsReseal(*store.read(envelopeAccount)));  // a failure reseals nothing
    const auto opened = custody.unwrapWithPassword(u"old password"_s);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(*opened == master);
    // Read from the store again, because the successful unwrap replaced the stored record: 240000
    // rounds became 600000, under the same password and with the same master key inside.
    const QByteArray resealed = *store.read(envelopeAccount);
    EXPECT_EQ(decodeDocumentProtectionRecord<DocumentProtectionWrappedMasterKey>(resealed)->iterations, 600000);
    EXPECT_TRUE(*openDocumentProtectionEnvelope(resealed, u"old password"_s) == master);

    const auto recovered = custody.unwrapWithBackupKey(backupKey);
    ASSERT_TRUE(recovered);
    EXPECT_TRUE(*recovered == master);
    EXPECT_FALSE(custody.unwrapWithBackupKey(backupKey.toLower()));
    EXPECT_FALSE(custody.unwrapWithPassword(QString()));
}

TEST_F(KeychainStoreTest, ThePasswordIsNeverStoredAndAnOldCopyIsDeleted) {
    auto settings = std::make_shared<MemorySettingsBackend>();
    SettingsStore defaults(settings);
    defaults.setBool(documentProtectionBiometricFallbackStorageDefaultsKey, true);
    auto fingerprint = std::make_shared<FakeBiometricAuthenticator>();
    DocumentProtectionBiometricAuth biometric(fingerprint, store, defaults);
    keychain->write(defaultService, documentProtectionAccount::masterPassword, "left over");
    ASSERT_TRUE(biometric.hasStoredPassword());

    // An error is the expected outcome; the call still does the cleaning up, removing the planted
    // copy and resetting the fallback setting.
    const auto error = biometric.storePassword(u"my password"_s);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, u"DocumentProtectionBiometricAuth"_s);
    EXPECT_EQ(error->code, -1);
    EXPECT_FALSE(biometric.hasStoredPassword());
    EXPECT_EQ(keychain->itemCount(), 0);
    EXPECT_FALSE(defaults.boolValue(documentProtectionBiometricFallbackStorageDefaultsKey));
    EXPECT_FALSE(biometric.retrievePassword());
    EXPECT_FALSE(biometric.readFallbackPassword());

    // The gate asks the fingerprint reader and reads nothing from the keychain.
    EXPECT_TRUE(biometric.evaluateBiometricGate());
    EXPECT_EQ(fingerprint->lastReason, DocumentProtectionBiometricAuth::reasonText);
    fingerprint->available = false;
    EXPECT_FALSE(biometric.isBiometryAvailable());
    EXPECT_FALSE(biometric.evaluateBiometricGate());
}
