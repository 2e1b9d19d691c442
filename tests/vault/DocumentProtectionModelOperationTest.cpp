/*
 * Drives the model through whole encrypt, decrypt, cancel and refresh runs and checks the
 * operation record it publishes along the way. A command returns while the model is still busy, so
 * checks made before settle() see the running state and those after it see the result. The
 * notifier collects end-of-run notices in a list, and a manual clock decides when delayed work
 * fires, so no test has to sleep for it.
 */
#include "Velmoras/vault/DocumentProtectionModel.h"

#include "Velmoras/vault/engine/DocumentProtectionVault.h"
#include "tests/support/ManualDelayScheduler.h"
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

// One call of the operation notifier, with its arguments in the order they arrive.
struct Notice {
    DocumentProtectionOperationKind kind;
    QString body;
    bool succeeded;
    bool failedWhole;
};

class ModelOperationTest : public ::testing::Test {
protected:
    // The vault, clock and notifier must be in place before the set-up command, which is the first
    // to use the vault. Taking the recovery key at the end leaves none pending, so each test
    // starts with a configured vault.
    void SetUp() override {
        qputenv("VLMR_DP_KEYCHAIN_SERVICE", "vault.operation.test");
        QDir().mkpath(docs);
        model.setVault(std::make_shared<DocumentProtectionVault>(home.filePath(u"support"_s), home.filePath(u"legacy"_s),
                                                                 keychain));
        model.setDelayScheduler(clock);
        model.setOperationNotifier([this](DocumentProtectionOperationKind kind, const QString& body, bool ok, bool failedWhole) {
            notices.append({kind, body, ok, failedWhole});
        });
        model.setupDocumentProtection(password, password);
        settle();
        model.takeDocumentProtectionPendingRecoveryKey();
    }
    void TearDown() override { qunsetenv("VLMR_DP_KEYCHAIN_SERVICE"); }

    // A failed ASSERT returns from this helper only; the calling test goes on and is marked as
    // failed.
    void settle() { ASSERT_TRUE(waitUntilIdle(model)); }
    QVariantMap operation() const { return model.documentProtectionOperation(); }

    const QString password = u"pass word 1"_s;
    QTemporaryDir home;
    QString docs = home.filePath(u"docs"_s);
    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
    std::shared_ptr<test::ManualDelayScheduler> clock = std::make_shared<test::ManualDelayScheduler>();
    QList<Notice> notices;
    // Declared last, so it is destroyed first: the notifier it holds writes to notices through
    // this fixture, and members are destroyed in reverse order.
    DocumentProtectionModel model{FeatureContext{[](const QString&, bool) {}, {}, nullptr}};
};

}  // namespace

TEST_F(ModelOperationTest, EncryptionAndDecryptionShowTheirProgressAndAnnounceTheEnd) {
    writeAll(docs + u"/a.txt"_s, "alpha");
    writeAll(docs + u"/b.txt"_s, "beta");
    model.setDocumentProtectionPendingPaths({docs + u"/a.txt"_s, docs + u"/b.txt"_s});
    model.encryptDocumentProtectionPendingItems(password);
    // Nothing has waited yet, so these checks read the record as the call itself left it, before
    // the run ends.
    ASSERT_TRUE(model.documentProtectionBusy());
    EXPECT_EQ(operation().value(u"kind"_s).toString(), u"encrypt"_s);
    EXPECT_EQ(operation().value(u"title"_s).toString(), u"Encryption in progress"_s);
    EXPECT_FALSE(operation().value(u"isCompleted"_s).toBool());
    model.dismissDocumentProtectionOperation();  // refused while busy
    EXPECT_FALSE(operation().isEmpty());
    settle();
    EXPECT_TRUE(operation().value(u"isCompleted"_s).toBool());
    EXPECT_TRUE(operation().value(u"didSucceed"_s).toBool());
    EXPECT_EQ(operation().value(u"progress"_s).toDouble(), 1.0);
    EXPECT_EQ(operation().value(u"statusText"_s).toString(), u"Encryption completed."_s);
    EXPECT_EQ(operation().value(u"total"_s).toLongLong(), 2);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].kind, DocumentProtectionOperationKind::encrypt);
    EXPECT_EQ(notices[0].body, u"Encryption completed."_s);
    EXPECT_TRUE(notices[0].succeeded);
    EXPECT_EQ(model.documentProtectionMenuBarOperationSnapshot(), operation());
    // The menu bar snapshot equals the operation right after the run, but it expires by the clock.
    // The operation stays until it is dismissed, which is accepted now that the model is idle.
    clock->advanceSeconds(12.5);
    EXPECT_TRUE(model.documentProtectionMenuBarOperationSnapshot().isEmpty());
    EXPECT_FALSE(operation().isEmpty());
    model.dismissDocumentProtectionOperation();
    EXPECT_TRUE(operation().isEmpty());

    // Decryption works on selected item ids, so the id of each library row is gathered first.
    StringSet all;
    for (const QVariant& row : model.documentProtectionItems()) all.insert(row.toMap().value(u"id"_s).toString());
    model.setDocumentProtectionSelectedItemIDTexts(all);
    model.decryptSelectedDocumentProtectionItems(password);
    settle();
    EXPECT_EQ(operation().value(u"kind"_s).toString(), u"decrypt"_s);
    EXPECT_EQ(operation().value(u"statusText"_s).toString(), u"Decryption completed."_s);
    EXPECT_EQ(operation().value(u"current"_s).toLongLong(), 2);
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[1].kind, DocumentProtectionOperationKind::decrypt);
    EXPECT_EQ(readAll(docs + u"/b.txt"_s), QByteArray("beta"));
}

TEST_F(ModelOperationTest, ARunRefusedBeforeItBeganLeavesNoOperationAndNoNotice) {
    writeAll(docs + u"/a.txt"_s, "alpha");
    model.setDocumentProtectionPendingPaths({docs + u"/a.txt"_s});
    model.encryptDocumentProtectionPendingItems(u"not the password"_s);
    settle();
    EXPECT_TRUE(operation().isEmpty());
    EXPECT_TRUE(model.documentProtectionMenuBarOperationSnapshot().isEmpty());
    EXPECT_TRUE(notices.isEmpty());
    // A refused run must cost the user nothing: the path is still queued for another try and the
    // file still has its plain bytes.
    EXPECT_EQ(model.documentProtectionPendingPaths(), QStringList{docs + u"/a.txt"_s});
    EXPECT_EQ(readAll(docs + u"/a.txt"_s), QByteArray("alpha"));
}

TEST_F(ModelOperationTest, CancellingStopsTheRunAtItsNextFileAndReportsAFailure) {
    QStringList paths;
    for (int i = 0; i < 40; ++i) {
        paths.append(docs + u"/f"_s + QString::number(i) + u".bin"_s);
        // The index seeds the pattern, so each file can be checked against its own content later.
        // Forty files of 300,000 bytes make 12 MB, enough work for the cancellation to arrive
        // while files are still left.
        writeAll(paths.back(), patternBytes(300000, quint32(i)));
    }
    model.setDocumentProtectionPendingPaths(paths);
    model.encryptDocumentProtectionPendingItems(password);
    model.cancelDocumentProtectionOperation();
    // The cancelling text and the withdrawn cancel option must show at once, before the worker has
    // stopped.
    EXPECT_EQ(operation().value(u"statusText"_s).toString(), u"Cancelling…"_s);
    EXPECT_FALSE(operation().value(u"canCancel"_s).toBool());
    settle();
    EXPECT_TRUE(operation().value(u"isCompleted"_s).toBool());
    EXPECT_FALSE(operation().value(u"didSucceed"_s).toBool());
    EXPECT_EQ(operation().value(u"statusText"_s).toString(), u"Encryption cancelled."_s);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_FALSE(notices[0].succeeded);
    // Every file is whole in one form.
    for (int i = 0; i < paths.size(); ++i) {
        // Exactly one of the two names may exist. Both would mean a leftover from a file stopped
        // halfway, neither would mean lost data. How many files end up in each form depends on
        // timing, so that is not checked.
        const bool plain = QFileInfo::exists(paths[i]), sealed = QFileInfo::exists(paths[i] + u".vlmrcrypt"_s);
        EXPECT_NE(plain, sealed) << paths[i].toStdString();
        if (plain) {
            EXPECT_EQ(readAll(paths[i]), patternBytes(300000, quint32(i)));
        }
    }
}

TEST_F(ModelOperationTest, ARefreshShowsItsOwnRecordWithoutANotice) {
    model.refreshDocumentProtectionLibrary();
    EXPECT_EQ(operation().value(u"kind"_s).toString(), u"refresh"_s);
    EXPECT_EQ(operation().value(u"title"_s).toString(), u"Refreshing"_s);
    settle();
    EXPECT_EQ(operation().value(u"statusText"_s).toString(), u"Library refreshed."_s);
    EXPECT_TRUE(operation().value(u"didSucceed"_s).toBool());
    EXPECT_TRUE(notices.isEmpty());
}
