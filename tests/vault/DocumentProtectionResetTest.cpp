// The vault's reset against what could make it lose files: another holder of the operation lock
// (a real one: another process holding the lock file), a file that fails to decrypt, a web
// registration the service will not delete, and a keychain that keeps an envelope. No key may go
// while a tracked file is still encrypted.
#include "Velmoras/vault/engine/DocumentProtectionVault.h"

#include "Velmoras/vault/engine/DocumentProtectionKeys.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"
#include "tests/vault/VaultTestSupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

namespace {

// A keychain whose deletions fail (it still reads and writes).
class UndeletableKeychain final : public Keychain {
public:
    // Reads, writes and existence checks go straight to inner, so set-up and encryption work as
    // with the plain memory keychain.
    std::optional<QByteArray> read(const QString& service, const QString& account) override {
        return inner.read(service, account);
    }
    KeychainStatus write(const QString& service, const QString& account, const QByteArray& secret,
                         const QString& label) override {
        return inner.write(service, account, secret, label);
    }
    KeychainStatus remove(const QString& service, const QString& account) override {
        // Refuses one account, the recovery envelope, and only while the flag is set. The password
        // envelope can still be removed, so the cleaning succeeds in part.
        if (refuseRemoval && account == documentProtectionAccount::recoveryEnvelope) return KeychainStatus::failure;
        return inner.remove(service, account);
    }
    bool exists(const QString& service, const QString& account) override { return inner.exists(service, account); }
    // Public so that the fixture can look at the stored items directly, without passing through
    // the refusing remove().
    MemoryKeychain inner;
    bool refuseRemoval = false;
};

class VaultResetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The envelopes are filed under this service name, and envelopesKept() looks for them
        // under the same one, so the two strings must stay equal.
        qputenv("VLMR_DP_KEYCHAIN_SERVICE", "vault.reset.test");
        QDir().mkpath(docs);
        ASSERT_TRUE(vault.setUp(password, password).ok());
    }
    void TearDown() override { qunsetenv("VLMR_DP_KEYCHAIN_SERVICE"); }

    // Three plain files, encrypted and tracked.
    QStringList encryptThree() {
        QStringList plain;
        for (int i = 0; i < 3; ++i) {
            const QString path = docs + u"/file-"_s + QString::number(i) + u".txt"_s;
            // File i has 5000 + i * 1000 bytes and seed i + 1: 5000 with seed 1, 6000 with seed 2,
            // 7000 with seed 3. The tests rebuild these bytes to compare contents, so a change
            // here must be made there too.
            writeAll(path, patternBytes(5000 + i * 1000, quint32(i + 1)));
            plain.append(path);
        }
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_EQ(vault.encrypt(plain, password).succeeded, 3);
        // These are the plain paths, which no longer exist after the encryption. The encrypted
        // file is at the same path plus ".vlmrcrypt".
        return plain;
    }
    // Both envelopes must be present: losing either one already counts as a key gone.
    bool envelopesKept() const {
        return keychain->inner.contains(u"vault.reset.test"_s, documentProtectionAccount::passwordEnvelope) &&
               keychain->inner.contains(u"vault.reset.test"_s, documentProtectionAccount::recoveryEnvelope);
    }
    QString support() const { return home.filePath(u"support"_s); }

    QTemporaryDir home;
    QString docs = home.filePath(u"docs"_s);
    std::shared_ptr<UndeletableKeychain> keychain = std::make_shared<UndeletableKeychain>();
    DocumentProtectionVault vault{home.filePath(u"support"_s), home.filePath(u"legacy"_s), keychain};
    const QString password = u"correct horse"_s;
};

// Holds the vault's lock file from another process (the util-linux flock program) until killed.
class ForeignLockHolder {
public:
    explicit ForeignLockHolder(const QString& lockFile) {
        // flock creates a missing lock file but not its folder.
        QDir().mkpath(QFileInfo(lockFile).absolutePath());
        // A process group of its own, so that the holder and the command it runs go together.
        process_.setChildProcessModifier([] { ::setpgid(0, 0); });
        // flock runs the command once it has the lock, so the printed "held" proves the lock is
        // taken. exec then puts sleep in the shell's place, and the lock lasts as long as these
        // processes do.
        process_.start(u"flock"_s, {u"--exclusive"_s, lockFile, u"-c"_s, u"echo held; exec sleep 600"_s});
        // True once the program has started and its line has been read. If flock is not installed
        // or the lock is not obtained in time, it stays false and the test stops at its assertion
        // on held().
        held_ = process_.waitForStarted(10000) && waitForLine();
    }
    ~ForeignLockHolder() {
        // A negative id signals the whole group, whose id is the child's because of setpgid(0, 0).
        // The check for a positive id matters: processId() is 0 when nothing runs, and kill(0)
        // would reach the test's own group.
        if (process_.processId() > 0) ::kill(-pid_t(process_.processId()), SIGKILL);
        // Waits for the killed process to be gone, so the code after the block does not race with
        // its end.
        process_.waitForFinished(10000);
    }
    bool held() const { return held_; }

private:
    bool waitForLine() {
        // Output can arrive in pieces, so it waits until a whole line is there. The time limit
        // applies to each wait and not to the loop as a whole.
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(10000)) return false;
        return process_.readLine().trimmed() == "held";
    }
    QProcess process_;
    bool held_ = false;
};

}  // namespace

TEST_F(VaultResetTest, AnotherHolderOfTheLockStopsTheResetBeforeAnythingIsDecryptedOrDeleted) {
    const QStringList plain = encryptThree();
    // The library's bytes are kept to show later that the refused reset did not rewrite the file,
    // not even with equivalent content.
    const QByteArray libraryBefore = readAll(support() + u"/.library.json"_s);
    {
        // Lives in a block of its own: its destructor at the closing brace frees the lock for the
        // second reset.
        ForeignLockHolder other(vault.lock().lockPath());
        ASSERT_TRUE(other.held());
        const auto reset = vault.reset(password);
        // ran stays false when the reset is turned away before its work begins. A reset that
        // starts and then stops reports ran true and completed false.
        EXPECT_FALSE(reset.ran);
        EXPECT_FALSE(reset.completed);
        EXPECT_EQ(reset.error, u"Another Velmoras instance is already processing encryption/decryption."_s);
        // Keys, library and encrypted files are all as they were.
        EXPECT_TRUE(vault.isConfigured());
        EXPECT_TRUE(envelopesKept());
        EXPECT_EQ(readAll(support() + u"/.library.json"_s), libraryBefore);
        for (const QString& path : plain) {
            EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
            EXPECT_TRUE(QFileInfo::exists(path + u".vlmrcrypt"_s)) << path.toStdString();
        }
    }
    // Once the other holder is gone the same reset goes through, every file plain again.
    const auto reset = vault.reset(password);
    ASSERT_TRUE(reset.completed) << reset.operationText.toStdString();
    for (int i = 0; i < plain.size(); ++i) EXPECT_EQ(readAll(plain[i]), patternBytes(5000 + i * 1000, quint32(i + 1)));
    EXPECT_FALSE(vault.isConfigured());
}

TEST_F(VaultResetTest, ASecondLockObjectOnTheSameFileIsAnotherHolderToo) {
    encryptThree();
    // The lock is taken here in the same process, so it has to exclude another lock object and not
    // just another process.
    DocumentProtectionOperationLock other(support());
    ASSERT_EQ(other.tryAcquire(), DocumentProtectionOperationLock::Outcome::acquired);
    EXPECT_FALSE(vault.reset(password).ran);
    EXPECT_TRUE(envelopesKept());
    // Released by hand because other is still in scope when the next reset needs the lock.
    other.release();
    EXPECT_TRUE(vault.reset(password).completed);
}

TEST_F(VaultResetTest, AFileThatFailsToDecryptKeepsTheKeysAndASecondResetFinishes) {
    const QStringList plain = encryptThree();
    // The middle file's last record is damaged: its authentication fails.
    const QString damaged = plain[1] + u".vlmrcrypt"_s;
    // The untouched bytes are kept to repair the file for the second reset.
    const QByteArray intact = readAll(damaged);
    QByteArray altered = intact;
    altered[altered.size() - 10] = char(altered[altered.size() - 10] ^ 0x5A);
    ASSERT_TRUE(writeAll(damaged, altered));

    QStringList statuses;
    DocumentProtectionResetOptions options;
    // Collects each status text, which shows afterwards which steps were reached and which were
    // not.
    options.progress = [&](const QString& status, double, qint64, qint64) { statuses.append(status); };
    const auto reset = vault.reset(password, options);
    EXPECT_TRUE(reset.ran);
    EXPECT_FALSE(reset.completed);
    EXPECT_FALSE(reset.cleanedUp);
    EXPECT_EQ(reset.operationText, u"Reset interrupted: 1 decryption failure(s)."_s);
    ASSERT_EQ(reset.failureLog.size(), 1);
    EXPECT_TRUE(reset.failureLog.front().startsWith(u"Document protection: reset decryption failed "_s + damaged + u": "_s))
        << reset.failureLog.front().toStdString();
    EXPECT_TRUE(statuses.contains(u"Reset: decrypting…"_s));
    // The cleaning was never announced, which agrees with cleanedUp being false: one failure is
    // enough to stop before it.
    EXPECT_FALSE(statuses.contains(u"Reset: cleaning local vault…"_s));
    EXPECT_TRUE(envelopesKept());
    EXPECT_TRUE(QFileInfo::exists(support() + u"/.library.json"_s));
    EXPECT_EQ(readAll(plain[0]), patternBytes(5000, 1));
    EXPECT_TRUE(QFileInfo::exists(damaged));
    // The history says which file failed and which were decrypted during the reset.
    const auto& history = vault.library().history;
    ASSERT_GE(history.size(), 3);
    int decryptedDuringReset = 0;
    // Counts successes with the reset's own message, so entries from the encryption are not
    // included. Two of three means the file after the damaged one was decrypted as well: a failure
    // does not end the loop over the files.
    for (const auto& entry : history)
        if (entry.success && entry.message == u"File decrypted during reset."_s) ++decryptedDuringReset;
    EXPECT_EQ(decryptedDuringReset, 2);

    ASSERT_TRUE(writeAll(damaged, intact));
    const auto again = vault.reset(password);
    ASSERT_TRUE(again.completed) << again.operationText.toStdString();
    // The middle file has i = 1, hence 5000 + 1000 = 6000 bytes and seed 2.
    EXPECT_EQ(readAll(plain[1]), patternBytes(6000, 2));
}

TEST_F(VaultResetTest, CancellingWhileAFileIsDecryptedKeepsTheKeys) {
    const QStringList plain = encryptThree();
    std::atomic<bool> cancelled{false};
    DocumentProtectionResetOptions options;
    // The options hold a pointer, so the flag must outlive the call to reset(). It is atomic
    // because it is meant to be set while the reset runs.
    options.cancelled = &cancelled;
    // The user presses cancel while the first file is under way.
    options.progress = [&](const QString& status, double, qint64, qint64) {
        // The flag is raised from inside the progress callback, on a status sent for a file being
        // staged. That makes the moment of the cancel the same on each run, with no timer
        // involved.
        if (status.startsWith(u"Decrypting (staging) "_s)) cancelled = true;
    };
    options.deleteWebRecovery = [] { return std::optional<QString>(); };
    const auto reset = vault.reset(password, options);
    EXPECT_TRUE(reset.ran);
    EXPECT_FALSE(reset.completed);
    EXPECT_EQ(reset.operationText, u"Reset cancelled."_s);
    EXPECT_TRUE(envelopesKept());
    EXPECT_TRUE(vault.isConfigured());
    // A second reset finishes what is left.
    EXPECT_TRUE(vault.reset(password).completed);
    for (const QString& path : plain) EXPECT_TRUE(QFileInfo::exists(path));
}

// Runs three cases on one vault, each leaving it ready for the next. The table gives the step
// count and the expected end, and the progress callback records the steps as they are announced.
TEST_F(VaultResetTest, StepsAndTheirTextsWithAndWithoutWebRecovery) {
    struct Case {
        const char* name;
        bool webRecovery;
        std::optional<QString> serviceAnswer;  // nothing: the service confirmed the deletion
        bool completes;
        // Three files and the cleaning make 4; a registered web recovery adds one step, making 5.
        qint64 totalSteps;
    };
    const Case cases[] = {
        {"no web recovery", false, std::nullopt, true, 4},
        {"web recovery deleted", true, std::nullopt, true, 5},
        {"web deletion refused", true, u"service down"_s, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A completed reset leaves the vault without keys, so the next case has to set it up
        // again.
        if (!vault.isConfigured()) {
            ASSERT_TRUE(vault.setUp(password, password).ok());
        }
        const QStringList plain = encryptThree();
        if (c.webRecovery) {
            ASSERT_FALSE(vault.recordWebRecoverySync({u"pet"_s, u"city"_s, u"school"_s}));
        }
        int deletions = 0;
        QList<std::pair<QString, qint64>> steps;
        DocumentProtectionResetOptions options;
        options.progress = [&](const QString& status, double, qint64 current, qint64 total) {
            // Checked on each report, so the total must be right from the first one and not change
            // along the way.
            EXPECT_EQ(total, c.totalSteps);
            // Keeps the reset's own steps and drops the texts about single files, which begin
            // differently.
            if (status.startsWith(u"Reset: "_s)) steps.append({status, current});
        };
        // Stands in for the web service: an empty optional means the deletion is confirmed, a text
        // is the reason it was refused.
        options.deleteWebRecovery = [&]() -> std::optional<QString> {
            ++deletions;
            return c.serviceAnswer;
        };
        const auto reset = vault.reset(password, options);
        EXPECT_EQ(reset.completed, c.completes) << reset.operationText.toStdString();
        EXPECT_EQ(deletions, c.webRecovery ? 1 : 0);
        // After three files the web deletion is step 4. The cleaning is then step 5, or step 4
        // when there is no web step.
        const bool deletingShown = steps.contains({u"Reset: deleting web recovery…"_s, 4});
        EXPECT_EQ(deletingShown, c.webRecovery);
        EXPECT_EQ(steps.contains({u"Reset: cleaning local vault…"_s, c.webRecovery ? 5 : 4}), c.completes);
        // The files are plain whatever happened with the service.
        for (const QString& path : plain) EXPECT_TRUE(QFileInfo::exists(path));
        if (c.completes) {
            EXPECT_EQ(reset.operationText, u"Reset completed. Module returned to initial state."_s);
            EXPECT_FALSE(vault.isConfigured());
            EXPECT_FALSE(QFileInfo::exists(support() + u"/.web-recovery.json"_s));
            EXPECT_FALSE(QFileInfo::exists(support() + u"/transactions"_s));
        } else {
            EXPECT_EQ(reset.error, u"Unable to delete web recovery: service down"_s);
            // The card's text and the error are the same sentence. Reading through the optional is
            // fine here because the line above expects a value, and a completed reset does not
            // come this way.
            EXPECT_EQ(reset.operationText, *reset.error);
            EXPECT_TRUE(envelopesKept());
            EXPECT_TRUE(QFileInfo::exists(support() + u"/.web-recovery.json"_s));
            // The library names the plain files now.
            for (const auto& item : vault.library().items) EXPECT_FALSE(hasDocumentProtectionEncryptedSuffix(item.encryptedPath));
        }
        // encryptThree() writes the same names again in the next case, so the plain files are
        // removed first.
        for (const QString& path : plain) QFile::remove(path);
        if (vault.isConfigured()) {
            // Clear the vault for the next case.
            DocumentProtectionResetOptions confirming;
            // After a refusal the registration is still recorded, so this reset needs a callback
            // that confirms the deletion or it would stop at the same step.
            confirming.deleteWebRecovery = [] { return std::optional<QString>(); };
            const auto done = vault.reset(password, confirming);
            ASSERT_TRUE(done.completed);
        }
    }
}

TEST_F(VaultResetTest, WithoutAWebClientARegisteredRecoveryStopsTheReset) {
    ASSERT_FALSE(vault.recordWebRecoverySync({u"pet"_s, u"city"_s, u"school"_s}));
    // No file is tracked and no callback is given, so the web step is the first thing that can
    // stop the reset. ran is true because the work had begun.
    const auto reset = vault.reset(password);
    EXPECT_TRUE(reset.ran);
    EXPECT_FALSE(reset.completed);
    EXPECT_EQ(reset.error, u"Unable to delete web recovery: the web-service client is unavailable."_s);
    EXPECT_TRUE(envelopesKept());
}

TEST_F(VaultResetTest, AnEnvelopeTheKeychainKeepsIsReportedNotIgnored) {
    encryptThree();
    // Set after the encryption and just before the reset, so the removal during the cleaning is
    // what fails.
    keychain->refuseRemoval = true;
    const auto reset = vault.reset(password);
    // cleanedUp and completed part here: the cleaning was carried out, but a secret remained. A
    // caller that looked at cleanedUp alone would take this for a success.
    EXPECT_TRUE(reset.cleanedUp);
    EXPECT_FALSE(reset.completed);
    EXPECT_EQ(reset.error, u"Unable to delete some local secrets."_s);
    EXPECT_EQ(reset.operationText, u"Unable to delete some local secrets."_s);
}

TEST_F(VaultResetTest, RefusalsBeforeTheLockChangeNothing) {
    const QStringList plain = encryptThree();
    writeAll(plain[2], "the user's new file");  // a plain target already there
    const auto blocked = vault.reset(password);
    EXPECT_FALSE(blocked.ran);
    EXPECT_EQ(blocked.error, u"Reset blocked: name conflicts detected during decryption."_s);
    // One conflict for three files: the other two have no plain file in their way.
    ASSERT_EQ(blocked.conflicts.size(), 1);
    EXPECT_EQ(blocked.conflicts.front().reason, u"Target already exists."_s);
    EXPECT_EQ(blocked.conflicts.front().targetPath, plain[2]);
    // The first file has no conflict and still was not decrypted, so targets are checked for the
    // whole set before the first file is touched.
    EXPECT_FALSE(QFileInfo::exists(plain[0]));
    // Three spaces count as no password. The conflict is still in place, so this answer also shows
    // that the password is looked at before the targets.
    EXPECT_EQ(vault.reset(u"   "_s).error, u"Password is required."_s);
    EXPECT_TRUE(envelopesKept());
}
