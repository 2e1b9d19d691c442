// The vault's four tools that write the user's files (encrypting a file, decrypting a file,
// encrypting a folder, the reset) against the faults a disk really gives: full before the run or
// filling up while it runs (a small memory file system of the test's own), a read-only folder
// (that file system remounted read-only), a refused permission (the run made by an unprivileged
// user in a child process) and an input/output error (the vault's step seam). Each time: every
// original is byte-identical, nothing of the vault's is left beside the files or in its journal
// folder, the log line names the file and the reason, the history (read back from the disk) says
// the same, and a second run once the fault is gone finishes the job.
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/vault/engine/DocumentProtectionKeys.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"
#include "Velmoras/vault/engine/DocumentProtectionVault.h"
#include "tests/vault/VaultFaultSupport.h"
#include "tests/vault/VaultTestSupport.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

namespace {

enum class Tool { encryptFile, decryptFile, encryptFolder, reset };
enum class Fault {
    diskAlreadyFull,     // less room left than the new file needs: its write stops part-way
    diskFillsDuringRun,  // another program takes the last free space as the run begins to write
    readOnlyFolder,      // the folder's volume is read-only
    permissionRefused,   // the folder holding the files is not the user's to write
    unreadableFile,      // a file of the input is not the user's to read
    ioError,             // the disk answers EIO (the second rename of the run: a swap under way)
};

struct FaultCase {
    const char* name;
    Tool tool;
    Fault fault;
    // What the log line and the history give as the reason (English, or French when `french`).
    const char* reason;
    // The file or folder the log line names (relative to the documents folder); empty: the input.
    const char* named = "";
    bool french = false;
};

// What a run tells the user, carried back from a child process.
struct RunReport {
    bool ran = false;
    bool completed = false;
    int failed = 0;
    QString message;  // the run's summary, or the reset's operation text
    QStringList log;  // the lines for the application log

    QByteArray toJson() const {
        return QJsonDocument(QJsonObject{{u"ran"_s, ran},
                                         {u"completed"_s, completed},
                                         {u"failed"_s, failed},
                                         {u"message"_s, message},
                                         {u"log"_s, QJsonArray::fromStringList(log)}})
            .toJson(QJsonDocument::Compact);
    }
    static RunReport fromJson(const QByteArray& bytes) {
        const QJsonObject o = QJsonDocument::fromJson(bytes).object();
        RunReport r;
        r.ran = o.value(u"ran"_s).toBool();
        r.completed = o.value(u"completed"_s).toBool();
        r.failed = o.value(u"failed"_s).toInt();
        r.message = o.value(u"message"_s).toString();
        for (const auto& line : o.value(u"log"_s).toArray()) r.log.append(line.toString());
        return r;
    }
};

bool chownTree(const QString& root) {
    bool ok = giveToUnprivilegedUser(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) ok = giveToUnprivilegedUser(it.next()) && ok;
    return ok;
}

class VaultWriteFaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        const FaultCase& c = GetParam();
        SettingsStore::standard().setString(appLanguageDefaultsKey, c.french ? u"french"_s : u"english"_s);
        qputenv("VLMR_DP_KEYCHAIN_SERVICE", "vault.write.faults");
        ::chmod(QFile::encodeName(home.path()).constData(), 0755);
        if (c.fault == Fault::diskAlreadyFull || c.fault == Fault::diskFillsDuringRun || c.fault == Fault::readOnlyFolder) {
            volume = std::make_unique<ScopedMemoryVolume>(docs, qint64(12) << 20);
            if (!volume->mounted()) GTEST_SKIP() << volume->refusal().toStdString();
        }
        if (c.fault == Fault::permissionRefused || c.fault == Fault::unreadableFile) {
            QString refusal;
            if (!runAsUnprivilegedUser([] { return QByteArray("ok"); }, &refusal))
                GTEST_SKIP() << (refusal.isEmpty() ? std::string("no child process could be run") : refusal.toStdString());
        }
        QDir().mkpath(docs + u"/box"_s);
        vault = makeVault();
        ASSERT_TRUE(vault->setUp(password, password).ok());
        prepare();
    }
    void TearDown() override {
        qunsetenv("VLMR_DP_KEYCHAIN_SERVICE");
        SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    }

    std::unique_ptr<DocumentProtectionVault> makeVault() {
        auto made = std::make_unique<DocumentProtectionVault>(support, home.filePath(u"legacy"_s), keychain);
        made->refresh();
        return made;
    }
    Tool tool() const { return GetParam().tool; }
    Fault fault() const { return GetParam().fault; }
    bool encrypts() const { return tool() == Tool::encryptFile || tool() == Tool::encryptFolder; }

    // The user's files, and the form the tool starts from.
    void prepare() {
        switch (tool()) {
        case Tool::encryptFile:
        case Tool::decryptFile: plains = {docs + u"/box/report.pdf"_s}; break;
        case Tool::encryptFolder:
            QDir().mkpath(docs + u"/box/tree/sub"_s);
            plains = {docs + u"/box/tree/a.bin"_s, docs + u"/box/tree/sub/b.bin"_s, docs + u"/box/tree/sub/c.txt"_s};
            break;
        case Tool::reset: plains = {docs + u"/box/one.pdf"_s, docs + u"/box/two.txt"_s}; break;
        }
        const qint64 sizes[] = {3 * 1048576 + 333, 1048576 + 77, 4000};
        for (int i = 0; i < plains.size(); ++i) {
            contents.append(patternBytes(sizes[i], quint32(i + 7)));
            ASSERT_TRUE(writeAll(plains[i], contents[i]));
        }
        if (!encrypts()) {
            const auto run = vault->encrypt(plains, password);
            ASSERT_EQ(run.succeeded, plains.size()) << run.message.toStdString();
            for (const QString& plain : plains) sealed.append(readAll(plain + documentProtectionEncryptedSuffix));
        }
    }
    QString input() const { return tool() == Tool::encryptFolder ? docs + u"/box/tree"_s : plains.front(); }
    // The folder a refused permission is about.
    QString blockingFolder() const { return tool() == Tool::encryptFolder ? docs + u"/box/tree/sub"_s : docs + u"/box"_s; }

    // Sets the fault up for the run; the progress hook that fires it while the run goes, if any.
    DocumentProtectionRunProgress arm() {
        const QString filler = docs + u"/filler.bin"_s;
        switch (fault()) {
        case Fault::diskAlreadyFull: EXPECT_TRUE(fillVolume(filler, 1048576)); break;
        case Fault::diskFillsDuringRun:
            return [this, filler](const QString&, double, qint64, qint64) {
                if (filled) return;
                filled = true;
                EXPECT_TRUE(fillVolume(filler, 0));
            };
        case Fault::readOnlyFolder: EXPECT_TRUE(volume->setReadOnly(true)); break;
        case Fault::permissionRefused:
        case Fault::unreadableFile: {
            // Everything is the unprivileged user's except the one thing the case refuses.
            EXPECT_TRUE(chownTree(docs));
            EXPECT_TRUE(chownTree(support));
            if (fault() == Fault::permissionRefused) {
                EXPECT_EQ(::chown(QFile::encodeName(blockingFolder()).constData(), 0, 0), 0);
                ::chmod(QFile::encodeName(blockingFolder()).constData(), 0755);
            } else {
                EXPECT_EQ(::chown(QFile::encodeName(plains.back()).constData(), 0, 0), 0);
                ::chmod(QFile::encodeName(plains.back()).constData(), 0600);
            }
            break;
        }
        case Fault::ioError:
            seam = std::make_unique<FailingStepFileSystem>("rename", 2);
            vault->setFileSystem(seam.get());
            break;
        }
        return {};
    }
    // Takes the fault away again: the space freed, the folder writable, the permission given.
    void disarm() {
        switch (fault()) {
        case Fault::diskAlreadyFull:
        case Fault::diskFillsDuringRun: ASSERT_TRUE(QFile::remove(docs + u"/filler.bin"_s)); break;
        case Fault::readOnlyFolder: ASSERT_TRUE(volume->setReadOnly(false)); break;
        case Fault::permissionRefused: ASSERT_TRUE(giveToUnprivilegedUser(blockingFolder())); break;
        case Fault::unreadableFile: ASSERT_TRUE(giveToUnprivilegedUser(plains.back())); break;
        case Fault::ioError: vault->setFileSystem(nullptr); break;
        }
    }
    bool asUnprivilegedUser() const { return fault() == Fault::permissionRefused || fault() == Fault::unreadableFile; }

    // One run of the tool, in this process or as the unprivileged user.
    RunReport run(const DocumentProtectionRunProgress& progress) {
        const auto work = [this, progress] {
            RunReport report;
            if (tool() == Tool::reset) {
                DocumentProtectionResetOptions options;
                options.progress = progress;
                const auto reset = vault->reset(password, options);
                report.ran = reset.ran;
                report.completed = reset.completed;
                report.message = reset.operationText.isEmpty() ? reset.error.value_or(QString()) : reset.operationText;
                report.log = reset.failureLog;
                return report;
            }
            DocumentProtectionRunSummary summary;
            if (encrypts()) {
                summary = vault->encrypt({input()}, password, nullptr, progress);
            } else {
                QList<QUuid> ids;
                for (const auto& item : vault->library().items) ids.append(item.id);
                summary = vault->decrypt(ids, password, nullptr, progress);
            }
            report.ran = summary.ran;
            report.completed = summary.ran && summary.failed == 0 && !summary.cancelled;
            report.failed = summary.failed;
            report.message = summary.message;
            report.log = summary.failureLog;
            return report;
        };
        if (!asUnprivilegedUser()) return work();
        const auto bytes = runAsUnprivilegedUser([&work] { return work().toJson(); });
        EXPECT_TRUE(bytes.has_value()) << "the unprivileged run did not end normally";
        return bytes ? RunReport::fromJson(*bytes) : RunReport{};
    }

    // What the vault left in the documents' tree (its working copies are hidden files there) and
    // in its journal folder.
    QStringList leftovers() const {
        QStringList found;
        QDirIterator it(docs, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (QFileInfo(path).fileName().startsWith(u'.')) found.append(path);
        }
        const QDir transactions(support + u"/transactions"_s);
        for (const QString& name : transactions.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            found.append(transactions.filePath(name));
        if (QFileInfo::exists(support + u"/transactions-unreadable"_s)) found.append(support + u"/transactions-unreadable"_s);
        return found;
    }

    // Every file in the form the tool started from, byte for byte, and not in the other.
    void expectOriginalsWhole() const {
        for (int i = 0; i < plains.size(); ++i) {
            SCOPED_TRACE(plains[i].toStdString());
            const QString encrypted = plains[i] + documentProtectionEncryptedSuffix;
            if (encrypts()) {
                EXPECT_EQ(readAll(plains[i]), contents[i]);
                EXPECT_FALSE(QFileInfo::exists(encrypted));
            } else {
                EXPECT_EQ(readAll(encrypted), sealed[i]);
                EXPECT_FALSE(QFileInfo::exists(plains[i]));
            }
        }
    }

    QString pick(const char* french, const char* english) const {
        return QString::fromUtf8(GetParam().french ? french : english);
    }
    QString namedPath() const {
        const QString named = QString::fromUtf8(GetParam().named);
        return named.isEmpty() ? input() : docs + u'/' + named;
    }

    QTemporaryDir home;
    QString docs = home.filePath(u"docs"_s);
    QString support = home.filePath(u"support"_s);
    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
    std::unique_ptr<ScopedMemoryVolume> volume;
    std::unique_ptr<DocumentProtectionVault> vault;
    std::unique_ptr<FailingStepFileSystem> seam;
    const QString password = u"correct horse"_s;
    QStringList plains;
    QList<QByteArray> contents;
    QList<QByteArray> sealed;
    bool filled = false;
};

}  // namespace

TEST_P(VaultWriteFaultTest, NothingIsLostAndASecondRunFinishes) {
    const FaultCase& c = GetParam();
    const RunReport failed = run(arm());
    if (seam) {
        EXPECT_TRUE(seam->fired());
    }

    // The run failed and said so, naming the file and why.
    EXPECT_FALSE(failed.completed) << failed.message.toStdString();
    const QString reason = QString::fromUtf8(c.reason);
    ASSERT_FALSE(failed.log.isEmpty()) << failed.message.toStdString();
    const bool named = std::any_of(failed.log.cbegin(), failed.log.cend(), [&](const QString& line) {
        return line.contains(namedPath()) && line.contains(reason);
    });
    EXPECT_TRUE(named) << "no log line names " << namedPath().toStdString() << " with \"" << c.reason << "\": "
                       << failed.log.join(u" | "_s).toStdString();
    if (tool() == Tool::reset) {
        EXPECT_TRUE(failed.ran);
        EXPECT_EQ(failed.message, pick("Réinitialisation interrompue: 2 échec(s) de déchiffrement.",
                                       "Reset interrupted: 2 decryption failure(s)."));
    } else if (encrypts()) {
        EXPECT_EQ(failed.message, pick("Chiffrement partiel: 1 échec(s).", "Partial encryption: 1 failure(s)."));
    } else {
        EXPECT_EQ(failed.message, pick("Déchiffrement partiel: 1 échec(s).", "Partial decryption: 1 failure(s)."));
    }

    // Nothing lost, nothing of the vault's left behind.
    if (fault() == Fault::readOnlyFolder) {
        ASSERT_TRUE(volume->setReadOnly(false));
    }
    expectOriginalsWhole();
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();

    // The history on the disk says what happened to that file; the keys are all still there.
    {
        auto reopened = makeVault();
        EXPECT_TRUE(reopened->isConfigured());
        const auto& history = reopened->library().history;
        const bool recorded = std::any_of(history.cbegin(), history.cend(), [&](const DocumentProtectionHistoryEntry& e) {
            return !e.success && e.message.contains(reason) &&
                   (e.path == input() || e.path == input() + documentProtectionEncryptedSuffix ||
                    e.path.startsWith(docs + u"/box/"_s));
        });
        EXPECT_TRUE(recorded) << "no failed history entry with \"" << c.reason << '"';
        EXPECT_EQ(reopened->library().items.size(), encrypts() ? 0 : plains.size());
    }

    // Once the fault is gone, the same run finishes the job.
    if (fault() != Fault::readOnlyFolder) disarm();
    vault->refresh();
    const RunReport second = run({});
    EXPECT_TRUE(second.completed) << second.message.toStdString() << ": " << second.log.join(u" | "_s).toStdString();
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    vault->refresh();
    if (encrypts()) {
        ASSERT_EQ(vault->library().items.size(), plains.size());
        QList<QUuid> ids;
        for (const auto& item : vault->library().items) ids.append(item.id);
        for (const QString& plain : plains) EXPECT_FALSE(QFileInfo::exists(plain));
        ASSERT_EQ(vault->decrypt(ids, password).succeeded, plains.size());
    }
    for (int i = 0; i < plains.size(); ++i) {
        EXPECT_EQ(readAll(plains[i]), contents[i]) << plains[i].toStdString();
        EXPECT_FALSE(QFileInfo::exists(plains[i] + documentProtectionEncryptedSuffix));
    }
    if (tool() == Tool::reset && !asUnprivilegedUser()) {
        EXPECT_FALSE(vault->isConfigured());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, VaultWriteFaultTest,
    ::testing::Values(
        FaultCase{"encryptFile_diskAlreadyFull", Tool::encryptFile, Fault::diskAlreadyFull, "No space left on the disk."},
        FaultCase{"encryptFile_diskAlreadyFull_French", Tool::encryptFile, Fault::diskAlreadyFull,
                  "Plus d'espace libre sur le disque.", "", true},
        FaultCase{"encryptFile_diskFillsDuringRun", Tool::encryptFile, Fault::diskFillsDuringRun, "No space left on the disk."},
        FaultCase{"encryptFile_readOnlyFolder", Tool::encryptFile, Fault::readOnlyFolder, "The volume is read-only."},
        FaultCase{"encryptFile_permissionRefused", Tool::encryptFile, Fault::permissionRefused, "Permission denied."},
        FaultCase{"encryptFile_unreadableFile", Tool::encryptFile, Fault::unreadableFile,
                  "Unable to open file. (Permission denied.)"},
        FaultCase{"encryptFile_ioError", Tool::encryptFile, Fault::ioError, "Input/output error on the disk."},
        FaultCase{"decryptFile_diskAlreadyFull", Tool::decryptFile, Fault::diskAlreadyFull, "No space left on the disk.",
                  "box/report.pdf.vlmrcrypt"},
        FaultCase{"decryptFile_diskFillsDuringRun", Tool::decryptFile, Fault::diskFillsDuringRun, "No space left on the disk.",
                  "box/report.pdf.vlmrcrypt"},
        FaultCase{"decryptFile_readOnlyFolder", Tool::decryptFile, Fault::readOnlyFolder, "The volume is read-only.",
                  "box/report.pdf.vlmrcrypt"},
        FaultCase{"decryptFile_permissionRefused", Tool::decryptFile, Fault::permissionRefused, "Permission denied.",
                  "box/report.pdf.vlmrcrypt"},
        FaultCase{"decryptFile_ioError", Tool::decryptFile, Fault::ioError, "Input/output error on the disk.",
                  "box/report.pdf.vlmrcrypt"},
        FaultCase{"encryptFolder_diskAlreadyFull", Tool::encryptFolder, Fault::diskAlreadyFull,
                  "Insufficient disk space for transactional encryption."},
        FaultCase{"encryptFolder_diskAlreadyFull_French", Tool::encryptFolder, Fault::diskAlreadyFull,
                  "Espace disque insuffisant pour le chiffrement transactionnel.", "", true},
        FaultCase{"encryptFolder_diskFillsDuringRun", Tool::encryptFolder, Fault::diskFillsDuringRun,
                  "No space left on the disk.", "box/tree/"},
        FaultCase{"encryptFolder_readOnlyFolder", Tool::encryptFolder, Fault::readOnlyFolder,
                  "Unable to write in parent folder.", "box/tree\""},
        FaultCase{"encryptFolder_permissionRefused", Tool::encryptFolder, Fault::permissionRefused,
                  "Unable to write in parent folder.", "box/tree/sub\""},
        FaultCase{"encryptFolder_unreadableFile", Tool::encryptFolder, Fault::unreadableFile,
                  "Unable to read one file in folder.", "box/tree/sub/c.txt\""},
        FaultCase{"encryptFolder_ioError", Tool::encryptFolder, Fault::ioError, "Input/output error on the disk.",
                  "box/tree/a.bin\""},
        FaultCase{"reset_diskAlreadyFull", Tool::reset, Fault::diskAlreadyFull, "No space left on the disk.",
                  "box/one.pdf.vlmrcrypt"},
        FaultCase{"reset_diskFillsDuringRun", Tool::reset, Fault::diskFillsDuringRun, "No space left on the disk.",
                  "box/one.pdf.vlmrcrypt"},
        FaultCase{"reset_readOnlyFolder", Tool::reset, Fault::readOnlyFolder, "The volume is read-only.",
                  "box/one.pdf.vlmrcrypt"},
        FaultCase{"reset_permissionRefused", Tool::reset, Fault::permissionRefused, "Permission denied.",
                  "box/one.pdf.vlmrcrypt"},
        FaultCase{"reset_ioError", Tool::reset, Fault::ioError, "Input/output error on the disk.", "box/one.pdf.vlmrcrypt"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// The vault's own folder (journals and library) on a small memory file system of its own.
class VaultSupportFullTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("VLMR_DP_KEYCHAIN_SERVICE", "vault.write.faults");
        if (!volume.mounted()) GTEST_SKIP() << volume.refusal().toStdString();
        QDir().mkpath(docs);
        ASSERT_TRUE(vault->setUp(password, password).ok());
        // A library of a long-used vault: a full history.
        DocumentProtectionPersistentStore store = vault->library();
        for (int i = 0; i < 300; ++i)
            store.history.append({QUuid::createUuid(), QDateTime::currentDateTimeUtc(), DocumentProtectionHistoryAction::encrypt,
                                  docs + u"/an older file with a long name "_s + QString::number(i) + u".pdf.vlmrcrypt"_s, true,
                                  u"File encrypted."_s});
        ASSERT_TRUE(writeAll(support + u"/.library.json"_s, encodeDocumentProtectionRecord(store)));
        vault->refresh();
        ASSERT_GE(vault->library().history.size(), 300);
    }
    void TearDown() override { qunsetenv("VLMR_DP_KEYCHAIN_SERVICE"); }

    QTemporaryDir home;
    QString docs = home.filePath(u"docs"_s);
    QString support = home.filePath(u"support"_s);
    ScopedMemoryVolume volume{support, qint64(1) << 20};
    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
    std::unique_ptr<DocumentProtectionVault> vault =
        std::make_unique<DocumentProtectionVault>(support, home.filePath(u"legacy"_s), keychain);
    const QString password = u"correct horse"_s;
};

}  // namespace

// With room left for a journal but not for the library, the file is encrypted whole, and the run
// says that the library could not be saved (its journal stays, so that a restart still records
// the file); the next operation, once there is room, writes it. With no room even for the
// journal, nothing moves at all.
TEST_F(VaultSupportFullTest, ALibraryTheDiskCannotTakeIsSaidAndWrittenByTheNextOperation) {
    struct Case {
        const char* name;
        qint64 leave;  // bytes left free on the support folder's volume
        bool fileEncrypted;
    };
    for (const Case& c : {Case{"room for the journal only", 24 * 1024, true}, Case{"no room at all", 0, false}}) {
        SCOPED_TRACE(c.name);
        const QString plain = docs + u"/"_s + QString::fromUtf8(c.name) + u".pdf"_s;
        const QByteArray content = patternBytes(200000, 5);
        ASSERT_TRUE(writeAll(plain, content));
        const QString filler = support + u"/filler.bin"_s;
        ASSERT_TRUE(fillVolume(filler, c.leave));

        const auto run = vault->encrypt({plain}, password);
        ASSERT_TRUE(run.persistError.has_value());
        EXPECT_TRUE(run.persistError->contains(support + u"/.library.json"_s)) << run.persistError->toStdString();
        EXPECT_TRUE(run.message.endsWith(u"The library could not be saved: it will be at the next operation."_s))
            << run.message.toStdString();
        EXPECT_TRUE(run.failureLog.contains(*run.persistError));
        if (c.fileEncrypted) {
            EXPECT_EQ(run.succeeded, 1);
            EXPECT_FALSE(QFileInfo::exists(plain));
            EXPECT_TRUE(QFileInfo::exists(plain + u".vlmrcrypt"_s));
        } else {
            EXPECT_EQ(run.failed, 1);
            EXPECT_EQ(readAll(plain), content);
            EXPECT_FALSE(QFileInfo::exists(plain + u".vlmrcrypt"_s));
            EXPECT_TRUE(std::any_of(run.failureLog.cbegin(), run.failureLog.cend(), [&](const QString& line) {
                return line.contains(plain) && line.contains(u"No space left on the disk."_s);
            })) << run.failureLog.join(u" | "_s).toStdString();
        }
        EXPECT_EQ(QDir(support + u"/transactions"_s).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  !c.fileEncrypted);

        // Room again: the next operation writes the library, and a restart knows the file.
        ASSERT_TRUE(QFile::remove(filler));
        EXPECT_FALSE(vault->checkItemsOnDisk().persistError);
        DocumentProtectionVault restarted{support, home.filePath(u"legacy"_s), keychain};
        restarted.refresh();
        const auto& items = restarted.library().items;
        const bool known = std::any_of(items.cbegin(), items.cend(), [&](const DocumentProtectionItem& item) {
            return item.encryptedPath == plain + u".vlmrcrypt"_s;
        });
        EXPECT_EQ(known, c.fileEncrypted);
        EXPECT_TRUE(QDir(support + u"/transactions"_s).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
}
