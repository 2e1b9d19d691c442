/*
 * Checks the text functions behind video links: finding links in pasted text, cleaning output
 * names, guessing thumbnails, validating ids, choosing site arguments and reading downloader
 * output. Names and thumbnails are tested as tables of independent inputs. The progress test
 * instead passes one row through a sequence of lines, so each expectation there depends on the
 * calls before it.
 */
#include "Velmoras/media/engine/MediaVideoURLText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

TEST(VideoURLTextTest, LinksAreTakenInOrderOnceWithTheirTrailingPunctuation) {
    EXPECT_TRUE(extractVideoURLs(u"  \n"_s).isEmpty());
    // A link ends at whitespace, a quote or an angle bracket, but a comma stays part of it. The
    // quoted and the final link therefore equal the first one, comma included, and are dropped as
    // duplicates. The scheme matches in any case and keeps its spelling; ftp is ignored.
    EXPECT_EQ(extractVideoURLs(u"see https://a.example/x?y=1, and <HTTP://b.example/p>\n'https://a.example/x?y=1,' "
                               "ftp://c.example https://a.example/x?y=1,"_s),
              (QStringList{u"https://a.example/x?y=1,"_s, u"HTTP://b.example/p"_s}));
    EXPECT_EQ(extractVideoURLs(u"(https://v.example/watch)."_s), QStringList{u"https://v.example/watch)."_s});
}

struct NameCase {
    const char* name;
    QString input;
    QString expected;
};

class OutputNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(OutputNameTest, Sanitises) { EXPECT_EQ(sanitizedVideoURLOutputName(GetParam().input), GetParam().expected); }

// The extension goes first: %(title)s.%(ext)s loses its last part, then the percent sign, leaving
// (title)s, which no longer reads as a template field. A name with nothing usable left, such as
// -.-.x, becomes video, but a blank one stays empty, so callers must expect that. Leading hyphens
// go because a command could take them for options.
INSTANTIATE_TEST_SUITE_P(
    Names, OutputNameTest,
    ::testing::Values(NameCase{"DropsTheExtension", u"My clip.mp4"_s, u"My clip"_s},
                      NameCase{"NoHiddenFile", u".bashrc"_s, u"bashrc"_s},
                      NameCase{"NoLeadingDotsOrHyphens", u"--.-rf clip.mov"_s, u"rf clip"_s},
                      NameCase{"DotRunsCollapse", u"a..b...c.mp4"_s, u"a.b.c"_s},
                      NameCase{"NoWayUp", u"../../etc/passwd"_s, u"etc passwd"_s},
                      NameCase{"OnlyDotsAndHyphensGiveVideo", u"-.-.x"_s, u"video"_s},
                      NameCase{"InnerHyphensStay", u"my-clip-2024"_s, u"my-clip-2024"_s},
                      NameCase{"TenCharactersBecomeSpaces", u"a/b\\c?d%e*f|g\"h<i>j:k"_s, u"a b c d e f g h i j k"_s},
                      NameCase{"TemplateFieldsCannotSurvive", u"%(title)s.%(ext)s"_s, u"(title)s"_s},
                      NameCase{"OnlyForbiddenCharactersGiveVideo", u"::??.mp4"_s, u"video"_s},
                      NameCase{"BlankIsEmpty", u"  .mkv"_s, u"  "_s.trimmed()},
                      NameCase{"CollapsesWhitespace", u" a \t\n b "_s, u"a b"_s},
                      NameCase{"CutAt120", QString(130, u'x'), QString(120, u'x')}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

struct ThumbCase {
    const char* name;
    QString link;
    // An empty optional means that no thumbnail can be guessed.
    std::optional<QString> expected;
};

class ThumbnailGuessTest : public ::testing::TestWithParam<ThumbCase> {};

TEST_P(ThumbnailGuessTest, Guesses) { EXPECT_EQ(guessedVideoThumbnailURL(GetParam().link), GetParam().expected); }

const QString thumb = u"https://i.ytimg.com/vi/abcDEF_123/mqdefault.jpg"_s;

// The id may come from the path or from the v parameter, whose name matches in either case. An
// invalid v=bad! does not end the search: the embed path is still tried. An id of three characters
// is refused.
INSTANTIATE_TEST_SUITE_P(
    Links, ThumbnailGuessTest,
    ::testing::Values(ThumbCase{"ShortLink", u"https://youtu.be/abcDEF_123?t=4"_s, thumb},
                      ThumbCase{"WatchQuery", u"https://www.youtube.com/watch?V=abcDEF_123&list=x"_s, thumb},
                      ThumbCase{"Shorts", u"https://m.youtube.com/shorts/abcDEF_123"_s, thumb},
                      ThumbCase{"EmbedAfterABadQuery", u"https://youtube.com/embed/abcDEF_123?v=bad!"_s, thumb},
                      ThumbCase{"TooShortId", u"https://youtu.be/abc"_s, std::nullopt},
                      ThumbCase{"OtherSite", u"https://vimeo.com/123456789"_s, std::nullopt},
                      ThumbCase{"NoHost", u"not a link"_s, std::nullopt}),
    [](const ::testing::TestParamInfo<ThumbCase>& info) { return std::string(info.param.name); });

TEST(VideoURLTextTest, IdsAndSiteArguments) {
    EXPECT_EQ(validatedVideoID(u"  abc-_9  "_s), u"abc-_9"_s);
    EXPECT_EQ(validatedVideoID(u"abc de"_s), std::nullopt);
    // Ids have an upper length limit as well, and 25 characters exceed it.
    EXPECT_EQ(validatedVideoID(QString(25, u'a')), std::nullopt);
    EXPECT_EQ(validatedVideoID(std::nullopt), std::nullopt);
    EXPECT_EQ(videoURLSiteArguments(u"https://www.smule.com/recording/x"_s),
              (QStringList{u"--extractor-args"_s, u"generic:impersonate"_s}));
    EXPECT_EQ(videoURLSiteArguments(u"https://c.smule.com/x"_s).size(), 2);
    // The host must be the domain itself or a subdomain after a dot; ending in the same letters is
    // not enough.
    EXPECT_TRUE(videoURLSiteArguments(u"https://notsmule.com/x"_s).isEmpty());
}

TEST(VideoURLTextTest, ProgressLinesMoveTheRowForwardOnly) {
    MediaQueueItemProgress row;
    applyVideoURLProgressLine(row, u"[download]  50.0% of 10.00MiB at 1.00MiB/s ETA 00:05"_s);
    // Downloading fills only the first 0.92 of the bar, so 50 percent gives 0.5 × 0.92 = 0.46. The
    // rest is left for merging.
    EXPECT_DOUBLE_EQ(row.progress, 0.46);
    EXPECT_EQ(row.detailText, u"50.0% of 10.00MiB at 1.00MiB/s ETA 00:05"_s);
    // A download can report 0 percent again, for instance when a second stream starts; the row
    // keeps the larger value.
    applyVideoURLProgressLine(row, u"[download]   0.0% of 10.00MiB"_s);
    EXPECT_DOUBLE_EQ(row.progress, 0.46) << "never back";
    applyVideoURLProgressLine(row, u"[download] 100% of 10.00MiB"_s);
    EXPECT_DOUBLE_EQ(row.progress, 0.92);
    applyVideoURLProgressLine(row, u"[Merger] Merging formats into \"x.mp4\""_s);
    EXPECT_DOUBLE_EQ(row.progress, 0.95);
    applyVideoURLProgressLine(row, u"ERROR: [generic] Unable to download webpage: HTTP Error 404"_s);
    EXPECT_EQ(row.detailText, u"ERROR: [generic] Unable to download webpage: HTTP Error 404"_s);
    applyVideoURLProgressLine(row, u"[download] Destination: "_s + QString(120, u'a'));
    // Without its tag the text has 13 + 120 = 133 characters; it is cut to 92 plus one ellipsis
    // character.
    EXPECT_EQ(row.detailText.size(), 93);
    EXPECT_TRUE(row.detailText.endsWith(u"\u2026"_s));
    const MediaQueueItemProgress before = row;
    // A line of no interest must leave the whole row untouched, text included.
    applyVideoURLProgressLine(row, u"[youtube] Extracting URL"_s);
    EXPECT_EQ(row, before);
    MediaQueueItemProgress fresh;
    applyVideoURLProgressLine(fresh, u"[download]   0.1%"_s);
    // 0.1 percent would give 0.00092, so a started download is lifted to a minimum of 0.02.
    EXPECT_DOUBLE_EQ(fresh.progress, 0.02);
}

}  // namespace
