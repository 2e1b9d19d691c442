/*
 * Checks the vault's AES-GCM, PBKDF2 and random-byte functions, partly against Wycheproof vectors
 * and partly against rules the tests set themselves. The vector tests load a JSON suite, walk its
 * groups, decode the hex fields and compare both the returned verdict and the bytes produced. A
 * running count is matched with the suite's own total, so skipped vectors make the test fail. The
 * remaining tests need no fixture: they seal, alter and reopen a box, and ask for random bytes.
 */
#include "Velmoras/vault/engine/VaultCrypto.h"

#include "tests/vault/VaultTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace Qt::StringLiterals;
using namespace velmoras::vaulttest;

namespace {

// A file that can't be read gives empty bytes, which parse to an empty object; callers assert on
// that first, since looping over no groups would check nothing.
QJsonObject loadVectors(const QString& name) {
    const QByteArray bytes = readAll(fixturePath(u"wycheproof/"_s + name));
    return QJsonDocument::fromJson(bytes).object();
}

// An absent or misspelt key decodes to an empty array, the same as a field that is really empty,
// so the names passed here must match the vector file.
QByteArray hex(const QJsonObject& test, const char* key) {
    return QByteArray::fromHex(test.value(QLatin1String(key)).toString().toLatin1());
}

// The pointer borrows the array's storage: keep the array alive and unchanged for as long as the
// pointer is used.
const unsigned char* bytes(const QByteArray& data) { return reinterpret_cast<const unsigned char*>(data.constData()); }

}  // namespace

// Every AES-GCM vector: valid ones seal to the expected ciphertext and tag and open again;
// invalid ones (altered tags, unusable nonces) never open. Nonces longer than OpenSSL takes
// (a 257-byte one among the vectors) are refused both ways, never handled wrongly.
TEST(VaultCryptoTest, AesGcmMatchesEveryWycheproofVector) {
    const QJsonObject suite = loadVectors(u"aes_gcm_test.json"_s);
    ASSERT_FALSE(suite.isEmpty()) << "vector file missing";
    int run = 0;
    for (const QJsonValue& groupValue : suite.value(u"testGroups").toArray()) {
        const QJsonObject group = groupValue.toObject();
        for (const QJsonValue& testValue : group.value(u"tests").toArray()) {
            const QJsonObject test = testValue.toObject();
            ++run;
            SCOPED_TRACE(test.value(u"tcId").toInt());
            const QByteArray key = hex(test, "key"), iv = hex(test, "iv"), aad = hex(test, "aad");
            const QByteArray msg = hex(test, "msg"), ct = hex(test, "ct"), tag = hex(test, "tag");
            const bool supported = std::size_t(iv.size()) <= vaultcrypto::gcmMaximumNonceLength;
            // Any result other than "invalid" must pass, unless the nonce is too long: then
            // refusal is expected whatever the vector says.
            const bool valid = supported && test.value(u"result").toString() != u"invalid";
            vaultcrypto::AesGcm cipher(bytes(key), std::size_t(key.size()));
            // The key must be accepted even for invalid vectors, so that a refusal comes from
            // opening and not from an unusable cipher.
            ASSERT_TRUE(cipher.valid());

            QByteArray opened(ct.size(), '\0');
            const bool opens = cipher.open(bytes(iv), std::size_t(iv.size()), bytes(aad), std::size_t(aad.size()),
                                           bytes(ct), std::size_t(ct.size()), bytes(tag), std::size_t(tag.size()),
                                           reinterpret_cast<unsigned char*>(opened.data()));
            EXPECT_EQ(opens, valid);
            if (!supported) {
                // The extra byte keeps the output buffer non-empty even when the message is empty.
                QByteArray out(msg.size() + 1, '\0'), outTag(16, '\0');
                EXPECT_FALSE(cipher.seal(bytes(iv), std::size_t(iv.size()), nullptr, 0, bytes(msg), std::size_t(msg.size()),
                                         reinterpret_cast<unsigned char*>(out.data()),
                                         reinterpret_cast<unsigned char*>(outTag.data()), 16));
            }
            // Refused vectors stop here, as they have no plaintext or sealed form to compare.
            if (!valid) continue;
            EXPECT_EQ(opened, msg);

            QByteArray sealed(msg.size(), '\0');
            QByteArray sealedTag(tag.size(), '\0');
            ASSERT_TRUE(cipher.seal(bytes(iv), std::size_t(iv.size()), bytes(aad), std::size_t(aad.size()), bytes(msg),
                                    std::size_t(msg.size()), reinterpret_cast<unsigned char*>(sealed.data()),
                                    reinterpret_cast<unsigned char*>(sealedTag.data()), std::size_t(tag.size())));
            EXPECT_EQ(sealed, ct);
            EXPECT_EQ(sealedTag, tag);
        }
    }
    EXPECT_EQ(run, suite.value(u"numberOfTests").toInt());
}

TEST(VaultCryptoTest, Pbkdf2MatchesEveryWycheproofVector) {
    const QJsonObject suite = loadVectors(u"pbkdf2_hmacsha256_test.json"_s);
    ASSERT_FALSE(suite.isEmpty()) << "vector file missing";
    int run = 0;
    for (const QJsonValue& groupValue : suite.value(u"testGroups").toArray()) {
        for (const QJsonValue& testValue : groupValue.toObject().value(u"tests").toArray()) {
            const QJsonObject test = testValue.toObject();
            ++run;
            SCOPED_TRACE(test.value(u"tcId").toInt());
            const QByteArray password = hex(test, "password"), salt = hex(test, "salt"), dk = hex(test, "dk");
            // The output size is also the key length requested, so it has to be set from the
            // vector before the call.
            QByteArray out(test.value(u"dkLen").toInt(), '\0');
            const bool ok = vaultcrypto::pbkdf2HmacSha256(password.constData(), std::size_t(password.size()),
                                                          salt.constData(), std::size_t(salt.size()),
                                                          quint64(test.value(u"iterationCount").toInteger()),
                                                          reinterpret_cast<unsigned char*>(out.data()),
                                                          std::size_t(out.size()));
            const bool valid = test.value(u"result").toString() != u"invalid";
            EXPECT_EQ(ok, valid);
            if (valid) {
                // Compared as hex so that a mismatch prints readably.
                EXPECT_EQ(out.toHex(), dk.toHex());
            }
        }
    }
    EXPECT_EQ(run, suite.value(u"numberOfTests").toInt());
}

TEST(VaultCryptoTest, CombinedFormRefusesShortAlteredOrForeignBoxes) {
    const SecretBytes key = keyOf(QByteArray(32, '\x11'));
    const SecretBytes other = keyOf(QByteArray(32, '\x22'));
    const SecretBytes secret = keyOf(patternBytes(32));
    const auto sealed = vaultcrypto::sealCombined(key, secret);
    ASSERT_TRUE(sealed);
    // 60 is a 12-byte nonce, 32 bytes of ciphertext and a 16-byte tag; the offsets altered below
    // rely on this size.
    ASSERT_EQ(sealed->size(), 60);
    const auto opened = vaultcrypto::openCombined(key, *sealed);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(*opened == secret);

    EXPECT_FALSE(vaultcrypto::openCombined(other, *sealed));
    // One byte short of the 28 that nonce and tag take together, so there is no room for even an
    // empty secret.
    EXPECT_FALSE(vaultcrypto::openCombined(key, sealed->left(27)));
    // First byte of the nonce, first and last of the ciphertext (12 and 43), last of the tag: one
    // flipped bit in any part must prevent opening.
    for (qsizetype i : {qsizetype(0), qsizetype(12), qsizetype(43), qsizetype(59)}) {
        QByteArray altered = *sealed;
        altered[i] = char(altered[i] ^ 0x01);
        EXPECT_FALSE(vaultcrypto::openCombined(key, altered)) << "byte " << i;
    }
    // Fresh nonces: sealing twice never gives the same box.
    EXPECT_NE(*vaultcrypto::sealCombined(key, secret), *sealed);
}

TEST(VaultCryptoTest, RandomBytesHaveTheAskedLengthAndDiffer) {
    const auto a = vaultcrypto::randomBytes(16);
    const auto b = vaultcrypto::randomBytes(16);
    // Both must hold a value before they are dereferenced below.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 16);
    EXPECT_NE(*a, *b);
    // A negative length yields no value, not an empty array.
    EXPECT_FALSE(vaultcrypto::randomBytes(-1));
}
