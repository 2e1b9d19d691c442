#include "Velmoras/vault/engine/DocumentProtectionChunkCipher.h"

#include "Velmoras/vault/engine/DocumentProtectionFileHeader.h"
#include "Velmoras/vault/engine/VaultCrypto.h"
#include "tests/vault/VaultTestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

namespace {

const QByteArray salt16 = QByteArray::fromHex("a0a1a2a3a4a5a6a7a8a9aaabacadaeaf");
const QByteArray master32 = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");

quint32 be32(const QByteArray& bytes, qsizetype at) {
    return (quint32(quint8(bytes[at])) << 24) | (quint32(quint8(bytes[at + 1])) << 16) |
           (quint32(quint8(bytes[at + 2])) << 8) | quint32(quint8(bytes[at + 3]));
}

QByteArray be32Bytes(quint32 v) {
    QByteArray out(4, '\0');
    out[0] = char(v >> 24);
    out[1] = char(v >> 16);
    out[2] = char(v >> 8);
    out[3] = char(v);
    return out;
}

// The record lengths of an encrypted file, walked independently of the engine.
QList<quint32> recordLengths(const QByteArray& file, qsizetype headerLength) {
    QList<quint32> lengths;
    qsizetype at = headerLength;
    while (at + 4 <= file.size()) {
        const quint32 length = be32(file, at);
        lengths.append(length);
        at += 4 + length;
        if (length == 0) break;
    }
    return lengths;
}

// A record sealed with a chosen nonce, as the format lays it out.
QByteArray recordWithNonce(const SecretBytes& fileKey, const QByteArray& nonce, const QByteArray& plain) {
    vaultcrypto::AesGcm cipher(fileKey);
    QByteArray ct(plain.size(), '\0');
    QByteArray tag(16, '\0');
    const auto* n = reinterpret_cast<const unsigned char*>(nonce.constData());
    const auto* p = reinterpret_cast<const unsigned char*>(plain.constData());
    EXPECT_TRUE(cipher.seal(n, 12, nullptr, 0, p, std::size_t(plain.size()), reinterpret_cast<unsigned char*>(ct.data()),
                            reinterpret_cast<unsigned char*>(tag.data()), 16));
    return be32Bytes(quint32(plain.size() + 28)) + nonce + ct + tag;
}

class ChunkCipherTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    SecretBytes fileKey = deriveDocumentProtectionFileKey(keyOf(master32), salt16);
    QByteArray header = encodeDocumentProtectionFileHeader(u"plain.bin"_s, salt16, 240000, 1048576);

    QString path(const QString& name) const { return dir.filePath(name); }

    DocumentProtectionChunkResult encrypt(const QByteArray& plain, const QString& out = u"out.vlmrcrypt"_s) {
        writeAll(path(u"plain.bin"_s), plain);
        return encryptDocumentProtectionChunks(path(out), path(u"plain.bin"_s), fileKey, header);
    }
    DocumentProtectionChunkResult decryptBytes(const QByteArray& encrypted, const SecretBytes& key) {
        writeAll(path(u"in.vlmrcrypt"_s), encrypted);
        return decryptDocumentProtectionChunks(path(u"back.bin"_s), path(u"in.vlmrcrypt"_s), header.size(), key);
    }
};

}  // namespace

TEST_F(ChunkCipherTest, FileKeyIsTheDigestOfMasterKeyAndSalt) {
    const QByteArray expected = QCryptographicHash::hash(QByteArray(master32 + salt16), QCryptographicHash::Sha256);
    EXPECT_EQ(fileKey.toByteArray(), expected);
}

struct SizeCase {
    const char* name;
    qsizetype size;
    QList<quint32> records;  // expected lengths, end marker included
};

class ChunkRoundTripTest : public ChunkCipherTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ChunkRoundTripTest, LaysOutRecordsAndDecryptsByteExact) {
    const SizeCase& c = GetParam();
    const QByteArray plain = patternBytes(c.size, 7);
    const auto encrypted = encrypt(plain);
    ASSERT_TRUE(encrypted.ok()) << encrypted.error().message.toStdString();
    const QByteArray digest = QCryptographicHash::hash(plain, QCryptographicHash::Sha256);
    EXPECT_EQ(encrypted.value().length, c.size);
    EXPECT_EQ(encrypted.value().sha256, digest);

    const QByteArray file = readAll(path(u"out.vlmrcrypt"_s));
    EXPECT_TRUE(file.startsWith(header));
    EXPECT_EQ(recordLengths(file, header.size()), c.records);
    qint64 chunks = c.records.size() - 1;
    EXPECT_EQ(file.size(), header.size() + c.size + 32 * chunks + 4);

    const auto decrypted = decryptDocumentProtectionChunks(path(u"back.bin"_s), path(u"out.vlmrcrypt"_s), header.size(), fileKey);
    ASSERT_TRUE(decrypted.ok()) << decrypted.error().message.toStdString();
    EXPECT_EQ(readAll(path(u"back.bin"_s)), plain);
    EXPECT_EQ(decrypted.value().sha256, digest);
    EXPECT_EQ(decrypted.value().length, c.size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChunkRoundTripTest,
                         ::testing::Values(SizeCase{"empty", 0, {0}}, SizeCase{"oneByte", 1, {29, 0}},
                                           SizeCase{"exactChunk", 1048576, {1048604, 0}},
                                           SizeCase{"chunkPlusOne", 1048577, {1048604, 29, 0}},
                                           SizeCase{"threeChunksAndSome", 3 * 1048576 + 5,
                                                    {1048604, 1048604, 1048604, 33, 0}},
                                           // Several batches of chunks worked side by side.
                                           SizeCase{"eightChunks", 8 * 1048576,
                                                    {1048604, 1048604, 1048604, 1048604, 1048604, 1048604, 1048604,
                                                     1048604, 0}},
                                           SizeCase{"nineChunksAndSome", 9 * 1048576 + 7,
                                                    {1048604, 1048604, 1048604, 1048604, 1048604, 1048604, 1048604,
                                                     1048604, 1048604, 35, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChunkCipherTest, ReadsAHandBuiltFileWithChosenNoncesByteExact) {
    const QByteArray first = patternBytes(1048576, 3);
    const QByteArray second = QByteArray("tail of the file");
    const QByteArray golden = header + recordWithNonce(fileKey, QByteArray(12, '\x01'), first) +
                              recordWithNonce(fileKey, QByteArray(12, '\x02'), second) + QByteArray(4, '\0');
    const auto decrypted = decryptBytes(golden, fileKey);
    ASSERT_TRUE(decrypted.ok()) << decrypted.error().message.toStdString();
    EXPECT_EQ(readAll(path(u"back.bin"_s)), first + second);
}

TEST_F(ChunkCipherTest, EncryptingTwiceGivesFreshRecordsOfTheSameLengths) {
    const QByteArray plain = patternBytes(5000);
    ASSERT_TRUE(encrypt(plain, u"a"_s).ok());
    ASSERT_TRUE(encrypt(plain, u"b"_s).ok());
    const QByteArray a = readAll(path(u"a"_s)), b = readAll(path(u"b"_s));
    EXPECT_EQ(a.size(), b.size());
    EXPECT_NE(a, b);
}

struct TamperCase {
    const char* name;
    std::function<QByteArray(const QByteArray& file, qsizetype headerLength)> tamper;
    QString domain;
    int code;
};

class ChunkTamperTest : public ChunkCipherTest, public ::testing::WithParamInterface<TamperCase> {};

// Two records ("first" a full chunk, "second" 100 bytes) and the end marker.
TEST_P(ChunkTamperTest, IsRefused) {
    const QByteArray plain = patternBytes(1048576 + 100, 5);
    ASSERT_TRUE(encrypt(plain).ok());
    const QByteArray file = readAll(path(u"out.vlmrcrypt"_s));
    const auto result = decryptBytes(GetParam().tamper(file, header.size()), fileKey);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().domain, GetParam().domain);
    EXPECT_EQ(result.error().code, GetParam().code);
}

namespace {
const QString vaultDomain = DocumentProtectionError::vaultDomain;
const QString cipherDomain = DocumentProtectionError::cipherDomain;
constexpr qsizetype firstRecord = 4 + 1048604;
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Tampering, ChunkTamperTest,
    ::testing::Values(
        TamperCase{"endMarkerMissing", [](const QByteArray& f, qsizetype) -> QByteArray { return f.left(f.size() - 4); }, vaultDomain, 1007},
        TamperCase{"endMarkerCut", [](const QByteArray& f, qsizetype) -> QByteArray { return f.left(f.size() - 2); }, vaultDomain, 1007},
        TamperCase{"recordCut", [](const QByteArray& f, qsizetype h) -> QByteArray { return f.left(h + 4 + 1000); }, vaultDomain, 1008},
        TamperCase{"bytesAfterEndMarker", [](const QByteArray& f, qsizetype) -> QByteArray { return f + QByteArray("x"); }, vaultDomain, 1030},
        TamperCase{"secondEndMarker", [](const QByteArray& f, qsizetype) -> QByteArray { return f + QByteArray(4, '\0'); }, vaultDomain, 1030},
        TamperCase{"lengthBeyondAFullChunk",
                   [](const QByteArray& f, qsizetype h) -> QByteArray { return f.left(h) + be32Bytes(0x7FFFFFFF) + f.mid(h + 4); },
                   vaultDomain, 1008},
        TamperCase{"lengthBelowNonceAndTag",
                   [](const QByteArray& f, qsizetype h) -> QByteArray {
                       return f.left(h) + be32Bytes(20) + QByteArray(20, 'z') + QByteArray(4, '\0');
                   },
                   cipherDomain, 2},
        TamperCase{"flippedCiphertextByte",
                   [](const QByteArray& f, qsizetype h) -> QByteArray {
                       QByteArray t = f;
                       t[h + 4 + 12 + 500] = char(t[h + 4 + 12 + 500] ^ 0x80);
                       return t;
                   },
                   cipherDomain, 1},
        TamperCase{"flippedTagByte",
                   [](const QByteArray& f, qsizetype h) -> QByteArray {
                       QByteArray t = f;
                       t[h + firstRecord - 1] = char(t[h + firstRecord - 1] ^ 0x01);
                       return t;
                   },
                   cipherDomain, 1},
        TamperCase{"headerLongerThanFile", [](const QByteArray& f, qsizetype h) -> QByteArray { return f.left(h - 3); }, vaultDomain, 1007}),
    [](const auto& info) { return std::string(info.param.name); });

// The records are opened side by side: when one fails, what was written for the records after it
// must not stay in the output, only the plaintext of the records before it.
TEST_F(ChunkCipherTest, AFailedRecordLeavesOnlyThePlaintextBeforeIt) {
    const QByteArray plain = patternBytes(3 * 1048576 + 100, 11);
    ASSERT_TRUE(encrypt(plain).ok());
    QByteArray file = readAll(path(u"out.vlmrcrypt"_s));
    const qsizetype second = header.size() + firstRecord;
    file[second + 4 + 12 + 7] = char(file[second + 4 + 12 + 7] ^ 0x40);
    const auto result = decryptBytes(file, fileKey);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().domain, DocumentProtectionError::cipherDomain);
    EXPECT_EQ(result.error().code, 1);
    EXPECT_EQ(readAll(path(u"back.bin"_s)), plain.left(1048576));
}

// Records are not bound to their place, so a swap or a dropped record still decrypts: the
// plaintext digest recorded at encryption is what tells them apart.
TEST_F(ChunkCipherTest, ReorderedOrDroppedRecordsChangeThePlaintextDigest) {
    const QByteArray plain = patternBytes(2 * 1048576 + 100, 9);
    const auto encrypted = encrypt(plain);
    ASSERT_TRUE(encrypted.ok());
    const QByteArray f = readAll(path(u"out.vlmrcrypt"_s));
    const qsizetype h = header.size();
    const QByteArray r1 = f.mid(h, firstRecord), r2 = f.mid(h + firstRecord, firstRecord);
    const QByteArray rest = f.mid(h + 2 * firstRecord);
    const QList<QByteArray> variants{f.left(h) + r2 + r1 + rest, f.left(h) + r1 + rest, f.left(h) + r1 + r1 + rest};
    for (const QByteArray& variant : variants) {
        const auto decrypted = decryptBytes(variant, fileKey);
        ASSERT_TRUE(decrypted.ok());
        EXPECT_NE(decrypted.value().sha256, encrypted.value().sha256);
    }
}

TEST_F(ChunkCipherTest, AnotherSaltsKeyFailsAtTheFirstRecord) {
    ASSERT_TRUE(encrypt(patternBytes(300)).ok());
    const SecretBytes otherKey = deriveDocumentProtectionFileKey(keyOf(master32), QByteArray(16, '\x55'));
    const auto result = decryptBytes(readAll(path(u"out.vlmrcrypt"_s)), otherKey);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().domain, DocumentProtectionError::cipherDomain);
}

TEST_F(ChunkCipherTest, OutputIsPrivateReplacesAnOldFileAndNeverFollowsALink) {
    const QString victim = path(u"victim.txt"_s);
    ASSERT_TRUE(writeAll(victim, "keep me"));
    ASSERT_TRUE(QDir().mkpath(path(u"nested"_s)));
    ASSERT_TRUE(QFile::link(victim, path(u"nested/out.vlmrcrypt"_s)));
    ASSERT_TRUE(encrypt(patternBytes(10), u"nested/out.vlmrcrypt"_s).ok());
    EXPECT_EQ(readAll(victim), QByteArray("keep me"));
    const QFileInfo out(path(u"nested/out.vlmrcrypt"_s));
    EXPECT_FALSE(out.isSymLink());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(out.filePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A folder in the output's place is an error, never removed.
    ASSERT_TRUE(QDir().mkpath(path(u"folder.vlmrcrypt/inside"_s)));
    EXPECT_FALSE(encrypt(patternBytes(10), u"folder.vlmrcrypt"_s).ok());
    EXPECT_TRUE(QFileInfo::exists(path(u"folder.vlmrcrypt/inside"_s)));
}

TEST_F(ChunkCipherTest, InputReachedThroughALinkOrMissingIsRefused) {
    ASSERT_TRUE(writeAll(path(u"real.bin"_s), "secret"));
    ASSERT_TRUE(QFile::link(path(u"real.bin"_s), path(u"link.bin"_s)));
    for (const QString& input : {path(u"link.bin"_s), path(u"missing.bin"_s), dir.path()}) {
        const auto result = encryptDocumentProtectionChunks(path(u"o"_s), input, fileKey, header);
        ASSERT_FALSE(result.ok());
        EXPECT_TRUE(result.error().is(1004));
    }
    const auto decrypted = decryptDocumentProtectionChunks(path(u"o2"_s), path(u"link.bin"_s), header.size(), fileKey);
    ASSERT_FALSE(decrypted.ok());
    EXPECT_TRUE(decrypted.error().is(1006));
}

TEST_F(ChunkCipherTest, ProgressRisesToOneAndCancellationStopsBetweenChunks) {
    writeAll(path(u"plain.bin"_s), patternBytes(9 * 1048576));
    QList<double> fractions;
    DocumentProtectionChunkOptions options;
    options.progress = [&](double f) { fractions.append(f); };
    ASSERT_TRUE(encryptDocumentProtectionChunks(path(u"o"_s), path(u"plain.bin"_s), fileKey, header, options).ok());
    ASSERT_EQ(fractions.size(), 10);
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    EXPECT_DOUBLE_EQ(fractions.back(), 1.0);

    fractions.clear();
    writeAll(path(u"empty.bin"_s), {});
    ASSERT_TRUE(encryptDocumentProtectionChunks(path(u"e"_s), path(u"empty.bin"_s), fileKey, header, options).ok());
    EXPECT_EQ(fractions, QList<double>{1.0});

    std::atomic<bool> cancelled{false};
    options.cancelled = &cancelled;
    options.progress = [&](double) { cancelled = true; };
    const auto result = encryptDocumentProtectionChunks(path(u"c"_s), path(u"plain.bin"_s), fileKey, header, options);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().isCancellation());
}
