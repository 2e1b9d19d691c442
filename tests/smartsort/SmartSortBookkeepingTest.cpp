/*
 * Exercises what is written down about folders that sorting has filled: the readable summary text,
 * the hidden index inside each folder, and the central registry in a separate store. Bookkeeping
 * tests run the update functions repeatedly on one temporary tree and read the results back
 * through SmartSortStorage, so later assertions build on earlier calls. The repair test moves
 * folders behind the registry's back and reconciles. The audit tests compare what a folder holds
 * now with the total its index recorded.
 */
#include "Velmoras/model/smartsort/SmartSortStorage.h"
#include "Velmoras/model/smartsort/SmartSortText.h"
#include "Velmoras/smartsort/engine/SmartSortAudit.h"
#include "Velmoras/smartsort/engine/SmartSortFolderBookkeeping.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using C = SmartSortFileCategory;

namespace {

// Empty parts are kept, so a trailing newline would add one empty last element and change the line
// counts checked below.
QStringList lines(const QString& text) { return text.split(u'\n'); }

TEST(AboutFile, LayoutSessionsAndHistory) {
    const QDateTime now = QDateTime::currentDateTime();
    // No earlier index is given, so this is session 1 and the total is just the 3 files passed in.
    // The fifth argument picks the language: true gives the French text here, false the English
    // text further down.
    const QString first = smartSortAboutFileText(C::documents, u"Factures"_s, 3, std::nullopt, true, now);
    const QStringList l = lines(first);
    ASSERT_EQ(l.size(), 23);
    EXPECT_EQ(smartSortCharacterCount(l[0]), 62);
    EXPECT_EQ(smartSortCharacterCount(l[1]), 61);
    EXPECT_TRUE(l[1].startsWith(u"║  Dossier géré par Velmora — Tri Intelligent"_s));
    EXPECT_TRUE(l[1].endsWith(u"║"_s));
    EXPECT_EQ(l[7], u"📂 Catégorie      : Documents"_s);
    EXPECT_EQ(l[11], u"📊 Fichiers total : 3 fichier(s) déplacé(s) ici"_s);
    EXPECT_EQ(l[12], u"🔄 Sessions de tri: 1"_s);
    EXPECT_EQ(smartSortCharacterCount(l[21]), 61);
    EXPECT_TRUE(l[22].startsWith(u"Velmora — "_s));
    EXPECT_FALSE(first.endsWith(u'\n'));

    // The earlier index already holds one session of 3 files. Passing it with 2 new files must
    // give 3 + 2 = 5 files and 2 sessions, and one history bullet for each session.
    const SmartSortFolderIndex index = SmartSortFolderIndex::recordingSession(std::nullopt, C::videos, u"Films"_s, u"/x/Films"_s, 3, {});
    const QString second = smartSortAboutFileText(C::videos, u"Films"_s, 2, index, false, now);
    EXPECT_TRUE(second.contains(u"📂 Category       : Videos\n"_s));
    EXPECT_TRUE(second.contains(u"📊 Total files    : 5 file(s) moved here\n"_s));
    EXPECT_TRUE(second.contains(u"🔄 Sort sessions  : 2\n"_s));
    EXPECT_TRUE(second.contains(u"\n\n        📋 Sort history :\n"_s));
    EXPECT_EQ(second.count(u"           • "_s), 2);
    // The newest session closes the text, with its own count of 2 rather than the running total of
    // 5. With a history the text ends in a newline, unlike the first-session text above.
    EXPECT_TRUE(second.endsWith(u" — 2 file(s)\n"_s));
}

TEST(FolderBookkeeping, IndexAndRegistryAcrossRuns) {
    test::FixtureTree tree;
    const QString folder = tree.makeDir(u"Docs/Factures"_s);
    const QString store = tree.path(u"store"_s);
    // Index and registry are written by separate calls, so both have to be made for each run or
    // their totals drift apart.
    smartSortUpdateFolderIndex(folder, C::documents, u"Factures"_s, 3, {u"/src"_s});
    smartSortRecordRegistryFolder(store, folder, C::documents, std::nullopt, u"Factures"_s, 3);
    auto index = SmartSortStorage::readFolderIndex(folder);
    ASSERT_TRUE(index);
    EXPECT_EQ(index->version, 1);
    EXPECT_EQ(index->createdBy, u"Velmoras"_s);
    // Both dates come from the same first session; a difference would mean the clock was read
    // twice.
    EXPECT_EQ(index->createdAt, index->lastUpdatedAt);
    EXPECT_EQ(index->history.size(), 1);
    // The second run adds to the stored index instead of replacing it: 3 + 2 = 5 files, with one
    // more history entry.
    smartSortUpdateFolderIndex(folder, C::documents, u"Factures"_s, 2, {u"/src"_s});
    smartSortRecordRegistryFolder(store, folder, C::documents, std::nullopt, u"Factures"_s, 2);
    index = SmartSortStorage::readFolderIndex(folder);
    EXPECT_EQ(index->totalFilesMoved, 5);
    EXPECT_EQ(index->history.size(), 2);
    auto registry = SmartSortStorage(store).loadRegistry();
    ASSERT_TRUE(registry);
    // The same path text finds the existing entry, so two runs leave one folder whose total has
    // grown, not two folders.
    ASSERT_EQ(registry->folders.size(), 1);
    EXPECT_EQ(registry->folders[0].totalFilesMoved, 5);
    EXPECT_FALSE(registry->folders[0].semanticPrediction);
    // Exact path text: a trailing slash is another entry.
    smartSortRecordRegistryFolder(store, folder + u'/', C::documents, std::nullopt, u"Factures"_s, 1);
    EXPECT_EQ(SmartSortStorage(store).loadRegistry()->folders.size(), 2);
    // Removal matches on exact text too: the entry with the slash goes and the one without it
    // stays.
    smartSortRemoveRegistryFolder(store, folder + u'/');
    EXPECT_EQ(SmartSortStorage(store).loadRegistry()->folders.size(), 1);

    // An index that does not decode is kept aside and replaced by a new one.
    tree.writeFile(u"Docs/Factures/.velora-ignored"_s);
    // Valid JSON, but with nothing beyond a version and a creation date, so it cannot be decoded
    // as a folder index.
    tree.writeFile(u"Docs/Factures/.velmora-index.json"_s, "{\"version\": 1, \"createdAt\": \"2024-01-01T00:00:00.5Z\"}");
    smartSortUpdateFolderIndex(folder, C::documents, u"Factures"_s, 4, {});
    index = SmartSortStorage::readFolderIndex(folder);
    ASSERT_TRUE(index);
    // One entry shows that the history restarted: the two sessions recorded earlier are not
    // carried into the new index.
    EXPECT_EQ(index->history.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(folder + u"/.velmora-index.json.corrupt"_s));
    // A registry that does not decode: recording keeps it aside; removing leaves it alone.
    tree.writeFile(u"store/registry.json"_s, "not json");
    // Removal has to be tried before recording, because recording moves the unreadable file away
    // and there would be nothing left to check.
    smartSortRemoveRegistryFolder(store, folder);
    EXPECT_EQ(tree.read(u"store/registry.json"_s), "not json");
    smartSortRecordRegistryFolder(store, folder, C::documents, std::nullopt, u"Factures"_s, 1);
    EXPECT_EQ(SmartSortStorage(store).loadRegistry()->folders.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(store + u"/registry.json.corrupt"_s));
}

TEST(RegistryRepair, FindsMovedFoldersByNameCategoryAndCreation) {
    test::FixtureTree tree;
    // The home layout is rooted inside the fixture tree, where the folders to be found again are
    // created.
    const HomeFolderPaths folders = HomeFolders::resolve(HomeFolderLayout::macOS, tree.path(u"home"_s));
    const QString store = tree.path(u"store"_s);
    // Creates a folder and records it in both places, as one sorting run would. The order of the
    // calls below fixes the registry positions checked later: 0 is the moved folder, 1 the renamed
    // one, 2 the one that stays.
    const auto organise = [&](const QString& relative, const QString& name) {
        const QString folder = tree.makeDir(relative);
        // One timestamp serves both records. Repair recognises a folder by its creation date as
        // well as its name and category, so two clock readings could make the pair disagree.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        smartSortUpdateFolderIndex(folder, C::documents, name, 1, {}, now);
        smartSortRecordRegistryFolder(store, folder, C::documents, std::nullopt, name, 1, now);
        return folder;
    };
    const QString moved = organise(u"home/Documents/Factures"_s, u"Factures"_s);
    const QString renamed = organise(u"home/Documents/Devis"_s, u"Devis"_s);
    const QString staying = organise(u"home/Documents/Reçus"_s, u"Reçus"_s);
    // QDir::rename does not create missing parents, so when the first attempt fails the target's
    // parent is made and the move is tried again.
    ASSERT_TRUE(QDir().rename(moved, tree.path(u"home/Downloads/old/Factures"_s)) || (QDir().mkpath(tree.path(u"home/Downloads/old"_s)) &&
                QDir().rename(moved, tree.path(u"home/Downloads/old/Factures"_s))));
    QDir().mkpath(tree.path(u"home/Documents/x"_s));
    // This folder changes both place and name, so the name in its registry entry no longer matches
    // the one on disk.
    ASSERT_TRUE(QDir().rename(renamed, tree.path(u"home/Documents/x/Devis 2"_s)));
    // An index that names another path is pointed back at the registered one.
    auto index = SmartSortStorage::readFolderIndex(staying);
    index->folderPath = u"/elsewhere"_s;
    SmartSortStorage::writeFolderIndex(staying, *index);
    // A folder of the same name and category made by someone else is not taken.
    const QString decoy = tree.makeDir(u"home/Desktop/Factures"_s);
    // Name and category equal those of the moved folder; the 2020 creation date is what tells the
    // two apart.
    SmartSortStorage::writeFolderIndex(decoy, SmartSortFolderIndex::recordingSession(std::nullopt, C::documents, u"Factures"_s,
                                                                                     decoy, 1, {}, QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC)));

    EXPECT_TRUE(smartSortReconcileRegistry(store, {}, folders));
    const auto registry = SmartSortStorage(store).loadRegistry();
    ASSERT_TRUE(registry);
    // The registry entry and the index inside the moved folder must both receive the new path, or
    // the next lookup would find them contradicting each other.
    EXPECT_EQ(registry->folders[0].folderPath, tree.path(u"home/Downloads/old/Factures"_s));
    EXPECT_EQ(SmartSortStorage::readFolderIndex(tree.path(u"home/Downloads/old/Factures"_s))->folderPath,
              tree.path(u"home/Downloads/old/Factures"_s));
    // The entry keeps its old path although no folder is there any more; it is neither dropped nor
    // guessed.
    EXPECT_EQ(registry->folders[1].folderPath, renamed);  // a new name is not found
    EXPECT_EQ(SmartSortStorage::readFolderIndex(staying)->folderPath, staying);
}

// One row of the audit table. The file count and byte total describe the whole folder as the audit
// sees it, index file included, so the test writes one file fewer when there is an index.
struct AuditCase {
    const char* name;
    int files;
    std::optional<qint64> moved;  // the index's total, none: no index
    qint64 bytes;                 // total size of the files
    std::optional<double> ratio;
    std::optional<qint64> growth;
    bool attention;
};

class AuditCases : public testing::TestWithParam<AuditCase> {};

TEST_P(AuditCases, GrowthAndAttention) {
    const AuditCase& c = GetParam();
    test::FixtureTree tree;
    const QString folder = tree.makeDir(u"dest/Sub"_s);
    int files = c.files;
    qint64 bytes = c.bytes;
    if (c.moved) {
        SmartSortStorage::writeFolderIndex(folder, SmartSortFolderIndex::recordingSession(std::nullopt, C::documents, u"Sub"_s, folder,
                                                                                          *c.moved, {}));
        // The index takes up part of the expected size and count. Its length depends on the path
        // written into it, so it is measured rather than assumed.
        bytes -= QFileInfo(folder + u"/.velmora-index.json"_s).size();
        --files;
    }
    for (int i = 0; i < files; ++i) {
        // The last file absorbs the remainder of the division so that the sum is exact. If the
        // index took 500 bytes of 1,400,000, 13 files would share 1,399,500: twelve of 107,653
        // bytes and a last one of 107,664.
        const qint64 size = i == files - 1 ? bytes - (bytes / files) * (files - 1) : bytes / files;
        tree.writeFile(u"dest/Sub/f"_s + QString::number(i), QByteArray(size, 'x'));
    }
    // Neither addition may show up in the result: files in deeper levels are not counted, and a
    // subfolder holding nothing but folders gets no row.
    tree.writeFile(u"dest/Sub/deeper/ignored.bin"_s, "x");
    tree.makeDir(u"dest/OnlyFolders/inner"_s);
    const auto rows = smartSortAuditSubfolders({tree.path(u"dest"_s)});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].fileCount, c.files);
    EXPECT_EQ(rows[0].currentSizeBytes, c.bytes);
    // The comparison is exact. (14 - 10) / 10 rounds to the same double as 0.4, while 14.0 / 10 -
    // 1 would not.
    EXPECT_EQ(rows[0].growthRatio, c.ratio);
    EXPECT_EQ(rows[0].growthBytes, c.growth);
    EXPECT_EQ(smartSortAuditNeedsAttention(rows[0]), c.attention);
}

// Growth in bytes is the extra file count times the average size: 14 files against 10 recorded
// gives 4 × 100,000 = 400,000. A ratio of 0.4 passes and 0.6 is flagged. Without an index there is
// no growth to compute and the file count decides: 300 passes, 301 is flagged.
INSTANTIATE_TEST_SUITE_P(
    Table, AuditCases,
    testing::Values(AuditCase{"GrewLittle", 14, 10, 1400000, 0.4, 400000, false},
                    AuditCase{"GrewByMoreThanHalf", 16, 10, 1600000, 0.6, 600000, true},
                    AuditCase{"NoIndex300Files", 300, std::nullopt, 300, std::nullopt, std::nullopt, false},
                    AuditCase{"NoIndex301Files", 301, std::nullopt, 301, std::nullopt, std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Audit, AttentionThresholdsAndOrder) {
    SubfolderAuditResult row;
    // Only the growth in bytes is set, so it decides alone. The limit is 200 × 1024 × 1024 and is
    // exclusive: the exact value passes, one byte more is flagged.
    row.growthBytes = 209715200;
    EXPECT_FALSE(smartSortAuditNeedsAttention(row));
    row.growthBytes = 209715201;
    EXPECT_TRUE(smartSortAuditNeedsAttention(row));
    EXPECT_TRUE(smartSortAuditSubfolders({}).isEmpty());
}

}  // namespace
