/*
 * Pins the low-level text helpers and the regular expression behaviour that output parsers build
 * on. Number readers return an empty optional unless the whole text is a number, and the
 * formatter, trimmers, field splitter, character counter and path helpers are checked on small
 * literals. The pattern tests fix what a first capture, a list of captures and an escaped pattern
 * give, including when nothing matches.
 */
#include "Velmoras/core/parser/PatternSearch.h"
#include "Velmoras/core/parser/TextReading.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace velmoras::OutputParser;
using velmoras::test::u8;

namespace {

// An expected value of nullopt means the text must be refused, which is distinct from reading it
// as zero.
struct DecimalCase {
    const char* name;
    const char* text;
    std::optional<double> expected;
};

class ReadDecimalTest : public testing::TestWithParam<DecimalCase> {};

// Presence is asserted first, so a mismatch ends the test before either optional is dereferenced.
TEST_P(ReadDecimalTest, ReadsTheWholeTextOrNothing) {
    const auto& c = GetParam();
    const auto value = readDecimal(u8(c.text));
    ASSERT_EQ(value.has_value(), c.expected.has_value()) << c.text;
    if (value) {
        EXPECT_DOUBLE_EQ(*value, *c.expected);
    }
}

// Surrounding spaces, a unit or a second dot make the whole text fail instead of yielding the
// leading number, so "4.5G" is not read as 4.5. An exponent is accepted: "-1.5e3" is -1.5 * 1000 =
// -1500. Arabic-Indic digits are refused here although the pattern \d matches them further down.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDecimalTest,
    testing::Values(DecimalCase{"integer", "1536", 1536.0}, DecimalCase{"fraction", "1024.50", 1024.5},
                    DecimalCase{"leadingDot", ".5", 0.5}, DecimalCase{"signedExponent", "-1.5e3", -1500.0},
                    DecimalCase{"plusSign", "+2", 2.0}, DecimalCase{"empty", "", std::nullopt},
                    DecimalCase{"leadingSpace", " 12", std::nullopt}, DecimalCase{"trailingSpace", "12 ", std::nullopt},
                    DecimalCase{"trailingUnit", "4.5G", std::nullopt}, DecimalCase{"twoDots", "1.2.3", std::nullopt},
                    DecimalCase{"commaDecimal", "1,5", std::nullopt}, DecimalCase{"lonelyDot", ".", std::nullopt},
                    DecimalCase{"arabicIndicDigits", "\u0661\u0662", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadDecimalTest, IgnoresTheProcessLocale) {
    // A French numeric locale would make strtod read "," and stop at "."; the reader must not care.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The text is copied because a later setlocale call may overwrite the buffer that the returned
    // pointer refers to.
    const std::string saved = previous ? previous : "C";
    // setlocale returns null and changes nothing when a locale is not installed, so German, which
    // also writes a decimal comma, is tried next.
    if (std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(readDecimal(u"1024.50"_s), 1024.5);
    EXPECT_FALSE(readDecimal(u"1024,50"_s).has_value());
    // 1.25 is exact in binary, so one decimal is a true tie that goes to the even digit 2. The dot
    // must stay a dot under the comma locale.
    EXPECT_EQ(formatFixed(1.25, 1), u"1.2"_s);
    // The locale belongs to the whole process, so it is put back before later tests run.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

struct IntegerCase {
    const char* name;
    const char* text;
    std::optional<std::int64_t> expected;
};

class ReadIntegerTest : public testing::TestWithParam<IntegerCase> {};

// Comparing the optionals directly covers both outcomes, since two empty ones are equal.
TEST_P(ReadIntegerTest, ReadsSignAndDigitsOnly) {
    const auto& c = GetParam();
    EXPECT_EQ(readInteger(u8(c.text)), c.expected) << c.text;
}

// Both ends of the 64-bit range are readable, and one past the largest gives nothing instead of
// wrapping or clamping. Leading zeros do not switch to octal, so "007" is 7, and "12.0" is refused
// although its value is whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadIntegerTest,
    testing::Values(IntegerCase{"plain", "85", 85}, IntegerCase{"negative", "-49", -49}, IntegerCase{"plus", "+7", 7},
                    IntegerCase{"leadingZeros", "007", 7}, IntegerCase{"largest", "9223372036854775807", INT64_MAX},
                    IntegerCase{"smallest", "-9223372036854775808", INT64_MIN},
                    IntegerCase{"overflow", "9223372036854775808", std::nullopt},
                    IntegerCase{"signOnly", "-", std::nullopt}, IntegerCase{"empty", "", std::nullopt},
                    IntegerCase{"decimal", "12.0", std::nullopt}, IntegerCase{"space", " 12", std::nullopt},
                    IntegerCase{"percent", "85%", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatFixedTest, WritesLikePrintfInTheCLocale) {
    EXPECT_EQ(formatFixed(1.0, 2), u"1.00"_s);
    EXPECT_EQ(formatFixed(781.25, 0), u"781"_s);
    // Exact ties round to even, as printf does.
    EXPECT_EQ(formatFixed(0.5, 0), u"0"_s);
    // 1.5 lies midway between 1 and 2 and goes up to the even 2, whereas 0.5 goes down to the even
    // 0.
    EXPECT_EQ(formatFixed(1.5, 0), u"2"_s);
    EXPECT_EQ(formatFixed(-24.0, 0), u"-24"_s);
    // 1e20 is beyond the 64-bit integer range, so formatting through an integer would break it.
    // The digits are written in full, without an exponent.
    EXPECT_EQ(formatFixed(1e20, 0), u"100000000000000000000"_s);
}

// trimSpaces leaves a carriage return in place, and trimWhitespace also removes it. A caller
// handling lines that end in \r\n has to pick the second one. Unicode spaces such as U+00A0 and
// U+2003 count as spaces too.
TEST(TrimTest, SpacesAndTabsOnlyUnlessLineBreaksAreNamed) {
    EXPECT_EQ(trimSpaces(u" \t Verified  \t"_s), u"Verified"_s);
    EXPECT_EQ(trimSpaces(u"Verified\r"_s), u"Verified\r"_s);
    EXPECT_EQ(trimSpaces(u8("\u00a0name\u2003")), u"name"_s);
    EXPECT_EQ(trimWhitespace(u"  ok line\r"_s), u"ok line"_s);
}

TEST(FieldsTest, SingleSpacesSeparateTabsDoNot) {
    // Runs of spaces and spaces at either end produce no empty fields, while the tab stays inside
    // "b\tc".
    EXPECT_EQ(fields(u"  a   b\tc  d "_s), (QStringList{u"a"_s, u"b\tc"_s, u"d"_s}));
    EXPECT_TRUE(fields(QString()).isEmpty());
}

TEST(CharacterCountTest, CountsWhatTheUserSees) {
    EXPECT_EQ(characterCount(u8("e\u0301t\u00e9")), 3);  // decomposed é, t, precomposed é
    // The emoji takes two UTF-16 units, so QString::size() would say 4 where the user sees 3
    // characters.
    EXPECT_EQ(characterCount(u8("\U0001F600ab")), 3);
    // The two characters kept are three UTF-16 units, because the accent must not be cut from its
    // base letter.
    EXPECT_EQ(characterPrefix(u8("e\u0301abc"), 2), u8("e\u0301a"));
}

TEST(PathTest, LastComponentAndTilde) {
    // The trailing slash is ignored, so a folder path yields its name and not an empty text.
    EXPECT_EQ(lastPathComponent(u"/Volumes/Backups.backupdb/Mac/2024-05-01-101010/"_s), u"2024-05-01-101010"_s);
    EXPECT_EQ(lastPathComponent(u"plain"_s), u"plain"_s);
    EXPECT_EQ(expandTilde(u"~/Movies/a.mov"_s), homeFolder() + u"/Movies/a.mov"_s);
    EXPECT_EQ(expandTilde(u"~"_s), homeFolder());
    EXPECT_EQ(expandTilde(u"/tmp/~x"_s), u"/tmp/~x"_s);
    // A tilde followed by an unknown user name leaves the path unchanged, as does a tilde that is
    // not at the start.
    EXPECT_EQ(expandTilde(u"~no-such-user-here/x"_s), u"~no-such-user-here/x"_s);
}

// The pattern semantics the parsers rely on.
struct PatternCase {
    const char* name;
    const char* text;
    const char* pattern;
    std::optional<const char*> capture;
};

class PatternSearchTest : public testing::TestWithParam<PatternCase> {};

// A failed match, a group that took no part in the match and an invalid pattern all give an empty
// optional, so a caller cannot tell them apart.
TEST_P(PatternSearchTest, FirstCaptureFollowsIcuRules) {
    const auto& c = GetParam();
    const auto capture = firstCapture(u8(c.text), u8(c.pattern));
    ASSERT_EQ(capture.has_value(), c.capture.has_value());
    if (capture) {
        EXPECT_EQ(*capture, u8(*c.capture));
    }
}

// Because \s* crosses line breaks, a label with nothing after it captures text from the next line.
// The dot stops before \r, which keeps that character out of the value, and ^ matches at the start
// of the text but not after a line break.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatternSearchTest,
    testing::Values(
        PatternCase{"whiteSpaceCrossesLineBreaks", "SMART Status:\n   Verified", R"(SMART Status:\s*(.+))", "Verified"},
        PatternCase{"dotStopsAtCarriageReturn", "SMART Status: Verified\r\nnext", R"(SMART Status:\s*(.+))",
                    "Verified"},
        PatternCase{"caretAnchorsAtTextStartOnly", "x\nen0: flags", R"(^[a-z]+\d+:)", std::nullopt},
        PatternCase{"dollarAtEnd", "freed 2.3G", R"(([\d.]+[KMGTkmgt])(?:\s+|$))", "2.3G"},
        PatternCase{"optionalGroupNotTaken", "abc", R"(a(x)?bc)", std::nullopt},
        PatternCase{"invalidPatternMatchesNothing", "abc", R"((abc)", std::nullopt},
        PatternCase{"unicodeDigits", "used = \u0661\u0662M", R"(used = ([\d.]+)M)", "\u0661\u0662"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PatternSearchTest, AllCapturesInOrderAndEscaping) {
    // The capture keeps the grouping comma as written, so "2,000" is not yet a text that
    // readDecimal accepts.
    EXPECT_EQ(allCaptures(u"Pages free: 10.\nPages free: 2,000.\n"_s, uR"(Pages free:\s*([0-9][0-9,]*))"_s),
              (QStringList{u"10"_s, u"2,000"_s}));
    // Unescaped, (c) would be a group matching a bare c, and the parenthesis after b in the text
    // would make the search fail.
    EXPECT_TRUE(containsMatch(u"a.b(c)"_s, escapedPattern(u"a.b(c)"_s)));
    EXPECT_FALSE(containsMatch(u"axb(c)"_s, escapedPattern(u"a.b(c)"_s)));
    // An escaped label can be joined with further pattern text, here the colon.
    EXPECT_TRUE(containsMatch(u8("Pages wired down: 5"), escapedPattern(u"Pages wired down"_s) + u":"_s));
}

}  // namespace
