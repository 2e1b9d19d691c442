// The reset's operation card drawn offscreen over the vault tab, on a real model and vault, in
// French and English: started from the screen's confirmation and password prompt, it shows its
// title and a cancel button while it decrypts, its web step without cancel while the web service
// (a loopback server) answers, then its outcome. Any QML warning fails. With VELMORAS_SHOTS_DIR
// set, each state is saved there.
#include "Velmoras/core/services/ServiceDefaultsKeys.h"
#include "Velmoras/core/services/WebServiceClient.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/vault/DocumentProtectionWebServiceRecoveryClient.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/QmlTestHelper.h"
#include "tests/vault/DocumentProtectionScreenTestSupport.h"
#include "tests/vault/VaultTabView.h"
#include "tests/vault/VaultTestSupport.h"

#include <QNetworkAccessManager>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;
using namespace velmoras::vaulttest;

namespace {

// Drives a vault reset through the screen's own dialogs and compares the QML card with the model,
// once per language, for a success, a refused web deletion and a file that does not decrypt. SetUp
// leaves two encrypted files and a web registration; a test then queues the server's answer or
// damages a file, starts the reset and reads the card by object name. The answer has to be queued
// before the reset starts. The reset runs asynchronously, so h.settle() waits for the operation
// and the fixture's settle() then lets the QML catch up.
class ResetCardQmlTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        SettingsStore::standard().setString(appLanguageDefaultsKey, fr() ? u"french"_s : u"english"_s);
        ASSERT_TRUE(view.load(h.screen));
        // A vault with two encrypted files and a web registration.
        h.setUpThroughWizard(password);
        h.screen.closeDocumentProtectionRecoveryKeySheet();
        ASSERT_TRUE(h.model.documentProtectionConfigured());
        // Each file holds its own name as content. files keeps the plain paths; the encrypted copy
        // sits beside them with ".vlmrcrypt" added.
        for (const char* name : {"taxes.pdf", "notes.txt"}) files.append(h.writeFile(QString::fromLatin1(name), name));
        h.model.setDocumentProtectionPendingPaths(files);
        h.model.encryptDocumentProtectionPendingItems(password);
        h.settle();
        // The finished encryption card is dismissed, so the card read by a test is the reset's.
        h.model.dismissDocumentProtectionOperation();
        // A second vault object on the same folders and keychain records the registration, and the
        // model's own vault meets it when it resets. Without it the web step would not run and the
        // counter would be one step shorter.
        DocumentProtectionVault other{h.home.filePath(u"support"_s), h.home.filePath(u"legacy"_s), h.keychain};
        ASSERT_FALSE(other.recordWebRecoverySync({u"pet"_s, u"city"_s, u"school"_s}));
        web.setAllowsLoopbackHttpForTesting(true);
        SettingsStore::standard().setString(webServiceAPIBaseDefaultsKey, server.baseUrl().toString() + u"/api"_s);
        // The client gets a function returning the address of web, which the fixture owns, so web
        // has to outlive the model's last operation.
        h.model.setWebRecoveryClient(std::make_shared<DocumentProtectionWebServiceRecoveryClient>([this] { return &web; }));
        settle();
    }
    void TearDown() override {
        // Waits before the members go: web, session and server are declared after h and are
        // destroyed before it, so a running reset must not still need them.
        h.settle();
        // The settings store is shared by the whole process, so both values are put back for the
        // tests that follow.
        SettingsStore::standard().setString(webServiceAPIBaseDefaultsKey, QString());
        SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    }

    bool fr() const { return GetParam(); }
    QString pick(const char* french, const char* english) const { return QString::fromUtf8(fr() ? french : english); }
    static void settle() { QmlTestHelper::processEvents(80); }
    QString textOf(const QString& name) const { return textOfObject(root.get(), name); }
    bool shown(const QString& name) const { return isObjectShown(root.get(), name); }
    void shot(const QString& state) const { view.shot(u"reset-"_s + state, fr()); }
    // The screen's reset: the warning, then the password.
    void startResetFromTheScreen() {
        // Answer 0 accepts in both dialogs: first the warning, then the password prompt, which
        // also takes the typed text.
        h.screen.resetProtection();
        h.expectDialog(u"confirm"_s, pick("Réinitialiser Protection documents ?", "Reset Document Protection?"));
        h.answer(0);
        h.answer(0, password);
    }

    const QString password = u"correct horse 1"_s;
    ScreenHarness h{GetParam()};
    QStringList files;
    LoopbackHttpServer server;
    QNetworkAccessManager session;
    WebServiceClient web{&session, std::make_shared<MemoryKeychain>()};
    VaultTabView view;
    // A reference to the view's own pointer, so it shows the object that view.load() creates later
    // in SetUp. It must stay declared after view.
    std::unique_ptr<QObject>& root = view.root;
};

}  // namespace

TEST_P(ResetCardQmlTest, TheCardShowsTheResetStepByStepThenItsOutcome) {
    LoopbackHttpServer::Response slow = LoopbackHttpServer::response(200, QByteArray(R"({"ok":true})"));
    // The delay holds the reset in its web step long enough for the card to be read and saved.
    // With an immediate answer that state could pass unseen.
    slow.delayMs = 600;
    server.enqueue(slow);
    startResetFromTheScreen();
    ASSERT_TRUE(h.model.documentProtectionBusy());
    settle();
    EXPECT_TRUE(shown(u"documentProtectionOperationOverlay"_s));
    EXPECT_EQ(textOf(u"operationTitle"_s), pick("Réinitialisation en cours", "Reset in progress"));
    EXPECT_TRUE(shown(u"operationCancelButton"_s)) << "cancellable while it decrypts";
    EXPECT_EQ(textOf(u"operationCancelButton"_s), pick("Annuler", "Cancel"));

    // Waits on the status text and not for a fixed time, since how long the decryptions take
    // varies.
    ASSERT_TRUE(waitUntil([&] {
        return h.screen.operationStatusText() == pick("Réinitialisation: suppression secours web…", "Reset: deleting web recovery…");
    }, 30000));
    settle();
    EXPECT_EQ(textOf(u"operationStatus"_s), pick("Réinitialisation: suppression secours web…", "Reset: deleting web recovery…"));
    EXPECT_EQ(textOf(u"operationTitle"_s), pick("Réinitialisation en cours", "Reset in progress"));
    EXPECT_FALSE(shown(u"operationCancelButton"_s)) << "nothing can be cancelled once the files are plain";
    // The counter's last word is step/total. Two files, the web deletion and the local cleaning
    // make 4, and the web deletion comes third, hence 3/4.
    EXPECT_EQ(textOf(u"operationCounter"_s).section(u' ', -1), u"3/4"_s);
    shot(u"web-step"_s);

    h.settle();
    settle();
    EXPECT_TRUE(h.model.documentProtectionOperation().value(u"didSucceed"_s).toBool());
    EXPECT_EQ(h.model.documentProtectionOperation().value(u"statusText"_s).toString(),
              pick("Réinitialisation terminée. Module revenu à l'état initial.", "Reset completed. Module returned to initial state."));
    EXPECT_TRUE(shown(u"operationDoneButton"_s));
    // The same counter begins with the percentage, so its first word is read here.
    EXPECT_EQ(textOf(u"operationCounter"_s).section(u' ', 0, 0), u"100%"_s);
    // The finished card says what the reset did, not that a decryption ended.
    EXPECT_EQ(textOf(u"operationTitle"_s), pick("Réinitialisation terminée", "Reset completed"));
    EXPECT_EQ(textOf(u"operationStatus"_s),
              pick("Réinitialisation terminée. Module revenu à l'état initial.", "Reset completed. Module returned to initial state."));
    for (const QString& file : files) EXPECT_TRUE(QFileInfo::exists(file));
    shot(u"done"_s);
}

TEST_P(ResetCardQmlTest, ARefusedWebDeletionEndsTheCardWithTheReason) {
    server.enqueue(500, QByteArray(R"({"ok":false,"error":"busy"})"));
    startResetFromTheScreen();
    h.settle();
    settle();
    EXPECT_TRUE(shown(u"documentProtectionOperationOverlay"_s));
    // Just the beginning is compared, because the rest of the text is the reason for the refusal.
    EXPECT_TRUE(textOf(u"operationStatus"_s).startsWith(pick("Suppression secours web impossible: ", "Unable to delete web recovery: ")))
        << textOf(u"operationStatus"_s).toStdString();
    EXPECT_TRUE(shown(u"operationDoneButton"_s));
    EXPECT_EQ(textOf(u"operationTitle"_s), pick("Réinitialisation interrompue", "Reset interrupted"));
    EXPECT_TRUE(h.model.documentProtectionConfigured());
    shot(u"refused"_s);
}

TEST_P(ResetCardQmlTest, AFileThatFailsToDecryptEndsTheCardAsAnInterruptedReset) {
    // The last record of the first file altered: its decryption fails, the other file's goes.
    const QString sealed = files.front() + u".vlmrcrypt"_s;
    QByteArray bytes = readAll(sealed);
    // Makes sure the index size - 10 used next falls inside the file.
    ASSERT_GT(bytes.size(), 16);
    // XOR with a nonzero mask changes the byte whatever its value: 0x00 becomes 0x5a, 0x5a becomes
    // 0x00.
    bytes[bytes.size() - 10] = char(bytes[bytes.size() - 10] ^ 0x5a);
    ASSERT_TRUE(writeAll(sealed, bytes));
    // No server answer is queued: the failed decryption ends the reset before its web step.
    startResetFromTheScreen();
    h.settle();
    settle();
    EXPECT_TRUE(shown(u"documentProtectionOperationOverlay"_s));
    EXPECT_EQ(textOf(u"operationTitle"_s), pick("Réinitialisation interrompue", "Reset interrupted"));
    EXPECT_EQ(textOf(u"operationStatus"_s),
              pick("Réinitialisation interrompue: 1 échec(s) de déchiffrement.", "Reset interrupted: 1 decryption failure(s)."));
    EXPECT_NE(textOf(u"operationTitle"_s), pick("Déchiffrement terminé", "Decryption completed"));
    EXPECT_TRUE(shown(u"operationDoneButton"_s));
    EXPECT_TRUE(h.model.documentProtectionConfigured()) << "no key goes while a file is still encrypted";
    EXPECT_TRUE(QFileInfo::exists(sealed));
    shot(u"interrupted"_s);
}

// false runs as English and true as French, matching fr(). The generator's names end up in the
// test names, so they must differ and hold plain alphanumerics.
INSTANTIATE_TEST_SUITE_P(Languages, ResetCardQmlTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("French") : std::string("English"); });
