#include "Velmoras/vault/engine/DocumentProtectionChunkCipher.h"

#include "Velmoras/vault/engine/DocumentProtectionFileHeader.h"
#include "Velmoras/vault/engine/VaultCrypto.h"
#include "tests/vault/VaultTestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <mutex>
#include <map>

#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/statfs.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// How a stream writes its output: plainly, through a shared mapping of it (forced on, whatever the
// file system of the temporary folder), or as the system decides for a file on a memory file
// system, where the mapping's pages can be large ones.
enum class WritePath { plain, mapped, memory };

DocumentProtectionOutputMapping forcedMapping(WritePath path) {
    DocumentProtectionOutputMapping calls;
    if (path != WritePath::memory) calls.wanted = [path](int) { return path == WritePath::mapped; };
    return calls;
}

std::string writePathName(WritePath path) {
    switch (path) {
    case WritePath::plain: return "plainWrites";
    case WritePath::mapped: return "mapped";
    case WritePath::memory: return "inMemory";
    }
    return {};
}

constexpr const char* noMemoryFolder = "no tmpfs at /dev/shm";

bool isMemoryFolder(const QString& path) {
    struct statfs fs {};
    return ::statfs(QFile::encodeName(path).constData(), &fs) == 0 && fs.f_type == TMPFS_MAGIC;
}

// The large-page size the system backs memory files with, 0 when none.
qint64 largePageSize() {
    QFile file(u"/sys/kernel/mm/transparent_hugepage/hpage_pmd_size"_s);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
}

class ChunkCipherTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    SecretBytes fileKey = deriveDocumentProtectionFileKey(keyOf(master32), salt16);
    QByteArray header = encodeDocumentProtectionFileHeader(u"plain.bin"_s, salt16, 240000, 1048576);

    std::unique_ptr<QTemporaryDir> memory;

    QString path(const QString& name) const { return memory ? memory->filePath(name) : dir.filePath(name); }

    // Moves the test's files to a memory file system; false when there is none.
    bool useMemoryFolder() {
        if (!isMemoryFolder(u"/dev/shm"_s)) return false;
        memory = std::make_unique<QTemporaryDir>(u"/dev/shm/velmoras-chunks-XXXXXX"_s);
        return memory->isValid();
    }
    bool placeFor(WritePath path) { return path != WritePath::memory || useMemoryFolder(); }

    DocumentProtectionChunkResult encrypt(const QByteArray& plain, const QString& out = u"out.vlmrcrypt"_s) {
        writeAll(path(u"plain.bin"_s), plain);
        return encryptDocumentProtectionChunks(path(out), path(u"plain.bin"_s), fileKey, header);
    }
    DocumentProtectionChunkResult decryptBytes(const QByteArray& encrypted, const SecretBytes& key,
                                               const DocumentProtectionChunkOptions& options = {}) {
        writeAll(path(u"in.vlmrcrypt"_s), encrypted);
        return decryptDocumentProtectionChunks(path(u"back.bin"_s), path(u"in.vlmrcrypt"_s), header.size(), key, options);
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

class ChunkRoundTripTest : public ChunkCipherTest,
                           public ::testing::WithParamInterface<std::tuple<SizeCase, WritePath>> {};

TEST_P(ChunkRoundTripTest, LaysOutRecordsAndDecryptsByteExact) {
    const SizeCase& c = std::get<0>(GetParam());
    if (!placeFor(std::get<1>(GetParam()))) GTEST_SKIP() << noMemoryFolder;
    const DocumentProtectionOutputMapping mapping = forcedMapping(std::get<1>(GetParam()));
    DocumentProtectionChunkOptions options;
    options.outputMapping = &mapping;
    const QByteArray plain = patternBytes(c.size, 7);
    writeAll(path(u"plain.bin"_s), plain);
    const auto encrypted = encryptDocumentProtectionChunks(path(u"out.vlmrcrypt"_s), path(u"plain.bin"_s), fileKey, header, options);
    ASSERT_TRUE(encrypted.ok()) << encrypted.error().message.toStdString();
    const QByteArray digest = QCryptographicHash::hash(plain, QCryptographicHash::Sha256);
    EXPECT_EQ(encrypted.value().length, c.size);
    EXPECT_EQ(encrypted.value().sha256, digest);

    const QByteArray file = readAll(path(u"out.vlmrcrypt"_s));
    EXPECT_TRUE(file.startsWith(header));
    EXPECT_EQ(recordLengths(file, header.size()), c.records);
    qint64 chunks = c.records.size() - 1;
    EXPECT_EQ(file.size(), header.size() + c.size + 32 * chunks + 4);

    const auto decrypted =
        decryptDocumentProtectionChunks(path(u"back.bin"_s), path(u"out.vlmrcrypt"_s), header.size(), fileKey, options);
    ASSERT_TRUE(decrypted.ok()) << decrypted.error().message.toStdString();
    EXPECT_EQ(readAll(path(u"back.bin"_s)), plain);
    EXPECT_EQ(decrypted.value().sha256, digest);
    EXPECT_EQ(decrypted.value().length, c.size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChunkRoundTripTest,
                         ::testing::Combine(::testing::Values(SizeCase{"empty", 0, {0}}, SizeCase{"oneByte", 1, {29, 0}},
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
                                            ::testing::Values(WritePath::plain, WritePath::mapped, WritePath::memory)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + writePathName(std::get<1>(info.param));
                         });

TEST_F(ChunkCipherTest, ReadsAHandBuiltFileWithChosenNoncesByteExact) {
    const QByteArray first = patternBytes(1048576, 3);
    const QByteArray second = QByteArray("tail of the file");
    const QByteArray golden = header + recordWithNonce(fileKey, QByteArray(12, '\x01'), first) +
                              recordWithNonce(fileKey, QByteArray(12, '\x02'), second) + QByteArray(4, '\0');
    const auto decrypted = decryptBytes(golden, fileKey);
    ASSERT_TRUE(decrypted.ok()) << decrypted.error().message.toStdString();
    EXPECT_EQ(readAll(path(u"back.bin"_s)), first + second);
}

// A whole encrypted file as the format lays it out, made by another AES-GCM implementation: the
// master key 00..1f, salt a0..af, name "note.txt", one record under the nonce 0f1e2d3c4b5a69788796a5b4.
// Files written before any change of the engine must keep opening, and new ones must be laid out
// the same way.
const QByteArray pinnedFile = QByteArray::fromHex(
    "564c4d523101100003a980001000000008a0a1a2a3a4a5a6a7a8a9aaabacadaeaf6e6f74652e747874000000430f1e2d"
    "3c4b5a69788796a5b4561d5f48a3c4497266d405cc673b081108a7593e00f53787fa30e0ec7cef50bfc06b9f49bb2f6e"
    "76d21410b4f97a7e0f7f9d31f9b7b4fd00000000");
const QByteArray pinnedPlain = QByteArrayLiteral("Pinned vault record: keep these bytes.\n");

// The file rebuilt from the plaintext and the nonces the file itself carries, record by record
// (1 MiB chunks, in order): equal to the file exactly when every record is where an in-order
// writer puts it and holds what it must.
QByteArray rebuiltFromNonces(const QByteArray& file, const QByteArray& header, const SecretBytes& key, const QByteArray& plain) {
    QByteArray out = header;
    qsizetype at = header.size();
    qsizetype consumed = 0;
    while (at + 4 <= file.size()) {
        const quint32 length = be32(file, at);
        if (length == 0) break;
        if (length < 28 || at + 4 + qsizetype(length) > file.size()) return {};
        const QByteArray nonce = file.mid(at + 4, 12);
        out += recordWithNonce(key, nonce, plain.mid(consumed, qsizetype(length) - 28));
        consumed += qsizetype(length) - 28;
        at += 4 + qsizetype(length);
    }
    if (consumed != plain.size()) return {};
    return out + QByteArray(4, '\0');
}

TEST_F(ChunkCipherTest, APinnedFileOpensAndNewFilesAreLaidOutTheSameWay) {
    const SecretBytes key = deriveDocumentProtectionFileKey(keyOf(master32), salt16);
    EXPECT_EQ(key.toByteArray().toHex(), QByteArray("8c38eba5f798f9c94910d96a045f1abddd58dff24f48e6b0c607f6babb55481d"));
    const QByteArray pinnedHeader = encodeDocumentProtectionFileHeader(u"note.txt"_s, salt16, 240000, 1048576);
    ASSERT_EQ(pinnedHeader, pinnedFile.left(41));

    writeAll(path(u"note.txt.vlmrcrypt"_s), pinnedFile);
    const auto parsed = readDocumentProtectionFileHeader(path(u"note.txt.vlmrcrypt"_s));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value().originalFileName, u"note.txt"_s);
    EXPECT_EQ(parsed.value().salt, salt16);
    EXPECT_EQ(parsed.value().storedLength, 41);
    const auto opened = decryptDocumentProtectionChunks(path(u"note.txt"_s), path(u"note.txt.vlmrcrypt"_s), 41, key);
    ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
    EXPECT_EQ(readAll(path(u"note.txt"_s)), pinnedPlain);
    EXPECT_EQ(opened.value().length, pinnedPlain.size());
    EXPECT_EQ(opened.value().sha256, QCryptographicHash::hash(pinnedPlain, QCryptographicHash::Sha256));

    writeAll(path(u"plain.txt"_s), pinnedPlain);
    ASSERT_TRUE(encryptDocumentProtectionChunks(path(u"new.vlmrcrypt"_s), path(u"plain.txt"_s), key, pinnedHeader).ok());
    const QByteArray written = readAll(path(u"new.vlmrcrypt"_s));
    EXPECT_EQ(written.size(), pinnedFile.size());
    EXPECT_EQ(written.left(45), pinnedFile.left(45));  // header and record length
    EXPECT_EQ(rebuiltFromNonces(written, pinnedHeader, key, pinnedPlain), written);
    // The pinned record itself, resealed under its own nonce, is byte for byte what the file holds.
    EXPECT_EQ(rebuiltFromNonces(pinnedFile, pinnedHeader, key, pinnedPlain), pinnedFile);
}

class ChunkLaneLayoutTest : public ChunkCipherTest, public ::testing::WithParamInterface<std::tuple<int, WritePath>> {};

// However many lanes seal or open a stream side by side, and whichever way it is written, the file
// is the one an in-order writer makes, and it opens back to the same bytes.
TEST_P(ChunkLaneLayoutTest, TheFileIsTheInOrderWritersWhateverTheLanes) {
    const auto [lanes, writePath] = GetParam();
    if (!placeFor(writePath)) GTEST_SKIP() << noMemoryFolder;
    const DocumentProtectionOutputMapping mapping = forcedMapping(writePath);
    DocumentProtectionChunkOptions options;
    options.outputMapping = &mapping;
    options.lanes = lanes;
    const QByteArray plain = patternBytes(11 * 1048576 + 333, 11);
    writeAll(path(u"plain.bin"_s), plain);
    const auto sealed = encryptDocumentProtectionChunks(path(u"out.vlmrcrypt"_s), path(u"plain.bin"_s), fileKey, header, options);
    ASSERT_TRUE(sealed.ok()) << sealed.error().message.toStdString();
    EXPECT_EQ(sealed.value().sha256, QCryptographicHash::hash(plain, QCryptographicHash::Sha256));
    const QByteArray file = readAll(path(u"out.vlmrcrypt"_s));
    EXPECT_TRUE(file == rebuiltFromNonces(file, header, fileKey, plain));
    const auto opened =
        decryptDocumentProtectionChunks(path(u"back.bin"_s), path(u"out.vlmrcrypt"_s), header.size(), fileKey, options);
    ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
    EXPECT_TRUE(readAll(path(u"back.bin"_s)) == plain);
    EXPECT_EQ(opened.value().length, plain.size());
}

INSTANTIATE_TEST_SUITE_P(Lanes, ChunkLaneLayoutTest,
                         ::testing::Combine(::testing::Values(1, 3, 8),
                                            ::testing::Values(WritePath::plain, WritePath::mapped, WritePath::memory)),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) + "lanes_" + writePathName(std::get<1>(info.param));
                         });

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

class ChunkTamperTest : public ChunkCipherTest,
                        public ::testing::WithParamInterface<std::tuple<TamperCase, WritePath>> {};

// Two records ("first" a full chunk, "second" 100 bytes) and the end marker.
TEST_P(ChunkTamperTest, IsRefused) {
    const TamperCase& c = std::get<0>(GetParam());
    if (!placeFor(std::get<1>(GetParam()))) GTEST_SKIP() << noMemoryFolder;
    const DocumentProtectionOutputMapping mapping = forcedMapping(std::get<1>(GetParam()));
    DocumentProtectionChunkOptions options;
    options.outputMapping = &mapping;
    const QByteArray plain = patternBytes(1048576 + 100, 5);
    ASSERT_TRUE(encrypt(plain).ok());
    const QByteArray file = readAll(path(u"out.vlmrcrypt"_s));
    const auto result = decryptBytes(c.tamper(file, header.size()), fileKey, options);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().domain, c.domain);
    EXPECT_EQ(result.error().code, c.code);
    // Only whole plaintext of the records before the refused one stays.
    const QByteArray back = readAll(path(u"back.bin"_s));
    EXPECT_TRUE(back.isEmpty() || back == plain.left(1048576) || back == plain) << back.size();
}

namespace {
const QString vaultDomain = DocumentProtectionError::vaultDomain;
const QString cipherDomain = DocumentProtectionError::cipherDomain;
constexpr qsizetype firstRecord = 4 + 1048604;
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Tampering, ChunkTamperTest,
    ::testing::Combine(::testing::Values(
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
                       ::testing::Values(WritePath::plain, WritePath::mapped, WritePath::memory)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + writePathName(std::get<1>(info.param)); });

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

// A mapped output sized in advance is cut back when the stream stops early: an encryption leaves
// its header and whole records only, a decryption the plaintext of the records opened, as plain
// writes in order would. (Left at its planned length, the file would end in a hole of zeros.)
class ChunkMappedOutputTest : public ChunkCipherTest, public ::testing::WithParamInterface<WritePath> {};

TEST_P(ChunkMappedOutputTest, AStreamStoppedOnAMappedOutputKeepsOnlyWhatPrecedesTheStop) {
    if (!placeFor(GetParam())) GTEST_SKIP() << noMemoryFolder;
    const DocumentProtectionOutputMapping mapping = forcedMapping(GetParam());
    const qint64 chunks = 40;  // more than one batch holds, on any machine
    const QByteArray plain = patternBytes(chunks * 1048576, 13);
    writeAll(path(u"plain.bin"_s), plain);
    std::atomic<bool> cancelled{false};
    DocumentProtectionChunkOptions options;
    options.outputMapping = &mapping;
    options.cancelled = &cancelled;
    options.progress = [&](double) { cancelled = true; };

    const auto encrypted = encryptDocumentProtectionChunks(path(u"c.vlmrcrypt"_s), path(u"plain.bin"_s), fileKey, header, options);
    ASSERT_FALSE(encrypted.ok());
    EXPECT_TRUE(encrypted.error().isCancellation());
    const QByteArray file = readAll(path(u"c.vlmrcrypt"_s));
    const QList<quint32> lengths = recordLengths(file, header.size());
    ASSERT_GE(lengths.size(), 1);
    EXPECT_LT(lengths.size(), chunks);
    EXPECT_EQ(lengths, QList<quint32>(lengths.size(), 1048604u));
    EXPECT_EQ(file.size(), header.size() + lengths.size() * firstRecord);

    cancelled = false;
    DocumentProtectionChunkOptions whole;
    ASSERT_TRUE(encryptDocumentProtectionChunks(path(u"w.vlmrcrypt"_s), path(u"plain.bin"_s), fileKey, header, whole).ok());
    const auto decrypted = decryptDocumentProtectionChunks(path(u"back.bin"_s), path(u"w.vlmrcrypt"_s), header.size(), fileKey, options);
    ASSERT_FALSE(decrypted.ok());
    EXPECT_TRUE(decrypted.error().isCancellation());
    const QByteArray back = readAll(path(u"back.bin"_s));
    EXPECT_GT(back.size(), 0);
    EXPECT_LT(back.size(), plain.size());
    EXPECT_EQ(back.size() % 1048576, 0);
    EXPECT_EQ(back, plain.left(back.size()));
}

INSTANTIATE_TEST_SUITE_P(WritePaths, ChunkMappedOutputTest, ::testing::Values(WritePath::mapped, WritePath::memory),
                         [](const auto& info) { return writePathName(info.param); });

// Streams on a mapped output leave nothing mapped past the output's mapping (the rest of the range
// reserved to place it on a large-page boundary): a process encrypting many files would otherwise
// run out of mappings. Checked right after each stream, before anything else could be mapped there.
TEST_P(ChunkMappedOutputTest, StreamsLeaveNoMappingBehind) {
    if (!placeFor(GetParam())) GTEST_SKIP() << noMemoryFolder;
    DocumentProtectionOutputMapping mapping = forcedMapping(GetParam());
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    std::uintptr_t pageAfter = 0;  // the first page past the last mapping made
    mapping.map = [&pageAfter, page](void* at, int fd, std::size_t length) -> void* {
        void* mapped = ::mmap(at, length, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, fd, 0);
        pageAfter = (std::uintptr_t(at) + length + page - 1) & ~(page - 1);
        return mapped;
    };
    const auto stillMapped = [&pageAfter, page] {
        unsigned char resident = 0;
        return pageAfter != 0 && ::mincore(reinterpret_cast<void*>(pageAfter), page, &resident) == 0;
    };
    DocumentProtectionChunkOptions options;
    options.outputMapping = &mapping;
    const QByteArray plain = patternBytes(5 * 1048576 + 3, 23);
    writeAll(path(u"plain.bin"_s), plain);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(encryptDocumentProtectionChunks(path(u"a"_s), path(u"plain.bin"_s), fileKey, header, options).ok());
        EXPECT_FALSE(stillMapped()) << "after encryption " << i;
        ASSERT_TRUE(decryptDocumentProtectionChunks(path(u"b"_s), path(u"a"_s), header.size(), fileKey, options).ok());
        EXPECT_FALSE(stillMapped()) << "after decryption " << i;
    }
    EXPECT_NE(pageAfter, 0u);
    EXPECT_EQ(readAll(path(u"b"_s)), plain);
}

TEST_F(ChunkCipherTest, AFailedRecordOnAMappedOutputLeavesOnlyThePlaintextBeforeIt) {
    const DocumentProtectionOutputMapping mapping = forcedMapping(WritePath::mapped);
    DocumentProtectionChunkOptions options;
    options.outputMapping = &mapping;
    const QByteArray plain = patternBytes(3 * 1048576 + 100, 11);
    ASSERT_TRUE(encrypt(plain).ok());
    QByteArray file = readAll(path(u"out.vlmrcrypt"_s));
    const qsizetype second = header.size() + firstRecord;
    file[second + 4 + 12 + 7] = char(file[second + 4 + 12 + 7] ^ 0x40);
    const auto result = decryptBytes(file, fileKey, options);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, 1);
    EXPECT_EQ(readAll(path(u"back.bin"_s)), plain.left(1048576));
}

namespace {

struct RefusalCase {
    const char* name;
    bool refuseMap;
    int error;
    std::function<bool(qint64 offset)> refuse;
    // Large pages: refused with `collapseError` for the regions `refuseCollapse` picks (by offset).
    int collapseError = 0;
    std::function<bool(qint64 offset)> refuseCollapse = nullptr;
};

// The mapping calls of one stream, each refusal counted: `map` maps for real unless told to refuse,
// `populate` refuses the ranges `refuse` picks (by their offset in the file) with `error`, and
// `collapse` those `refuseCollapse` picks; the others go to the system. Every large-page request
// is checked to cover exactly one aligned region inside the mapping.
struct RefusingMapping {
    explicit RefusingMapping(const RefusalCase& c)
        : refuseMap(c.refuseMap), error(c.error), refuse(c.refuse), collapseError(c.collapseError),
          refuseCollapse(c.refuseCollapse) {}
    bool refuseMap;
    int error;
    std::function<bool(qint64 offset)> refuse;
    int collapseError;
    std::function<bool(qint64 offset)> refuseCollapse;
    std::atomic<int> refusals{0};
    std::atomic<int> largePages{0};
    std::atomic<int> misplacedRequests{0};
    std::mutex mutex;
    std::map<unsigned char*, std::size_t> mappings;  // base → length

    // The offset of `at` in the mapping holding it, and that mapping's length.
    std::pair<qint64, qint64> place(void* at) {
        const std::lock_guard lock(mutex);
        auto it = mappings.upper_bound(static_cast<unsigned char*>(at));
        if (it == mappings.begin()) return {-1, 0};
        --it;
        return {static_cast<unsigned char*>(at) - it->first, qint64(it->second)};
    }

    DocumentProtectionOutputMapping calls() {
        DocumentProtectionOutputMapping calls;
        calls.wanted = [](int) { return true; };
        calls.map = [this](void* at, int fd, std::size_t length) -> void* {
            if (refuseMap) {
                ++refusals;
                errno = ENODEV;
                return MAP_FAILED;
            }
            void* mapped = ::mmap(at, length, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, fd, 0);
            const std::lock_guard lock(mutex);
            if (mapped != MAP_FAILED) mappings[static_cast<unsigned char*>(mapped)] = length;
            return mapped;
        };
        calls.populate = [this](void* at, std::size_t length) -> int {
            const qint64 offset = place(at).first;
            if (offset >= 0 && refuse && refuse(offset)) {
                ++refusals;
                // As on a full disk, where a store there would raise SIGBUS: the pages inside
                // the range (not those it shares with its neighbours) are made read-only, so a
                // store into them brings the test down.
                const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
                const std::uintptr_t from = (std::uintptr_t(at) + page) & ~(page - 1);
                const std::uintptr_t to = (std::uintptr_t(at) + length - page) & ~(page - 1);
                if (to > from) ::mprotect(reinterpret_cast<void*>(from), to - from, PROT_READ);
                errno = error;
                return -1;
            }
            return ::madvise(at, length, MADV_POPULATE_WRITE);
        };
        calls.collapse = [this](void* at, std::size_t length) -> int {
            const auto [offset, mapped] = place(at);
            const qint64 large = largePageSize();
            if (offset < 0 || large <= 0 || qint64(length) != large || offset % large != 0 || offset + large > mapped)
                ++misplacedRequests;
            if (refuseCollapse && refuseCollapse(offset)) {
                ++refusals;
                errno = collapseError;
                return -1;
            }
            const int done = ::madvise(at, length, 25 /* MADV_COLLAPSE */);
            if (done == 0) ++largePages;
            return done;
        };
        return calls;
    }
};

class ChunkMappingRefusalTest : public ChunkCipherTest, public ::testing::WithParamInterface<RefusalCase> {};

}  // namespace

// Where the system will not map the output, make a record's pages or make them large, the records
// go through plain writes or small pages: the same layout, and the same plaintext back.
TEST_P(ChunkMappingRefusalTest, FallsBackWithTheSameFile) {
    const RefusalCase& c = GetParam();
    if (!useMemoryFolder()) GTEST_SKIP() << noMemoryFolder;
    const QByteArray plain = patternBytes(6 * 1048576 + 7, 17);
    writeAll(path(u"plain.bin"_s), plain);
    const QByteArray digest = QCryptographicHash::hash(plain, QCryptographicHash::Sha256);

    RefusingMapping sealing(c);
    const DocumentProtectionOutputMapping sealingCalls = sealing.calls();
    DocumentProtectionChunkOptions options;
    options.outputMapping = &sealingCalls;
    const auto encrypted = encryptDocumentProtectionChunks(path(u"out.vlmrcrypt"_s), path(u"plain.bin"_s), fileKey, header, options);
    ASSERT_TRUE(encrypted.ok()) << encrypted.error().message.toStdString();
    EXPECT_GT(sealing.refusals.load(), 0);
    EXPECT_EQ(sealing.misplacedRequests.load(), 0);
    EXPECT_EQ(encrypted.value().sha256, digest);
    const QByteArray file = readAll(path(u"out.vlmrcrypt"_s));
    EXPECT_TRUE(file.startsWith(header));
    EXPECT_EQ(recordLengths(file, header.size()),
              (QList<quint32>{1048604, 1048604, 1048604, 1048604, 1048604, 1048604, 35, 0}));
    EXPECT_EQ(file.size(), header.size() + plain.size() + 7 * 32 + 4);

    RefusingMapping opening(c);
    const DocumentProtectionOutputMapping openingCalls = opening.calls();
    options.outputMapping = &openingCalls;
    const auto decrypted =
        decryptDocumentProtectionChunks(path(u"back.bin"_s), path(u"out.vlmrcrypt"_s), header.size(), fileKey, options);
    ASSERT_TRUE(decrypted.ok()) << decrypted.error().message.toStdString();
    EXPECT_GT(opening.refusals.load(), 0);
    EXPECT_EQ(opening.misplacedRequests.load(), 0);
    EXPECT_EQ(readAll(path(u"back.bin"_s)), plain);
    EXPECT_EQ(decrypted.value().sha256, digest);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ChunkMappingRefusalTest,
    ::testing::Values(RefusalCase{"mappingRefused", true, 0, nullptr},
                      // A kernel that does not know MADV_POPULATE_WRITE.
                      RefusalCase{"populateUnknown", false, EINVAL, [](qint64) { return true; }},
                      // No room for the pages of every other MiB of the file (a full tmpfs
                      // answers EFAULT where a store would raise SIGBUS).
                      RefusalCase{"everyOtherMebibyteRefused", false, EFAULT, [](qint64 offset) { return (offset >> 20) % 2 == 1; }},
                      // A kernel without MADV_COLLAPSE, or large pages denied.
                      RefusalCase{"largePagesUnknown", false, 0, nullptr, EINVAL, [](qint64) { return true; }},
                      // No large page free for every other region: those stay in small pages.
                      RefusalCase{"everyOtherLargePageRefused", false, 0, nullptr, ENOMEM,
                                  [](qint64 offset) { return (offset / largePageSize()) % 2 == 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the system makes large pages of memory files, the stream's output gets them.
TEST_F(ChunkCipherTest, TheOutputOnAMemoryFileSystemIsMadeOfLargePagesWhereTheSystemAllows) {
    if (!useMemoryFolder()) GTEST_SKIP() << noMemoryFolder;
    const qint64 large = largePageSize();
    if (large <= 0 || large > 32 * 1048576) GTEST_SKIP() << "no large pages of a size worth it";
    // Can the system make one at all here (a file of two large pages, mapped on a boundary)?
    {
        const QString probe = path(u"probe"_s);
        const int fd = ::open(QFile::encodeName(probe).constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 2 * large), 0);
        void* reserved = ::mmap(nullptr, std::size_t(3 * large), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(reserved, MAP_FAILED);
        auto* aligned = reinterpret_cast<unsigned char*>((std::uintptr_t(reserved) + std::uintptr_t(large) - 1) &
                                                         ~(std::uintptr_t(large) - 1));
        ASSERT_EQ(::mmap(aligned, std::size_t(large), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, fd, 0), aligned);
        aligned[0] = 1;
        const bool can = ::madvise(aligned, std::size_t(large), 25 /* MADV_COLLAPSE */) == 0;
        ::munmap(reserved, std::size_t(3 * large));
        ::close(fd);
        QFile::remove(probe);
        if (!can) GTEST_SKIP() << "the system makes no large pages of memory files";
    }
    const QByteArray plain = patternBytes(9 * 1048576 + 7, 19);
    writeAll(path(u"plain.bin"_s), plain);
    RefusingMapping sealing(RefusalCase{"none", false, 0, nullptr});
    const DocumentProtectionOutputMapping sealingCalls = sealing.calls();
    DocumentProtectionChunkOptions options;
    options.outputMapping = &sealingCalls;
    ASSERT_TRUE(encryptDocumentProtectionChunks(path(u"out.vlmrcrypt"_s), path(u"plain.bin"_s), fileKey, header, options).ok());
    // Every region wholly inside the file: its length over the large-page size, rounded down.
    const qint64 encryptedSize = QFileInfo(path(u"out.vlmrcrypt"_s)).size();
    EXPECT_EQ(sealing.largePages.load(), encryptedSize / large);
    EXPECT_EQ(sealing.misplacedRequests.load(), 0);

    RefusingMapping opening(RefusalCase{"none", false, 0, nullptr});
    const DocumentProtectionOutputMapping openingCalls = opening.calls();
    options.outputMapping = &openingCalls;
    ASSERT_TRUE(
        decryptDocumentProtectionChunks(path(u"back.bin"_s), path(u"out.vlmrcrypt"_s), header.size(), fileKey, options).ok());
    // The output is sized for the records after the header: a bound on the plaintext.
    EXPECT_EQ(opening.largePages.load(), (encryptedSize - header.size()) / large);
    EXPECT_EQ(opening.misplacedRequests.load(), 0);
    EXPECT_EQ(readAll(path(u"back.bin"_s)), plain);
}
