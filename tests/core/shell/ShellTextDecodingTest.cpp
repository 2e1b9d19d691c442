/*
 * Checks how bytes from outside become text, once leniently, where bad bytes turn into U+FFFD, and
 * once strictly, where one bad byte empties the whole result. The lenient side runs over a fixed
 * table of malformed and well-formed inputs, then over random valid text that is compared with
 * Qt's own decoder. The two tests complement each other: the table fixes how many replacement
 * characters an error gives, while the random rounds look for differences on good input.
 */
#include "Velmoras/core/shell/ShellTextDecoding.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace decoding = velmoras::ShellTextDecoding;

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QString expected;
};

// GoogleTest finds this overload by argument type and prints the case name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class ShellTextDecodingLenient : public testing::TestWithParam<DecodeCase> {};

TEST_P(ShellTextDecodingLenient, ReplacesEachInvalidSubpartOnce) {
    EXPECT_EQ(decoding::lenient(GetParam().bytes), GetParam().expected);
}

// The count of U+FFFD is the point of the table. E2 82 begins a valid sequence, so the two bytes
// share one replacement, whereas C0 and AF can neither begin nor continue one and get one each.
// Literals such as "a\xff" "b" are split because b is a hex digit and would otherwise join the
// escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellTextDecodingLenient,
    testing::Values(DecodeCase{"Ascii", QByteArray("plain text that is longer than sixteen bytes"), u"plain text that is longer than sixteen bytes"_s},
                    DecodeCase{"StrayByte", QByteArray("a\xff" "b"), u"a\uFFFDb"_s},
                    DecodeCase{"TruncatedSequenceThenAscii", QByteArray("\xe2\x82" "x"), u"\uFFFDx"_s},
                    DecodeCase{"TruncatedAtEnd", QByteArray("ok\xf0\x9f\x98"), u"ok\uFFFD"_s},
                    DecodeCase{"Overlong", QByteArray("\xc0\xaf"), u"\uFFFD\uFFFD"_s},
                    DecodeCase{"Surrogate", QByteArray("\xed\xa0\x80"), u"\uFFFD\uFFFD\uFFFD"_s},
                    DecodeCase{"BeyondUnicode", QByteArray("\xf4\x90\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD"_s},
                    DecodeCase{"FourByte", QByteArray("\xf0\x9f\x98\x80!"), u"\U0001F600!"_s},
                    DecodeCase{"AccentsAfterLongAsciiRun", QByteArray("0123456789abcdefghij\xc3\xa9t\xc3\xa9"), u"0123456789abcdefghijété"_s}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(ShellTextDecoding, ValidTextMatchesQtsDecoder) {
    const QString alphabet = u"aZ9 -\té€𝄞\u00A0\u4E2D\n"_s;
    auto* random = QRandomGenerator::global();
    for (int round = 0; round < 200; ++round) {
        QString text;
        const int length = random->bounded(0, 120);
        for (int i = 0; i < length; ++i) {
            const int at = random->bounded(alphabet.size());
            // The index counts UTF-16 units, so it can land on either half of 𝄞. The high half
            // takes both units along and the low half adds nothing, which keeps lone surrogates
            // out of the text; the result may be shorter than length.
            if (alphabet.at(at).isHighSurrogate()) {
                text += alphabet.mid(at, 2);
            } else if (!alphabet.at(at).isLowSurrogate()) {
                text += alphabet.at(at);
            }
        }
        const QByteArray bytes = text.toUtf8();
        ASSERT_EQ(decoding::lenient(bytes), QString::fromUtf8(bytes));
    }
}

TEST(ShellTextDecoding, StrictGivesEmptyTextForInvalidInput) {
    EXPECT_EQ(decoding::strict(QByteArray("caf\xc3\xa9")), u"café"_s);
    EXPECT_TRUE(decoding::strict(QByteArray("caf\xc3")).isEmpty());
    EXPECT_TRUE(decoding::strict(QByteArray("a\xff")).isEmpty());
}
