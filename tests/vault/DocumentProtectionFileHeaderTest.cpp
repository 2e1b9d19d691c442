/*
 * Pins the header at the start of an encrypted file from both sides: what the encoder writes, byte
 * for byte, and what the parser accepts, corrects or refuses. The fixed part takes 17 bytes: five
 * of magic, one of version, one of salt length, four of iterations, four of chunk size and two of
 * name length, the numbers big-endian; the salt and the name follow. Most parser tests go through
 * parseBytes on memory, while the last one reads real files by path. A field that cannot be read
 * fails with its own code, from 1010 for the magic to 1017 for the name.
 */
#include "Velmoras/vault/engine/DocumentProtectionFileHeader.h"

#include "tests/vault/VaultTestSupport.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

namespace {

// Parses from an in-memory device and reports through position where the parser left it, on
// failure too. The buffer works on a local copy that lives until the result is returned.
Result<DocumentProtectionFileHeader, DocumentProtectionError> parseBytes(const QByteArray& bytes, qint64* position = nullptr) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    auto result = parseDocumentProtectionFileHeader(buffer);
    if (position) *position = buffer.pos();
    return result;
}

// Sixteen different bytes, so a shifted or swapped salt shows in a comparison.
const QByteArray salt16 = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");

}  // namespace

TEST(DocumentProtectionFileHeaderTest, EncodesTheDocumentedLayoutByteForByte) {
    const QByteArray header = encodeDocumentProtectionFileHeader(u"Report.pdf"_s, salt16, 240000, 1048576);
    const QByteArray expected = QByteArray("VLMR1") + QByteArray::fromHex("01" "10" "0003a980" "00100000" "000a") +
                                salt16 + QByteArray("Report.pdf");
    // 17 fixed bytes, 16 of salt and 10 of name make 43. In the expected hex, 240000 is 0003a980,
    // 1048576 is 00100000 and the name length is 000a.
    EXPECT_EQ(header.size(), 43);
    EXPECT_EQ(header.toHex(), expected.toHex());
}

TEST(DocumentProtectionFileHeaderTest, RaisesSmallFieldsAndCutsLongNames) {
    // Iterations start at offset 7 and the chunk size at 11. The encoder raises -5 to 1 and 100 to
    // 1024, which is hex 400.
    const QByteArray raised = encodeDocumentProtectionFileHeader(u"a"_s, salt16, -5, 100);
    EXPECT_EQ(raised.mid(7, 4).toHex(), "00000001");
    EXPECT_EQ(raised.mid(11, 4).toHex(), "00000400");

    // The name length has two bytes, so 65535 (ffff) is the most it can state; the other 4465
    // bytes of this name are dropped.
    const QString longName(70000, u'x');
    const QByteArray cut = encodeDocumentProtectionFileHeader(longName, salt16, 240000, 1048576);
    EXPECT_EQ(cut.mid(15, 2).toHex(), "ffff");
    EXPECT_EQ(cut.size(), 17 + 16 + 65535);
}

TEST(DocumentProtectionFileHeaderTest, ParsesBackToTheSameBytesAndStopsAtTheRecords) {
    // The accented letters take more than one byte each in UTF-8, so the round trip fails if the
    // name length counts characters instead of bytes.
    const QByteArray header = encodeDocumentProtectionFileHeader(u"Relevé été.pdf"_s, salt16, 240000, 1048576);
    qint64 position = 0;
    // The trailing bytes stand for the records: the parser must leave the device on their first
    // byte, not read ahead.
    const auto parsed = parseBytes(header + QByteArray("RECORDS"), &position);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value().originalFileName, u"Relevé été.pdf"_s);
    EXPECT_EQ(parsed.value().salt, salt16);
    EXPECT_EQ(parsed.value().storedLength, header.size());
    EXPECT_EQ(position, header.size());
    const auto& h = parsed.value();
    EXPECT_EQ(encodeDocumentProtectionFileHeader(h.originalFileName, h.salt, h.iterations, h.chunkSize), header);
}

TEST(DocumentProtectionFileHeaderTest, ReadsStoredValuesWithTheirRaising) {
    // "0100" is version 1 with an empty salt and the final "0000" an empty name, so the header is
    // just its 17 fixed bytes. The explicit return type forces a real QByteArray; with Qt's string
    // builder enabled, the sum would be a proxy that refers to temporaries.
    auto withFields = [](const char* iterations, const char* chunk) -> QByteArray {
        return QByteArray("VLMR1") + QByteArray::fromHex(QByteArray("0100") + iterations + chunk + "0000");
    };
    // Zero iterations read as 1, and a chunk size of hex 200 (512) as 1024, while 401 (1025)
    // stays. ffffffff has to come back as 4294967295, so the field is read as unsigned into a
    // wider type.
    struct Case {
        const char* iterations;
        const char* chunk;
        qint64 expectedIterations;
        qint64 expectedChunk;
    } cases[] = {{"00000000", "00000200", 1, 1024},
                 {"00000001", "00000000", 1, 1024},
                 {"0003a980", "00000400", 240000, 1024},
                 {"ffffffff", "00000401", 4294967295LL, 1025}};
    for (const Case& c : cases) {
        const auto parsed = parseBytes(withFields(c.iterations, c.chunk));
        ASSERT_TRUE(parsed.ok()) << c.iterations;
        EXPECT_EQ(parsed.value().iterations, c.expectedIterations);
        EXPECT_EQ(parsed.value().chunkSize, c.expectedChunk);
        EXPECT_TRUE(parsed.value().salt.isEmpty());
        EXPECT_TRUE(parsed.value().originalFileName.isEmpty());
        EXPECT_EQ(parsed.value().storedLength, 17);
    }
}

TEST(DocumentProtectionFileHeaderTest, InvalidUtf8NameReadsAsEmpty) {
    QByteArray header = encodeDocumentProtectionFileHeader(u"abcd"_s, salt16, 240000, 1048576);
    // C3 opens a two-byte UTF-8 sequence, but 28 is no continuation byte, so the whole name is
    // invalid and not just its end.
    header[header.size() - 2] = char(0xC3);
    header[header.size() - 1] = char(0x28);
    const auto parsed = parseBytes(header);
    ASSERT_TRUE(parsed.ok());
    EXPECT_TRUE(parsed.value().originalFileName.isEmpty());
    EXPECT_EQ(parsed.value().storedLength, header.size());  // the records still start after the stored name
}

struct TruncationCase {
    const char* name;
    int keep;  // bytes of a valid header kept (or -1: see bytes)
    QByteArray bytes;
    int code;
};

class HeaderTruncationTest : public ::testing::TestWithParam<TruncationCase> {};

TEST_P(HeaderTruncationTest, FailsWithTheFieldsCode) {
    // A full header here has 17 + 16 + 8 = 41 bytes. Keeping 20 leaves 3 bytes of the salt, and
    // keeping 36 leaves 3 of the name. A negative keep takes the case's own bytes instead, for a
    // wrong magic or version.
    const QByteArray full = encodeDocumentProtectionFileHeader(u"name.txt"_s, salt16, 240000, 1048576);
    const TruncationCase& c = GetParam();
    const QByteArray input = c.keep >= 0 ? full.left(c.keep) : c.bytes;
    const auto parsed = parseBytes(input);
    ASSERT_FALSE(parsed.ok());
    EXPECT_TRUE(parsed.error().is(c.code)) << parsed.error().code;
    EXPECT_FALSE(parsed.error().message.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, HeaderTruncationTest,
    ::testing::Values(TruncationCase{"empty", 0, {}, 1010}, TruncationCase{"shortMagic", 4, {}, 1010},
                      TruncationCase{"otherMagic", -1, QByteArray("VLMR2\x01"), 1010},
                      TruncationCase{"noVersion", 5, {}, 1011},
                      TruncationCase{"version2", -1, QByteArray("VLMR1\x02"), 1011},
                      TruncationCase{"noSaltLength", 6, {}, 1012}, TruncationCase{"insideIterations", 9, {}, 1013},
                      TruncationCase{"insideChunkSize", 13, {}, 1014}, TruncationCase{"insideNameLength", 16, {}, 1015},
                      TruncationCase{"insideSalt", 20, {}, 1016}, TruncationCase{"insideName", 36, {}, 1017}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentProtectionFileHeaderTest, ReaderOpensByPathAndRefusesMissingFilesAndLinks) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.vlmrcrypt"_s);
    const QByteArray header = encodeDocumentProtectionFileHeader(u"a"_s, salt16, 240000, 1048576);
    ASSERT_TRUE(writeAll(path, header + QByteArray(4, '\0')));
    const auto read = readDocumentProtectionFileHeader(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().originalFileName, u"a"_s);

    EXPECT_TRUE(readDocumentProtectionFileHeader(dir.filePath(u"missing"_s)).error().is(1009));
    const QString link = dir.filePath(u"link.vlmrcrypt"_s);
    // The link leads to the valid file read above, so the refusal is due to the link itself; it
    // shares code 1009 with a missing file.
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_TRUE(readDocumentProtectionFileHeader(link).error().is(1009));
    EXPECT_TRUE(startsLikeDocumentProtectionFile(header));
    EXPECT_FALSE(startsLikeDocumentProtectionFile(QByteArray("VLMR1\x02")));
}
