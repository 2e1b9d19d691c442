/*
 * Follows the model through the life of a vault: set up, encrypt, lock, unlock, decrypt and reset,
 * plus unlocking before any set-up. Commands run on the vault's worker, so each is followed by
 * settle() before its outcome is read; the next command would otherwise be refused as busy. Errors
 * are read back as text from the model, and the log is captured to prove that no password or
 * backup key is written to it.
 */
#include "Velmoras/vault/DocumentProtectionModel.h"

#include "Velmoras/vault/engine/DocumentProtectionVault.h"
#include "tests/vault/VaultTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

namespace {

class DocumentProtectionModelTest : public ::testing::Test {
protected:
    // Unlike a fixture that sets up a password, this one leaves the vault unconfigured, because
    // the tests check the first set-up and the state before it.
    void SetUp() override {
        qputenv("VLMR_DP_KEYCHAIN_SERVICE", "vault.model.test");
        QDir().mkpath(docs);
        model.setVault(std::make_shared<DocumentProtectionVault>(home.filePath(u"support"_s), home.filePath(u"legacy"_s),
                                                                 keychain));
    }
    void TearDown() override { qunsetenv("VLMR_DP_KEYCHAIN_SERVICE"); }

    // Waits for the command on the vault's worker to finish.
    void settle() { ASSERT_TRUE(waitUntilIdle(model)); }

    QTemporaryDir home;
    QString docs = home.filePath(u"docs"_s);
    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
    QStringList log;
    // The log callback captures this fixture and appends to log, so log is declared before the
    // model and outlives it.
    DocumentProtectionModel model{FeatureContext{[this](const QString& line, bool) { log.append(line); }, {}, nullptr}};
};

}  // namespace

TEST_F(DocumentProtectionModelTest, CommandsRunOffTheGuiThreadAndPublishTheLibrary) {
    model.setupDocumentProtection(u"pass word 1"_s, u"pass word 1"_s);
    EXPECT_TRUE(model.documentProtectionBusy());
    // Had this been accepted, the wrong password would have left an error or a locked vault; the
    // checks below find it configured and unlocked.
    model.unlockDocumentProtection(u"ignored while busy"_s);  // refused silently
    settle();
    EXPECT_TRUE(model.documentProtectionConfigured());
    EXPECT_TRUE(model.documentProtectionUnlocked());
    const QString key = model.takeDocumentProtectionPendingRecoveryKey();
    EXPECT_EQ(key.size(), 47);
    // The key is handed out once: the first call takes it away and the second gets an empty
    // string.
    EXPECT_TRUE(model.takeDocumentProtectionPendingRecoveryKey().isEmpty());
    for (const QString& line : log) EXPECT_FALSE(line.contains(key)) << "the backup key reached the log";

    writeAll(docs + u"/a.txt"_s, "plain");
    model.setDocumentProtectionPendingPaths({docs + u"/a.txt"_s});
    model.encryptDocumentProtectionPendingItems(u"pass word 1"_s);
    settle();
    EXPECT_TRUE(model.documentProtectionLastError().isEmpty()) << model.documentProtectionLastError().toStdString();
    ASSERT_EQ(model.documentProtectionItems().size(), 1);
    EXPECT_TRUE(model.documentProtectionPendingPaths().isEmpty());
    const QVariantMap item = model.documentProtectionItems().front().toMap();
    EXPECT_EQ(item.value(u"encryptedPath"_s).toString(), docs + u"/a.txt.vlmrcrypt"_s);

    model.lockDocumentProtection();
    model.decryptSelectedDocumentProtectionItems(u"pass word 1"_s);
    // Read without settle(): a locked module refuses the command during the call, before any work
    // reaches the worker.
    EXPECT_EQ(model.documentProtectionLastError(), u"Module is locked."_s);
    model.unlockDocumentProtection(u"wrong"_s);
    settle();
    EXPECT_FALSE(model.documentProtectionUnlocked());
    EXPECT_EQ(model.documentProtectionLastError(), u"Incorrect password."_s);
    model.unlockDocumentProtection(u"pass word 1"_s);
    settle();
    ASSERT_TRUE(model.documentProtectionUnlocked());
    // Selection goes by item id, not by path, so the id saved from the row before locking is used
    // here.
    model.setDocumentProtectionSelectedItemIDTexts({item.value(u"id"_s).toString()});
    model.decryptSelectedDocumentProtectionItems(u"pass word 1"_s);
    settle();
    EXPECT_EQ(readAll(docs + u"/a.txt"_s), QByteArray("plain"));
    EXPECT_EQ(model.documentProtectionStatusText(), u"Decryption completed."_s);

    // Both fields are given values first, so that finding them empty after the reset proves that
    // it cleared them.
    model.documentProtectionLastFinderRequestFingerprint = u"last request"_s;
    model.documentProtectionLastFinderRequestAt = QDateTime::currentDateTimeUtc();
    model.resetDocumentProtection(u"pass word 1"_s);
    settle();
    EXPECT_TRUE(model.documentProtectionLastFinderRequestFingerprint.isEmpty());
    // Accepts a cleared date in either form: QDate gives year 0 for an invalid date, and a date in
    // year 1 passes too.
    EXPECT_LT(model.documentProtectionLastFinderRequestAt.date().year(), 2);
    EXPECT_FALSE(model.documentProtectionConfigured());
    EXPECT_FALSE(model.documentProtectionUnlocked());
    // A reset must also remove the secrets from the keychain, not just the library.
    EXPECT_EQ(keychain->itemCount(), 0);
    for (const QString& line : log) EXPECT_FALSE(line.contains(u"pass word 1"_s)) << "a password reached the log";
}

TEST_F(DocumentProtectionModelTest, UnlockingBeforeSetUpSaysSetUpComesFirst) {
    struct Case {
        const char* password;
        const char* error;
    };
    // The second password is only spaces. It gets the missing password message rather than the
    // set-up one, so the blank check comes before the check for a configured vault.
    for (const Case& c : {Case{"any password 1", "Document protection is not configured yet. Initialize a password first."},
                          Case{"   ", "Password is required."}}) {
        SCOPED_TRACE(c.password);
        model.unlockDocumentProtection(QString::fromLatin1(c.password));
        settle();
        EXPECT_EQ(model.documentProtectionLastError(), QString::fromUtf8(c.error));
        EXPECT_FALSE(model.documentProtectionUnlocked());
    }
}
