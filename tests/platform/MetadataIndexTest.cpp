/*
 * Checks how file metadata from two sources, the macOS mdls command and the Linux index's own
 * readers, ends up in the same FileMetadata fields. Commands go through a function handed to each
 * index, so the tests pass lambdas that give a canned answer or none and note how they were
 * called. The Linux parsers are first tried on bytes in memory, then together on real files in a
 * temporary tree. Throughout, a value that is missing or of the wrong type has to stay absent
 * instead of being guessed.
 */
#include "Velmoras/platform/MetadataIndex.h"

#include "tests/support/FixtureTree.h"
#include "tests/support/ImageFixtures.h"

#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <sys/xattr.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// What mdls -plist prints for a screenshot downloaded from a site.
const QByteArray mdlsAnswer = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>kMDItemAuthors</key>
	<array>
		<string>Ann</string>
		<string>Bob</string>
	</array>
	<key>kMDItemContentType</key>
	<string>public.png</string>
	<key>kMDItemDateAdded</key>
	<date>2024-03-04T05:06:07Z</date>
	<key>kMDItemDurationSeconds</key>
	<real>12.5</real>
	<key>kMDItemHasAlphaChannel</key>
	<false/>
	<key>kMDItemIsScreenCapture</key>
	<integer>1</integer>
	<key>kMDItemNumberOfPages</key>
	<string>three</string>
	<key>kMDItemPixelHeight</key>
	<integer>1440</integer>
	<key>kMDItemPixelWidth</key>
	<integer>2560</integer>
	<key>kMDItemWhereFroms</key>
	<array>
		<string>https://x.com/ann/status/1</string>
		<string>https://x.com/</string>
	</array>
</dict>
</plist>
)";

TEST(MacMetadataIndexTest, AsksTheThirteenAttributesAndConvertsThem) {
    QStringList asked;
    // Stands in for running the command: it keeps the arguments for the checks below and returns
    // the canned plist. No file is needed at the path asked about.
    MacMetadataIndex index([&](const QStringList& argv, double) -> std::optional<QByteArray> {
        asked = argv;
        return mdlsAnswer;
    });
    const auto m = index.metadata(u"/Users/ann/Desktop/-shot.png"_s);
    ASSERT_TRUE(m);
    // The "-" after -plist makes mdls write to its standard output, where the answer can be read.
    EXPECT_EQ(asked.mid(0, 3), (QStringList{u"/usr/bin/mdls"_s, u"-plist"_s, u"-"_s}));
    EXPECT_EQ(asked.count(u"-name"_s), 13);
    // The "--" ends the options, so the path after it, the last argument, can't be taken for one.
    EXPECT_EQ(asked.mid(asked.size() - 2), (QStringList{u"--"_s, u"/Users/ann/Desktop/-shot.png"_s}));
    EXPECT_EQ(m->pixelWidth, 2560);
    EXPECT_EQ(m->pixelHeight, 1440);
    EXPECT_EQ(m->hasAlphaChannel, false);
    EXPECT_TRUE(m->isScreenCapture);  // a number's truth
    EXPECT_EQ(m->durationSeconds, 12.5);
    // The answer lists Ann and Bob; the first is taken. The list of origins below is kept whole,
    // in order.
    EXPECT_EQ(m->author, u"Ann"_s);
    EXPECT_FALSE(m->pageCount.has_value());  // a text where a number was expected
    EXPECT_EQ(m->whereFroms, (QStringList{u"https://x.com/ann/status/1"_s, u"https://x.com/"_s}));
    EXPECT_EQ(m->contentType, u"public.png"_s);
    // The Z in the plist's date means UTC, so the expected time is built in UTC and not in the
    // machine's zone.
    EXPECT_EQ(m->dateAdded, QDateTime(QDate(2024, 3, 4), QTime(5, 6, 7), Qt::UTC));
    EXPECT_FALSE(m->musicalGenre.has_value());

    // No answer from the command gives no metadata at all, which differs from metadata with empty
    // fields.
    MacMetadataIndex silent([](const QStringList&, double) { return std::optional<QByteArray>(); });
    EXPECT_FALSE(silent.metadata(u"/x"_s));
}

// Goes straight to the conversion, without a plist. An empty author list gives no author, the text
// "yes" is not a truth value, one number among the origins discards the whole list, and the number
// 4 is not turned into an album called "4".
TEST(MacMetadataIndexTest, OddlyTypedValuesAreAbsent) {
    const FileMetadata m = MetadataIndex::fromAttributes({{u"kMDItemAuthors"_s, QVariantList{}},
                                                          {u"kMDItemIsScreenCapture"_s, u"yes"_s},
                                                          {u"kMDItemWhereFroms"_s, QVariantList{u"a"_s, 3}},
                                                          {u"kMDItemAlbum"_s, 4}});
    EXPECT_FALSE(m.author);
    EXPECT_FALSE(m.isScreenCapture);
    EXPECT_FALSE(m.whereFroms);
    EXPECT_FALSE(m.album);
}

// The tags are split on purpose: artist and title sit in a stream under upper-case keys, genre and
// album in the format under lower-case ones, and all four must be found. The duration comes as
// text and has to become the number 2712.04.
TEST(LinuxMetadataIndexTest, ProbeAnswerFromFormatAndStreamTags) {
    FileMetadata m;
    MediaCommonTags tags;
    LinuxMetadataIndex::readProbeAnswer(R"({"streams": [{"tags": {"ARTIST": "Ann", "TITLE": "Episode 4"}}],
        "format": {"duration": "2712.04", "tags": {"genre": "Podcast", "album": "Blue"}}})",
                                        m, &tags);
    EXPECT_EQ(m.durationSeconds, 2712.04);
    EXPECT_EQ(m.musicalGenre, u"Podcast"_s);
    EXPECT_EQ(m.album, u"Blue"_s);
    EXPECT_EQ(m.author, u"Ann"_s);
    EXPECT_EQ(tags, (MediaCommonTags{u"Podcast"_s, u"Ann"_s, u"Blue"_s, u"Episode 4"_s}));

    // An answer that is no JSON leaves the metadata as it was, and a null tags pointer is accepted
    // here.
    FileMetadata untouched;
    LinuxMetadataIndex::readProbeAnswer("not json", untouched, nullptr);
    EXPECT_EQ(untouched, FileMetadata{});
}

// A MIME type without a known counterpart comes back unchanged, as the last check shows.
TEST(LinuxMetadataIndexTest, MimeTypesToUniformTypes) {
    EXPECT_EQ(LinuxMetadataIndex::uniformTypeForMime(u"image/x-icns"_s), u"com.apple.icns"_s);
    EXPECT_EQ(LinuxMetadataIndex::uniformTypeForMime(u"application/x-shellscript"_s), u"public.shell-script"_s);
    EXPECT_EQ(LinuxMetadataIndex::uniformTypeForMime(u"text/x-python3"_s), u"public.python-script"_s);
    EXPECT_EQ(LinuxMetadataIndex::uniformTypeForMime(u"application/x-unknown"_s), u"application/x-unknown"_s);
}

QByteArray jpegWithSoftware(const QByteArray& software, bool littleEndian) { return test::jpegWithExifSoftware(software, littleEndian); }

TEST(LinuxMetadataIndexTest, ExifSoftwareInBothByteOrders) {
    EXPECT_EQ(LinuxMetadataIndex::jpegExifSoftware(jpegWithSoftware("Adobe Photoshop 25.1 (Windows)", true)),
              u"Adobe Photoshop 25.1 (Windows)"_s);
    EXPECT_EQ(LinuxMetadataIndex::jpegExifSoftware(jpegWithSoftware("GIMP 2.10", false)), u"GIMP 2.10"_s);
    QByteArray truncated = jpegWithSoftware("GIMP 2.10", false);
    // Only the first 30 bytes are left, so the reader has to notice the end of the data and answer
    // nothing.
    truncated.truncate(30);
    EXPECT_FALSE(LinuxMetadataIndex::jpegExifSoftware(truncated));
    EXPECT_FALSE(LinuxMetadataIndex::jpegExifSoftware("not a jpeg"));
    // XMP may carry the tool as an attribute or as an element of its own; both forms are read.
    EXPECT_EQ(LinuxMetadataIndex::xmpCreatorTool(R"(<rdf:Description xmp:CreatorTool="Figma"/>)"), u"Figma"_s);
    EXPECT_EQ(LinuxMetadataIndex::xmpCreatorTool("<xmp:CreatorTool>Adobe Illustrator 28.0</xmp:CreatorTool>"), u"Adobe Illustrator 28.0"_s);
    EXPECT_TRUE(LinuxMetadataIndex::isScreenCaptureTool(u"gnome-screenshot"_s));
    // A version after the tool's name doesn't keep it from being recognised.
    EXPECT_TRUE(LinuxMetadataIndex::isScreenCaptureTool(u"Spectacle 23.08"_s));
    EXPECT_FALSE(LinuxMetadataIndex::isScreenCaptureTool(u"GIMP 2.10"_s));
}

TEST(LinuxMetadataIndexTest, ReadsRealFiles) {
    test::FixtureTree tree;
    const QString png = tree.path(u"shot.png"_s);
    ASSERT_TRUE(test::writePngWithSoftware(png, u"gnome-screenshot"_s, QSize(640, 400), true));
    const QString jpeg = tree.writeFile(u"photo.jpg"_s, jpegWithSoftware("Adobe Photoshop 25.1 (Windows)", true));
    const QString pdf = tree.path(u"doc.pdf"_s);
    {
        // The inner scope matters: the painter and then the writer are destroyed at its end, which
        // completes the PDF before the index reads it. The new page in between is why two pages
        // are expected.
        QPdfWriter writer(pdf);
        writer.setCreator(u"Writer 7.5"_s);
        QPainter painter(&writer);
        painter.drawText(100, 100, u"page one"_s);
        writer.newPage();
        painter.drawText(100, 100, u"page two"_s);
    }
    const QString script = tree.writeFile(u"run.sh"_s, "#!/bin/sh\necho hi\n");

    int probes = 0;
    // Counts the calls and never answers, so everything found below was read without a probe.
    LinuxMetadataIndex index([&probes](const QStringList&, double) {
        ++probes;
        return std::optional<QByteArray>();
    });
    const auto shot = index.metadata(png);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->pixelWidth, 640);
    EXPECT_EQ(shot->pixelHeight, 400);
    EXPECT_EQ(shot->hasAlphaChannel, true);
    // One piece of text in the PNG serves twice: as the creator, and as the sign that the image is
    // a screenshot.
    EXPECT_TRUE(shot->isScreenCapture);
    EXPECT_EQ(shot->creator, u"gnome-screenshot"_s);
    EXPECT_EQ(shot->contentType, u"public.png"_s);
    EXPECT_FALSE(shot->dateAdded);

    const auto photo = index.metadata(jpeg);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->creator, u"Adobe Photoshop 25.1 (Windows)"_s);
    // A known "no", not an absent value.
    EXPECT_EQ(photo->hasAlphaChannel, false);
    EXPECT_FALSE(photo->isScreenCapture);

    const auto document = index.metadata(pdf);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->pageCount, 2);
    EXPECT_EQ(document->creator, u"Writer 7.5"_s);
    EXPECT_EQ(document->contentType, u"com.adobe.pdf"_s);

    EXPECT_EQ(index.metadata(script)->contentType, u"public.shell-script"_s);
    EXPECT_FALSE(index.metadata(tree.path(u"missing.png"_s)));
    EXPECT_EQ(probes, 0);  // only audio and video are probed

    const QByteArray origin = "https://unsplash.com/photos/abc";
    // This step comes last because a file system without user attributes skips the rest of the
    // test. The same index has already read this photo, so the origin shows up only if the file is
    // read afresh. The value is stored without a closing NUL.
    if (::setxattr(QFile::encodeName(jpeg).constData(), "user.xdg.origin.url", origin.constData(), size_t(origin.size()), 0) != 0)
        GTEST_SKIP() << "no user extended attributes on the temporary folder";
    EXPECT_EQ(index.metadata(jpeg)->whereFroms, QStringList{QString::fromUtf8(origin)});
}

}  // namespace
