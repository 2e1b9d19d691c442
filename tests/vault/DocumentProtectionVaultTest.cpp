#include "Velmoras/vault/engine/DocumentProtectionVault.h"

#include "Velmoras/vault/engine/DocumentProtectionKeys.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"
#include "tests/vault/VaultTestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

namespace {

class VaultSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("VLMR_DP_KEYCHAIN_SERVICE", "vault.session.test");
        QDir().mkpath(docs);
    }
    void TearDown() override { qunsetenv("VLMR_DP_KEYCHAIN_SERVICE"); }

    QTemporaryDir home;
    QString docs = home.filePath(u"docs"_s);
    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
    DocumentProtectionVault vault{home.filePath(u"support"_s), home.filePath(u"legacy"_s), keychain};
    const QString password = u"  correct horse  "_s;
};

mode_t modeOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

}  // namespace

TEST_F(VaultSessionTest, SetUpEncryptDecryptChangePasswordAndRecoverEndToEnd) {
    EXPECT_FALSE(vault.setUp(u"short"_s, u"short"_s).ok());
    EXPECT_FALSE(vault.setUp(password, u"other password"_s).ok());
    const auto backupKey = vault.setUp(password, u"correct horse"_s);
    ASSERT_TRUE(backupKey.ok()) << backupKey.error().toStdString();
    EXPECT_TRUE(vault.isConfigured());
    EXPECT_FALSE(vault.setUp(password, password).ok());  // already configured

    const QByteArray a = patternBytes(3000, 1), b = patternBytes(70000, 2);
    writeAll(docs + u"/a.txt"_s, a);
    QDir().mkpath(docs + u"/folder"_s);
    writeAll(docs + u"/folder/b.txt"_s, b);
    EXPECT_EQ(vault.encrypt({docs + u"/a.txt"_s}, u"wrong password"_s).message, u"Incorrect password."_s);
    const auto run = vault.encrypt({docs + u"/a.txt"_s, docs + u"/folder"_s, docs + u"/a.txt"_s}, password);
    EXPECT_EQ(run.succeeded, 2);
    EXPECT_EQ(run.message, u"Encryption completed."_s);
    ASSERT_EQ(vault.library().items.size(), 2);
    EXPECT_TRUE(vault.library().items.front().plaintextSHA256.has_value());

    // The library survives a restart of the session.
    DocumentProtectionVault reopened{home.filePath(u"support"_s), home.filePath(u"legacy"_s), keychain};
    reopened.refresh();
    ASSERT_EQ(reopened.library().items.size(), 2);

    ASSERT_FALSE(reopened.changePassword(password, u"new password 1"_s));
    EXPECT_TRUE(reopened.checkPassword(password).has_value());
    ASSERT_FALSE(reopened.recoverAccess(backupKey.value(), u"after recovery"_s));
    EXPECT_EQ(*reopened.recoverAccess(backupKey.value().toLower(), u"after recovery"_s), u"Invalid backup key."_s);

    QList<QUuid> ids;
    for (const auto& item : reopened.library().items) ids.append(item.id);
    const auto back = reopened.decrypt(ids, u"after recovery"_s);
    EXPECT_EQ(back.succeeded, 2) << back.message.toStdString();
    EXPECT_EQ(readAll(docs + u"/a.txt"_s), a);
    EXPECT_EQ(readAll(docs + u"/folder/b.txt"_s), b);
    for (const auto& item : reopened.library().items) EXPECT_FALSE(hasDocumentProtectionEncryptedSuffix(item.encryptedPath));
}

TEST_F(VaultSessionTest, DecryptionStopsOnANameConflictBeforeAnythingMoves) {
    ASSERT_TRUE(vault.setUp(password, password).ok());
    writeAll(docs + u"/a.txt"_s, "plain");
    ASSERT_EQ(vault.encrypt({docs + u"/a.txt"_s}, password).succeeded, 1);
    writeAll(docs + u"/a.txt"_s, "a new file of the user's");
    const auto run = vault.decrypt({vault.library().items.front().id}, password);
    ASSERT_EQ(run.conflicts.size(), 1);
    EXPECT_EQ(run.conflicts.front().targetPath, docs + u"/a.txt"_s);
    EXPECT_TRUE(QFileInfo::exists(docs + u"/a.txt.vlmrcrypt"_s));
    EXPECT_EQ(readAll(docs + u"/a.txt"_s), QByteArray("a new file of the user's"));
}

TEST_F(VaultSessionTest, PathsInsideTheSupportFolderAreNeverEncrypted) {
    qputenv("VLMR_DP_SUPPORT_DIR", QFile::encodeName(home.filePath(u"support"_s)));
    ASSERT_TRUE(vault.setUp(password, password).ok());
    const auto run = vault.encrypt({home.filePath(u"support/.library.json"_s), home.filePath(u"support"_s)}, password);
    qunsetenv("VLMR_DP_SUPPORT_DIR");
    EXPECT_EQ(run.succeeded, 0);
    EXPECT_EQ(run.message, u"No valid item to encrypt."_s);
    EXPECT_TRUE(QFileInfo::exists(home.filePath(u"support/.library.json"_s)));
}

TEST_F(VaultSessionTest, BackupFilesArePrivateAndImportOverAVaultNeedsItsPassword) {
    const auto key = vault.setUp(password, password);
    ASSERT_TRUE(key.ok());
    const QString keyFile = home.filePath(u"key.txt"_s);
    ASSERT_FALSE(DocumentProtectionVault::writeBackupKeyFile(keyFile, key.value()));
    EXPECT_EQ(modeOf(keyFile), 0600u);
    EXPECT_TRUE(readAll(keyFile).contains(key.value().toUtf8()));
    const QString backup = home.filePath(u"vault.vlmrvault.json"_s);
    ASSERT_FALSE(vault.exportVaultBackup(backup));
    EXPECT_EQ(modeOf(backup), 0600u);

    EXPECT_EQ(*vault.importVaultBackup(backup, u"not the password"_s), u"Incorrect password."_s);
    ASSERT_FALSE(vault.importVaultBackup(backup, password));
    const QStringList aside = QDir(home.filePath(u"support"_s)).entryList({u"replaced-*.vlmrvault.json"_s});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(modeOf(home.filePath(u"support/"_s + aside.front())), 0600u);

    // A library naming relative or plain paths is refused as a whole.
    QByteArray tampered = readAll(backup);
    ASSERT_TRUE(writeAll(home.filePath(u"bad.vlmrvault.json"_s), tampered.replace("\"items\":[]", "\"items\":[{\"id\":\"0F8FAD5B-D9CB-469F-A165-70867728950E\",\"kind\":\"file\",\"encryptedPath\":\"../x.txt\",\"originalFileName\":\"x\",\"addedAt\":1,\"lastSeenAt\":1}]")));
    EXPECT_EQ(*vault.importVaultBackup(home.filePath(u"bad.vlmrvault.json"_s), password), u"Invalid or corrupted backup file."_s);
}

TEST_F(VaultSessionTest, ResetDecryptsEverythingAndRemovesEveryItemItMade) {
    ASSERT_TRUE(vault.setUp(password, password).ok());
    writeAll(docs + u"/a.txt"_s, "plain text");
    ASSERT_EQ(vault.encrypt({docs + u"/a.txt"_s}, password).succeeded, 1);
    keychain->write(DocumentProtectionKeychainStore::defaultService(), documentProtectionAccount::masterPassword, "old copy");
    EXPECT_TRUE(vault.reset(u"wrong"_s).has_value());
    ASSERT_FALSE(vault.reset(password));
    EXPECT_EQ(readAll(docs + u"/a.txt"_s), QByteArray("plain text"));
    EXPECT_FALSE(QFileInfo::exists(docs + u"/a.txt.vlmrcrypt"_s));
    EXPECT_FALSE(vault.isConfigured());
    EXPECT_EQ(keychain->itemCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(home.filePath(u"support/.library.json"_s)));
    EXPECT_TRUE(vault.setUp(password, password).ok());
}
