// The pure rules the media workspace draws with: clock and percent texts, queue counters, the
// panels' filter, the thumbnail decision and the audio-extraction batch test.
#include "Velmoras/media/MediaScreenText.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// One row of the clock table. The name becomes the suffix of the generated test's name, so it has
// to be unique in its table and made of letters, digits or underscores; the tables further down
// keep to the same rule.
struct ClockCase {
    const char* name;
    // Signed, so that a row can hold a time below zero.
    qint64 seconds;
    const char* text;
};
class ClockDurationTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockDurationTest, Formats) { EXPECT_EQ(formatClockDuration(GetParam().seconds), QString::fromUtf8(GetParam().text)); }

// The hour field appears only from 3600 seconds on, is not padded and does not roll over into
// days: 3725 = 1 × 3600 + 2 × 60 + 5 reads "1:02:05", and 90061 = 25 × 3600 + 61 reads "25:01:01".
// Below an hour the minutes keep two digits.
INSTANTIATE_TEST_SUITE_P(Cases, ClockDurationTest,
                         ::testing::Values(ClockCase{"NegativeIsZero", -5, "00:00"}, ClockCase{"Seconds", 7, "00:07"},
                                           ClockCase{"MinutesAndSeconds", 75, "01:15"}, ClockCase{"LastBeforeAnHour", 3599, "59:59"},
                                           ClockCase{"OneHour", 3600, "1:00:00"}, ClockCase{"HoursMinutesSeconds", 3725, "1:02:05"},
                                           ClockCase{"MoreThanADay", 90061, "25:01:01"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PercentCase {
    const char* name;
    double fraction;
    const char* text;
    // What the number form of the same fraction must be; it can keep a part that the text drops.
    double clamped;
};
class PercentTextTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(PercentTextTest, ClampsAndTruncates) {
    EXPECT_EQ(percentText(GetParam().fraction), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(clampedFraction(GetParam().fraction), GetParam().clamped);
}

// Values that are not finite count as no progress: positive infinity gives 0, not 1, while a
// finite 1.2 is capped to 1. The NaN row expects a plain 0, and a NaN let through would fail it,
// since NaN equals nothing.
INSTANTIATE_TEST_SUITE_P(Cases, PercentTextTest,
                         ::testing::Values(PercentCase{"NotANumber", std::nan(""), "0%", 0},
                                           PercentCase{"Infinity", std::numeric_limits<double>::infinity(), "0%", 0},
                                           PercentCase{"NegativeInfinity", -std::numeric_limits<double>::infinity(), "0%", 0},
                                           PercentCase{"Negative", -0.1, "0%", 0}, PercentCase{"AboveOne", 1.2, "100%", 1},
                                           PercentCase{"AlmostDone", 0.999, "99%", 0.999}, PercentCase{"Done", 1.0, "100%", 1},
                                           PercentCase{"Half", 0.5, "50%", 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GainCase {
    const char* name;
    const char* word;
    const char* saving;
    const char* text;
};
class MediaGainTextTest : public ::testing::TestWithParam<GainCase> {};

// The saving arrives already formatted for its language; the function only joins the word, a
// space, a minus sign and that text.
TEST_P(MediaGainTextTest, OneFormForEveryRow) {
    const GainCase& c = GetParam();
    EXPECT_EQ(mediaGainText(QString::fromUtf8(c.word), QString::fromUtf8(c.saving)), QString::fromUtf8(c.text));
}

// The minus sign is put before any saving text, even "Zero KB", and the French decimal comma
// passes through untouched.
INSTANTIATE_TEST_SUITE_P(Cases, MediaGainTextTest,
                         ::testing::Values(GainCase{"Megabytes", "Gain", "2.2 MB", "Gain -2.2 MB"},
                                           GainCase{"Kilobytes", "Gain", "28 KB", "Gain -28 KB"},
                                           GainCase{"Nothing", "Gain", "Zero KB", "Gain -Zero KB"},
                                           GainCase{"French", "Gain de", "2,2 Mo", "Gain de -2,2 Mo"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds a row in a chosen state by making a queued one and overwriting its state. The path is
// just a label made from the id; no file is created for it.
MediaQueueItemProgress item(const QString& id, MediaQueueItemState state) {
    MediaQueueItemProgress row = MediaQueueItemProgress::queuedRow(u"/tmp/"_s + id, MediaAssetType::image);
    row.state = state;
    return row;
}

// The fourth counter is the total. It is 1 when there are no rows, so a ratio taken over it has no
// zero divisor.
TEST(MediaQueueCountsTest, NoRowsShowsATotalOfOne) {
    EXPECT_EQ(mediaQueueCounts({}, 0), (MediaQueueCounts{0, 0, 0, 1, 0}));
}

// The last counter repeats the second argument and is not counted from the rows: one row here is
// failed, yet the expected number is 2.
TEST(MediaQueueCountsTest, EachStateCountsOnceAndErrorsComeFromTheModel) {
    using S = MediaQueueItemState;
    // Seven rows that cover the states, with queued twice, so the expected total is 7.
    const MediaQueueItemList rows{item(u"a"_s, S::queued),  item(u"b"_s, S::queued), item(u"c"_s, S::running),
                                  item(u"d"_s, S::paused),  item(u"e"_s, S::done),   item(u"f"_s, S::failed),
                                  item(u"g"_s, S::cancelled)};
    // Two failures published while no row is in the failed state any more still show as two.
    EXPECT_EQ(mediaQueueCounts(rows, 2), (MediaQueueCounts{2, 3, 1, 7, 2}));
}

struct FilterCase {
    const char* name;
    const char* path;
    const char* filter;
    bool passes;
};
class MediaFilterTest : public ::testing::TestWithParam<FilterCase> {};

// Path and filter go through UTF-8 decoding, which the accented rows depend on.
TEST_P(MediaFilterTest, Matches) {
    EXPECT_EQ(mediaPathMatchesFilter(QString::fromUtf8(GetParam().path), QString::fromUtf8(GetParam().filter)), GetParam().passes);
}

// The filter is trimmed at both ends and then searched in the whole path, folders included,
// without regard to case. For example " y a " becomes "y a", which is found in "my a.pdf" because
// its inner space is kept. Case folding covers accented letters, but an accent is not dropped:
// "équi" finds "Équilibre" and "equi" does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, MediaFilterTest,
    ::testing::Values(FilterCase{"EmptyKeepsAll", "/home/u/a.pdf", "", true},
                      FilterCase{"OnlySpacesKeepsAll", "/home/u/a.pdf", "   \n", true},
                      FilterCase{"NameInAnyCase", "/home/u/Rapport.PDF", "rapport", true},
                      FilterCase{"FolderAloneMatches", "/home/u/Factures/x.pdf", "factures", true},
                      FilterCase{"NoMatch", "/home/u/a.pdf", "zzz", false},
                      FilterCase{"SpacesAndLineBreaksAroundAreTrimmed", "/home/u/a.pdf", " a.pdf \n", true},
                      FilterCase{"ATrimmedQueryMatchesInsideAName", "/home/u/ba.pdf", " a", true},
                      FilterCase{"TrimmedButStillNoMatch", "/home/u/a.pdf", "\tb.pdf ", false},
                      FilterCase{"InnerSpacesStay", "/home/u/my a.pdf", " y a ", true},
                      FilterCase{"AccentsMatter", "/home/u/Équilibre.png", "equi", false},
                      FilterCase{"AccentedCaseIgnored", "/home/u/Équilibre.png", "équi", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The temporary root is removed with its contents when the test ends. The app's own folder is a
// subfolder of it, which leaves room for a file that really exists just outside.
TEST(MediaThumbnailTest, OnlySecureWebAddressesAndOwnFilesAreShown) {
    QTemporaryDir root;
    const QString own = root.path() + u"/thumbs"_s;
    QDir().mkpath(own);
    const QString inside = own + u"/job.png"_s;
    const QString outside = root.path() + u"/secret.png"_s;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Both places get the same valid PNG, so a refusal of the outer one can only come from where
    // it lies, not from what it holds.
    for (const QString& p : {inside, outside}) ASSERT_TRUE(image.save(p, "PNG"));
    const QString notAnImage = own + u"/broken.jpg"_s;
    {
        // The inner block closes the file, and so flushes its single byte, before the thumbnail
        // function looks at it.
        QFile f(notAnImage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // The link's own path lies inside the folder and only its target is outside, so comparing path
    // prefixes would not be enough to refuse it.
    const QString link = own + u"/link.png"_s;
    ASSERT_TRUE(QFile::link(outside, link));

    EXPECT_EQ(mediaThumbnailSource(inside, std::nullopt, own), QUrl::fromLocalFile(inside).toString());
    EXPECT_EQ(mediaThumbnailSource(u"  "_s + inside + u"\n"_s, std::nullopt, own), QUrl::fromLocalFile(inside).toString());
    // A file outside the app's folder, or a link leading out of it, is never read.
    EXPECT_EQ(mediaThumbnailSource(outside, std::nullopt, own), QString());
    EXPECT_EQ(mediaThumbnailSource(link, std::nullopt, own), QString());
    // This path also begins with the folder's name and leaves it through "..".
    EXPECT_EQ(mediaThumbnailSource(own + u"/../secret.png"_s, std::nullopt, own), QString());
    // A missing local file, or one that holds no image, falls through to the web address.
    EXPECT_EQ(mediaThumbnailSource(notAnImage, u"https://i.example.com/t.jpg"_s, own), u"https://i.example.com/t.jpg"_s);
    EXPECT_EQ(mediaThumbnailSource(notAnImage, std::nullopt, own), QString());
    EXPECT_EQ(mediaThumbnailSource(own + u"/gone.jpg"_s, u"https://i.example.com/t.jpg"_s, own), u"https://i.example.com/t.jpg"_s);
    // The scheme is matched in any case and comes back in lower case.
    EXPECT_EQ(mediaThumbnailSource(std::nullopt, u"HTTPS://i.example.com/t.jpg"_s, own), u"https://i.example.com/t.jpg"_s);
    // A remote value is accepted only as https with a host: plain http, local and embedded
    // schemes, a bare path and an https address with an empty host all give an empty string.
    for (const QString& remote : {u"http://i.example.com/t.jpg"_s, u"file:///etc/passwd"_s, u"qrc:/x.png"_s,
                                  u"data:image/png;base64,AAAA"_s, u"/etc/passwd"_s, u"https:///nohost"_s})
        EXPECT_EQ(mediaThumbnailSource(std::nullopt, remote, own), QString()) << remote.toStdString();
}

// Fills in the fields the batch test looks at. The asset type is derived from the path, so the
// extension in each made-up path decides whether a row counts as a video.
MediaOptimizationJobResult result(const QString& input, MediaOptimizationTargetFormat target, MediaOperationMode mode) {
    MediaOptimizationJobResult r;
    r.inputPath = input;
    r.assetType = mediaAssetTypeOfPath(input);
    r.targetFormat = target;
    r.operationMode = mode;
    return r;
}

// Three conditions must hold for every result: a video as input, a sound format as target, and
// convert as the mode. Each refusal below breaks one of them.
TEST(MediaAudioBatchTest, AllVideosConvertedToSoundMakeAnAudioBatch) {
    using F = MediaOptimizationTargetFormat;
    const auto convert = MediaOperationMode::convert;
    // An empty list has to be refused explicitly, since "every result matches" is true of no
    // results at all.
    EXPECT_FALSE(isAudioExtractionBatch({}));
    EXPECT_TRUE(isAudioExtractionBatch({result(u"/a.mp4"_s, F::mp3, convert), result(u"/b.mkv"_s, F::flac, convert)}));
    EXPECT_FALSE(isAudioExtractionBatch({result(u"/a.mp4"_s, F::mp3, convert), result(u"/b.mkv"_s, F::mp4, convert)}));
    EXPECT_FALSE(isAudioExtractionBatch({result(u"/a.wav"_s, F::mp3, convert)}));
    EXPECT_FALSE(isAudioExtractionBatch({result(u"/a.mp4"_s, F::mp3, MediaOperationMode::compress)}));
}

// The size and both ends of the list are pinned, so adding a mode or moving the first or last one
// shows up here.
TEST(MediaManualModeTest, TitlesAndGuardFollowTheStripOrder) {
    const auto modes = allCases<MediaManualMode>();
    ASSERT_EQ(modes.size(), 9u);
    EXPECT_EQ(rawValue(modes.front()), u"compress"_s);
    EXPECT_EQ(rawValue(modes.back()), u"transcription"_s);
    EXPECT_EQ(mediaManualModeTitle(MediaManualMode::pdfTools, true), u"Traitement PDF"_s);
    EXPECT_EQ(mediaManualModeTitle(MediaManualMode::pdfTools, false), u"PDF Processing"_s);
    EXPECT_EQ(mediaManualModeTitle(MediaManualMode::gifStudio, true), u"GIF Studio"_s);
    EXPECT_EQ(mediaManualModeTitle(MediaManualMode::videoURLExtract, true), u"Extraire vidéo URL"_s);
    // Goes through the whole list, so each mode outside the two named ones is checked to need no
    // speech model.
    for (MediaManualMode m : modes)
        EXPECT_EQ(mediaManualModeNeedsSpeechModel(m), m == MediaManualMode::subtitleEmbed || m == MediaManualMode::transcription);
}

}  // namespace
