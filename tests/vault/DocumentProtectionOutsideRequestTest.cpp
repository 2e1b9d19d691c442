/*
 * Sends encrypt, decrypt and scan requests to a DocumentProtectionModel as a file manager would,
 * and checks the prompt, alerts, log, library and the files on disk. A request is first accepted
 * or refused. An accepted encrypt or decrypt request then waits for a password, and the answer
 * unlocks the vault and starts the work. Results arrive through the event loop, so a test must
 * settle the model before it looks at them. The model and the vault share a temporary support
 * folder and a memory keychain, and process-wide environment variables point to the same folder.
 * The last part covers removal from the library, through the model and on the vault itself.
 */
#include "Velmoras/vault/DocumentProtectionModel.h"

#include "Velmoras/vault/engine/DocumentProtectionVault.h"
#include "tests/vault/VaultTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

namespace {

const QString password = u"pass word 1"_s;

// A vault model over a temporary support folder and a memory keychain, with requests arriving
// as another application would send them.
class OutsideRequestTest : public ::testing::Test {
protected:
    // The support folder goes both into the environment variable and into the vault's constructor.
    // The two must agree, because documentProtectionSupportDirectory reads the variable while the
    // vault uses the path it is given. The handlers are attached before a request is sent, so no
    // scan or bring-forward signal is missed.
    void SetUp() override {
        qputenv("VLMR_DP_KEYCHAIN_SERVICE", "vault.outside.test");
        qputenv("VLMR_DP_SUPPORT_DIR", support.toUtf8());
        QDir().mkpath(docs);
        model.setVault(std::make_shared<DocumentProtectionVault>(support, home.filePath(u"legacy"_s), keychain));
        model.setExternalScanHandler([this](const QStringList& paths) { scanned.append(paths); });
        QObject::connect(&model, &DocumentProtectionModel::documentProtectionBringForwardRequested, [this] { ++broughtForward; });
    }
    // Environment variables belong to the whole process. Left in place, they would send later
    // tests to a folder that is deleted together with this fixture.
    void TearDown() override {
        qunsetenv("VLMR_DP_KEYCHAIN_SERVICE");
        qunsetenv("VLMR_DP_SUPPORT_DIR");
    }

    // Polls the condition while running the event loop, because the model's state changes only
    // reach this thread through events. It gives up after 60 seconds. The condition is evaluated
    // once more at the end, so the result tells the state on return, not whether time ran out.
    static bool waitFor(const std::function<bool()>& condition) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!condition() && elapsed.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(1);
        }
        return condition();
    }
    // Waits until no command runs and nothing is queued for the next event-loop turn.
    void settle(DocumentProtectionModel& m) {
        // The first wait covers the command now running. One pass of the event loop then lets a
        // queued follow-up start, which makes the model busy again, and the second wait covers
        // that one. A failed assertion here leaves this helper only, not the test that called it.
        ASSERT_TRUE(waitFor([&] { return !m.documentProtectionBusy(); }));
        QCoreApplication::processEvents();
        ASSERT_TRUE(waitFor([&] { return !m.documentProtectionBusy(); }));
    }
    // Leaves the vault configured but locked, so that the next encrypt or decrypt request has to
    // ask for the password.
    void setUpVault() {
        model.setupDocumentProtection(password, password);
        settle(model);
        ASSERT_TRUE(model.documentProtectionConfigured());
        model.lockDocumentProtection();
    }
    // Sends a request and answers its password prompt.
    void request(const QString& action, const QStringList& paths, const QString& typed = password) {
        // The prompt is not expected straight after the call, but once the model has settled. If
        // it is missing, the failure prints the model's last error. Only the appearance of the
        // prompt is asserted, so a test may pass a wrong password and check the outcome itself.
        model.handleFinderDocumentProtectionRequest(action, paths);
        settle(model);
        ASSERT_TRUE(model.documentProtectionPasswordPromptVisible()) << model.documentProtectionLastError().toStdString();
        model.answerDocumentProtectionPasswordPrompt(typed);
        settle(model);
    }
    // Counts log entries equal to the whole line, so the wording and the full stop have to match
    // exactly.
    int logged(const QString& line) const { return int(log.count(line)); }

    // Declared first because the support and docs paths are built from it. Members are destroyed
    // in reverse order, so the folder also outlives the model that works in it.
    QTemporaryDir home;
    QString support = home.filePath(u"support"_s);
    QString docs = home.filePath(u"docs"_s);
    // Held by the fixture so that a second vault or model can be opened over the same keys.
    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
    QStringList log;
    QStringList scanned;
    int broughtForward = 0;
    // Declared last because its log callback and the handlers from SetUp write to members of this
    // fixture. It is destroyed before the log, the scanned paths and the counter, so a late
    // callback finds them alive.
    DocumentProtectionModel model{FeatureContext{[this](const QString& line, bool) { log.append(line); }, {}, nullptr}};
};

}  // namespace

TEST(OutsideRequestFingerprint, OrderOfPathsDoesNotMatterButTheActionDoes) {
    const QStringList ab{u"/a"_s, u"/b"_s}, ba{u"/b"_s, u"/a"_s};
    // The fingerprint is the model's means of recognising a repeated request. It depends on the
    // action and on the set of paths, so {/a, /b} and {/b, /a} agree, while another action or
    // another path changes it.
    const QString fingerprint = DocumentProtectionModel::finderRequestFingerprint(u"encrypt"_s, ab);
    EXPECT_EQ(fingerprint.size(), 64);
    EXPECT_EQ(fingerprint, fingerprint.toLower());
    EXPECT_EQ(fingerprint, DocumentProtectionModel::finderRequestFingerprint(u"encrypt"_s, ba));
    EXPECT_NE(fingerprint, DocumentProtectionModel::finderRequestFingerprint(u"decrypt"_s, ab));
    EXPECT_NE(fingerprint, DocumentProtectionModel::finderRequestFingerprint(u"encrypt"_s, {u"/a"_s, u"/c"_s}));
}

TEST_F(OutsideRequestTest, EncryptRequestPromptsUnlocksAndEncryptsOnceWithinTwoSeconds) {
    setUpVault();
    writeAll(docs + u"/a.txt"_s, "alpha");
    // The same file written twice (a doubled slash and trailing white space) is one path.
    const QStringList paths{docs + u"/a.txt"_s, u"  "_s + QString(docs).replace(u"/docs"_s, u"//docs"_s) + u"/a.txt \n"_s};
    model.handleFinderDocumentProtectionRequest(u"encrypt"_s, paths);
    // The request is handled across event-loop turns, so the prompt can be checked only after
    // this.
    settle(model);
    ASSERT_TRUE(model.documentProtectionPasswordPromptVisible());
    EXPECT_EQ(model.documentProtectionPasswordPromptTitle(), u"File manager: encrypt"_s);
    EXPECT_EQ(model.documentProtectionPasswordPromptMessage(), u"Confirm your password to encrypt the file manager selection."_s);
    // A lower bound, because the test needs the window to come forward but does not fix how many
    // signals that takes.
    EXPECT_GE(broughtForward, 1);
    model.answerDocumentProtectionPasswordPrompt(password);
    settle(model);
    EXPECT_FALSE(model.documentProtectionPasswordPromptVisible());
    EXPECT_TRUE(model.documentProtectionUnlocked());
    EXPECT_TRUE(QFile::exists(docs + u"/a.txt.vlmrcrypt"_s));
    EXPECT_FALSE(QFile::exists(docs + u"/a.txt"_s));
    // Two spellings went in and one item came out, which shows that the paths were trimmed,
    // normalised and freed of duplicates before the encryption.
    ASSERT_EQ(model.documentProtectionItems().size(), 1);
    EXPECT_EQ(model.documentProtectionStatusText(), u"Encryption completed."_s);

    // The same request again at once: only the log line, no prompt, nothing brought forward.
    const int forwardBefore = broughtForward;
    // The unlock and the encryption above can outlast the two-second window on a loaded
    // machine, so the accepted request is dated now: the repeat below comes "at once".
    model.documentProtectionLastFinderRequestAt = QDateTime::currentDateTimeUtc();
    // Only one spelling is sent this time, yet it counts as the same request, because the two
    // paths of the first one came down to this single path.
    model.handleFinderDocumentProtectionRequest(u"encrypt"_s, {docs + u"/a.txt"_s});
    settle(model);
    EXPECT_FALSE(model.documentProtectionPasswordPromptVisible());
    EXPECT_EQ(logged(u"Document protection: duplicate file manager request ignored."_s), 1);
    EXPECT_EQ(broughtForward, forwardBefore);
    // Another action on the same paths is a new request.
    model.handleFinderDocumentProtectionRequest(u"decrypt"_s, {docs + u"/a.txt"_s});
    // The repeat window is still open here, so this prompt appears because the action differs and
    // not because time has passed.
    settle(model);
    EXPECT_TRUE(model.documentProtectionPasswordPromptVisible());
    // Closes the prompt so that the visibility check further down can only be met by a new one.
    model.cancelDocumentProtectionPasswordPrompt();
    // Two seconds after the last accepted request the same request counts again.
    model.documentProtectionLastFinderRequestAt = QDateTime::currentDateTimeUtc().addMSecs(-2001);
    model.handleFinderDocumentProtectionRequest(u"decrypt"_s, {docs + u"/a.txt"_s});
    settle(model);
    EXPECT_TRUE(model.documentProtectionPasswordPromptVisible());
    // Still one line from the earlier repeat. The acceptance is dated 2001 ms back, one
    // millisecond beyond the window, so this request was not logged as a duplicate.
    EXPECT_EQ(logged(u"Document protection: duplicate file manager request ignored."_s), 1);
}

// The application's start: the vault state is refreshed on the worker, and a request that comes
// in the same moment (a launch with files to encrypt) waits for it instead of being refused as
// "not configured".
TEST_F(OutsideRequestTest, AStartUpRefreshPublishesTheVaultAndHoldsARequestArrivingMeanwhile) {
    // Creates the keys and the library that the second model below is going to find.
    setUpVault();
    writeAll(docs + u"/a.txt"_s, "alpha");
    // Has to be declared before the model that captures it by reference, so that it is destroyed
    // after it.
    QStringList freshLog;
    DocumentProtectionModel fresh{FeatureContext{[&freshLog](const QString& line, bool) { freshLog.append(line); }, {}, nullptr}};
    fresh.setVault(std::make_shared<DocumentProtectionVault>(support, home.filePath(u"legacy"_s), keychain));
    // The vault already exists on disk and in the keychain, but a new model does not know this
    // until a refresh has published it.
    ASSERT_FALSE(fresh.documentProtectionConfigured());
    fresh.refreshDocumentProtectionAtStartup();
    // The model turns busy within the call itself, before the event loop runs. That lets the next
    // request see that a refresh is under way.
    EXPECT_TRUE(fresh.documentProtectionBusy());
    fresh.handleFinderDocumentProtectionRequest(u"encrypt"_s, {docs + u"/a.txt"_s});
    // Covers two stages, the refresh and then the request held back meanwhile, which is why settle
    // waits twice.
    settle(fresh);
    EXPECT_TRUE(fresh.documentProtectionConfigured());
    EXPECT_TRUE(fresh.documentProtectionLastError().isEmpty()) << fresh.documentProtectionLastError().toStdString();
    ASSERT_TRUE(fresh.documentProtectionPasswordPromptVisible());
    fresh.answerDocumentProtectionPasswordPrompt(password);
    settle(fresh);
    EXPECT_TRUE(QFile::exists(docs + u"/a.txt.vlmrcrypt"_s));

    // On a computer without a vault the start-up refresh stays quiet: the set-up reminder is
    // for the vault's own screen and for requests.
    qputenv("VLMR_DP_SUPPORT_DIR", home.filePath(u"other"_s).toUtf8());
    DocumentProtectionModel empty{FeatureContext{[](const QString&, bool) {}, {}, nullptr}};
    // Both the folder and the keychain are new, so the refresh finds neither a library nor keys.
    // The variable changed above is removed in TearDown.
    empty.setVault(std::make_shared<DocumentProtectionVault>(home.filePath(u"other"_s), home.filePath(u"legacy2"_s),
                                                             std::make_shared<MemoryKeychain>()));
    empty.refreshDocumentProtectionAtStartup();
    settle(empty);
    EXPECT_FALSE(empty.documentProtectionConfigured());
    EXPECT_TRUE(empty.documentProtectionLastError().isEmpty());
}

TEST_F(OutsideRequestTest, DecryptRequestForAFolderImportsSelectsAndDecryptsItsEncryptedFiles) {
    setUpVault();
    QDir().mkpath(docs + u"/sub"_s);
    writeAll(docs + u"/sub/a.txt"_s, "alpha");
    writeAll(docs + u"/sub/b.txt"_s, "beta");
    // Two files go through one request and one password. They become the encrypted files that the
    // decrypt request below has to find inside the folder.
    request(u"encrypt"_s, {docs + u"/sub/a.txt"_s, docs + u"/sub/b.txt"_s});
    ASSERT_TRUE(QFile::exists(docs + u"/sub/b.txt.vlmrcrypt"_s));
    writeAll(docs + u"/sub/plain.txt"_s, "left alone");

    // A second library over the same keys that tracks nothing yet.
    QTemporaryDir other;
    // The keychain is the same, so the files can still be decrypted, but the new support folder
    // holds no library. The items seen later must therefore come from the import.
    model.setVault(std::make_shared<DocumentProtectionVault>(other.filePath(u"support"_s), other.filePath(u"legacy"_s), keychain));
    // Replacing the vault does not update the rows shown by the model. The refresh does.
    model.refreshDocumentProtectionLibrary();
    settle(model);
    ASSERT_TRUE(model.documentProtectionItems().isEmpty());
    model.documentProtectionLastFinderRequestFingerprint.clear();
    // The folder is given instead of its files, so the model itself has to search it for encrypted
    // ones.
    request(u"decrypt"_s, {docs + u"/sub"_s});
    EXPECT_EQ(model.documentProtectionLastError(), QString());
    EXPECT_EQ(readAll(docs + u"/sub/a.txt"_s), QByteArray("alpha"));
    EXPECT_EQ(readAll(docs + u"/sub/b.txt"_s), QByteArray("beta"));
    EXPECT_EQ(readAll(docs + u"/sub/plain.txt"_s), QByteArray("left alone"));
    EXPECT_FALSE(QFile::exists(docs + u"/sub/a.txt.vlmrcrypt"_s));
    // Exactly those two were imported and decrypted; being plain again, they left the selection.
    QStringList tracked;
    for (const QVariant& row : model.documentProtectionItems()) tracked.append(row.toMap().value(u"encryptedPath"_s).toString());
    // After decryption the encryptedPath field holds the path of the plain file, without the
    // suffix. The file plain.txt is missing from the rows because it was never encrypted.
    EXPECT_EQ(tracked, (QStringList{docs + u"/sub/a.txt"_s, docs + u"/sub/b.txt"_s}));
    EXPECT_TRUE(model.documentProtectionSelectedItemIDTexts().isEmpty());
}

// One request that has to be refused, with the error it should leave. The paths come from a
// function because the temporary folders exist only once the fixture is built, later than these
// parameters.
struct RefusedRequest {
    const char* name;
    QString action;
    std::function<QStringList(const QString& docs, const QString& support)> paths;
    bool configured;
    QString error;
};

class RefusedOutsideRequestTest : public OutsideRequestTest, public ::testing::WithParamInterface<RefusedRequest> {};

TEST_P(RefusedOutsideRequestTest, NothingIsPromptedOrChanged) {
    // Without this step the model has no vault, which the last case needs.
    if (GetParam().configured) setUpVault();
    writeAll(docs + u"/a.txt"_s, "alpha");
    // The link points at an ordinary, encryptable file, so its refusal comes from its being a link
    // and not from its target.
    QFile::link(docs + u"/a.txt"_s, docs + u"/link.txt"_s);
    model.handleFinderDocumentProtectionRequest(GetParam().action, GetParam().paths(docs, support));
    settle(model);
    EXPECT_FALSE(model.documentProtectionPasswordPromptVisible());
    EXPECT_EQ(model.documentProtectionLastError(), GetParam().error);
    // Even a refused request brings the application forward, so that the error can be seen.
    EXPECT_GE(broughtForward, 1);
    EXPECT_EQ(readAll(docs + u"/a.txt"_s), QByteArray("alpha"));
    EXPECT_TRUE(model.documentProtectionItems().isEmpty());
}

// In the first three cases no usable path is left: blank entries are dropped, links are not
// followed and the vault's own files are kept out. They share one message for that reason. The
// last case has a good path and fails on the missing vault instead.
INSTANTIATE_TEST_SUITE_P(
    Requests, RefusedOutsideRequestTest,
    ::testing::Values(
        RefusedRequest{"BlankPaths", u"encrypt"_s, [](const QString&, const QString&) { return QStringList{u"  "_s, u"\n"_s, {}}; },
                       true, u"No item received from the file manager."_s},
        RefusedRequest{"Link", u"encrypt"_s, [](const QString& d, const QString&) { return QStringList{d + u"/link.txt"_s}; }, true,
                       u"No item received from the file manager."_s},
        RefusedRequest{"VaultOwnFiles", u"encrypt"_s,
                       [](const QString&, const QString& s) {
                           // Covers the support folder itself, a file directly in it and a folder
                           // below it.
                           return QStringList{s, s + u"/.library.json"_s, s + u"/transactions"_s};
                       },
                       true, u"No item received from the file manager."_s},
        RefusedRequest{"NotConfigured", u"encrypt"_s, [](const QString& d, const QString&) { return QStringList{d + u"/a.txt"_s}; },
                       false, u"Mandatory setup: configure the vault via the web backup wizard."_s}),
    [](const ::testing::TestParamInfo<RefusedRequest>& info) { return std::string(info.param.name); });

TEST_F(OutsideRequestTest, WrongPasswordAndEmptyDecryptSelectionRaiseTheAlert) {
    setUpVault();
    writeAll(docs + u"/a.txt"_s, "alpha");
    request(u"encrypt"_s, {docs + u"/a.txt"_s}, u"not the password"_s);
    EXPECT_EQ(model.documentProtectionAlertTitle(), u"Incorrect password"_s);
    EXPECT_EQ(model.documentProtectionAlertMessage(), u"Incorrect password."_s);
    EXPECT_FALSE(model.documentProtectionUnlocked());
    // The refused request must not stay pending, or a later unlock with the right password could
    // still carry it out.
    EXPECT_TRUE(model.documentProtectionPendingPaths().isEmpty());
    EXPECT_EQ(readAll(docs + u"/a.txt"_s), QByteArray("alpha"));
    model.dismissDocumentProtectionAlert();
    EXPECT_TRUE(model.documentProtectionAlertTitle().isEmpty());

    // The password is right this time. The file is plain and its folder holds no encrypted file,
    // since the attempt above changed nothing. The vault is unlocked, but there is nothing to
    // decrypt.
    request(u"decrypt"_s, {docs + u"/a.txt"_s, docs});
    EXPECT_EQ(model.documentProtectionAlertTitle(), u"Nothing to decrypt"_s);
    EXPECT_EQ(model.documentProtectionLastError(), u"No .vlmrcrypt file to decrypt in the file manager selection."_s);
    EXPECT_TRUE(model.documentProtectionUnlocked());

    // A cancelled prompt and an empty answer start nothing.
    model.handleFinderDocumentProtectionRequest(u"encrypt"_s, {docs + u"/a.txt"_s});
    settle(model);
    // An answer of spaces counts as no answer: the prompt closes and the file is left as it was.
    model.answerDocumentProtectionPasswordPrompt(u"   "_s);
    settle(model);
    EXPECT_FALSE(model.documentProtectionPasswordPromptVisible());
    EXPECT_EQ(readAll(docs + u"/a.txt"_s), QByteArray("alpha"));
}

TEST_F(OutsideRequestTest, ScanGoesToTheScanHandlerWithoutAPrompt) {
    setUpVault();
    writeAll(docs + u"/a.txt"_s, "alpha");
    model.handleFinderDocumentProtectionRequest(u"scan"_s, {docs + u"/a.txt"_s});
    settle(model);
    EXPECT_FALSE(model.documentProtectionPasswordPromptVisible());
    // The path goes to the handler installed in SetUp. No password is asked for, because a scan
    // does not open the vault.
    EXPECT_EQ(scanned, QStringList{docs + u"/a.txt"_s});
}

TEST_F(OutsideRequestTest, RemoveDropsOnlyDecryptedItemsAndLeavesFilesAlone) {
    setUpVault();
    // Each file holds its own name as its content, so a later read also shows that the right data
    // came back under the right name.
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) writeAll(docs + u'/' + QLatin1StringView(name), name);
    request(u"encrypt"_s, {docs + u"/a.txt"_s, docs + u"/b.txt"_s, docs + u"/c.txt"_s});
    ASSERT_EQ(model.documentProtectionItems().size(), 3);
    QString encryptedID;
    StringSet toDecrypt;
    for (const QVariant& row : model.documentProtectionItems()) {
        const QVariantMap item = row.toMap();
        // Picks the items by path, so the test does not depend on the order of the rows.
        if (item.value(u"encryptedPath"_s).toString().endsWith(u"c.txt.vlmrcrypt"_s)) encryptedID = item.value(u"id"_s).toString();
        else toDecrypt.insert(item.value(u"id"_s).toString());
    }
    model.setDocumentProtectionSelectedItemIDTexts(toDecrypt);
    model.decryptSelectedDocumentProtectionItems(password);
    settle(model);
    ASSERT_EQ(readAll(docs + u"/a.txt"_s), QByteArray("a.txt"));

    model.setDocumentProtectionSelectedItemIDTexts(toDecrypt);  // decrypted items left the selection
    // The number removed is returned by the call itself, while the rows and the log are checked
    // after the model has settled.
    EXPECT_EQ(model.removeSelectedDocumentProtectionItems(), 2);
    settle(model);
    EXPECT_TRUE(model.documentProtectionLastError().isEmpty()) << model.documentProtectionLastError().toStdString();
    // Only the encrypted item stays; nothing of the two selected remains selected.
    ASSERT_EQ(model.documentProtectionItems().size(), 1);
    EXPECT_EQ(model.documentProtectionItems().front().toMap().value(u"id"_s).toString(), encryptedID);
    EXPECT_TRUE(model.documentProtectionSelectedItemIDTexts().isEmpty());
    EXPECT_EQ(readAll(docs + u"/a.txt"_s), QByteArray("a.txt"));
    EXPECT_EQ(logged(u"Document protection: 2 item(s) removed from the library."_s), 1);
    // The front of the history is the newest entry. Its path is empty because one entry stands for
    // the two items removed together.
    const QVariantMap last = model.documentProtectionHistory().front().toMap();
    EXPECT_EQ(last.value(u"action"_s).toString(), u"removedFromLibrary"_s);
    EXPECT_EQ(last.value(u"path"_s).toString(), QString());

    // Refusals change nothing.
    model.setDocumentProtectionSelectedItemIDTexts({});
    // Both refusals return 0 and differ in the message: first nothing is selected, then the only
    // selected item is still encrypted.
    EXPECT_EQ(model.removeSelectedDocumentProtectionItems(), 0);
    EXPECT_EQ(model.documentProtectionLastError(), u"Select at least one item."_s);
    model.setDocumentProtectionSelectedItemIDTexts({encryptedID});
    EXPECT_EQ(model.removeSelectedDocumentProtectionItems(), 0);
    EXPECT_EQ(model.documentProtectionLastError(), u"Only decrypted items can be removed from the library."_s);
    EXPECT_EQ(model.documentProtectionItems().size(), 1);
}

// Calls the vault directly, without a model, so the results come back from the calls and no event
// loop is needed. Unlike the model, which is tested above with a selection of one kind, the vault
// is given decrypted and encrypted items together.
TEST(DocumentProtectionRemoval, MixedSelectionRemovesDecryptedAndCountsLockedOnes) {
    QTemporaryDir home;
    qputenv("VLMR_DP_KEYCHAIN_SERVICE", "vault.removal.test");
    DocumentProtectionVault vault(home.filePath(u"support"_s), home.filePath(u"legacy"_s), std::make_shared<MemoryKeychain>());
    ASSERT_TRUE(vault.setUp(password, password).ok());
    const QString docs = home.filePath(u"docs"_s);
    QDir().mkpath(docs);
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) writeAll(docs + u'/' + QLatin1StringView(name), name);
    ASSERT_EQ(vault.encrypt({docs + u"/a.txt"_s, docs + u"/b.txt"_s, docs + u"/c.txt"_s}, password).succeeded, 3);
    QList<QUuid> all, plain;
    for (const auto& item : vault.library().items) {
        all.append(item.id);
        // Leaves c.txt out of the list to decrypt, so that one of the three items is still
        // encrypted when the removal runs.
        if (!item.encryptedPath.endsWith(u"c.txt.vlmrcrypt"_s)) plain.append(item.id);
    }
    ASSERT_EQ(vault.decrypt(plain, password).succeeded, 2);
    // All three ids are passed. The two decrypted items go, and the encrypted one is skipped and
    // counted, which gives 2 removed and 1 skipped.
    const auto removal = vault.removeDecryptedItems(all);
    qunsetenv("VLMR_DP_KEYCHAIN_SERVICE");
    EXPECT_EQ(removal.removed, 2);
    EXPECT_EQ(removal.skippedEncrypted, 1);
    EXPECT_EQ(removal.message, u"2 item(s) removed. 1 locked item(s) skipped."_s);
    EXPECT_FALSE(removal.persistError.has_value());
    ASSERT_EQ(vault.library().items.size(), 1);
    // The library on disk says the same.
    DocumentProtectionVault reopened(home.filePath(u"support"_s), home.filePath(u"legacy"_s), std::make_shared<MemoryKeychain>());
    // This vault has an empty keychain and still finds the remaining item, so reading the library
    // does not depend on the keys.
    reopened.refresh();
    EXPECT_EQ(reopened.library().items.size(), 1);
}
