/*
 * Drives DocumentProtectionVault through its public calls on real temporary files: set up,
 * encrypt, decrypt, change the password, recover, export, import and reset. The fixture supplies
 * the folders and an in-process keychain. A further vault object over the same support folder and
 * keychain plays a restart of the application, so what it knows must have come from those two
 * places. The later tests break a run on purpose, by killing a forked child at a numbered step or
 * by failing the opening of the library file, and then check what the next start makes of it.
 * Vault calls that return an optional report failure in it, so ASSERT_FALSE around such a call
 * means that it succeeded.
 */
#include "Velmoras/vault/engine/DocumentProtectionVault.h"
#include "Velmoras/core/shell/CommandPolicy.h"

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/vault/engine/DocumentProtectionKeys.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"
#include "Velmoras/platform/AtomicFile.h"
#include "tests/support/FaultFixtures.h"
#include "tests/vault/VaultTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

namespace {

// GoogleTest builds a new fixture object for each test, so a test starts with empty folders, an
// empty keychain and a vault that is not yet set up.
class VaultSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The members, the vault among them, are already constructed when this runs. The import
        // test reads keychain items under this same service name, so the two strings must stay
        // equal.
        qputenv("VLMR_DP_KEYCHAIN_SERVICE", "vault.session.test");
        QDir().mkpath(docs);
    }
    void TearDown() override { qunsetenv("VLMR_DP_KEYCHAIN_SERVICE"); }

    // Declaration order matters from here on: docs and vault take their paths from home, and vault
    // takes keychain, so each must be initialized before its user.
    QTemporaryDir home;
    QString docs = home.filePath(u"docs"_s);
    // Shared ownership lets a test hand the same keychain to a second vault, as a restart would
    // find it.
    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
    DocumentProtectionVault vault{home.filePath(u"support"_s), home.filePath(u"legacy"_s), keychain};
    // The outer spaces are deliberate: the end-to-end test confirms this password without them and
    // expects a match.
    const QString password = u"  correct horse  "_s;
};

// Reads the mode with lstat, so a symbolic link would report itself and not its target. The mask
// drops the file type bits: 0100600 becomes 0600. If lstat fails, the zeroed struct gives 0, which
// fails a comparison with 0600.
mode_t modeOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

}  // namespace

// One long story in which each stage uses what the stage before left: the backup key from the
// setup is used after a password change, and the files are decrypted with the password set by the
// recovery.
TEST_F(VaultSessionTest, SetUpEncryptDecryptChangePasswordAndRecoverEndToEnd) {
    EXPECT_FALSE(vault.setUp(u"short"_s, u"short"_s).ok());
    EXPECT_FALSE(vault.setUp(password, u"other password"_s).ok());
    // The two refused attempts above must have left the vault unconfigured, or this one would be
    // refused as the repeat below is. Spaces around the password do not count when it is compared
    // with its confirmation.
    const auto backupKey = vault.setUp(password, u"correct horse"_s);
    ASSERT_TRUE(backupKey.ok()) << backupKey.error().toStdString();
    EXPECT_TRUE(vault.isConfigured());
    EXPECT_FALSE(vault.setUp(password, password).ok());  // already configured

    const QByteArray a = patternBytes(3000, 1), b = patternBytes(70000, 2);
    writeAll(docs + u"/a.txt"_s, a);
    QDir().mkpath(docs + u"/folder"_s);
    writeAll(docs + u"/folder/b.txt"_s, b);
    // The refusal must leave a.txt in place, because the next run encrypts it.
    EXPECT_EQ(vault.encrypt({docs + u"/a.txt"_s}, u"wrong password"_s).message, u"Incorrect password."_s);
    // The file a.txt is listed twice but counts once; with b.txt found inside the folder that
    // makes 2 successes from three arguments.
    const auto run = vault.encrypt({docs + u"/a.txt"_s, docs + u"/folder"_s, docs + u"/a.txt"_s}, password);
    EXPECT_EQ(run.succeeded, 2);
    EXPECT_EQ(run.message, u"Encryption completed."_s);
    ASSERT_EQ(vault.library().items.size(), 2);
    EXPECT_TRUE(vault.library().items.front().plaintextSHA256.has_value());

    // The library survives a restart of the session.
    DocumentProtectionVault reopened{home.filePath(u"support"_s), home.filePath(u"legacy"_s), keychain};
    reopened.refresh();
    ASSERT_EQ(reopened.library().items.size(), 2);

    // From here on the work goes through the reopened vault; the first object still holds the
    // library as it was before.
    ASSERT_FALSE(reopened.changePassword(password, u"new password 1"_s));
    EXPECT_TRUE(reopened.checkPassword(password).has_value());
    // The key was issued before the password change, so changing the password must not invalidate
    // it.
    ASSERT_FALSE(reopened.recoverAccess(backupKey.value(), u"after recovery"_s));
    EXPECT_EQ(*reopened.recoverAccess(backupKey.value().toLower(), u"after recovery"_s), u"Invalid backup key."_s);

    // The ids are copied out first, so the argument does not depend on the library that the run
    // itself updates.
    QList<QUuid> ids;
    for (const auto& item : reopened.library().items) ids.append(item.id);
    const auto back = reopened.decrypt(ids, u"after recovery"_s);
    EXPECT_EQ(back.succeeded, 2) << back.message.toStdString();
    EXPECT_EQ(readAll(docs + u"/a.txt"_s), a);
    EXPECT_EQ(readAll(docs + u"/folder/b.txt"_s), b);
    // A decrypted item stays in the library, and its encryptedPath then holds the plain path. The
    // suffix is therefore what tells the two states apart.
    for (const auto& item : reopened.library().items) EXPECT_FALSE(hasDocumentProtectionEncryptedSuffix(item.encryptedPath));
}

TEST_F(VaultSessionTest, DecryptionStopsOnANameConflictBeforeAnythingMoves) {
    ASSERT_TRUE(vault.setUp(password, password).ok());
    writeAll(docs + u"/a.txt"_s, "plain");
    ASSERT_EQ(vault.encrypt({docs + u"/a.txt"_s}, password).succeeded, 1);
    // Encryption took the plain file away, so its name is free for a new file, which then stands
    // where decryption wants to write.
    writeAll(docs + u"/a.txt"_s, "a new file of the user's");
    // Both files must survive the refused run: the encrypted one so that the user can retry, the
    // new one because it is not the vault's to overwrite.
    const auto run = vault.decrypt({vault.library().items.front().id}, password);
    ASSERT_EQ(run.conflicts.size(), 1);
    EXPECT_EQ(run.conflicts.front().targetPath, docs + u"/a.txt"_s);
    EXPECT_EQ(run.conflicts.front().reason, u"Target already exists."_s);
    EXPECT_TRUE(QFileInfo::exists(docs + u"/a.txt.vlmrcrypt"_s));
    EXPECT_EQ(readAll(docs + u"/a.txt"_s), QByteArray("a new file of the user's"));
}

// The refused run's message names the file manager of the system: the Finder on macOS only.
struct ConflictWordsCase {
    const char* name;
    CommandPolicy::System system;
    const char* language;
    const char* message;
};

// Runs the same conflict once per case, with the vault and folders of the base fixture.
class VaultConflictWordsTest : public VaultSessionTest, public ::testing::WithParamInterface<ConflictWordsCase> {
protected:
    // The system and the language live in process-wide objects, so they are put back for the tests
    // that follow. TearDown also runs after a fatal assertion in the body, which code at the end
    // of the test would not. The base version has to be called by hand because this one overrides
    // it.
    void TearDown() override {
        CommandPolicy::shared().setSystem(CommandPolicy::currentSystem());
        SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
        VaultSessionTest::TearDown();
    }
};

TEST_P(VaultConflictWordsTest, TheNameConflictMessageNamesThisSystemsFileManager) {
    const ConflictWordsCase& c = GetParam();
    ASSERT_TRUE(vault.setUp(password, password).ok());
    writeAll(docs + u"/a.txt"_s, "plain");
    ASSERT_EQ(vault.encrypt({docs + u"/a.txt"_s}, password).succeeded, 1);
    writeAll(docs + u"/a.txt"_s, "a new file of the user's");
    // System and language change after the vault exists and just before the run, so the message
    // has to follow the settings in force at that moment. With macOS and french it must read
    // "Conflit de nom: corrigez dans Finder puis relancez."
    CommandPolicy::shared().setSystem(c.system);
    SettingsStore::standard().setString(appLanguageDefaultsKey, QString::fromLatin1(c.language));
    const auto run = vault.decrypt({vault.library().items.front().id}, password);
    ASSERT_EQ(run.conflicts.size(), 1);
    EXPECT_EQ(run.message, QString::fromUtf8(c.message));
}

// Two systems by two languages. The lambda turns the name field into the test's suffix, which
// GoogleTest requires to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Systems, VaultConflictWordsTest,
    ::testing::Values(
        ConflictWordsCase{"hereEnglish", CommandPolicy::System::other, "english", "Name conflict: resolve in the file manager then retry."},
        ConflictWordsCase{"hereFrench", CommandPolicy::System::other, "french",
                          "Conflit de nom: corrigez dans le gestionnaire de fichiers puis relancez."},
        ConflictWordsCase{"macOSEnglish", CommandPolicy::System::macOS, "english", "Name conflict: resolve in Finder then retry."},
        ConflictWordsCase{"macOSFrench", CommandPolicy::System::macOS, "french", "Conflit de nom: corrigez dans Finder puis relancez."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VaultSessionTest, PathsInsideTheSupportFolderAreNeverEncrypted) {
    // Names the same folder that the vault was constructed with, for the duration of the run.
    qputenv("VLMR_DP_SUPPORT_DIR", QFile::encodeName(home.filePath(u"support"_s)));
    ASSERT_TRUE(vault.setUp(password, password).ok());
    // Tries both ways in: a file of the vault named directly, and the folder that holds it. Both
    // are dropped before any work starts, so the run reports that nothing valid was left instead
    // of a failure.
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
    // Owner read and write only, since whoever reads this file holds the key.
    EXPECT_EQ(modeOf(keyFile), 0600u);
    EXPECT_TRUE(readAll(keyFile).contains(key.value().toUtf8()));
    const QString backup = home.filePath(u"vault.vlmrvault.json"_s);
    ASSERT_FALSE(vault.exportVaultBackup(backup));
    EXPECT_EQ(modeOf(backup), 0600u);

    // Over a configured vault the import asks for that vault's password. A fresh installation has
    // none, and a later test imports there with an empty string.
    EXPECT_EQ(*vault.importVaultBackup(backup, u"not the password"_s), u"Incorrect password."_s);
    ASSERT_FALSE(vault.importVaultBackup(backup, password));
    // A successful import sets the replaced vault aside in the support folder. Exactly one such
    // file also shows that the import refused above left none behind.
    const QStringList aside = QDir(home.filePath(u"support"_s)).entryList({u"replaced-*.vlmrvault.json"_s});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(modeOf(home.filePath(u"support/"_s + aside.front())), 0600u);

    // A library naming relative or plain paths is refused as a whole.
    QByteArray tampered = readAll(backup);
    // Nothing has been encrypted here, so the exported library contains an empty items array to
    // splice an entry into. The match is textual: it relies on the JSON being written without
    // spaces. The entry's path is relative and lacks the encrypted suffix.
    ASSERT_TRUE(writeAll(home.filePath(u"bad.vlmrvault.json"_s), tampered.replace("\"items\":[]", "\"items\":[{\"id\":\"0F8FAD5B-D9CB-469F-A165-70867728950E\",\"kind\":\"file\",\"encryptedPath\":\"../x.txt\",\"originalFileName\":\"x\",\"addedAt\":1,\"lastSeenAt\":1}]")));
    EXPECT_EQ(*vault.importVaultBackup(home.filePath(u"bad.vlmrvault.json"_s), password), u"Invalid or corrupted backup file."_s);
}

TEST_F(VaultSessionTest, ResetDecryptsEverythingAndRemovesEveryItemItMade) {
    ASSERT_TRUE(vault.setUp(password, password).ok());
    writeAll(docs + u"/a.txt"_s, "plain text");
    ASSERT_EQ(vault.encrypt({docs + u"/a.txt"_s}, password).succeeded, 1);
    // Plants one more keychain item, under an account of its own, so that the count of 0 below
    // proves the reset clears it along with the items that the setup made.
    keychain->write(DocumentProtectionKeychainStore::defaultService(), documentProtectionAccount::masterPassword, "old copy");
    // A refused reset must change nothing, because the next call needs the vault, its keys and the
    // encrypted file intact.
    EXPECT_EQ(vault.reset(u"wrong"_s).error, u"Incorrect password."_s);
    const auto reset = vault.reset(password);
    ASSERT_TRUE(reset.completed) << reset.operationText.toStdString();
    EXPECT_EQ(readAll(docs + u"/a.txt"_s), QByteArray("plain text"));
    EXPECT_FALSE(QFileInfo::exists(docs + u"/a.txt.vlmrcrypt"_s));
    EXPECT_FALSE(vault.isConfigured());
    EXPECT_EQ(keychain->itemCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(home.filePath(u"support/.library.json"_s)));
    EXPECT_FALSE(QFileInfo::exists(home.filePath(u"support/transactions"_s)));
    // Setup is refused on a configured vault, so success here shows that the reset left no trace
    // that counts as one.
    EXPECT_TRUE(vault.setUp(password, password).ok());
}

// An older backup imported over the vault: the file encrypted since stays tracked, so that the
// reset decrypts it before the keys go.
TEST_F(VaultSessionTest, AnOlderBackupImportedOverTheVaultKeepsLaterEncryptedFilesTracked) {
    ASSERT_TRUE(vault.setUp(password, password).ok());
    writeAll(docs + u"/a.txt"_s, "first");
    writeAll(docs + u"/b.txt"_s, "second");
    ASSERT_EQ(vault.encrypt({docs + u"/a.txt"_s}, password).succeeded, 1);
    const QString backup = home.filePath(u"older.vlmrvault.json"_s);
    // Taken between the two encryptions: the backup lists a.txt and knows nothing of b.txt.
    ASSERT_FALSE(vault.exportVaultBackup(backup));
    ASSERT_EQ(vault.encrypt({docs + u"/b.txt"_s}, password).succeeded, 1);
    ASSERT_FALSE(vault.importVaultBackup(backup, password));
    QStringList tracked;
    for (const auto& item : vault.library().items) tracked.append(item.encryptedPath);
    // The import merges instead of replacing: the backup's item comes first, then the one that
    // only the current library had. Had b.txt been dropped, the reset would remove the keys and
    // leave that file unreadable.
    EXPECT_EQ(tracked, (QStringList{docs + u"/a.txt.vlmrcrypt"_s, docs + u"/b.txt.vlmrcrypt"_s}));

    ASSERT_TRUE(vault.reset(password).completed);
    EXPECT_EQ(readAll(docs + u"/a.txt"_s), QByteArray("first"));
    EXPECT_EQ(readAll(docs + u"/b.txt"_s), QByteArray("second"));
    EXPECT_FALSE(QFileInfo::exists(docs + u"/b.txt.vlmrcrypt"_s));
}

TEST_F(VaultSessionTest, ABackupExportedAfterDecryptionsImportsIntoAFreshInstallation) {
    ASSERT_TRUE(vault.setUp(password, password).ok());
    // Each file holds its own name as content, so a mix-up between files would show.
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) writeAll(docs + u'/' + QString::fromLatin1(name), name);
    ASSERT_EQ(vault.encrypt({docs + u"/a.txt"_s, docs + u"/b.txt"_s, docs + u"/c.txt"_s}, password).succeeded, 3);
    // One file decrypted and left in the library, one decrypted and removed from it.
    const auto idOf = [&](const QString& path) {
        // Looks an item up by its present path, so the argument depends on the state of the file.
        // An unknown path gives a null id.
        for (const auto& item : vault.library().items)
            if (item.encryptedPath == path) return item.id;
        return QUuid();
    };
    ASSERT_EQ(vault.decrypt({idOf(docs + u"/b.txt.vlmrcrypt"_s), idOf(docs + u"/c.txt.vlmrcrypt"_s)}, password).succeeded, 2);
    // After its decryption c.txt is found under the plain path, no longer under the encrypted one.
    // Removing it leaves two items for the backup: a.txt encrypted and b.txt plain.
    ASSERT_EQ(vault.removeDecryptedItems({idOf(docs + u"/c.txt"_s)}).removed, 1);
    const QString backup = home.filePath(u"after-decryption.vlmrvault.json"_s);
    ASSERT_FALSE(vault.exportVaultBackup(backup));

    // A new installation: its own support folder and an empty keychain.
    QTemporaryDir elsewhere;
    auto freshKeychain = std::make_shared<MemoryKeychain>();
    DocumentProtectionVault fresh{elsewhere.filePath(u"support"_s), elsewhere.filePath(u"legacy"_s), freshKeychain};
    fresh.refresh();
    // There is no earlier vault to protect here, so no password is asked for.
    const auto imported = fresh.importVaultBackup(backup, QString());
    ASSERT_FALSE(imported) << imported->toStdString();
    // The envelopes must arrive unchanged, since the old password is expected to open a file
    // through the new vault below.
    for (const QString& account : {documentProtectionAccount::passwordEnvelope, documentProtectionAccount::recoveryEnvelope})
        EXPECT_EQ(freshKeychain->read(u"vault.session.test"_s, account), keychain->read(u"vault.session.test"_s, account));
    // Compares records through their JSON form, so order and each serialized field count.
    const auto asJson = [](const auto& list) {
        QJsonArray out;
        for (const auto& record : list) out.append(record.toJson());
        return out;
    };
    EXPECT_EQ(asJson(fresh.library().items), asJson(vault.library().items));
    EXPECT_EQ(asJson(fresh.library().history), asJson(vault.library().history));
    ASSERT_EQ(fresh.library().items.size(), 2);
    // The imported vault opens the file still encrypted and knows the one already plain.
    EXPECT_EQ(fresh.decrypt({idOf(docs + u"/a.txt.vlmrcrypt"_s)}, password).succeeded, 1);
    EXPECT_EQ(readAll(docs + u"/a.txt"_s), QByteArray("a.txt"));
    // Still two: decrypting a.txt changed its item and did not remove it.
    EXPECT_EQ(fresh.library().items.size(), 2);
}

TEST_F(VaultSessionTest, AVisibleSupportFolderInsideAnEncryptedFolderIsNeverEncrypted) {
    // The vault keeps its files in a visible folder the user then encrypts, with all it holds.
    DocumentProtectionVault inside{docs + u"/Vault Support"_s, home.filePath(u"legacy"_s), keychain};
    ASSERT_TRUE(inside.setUp(password, password).ok());
    writeAll(docs + u"/notes.txt"_s, "notes");
    ASSERT_EQ(inside.encrypt({docs + u"/notes.txt"_s}, password).succeeded, 1);  // the lock file now exists
    ASSERT_TRUE(QFileInfo::exists(docs + u"/Vault Support/locks/operation.lock"_s));
    // Stands for what an interrupted run leaves behind. Encrypting the manifest would make it
    // unreadable to the vault itself.
    QDir().mkpath(docs + u"/Vault Support/transactions/left"_s);
    writeAll(docs + u"/Vault Support/transactions/left/manifest.json"_s, "{}");
    writeAll(docs + u"/report.txt"_s, "report");

    // The support folder is reached twice, by the walk through docs and by the lock file named
    // directly. Its files are passed over without counting as failures, and so is
    // notes.txt.vlmrcrypt, which is already encrypted.
    const auto run = inside.encrypt({docs, docs + u"/Vault Support/locks/operation.lock"_s}, password);
    EXPECT_EQ(run.failed, 0) << run.message.toStdString();
    EXPECT_TRUE(QFileInfo::exists(docs + u"/report.txt.vlmrcrypt"_s));
    EXPECT_TRUE(QFileInfo::exists(docs + u"/Vault Support/locks/operation.lock"_s));
    EXPECT_EQ(readAll(docs + u"/Vault Support/transactions/left/manifest.json"_s), QByteArray("{}"));
    // Hidden entries have to be asked for, or the walk would miss .library.json.
    QDirIterator walk(docs + u"/Vault Support"_s, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext()) EXPECT_FALSE(hasDocumentProtectionEncryptedSuffix(walk.next())) << walk.filePath().toStdString();
    for (const auto& item : inside.library().items)
        EXPECT_FALSE(item.encryptedPath.startsWith(docs + u"/Vault Support"_s)) << item.encryptedPath.toStdString();
}

TEST_F(VaultSessionTest, AFolderWithAHardLinkedFileIsRefusedWithThatFileNamed) {
    ASSERT_TRUE(vault.setUp(password, password).ok());
    QDir().mkpath(docs + u"/project"_s);
    writeAll(docs + u"/project/a.txt"_s, "a");
    writeAll(docs + u"/project/b.txt"_s, "b");
    // The second name lies outside the folder. Encrypting b.txt and removing its plain form would
    // leave the same content readable under that name.
    ASSERT_EQ(::link(QFile::encodeName(docs + u"/project/b.txt"_s).constData(),
                     QFile::encodeName(home.filePath(u"b-elsewhere.txt"_s)).constData()), 0);
    const auto run = vault.encrypt({docs + u"/project"_s}, password);
    // A folder is handled as one unit, so two files inside it give one failure, logged under the
    // folder's path.
    EXPECT_EQ(run.failed, 1);
    ASSERT_EQ(run.failureLog.size(), 1);
    EXPECT_TRUE(run.failureLog.front().startsWith(u"Document protection: encryption failed "_s + docs + u"/project: "_s));
    const auto& entry = vault.library().history.front();
    EXPECT_FALSE(entry.success);
    // The history entry is filed under the folder, while its message names the file that caused
    // the refusal, so the user can find it.
    EXPECT_EQ(entry.path, docs + u"/project"_s);
    EXPECT_TRUE(entry.message.contains(docs + u"/project/b.txt"_s)) << entry.message.toStdString();
    EXPECT_TRUE(entry.message.contains(u"hard links"_s)) << entry.message.toStdString();
    // All or nothing: the other file is untouched too.
    EXPECT_EQ(readAll(docs + u"/project/a.txt"_s), QByteArray("a"));
    EXPECT_FALSE(QFileInfo::exists(docs + u"/project/a.txt.vlmrcrypt"_s));
}

TEST_F(VaultSessionTest, TheBackupKeyFileReadsLineByLineInEachLanguageAndEndsWithTheKey) {
    struct Case {
        const char* language;
        QStringList lines;
    };
    const QString key = u"0A1B2-C3D4E-5F6A7-B8C9D-0E1F2-A3B4C-5D6E7-F8A9B"_s;
    // Seven lines per language: title, rule, two sentences, an empty line, the label and the key.
    const Case cases[] = {
        {"french",
         {u"Velmoras - Clé de secours"_s, QString(28, u'-'), u"Conservez ce fichier en lieu sûr."_s,
          u"Sans mot de passe ET sans clé de secours, vos données chiffrées sont irrécupérables."_s, QString(),
          u"Clé de secours:"_s, key}},
        {"english",
         {u"Velmoras - Backup Key"_s, QString(28, u'-'), u"Keep this file in a safe place."_s,
          u"Without both password and backup key, encrypted data is unrecoverable."_s, QString(), u"Backup key:"_s, key}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SettingsStore::standard().setString(appLanguageDefaultsKey, QString::fromLatin1(c.language));
        const QString path = home.filePath(u"key-"_s + QString::fromLatin1(c.language) + u".txt"_s);
        // The key goes in with spaces and a line feed around it and must be written trimmed.
        ASSERT_FALSE(DocumentProtectionVault::writeBackupKeyFile(path, u"  "_s + key + u"\n"_s));
        const QByteArray bytes = readAll(path);
        // Splitting keeps empty parts, so a line feed after the key would add an eighth, empty
        // element and fail the comparison.
        EXPECT_EQ(QString::fromUtf8(bytes).split(u'\n'), c.lines);
        EXPECT_TRUE(bytes.endsWith(key.toUtf8())) << "no line feed after the key";
    }
    // The settings store is shared by the whole process, so the language goes back to the one
    // other tests expect.
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
}

TEST_F(VaultSessionTest, RunsReportTheirStepsAndRecordFolderFilesAsSuch) {
    ASSERT_TRUE(vault.setUp(password, password).ok());
    writeAll(docs + u"/single.txt"_s, "single");
    QDir().mkpath(docs + u"/folder"_s);
    writeAll(docs + u"/folder/one.txt"_s, "one");
    writeAll(docs + u"/folder/two.txt"_s, "two");
    QStringList statuses;
    // Keeps the first occurrence of each status text and ignores the numbers passed with it, since
    // a step can report more than once.
    const DocumentProtectionRunProgress record = [&](const QString& status, double, qint64, qint64) {
        if (!statuses.contains(status)) statuses.append(status);
    };
    // The staging total counts the selected entries, here 2 (the file and the folder), although
    // three files are encrypted. The folder lines count the files inside it, also 2.
    const auto run = vault.encrypt({docs + u"/single.txt"_s, docs + u"/folder"_s}, password, nullptr, record);
    ASSERT_EQ(run.succeeded, 3);
    for (const char* expected : {"Encrypting (staging) 1/2", "Folder: encrypting 1/2", "Folder: encrypting 2/2",
                                 "Folder: commit 1/2", "Folder: commit 2/2", "Encrypting…"})
        EXPECT_TRUE(statuses.contains(QString::fromUtf8(expected))) << expected;
    QStringList messages;
    for (const auto& entry : vault.library().history) messages.append(entry.path + u" "_s + entry.message);
    EXPECT_TRUE(messages.contains(docs + u"/single.txt.vlmrcrypt File encrypted."_s));
    EXPECT_TRUE(messages.contains(docs + u"/folder/one.txt.vlmrcrypt Encrypted file (folder)."_s));
    EXPECT_TRUE(messages.contains(docs + u"/folder/two.txt.vlmrcrypt Encrypted file (folder)."_s));

    statuses.clear();
    QList<QUuid> ids;
    for (const auto& item : vault.library().items) ids.append(item.id);
    // Decryption works on library items, not on the selection that created them, so its total is
    // 3.
    ASSERT_EQ(vault.decrypt(ids, password, nullptr, record).succeeded, 3);
    for (const char* expected : {"Decrypting (staging) 1/3", "Decrypting…"})
        EXPECT_TRUE(statuses.contains(QString::fromUtf8(expected))) << expected;
}

namespace {

// Counts the file-system steps and kills the process at a chosen one.
class StoppingFileSystem final : public DocumentProtectionFileSystem {
public:
    // With -1 no step matches, because the count starts at 0, and the object only counts.
    int stopAt = -1;
    int steps = 0;
    bool step(const char*) override {
        // Compares before it increments, so stopAt 0 kills at the first step. SIGKILL cannot be
        // caught: no destructor or cleanup code runs, as after a crash.
        if (steps++ == stopAt) ::raise(SIGKILL);
        return true;
    }
};

enum class RunKind { encrypt, decrypt };

struct StoppedRunCase {
    const char* name;
    RunKind run;
};

// Adds to the vault fixture the paths and the run that the parent and the forked child both use.
class StoppedRunTest : public VaultSessionTest, public ::testing::WithParamInterface<StoppedRunCase> {
protected:
    QString support = home.filePath(u"support"_s);
    QString legacy = home.filePath(u"legacy"_s);
    QString plain = docs + u"/ledger.ods"_s;
    QString encrypted = plain + documentProtectionEncryptedSuffix;
    // 1048576 + 77 = 1048653 bytes, a length that is not a round block size.
    QByteArray content = patternBytes(1048576 + 77, 5);

    // The run under test, on a vault as a new start of the application sees it.
    void run(DocumentProtectionFileSystem* fs) {
        // A vault of its own for each run, so nothing is carried over in memory. The file system
        // is replaced after refresh, so the steps of the refresh are not counted and step numbers
        // refer to the run alone.
        DocumentProtectionVault session(support, legacy, keychain);
        session.refresh();
        session.setFileSystem(fs);
        if (GetParam().run == RunKind::encrypt) {
            (void)session.encrypt({plain}, password);
            return;
        }
        QList<QUuid> ids;
        for (const auto& item : session.library().items) ids.append(item.id);
        (void)session.decrypt(ids, password);
    }
    // Returns a copy, which stays valid when a later run changes the library.
    std::optional<DocumentProtectionItem> itemNaming(const DocumentProtectionVault& session, const QString& path) const {
        for (const auto& item : session.library().items)
            if (item.encryptedPath == path) return item;
        return std::nullopt;
    }
};

}  // namespace

// A run killed at any step: after the next start the file is whole in one form, and when it is
// encrypted the library knows it (so that it can be decrypted, and a reset decrypts it before the
// keys go); a decrypted file keeps its item.
TEST_P(StoppedRunTest, AtAnyStepTheNextStartKnowsWhereTheFileIs) {
    ASSERT_TRUE(vault.setUp(password, password).ok());
    writeAll(plain, content);
    const bool startEncrypted = GetParam().run == RunKind::decrypt;
    // Brings the file back to the form the run starts from, whatever the last round left. It uses
    // the ordinary file system, so it cannot be stopped, and does nothing when the form is already
    // right.
    const auto toStartingForm = [&] {
        DocumentProtectionVault session(support, legacy, keychain);
        session.refresh();
        if (startEncrypted && !QFileInfo::exists(encrypted)) {
            ASSERT_EQ(session.encrypt({plain}, password).succeeded, 1);
        }
        if (!startEncrypted && QFileInfo::exists(encrypted)) {
            const auto item = itemNaming(session, encrypted);
            ASSERT_TRUE(item);
            ASSERT_EQ(session.decrypt({item->id}, password).succeeded, 1);
        }
    };
    toStartingForm();
    StoppingFileSystem counter;
    // A full run to learn the number of steps. It also changes the form of the file, which the
    // loop undoes before its first round.
    run(&counter);
    // Without this floor, a run that reported no steps would make the loop empty and the test pass
    // without testing.
    ASSERT_GT(counter.steps, 5);
    for (int at = 0; at < counter.steps; ++at) {
        SCOPED_TRACE(at);
        toStartingForm();
        // A fatal assertion inside the lambda only leaves the lambda, so the test has to check for
        // it and stop here.
        if (HasFatalFailure()) return;
        // The child works on the same files but on a copy of the memory. What it changes in the
        // keychain object or in a library held in memory is lost to the parent, so the restarted
        // vault learns of the run from the disk alone.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must not return into the test framework. Leaving through _exit also skips
        // destructors, among them the one that would delete the temporary folder under the parent.
        if (child == 0) {
            StoppingFileSystem fs;
            fs.stopAt = at;
            run(&fs);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);

        DocumentProtectionVault restarted(support, legacy, keychain);
        // The refresh is what finishes or undoes the interrupted run; an empty unfinished list
        // says that it left nothing pending.
        const auto report = restarted.refresh();
        EXPECT_TRUE(report.unfinished.isEmpty());
        const bool hasPlain = QFileInfo::exists(plain), hasEncrypted = QFileInfo::exists(encrypted);
        // Unequal flags mean exactly one form: both true would be a leftover copy, both false a
        // lost file.
        ASSERT_NE(hasPlain, hasEncrypted) << "the file must be there in exactly one form";
        // Decrypting here proves that the file can still be opened, and brings each branch to the
        // plain form whose content is compared below.
        if (hasEncrypted) {
            const auto item = itemNaming(restarted, encrypted);
            ASSERT_TRUE(item) << "an encrypted file the library does not know";
            ASSERT_EQ(restarted.decrypt({item->id}, password).succeeded, 1);
        } else if (startEncrypted) {
            // Only the decryption case asks for this, because there the file was a library item
            // when the run began.
            EXPECT_TRUE(itemNaming(restarted, plain)) << "the decrypted file lost its item";
        }
        EXPECT_EQ(readAll(plain), content);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, StoppedRunTest,
                         ::testing::Values(StoppedRunCase{"encryption", RunKind::encrypt},
                                           StoppedRunCase{"decryption", RunKind::decrypt}),
                         [](const auto& info) { return std::string(info.param.name); });

// The library cannot be written when a run ends (a full disk under the support folder): the run
// says so, and its journal stays until a later start has recorded the encrypted file, however
// often the library is read from the disk meanwhile.
TEST_F(VaultSessionTest, AnEncryptedFileTheLibraryCouldNotRecordIsRecordedOnceItCanBe) {
    ASSERT_TRUE(vault.setUp(password, password).ok());
    const QString plain = docs + u"/notes.txt"_s, encrypted = plain + u".vlmrcrypt"_s;
    writeAll(plain, "notes");
    const QString support = home.filePath(u"support"_s), legacy = home.filePath(u"legacy"_s);
    const QString library = support + u"/.library.json"_s;
    // Counts what is left in the transactions folder, hidden entries included; a missing folder
    // counts as 0.
    const auto journals = [&] {
        return QDir(support + u"/transactions"_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size();
    };
    const auto tracked = [&](const DocumentProtectionVault& session) {
        for (const auto& item : session.library().items)
            if (item.encryptedPath == encrypted) return true;
        return false;
    };
    {
        // Fails just the opening of the library file, so the journal and the document itself can
        // still be written. The fault ends with this block, which plays the disk having room
        // again.
        const test::ScopedFault full(AtomicFile::faultSeam(), [&](std::string_view step, const QString& path) {
            return step == "open" && path == library ? ENOSPC : 0;
        });
        const auto run = vault.encrypt({plain}, password);
        // The encryption itself stands and is counted; persistError reports separately that the
        // library could not be saved.
        EXPECT_EQ(run.succeeded, 1);
        EXPECT_TRUE(run.persistError);
        ASSERT_TRUE(QFileInfo::exists(encrypted));
        EXPECT_FALSE(QFileInfo::exists(plain));
        EXPECT_EQ(journals(), 1);
        // A start while the disk is still full: shown from the journal, which stays.
        DocumentProtectionVault again(support, legacy, keychain);
        // The library file does not know the item yet, so the vault has to take it from the
        // journal, and must keep the journal because it still cannot save.
        again.refresh();
        EXPECT_TRUE(tracked(again));
        EXPECT_EQ(journals(), 1);
    }
    DocumentProtectionVault restarted(support, legacy, keychain);
    restarted.refresh();
    EXPECT_TRUE(tracked(restarted));
    // The journal may go only once the library is written; removed earlier, it would take the last
    // record of the file with it.
    EXPECT_EQ(journals(), 0);
    // With no journal left, this start can know the file from the saved library alone, and the
    // reset relies on that to decrypt it.
    DocumentProtectionVault later(support, legacy, keychain);
    later.refresh();
    ASSERT_TRUE(tracked(later));
    ASSERT_TRUE(later.reset(password).completed);
    EXPECT_EQ(readAll(plain), QByteArray("notes"));
}
