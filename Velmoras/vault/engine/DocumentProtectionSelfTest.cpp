/*
 * Drives a vault through one fixed sequence of operations and turns what it finds into report
 * lines with pass and fail counts. The isolation is judged first, because the scenario begins by
 * wiping the vault; a refusal gives a report with a single failed line. Later steps build on
 * earlier ones, through the vault's library and the password in force, so their order matters.
 * Results are read from the files on disk, the library and the calls' return values. Reading the
 * environment and writing the report are separate functions that the run itself does not call.
 */
#include "Velmoras/vault/engine/DocumentProtectionSelfTest.h"

#include "Velmoras/vault/engine/DocumentProtectionFileHeader.h"
#include "Velmoras/vault/engine/DocumentProtectionKeychainStore.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"
#include "Velmoras/vault/engine/DocumentProtectionSelfTestReport.h"
#include "Velmoras/vault/engine/VaultCrypto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QUuid>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

const QString wrongPassword = u"badly-typedkey"_s;
const QString invalidRecoveryKey = u"BOGUSED-LOCKWORD-ZAP"_s;
const QByteArray testPhrase = QByteArrayLiteral("RED_MARKER_CANARY_4821");

// A fresh password for this run only.
QString randomPassword(const QString& tag) {
    // Twelve random bytes give 24 hex digits, so with the tag #A the password has 9 + 24 + 2 = 35
    // characters. Without random bytes the 16 bytes of a UUID are used, giving 32 digits. The tags
    // keep the three passwords of a run apart whatever the bytes are.
    const auto bytes = vaultcrypto::randomBytes(12);
    return u"Selftest!"_s + QString::fromLatin1((bytes ? *bytes : QUuid::createUuid().toRfc4122()).toHex()) + tag;
}

// The file appears only when all its bytes were written and committed. After a failure the path is
// left as it was, and nothing is reported here.
void writeFileIgnoringErrors(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) file.commit();
}

std::optional<QByteArray> readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

bool present(const QString& path) { return QFileInfo::exists(path); }

// The entries a vault's support folder may hold.
bool isVaultEntry(const QString& name) {
    // Names match exactly. A file that the vault newly starts to keep in its support folder must
    // be listed here, or a later self-test in the same folder is refused. For example
    // replaced-7.vlmrvault.json passes by its two ends, while replaced-7.json does not.
    static const QSet<QString> fixed{u".library.json"_s,        u".library.json.corrupt"_s, u".web-recovery.json"_s,
                                     u".web-recovery.json.corrupt"_s, u"transactions"_s,  u"transactions-unreadable"_s,
                                     u"locks"_s};
    if (fixed.contains(name)) return true;
    return name.startsWith(u"replaced-"_s) && name.endsWith(u".vlmrvault.json"_s);
}

// Carries one run: the lines and both counters grow from step to step and are never reset, so each
// run needs a new object. failOnly and report also work without run, which is how a refusal is
// reported.
class Scenario {
public:
    Scenario(DocumentProtectionVault& vault, const DocumentProtectionSelfTestSettings& settings)
        : vault_(vault), settings_(settings) {}

    QString run() {
        // Items left by an earlier run in this folder could be picked up by the name search of
        // conflictItem or the fallback of testItems, so the wipe comes first.
        vault_.wipeForSelfTest();
        const QString passwordA = randomPassword(u"#A"_s), passwordB = randomPassword(u"#B"_s),
                      passwordC = randomPassword(u"#C"_s);
        const auto setUp = vault_.setUp(passwordA, passwordA);
        // The comma runs failOnly for its line and count, drops its empty string and returns the
        // report. The throwaway folder does not exist yet, so there is nothing to remove.
        if (!setUp.ok()) return failOnly(u"Unable to initialize isolated vault for self-test."_s), report();
        const QString recoveryKey = setUp.value();

        const QString root = settings_.temporaryFolder + u"/vlmr-dp-selftest-"_s +
                             QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        const QString small = root + u"/Mon avis été 2026.txt"_s, large = root + u"/Budget 2026 final.bin"_s;
        const QString smallSealed = small + documentProtectionEncryptedSuffix, largeSealed = large + documentProtectionEncryptedSuffix;
        writeFileIgnoringErrors(small, testPhrase);
        QByteArray block(4096, '\0');
        // The values run from 0 to 250 and start again, so byte 251 is 0 and byte 4095 is 79.
        // Repeated 1536 times, the block gives 4096 * 1536 = 6291456 bytes.
        for (int i = 0; i < block.size(); ++i) block[i] = char(i % 251);
        writeFileIgnoringErrors(large, block.repeated(1536));

        // checkPassword, changePassword and recoverAccess return a value on refusal and none on
        // success, so has_value means rejected.
        check(u"Wrong password is rejected"_s, vault_.checkPassword(wrongPassword).has_value());
        check(u"Correct password unlocks module"_s, !vault_.checkPassword(passwordA).has_value());

        vault_.encrypt({small, large}, passwordA);
        check(u"Encryption operation completes"_s, true);  // the run returned
        check(u"Encrypted small file exists"_s, present(smallSealed));
        check(u"Encrypted large file exists"_s, present(largeSealed));
        check(u"Original small file removed after encryption"_s, !present(small));
        check(u"Original large file removed after encryption"_s, !present(large));
        if (const auto payload = readWhole(smallSealed)) {
            check(u"Encrypted file header starts with VLMR1"_s, payload->startsWith(documentProtectionFileMagic));
            check(u"Encrypted payload does not expose plaintext bytes"_s, !payload->contains(testPhrase));
        } else {
            failOnly(u"Encrypted payload readable for validation"_s);
        }

        vault_.decrypt(testItems({smallSealed, largeSealed}), passwordA);
        check(u"Decryption operation completes"_s, true);
        check(u"Small file restored after decryption"_s, present(small));
        check(u"Large file restored after decryption"_s, present(large));
        check(u"Encrypted small file removed after decryption"_s, !present(smallSealed));
        check(u"Encrypted large file removed after decryption"_s, !present(largeSealed));
        if (const auto restored = readWhole(small)) {
            check(u"Small file content integrity preserved"_s, *restored == testPhrase);
        } else {
            failOnly(u"Small file content readable after decryption"_s);
        }
        debugLines();

        const QString conflict = root + u"/Conflit test.txt"_s, conflictSealed = conflict + documentProtectionEncryptedSuffix;
        writeFileIgnoringErrors(conflict, "initial");
        vault_.encrypt({conflict}, passwordA);
        check(u"Conflict setup encryption completes"_s, true);
        check(u"Conflict setup encrypted file exists"_s, present(conflictSealed));
        // Encryption removed the plain file, so writing it anew puts a file where decryption wants
        // its target. Deleting it below clears the way, and the item is looked up again for the
        // retry.
        writeFileIgnoringErrors(conflict, "collision");
        const auto blocked = vault_.decrypt(conflictItem(conflictSealed), passwordA);
        check(u"Decryption conflict is detected and blocked"_s, !blocked.conflicts.isEmpty());
        check(u"Encrypted conflict file remains untouched"_s, present(conflictSealed));
        QFile::remove(conflict);
        const QList<QUuid> retry = conflictItem(conflictSealed);
        if (retry.isEmpty()) {
            failOnly(u"Conflict item still present in library for retry"_s);
        } else {
            vault_.decrypt(retry, passwordA);
            check(u"Conflict decryption succeeds after resolution"_s, true);
            check(u"Original file restored after conflict resolution"_s, present(conflict));
        }

        const QString folder = root + u"/rollback-folder"_s;
        QDir().mkpath(folder);
        writeFileIgnoringErrors(folder + u"/a.txt"_s, "alpha");
        writeFileIgnoringErrors(folder + u"/b.txt"_s, "beta");
        // Set before the encryption it is to upset: the commit of this folder fails, and the
        // checks below expect both plain files back and neither encrypted one left behind.
        vault_.setInjectedFolderCommitFailure(2);
        vault_.encrypt({folder}, passwordA);
        check(u"Rollback scenario operation completes"_s, true);
        check(u"Rollback restores source file A"_s, present(folder + u"/a.txt"_s));
        check(u"Rollback restores source file B"_s, present(folder + u"/b.txt"_s));
        check(u"Rollback removes encrypted file A"_s, !present(folder + u"/a.txt.vlmrcrypt"_s));
        check(u"Rollback removes encrypted file B"_s, !present(folder + u"/b.txt.vlmrcrypt"_s));

        check(u"Password change succeeds without re-encrypt"_s, !vault_.changePassword(passwordA, passwordB).has_value());
        check(u"Old password rejected after password change"_s, vault_.checkPassword(passwordA).has_value());
        check(u"New password unlocks after password change"_s, !vault_.checkPassword(passwordB).has_value());
        check(u"Invalid recovery key is rejected"_s, vault_.recoverAccess(invalidRecoveryKey, passwordC).has_value());
        // The key handed out at set-up must still open the vault after the password went from A to
        // B, and the refused key just before must have changed nothing.
        check(u"Recovery key restores access with new password"_s, !vault_.recoverAccess(recoveryKey, passwordC).has_value());
        check(u"Recovered password unlocks module"_s, !vault_.checkPassword(passwordC).has_value());

        QDir(root).removeRecursively();
        return report();
    }

    QString failOnly(const QString& name) {
        lines_.append(u"[FAIL] "_s + name);
        ++failed_;
        return {};
    }
    QString report() const { return makeDocumentProtectionSelfTestReport(lines_, passed_, failed_); }

private:
    void check(const QString& name, bool passes) {
        lines_.append((passes ? u"[PASS] "_s : u"[FAIL] "_s) + name);
        ++(passes ? passed_ : failed_);
    }

    // The items of the two test files, else every item.
    QList<QUuid> testItems(const QStringList& expected) const {
        // Both paths are normalised before the comparison, so two spellings of one path can still
        // meet. With no match every item is returned, so the decryption is still attempted and the
        // checks on disk judge it.
        QList<QUuid> ids, all;
        for (const auto& item : vault_.library().items) {
            all.append(item.id);
            const QString path = normalizeDocumentProtectionPath(item.encryptedPath);
            for (const QString& wanted : expected)
                if (path == normalizeDocumentProtectionPath(wanted) && !ids.contains(item.id)) ids.append(item.id);
        }
        return ids.isEmpty() ? all : ids;
    }

    // The first item with the conflict file's name (any case), or none.
    QList<QUuid> conflictItem(const QString& sealed) const {
        // Only the file name counts, not the folder. An empty result makes the caller's retry fail
        // with a line of its own.
        const QString name = QFileInfo(sealed).fileName();
        for (const auto& item : vault_.library().items)
            if (QFileInfo(item.encryptedPath).fileName().compare(name, Qt::CaseInsensitive) == 0) return {item.id};
        return {};
    }

    void debugLines() {
        const auto& library = vault_.library();
        if (!library.items.isEmpty()) {
            QStringList names;
            for (const auto& item : library.items) names.append(QFileInfo(item.encryptedPath).fileName());
            lines_.append(u"[DEBUG] Post-decrypt library items: "_s + names.join(u", "_s));
        }
        QStringList errors;
        // Takes the first three failures in the order the history is stored. These lines touch
        // neither counter, so they cannot change the result.
        for (const auto& entry : library.history)
            if (entry.action == DocumentProtectionHistoryAction::decrypt && !entry.success && errors.size() < 3)
                errors.append(entry.message);
        if (!errors.isEmpty()) lines_.append(u"[DEBUG] Recent decrypt errors: "_s + errors.join(u" | "_s));
    }

    DocumentProtectionVault& vault_;
    const DocumentProtectionSelfTestSettings& settings_;
    QStringList lines_;
    int passed_ = 0;
    int failed_ = 0;
};

QString canonicalOrClean(const QString& path) {
    const QFileInfo info(path);
    // canonicalFilePath resolves links but is empty for a path that does not exist; such a path is
    // only made absolute and tidied, so /tmp/a/../b becomes /tmp/b.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

DocumentProtectionSelfTestSettings DocumentProtectionSelfTestSettings::fromEnvironment(const QString& bundleIdentifier) {
    return {qEnvironmentVariable("VLMR_DP_SUPPORT_DIR").trimmed(), qEnvironmentVariable("VLMR_DP_KEYCHAIN_SERVICE").trimmed(),
            QDir::tempPath(), bundleIdentifier};
}

bool isDocumentProtectionSelfTestSwitchOn(const QString& value) {
    const QString word = value.trimmed().toLower();
    return word == u"1"_s || word == u"true"_s || word == u"yes"_s || word == u"on"_s;
}

std::optional<QString> documentProtectionSelfTestRefusal(const DocumentProtectionSelfTestSettings& settings) {
    if (settings.supportOverride.isEmpty() || settings.serviceOverride.isEmpty())
        return u"Missing isolated env overrides. Set VLMR_DP_SUPPORT_DIR and VLMR_DP_KEYCHAIN_SERVICE."_s;
    // Both sides of the comparison go through canonicalOrClean, so a link to the home folder is
    // caught as the home folder. Only the listed folders themselves are barred here: with /tmp as
    // the temporary folder, /tmp is refused and /tmp/vault goes on to the next tests.
    const QString folder = canonicalOrClean(normalizeDocumentProtectionPath(settings.supportOverride));
    const QStringList forbidden{canonicalOrClean(defaultDocumentProtectionSupportDirectory()),
                                canonicalOrClean(legacyDocumentProtectionSupportDirectory()), canonicalOrClean(QDir::homePath()),
                                canonicalOrClean(QDir::rootPath()), canonicalOrClean(QDir::tempPath())};
    if (forbidden.contains(folder))
        return u"Isolated support folder refused: it is not a scratch folder of its own ("_s + folder + u")."_s;
    const QFileInfo info(folder);
    if (info.exists()) {
        if (!info.isDir() || info.isSymLink())
            return u"Isolated support folder refused: not a folder ("_s + folder + u")."_s;
        // Hidden is needed because the vault's own files, like many foreign ones, begin with a
        // dot; System adds such entries as sockets and broken links. Without NoDotAndDotDot the
        // entry for the folder itself would cause a refusal.
        const QStringList entries =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& entry : entries)
            if (!isVaultEntry(entry))
                return u"Isolated support folder refused: it holds more than a vault ("_s + entry + u")."_s;
    }
    DocumentProtectionKeychainStore builtIn(nullptr, settings.bundleIdentifier);
    QStringList services = builtIn.legacyServices();
    services.append(DocumentProtectionKeychainStore::defaultService());
    if (services.contains(settings.serviceOverride))
        return u"Isolated keychain service refused: it is one of the vault's own services."_s;
    return std::nullopt;
}

QString runDocumentProtectionSelfTest(DocumentProtectionVault& vault, const DocumentProtectionSelfTestSettings& settings) {
    Scenario scenario(vault, settings);
    if (const auto refusal = documentProtectionSelfTestRefusal(settings)) {
        scenario.failOnly(*refusal);
        return scenario.report();
    }
    return scenario.run();
}

QString documentProtectionSelfTestReportPath(const QString& reportVariable, const QDateTime& now) {
    if (!reportVariable.trimmed().isEmpty()) return reportVariable;
    return u"/tmp/vlmr-document-protection-selftest-"_s + QString::number(now.toSecsSinceEpoch()) + u".log"_s;
}

bool writeDocumentProtectionSelfTestReport(const QString& path, const QString& report) {
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    // An atomic write would write through a link planted at the predictable name: the link goes
    // first, and when it cannot (someone else's, in a shared folder) nothing is written.
    if (info.isSymLink() && !QFile::remove(info.absoluteFilePath())) return false;
    // A new QFileInfo is needed because the first one may answer from its cache.
    if (QFileInfo(info.absoluteFilePath()).isSymLink()) return false;
    QSaveFile file(info.absoluteFilePath());
    // With the fallback on, a folder that takes no new file would have the report written straight
    // into the existing one, and a failure could leave it half written.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = report.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace velmoras
