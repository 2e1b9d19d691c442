/*
 * Checks the key routines of document protection from outside: backup keys and hex text, the rule
 * for new passwords, key derivation, and the JSON envelope that seals the master key under a
 * password or backup key. The envelope tests make a round trip: a new master key is wrapped with a
 * secret, encoded and opened again, or one input is changed and the opening must be refused. Two
 * parameterised suites hold the tables of passwords and of spoiled envelopes. Each test makes its
 * own keys, so the order of the tests does not matter.
 */
#include "Velmoras/vault/engine/DocumentProtectionKeys.h"

#include "Velmoras/vault/engine/VaultCrypto.h"
#include "tests/vault/VaultTestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

namespace {
// The lowest count an envelope may have and still open: keeps these tests quick.
constexpr qint64 quickIterations = documentProtectionMinimumOpenIterations;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. If wrapping fails,
// the empty result spares the dereference of an empty optional and the caller's own checks go on
// from there.
QByteArray sealedJson(const SecretBytes& master, const QString& secret, qint64 iterations = quickIterations) {
    const auto envelope = wrapDocumentProtectionMasterKey(master, secret, iterations);
    EXPECT_TRUE(envelope);
    return envelope ? encodeDocumentProtectionRecord(*envelope) : QByteArray();
}
}  // namespace

TEST(DocumentProtectionKeysTest, BackupKeyIsEightGroupsOfFiveUpperCaseHexDigits) {
    const auto a = generateDocumentProtectionBackupKey();
    const auto b = generateDocumentProtectionBackupKey();
    ASSERT_TRUE(a && b);
    // Eight groups of 5 digits make 40, and the 7 hyphens between them bring the length to 47.
    EXPECT_EQ(a->size(), 47);
    EXPECT_TRUE(QRegularExpression(u"^([0-9A-F]{5}-){7}[0-9A-F]{5}$"_s).match(*a).hasMatch()) << a->toStdString();
    // Positions count from 1, hence the subtraction: the first hyphen is character 6, at index 5,
    // and one follows every six characters after that.
    for (int position : {6, 12, 18, 24, 30, 36, 42}) EXPECT_EQ(a->at(position - 1), u'-');
    // With 40 random hex digits, or 160 bits, two equal keys would in practice mean that the
    // generator repeats itself.
    EXPECT_NE(*a, *b);
}

TEST(DocumentProtectionKeysTest, HexRoutinesPadAndChooseTheirCase) {
    // Bytes 00 and 0a show that the leading zero is kept, ff and 0a that the letters take the
    // right case.
    const QByteArray bytes = QByteArray::fromHex("00ff0a");
    EXPECT_EQ(uppercaseHexByteStrings(bytes), (QStringList{u"00"_s, u"FF"_s, u"0A"_s}));
    EXPECT_EQ(lowercaseHexByteStrings(bytes), (QStringList{u"00"_s, u"ff"_s, u"0a"_s}));
}

struct PasswordCase {
    const char* name;
    QString typed;
    bool accepted;
};

class NewPasswordRuleTest : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(NewPasswordRuleTest, CountsUserPerceivedCharactersAfterTrimming) {
    // Trimming is a separate step that comes before the rule, so the rule sees "abcdefg" for the
    // padded entry and an empty text for the one of blanks alone.
    const QString trimmed = trimmedDocumentProtectionSecret(GetParam().typed);
    EXPECT_EQ(isAcceptableNewDocumentProtectionPassword(trimmed), GetParam().accepted);
}

// The limit of 8 applies to characters as a reader sees them, not to UTF-16 units. Seven
// decomposed pairs are 14 units but 7 characters, so they are refused; six letters and the emoji
// with its modifier are 10 units but again 7 characters. The case names become part of the test
// names, so they must be unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Passwords, NewPasswordRuleTest,
    ::testing::Values(PasswordCase{"sevenCharacters", u"abcdefg"_s, false},
                      PasswordCase{"eightCharacters", u"abcdefgh"_s, true},
                      PasswordCase{"sevenWithSurroundingBlanks", u"  abcdefg \n"_s, false},
                      PasswordCase{"innerSpaceCounts", u"abc defg"_s, true},
                      // e + combining acute accent: two code points, one character.
                      PasswordCase{"decomposedAccentsCountOnce", QString(7, u'a') + u"e\u0301"_s, true},
                      PasswordCase{"sevenDecomposedPairs", u"e\u0301"_s.repeated(7), false},
                      PasswordCase{"emojiCountOnce", u"abcdef"_s + QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"), false},
                      PasswordCase{"empty", u"   "_s, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentProtectionKeysTest, DerivationUsesTheExactUtf8BytesAndBoundsTheCount) {
    const QByteArray salt = QByteArray(16, 's');
    const auto plain = deriveDocumentProtectionKey(u"pass word"_s, salt, 1000, 32);
    // Differs by the trailing blank alone: derivation does not trim, so a caller that wants
    // trimmed secrets must do that first, both when sealing and when opening.
    const auto spaced = deriveDocumentProtectionKey(u"pass word "_s, salt, 1000, 32);
    ASSERT_TRUE(plain && spaced);
    EXPECT_FALSE(*plain == *spaced);
    QByteArray expected(32, '\0');
    const QByteArray utf8 = u"pass word"_s.toUtf8();
    // Recomputes the key with the bare PBKDF2 routine over the same UTF-8 bytes, 16 byte salt and
    // 1000 rounds, so any extra treatment of the password inside the derivation would show as a
    // difference.
    ASSERT_TRUE(vaultcrypto::pbkdf2HmacSha256(utf8.constData(), std::size_t(utf8.size()), salt.constData(), 16, 1000,
                                              reinterpret_cast<unsigned char*>(expected.data()), 32));
    EXPECT_EQ(plain->toByteArray(), expected);

    // Counts below 1 are used as 1; above 32 bits nothing is derived.
    EXPECT_TRUE(*deriveDocumentProtectionKey(u"x"_s, salt, 0, 32) == *deriveDocumentProtectionKey(u"x"_s, salt, 1, 32));
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold; cut down to 32 bits it
    // would turn into 0.
    EXPECT_FALSE(deriveDocumentProtectionKey(u"x"_s, salt, 4294967296LL, 32));
}

TEST(DocumentProtectionKeysTest, EnvelopeOpensOnlyWithTheExactSecret) {
    const SecretBytes master = *generateDocumentProtectionMasterKey();
    const QString backupKey = *generateDocumentProtectionBackupKey();
    const QByteArray envelope = sealedJson(master, backupKey);
    const QJsonObject object = QJsonDocument::fromJson(envelope).object();
    // These are lengths of Base64 text, which uses 4 characters for every 3 bytes or part of them:
    // 24 characters hold 16 to 18 bytes, 80 hold 58 to 60. A change of the salt or box size beyond
    // that shows here.
    EXPECT_EQ(object.value(u"salt").toString().size(), 24);
    EXPECT_EQ(object.value(u"sealedCombined").toString().size(), 80);

    const auto opened = openDocumentProtectionEnvelope(envelope, backupKey);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(*opened == master);
    // A backup key is not normalised on opening: other letter case or missing hyphens make it a
    // different secret.
    EXPECT_FALSE(openDocumentProtectionEnvelope(envelope, backupKey.toLower()));
    EXPECT_FALSE(openDocumentProtectionEnvelope(envelope, QString(backupKey).remove(u'-')));
    EXPECT_FALSE(openDocumentProtectionEnvelope(envelope, u"wrong password"_s));
}

TEST(DocumentProtectionKeysTest, TwoSealingsDifferButOpenToTheSameKey) {
    const SecretBytes master = *generateDocumentProtectionMasterKey();
    const QByteArray a = sealedJson(master, u"correct horse"_s), b = sealedJson(master, u"correct horse"_s);
    // Master key, secret and count are the same, so the difference can come only from fresh random
    // input in each sealing.
    EXPECT_NE(a, b);
    EXPECT_TRUE(*openDocumentProtectionEnvelope(a, u"correct horse"_s) == *openDocumentProtectionEnvelope(b, u"correct horse"_s));
}

TEST(DocumentProtectionKeysTest, NewEnvelopesUseTheStrongCountAndWeakOnesAskForResealing) {
    const SecretBytes master = *generateDocumentProtectionMasterKey();
    // Leaving out the count takes the default, which is the strong one; other tests pass a low
    // count just to save time.
    const auto sealed = wrapDocumentProtectionMasterKey(master, u"pw"_s);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed->iterations, 600000);
    EXPECT_FALSE(documentProtectionEnvelopeNeedsReseal(encodeDocumentProtectionRecord(*sealed)));
    EXPECT_TRUE(documentProtectionEnvelopeNeedsReseal(sealedJson(master, u"pw"_s, 240000)));
}

// The builder takes the envelope by value, so each case spoils its own copy of a good one and
// returns the bytes as they would be stored.
struct EnvelopeCase {
    const char* name;
    std::function<QByteArray(DocumentProtectionWrappedMasterKey)> build;
};

class EnvelopeRefusalTest : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(EnvelopeRefusalTest, DoesNotOpen) {
    const SecretBytes master = *generateDocumentProtectionMasterKey();
    const auto envelope = wrapDocumentProtectionMasterKey(master, u"secret pw"_s, quickIterations);
    ASSERT_TRUE(envelope);
    // The secret is the right one, so the refusal has to come from what the builder changed.
    EXPECT_FALSE(openDocumentProtectionEnvelope(GetParam().build(*envelope), u"secret pw"_s));
}

// The count cases sit at the edges: one below the floor, 10000001 above the ceiling, and 2 to the
// power of 32, which would become 0 in 32 bits. One flipped bit in the salt derives another key,
// and one in the box breaks its integrity check.
INSTANTIATE_TEST_SUITE_P(
    Envelopes, EnvelopeRefusalTest,
    ::testing::Values(
        EnvelopeCase{"countBelowTheFloor",
                     [](DocumentProtectionWrappedMasterKey e) -> QByteArray { e.iterations = quickIterations - 1; return encodeDocumentProtectionRecord(e); }},
        EnvelopeCase{"countZero", [](DocumentProtectionWrappedMasterKey e) -> QByteArray { e.iterations = 0; return encodeDocumentProtectionRecord(e); }},
        EnvelopeCase{"countAboveTheCeiling",
                     [](DocumentProtectionWrappedMasterKey e) -> QByteArray { e.iterations = 10000001; return encodeDocumentProtectionRecord(e); }},
        EnvelopeCase{"countAbove32Bits",
                     [](DocumentProtectionWrappedMasterKey e) -> QByteArray { e.iterations = 4294967296LL; return encodeDocumentProtectionRecord(e); }},
        EnvelopeCase{"boxOf27Bytes",
                     [](DocumentProtectionWrappedMasterKey e) -> QByteArray { e.sealedCombined = e.sealedCombined.left(27); return encodeDocumentProtectionRecord(e); }},
        EnvelopeCase{"alteredSalt",
                     [](DocumentProtectionWrappedMasterKey e) -> QByteArray { e.salt[0] = char(e.salt[0] ^ 1); return encodeDocumentProtectionRecord(e); }},
        EnvelopeCase{"alteredBox",
                     [](DocumentProtectionWrappedMasterKey e) -> QByteArray { e.sealedCombined[20] = char(e.sealedCombined[20] ^ 1); return encodeDocumentProtectionRecord(e); }},
        EnvelopeCase{"notJson", [](DocumentProtectionWrappedMasterKey) -> QByteArray { return QByteArray("{oops"); }},
        EnvelopeCase{"noIterations",
                     [](DocumentProtectionWrappedMasterKey e) -> QByteArray {
                         // Put together by hand so that salt and box stay correct and only the
                         // count is absent; a missing count must not be replaced by a default.
                         return QByteArray("{\"salt\":\"") + e.salt.toBase64() + "\",\"sealedCombined\":\"" +
                                e.sealedCombined.toBase64() + "\"}";
                     }}),
    [](const auto& info) { return std::string(info.param.name); });
