/*
 * Covers the JSON helpers: typed reads from objects, UUID and date texts, and encoding. Reads are
 * strict: a value of the wrong type gives no value and is not converted. The encoding tests refuse
 * numbers that JSON can't express and compare directly written text with the output of
 * QJsonDocument.
 */
#include "Velmoras/model/JsonCoding.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
namespace json = velmoras::json;

namespace {

// Text that does not parse yields an empty object, so a slip in a literal shows up as missing
// keys.
QJsonObject objectFrom(const char* text) {
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

TEST(JsonCodingTest, StrictReadsRejectMissingNullAndWrongTypes) {
    const QJsonObject o = objectFrom(R"({"s":"x","b":true,"n":5,"f":5.5,"z":null,"i":5.0,"a":["p","q"],"m":[1]})");
    EXPECT_EQ(json::readString(o, u"s"), u"x"_s);
    // A number is not turned into text, just as a number is not taken for a bool below.
    EXPECT_EQ(json::readString(o, u"n"), std::nullopt);
    EXPECT_EQ(json::readString(o, u"z"), std::nullopt);
    EXPECT_EQ(json::readString(o, u"missing"), std::nullopt);
    EXPECT_EQ(json::readBool(o, u"b"), true);
    EXPECT_EQ(json::readBool(o, u"n"), std::nullopt);
    EXPECT_EQ(json::readInt64(o, u"n"), 5);
    // 5.0 has no fraction and reads as the integer 5, while 5.5 is refused and not cut down to 5.
    EXPECT_EQ(json::readInt64(o, u"i"), 5);
    EXPECT_EQ(json::readInt64(o, u"f"), std::nullopt);
    EXPECT_EQ(json::readInt64(o, u"s"), std::nullopt);
    EXPECT_EQ(json::readDouble(o, u"f"), 5.5);
    EXPECT_EQ(json::readDouble(o, u"n"), 5.0);
    EXPECT_EQ(json::readStringList(o, u"a"), (QStringList{u"p"_s, u"q"_s}));
    // One element of the wrong type makes the whole list unreadable; it is not skipped.
    EXPECT_EQ(json::readStringList(o, u"m"), std::nullopt);
}

// The result has two layers. An empty outer one means the key holds the wrong type; a filled outer
// one with an empty inner one means the key is absent or null.
TEST(JsonCodingTest, OptionalReadsTellAbsentFromWrongType) {
    const QJsonObject o = objectFrom(R"({"s":"x","z":null,"n":3})");
    EXPECT_EQ(json::readStringOptional(o, u"s"), std::optional<QString>(u"x"_s));
    ASSERT_TRUE(json::readStringOptional(o, u"z").has_value());
    EXPECT_FALSE(json::readStringOptional(o, u"z")->has_value());
    ASSERT_TRUE(json::readStringOptional(o, u"missing").has_value());
    EXPECT_FALSE(json::readStringOptional(o, u"missing")->has_value());
    EXPECT_FALSE(json::readStringOptional(o, u"n").has_value());
    EXPECT_EQ(json::readInt64Optional(o, u"n"), std::optional<qint64>(3));
}

TEST(JsonCodingTest, LargeIntegersKeepEveryDigit) {
    // This is 2^53 + 1, which a double can't hold: a read by way of double would give
    // 9007199254740992.
    const QJsonObject o = objectFrom(R"({"big":9007199254740993})");
    EXPECT_EQ(json::readInt64(o, u"big"), 9007199254740993LL);
}

// Written in upper case but read in either. Braces, missing hyphens and a non-hex digit such as
// "g" are refused, so the parser takes just the one form with hyphens.
TEST(JsonCodingTest, UuidTextIsUpperCaseAndParsingIsStrict) {
    const QUuid uuid = QUuid::fromString(u"0a1b2c3d-4e5f-6789-abcd-ef0123456789"_s);
    EXPECT_EQ(json::uuidText(uuid), u"0A1B2C3D-4E5F-6789-ABCD-EF0123456789"_s);
    // Every field at its place and width, whatever its digits.
    for (const QUuid& u : {QUuid(), QUuid::fromString(u"ffffffff-ffff-ffff-ffff-ffffffffffff"_s),
                           QUuid::fromString(u"00000001-0002-0003-0405-060708090a0b"_s), QUuid::createUuid()})
        EXPECT_EQ(json::uuidText(u), u.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(json::parseUuid(u"0a1b2c3d-4e5f-6789-abcd-ef0123456789"), uuid);
    EXPECT_EQ(json::parseUuid(u"0A1B2C3D-4E5F-6789-ABCD-EF0123456789"), uuid);
    EXPECT_EQ(json::parseUuid(u"{0a1b2c3d-4e5f-6789-abcd-ef0123456789}"), std::nullopt);
    EXPECT_EQ(json::parseUuid(u"0a1b2c3d4e5f6789abcdef0123456789"), std::nullopt);
    EXPECT_EQ(json::parseUuid(u"0a1b2c3d-4e5f-6789-abcd-ef012345678g"), std::nullopt);
    EXPECT_EQ(json::parseUuid(u""), std::nullopt);
}

TEST(JsonCodingTest, ReferenceSecondsCountFrom2001) {
    EXPECT_EQ(json::secondsSinceReferenceDate(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC)), 0.0);
    // One day and 1.5 seconds: 86400 + 1.5.
    EXPECT_EQ(json::secondsSinceReferenceDate(QDateTime(QDate(2001, 1, 2), QTime(0, 0, 1, 500), Qt::UTC)),
              86401.5);
    // Dates before 2001 give negative seconds.
    EXPECT_EQ(json::secondsSinceReferenceDate(QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC)),
              -978307200.0);
    const QDateTime date(QDate(2026, 12, 19), QTime(4, 40, 30, 123), Qt::UTC);
    // 0.123 has no exact binary form, so the way back must still land on the right millisecond.
    EXPECT_EQ(json::dateFromReferenceSeconds(json::secondsSinceReferenceDate(date)), date);
    EXPECT_EQ(json::dateFromReferenceSeconds(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(json::dateFromReferenceSeconds(std::numeric_limits<double>::infinity()), std::nullopt);
}

TEST(JsonCodingTest, IsoDatesNeedAZoneAndComeBackInUtc) {
    const QDateTime date(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    EXPECT_EQ(json::isoDateText(date), u"2026-03-04T05:06:07Z"_s);
    EXPECT_EQ(json::parseIsoDate(u"2026-03-04T05:06:07Z"), date);
    // 07:06:07 at two hours ahead of UTC is 05:06:07 in UTC, the same instant as above.
    EXPECT_EQ(json::parseIsoDate(u"2026-03-04T07:06:07+02:00"), date);
    EXPECT_EQ(json::parseIsoDate(u"2026-03-04T05:06:07.250Z"), date.addMSecs(250));
    // Without a zone the instant is unknown, so the text is refused and not read as local time or
    // UTC.
    EXPECT_EQ(json::parseIsoDate(u"2026-03-04T05:06:07"), std::nullopt);
    EXPECT_EQ(json::parseIsoDate(u"2026-03-04"), std::nullopt);
    EXPECT_EQ(json::parseIsoDate(u"yesterday"), std::nullopt);
}

TEST(JsonCodingTest, NonFiniteNumbersCannotBeEncoded) {
    // The NaN sits in an object inside an array, so the check has to go down through nested values
    // to find it.
    QJsonObject inner{{u"v"_s, std::nan("")}};
    QJsonArray list{QJsonValue(1), QJsonValue(inner)};
    EXPECT_FALSE(json::isEncodable(list));
    EXPECT_EQ(json::encodeCompact(list), std::nullopt);
    EXPECT_EQ(json::encodeCompact(QJsonArray{1, 2}), QByteArray("[1,2]"));
    EXPECT_EQ(json::parseArray("[1,2]")->size(), 2);
    // Valid JSON of the other kind is refused too: an object is not an array.
    EXPECT_EQ(json::parseArray("{}"), std::nullopt);
    EXPECT_EQ(json::parseObject("not json"), std::nullopt);
}

// Text written directly must be byte for byte what QJsonDocument writes for the same values.
TEST(JsonCodingTest, DirectStringsAndNumbersMatchTheDocumentWriter) {
    // Covers quotes, backslashes, control characters, non-ASCII text, paired surrogates and
    // surrogates that lack their partner.
    const QString strings[] = {u""_s,
                               u"plain/path name.pdf"_s,
                               u"quote \" and backslash \\"_s,
                               u"tab\tnew\nline\rreturn\bback\fform"_s,
                               QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f),
                               u"Récap été — 日本語 🎉"_s,
                               u"</script> & 'single'"_s,
                               u"ascii first, then é"_s,
                               u"ends with a quote\""_s,
                               // surrogates without their partner: at the end, before a letter, alone
                               u"/a/b/doc-1.pdf"_s + QChar(0xd800),
                               QString(QChar(0xdbff)) + u"x"_s + QChar(0xdc00) + u"é"_s,
                               QString(QChar(0xdc01)) + QChar(0xd83c) + QChar(0xdf89),
                               QString(QChar(0x7e)) + QChar(0x80) + QChar(0xff)};
    for (const QString& text : strings) {
        QByteArray direct;
        json::appendString(direct, text);
        // QJsonDocument can't write a bare string, so the text is wrapped in an array and the two
        // brackets are cut off again.
        EXPECT_EQ(direct, QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact).mid(1).chopped(1)) << qPrintable(text);
    }
    // Whole numbers, fractions and exponents. From 9007199254740992, which is 2^53, the next
    // double is 9007199254740994, so these two probe the edge where not every integer can be held.
    const double numbers[] = {0.0,  1.0, -3.0, 1.5, 819421234.567, 819421234.0, 1e9, 9007199254740992.0,
                              9007199254740994.0, 1e300, -2.5e-7, 0.1};
    for (const double value : numbers) {
        QByteArray direct;
        json::appendNumber(direct, value);
        EXPECT_EQ(direct, QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1)) << value;
    }
}

}  // namespace
