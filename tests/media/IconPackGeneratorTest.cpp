/*
 * Checks how one source picture becomes Apple and Web icon sets, their JSON documents, an icns
 * file and an optional archive. The pure parts (type codes, documents, date stamp, command lines)
 * are tested alone. Whole runs go through a fixture whose generator sends its command lines to a
 * fake runner, which records them and creates the files they name, so order, failures and names
 * can be checked without image tools. The generator borrows the fixture's runner and reservations,
 * so it must not outlive the fixture. One last test runs real tools and skips itself where they
 * are missing.
 */
#include "Velmoras/media/engine/IcnsWriter.h"
#include "Velmoras/media/engine/IconPackGenerator.h"
#include "Velmoras/media/engine/MediaOutputReservations.h"
#include "Velmoras/media/engine/StudioOutputFiles.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "tests/media/StudioTestTools.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// The signature is built with an explicit length of 8, then followed by text, 12 bytes in all.
// This is no decodable picture, but it is enough for code that recognises a PNG by its first
// bytes.
const QByteArray pngBytes = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray("data");

TEST(IcnsWriter, TypesFollowTheIconsetNames) {
    struct Case {
        const char* file;
        const char* type;
    };
    for (const Case& c : {Case{"icon_16x16.png", "icp4"}, Case{"icon_16x16@2x.png", "ic11"}, Case{"icon_32x32.png", "icp5"},
                          Case{"icon_32x32@2x.png", "ic12"}, Case{"icon_128x128.png", "ic07"}, Case{"icon_128x128@2x.png", "ic13"},
                          Case{"icon_256x256.png", "ic08"}, Case{"icon_256x256@2x.png", "ic14"}, Case{"icon_512x512.png", "ic09"},
                          Case{"icon_512x512@2x.png", "ic10"}}) {
        EXPECT_EQ(IcnsWriter::typeOfIconsetName(QString::fromLatin1(c.file)), QByteArray(c.type)) << c.file;
    }
    // A well-formed name outside the set gets no type, rather than that of the nearest size.
    EXPECT_FALSE(IcnsWriter::typeOfIconsetName(u"icon_64x64.png"_s));
}

TEST(IcnsWriter, WritesEveryPngOfAnIconsetWithBigEndianLengths) {
    QTemporaryDir dir;
    const QString iconset = dir.filePath(u"icon.iconset"_s);
    QDir().mkpath(iconset);
    // The counter gives each file its own length, 12 bytes for the first and 12 + 9 = 21 for the
    // last, so a swapped or cut payload shows up.
    int i = 0;
    for (const SizedIconRow& row : macIconsetRows()) {
        QFile f(QDir(iconset).filePath(row.fileName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pngBytes + QByteArray(i++, 'x'));
    }
    // The folder also holds a file that is no PNG. It must be passed over, which the count of 10
    // entries below confirms.
    QFile notPng(QDir(iconset).filePath(u"stray.txt"_s));
    ASSERT_TRUE(notPng.open(QIODevice::WriteOnly));
    notPng.write("hello");
    // This file object lives on to the end of the test, so it is closed by hand to get its
    // buffered bytes on disk before the writer reads the folder. Those in the loop close as they
    // leave scope.
    notPng.close();
    const QString icns = dir.filePath(u"AppIcon.icns"_s);
    ASSERT_TRUE(IcnsWriter::writeFromIconset(iconset, icns));
    QFile f(icns);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    EXPECT_EQ(data.left(4), QByteArray("icns"));
    // The length field follows the four magic bytes, is big-endian and counts the whole file, its
    // own header included.
    EXPECT_EQ(qFromBigEndian<quint32>(data.constData() + 4), quint32(data.size()));
    const std::optional<QList<IcnsWriter::Entry>> entries = IcnsWriter::decode(data);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 10);
    EXPECT_EQ(entries->at(0).type, QByteArray("icp4"));
    EXPECT_EQ(entries->at(9).type, QByteArray("ic10"));
    EXPECT_EQ(entries->at(9).png, pngBytes + QByteArray(9, 'x'));
    // The independent reader, when installed, agrees.
    if (QFileInfo(u"/usr/bin/icns2png"_s).isExecutable()) {
        QProcess list;
        list.start(u"/usr/bin/icns2png"_s, {u"-l"_s, icns});
        ASSERT_TRUE(list.waitForFinished(20000));
        EXPECT_EQ(list.exitCode(), 0);
    }
}

// A valid iconset name is not enough: the content decides. With nothing usable the writer returns
// false and leaves no empty icns behind.
TEST(IcnsWriter, AnIconsetWithoutPngsWritesNothing) {
    QTemporaryDir dir;
    const QString iconset = dir.filePath(u"icon.iconset"_s);
    QDir().mkpath(iconset);
    QFile f(QDir(iconset).filePath(u"icon_16x16.png"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a png");
    f.close();
    EXPECT_FALSE(IcnsWriter::writeFromIconset(iconset, dir.filePath(u"x.icns"_s)));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"x.icns"_s)));
    // The header declares 0x20 = 32 bytes but only 8 are there, so decoding must fail instead of
    // reading past the end. The explicit length is needed because the literal contains zero bytes.
    EXPECT_FALSE(IcnsWriter::decode(QByteArray("icns\0\0\0\x20", 8)));
}

TEST(IconPackDocuments, ContentsListsAllRowsWithSortedMembers) {
    const QByteArray text = IconPackGenerator::encodeSorted(IconPackGenerator::contentsDocument());
    const QJsonObject doc = QJsonDocument::fromJson(text).object();
    const QJsonArray images = doc.value(u"images"_s).toArray();
    ASSERT_EQ(images.size(), 28);
    // Row 16 is the one with a fractional size. The size member keeps the point, while the file
    // name has an underscore in its place.
    EXPECT_EQ(images.at(16).toObject().value(u"size"_s).toString(), u"83.5x83.5"_s);
    EXPECT_EQ(images.at(16).toObject().value(u"filename"_s).toString(), u"ipad-83_5@2x.png"_s);
    for (const QJsonValue& image : images) EXPECT_EQ(image.toObject().keys().size(), 4);
    EXPECT_EQ(doc.value(u"info"_s).toObject().value(u"version"_s).toInt(), 1);
    EXPECT_EQ(doc.value(u"info"_s).toObject().value(u"author"_s).toString(), u"xcode"_s);
    // Members in sorted order, one per line.
    EXPECT_LT(text.indexOf("\"images\""), text.indexOf("\"info\""));
    // indexOf finds the first occurrence, so these positions all belong to the first image.
    const qsizetype first = text.indexOf("\"filename\"");
    EXPECT_LT(first, text.indexOf("\"idiom\""));
    EXPECT_LT(text.indexOf("\"idiom\""), text.indexOf("\"scale\""));
    EXPECT_LT(text.indexOf("\"scale\""), text.indexOf("\"size\""));
    // 28 images with 4 members each take at least 112 lines, and the brackets around them add
    // more.
    EXPECT_GT(text.count('\n'), 28 * 4);
    // The pixel side is 83.5 x 2 = 167. Row 16 here and image 16 above are the same icon, so the
    // two lists must stay in step.
    EXPECT_EQ(appleAppIconRows().at(16).pixels, 167);
}

TEST(IconPackDocuments, ManifestNamesTheStem) {
    // The quotes in the name must be escaped in the text, or parsing it back would not return the
    // same name.
    const QByteArray text = IconPackGenerator::encodeSorted(IconPackGenerator::webManifestDocument(u"My-app \"x\""_s));
    const QJsonObject doc = QJsonDocument::fromJson(text).object();
    EXPECT_EQ(doc.value(u"name"_s).toString(), u"My-app \"x\""_s);
    EXPECT_EQ(doc.value(u"short_name"_s).toString(), u"My-app \"x\""_s);
    const QJsonArray icons = doc.value(u"icons"_s).toArray();
    ASSERT_EQ(icons.size(), 3);
    EXPECT_EQ(icons.at(2).toObject().value(u"purpose"_s).toString(), u"maskable any"_s);
    EXPECT_EQ(doc.value(u"theme_color"_s).toString(), u"#111111"_s);
    // The searched keys include their quotes, so "name" cannot match inside "short_name". Rising
    // positions mean the members are sorted.
    QList<qsizetype> order;
    for (const char* key : {"\"background_color\"", "\"display\"", "\"icons\"", "\"name\"", "\"short_name\"", "\"theme_color\""})
        order << text.indexOf(key);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST(IconPackDocuments, DateStampHasNoSeparatorsOfPaths) {
    // The stamp becomes part of a folder name, where a slash would split the path. Of the values
    // given here only the seconds contain 07, so finding it proves they are included.
    const QString stamp = IconPackGenerator::dateStamp(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    EXPECT_FALSE(stamp.contains(u'/'));
    EXPECT_FALSE(stamp.contains(u':'));
    EXPECT_FALSE(stamp.contains(u' '));
    EXPECT_TRUE(stamp.contains(u"07"_s)) << stamp.toStdString() << ": the seconds are part of it";
}

// A runner that plays the image and archive tools: it makes the file the line names last.
class FakeIconTools {
public:
    // Lines are kept in call order and pile up over all runs of one test.
    QStringList lines;
    QSet<QString> failingNames;  // output file names whose command fails
    bool zipFails = false;

    // Stands in for the shell. A failing command returns before touch(), so it leaves no file, and
    // the generator has to cope with the missing output.
    CommandResult run(const QString& line) {
        lines << line;
        // The program path is quoted on the zip line, hence the closing quote in the search; ditto
        // is written without quotes.
        if (line.contains(u"zip'"_s) || line.contains(u"ditto"_s)) {
            if (zipFails) return {9, {}, u"zip error"_s};
            // ditto names the folder, then the archive
            touch(line.contains(u"ditto"_s) ? test::quotedShellWords(line).last() : test::studioLineOutput(line));
            return {};
        }
        const QString output = test::studioLineOutput(line);
        // Matching is by file name alone, whatever the folder.
        if (failingNames.contains(QFileInfo(output).fileName())) return {1, {}, u"resize failed"_s};
        touch(output);
        return {};
    }

private:
    // Writes the PNG signature into whatever is asked for, so the real icns writer accepts the
    // faked iconset images. Opening a file does not create its folder, so the generator must have
    // made that first.
    static void touch(const QString& path) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(pngBytes);
    }
};

class IconPackGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The apostrophe and space in the folder test shell quoting; the space and brackets in the
        // file name test how the stem is cleaned.
        QDir().mkpath(dir.filePath(u"it's src"_s));
        source = dir.filePath(u"it's src/My icon (v2).png"_s);
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pngBytes);
        // The root is only named here, not created; the generator has to make it.
        root = dir.filePath(u"Icon-Composer"_s);
    }
    // Builds a generator on the fixture's shared state. Passing nullopt means no image tool, and
    // macOS is a plain switch, so either side can be tested on one machine.
    IconPackGenerator generator(std::optional<QString> magick = u"/t/magick"_s, bool macOS = false) {
        IconPackGenerator::Setup setup;
        setup.runCommand = [this](const QString& line, const CancellationTokenPtr&) { return tools.run(line); };
        setup.magickPath = magick;
        setup.macOS = macOS;
        setup.reservations = &reservations;
        // The clock stands still, so all runs in a test get the same stamp and compete for the
        // same folder name.
        setup.now = [] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); };
        return IconPackGenerator(setup);
    }
    // Paths are taken relative to the run folder. The archive lies beside that folder, so it comes
    // out starting with "../".
    QStringList relative(const IconPackGenerator::Outcome& outcome) const {
        QStringList out;
        for (const QString& path : outcome.pack.generatedFiles) out << QDir(outcome.pack.outputDirectory).relativeFilePath(path);
        return out;
    }
    QTemporaryDir dir;
    QString source;
    QString root;
    FakeIconTools tools;
    MediaOutputReservations reservations;
};

TEST_F(IconPackGeneratorTest, EachPackListsItsFilesInOrder) {
    struct Case {
        const char* name;
        MediaIconPackOptions options;
        // Apple has 28 app icons, Contents.json, 10 iconset PNGs and the icns, 40 in all. Web has
        // 6 PNGs, the favicon and the manifest, 8 in all. Both plus the archive make 49.
        int files;
        const char* first;
        const char* last;
    };
    for (const Case& c : {Case{"AppleOnly", {true, false, false}, 40, "Apple/AppIcon.appiconset/iphone-20@2x.png", "Apple/AppIcon.icns"},
                          Case{"WebOnly", {false, true, false}, 8, "Web/favicon-16x16.png", "Web/site.webmanifest"},
                          Case{"Everything", {true, true, true}, 49, "Apple/AppIcon.appiconset/iphone-20@2x.png", nullptr}}) {
        SCOPED_TRACE(c.name);
        // With the clock fixed, the previous case's folder would occupy the name, so it is removed
        // first.
        QDir(root).removeRecursively();
        const IconPackGenerator::Outcome outcome = generator().run({source, c.options, root});
        EXPECT_TRUE(outcome.job.success) << outcome.job.errorMessage.value_or(QString()).toStdString();
        const QStringList files = relative(outcome);
        ASSERT_EQ(files.size(), c.files);
        EXPECT_EQ(files.first(), QString::fromLatin1(c.first));
        if (c.last) {
            EXPECT_EQ(files.last(), QString::fromLatin1(c.last));
        }
        // "My icon (v2)" becomes "My-icon-v2": spaces turn into hyphens and the brackets go. The
        // stamp follows the last hyphen.
        EXPECT_TRUE(QFileInfo(outcome.pack.outputDirectory).fileName().startsWith(u"My-icon-v2-"_s));
        if (c.options.includeZipArchive) {
            ASSERT_TRUE(outcome.pack.zipPath);
            EXPECT_EQ(outcome.pack.generatedFiles.last(), *outcome.pack.zipPath);
            // The job points at the archive when there is one, otherwise at the folder.
            EXPECT_EQ(outcome.job.outputPath, *outcome.pack.zipPath);
            EXPECT_EQ(*outcome.pack.zipPath, outcome.pack.outputDirectory + u".zip"_s);
        } else {
            EXPECT_EQ(outcome.job.outputPath, outcome.pack.outputDirectory);
        }
        if (c.options.includeApplePack) {
            // The icon file is our own, from the iconset's PNGs, not a command.
            const QString icns = outcome.pack.outputDirectory + u"/Apple/AppIcon.icns"_s;
            QFile f(icns);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(IcnsWriter::decode(f.readAll())->size(), 10);
        }
        if (c.options.includeWebPack) {
            QFile manifest(outcome.pack.outputDirectory + u"/Web/site.webmanifest"_s);
            ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
            // The manifest carries the cleaned stem without the stamp.
            EXPECT_EQ(QJsonDocument::fromJson(manifest.readAll()).object().value(u"name"_s).toString(), u"My-icon-v2"_s);
        }
    }
    // The recorded lines cover all three cases, so none of them called a macOS tool.
    EXPECT_EQ(tools.lines.filter(u"iconutil"_s).size(), 0);
    EXPECT_EQ(tools.lines.filter(u"sips"_s).size(), 0);
}

// Two steps fail, an Apple PNG early and the archive at the end. The reported text is that of the
// first, and the tool's own "resize failed" is not passed on.
TEST_F(IconPackGeneratorTest, TheFirstErrorWinsAndEveryStepStillRuns) {
    tools.failingNames = {u"ipad-40@1x.png"_s};
    tools.zipFails = true;
    const IconPackGenerator::Outcome outcome = generator().run({source, {true, true, true}, root});
    EXPECT_FALSE(outcome.job.success);
    EXPECT_EQ(outcome.job.errorMessage, u"Failed generating Apple PNG."_s);
    EXPECT_EQ(outcome.pack.errorMessage, outcome.job.errorMessage);
    EXPECT_FALSE(outcome.pack.zipPath);
    EXPECT_EQ(outcome.pack.generatedFiles.size(), 47) << "all but the failed PNG and the archive";
    QFile contents(outcome.pack.outputDirectory + u"/Apple/AppIcon.appiconset/Contents.json"_s);
    ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(contents.readAll()).object().value(u"images"_s).toArray().size(), 28)
        << "the failed image is still listed";
}

TEST_F(IconPackGeneratorTest, WithoutTheImageToolTheFaviconIsTheSmallPngAndResizesFail) {
    // Resizing needs the image tool here: without it the PNG rows fail, and the favicon has no
    // 32-pixel PNG to fall back on either.
    const IconPackGenerator::Outcome none = generator(std::nullopt).run({source, {false, true, false}, root});
    EXPECT_FALSE(none.job.success);
    EXPECT_EQ(none.job.errorMessage, u"Failed generating Web/PWA icons."_s);
    // With resizes working but the favicon command failing, the 32-pixel PNG is copied.
    tools.failingNames = {u"favicon.ico"_s};
    const IconPackGenerator::Outcome copied = generator().run({source, {false, true, false}, root});
    EXPECT_TRUE(copied.job.success);
    QFile ico(copied.pack.outputDirectory + u"/Web/favicon.ico"_s);
    ASSERT_TRUE(ico.open(QIODevice::ReadOnly));
    EXPECT_EQ(ico.readAll(), pngBytes);
}

TEST_F(IconPackGeneratorTest, TwoRunsInOneSecondKeepTheirOwnFoldersAndArchives) {
    const IconPackGenerator::Outcome first = generator().run({source, {false, true, true}, root});
    const IconPackGenerator::Outcome second = generator().run({source, {false, true, true}, root});
    ASSERT_TRUE(first.job.success && second.job.success);
    EXPECT_NE(first.pack.outputDirectory, second.pack.outputDirectory);
    // The second run finds the name taken and gets "_2" instead of overwriting. Its archive is
    // named after the folder, so it differs too.
    EXPECT_EQ(second.pack.outputDirectory, first.pack.outputDirectory + u"_2"_s);
    EXPECT_NE(*first.pack.zipPath, *second.pack.zipPath);
}

TEST_F(IconPackGeneratorTest, TheMacSideRunsTheSystemToolsAsWritten) {
    const IconPackGenerator::Outcome outcome = generator(std::nullopt, true).run({source, {true, true, true}, root});
    const QString run = outcome.pack.outputDirectory;
    // Inside single quotes a shell cannot escape an apostrophe, so the quote is closed, the
    // apostrophe put in double quotes, and the quote reopened: it's becomes 'it'"'"'s'.
    const QString quotedSource = u"'"_s + QString(source).replace(u"'"_s, u"'\"'\"'"_s) + u"'"_s;
    // The images are made in the run folder under its hidden partial name; the archive is made
    // of the folder under its own.
    EXPECT_EQ(tools.lines.first(), u"/usr/bin/sips -s format png -z 40 40 "_s + quotedSource + u" --out '"_s +
                                       StudioOutputFiles::partialFolderPathOf(run) +
                                       u"/Apple/AppIcon.appiconset/iphone-20@2x.png'"_s);
    EXPECT_EQ(tools.lines.filter(u"/usr/bin/iconutil -c icns '"_s).size(), 1);
    EXPECT_EQ(tools.lines.filter(u"/usr/bin/sips -s format ico "_s).size(), 1);
    // The archive line uses the final name, so the folder must be renamed before it is packed;
    // otherwise the hidden partial name would end up inside the archive.
    EXPECT_EQ(tools.lines.last(), u"/usr/bin/ditto -c -k --sequesterRsrc --keepParent '"_s + run + u"' '"_s + run + u".zip'"_s);
    // 28 app icons, 10 iconset images, one iconutil call, 6 Web PNGs, one favicon and one archive
    // give 47 commands. The JSON files need none.
    EXPECT_EQ(tools.lines.size(), 28 + 10 + 1 + 6 + 1 + 1);
}

TEST(IconPackLines, TheLinuxResizeNamesItsCoders) {
    // The coder prefix fixes the format whatever the extension's case: .JPG gives jpeg. [0] takes
    // the first image of a file with several, and "!" forces exactly 87x87 without keeping the
    // proportions.
    EXPECT_EQ(IconPackGenerator::linuxResizeLine(u"/t/magick"_s, 87, u"/a/b.JPG"_s, u"/o/x.png"_s),
              u"'/t/magick' 'jpeg:/a/b.JPG[0]' -resize '87x87!' 'png:/o/x.png'"_s);
    EXPECT_EQ(IconPackGenerator::coderOfPath(u"/a/b.heif"_s), u"heic"_s);
    EXPECT_EQ(IconPackGenerator::coderOfPath(u"/a/b.svg"_s), QString());
}

// The whole Linux side on the machine's own ImageMagick and zip.
TEST(IconPackTools, RealToolsBuildAllPacks) {
    QString convert;
    // There is no break, so the later candidate wins when both are installed.
    for (const QString& candidate : {u"/usr/bin/convert-im6.q16"_s, u"/usr/bin/convert-im6"_s})
        if (QFileInfo(candidate).isExecutable()) convert = candidate;
    if (convert.isEmpty() || !QFileInfo(u"/usr/bin/zip"_s).isExecutable()) GTEST_SKIP() << "ImageMagick 6 or zip missing";
    QTemporaryDir dir;
    const QString source = dir.filePath(u"logo.png"_s);
    QProcess make;
    make.start(convert, {u"-size"_s, u"512x512"_s, u"gradient:red-blue"_s, source});
    ASSERT_TRUE(make.waitForFinished(60000));
    ASSERT_EQ(make.exitCode(), 0);
    IconPackGenerator::Setup setup;
    // Blocks until the real command ends, since the generator expects a finished result from this
    // callback.
    setup.runCommand = [](const QString& line, const CancellationTokenPtr&) {
        return ShellExecutor::shared().runCommand(line).waitForResult();
    };
    setup.magickPath = convert;
    const IconPackGenerator::Outcome outcome = IconPackGenerator(setup).run({source, {true, true, true}, dir.filePath(u"out"_s)});
    ASSERT_TRUE(outcome.job.success) << outcome.job.errorMessage.value_or(QString()).toStdString();
    EXPECT_EQ(outcome.pack.generatedFiles.size(), 49);
    // Exact sides, also where the table stores one that is not a product (167).
    QProcess identify;
    // With info: as its output, convert prints the size to standard output instead of writing an
    // image.
    identify.start(convert, {outcome.pack.outputDirectory + u"/Apple/AppIcon.appiconset/ipad-83_5@2x.png"_s, u"-format"_s,
                             u"%w %h"_s, u"info:"_s});
    ASSERT_TRUE(identify.waitForFinished(30000));
    EXPECT_EQ(identify.readAllStandardOutput(), QByteArray("167 167"));
    QFile ico(outcome.pack.outputDirectory + u"/Web/favicon.ico"_s);
    ASSERT_TRUE(ico.open(QIODevice::ReadOnly));
    // An ICO file starts with three little-endian 16-bit values; the third, at offset 4, is the
    // number of images.
    const QByteArray header = ico.read(6);
    EXPECT_EQ(qFromLittleEndian<quint16>(header.constData() + 4), 3) << "16, 32 and 48 pixels";
    QProcess unzip;
    unzip.start(u"/usr/bin/unzip"_s, {u"-Z1"_s, *outcome.pack.zipPath});
    // unzip is optional: if it cannot start or fails, the listing checks are left out and the test
    // can still pass.
    if (unzip.waitForFinished(30000) && unzip.exitStatus() == QProcess::NormalExit && unzip.exitCode() == 0) {
        const QStringList entries = QString::fromUtf8(unzip.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // All entries must lie under one folder with the run's final name, so unpacking does not
        // scatter files.
        const QString top = QFileInfo(outcome.pack.outputDirectory).fileName() + u'/';
        for (const QString& entry : entries) EXPECT_TRUE(entry.startsWith(top)) << entry.toStdString();
        EXPECT_TRUE(entries.contains(top + u"Web/site.webmanifest"_s));
    }
}

}  // namespace
