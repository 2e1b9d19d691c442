// What the vault model clears or keeps as one command follows another: leaving the tab, name
// conflicts, the selection after the runs, the queue and the add dialogs' choices.
#include "Velmoras/vault/DocumentProtectionModel.h"

#include "Velmoras/vault/engine/DocumentProtectionLibraryStore.h"
#include "Velmoras/vault/engine/DocumentProtectionVault.h"
#include "tests/support/ManualDelayScheduler.h"
#include "tests/vault/VaultTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

namespace {

// Starts each test with a configured, unlocked vault and no pending recovery key. The helpers
// chain commands and wait after each, so a test can build up a state, such as an encrypted file
// with a name conflict, and then look at what the next command does to it.
class ModelTransientTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("VLMR_DP_KEYCHAIN_SERVICE", "vault.transient.test");
        QDir().mkpath(docs);
        model.setVault(makeVault());
        model.setDelayScheduler(clock);
        model.setOperationNotifier([](DocumentProtectionOperationKind, const QString&, bool, bool) {});
        // Records the paths instead of opening a file manager, so a test can check which ones were
        // shown and in what order.
        model.setRevealInFinder([this](const QString& path) { revealed.append(path); });
        model.setupDocumentProtection(password, password);
        settle();
        model.takeDocumentProtectionPendingRecoveryKey();
        ASSERT_TRUE(model.documentProtectionUnlocked());
    }
    void TearDown() override { qunsetenv("VLMR_DP_KEYCHAIN_SERVICE"); }

    // Each call gives a new vault object over the same folders and the same keychain. Only what
    // was stored there carries over, which is how a test plays a new session.
    std::shared_ptr<DocumentProtectionVault> makeVault() {
        return std::make_shared<DocumentProtectionVault>(home.filePath(u"support"_s), home.filePath(u"legacy"_s), keychain);
    }
    void settle() { ASSERT_TRUE(waitUntilIdle(model)); }
    // Writes a file into the docs folder and returns its path, the spelling that the queue and
    // conflict checks compare with.
    QString plain(const QString& name, const QByteArray& bytes = "content") {
        const QString path = docs + u'/' + name;
        writeAll(path, bytes);
        return path;
    }
    // Encrypts the files through the model; the ids of their items, in the order given.
    QStringList encrypt(const QStringList& paths) {
        model.setDocumentProtectionPendingPaths(paths);
        model.encryptDocumentProtectionPendingItems(password);
        settle();
        QStringList ids;
        // An item is found by its encrypted path, the plain path with the suffix added. A file
        // that was not encrypted gives an empty id, so the positions still match those of the
        // paths.
        for (const QString& path : paths) ids.append(idOf(path + u".vlmrcrypt"_s));
        return ids;
    }
    QString idOf(const QString& path) const {
        for (const QVariant& row : model.documentProtectionItems())
            if (row.toMap().value(u"encryptedPath"_s).toString() == path) return row.toMap().value(u"id"_s).toString();
        return {};
    }
    // A decryption that meets a file already at the plain name: one conflict, nothing decrypted.
    void makeConflict(const QString& id, const QString& plainPath) {
        // Encryption has removed the plain file, so writing it again puts an obstacle at the very
        // name the decryption needs.
        writeAll(plainPath, "in the way");
        model.setDocumentProtectionSelectedItemIDTexts({id});
        model.decryptSelectedDocumentProtectionItems(password);
        settle();
        ASSERT_EQ(model.documentProtectionConflicts().size(), 1);
    }
    // Keeps the order in which the model lists the conflicts, since tests compare the whole list.
    QStringList conflictTargets() const {
        QStringList out;
        for (const QVariant& row : model.documentProtectionConflicts()) out.append(row.toMap().value(u"targetPath"_s).toString());
        return out;
    }

    const QString password = u"pass word 1"_s;
    QTemporaryDir home;
    QString docs = home.filePath(u"docs"_s);
    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
    std::shared_ptr<test::ManualDelayScheduler> clock = std::make_shared<test::ManualDelayScheduler>();
    QStringList revealed;
    // Declared last and so destroyed first, while the list that its reveal callback appends to
    // still exists.
    DocumentProtectionModel model{FeatureContext{[](const QString&, bool) {}, {}, nullptr}};
};

}  // namespace

TEST_F(ModelTransientTest, LeavingTheTabWhenIdleClearsWhatTheUserWasDoingButNotTheLibrary) {
    const QString a = plain(u"a.txt"_s);
    const QStringList ids = encrypt({a});
    makeConflict(ids[0], a);
    encrypt({plain(u"b.txt"_s)});  // a finished operation on the card; the conflict stays
    ASSERT_EQ(conflictTargets(), QStringList{a});
    // From here each kind of passing state gets a value: selection, queue, error and operation,
    // next to the conflict made above. Otherwise the empty checks after the reset would prove
    // nothing.
    model.setDocumentProtectionSelectedItemIDTexts({ids[0]});
    model.setDocumentProtectionPendingPaths({plain(u"c.txt"_s)});
    model.setDocumentProtectionLastError(u"Some failure."_s);
    ASSERT_FALSE(model.documentProtectionOperation().isEmpty());
    // Copied just before the reset, so any row it dropped or changed would show up in the
    // comparison.
    const QVariantList items = model.documentProtectionItems();
    const QVariantList history = model.documentProtectionHistory();

    model.resetDocumentProtectionTransientState();
    EXPECT_TRUE(model.documentProtectionSelectedItemIDTexts().isEmpty());
    EXPECT_TRUE(model.documentProtectionConflicts().isEmpty());
    EXPECT_TRUE(model.documentProtectionPendingPaths().isEmpty());
    EXPECT_TRUE(model.documentProtectionLastError().isEmpty());
    EXPECT_TRUE(model.documentProtectionOperation().isEmpty());
    EXPECT_TRUE(model.documentProtectionMenuBarOperationSnapshot().isEmpty());
    EXPECT_EQ(model.documentProtectionItems(), items);
    EXPECT_EQ(model.documentProtectionHistory(), history);
    EXPECT_TRUE(model.documentProtectionUnlocked());
}

TEST_F(ModelTransientTest, LeavingTheTabDuringARunKeepsQueueSelectionConflictsAndOperation) {
    const QString a = plain(u"a.txt"_s);
    const QStringList ids = encrypt({a});
    makeConflict(ids[0], a);
    model.setDocumentProtectionSelectedItemIDTexts({ids[0]});
    QStringList queue;
    // Twenty files of 200,000 bytes keep the run going long enough for the reset to meet a busy
    // model.
    for (int i = 0; i < 20; ++i) queue.append(plain(u"f"_s + QString::number(i), patternBytes(200000, quint32(i))));
    model.setDocumentProtectionPendingPaths(queue);
    model.encryptDocumentProtectionPendingItems(password);
    ASSERT_TRUE(model.documentProtectionBusy());

    // The same call as in the idle case, but a run still depends on this state, so the queue,
    // selection, conflicts and operation must all survive it.
    model.resetDocumentProtectionTransientState();
    EXPECT_EQ(model.documentProtectionPendingPaths(), queue);
    EXPECT_EQ(model.documentProtectionSelectedItemIDTexts(), StringSet{ids[0]});
    EXPECT_EQ(conflictTargets(), QStringList{a});
    EXPECT_FALSE(model.documentProtectionOperation().isEmpty());
    // Conflicts can be dismissed while the run goes on.
    model.dismissDocumentProtectionConflicts(false);
    EXPECT_TRUE(model.documentProtectionConflicts().isEmpty());
    // Lets the run finish before the fixture takes down the vault and its temporary folder.
    settle();
}

TEST_F(ModelTransientTest, ConflictsStayUntilDismissedOrReplacedByANewDecryption) {
    const QString a = plain(u"a.txt"_s), b = plain(u"b.txt"_s), c = plain(u"c.txt"_s);
    const QStringList ids = encrypt({a, b, c});
    makeConflict(ids[0], a);

    // Other commands leave them listed: an unlock, a refresh, a decryption without a clash.
    model.unlockDocumentProtection(password);
    settle();
    model.refreshDocumentProtectionLibrary();
    settle();
    // Nothing stands at the plain name of b, so this decryption succeeds and adds no conflict. The
    // one for a must remain, although it came from an earlier run.
    model.setDocumentProtectionSelectedItemIDTexts({ids[1]});
    model.decryptSelectedDocumentProtectionItems(password);
    settle();
    ASSERT_EQ(readAll(b), QByteArray("content"));
    EXPECT_EQ(conflictTargets(), QStringList{a});

    // A decryption that meets new clashes replaces the list.
    writeAll(c, "in the way too");
    // The old file still blocks a, and c is now blocked too. The list becomes a and c; were new
    // clashes appended to the old list, a would appear twice.
    model.setDocumentProtectionSelectedItemIDTexts({ids[0], ids[2]});
    model.decryptSelectedDocumentProtectionItems(password);
    settle();
    EXPECT_EQ(conflictTargets(), (QStringList{a, c}));

    // Dismissed with the file manager: every target shown in order, even one gone meanwhile.
    QFile::remove(c);
    model.dismissDocumentProtectionConflicts(true);
    EXPECT_EQ(revealed, (QStringList{a, c}));
    EXPECT_TRUE(model.documentProtectionConflicts().isEmpty());
    // The first dismissal emptied the list, so the count of revealed paths stays at 2.
    model.dismissDocumentProtectionConflicts(true);  // nothing left: nothing shown
    EXPECT_EQ(revealed.size(), 2);
}

TEST_F(ModelTransientTest, AnEncryptionEmptiesTheSelectionADecryptionDeselectsWhatItDecrypted) {
    const QString a = plain(u"a.txt"_s);
    const QStringList ids = encrypt({a});
    // A well-formed id that belongs to no item, written in upper case without braces. It shows
    // that a decryption takes out of the selection only the ids it decrypted and does not clear
    // the rest.
    const QString unknown = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    model.setDocumentProtectionSelectedItemIDTexts({ids[0], unknown});
    model.decryptSelectedDocumentProtectionItems(password);
    settle();
    ASSERT_EQ(readAll(a), QByteArray("content"));
    EXPECT_EQ(model.documentProtectionSelectedItemIDTexts(), StringSet{unknown});

    model.setDocumentProtectionSelectedItemIDTexts({ids[0]});
    model.setDocumentProtectionPendingPaths({plain(u"b.txt"_s)});
    model.encryptDocumentProtectionPendingItems(password);
    settle();
    // An encryption that ran clears the whole selection, even though the selected id had nothing
    // to do with the file it encrypted.
    EXPECT_TRUE(model.documentProtectionSelectedItemIDTexts().isEmpty());

    // A refused run leaves the selection alone.
    model.setDocumentProtectionSelectedItemIDTexts({ids[0]});
    // Both the missing file and the wrong password stand against this run. The selection must come
    // through it, unlike after the successful encryption above.
    model.setDocumentProtectionPendingPaths({docs + u"/missing.txt"_s});
    model.encryptDocumentProtectionPendingItems(u"wrong password"_s);
    settle();
    EXPECT_EQ(model.documentProtectionSelectedItemIDTexts(), StringSet{ids[0]});
}

TEST_F(ModelTransientTest, TheQueueKeepsOneEntryPerSpellingOfAPath) {
    const QString q = QDir::homePath() + u"/q.txt"_s;
    // Three spellings, one entry: the first has a tilde, a double slash and a trailing space, and
    // cleans up to the same path as q. The last is blank and is dropped.
    model.enqueueDocumentProtectionPendingPaths({u"~//q.txt "_s, q, u"  "_s});
    EXPECT_EQ(model.documentProtectionPendingPaths(), QStringList{q});
    // Letter case counts in the queue itself.
    model.enqueueDocumentProtectionPendingPaths({QDir::homePath() + u"/Q.txt"_s});
    EXPECT_EQ(model.documentProtectionPendingPaths(), (QStringList{q, QDir::homePath() + u"/Q.txt"_s}));
    // Removal cleans its argument in the same way, so the tilde spelling finds the entry stored
    // under the full path. It also respects case: q.txt stays.
    model.removeDocumentProtectionPendingPath(u"~//Q.txt"_s);
    EXPECT_EQ(model.documentProtectionPendingPaths(), QStringList{q});
}

TEST_F(ModelTransientTest, TheAddDialogsLeaveOutWhatIsQueuedOrInTheLibraryWhateverItsCase) {
    const QString tracked = plain(u"tracked.txt"_s);
    encrypt({tracked});
    // File.txt and file.txt differ only in case. On a file system that ignores case both names
    // lead to one file, which must not be queued twice.
    const QString upper = plain(u"File.txt"_s), lower = plain(u"file.txt"_s), other = plain(u"other.txt"_s);
    model.setDocumentProtectionPendingPaths({upper});
    // Three candidates: file.txt is left out because File.txt is queued, other.txt is new and goes
    // in with its double slash cleaned, and the last one matches the tracked item's encrypted path
    // apart from the case of its suffix.
    model.addDocumentProtectionPaths({lower, docs + u"//other.txt"_s, tracked + u".VLMRCRYPT"_s});
    settle();
    EXPECT_EQ(model.documentProtectionPendingPaths(), (QStringList{upper, other}));
    // Adding paths only fills the queue; the library still holds just the tracked file.
    EXPECT_EQ(model.documentProtectionItems().size(), 1);
}

TEST_F(ModelTransientTest, AFirstCommandOfANewSessionReadsTheLibraryBeforeWritingIt) {
    const QString a = plain(u"a.txt"_s);
    encrypt({a});
    // A new vault object over the same folder, never refreshed: its first run must not replace
    // the library file with only what it encrypted itself.
    model.setVault(makeVault());
    const QString b = plain(u"b.txt"_s);
    encrypt({b});
    // A third vault object reads the library back from disk, so the check sees what was really
    // written and not what the second vault holds in memory. Had the second one skipped reading
    // first, only b would be listed.
    auto reread = makeVault();
    reread->refresh();
    QStringList paths;
    for (const auto& item : reread->library().items) paths.append(item.encryptedPath);
    EXPECT_EQ(paths, (QStringList{a + u".vlmrcrypt"_s, b + u".vlmrcrypt"_s}));
}

// Uses no fixture, because the vault must stay unconfigured here; the test therefore sets and
// clears the keychain service variable itself.
TEST(DocumentProtectionModelStateTest, AWebRecoveryRecordWithoutAConfiguredVaultCountsForNothing) {
    qputenv("VLMR_DP_KEYCHAIN_SERVICE", "vault.state.test");
    QTemporaryDir home;
    const QString support = home.filePath(u"support"_s);
    DocumentProtectionLibraryStore store(support, home.filePath(u"legacy"_s));
    DocumentProtectionWebRecoveryState record;
    // The record is complete, with dates and three questions, so it can be ignored only because no
    // vault is configured.
    record.configuredAt = record.syncedAt = QDateTime::currentDateTimeUtc();
    record.questionIDs = {u"first_pet"_s, u"first_school"_s, u"childhood_street"_s};
    ASSERT_FALSE(store.saveWebRecoveryState(record).has_value());

    DocumentProtectionModel model{FeatureContext{[](const QString&, bool) {}, {}, nullptr}};
    model.setVault(std::make_shared<DocumentProtectionVault>(support, home.filePath(u"legacy"_s), std::make_shared<MemoryKeychain>()));
    // Starts without a value, so a callback that never ran can be told apart from one that
    // reported false.
    std::optional<bool> configured;
    model.refreshDocumentProtectionOnTabEntry([&](bool value) { configured = value; });
    ASSERT_TRUE(waitUntilIdle(model));
    EXPECT_EQ(configured, std::optional<bool>(false));
    EXPECT_FALSE(model.documentProtectionWebRecoveryConfigured());
    // The stored questions must not reach the model either, not just the configured flag.
    EXPECT_TRUE(model.documentProtectionWebRecoveryQuestionIDs.isEmpty());
    qunsetenv("VLMR_DP_KEYCHAIN_SERVICE");
}
