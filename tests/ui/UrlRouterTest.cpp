#include "tests/ui/RecordingMainWindowModel.h"

#include "Velmoras/ui/ContentView.h"
#include "Velmoras/ui/FinderPayloadDecoder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QUuid>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

QString base64Paths(const QStringList& paths) {
    return QString::fromLatin1(QJsonDocument(QJsonArray::fromStringList(paths)).toJson(QJsonDocument::Compact).toBase64());
}

QUrl makeUrl(const QString& host, const QList<QPair<QString, QString>>& items, const QString& scheme = u"velmoras"_s) {
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host);
    QUrlQuery query;
    for (const auto& item : items) query.addQueryItem(item.first, QString::fromLatin1(QUrl::toPercentEncoding(item.second)));
    url.setQuery(query);
    return url;
}

struct UrlCase {
    const char* name;
    QString url;
    QString expectedTab;      // active tab afterwards
    bool expectAbout = false;
    int expectScans = 0;
    bool expectSilent = false;
    int expectProtectionPrompts = 0;
    QString expectDocumentError;
    QString expectAntimalwareError;
};

UrlCase mk(const char* name, const QString& url, const QString& tab, bool about = false, int scans = 0, bool silent = false,
           int prompts = 0, const QString& documentError = {}, const QString& antimalwareError = {}) {
    return UrlCase{name, url, tab, about, scans, silent, prompts, documentError, antimalwareError};
}

const QString payload = base64Paths({u"/home/u/a.txt"_s, u"/home/u/b"_s});
const QString emptyPayload = base64Paths({});

std::vector<UrlCase> urlCases() {
    const QString noPath = u"Invalid Finder request (no path provided)."_s;
    const QString noFile = u"Invalid Finder request (no file provided)."_s;
    return {
        mk("openAntimalwareWithAbout", u"velmoras://open?tab=antimalware&about=1"_s, u"antimalware"_s, true),
        mk("openAboutWithoutTab", u"velmoras://open?about=1"_s, u"scan"_s, false),
        mk("openUnknownTabAboutYes", u"velmoras://open?tab=nowhere&about=yes"_s, u"scan"_s, true),
        mk("openTabWordsLowerCased", u"velmoras://OPEN?tab=Document-Protection"_s, u"documentProtection"_s),
        mk("openSmartCleanup", u"velmoras://open?tab=smart-cleanup&about=0"_s, u"scan"_s),
        mk("upperCaseSchemeAndHost", u"VELMORAS://Open?tab=security-scan"_s, u"antimalware"_s),
        mk("itemNamesAreCaseSensitive", u"velmoras://open?TAB=antimalware"_s, u"scan"_s),
        mk("otherSchemeIgnored", u"velmora://open?tab=antimalware&about=1"_s, u"scan"_s),
        mk("silentScan", u"velmoras://security-scan?action=scan-file&payload="_s + payload + u"&silent=1"_s, u"scan"_s, false, 1, true),
        mk("visibleScan", u"velmoras://security-scan?action=SCAN-FILE&payload="_s + payload, u"antimalware"_s, false, 1, false),
        mk("scanActionMustBeScanFile", u"velmoras://security-scan?action=scan&payload="_s + payload, u"scan"_s),
        mk("scanWithEmptyPayload", u"velmoras://security-scan?action=scan-file&payload="_s + emptyPayload, u"scan"_s, false, 0, false, 0,
         {}, noFile),
        mk("scanWithBadBase64", u"velmoras://security-scan?action=scan-file&payload=abc!"_s, u"scan"_s, false, 0, false, 0, {}, noFile),
        mk("encryptInCapitalsAsksFirst", u"velmoras://document-protection?action=ENCRYPT&payload="_s + payload,
         u"documentProtection"_s, false, 0, false, 1),
        mk("decryptAsksFirst", u"velmoras://document-protection?action=decrypt&payload="_s + payload, u"documentProtection"_s,
         false, 0, false, 1),
        mk("protectionScanIsInvalid", u"velmoras://document-protection?action=scan&payload="_s + payload, u"scan"_s, false, 0, false,
         0, u"Invalid Finder action for Document Protection."_s),
        mk("protectionOtherActionSilent", u"velmoras://document-protection?action=shred&payload="_s + payload, u"scan"_s),
        mk("protectionEmptyList", u"velmoras://document-protection?action=encrypt&payload="_s + emptyPayload, u"scan"_s, false, 0,
         false, 0, noPath),
        mk("repeatedItemKeepsFirst", u"velmoras://open?tab=antimalware&tab=scan"_s, u"antimalware"_s),
    };
}

class UrlRouterTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlRouterTest, RoutesAsSpecified) {
    RecordingMainWindowModel model;
    ContentView view;
    view.setModel(&model);
    const UrlCase& c = GetParam();
    view.handleIncomingURL(QUrl(c.url));
    EXPECT_EQ(view.activeTabRaw(), c.expectedTab);
    EXPECT_EQ(view.showAbout(), c.expectAbout);
    ASSERT_EQ(model.scans.size(), c.expectScans);
    if (c.expectScans) {
        EXPECT_EQ(model.scans[0].first, (QStringList{u"/home/u/a.txt"_s, u"/home/u/b"_s}));
        EXPECT_EQ(model.scans[0].second, c.expectSilent);
    }
    // Encryption and decryption from outside wait for the user.
    EXPECT_TRUE(model.protections.isEmpty());
    EXPECT_EQ(view.showExternalProtectionConfirm(), c.expectProtectionPrompts > 0);
    EXPECT_EQ(model.documentProtectionLastError(), c.expectDocumentError);
    EXPECT_EQ(model.antimalwareLastError(), c.expectAntimalwareError);
}

INSTANTIATE_TEST_SUITE_P(Table, UrlRouterTest, ::testing::ValuesIn(urlCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExternalProtectionTest, ConfirmedRequestRunsAndCancelledDoesNot) {
    RecordingMainWindowModel model;
    ContentView view;
    view.setModel(&model);
    view.handleIncomingURL(makeUrl(u"document-protection"_s, {{u"action"_s, u"encrypt"_s}, {u"payload"_s, payload}}));
    view.routeServiceRequest(u"decrypt"_s, {u"/home/u/c"_s});
    ASSERT_TRUE(view.showExternalProtectionConfirm());
    EXPECT_EQ(view.externalProtectionAction(), u"encrypt"_s);
    EXPECT_TRUE(view.isAnyModalPresented());
    view.confirmExternalProtection();
    ASSERT_EQ(model.protections.size(), 1);
    EXPECT_EQ(model.protections[0].first, u"encrypt"_s);
    EXPECT_EQ(view.externalProtectionAction(), u"decrypt"_s);
    view.cancelExternalProtection();
    EXPECT_EQ(model.protections.size(), 1);
    EXPECT_FALSE(view.showExternalProtectionConfirm());
}

TEST(ExternalProtectionTest, ServiceScansRunSilentlyAndQueueUntilTheViewAppears) {
    RecordingMainWindowModel model;
    model.submitServiceRequest(u"scan"_s, {u"/home/u/early"_s});
    ContentView view;
    view.setModel(&model);
    EXPECT_TRUE(model.scans.isEmpty());
    view.setEulaAccepted(true);
    view.mainViewAppeared();
    ASSERT_EQ(model.scans.size(), 1);
    EXPECT_TRUE(model.scans[0].second);
    EXPECT_EQ(view.activeTabRaw(), u"scan"_s);
    model.submitServiceRequest(u"scan"_s, {u"/home/u/late"_s});
    EXPECT_EQ(model.scans.size(), 2);
    // A second appearance does not install the handler twice.
    view.mainViewAppeared();
    model.submitServiceRequest(u"scan"_s, {u"/home/u/later"_s});
    EXPECT_EQ(model.scans.size(), 3);
}

// Hand-off files: only a regular file of this user, directly in the temporary folder, under the
// size cap and with the extension's name is read and then deleted.
class PayloadFileTest : public ::testing::Test {
protected:
    QString handOffPath(const QString& folder) const {
        return folder + u"/velmoras-findersync-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + u".json"_s;
    }
    static void write(const QString& path, const QByteArray& content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QStringList decodeFile(const QString& path) const {
        return FinderPayloadDecoder::decode({{u"payload_file"_s, path}});
    }
    const QString tmp = FinderPayloadDecoder::temporaryFolder();
};

TEST_F(PayloadFileTest, ValidFileIsReadThenDeleted) {
    const QString path = handOffPath(tmp);
    write(path, R"(["/home/u/x", "/home/u/y"])");
    EXPECT_EQ(decodeFile(path), (QStringList{u"/home/u/x"_s, u"/home/u/y"_s}));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PayloadFileTest, MalformedContentGivesEmptyListAndStillDeletes) {
    const QString path = handOffPath(tmp);
    write(path, "not json");
    EXPECT_TRUE(decodeFile(path).isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PayloadFileTest, PayloadWinsAndEmptyPayloadSkipsTheFile) {
    const QString path = handOffPath(tmp);
    write(path, R"(["/from/file"])");
    EXPECT_TRUE(FinderPayloadDecoder::decode({{u"payload"_s, emptyPayload}, {u"payload_file"_s, path}}).isEmpty());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(FinderPayloadDecoder::decode({{u"payload"_s, u"%%"_s}, {u"payload_file"_s, path}}), QStringList{u"/from/file"_s});
}

TEST_F(PayloadFileTest, WrongNameIsNeitherReadNorDeleted) {
    const QString path = tmp + u"/velmoras-findersync-not-a-uuid.json"_s;
    write(path, R"(["/home/u/x"])");
    EXPECT_TRUE(decodeFile(path).isEmpty());
    EXPECT_TRUE(QFile::exists(path));
    QFile::remove(path);
}

TEST_F(PayloadFileTest, SymbolicLinkIsRefusedAndItsTargetKept) {
    QTemporaryDir elsewhere(QDir::homePath() + u"/payload-XXXXXX"_s);
    ASSERT_TRUE(elsewhere.isValid());
    const QString target = elsewhere.filePath(u"precious.json"_s);
    write(target, R"(["/home/u/x"])");
    const QString link = handOffPath(tmp);
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_TRUE(decodeFile(link).isEmpty());
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QFile::remove(link);
}

TEST_F(PayloadFileTest, FileOutsideTheTemporaryFolderIsRefused) {
    QTemporaryDir elsewhere(QDir::homePath() + u"/payload-XXXXXX"_s);
    ASSERT_TRUE(elsewhere.isValid());
    const QString path = handOffPath(elsewhere.path());
    write(path, R"(["/home/u/x"])");
    EXPECT_TRUE(decodeFile(path).isEmpty());
    EXPECT_TRUE(QFile::exists(path));
    // A sub-folder of the temporary folder is not the temporary folder either, nor a path
    // that climbs out of it.
    QTemporaryDir sub;
    const QString nested = handOffPath(sub.path());
    write(nested, R"(["/home/u/x"])");
    EXPECT_TRUE(decodeFile(nested).isEmpty());
    EXPECT_TRUE(QFile::exists(nested));
    EXPECT_TRUE(decodeFile(tmp + u"/../"_s + QFileInfo(path).fileName()).isEmpty());
}

TEST_F(PayloadFileTest, OversizedFileIsRefusedAndKept) {
    const QString path = handOffPath(tmp);
    QByteArray big = "[\"" + QByteArray(FinderPayloadDecoder::maximumPayloadFileBytes, 'a') + "\"]";
    write(path, big);
    EXPECT_TRUE(decodeFile(path).isEmpty());
    EXPECT_TRUE(QFile::exists(path));
    QFile::remove(path);
}

TEST_F(PayloadFileTest, FileOfAnotherOwnerIsRefusedAndKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing a file's owner needs root";
    const QString path = handOffPath(tmp);
    write(path, R"(["/home/u/x"])");
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    EXPECT_TRUE(decodeFile(path).isEmpty());
    EXPECT_TRUE(QFile::exists(path));
    QFile::remove(path);
}

TEST(PayloadListTest, ListsAreCappedAndTyped) {
    QStringList many;
    for (qsizetype i = 0; i <= FinderPayloadDecoder::maximumPaths; ++i) many.append(u"/p"_s);
    EXPECT_FALSE(FinderPayloadDecoder::decodePathList(QJsonDocument(QJsonArray::fromStringList(many)).toJson()));
    many.removeLast();
    EXPECT_TRUE(FinderPayloadDecoder::decodePathList(QJsonDocument(QJsonArray::fromStringList(many)).toJson()));
    EXPECT_FALSE(FinderPayloadDecoder::decodePathList(R"(["/a", 3])"));
    EXPECT_FALSE(FinderPayloadDecoder::decodePathList(R"({"a": "/b"})"));
    const QString longPath = u"/"_s + QString(FinderPayloadDecoder::maximumPathLength, u'a');
    EXPECT_FALSE(FinderPayloadDecoder::decodePathList(QJsonDocument(QJsonArray::fromStringList({longPath})).toJson()));
    // Only standard Base64 with its padding.
    EXPECT_TRUE(FinderPayloadDecoder::decodeStrictBase64(u"WyIvYSJd"_s));
    EXPECT_FALSE(FinderPayloadDecoder::decodeStrictBase64(u"WyIvYSJd\n"_s));
    EXPECT_FALSE(FinderPayloadDecoder::decodeStrictBase64(u"WyIvYSJ"_s));
    EXPECT_FALSE(FinderPayloadDecoder::decodeStrictBase64(u"WyIvYS-d"_s));
}

}  // namespace
