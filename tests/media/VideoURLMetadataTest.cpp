/*
 * Checks the steps that turn yt-dlp's JSON into job details: building the arguments, finding the
 * object in the output, reading numbers leniently, choosing a thumbnail and filling the metadata
 * record. The helpers are called directly on small JSON texts, with no process or network
 * involved. Unusable input has to end as an absent value, so many cases expect nullopt where a
 * field is missing, malformed or out of range.
 */
#include "Velmoras/media/engine/VideoURLMetadata.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Text that does not parse gives an empty object instead of an error, so a typing slip in a case
// looks like missing fields.
QJsonObject object(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// An empty expected value means the input must be refused, which is different from reading it as
// zero.
struct IntegerCase {
    const char* name;
    const char* json;  // {"v": ...}
    JsonIntegerReading reading;
    std::optional<qint64> expected;
};

class JsonIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(JsonIntegerTest, ReadsWholeNumbers) {
    const QJsonObject o = object(GetParam().json);
    // A missing key is passed as nullopt and a JSON null as a value, so the reader is tested on
    // both kinds of nothing.
    const std::optional<QJsonValue> value = o.contains(u"v"_s) ? std::optional<QJsonValue>(o.value(u"v"_s)) : std::nullopt;
    EXPECT_EQ(jsonIntegerValue(value, GetParam().reading), GetParam().expected);
}

// Fractions are cut toward zero, so -3.9 gives -3 and not -4. 9007199254740993 is 2^53 + 1, which
// a double cannot hold, so an exact result proves the number was not read through one. Text may
// have outer spaces or a plus sign, but "3:32" and "2.5" are refused as a whole and not read up to
// the first odd character.
INSTANTIATE_TEST_SUITE_P(
    Values, JsonIntegerTest,
    ::testing::Values(IntegerCase{"Absent", R"({})", JsonIntegerReading::integer, std::nullopt},
                      IntegerCase{"Integer", R"({"v": 212})", JsonIntegerReading::integer, 212},
                      IntegerCase{"FractionTruncated", R"({"v": 212.7})", JsonIntegerReading::integer, 212},
                      IntegerCase{"NegativeFractionTowardZero", R"({"v": -3.9})", JsonIntegerReading::integer, -3},
                      IntegerCase{"LargeSizeExact", R"({"v": 9007199254740993})", JsonIntegerReading::int64,
                                  9007199254740993LL},
                      IntegerCase{"OutOfRange", R"({"v": 1e30})", JsonIntegerReading::int64, std::nullopt},
                      IntegerCase{"Text", R"({"v": " 212 "})", JsonIntegerReading::integer, 212},
                      IntegerCase{"SignedText", R"({"v": "+48000000"})", JsonIntegerReading::int64, 48000000},
                      IntegerCase{"ClockText", R"({"v": "3:32"})", JsonIntegerReading::integer, std::nullopt},
                      IntegerCase{"DecimalText", R"({"v": "2.5"})", JsonIntegerReading::integer, std::nullopt},
                      IntegerCase{"OverflowingText", R"({"v": "99999999999999999999"})", JsonIntegerReading::int64,
                                  std::nullopt},
                      IntegerCase{"Boolean", R"({"v": true})", JsonIntegerReading::integer, std::nullopt},
                      IntegerCase{"Null", R"({"v": null})", JsonIntegerReading::integer, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VideoURLMetadataJSON, TakesTheWholeOutputOrElseTheLastObjectLine) {
    EXPECT_EQ(parseVideoURLMetadataJSON(u"  {\"title\": \"A\"}\n"_s)->value(u"title"_s).toString(), u"A"_s);
    // The output as a whole is not JSON, so it is read line by line. The last line is valid JSON
    // but an array, which leaves the object titled "last" as the final match.
    const QString withWarnings = u"WARNING: something\n{\"title\": \"first\"}\nnot json\n{\"title\": \"last\"}\n[1, 2]\n"_s;
    EXPECT_EQ(parseVideoURLMetadataJSON(withWarnings)->value(u"title"_s).toString(), u"last"_s);
    EXPECT_FALSE(parseVideoURLMetadataJSON(u"   \n"_s));
    EXPECT_FALSE(parseVideoURLMetadataJSON(u"ERROR: Unsupported URL\n[1]"_s));
}

// The JSON is a whole metadata object, so a case can use the thumbnails list, the single thumbnail
// key or both.
struct ThumbnailCase {
    const char* name;
    const char* json;
    std::optional<QString> expected;
};

class BestThumbnailTest : public ::testing::TestWithParam<ThumbnailCase> {};

TEST_P(BestThumbnailTest, PicksThePictureClosestTo360Wide) {
    EXPECT_EQ(bestVideoURLThumbnail(object(GetParam().json)), GetParam().expected);
}

// Widths are judged by their distance from 360: 320 is 40 away and beats 480 at 120. 420 and 300
// are both 60 away, and the narrower one wins. Equal widths go to the higher preference, then to
// the address that sorts first. In the huge case 360 minus the negative width exceeds the 64-bit
// range, so a plain subtraction would wrap.
INSTANTIATE_TEST_SUITE_P(
    Choices, BestThumbnailTest,
    ::testing::Values(
        ThumbnailCase{"ClosestWidth",
                      R"({"thumbnails": [{"url": "https://i/120.jpg", "width": 120}, {"url": "https://i/320.jpg", "width": 320},
                                          {"url": "https://i/480.jpg", "width": 480}, {"url": "https://i/1280.jpg", "width": 1280}]})",
                      u"https://i/320.jpg"_s},
        ThumbnailCase{"WiderWeighsMore",
                      R"({"thumbnails": [{"url": "https://i/420.jpg", "w": 420}, {"url": "https://i/300.jpg", "width": 300}]})",
                      u"https://i/300.jpg"_s},
        ThumbnailCase{"TieByPreference",
                      R"({"thumbnails": [{"url": "https://i/a.jpg", "width": 360, "preference": 1},
                                          {"url": "https://i/b.jpg", "width": 360, "preference": 5}]})",
                      u"https://i/b.jpg"_s},
        ThumbnailCase{"TieByURL",
                      R"({"thumbnails": [{"url": "https://i/b.jpg", "width": 360}, {"url": "https://i/a.jpg", "width": 360}]})",
                      u"https://i/a.jpg"_s},
        ThumbnailCase{"OnlyThumbnailKey", R"({"thumbnail": " https://i/only.jpg "})", u"https://i/only.jpg"_s},
        ThumbnailCase{"ListEntryBeatsThumbnailKey",
                      R"({"thumbnail": "https://i/key.jpg", "thumbnails": [{"url": "https://i/list.jpg"}]})",
                      u"https://i/list.jpg"_s},
        ThumbnailCase{"ProtocolRelative", R"({"thumbnails": [{"url": "//cdn.example/t.jpg", "width": 320}]})",
                      u"https://cdn.example/t.jpg"_s},
        ThumbnailCase{"OtherSchemesDropped",
                      R"({"thumbnails": [{"url": "file:///etc/passwd", "width": 360}, {"url": "ftp://x/y.jpg"}]})", std::nullopt},
        ThumbnailCase{"HugeWidthDoesNotOverflow",
                      R"({"thumbnails": [{"url": "https://i/huge.jpg", "width": 9223372036854775807},
                                          {"url": "https://i/tiny.jpg", "width": -9223372036854775807}]})",
                      u"https://i/tiny.jpg"_s},
        ThumbnailCase{"NothingUsable", R"({"thumbnails": "nope", "thumbnail": 5})", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VideoURLMetadataRead, FillsTitleDurationAndSize) {
    // The dot in the title survives, since cutting at a dot belongs to output names and not to
    // titles.
    const VideoURLMetadata a = readVideoURLMetadata(object(R"({"title": "  Live vol. 2 ", "duration": 212.7, "filesize_approx": 48000000})"));
    EXPECT_EQ(a.title, u"Live vol. 2"_s);
    EXPECT_EQ(a.durationSeconds, 212);
    EXPECT_EQ(a.estimatedBytes, 48000000);
    // An exact filesize is preferred to the approximate one, so 10 is taken over 99, and a title
    // of spaces counts as none.
    const VideoURLMetadata b = readVideoURLMetadata(object(R"({"title": "   ", "filesize": 10, "filesize_approx": 99})"));
    EXPECT_FALSE(b.title);
    EXPECT_EQ(b.estimatedBytes, 10);
    EXPECT_FALSE(b.durationSeconds);
    EXPECT_FALSE(b.thumbnailURL);
}

TEST(VideoURLMetadataCommand, IgnoresConfigurationAndEndsOptionsBeforeTheLink) {
    const QStringList plain = videoURLMetadataArguments(u"https://example.com/v?a=1"_s);
    // The lone "--" ends the options, so whatever follows is read as a link even if it starts with
    // a dash.
    EXPECT_EQ(plain, (QStringList{u"--ignore-config"_s, u"--dump-single-json"_s, u"--skip-download"_s, u"--no-playlist"_s,
                                  u"--no-warnings"_s, u"--"_s, u"https://example.com/v?a=1"_s}));
    const QStringList karaoke = videoURLMetadataArguments(u"https://www.smule.com/song/x"_s);
    ASSERT_GE(karaoke.size(), 3);
    // The five common options fill positions 0 to 4, which puts the site's extra pair at 5 and 6,
    // still ahead of the "--".
    EXPECT_EQ(karaoke.mid(5, 2), (QStringList{u"--extractor-args"_s, u"generic:impersonate"_s}));
    EXPECT_EQ(karaoke.last(), u"https://www.smule.com/song/x"_s);
    EXPECT_EQ(karaoke.at(karaoke.size() - 2), u"--"_s);
}

}  // namespace
