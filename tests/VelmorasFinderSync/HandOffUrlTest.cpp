// The addresses are read back the way the application reads them, so a change on either side
// that breaks the hand-off shows here.
#include "VelmorasFinderSync/HandOffUrl.h"

#include "Velmoras/ui/FinderPayloadDecoder.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/ui/UrlRouter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::findersync;

namespace {

// Keeps the order and any repeats of the query items, so comparisons catch a moved or doubled
// parameter.
QStringList queryNames(const QUrl& url) {
    QStringList names;
    for (const auto& item : QUrlQuery(url).queryItems()) names.append(item.first);
    return names;
}

// A one-path list whose JSON (["…"]) is `jsonBytes` long.
QStringList listWithJsonLength(qsizetype jsonBytes) { return {u"/"_s + QString(jsonBytes - 5, u'x')}; }

// Points the temporary folder, which the application reads hand-off files from, at a folder
// of the test's own for the test's life.
class TemporaryFolderOverride {
public:
    // `folder_` is created before this body runs, so it sits in the former temporary folder. The
    // destructor restores the variable before the members are destroyed, which is when the folder
    // is deleted. The variable belongs to the whole process, so code that reads it during this
    // object's life sees the override.
    TemporaryFolderOverride() : previous_(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(folder_.path())); }
    ~TemporaryFolderOverride() { qputenv("TMPDIR", previous_); }
    QString path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    QByteArray previous_;
};

// `actionValue` is the text carried in the address, which can differ from the enumerator: `scan`
// travels as "scan-file". `names` lists the query parameters in their exact order.
struct RequestCase {
    const char* name;
    FinderSelectionAction action;
    QString host;
    QString actionValue;
    QStringList names;
};

class RequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestTest, ShortSelectionsTravelInsideTheAddressAndReachTheReceiverUnchanged) {
    // "+", "/", "=" in the Base64 text and "&", "+", "%" in the paths must all survive.
    const QStringList paths{u"/home/u/a+b&c=d%20.txt"_s, u"/home/u/Été/ß ñ 漢字"_s, u"/home/u/>>>???"_s};
    const std::optional<QUrl> url = makeHandoffURL(GetParam().action, paths, QDir::tempPath());
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->scheme(), u"velmoras"_s);
    EXPECT_EQ(url->host(), GetParam().host);
    EXPECT_TRUE(url->path().isEmpty());
    EXPECT_EQ(queryNames(*url), GetParam().names);

    // The address goes through its fully encoded text and is parsed again, as it would be when
    // passed between processes. Comparing the `QUrl` objects directly would miss characters lost
    // in encoding.
    bool taken = false;
    const QHash<QString, QString> items = UrlRouter::queryItems(QUrl(url->toString(QUrl::FullyEncoded)), GetParam().host, &taken);
    ASSERT_TRUE(taken);
    EXPECT_EQ(items.value(u"action"_s), GetParam().actionValue);
    EXPECT_EQ(FinderPayloadDecoder::decode(items), paths);
}

// Encryption and decryption share a host and differ only in the action value. The scan has its own
// host and the extra "silent" parameter.
INSTANTIATE_TEST_SUITE_P(
    Commands, RequestTest,
    ::testing::Values(RequestCase{"Encrypt", FinderSelectionAction::encrypt, u"document-protection"_s, u"encrypt"_s, {u"action"_s, u"payload"_s}},
                      RequestCase{"Decrypt", FinderSelectionAction::decrypt, u"document-protection"_s, u"decrypt"_s, {u"action"_s, u"payload"_s}},
                      RequestCase{"ScanIsSilent", FinderSelectionAction::scan, u"security-scan"_s, u"scan-file"_s,
                                  {u"action"_s, u"payload"_s, u"silent"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandOffUrlTest, TheBase64TextIsStandardAndWithoutLineBreaks) {
    // Each U+00FF is two UTF-8 bytes, so the JSON has 400 + 2 + 4 = 406 bytes and the Base64 text
    // 544 characters, long enough for a line-wrapping encoder to break it. The repeated bytes C3
    // BF also produce "/", which the URL-safe alphabet would write as "_".
    const QStringList paths{QString(200, u'\u00ff') + u"?>"_s};
    const std::optional<QUrl> url = makeHandoffURL(FinderSelectionAction::encrypt, paths, QDir::tempPath());
    ASSERT_TRUE(url.has_value());
    const QString payload = QUrlQuery(*url).queryItemValue(u"payload"_s, QUrl::FullyDecoded);
    const QByteArray json = QByteArray(R"([")") + paths.first().toUtf8() + R"("])";
    EXPECT_EQ(payload, QString::fromLatin1(json.toBase64()));
    EXPECT_FALSE(payload.contains(u'\n'));
    EXPECT_FALSE(payload.contains(u'-') || payload.contains(u'_'));
}

TEST(HandOffUrlTest, ExactlyTheLimitStaysInsideTheAddressAndOneBlockMoreGoesIntoAFile) {
    TemporaryFolderOverride temporary;
    // 2625 bytes of JSON give 3500 Base64 characters; one more byte gives 3504.
    const std::optional<QUrl> inside = makeHandoffURL(FinderSelectionAction::decrypt, listWithJsonLength(2625), temporary.path());
    ASSERT_TRUE(inside.has_value());
    // 2625 is a multiple of three, so there is no "=" padding, and this path encodes to letters
    // and digits alone. The default decoding therefore leaves the length at the exact limit, which
    // must still count as inline.
    EXPECT_EQ(QUrlQuery(*inside).queryItemValue(u"payload"_s).size(), maximumInlinePayloadLength);
    EXPECT_EQ(QDir(temporary.path()).entryList(QDir::Files), QStringList{});

    const QStringList longer = listWithJsonLength(2626);
    const std::optional<QUrl> outside = makeHandoffURL(FinderSelectionAction::scan, longer, temporary.path());
    ASSERT_TRUE(outside.has_value());
    // "payload_file" takes the place of "payload" rather than joining it, and the scan keeps its
    // "silent" parameter.
    EXPECT_EQ(queryNames(*outside), (QStringList{u"action"_s, u"payload_file"_s, u"silent"_s}));
    const QString file = QUrlQuery(*outside).queryItemValue(u"payload_file"_s, QUrl::FullyDecoded);

    // A plain path to a plain JSON file, named for the application's rules and closed to others.
    EXPECT_TRUE(QDir::isAbsolutePath(file));
    // Eight, three times four, and twelve hexadecimal digits in upper case; a lower-case UUID or
    // one in braces would not match.
    EXPECT_TRUE(QRegularExpression(u"^velmoras-findersync-[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\.json$"_s)
                    .match(QFileInfo(file).fileName())
                    .hasMatch())
        << file.toStdString();
    EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(temporary.path()).absoluteFilePath());
    // The mask keeps just the group and other read and write bits, so the owner's permissions can
    // vary without failing the check.
    EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions{});
    QFile json(file);
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    EXPECT_EQ(json.readAll(), QByteArray(R"([")") + longer.first().toUtf8() + R"("])");
    json.close();

    // The application takes the list from the file and removes it.
    bool taken = false;
    // This has to come after the checks on the file, because decoding deletes it. The decoder
    // finds the file only while `temporary` keeps the override in place.
    const auto items = UrlRouter::queryItems(QUrl(outside->toString(QUrl::FullyEncoded)), u"security-scan"_s, &taken);
    EXPECT_EQ(FinderPayloadDecoder::decode(items), longer);
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(HandOffUrlTest, AFileThatCannotBeWrittenGivesNoAddress) {
    QTemporaryDir folder;
    const QString missing = folder.filePath(u"gone/away"_s);
    // 5000 bytes of JSON become 6668 Base64 characters and need a file, but the parent folder does
    // not exist. 50 bytes become 68, so the same unusable folder does no harm.
    EXPECT_FALSE(makeHandoffURL(FinderSelectionAction::encrypt, listWithJsonLength(5000), missing).has_value());
    EXPECT_TRUE(makeHandoffURL(FinderSelectionAction::encrypt, listWithJsonLength(50), missing).has_value())
        << "a short list needs no file";
}

// `added` holds only what a case contributes beyond the three identifiers that are expected every
// time.
struct IdentifierCase {
    const char* name;
    QString containing;
    QString own;
    QStringList added;
};

class IdentifierTest : public ::testing::TestWithParam<IdentifierCase> {};

TEST_P(IdentifierTest, AddsTheContainingAndTheSuffixFreeIdentifiersOnce) {
    QStringList expected{u"com.velmoras"_s, u"com.velmoras.app"_s, u"com.velmora.app"_s};
    expected += GetParam().added;
    QStringList got = mainAppIdentifiers(GetParam().containing, GetParam().own);
    // Sorting makes the order irrelevant, but repeats are kept, so an identifier returned twice
    // still fails the comparison.
    got.sort();
    expected.sort();
    EXPECT_EQ(got, expected);
}

// In the extension case, dropping ".findersync" gives "org.example.extension" and dropping
// ".extension.findersync" gives "org.example", hence two additions. "com.velmoras.findersync"
// shortens to an identifier already in the fixed set, and ".findersync" alone shortens to nothing,
// which must not be added as an empty identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdentifierTest,
    ::testing::Values(IdentifierCase{"OwnIdentifierGivesTheKnownOne", {}, u"com.velmoras.findersync"_s, {}},
                      IdentifierCase{"FinderSuffix", {}, u"org.example.tool.finder"_s, {u"org.example.tool"_s}},
                      IdentifierCase{"ExtensionSuffixAddsTwo", {}, u"org.example.extension.findersync"_s,
                                     {u"org.example"_s, u"org.example.extension"_s}},
                      IdentifierCase{"ContainingIsLowerCased", u"Org.Example.Main"_s, {}, {u"org.example.main"_s}},
                      IdentifierCase{"NothingLeftAfterTheSuffix", {}, u".findersync"_s, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
