/*
 * Sends the app requests from outside, as addresses, service calls or files holding a list of
 * paths, and checks what they change in the main view. A table of addresses runs each row against
 * a fresh RoutedWindow, whose replaced model operations record scans and confirmed encryptions
 * instead of doing them. Further tests drive the confirmation queue and the service bridge, where
 * requests wait until handlers are installed. The payload file tests give FinderPayloadDecoder
 * real files and check both the decoded list and the file's fate: one that was read is deleted, a
 * refused one stays.
 */
#include "tests/ui/WindowTestSupport.h"
#include "tests/support/ScopedEnvironment.h"

#include "Velmoras/app/FinderDocumentProtectionServiceBridge.h"
#include "Velmoras/app/HandOffFolder.h"
#include "Velmoras/ui/ContentView.h"
#include "Velmoras/ui/FinderPayloadDecoder.h"
#include "Velmoras/ui/UrlRouter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// The wire format of a path list: a compact JSON array of strings, then standard Base64 with
// padding. An empty list is "[]" and becomes "W10=", which is not the same as an empty payload.
QString base64Paths(const QStringList& paths) {
    return QString::fromLatin1(QJsonDocument(QJsonArray::fromStringList(paths)).toJson(QJsonDocument::Compact).toBase64());
}

// Values are percent-encoded here because they may hold characters with a meaning in a query, such
// as the "=" and "+" of Base64; "/tmp/a b" goes in as "%2Ftmp%2Fa%20b". Items keep the order
// given.
QUrl makeUrl(const QString& host, const QList<QPair<QString, QString>>& items, const QString& scheme = u"velmoras"_s) {
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host);
    QUrlQuery query;
    for (const auto& item : items) query.addQueryItem(item.first, QString::fromLatin1(QUrl::toPercentEncoding(item.second)));
    url.setQuery(query);
    return url;
}

// One address and the state expected after it on a fresh window. The defaults mean that nothing
// happened: no About, no scan, no prompt and no error text.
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

// Lets a row name only what differs from "nothing happened". The values are passed on by position,
// so the parameters must keep the order of the fields in UrlCase.
UrlCase mk(const char* name, const QString& url, const QString& tab, bool about = false, int scans = 0, bool silent = false,
           int prompts = 0, const QString& documentError = {}, const QString& antimalwareError = {}) {
    return UrlCase{name, url, tab, about, scans, silent, prompts, documentError, antimalwareError};
}

// Rows that expect a scan use this payload, and RoutesAsSpecified compares the recorded paths with
// these two literally; change both together.
const QString payload = base64Paths({u"/home/u/a.txt"_s, u"/home/u/b"_s});
const QString emptyPayload = base64Paths({});

// A fresh window starts on the "scan" tab, so an ignored or refused address also expects "scan". A
// visible scan moves to "antimalware", while a silent one leaves the tab alone.
std::vector<UrlCase> urlCases() {
    // Each host has its own wording for an unusable list: this one belongs to document-protection,
    // the next to security-scan.
    const QString noPath = u"Invalid file manager request (no path provided)."_s;
    const QString noFile = u"Invalid file manager request (no file provided)."_s;
    // Scheme, host, action and tab words match in either case, item names do not. About opens only
    // when a tab item is present, even an unknown one: "tab=nowhere&about=yes" shows it, "about=1"
    // alone does not. For document-protection, "scan" gives an error text, whereas an unknown
    // action such as "shred" is dropped without a word.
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
         0, u"Invalid file manager action for Document Protection."_s),
        mk("protectionOtherActionSilent", u"velmoras://document-protection?action=shred&payload="_s + payload, u"scan"_s),
        mk("protectionEmptyList", u"velmoras://document-protection?action=encrypt&payload="_s + emptyPayload, u"scan"_s, false, 0,
         false, 0, noPath),
        mk("repeatedItemKeepsFirst", u"velmoras://open?tab=antimalware&tab=scan"_s, u"antimalware"_s),
    };
}

// A view model whose antimalware and vault models record the outside requests they get, and
// the main view that applies the router's tab and settings requests.
class RoutedWindow {
public:
    // Both recorders are in place before the view gets the view model, so no routed request can
    // reach the real operations. They capture this, so a copied or moved window would still record
    // into the first object.
    RoutedWindow() {
        AntimalwareModel::Operations antimalware;
        antimalware.handleExternalScanRequest = [this](const QStringList& paths, bool silent) { scans.append({paths, silent}); };
        vm->antimalware()->setOperations(antimalware);
        DocumentProtectionModel::Operations vault;
        vault.handleFinderDocumentProtectionRequest = [this](const QString& action, const QStringList& paths) {
            protections.append({action, paths});
        };
        // This operation is reached only after the user has confirmed; a request that is still
        // waiting leaves protections empty.
        vm->documentProtection()->setOperations(vault);
        view.setServicesBridge(&bridge);
        view.setViewModel(vm.get());
    }
    // The router belongs to the view, so the reference is good only as long as this window lives.
    UrlRouter& router() { return *view.router(); }

    // Members are destroyed in reverse order: the view goes before the bridge and the view model
    // it was given pointers to. Keep it declared after them.
    RecordingViewModel vm;
    FinderDocumentProtectionServiceBridge bridge;
    ContentView view;
    // One entry for each scan request: its paths and whether it was silent.
    QList<QPair<QStringList, bool>> scans;
    QList<QPair<QString, QStringList>> protections;
};

// Each row becomes a test of its own, with its own window, so no state passes from one address to
// the next.
class UrlRouterTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlRouterTest, RoutesAsSpecified) {
    RoutedWindow window;
    const UrlCase& c = GetParam();
    window.router().handleIncomingURL(QUrl(c.url));
    EXPECT_EQ(window.view.activeTabRaw(), c.expectedTab);
    EXPECT_EQ(window.view.showAbout(), c.expectAbout);
    // The size is asserted, not just expected, because scans[0] is read next.
    ASSERT_EQ(window.scans.size(), c.expectScans);
    if (c.expectScans) {
        EXPECT_EQ(window.scans[0].first, (QStringList{u"/home/u/a.txt"_s, u"/home/u/b"_s}));
        EXPECT_EQ(window.scans[0].second, c.expectSilent);
    }
    // Encryption and decryption from outside wait for the user.
    EXPECT_TRUE(window.protections.isEmpty());
    // The router tells only whether a prompt is shown, so the expected number of prompts counts
    // here as zero or more than zero.
    EXPECT_EQ(window.router().showExternalProtectionConfirm(), c.expectProtectionPrompts > 0);
    EXPECT_EQ(window.vm->documentProtection()->documentProtectionLastError(), c.expectDocumentError);
    EXPECT_EQ(window.vm->antimalware()->antimalwareLastError(), c.expectAntimalwareError);
}

// The row's name becomes the end of the test's name, for example
// "Table/UrlRouterTest.RoutesAsSpecified/silentScan". GoogleTest accepts only letters, digits and
// underscores there, and two rows may not share a name.
INSTANTIATE_TEST_SUITE_P(Table, UrlRouterTest, ::testing::ValuesIn(urlCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Requests that need consent are answered one at a time, in order of arrival. The encrypt address
// is prompted first and the decrypt service call waits behind it; confirming runs encrypt and
// brings up decrypt, and cancelling that leaves one recorded run and no prompt.
TEST(ExternalProtectionTest, ConfirmedRequestRunsAndCancelledDoesNot) {
    RoutedWindow window;
    UrlRouter& router = window.router();
    router.handleIncomingURL(makeUrl(u"document-protection"_s, {{u"action"_s, u"encrypt"_s}, {u"payload"_s, payload}}));
    router.routeServiceRequest(u"decrypt"_s, {u"/home/u/c"_s});
    ASSERT_TRUE(router.showExternalProtectionConfirm());
    EXPECT_EQ(router.externalProtectionAction(), u"encrypt"_s);
    EXPECT_EQ(window.view.activeTabRaw(), u"documentProtection"_s);
    // The prompt counts as a modal of the view, so the view reports it until the last request is
    // answered.
    EXPECT_TRUE(window.view.isAnyModalPresented());
    router.confirmExternalProtection();
    ASSERT_EQ(window.protections.size(), 1);
    EXPECT_EQ(window.protections[0].first, u"encrypt"_s);
    EXPECT_EQ(router.externalProtectionAction(), u"decrypt"_s);
    router.cancelExternalProtection();
    EXPECT_EQ(window.protections.size(), 1);
    EXPECT_FALSE(router.showExternalProtectionConfirm());
    EXPECT_FALSE(window.view.isAnyModalPresented());
}

// A service request that arrives before the main view has appeared is held, not lost. Here it is
// delivered once the licence is accepted and the view appears, as a silent scan that leaves the
// tab as it was.
TEST(ExternalProtectionTest, ServiceScansRunSilentlyAndQueueUntilTheViewAppears) {
    RoutedWindow window;
    window.bridge.deliverRequest(FinderDocumentProtectionServiceAction::scan, {u"/home/u/early"_s});
    EXPECT_TRUE(window.scans.isEmpty());
    window.view.setEulaAccepted(true);
    window.view.mainViewAppeared();
    ASSERT_EQ(window.scans.size(), 1);
    EXPECT_EQ(window.scans[0].first, QStringList{u"/home/u/early"_s});
    EXPECT_TRUE(window.scans[0].second);
    EXPECT_EQ(window.view.activeTabRaw(), u"scan"_s);
    // With the handler installed, a request is passed on within the call, so no events need to run
    // before the count is checked.
    window.bridge.deliverRequest(FinderDocumentProtectionServiceAction::scan, {u"/home/u/late"_s});
    EXPECT_EQ(window.scans.size(), 2);
    // A second appearance does not install the handler twice.
    window.view.mainViewAppeared();
    // One more request takes the count from 2 to 3; a handler installed twice would have made it
    // 4.
    window.bridge.deliverRequest(FinderDocumentProtectionServiceAction::scan, {u"/home/u/later"_s});
    EXPECT_EQ(window.scans.size(), 3);
}

// The bridge outlives the router here. After the inner block ends it must hold requests in
// pendingRequests again, since calling the old handler would reach a destroyed object.
TEST(ExternalProtectionTest, RequestsWaitAgainOnceTheRouterIsGone) {
    FinderDocumentProtectionServiceBridge bridge;
    {
        // Declared before the router, so it is still there while the router is destroyed.
        RecordingViewModel vm;
        UrlRouter router;
        router.setViewModel(vm.get());
        router.installHandlers(bridge, nullptr);
        bridge.deliverRequest(FinderDocumentProtectionServiceAction::encrypt, {u"/home/u/a"_s});
        EXPECT_TRUE(router.showExternalProtectionConfirm());
        EXPECT_TRUE(bridge.pendingRequests.isEmpty());
    }
    bridge.deliverRequest(FinderDocumentProtectionServiceAction::decrypt, {u"/home/u/b"_s});
    ASSERT_EQ(bridge.pendingRequests.size(), 1);
    EXPECT_EQ(bridge.pendingRequests.constFirst().paths, QStringList{u"/home/u/b"_s});
}

// Service calls bring their paths directly, without the payload decoder, so the router has to
// apply the limit on their number itself.
TEST(ExternalProtectionTest, OversizedServiceListsAndUnknownActionsAreDropped) {
    RoutedWindow window;
    QStringList many;
    // The "<=" makes the list one longer than the limit. The repeated path still counts each time.
    for (qsizetype i = 0; i <= FinderPayloadDecoder::maximumPaths; ++i) many.append(u"/home/u/f"_s);
    window.router().routeServiceRequest(u"scan"_s, many);
    window.router().routeServiceRequest(u"encrypt"_s, many);
    window.router().routeServiceRequest(u"shred"_s, {u"/home/u/a"_s});
    EXPECT_TRUE(window.scans.isEmpty());
    EXPECT_FALSE(window.router().showExternalProtectionConfirm());
    EXPECT_EQ(window.view.activeTabRaw(), u"scan"_s);
}

// Hand-off files: only a regular file of this user, directly in a hand-off folder, under the
// size cap and with the hand-off program's name is read and then deleted.
class PayloadFileTest : public ::testing::Test {
protected:
    // The runtime directory is open to its owner only, as the XDG rules require. The variable is
    // set before the hand-off folder is asked for, so a lookup based on it ends in this test's own
    // directory.
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        environment.set("XDG_RUNTIME_DIR", runtime.path());
        tmp = HandOffFolder::forWriting();
        ASSERT_FALSE(tmp.isEmpty());
    }
    // Gives a name of the accepted form: the fixed prefix, a UUID in capitals without braces, and
    // ".json". Each call draws a new UUID, so keep the result; no file is created.
    QString handOffPath(const QString& folder) const {
        return folder + u"/velmoras-findersync-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + u".json"_s;
    }
    // The file is closed when the function returns, so the decoder sees the whole content. A
    // failed assertion leaves only this function, not the calling test.
    static void write(const QString& path, const QByteArray& content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Passes no payload item, so the decoder has to turn to the file.
    QStringList decodeFile(const QString& path) const {
        return FinderPayloadDecoder::decode({{u"payload_file"_s, path}});
    }
    // Declared before the environment, so the directory is removed only after the environment
    // object has gone.
    QTemporaryDir runtime;
    test::ScopedEnvironment environment;
    QString tmp;  // the hand-off folder
};

// Earlier senders wrote into the temporary folder: a file there is still taken, from a process
// with the same temporary folder.
TEST_F(PayloadFileTest, TheTemporaryFolderOfEarlierSendersIsStillTaken) {
    const QString path = handOffPath(QDir::tempPath());
    write(path, R"(["/home/u/old"])");
    EXPECT_EQ(decodeFile(path), QStringList{u"/home/u/old"_s});
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PayloadFileTest, ValidFileIsReadThenDeleted) {
    const QString path = handOffPath(tmp);
    write(path, R"(["/home/u/x", "/home/u/y"])");
    EXPECT_EQ(decodeFile(path), (QStringList{u"/home/u/x"_s, u"/home/u/y"_s}));
    EXPECT_FALSE(QFile::exists(path));
}

// Name and place are right, so the file is taken and used up even though its content is of no use.
// This differs from a refused file, which stays.
TEST_F(PayloadFileTest, MalformedContentGivesEmptyListAndStillDeletes) {
    const QString path = handOffPath(tmp);
    write(path, "not json");
    EXPECT_TRUE(decodeFile(path).isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

// A payload that decodes decides alone, even when its list is empty: the file is not opened and
// stays. Only one that cannot be decoded, here "%%", lets the file take over. The second call
// relies on the first having left the file.
TEST_F(PayloadFileTest, PayloadWinsAndEmptyPayloadSkipsTheFile) {
    const QString path = handOffPath(tmp);
    write(path, R"(["/from/file"])");
    EXPECT_TRUE(FinderPayloadDecoder::decode({{u"payload"_s, emptyPayload}, {u"payload_file"_s, path}}).isEmpty());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(FinderPayloadDecoder::decode({{u"payload"_s, u"%%"_s}, {u"payload_file"_s, path}}), QStringList{u"/from/file"_s});
}

// Folder and content would do; only the missing UUID in the name makes the decoder leave the file
// alone.
TEST_F(PayloadFileTest, WrongNameIsNeitherReadNorDeleted) {
    const QString path = tmp + u"/velmoras-findersync-not-a-uuid.json"_s;
    write(path, R"(["/home/u/x"])");
    EXPECT_TRUE(decodeFile(path).isEmpty());
    EXPECT_TRUE(QFile::exists(path));
    QFile::remove(path);
}

TEST_F(PayloadFileTest, SymbolicLinkIsRefusedAndItsTargetKept) {
    // Made under the home folder because the temporary folder is itself accepted, which would hide
    // the reason for the refusal.
    QTemporaryDir elsewhere(QDir::homePath() + u"/payload-XXXXXX"_s);
    ASSERT_TRUE(elsewhere.isValid());
    const QString target = elsewhere.filePath(u"precious.json"_s);
    write(target, R"(["/home/u/x"])");
    const QString link = handOffPath(tmp);
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_TRUE(decodeFile(link).isEmpty());
    EXPECT_TRUE(QFile::exists(target));
    // QFile::exists() follows a link to its target, so the link itself needs this check of its
    // own.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QFile::remove(link);
}

TEST_F(PayloadFileTest, FileOutsideTheHandOffFoldersIsRefused) {
    QTemporaryDir elsewhere(QDir::homePath() + u"/payload-XXXXXX"_s);
    ASSERT_TRUE(elsewhere.isValid());
    const QString path = handOffPath(elsewhere.path());
    write(path, R"(["/home/u/x"])");
    EXPECT_TRUE(decodeFile(path).isEmpty());
    EXPECT_TRUE(QFile::exists(path));
    // A sub-folder of the temporary folder is not the temporary folder either, nor a path
    // that climbs out of it.
    QTemporaryDir sub;
    // The temporary directory lies directly below the temporary folder, so this file is one level
    // too deep.
    const QString nested = handOffPath(sub.path());
    write(nested, R"(["/home/u/x"])");
    EXPECT_TRUE(decodeFile(nested).isEmpty());
    EXPECT_TRUE(QFile::exists(nested));
    EXPECT_TRUE(decodeFile(tmp + u"/../"_s + QFileInfo(path).fileName()).isEmpty());
}

TEST_F(PayloadFileTest, OversizedFileIsRefusedAndKept) {
    const QString path = handOffPath(tmp);
    // The quotes and brackets add four bytes to a string as long as the limit, so the file is four
    // bytes too large while still being well-formed JSON. That it is kept tells this refusal from
    // malformed content, which is deleted.
    QByteArray big = "[\"" + QByteArray(FinderPayloadDecoder::maximumPayloadFileBytes, 'a') + "\"]";
    write(path, big);
    EXPECT_TRUE(decodeFile(path).isEmpty());
    EXPECT_TRUE(QFile::exists(path));
    QFile::remove(path);
}

// Name, place and content are right, so only the owner can cause the refusal. Only root may give a
// file away, so other users skip the test.
TEST_F(PayloadFileTest, FileOfAnotherOwnerIsRefusedAndKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing a file's owner needs root";
    const QString path = handOffPath(tmp);
    write(path, R"(["/home/u/x"])");
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    EXPECT_TRUE(decodeFile(path).isEmpty());
    EXPECT_TRUE(QFile::exists(path));
    QFile::remove(path);
}

// A list that was named in a file but not taken is said: in the log and by a notification (the
// window of a silent scan is hidden), besides the screen's message; the list is not used.
TEST_F(PayloadFileTest, ARefusedFileIsLoggedAndNotified) {
    // The file is made by a function, called inside the loop, because its path holds a new UUID
    // and must be known to both the address and the expected message.
    struct Case {
        const char* name;
        QString host, action;
        std::function<QString()> file;  // makes the file, gives the path named in the address
        QString reason;
        bool kept;  // the file is left where it is
    };
    QTemporaryDir elsewhere(QDir::homePath() + u"/payload-XXXXXX"_s);
    ASSERT_TRUE(elsewhere.isValid());
    // Returns the path it wrote to, so a row can create its file and name it in one expression.
    const auto made = [this](const QString& path, const QByteArray& content) {
        write(path, content);
        return path;
    };
    // Files refused for their place, kind or name are kept. The malformed one passed those checks
    // and was read, so it is gone: "[1, 2]" is valid JSON, but its entries are not strings. For
    // the missing one nothing was there to keep.
    const Case cases[] = {
        {"outsideTheFolders", u"security-scan"_s, u"scan-file"_s,
         [&] { return made(handOffPath(elsewhere.path()), R"(["/home/u/x"])"); },
         u"the file is not in the Velmoras hand-off folder"_s, true},
        {"missing", u"security-scan"_s, u"scan-file"_s, [&] { return handOffPath(tmp); }, u"the file cannot be found"_s, false},
        {"link", u"document-protection"_s, u"encrypt"_s,
         [&] {
             const QString link = handOffPath(tmp);
             QFile::link(made(elsewhere.filePath(u"precious.json"_s), R"(["/home/u/x"])"), link);
             return link;
         },
         u"it is not a regular file (a link or other)"_s, true},
        {"malformed", u"document-protection"_s, u"decrypt"_s, [&] { return made(handOffPath(tmp), "[1, 2]"); },
         u"the file holds no valid list of paths"_s, false},
        {"wrongName", u"security-scan"_s, u"scan-file"_s, [&] { return made(tmp + u"/list.json"_s, R"(["/home/u/x"])"); },
         u"the file handed over is not named as a hand-off file"_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoutedWindow window;
        QStringList notifications;
        // Title and body are joined by a line break, so one comparison covers both and also shows
        // that there was exactly one notification.
        window.router().setNotifier([&notifications](const QString& title, const QString& body) { notifications.append(title + u'\n' + body); });
        const QString path = c.file();
        window.router().handleIncomingURL(makeUrl(c.host, {{u"action"_s, c.action}, {u"payload_file"_s, path}, {u"silent"_s, u"1"_s}}));

        // The log and the notification carry this same sentence, with the reason and the full
        // path; the screen shows only the general message of its host.
        const QString said = u"File list refused: "_s + c.reason + u" ("_s + path + u")."_s;
        EXPECT_TRUE(window.vm.newLogLines().contains(said)) << window.vm.newLogLines().join(u'\n').toStdString();
        EXPECT_EQ(notifications, QStringList{u"File manager request refused\n"_s + said});
        EXPECT_TRUE(window.scans.isEmpty());
        EXPECT_FALSE(window.router().showExternalProtectionConfirm());
        if (c.host == u"security-scan"_s)
            EXPECT_EQ(window.vm->antimalware()->antimalwareLastError(), u"Invalid file manager request (no file provided)."_s);
        else
            EXPECT_EQ(window.vm->documentProtection()->documentProtectionLastError(), u"Invalid file manager request (no path provided)."_s);
        // For the link row this looks at the link, which counts as kept even if its target could
        // not be found.
        EXPECT_EQ(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), c.kept);
        QFile::remove(path);
    }
}

// The limits are inclusive: a list of exactly maximumPaths entries is accepted, one more is
// refused. One entry that is not a string, or an object in place of the array, refuses the whole
// list instead of dropping the bad part.
TEST(PayloadListTest, ListsAreCappedAndTyped) {
    QStringList many;
    for (qsizetype i = 0; i <= FinderPayloadDecoder::maximumPaths; ++i) many.append(u"/p"_s);
    EXPECT_FALSE(FinderPayloadDecoder::decodePathList(QJsonDocument(QJsonArray::fromStringList(many)).toJson()));
    many.removeLast();
    EXPECT_TRUE(FinderPayloadDecoder::decodePathList(QJsonDocument(QJsonArray::fromStringList(many)).toJson()));
    EXPECT_FALSE(FinderPayloadDecoder::decodePathList(R"(["/a", 3])"));
    EXPECT_FALSE(FinderPayloadDecoder::decodePathList(R"({"a": "/b"})"));
    // The leading slash makes the path one character longer than the limit.
    const QString longPath = u"/"_s + QString(FinderPayloadDecoder::maximumPathLength, u'a');
    EXPECT_FALSE(FinderPayloadDecoder::decodePathList(QJsonDocument(QJsonArray::fromStringList({longPath})).toJson()));
    // Only standard Base64 with its padding.
    EXPECT_TRUE(FinderPayloadDecoder::decodeStrictBase64(u"WyIvYSJd"_s));
    // Each of these differs from the accepted text in one way: a line break at the end, a length
    // of seven instead of a multiple of four, and a "-", which belongs to the URL-safe alphabet.
    EXPECT_FALSE(FinderPayloadDecoder::decodeStrictBase64(u"WyIvYSJd\n"_s));
    EXPECT_FALSE(FinderPayloadDecoder::decodeStrictBase64(u"WyIvYSJ"_s));
    EXPECT_FALSE(FinderPayloadDecoder::decodeStrictBase64(u"WyIvYS-d"_s));
}

}  // namespace
