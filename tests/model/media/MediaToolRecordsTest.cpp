/*
 * Checks that the GIF draft, the icon-pack options and the icon-pack result survive a trip through
 * JSON and that malformed objects are refused. Records are written with toJson and read back with
 * fromJson, which answers nullopt for the whole object when a single field is missing or mistyped.
 * The strictness checks copy a good object and spoil one field per copy, so a failure points at
 * one rule.
 */
#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/media/MediaGIFDraft.h"
#include "Velmoras/model/media/MediaIconPackOptions.h"
#include "Velmoras/model/media/MediaIconPackResult.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

TEST(MediaGIFDraftTest, StartsWithTheStudioValues) {
    const MediaGIFDraft d;
    EXPECT_TRUE(d.sourcePath.isEmpty());
    EXPECT_EQ(d.inPointSeconds, 0.0);
    EXPECT_EQ(d.outPointSeconds, 6.0);
    EXPECT_EQ(d.fps, 15);
    EXPECT_EQ(d.targetWidth, 720);
    EXPECT_EQ(d.speed, 1.0);
    EXPECT_TRUE(d.loop);
    EXPECT_EQ(d.qualityPreset, MediaGIFQualityPreset::balanced);
    EXPECT_TRUE(d.outputBaseName.isEmpty());
}

TEST(MediaGIFDraftTest, JsonRoundTripsAndIsStrict) {
    MediaGIFDraft d;
    d.sourcePath = u"/Users/me/Movies/clip.mov"_s;
    d.inPointSeconds = 1.25;
    d.outPointSeconds = 4.5;
    d.fps = 24;
    d.qualityPreset = MediaGIFQualityPreset::quality;
    d.outputBaseName = u"réunion"_s;
    const QJsonObject o = d.toJson();
    // The nine values checked in the defaults test give nine keys, so a key added or dropped shows
    // up here even if the round trip still succeeds.
    EXPECT_EQ(o.size(), 9);
    EXPECT_EQ(o.value(u"qualityPreset"_s), QJsonValue(u"quality"_s));
    EXPECT_EQ(MediaGIFDraft::fromJson(o), d);

    QJsonObject missing = o;
    missing.remove(u"loop"_s);
    EXPECT_EQ(MediaGIFDraft::fromJson(missing), std::nullopt);
    QJsonObject fractionalFps = o;
    // The frame rate must be a whole number: 12.5 is refused rather than cut to 12.
    fractionalFps.insert(u"fps"_s, 12.5);
    EXPECT_EQ(MediaGIFDraft::fromJson(fractionalFps), std::nullopt);
    QJsonObject badPreset = o;
    // Raw values are case-sensitive, so "quality" is a preset and "Quality" is not.
    badPreset.insert(u"qualityPreset"_s, u"Quality"_s);
    EXPECT_EQ(MediaGIFDraft::fromJson(badPreset), std::nullopt);
}

TEST(MediaGIFDraftTest, SignedZerosAreEqualAndHashAlike) {
    MediaGIFDraft a, b;
    a.inPointSeconds = 0.0;
    // -0.0 == 0.0 holds although the bit patterns differ, so a hash over the raw bits would give
    // two equal drafts different hashes.
    b.inPointSeconds = -0.0;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a, 3), qHash(b, 3));
    b.speed = 2;
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a, 3), qHash(b, 3));
}

TEST(MediaIconPackOptionsTest, AllOnByDefaultAndRoundTrip) {
    MediaIconPackOptions o;
    EXPECT_TRUE(o.includeApplePack && o.includeWebPack && o.includeZipArchive);
    EXPECT_TRUE(o.hasAnyPack());
    o.includeApplePack = false;
    o.includeWebPack = false;
    EXPECT_FALSE(o.hasAnyPack());
    EXPECT_EQ(MediaIconPackOptions::fromJson(o.toJson()), o);
    // The number 1 does not pass for a boolean; one mistyped flag rejects all three.
    EXPECT_EQ(MediaIconPackOptions::fromJson(QJsonObject{{u"includeApplePack"_s, true}, {u"includeWebPack"_s, 1},
                                                         {u"includeZipArchive"_s, true}}),
              std::nullopt);
}

MediaIconPackResult sampleResult() {
    MediaIconPackResult r;
    r.id = u"5B2C1F0E-8D7A-4E6B-9C3D-2A1F0E9D8C7B"_s;
    r.sourcePath = u"/tmp/icon.png"_s;
    r.outputDirectory = u"/tmp/icons"_s;
    r.generatedFiles = {u"/tmp/icons/AppIcon.icns"_s, u"/tmp/icons/favicon.ico"_s};
    // The 250 ms here and the 1500 ms added below make the dates 10:00:00.250 and 10:00:01.750, so
    // rounding to whole seconds would break the round trips.
    r.startedAt = QDateTime(QDate(2026, 5, 1), QTime(10, 0, 0, 250), Qt::UTC);
    r.finishedAt = r.startedAt.addMSecs(1500);
    r.success = true;
    return r;
}

TEST(MediaIconPackResultTest, OptionalsAreLeftOutAndReadAsAbsent) {
    const MediaIconPackResult r = sampleResult();
    const QJsonObject o = r.toJson();
    EXPECT_FALSE(o.contains(u"zipPath"_s));
    EXPECT_FALSE(o.contains(u"errorMessage"_s));
    EXPECT_EQ(MediaIconPackResult::fromJson(o), r);

    QJsonObject withNulls = o;
    // An explicit null must read the same as a missing key.
    withNulls.insert(u"zipPath"_s, QJsonValue());
    withNulls.insert(u"errorMessage"_s, QJsonValue());
    const auto decoded = MediaIconPackResult::fromJson(withNulls);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_FALSE(decoded->zipPath.has_value());
    EXPECT_FALSE(decoded->errorMessage.has_value());
}

TEST(MediaIconPackResultTest, SetOptionalsAndDatesRoundTrip) {
    MediaIconPackResult r = sampleResult();
    r.zipPath = u"/tmp/icons.zip"_s;
    r.success = false;
    r.errorMessage = u"magick: no decode delegate"_s;
    const QJsonObject o = r.toJson();
    EXPECT_EQ(o.value(u"startedAt"_s).toDouble(), json::secondsSinceReferenceDate(r.startedAt));
    // Going through JSON text as well shows that the fractional seconds survive being printed and
    // parsed.
    EXPECT_EQ(MediaIconPackResult::fromJson(QJsonDocument::fromJson(QJsonDocument(o).toJson()).object()), r);

    QJsonObject wrongOptional = o;
    // Absent or null is fine for an optional, but a value of another type is an error and not an
    // empty optional.
    wrongOptional.insert(u"zipPath"_s, 3);
    EXPECT_EQ(MediaIconPackResult::fromJson(wrongOptional), std::nullopt);
    QJsonObject mixedFiles = o;
    mixedFiles.insert(u"generatedFiles"_s, QJsonArray{u"a"_s, 1});
    EXPECT_EQ(MediaIconPackResult::fromJson(mixedFiles), std::nullopt);
    QJsonObject textDate = o;
    textDate.insert(u"finishedAt"_s, u"2026-05-01T10:00:00Z"_s);
    EXPECT_EQ(MediaIconPackResult::fromJson(textDate), std::nullopt);
}

}  // namespace
