// The reset as the vault screen starts it: one operation with its card (in the main window and
// the menu-bar copy), cancellable while it decrypts, and the web registration deleted at the
// web service (a loopback server here) when there is one, never asked for when there is none.
#include "Velmoras/vault/DocumentProtectionModel.h"

#include "Velmoras/core/services/ServiceDefaultsKeys.h"
#include "Velmoras/core/services/WebServiceClient.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/vault/DocumentProtectionWebServiceRecoveryClient.h"
#include "Velmoras/vault/engine/DocumentProtectionKeys.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"
#include "Velmoras/vault/engine/DocumentProtectionVault.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/vault/VaultTestSupport.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;
using velmoras::test::LoopbackHttpServer;
using velmoras::test::waitUntil;

namespace {

// Calls the model's reset directly, without a screen, and checks the operation map, the notices,
// the log, the keychain and the requests the loopback server received. SetUp configures the vault
// and encrypts three files; registerWebRecovery() adds the web registration for the tests that
// need the service. The test and the model share one vault object, so the model's view can be
// compared with the vault's own. An operation starts on the call and ends on a worker, so what is
// checked right after the call is the running state, and settle() must come before the outcome is
// read.
class ResetModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the password is set up, because the envelopes are stored under the service
        // name given here.
        qputenv("VLMR_DP_KEYCHAIN_SERVICE", "vault.reset.model.test");
        QDir().mkpath(docs);
        web.setAllowsLoopbackHttpForTesting(true);
        SettingsStore::standard().setString(webServiceAPIBaseDefaultsKey, server.baseUrl().toString() + u"/api"_s);
        model.setVault(vault);
        model.setWebRecoveryClient(std::make_shared<DocumentProtectionWebServiceRecoveryClient>([this] { return &web; }));
        // Keeps the text and the success flag of each notice. Set-up sends none, so after SetUp
        // the list holds one entry, the encryption's.
        model.setOperationNotifier([this](DocumentProtectionOperationKind, const QString& body, bool succeeded, bool) {
            notices.append({body, succeeded});
        });
        model.setupDocumentProtection(password, password);
        settle();
        ASSERT_TRUE(model.documentProtectionConfigured());
        for (int i = 0; i < 3; ++i) {
            const QString path = docs + u"/f"_s + QString::number(i) + u".txt"_s;
            // Seeds 7, 8 and 9 give the three files different contents, so a mix-up between them
            // would show when they are read back.
            writeAll(path, patternBytes(4000, quint32(i + 7)));
            plain.append(path);
        }
        model.setDocumentProtectionPendingPaths(plain);
        model.encryptDocumentProtectionPendingItems(password);
        settle();
        ASSERT_EQ(model.documentProtectionItems().size(), 3);
    }
    void TearDown() override {
        // The settings store and the environment belong to the process, so both are cleared for
        // the tests that follow.
        SettingsStore::standard().setString(webServiceAPIBaseDefaultsKey, QString());
        qunsetenv("VLMR_DP_KEYCHAIN_SERVICE");
    }
    // A fatal assertion in a helper returns from the helper alone: on a timeout the test is marked
    // failed, but the caller goes on.
    void settle() { ASSERT_TRUE(waitUntilIdle(model)); }
    // A registration the service holds, as set-up leaves it.
    void registerWebRecovery() {
        // Another vault object writes the registration to the same folders and keychain, behind
        // the model's back. The refresh on tab entry is what makes the model see it, and the last
        // assertion proves that it did.
        DocumentProtectionVault other{home.filePath(u"support"_s), home.filePath(u"legacy"_s), keychain};
        ASSERT_FALSE(other.recordWebRecoverySync({u"pet"_s, u"city"_s, u"school"_s}));
        model.refreshDocumentProtectionOnTabEntry([](bool) {});
        settle();
        ASSERT_TRUE(model.documentProtectionWebRecoveryConfigured());
    }
    int deletionRequests() const {
        int n = 0;
        // Counts by path, so a request to another endpoint would not be taken for a deletion.
        for (const auto& request : server.requests())
            if (request.path == "/api/document-protection/delete-recovery.php") ++n;
        return n;
    }
    QString operationText(const char* field) const { return model.documentProtectionOperation().value(QString::fromLatin1(field)).toString(); }

    QTemporaryDir home;
    // home must be declared above docs and vault, whose initialisers take their paths from it.
    QString docs = home.filePath(u"docs"_s);
    QStringList plain;
    const QString password = u"pass word 1"_s;
    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
    std::shared_ptr<DocumentProtectionVault> vault =
        std::make_shared<DocumentProtectionVault>(home.filePath(u"support"_s), home.filePath(u"legacy"_s), keychain);
    LoopbackHttpServer server;
    QNetworkAccessManager session;
    WebServiceClient web{&session, std::make_shared<MemoryKeychain>()};
    QStringList log;
    QList<std::pair<QString, bool>> notices;
    // Declared last, so destroyed first: its callbacks capture the fixture and use log, notices
    // and web, which must still exist while the model does.
    DocumentProtectionModel model{FeatureContext{[this](const QString& line, bool) { log.append(line); }, {}, nullptr}};
};

}  // namespace

TEST_F(ResetModelTest, TheResetDeletesTheWebRegistrationThenTheLocalVault) {
    registerWebRecovery();
    // The lambda is called on the spot: the queue receives the finished response, not a function.
    server.enqueue([] {
        auto slow = LoopbackHttpServer::response(200, QByteArray(R"({"ok":true})"));
        slow.delayMs = 400;  // the card is looked at while the service thinks
        return slow;
    }());
    // The spaces around the password are dropped before it is checked, while those inside it
    // count: "  pass word 1  " opens the vault set up with "pass word 1".
    model.resetDocumentProtection(u"  pass word 1  "_s);
    EXPECT_TRUE(model.documentProtectionBusy());
    EXPECT_EQ(operationText("title"), u"Reset in progress"_s);
    // While the service is asked, the decryptions are over: nothing can be cancelled any more.
    ASSERT_TRUE(waitUntil([&] { return operationText("statusText") == u"Reset: deleting web recovery…"_s; }, 30000));
    EXPECT_FALSE(model.documentProtectionOperation().value(u"canCancel"_s).toBool());
    // The menu bar's copy is compared as a whole map, during the web step here and again at the
    // end, so a field updated in one place alone would fail the test.
    EXPECT_EQ(model.documentProtectionMenuBarOperationSnapshot(), model.documentProtectionOperation());
    // Three files, the web deletion and the local cleaning: 3 + 1 + 1 = 5.
    EXPECT_EQ(model.documentProtectionOperation().value(u"total"_s).toLongLong(), 5);
    settle();

    // One request for the whole reset: the deletion is neither repeated nor sent once per file.
    EXPECT_EQ(deletionRequests(), 1);
    EXPECT_TRUE(model.documentProtectionOperation().value(u"isCompleted"_s).toBool());
    EXPECT_TRUE(model.documentProtectionOperation().value(u"didSucceed"_s).toBool());
    EXPECT_EQ(operationText("statusText"), u"Reset completed. Module returned to initial state."_s);
    EXPECT_EQ(model.documentProtectionMenuBarOperationSnapshot(), model.documentProtectionOperation());
    EXPECT_FALSE(model.documentProtectionConfigured());
    EXPECT_FALSE(model.documentProtectionWebRecoveryConfigured());
    EXPECT_FALSE(model.documentProtectionUnlocked());
    EXPECT_TRUE(model.documentProtectionItems().isEmpty());
    EXPECT_TRUE(model.documentProtectionLastError().isEmpty());
    // Set-up stores two items, the password envelope and the recovery envelope, and a completed
    // reset leaves neither.
    EXPECT_EQ(keychain->itemCount(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(readAll(plain[i]), patternBytes(4000, quint32(i + 7)));
    ASSERT_EQ(notices.size(), 2);  // the encryption, then the reset (a decryption)
    EXPECT_EQ(notices.back(), std::make_pair(u"Reset completed. Module returned to initial state."_s, true));
}

TEST_F(ResetModelTest, AServiceThatRefusesTheDeletionKeepsTheKeysAndSaysWhy) {
    registerWebRecovery();
    server.enqueue(500, QByteArray(R"({"ok":false,"error":"storage_locked"})"));
    model.resetDocumentProtection(password);
    settle();
    // The request did reach the service, so the error below comes from its answer and not from a
    // client that failed to send.
    EXPECT_EQ(deletionRequests(), 1);
    EXPECT_TRUE(model.documentProtectionLastError().startsWith(u"Unable to delete web recovery: "_s))
        << model.documentProtectionLastError().toStdString();
    EXPECT_EQ(operationText("statusText"), model.documentProtectionLastError());
    EXPECT_FALSE(model.documentProtectionOperation().value(u"didSucceed"_s).toBool());
    EXPECT_TRUE(model.documentProtectionConfigured());
    EXPECT_TRUE(model.documentProtectionWebRecoveryConfigured());
    // Asked of the vault itself as well, so a model that merely showed an old state would not
    // pass.
    EXPECT_TRUE(vault->isConfigured());
    // The files are plain and the library says so.
    for (const QString& path : plain) EXPECT_TRUE(QFileInfo::exists(path));
    for (const QVariant& row : model.documentProtectionItems())
        EXPECT_FALSE(hasDocumentProtectionEncryptedSuffix(row.toMap().value(u"encryptedPath"_s).toString()));
}

TEST_F(ResetModelTest, WithoutWebRecoveryNothingIsSent) {
    model.resetDocumentProtection(password);
    settle();
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(model.documentProtectionConfigured());
    // Without the web step the total is three files and the cleaning, 3 + 1 = 4.
    EXPECT_EQ(model.documentProtectionOperation().value(u"total"_s).toLongLong(), 4);
}

TEST_F(ResetModelTest, TheCardsCancelStopsTheResetBeforeAnyKeyGoes) {
    model.resetDocumentProtection(password);
    // Read without waiting: the operation map is already filled in when the reset call returns.
    ASSERT_TRUE(model.documentProtectionOperation().value(u"canCancel"_s).toBool());
    // Pressed at once: the worker is still proving the password, no file has started.
    model.cancelDocumentProtectionOperation();
    // The request to cancel shows at once, before the worker has acted on it. The final text comes
    // after settle().
    EXPECT_EQ(operationText("statusText"), u"Cancelling…"_s);
    settle();
    EXPECT_EQ(operationText("statusText"), u"Reset cancelled."_s);
    EXPECT_FALSE(model.documentProtectionOperation().value(u"didSucceed"_s).toBool());
    EXPECT_TRUE(model.documentProtectionConfigured());
    EXPECT_TRUE(vault->isConfigured());
    // Both envelopes are still there, so the encrypted files below can still be opened.
    EXPECT_EQ(keychain->itemCount(), 2);
    EXPECT_TRUE(QFileInfo::exists(home.filePath(u"support/.library.json"_s)));
    for (const QString& path : plain) EXPECT_TRUE(QFileInfo::exists(path + u".vlmrcrypt"_s));
}

TEST_F(ResetModelTest, ADecryptionFailureInterruptsTheResetWithItsOwnText) {
    // The second file can no longer be authenticated.
    const QString damaged = plain[1] + u".vlmrcrypt"_s;
    QByteArray bytes = readAll(damaged);
    // Flips the lowest bit of one byte near the end, so 0x41 becomes 0x40. One changed bit is
    // enough for authentication to fail.
    bytes[bytes.size() - 8] = char(bytes[bytes.size() - 8] ^ 0x01);
    ASSERT_TRUE(writeAll(damaged, bytes));
    model.resetDocumentProtection(password);
    settle();
    EXPECT_EQ(operationText("statusText"), u"Reset interrupted: 1 decryption failure(s)."_s);
    EXPECT_TRUE(model.documentProtectionConfigured());
    // The log line names the encrypted path and then the reason. The reason is left out of the
    // comparison, and damaged is the path that was altered above.
    EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(), [&](const QString& line) {
        return line.startsWith(u"Document protection: reset decryption failed "_s + damaged + u": "_s);
    }));
    EXPECT_EQ(keychain->itemCount(), 2);
}
