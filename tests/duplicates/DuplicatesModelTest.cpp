#include "tests/duplicates/DuplicatesModelTestSupport.h"
#include "tests/support/FakeTrash.h"
#include "tests/support/ReusedInodes.h"
#include "tests/support/TestEnvironment.h"

#include "Velmoras/duplicates/engine/DuplicateFolderBookmark.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::HomeTree;
using velmoras::test::LogLine;
using velmoras::test::ModelHarness;

namespace {

QByteArray content(int size, char seed) {
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i) data[i] = char(seed + i * 7);
    return data;
}

QVariantMap storedGrants() {
    return SettingsStore::standard().dictionaryValue(duplicateFolderBookmarksDefaultsKey).value_or(QVariantMap());
}

bool logged(const ModelHarness& h, const QString& text, bool isError) {
    const std::vector<LogLine> lines = h.log();
    return std::find(lines.begin(), lines.end(), LogLine{text, isError}) != lines.end();
}

int count(const ModelHarness& h, const QString& text) {
    const std::vector<LogLine> lines = h.log();
    return int(std::count_if(lines.begin(), lines.end(), [&text](const LogLine& l) { return l.text == text; }));
}

// --- Folder grants -----------------------------------------------------------------------------

TEST(DuplicateGrantsTest, EmptyStoreResolvesToNothingAndWritesItBack) {
    ModelHarness h;
    h.model->loadDuplicateFolderBookmarks();
    h.model->refreshDuplicateAuthorizedFolders();
    EXPECT_TRUE(h.model->duplicateAuthorizedUserFolders().isEmpty());
    ASSERT_TRUE(SettingsStore::standard().contains(duplicateFolderBookmarksDefaultsKey));
    EXPECT_TRUE(storedGrants().isEmpty());
    EXPECT_TRUE(h.log().empty());
}

TEST(DuplicateGrantsTest, GrantStoresNormalisedFoldersCountsAndSortsNamesIgnoringCase) {
    ModelHarness h;
    HomeTree tree;
    QDir().mkpath(tree.path(u"a/Pictures"_s));
    QDir().mkpath(tree.path(u"a/music"_s));
    QDir().mkpath(tree.path(u"b/music"_s));
    h.model->grantDuplicateUserFolders({tree.path(u"a//Pictures/"_s) + u"  "_s, tree.path(u"a/music"_s), tree.path(u"b/music"_s),
                                        tree.path(u"gone"_s)});
    EXPECT_TRUE(logged(h, u"User-folder access saved (3)."_s, false));
    EXPECT_EQ(storedGrants().size(), 3);
    EXPECT_TRUE(storedGrants().contains(tree.path(u"a/Pictures"_s)));
    // Names, not paths, in path order without regard to case: a/music, a/Pictures, b/music.
    EXPECT_EQ(h.model->duplicateAuthorizedUserFolders(), (QStringList{u"music"_s, u"Pictures"_s, u"music"_s}));
    EXPECT_EQ(h.log().size(), 1u);  // nothing for the folder that vanished

    // Granting one again replaces it and counts it again.
    h.clearLog();
    h.model->grantDuplicateUserFolders({tree.path(u"a/music"_s)});
    EXPECT_TRUE(logged(h, u"User-folder access saved (1)."_s, false));
    EXPECT_EQ(storedGrants().size(), 3);

    h.clearLog();
    h.model->grantDuplicateUserFolders({tree.path(u"nothing-here"_s)});
    EXPECT_TRUE(logged(h, u"No user folder saved."_s, true));
}

TEST(DuplicateGrantsTest, ResolutionDropsGoneFoldersSilentlyRenewsStaleOnesAndLogsUnreadableOnes) {
    ModelHarness h;
    HomeTree tree;
    const QString kept = tree.path(u"kept"_s);
    const QString gone = tree.path(u"gone"_s);
    const QString replaced = tree.path(u"replaced"_s);
    for (const QString& p : {kept, gone, replaced, tree.path(u"stand-in"_s)}) QDir().mkpath(p);
    h.model->grantDuplicateUserFolders({kept, gone, replaced});
    const QByteArray oldReplaced = h.model->duplicateFolderBookmarks.value(replaced);
    QDir(gone).removeRecursively();
    // Another folder (made before, so another inode) now stands at the granted path.
    QDir(replaced).removeRecursively();
    ASSERT_TRUE(QDir().rename(tree.path(u"stand-in"_s), replaced));
    h.model->duplicateFolderBookmarks.insert(tree.path(u"junk"_s), QByteArray("not a grant"));
    h.clearLog();

    const QStringList folders = h.model->resolveDuplicateFolderBookmarks();
    EXPECT_EQ(folders, (QStringList{kept, replaced}));
    const std::vector<LogLine> lines = h.log();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].isError);
    EXPECT_TRUE(lines[0].text.startsWith(u"Ignored invalid bookmark ("_s + tree.path(u"junk"_s) + u"): "_s))
        << lines[0].text.toStdString();
    EXPECT_FALSE(storedGrants().contains(gone));
    EXPECT_FALSE(storedGrants().contains(tree.path(u"junk"_s)));
    const QByteArray renewed = h.model->duplicateFolderBookmarks.value(replaced);
    EXPECT_NE(renewed, oldReplaced);
    ASSERT_TRUE(DuplicateFolderBookmark::resolve(renewed).ok());
    EXPECT_FALSE(DuplicateFolderBookmark::resolve(renewed).value().stale);
    EXPECT_EQ(storedGrants().value(replaced).toByteArray(), renewed);
}

TEST(DuplicateGrantsTest, AGrantWithAnEmptySavedPathFallsBackToItsKey) {
    ModelHarness h;
    HomeTree tree;
    const QString folder = tree.path(u"docs"_s);
    QDir().mkpath(folder);
    h.model->duplicateFolderBookmarks.insert(folder, QByteArray(R"({"path":"","device":"1","inode":"1"})"));
    EXPECT_EQ(h.model->resolveDuplicateFolderBookmarks(), QStringList{folder});
}

TEST(DuplicateGrantsTest, LoadingIgnoresAStoreHoldingAnythingButData) {
    ModelHarness h;
    SettingsStore::standard().setDictionary(duplicateFolderBookmarksDefaultsKey,
                                            {{u"/a"_s, QByteArray("x")}, {u"/b"_s, u"text"_s}});
    h.model->loadDuplicateFolderBookmarks();
    EXPECT_TRUE(h.model->duplicateFolderBookmarks.isEmpty());
}

// --- Keepers and removal -------------------------------------------------------------------------

void setTime(const QString& path, qint64 secs) {
    struct timespec times[2] = {{secs, 0}, {secs, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// A scan of fixture user folders in the test home with the real engine.
class DuplicateRemovalTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = QDir::homePath();
        docs = home + u"/Documents/set"_s;
        pics = home + u"/Pictures/set"_s;
        QDir().mkpath(docs);
        QDir().mkpath(pics);
        h.model->setDuplicateScanMode(DuplicateScanMode::fast);
        h.model->setDuplicateLocationFilter(DuplicateLocationFilter::userDocuments);
    }
    void TearDown() override {
        QDir(home + u"/Documents"_s).removeRecursively();
        QDir(home + u"/Pictures"_s).removeRecursively();
    }
    QString write(const QString& path, const QByteArray& data, qint64 secs) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
        f.close();
        setTime(path, secs);
        return path;
    }
    void scan() {
        h.model->startDuplicateScan();
        ASSERT_TRUE(h.waitIdle());
        h.clearLog();
    }

    ModelHarness h;
    QString home, docs, pics;
};

TEST_F(DuplicateRemovalTest, AScanOfTheUserFoldersGivesNamedGroupsAndTheRemovalKeepsOneCopy) {
    const QByteArray report = content(6000, 'r');
    const QByteArray photo = content(3000, 'p');
    const QString reportNew = write(docs + u"/report.pdf"_s, report, 2000);
    const QString reportOld = write(pics + u"/report-copy.pdf"_s, report, 1000);
    const QString photoA = write(pics + u"/a.jpg"_s, photo, 1500);
    const QString photoB = write(docs + u"/b.jpg"_s, photo, 1500);
    write(docs + u"/unique.txt"_s, content(6000, 'u'), 1000);
    scan();

    ASSERT_EQ(h.model->duplicateGroups().size(), 2);
    const DuplicateGroup first = h.model->duplicateGroups()[0];
    EXPECT_EQ(first.hash, test::sha256Of(report));
    EXPECT_EQ(first.id(), test::sha256Of(report) + u":6000"_s);
    EXPECT_EQ(first.items[0].path, reportNew);  // newest first
    const DuplicateGroup second = h.model->duplicateGroups()[1];
    EXPECT_EQ(second.items[0].path, photoB);  // same date: the smaller path
    EXPECT_EQ(h.model->duplicateKeeperPath(first), reportNew);
    EXPECT_EQ(h.model->duplicateReclaimableBytes(), 9000);

    h.model->setDuplicateKeeper(second.id(), photoA);
    h.model->setDuplicateKeeper(second.id(), u"/not/in/group"_s);
    h.model->setDuplicateKeeper(u"nope:1"_s, photoB);
    EXPECT_EQ(h.model->duplicateKeeperPath(second), photoA);

    ASSERT_TRUE(h.remove());
    EXPECT_EQ(h.trashed(), (QStringList{reportOld, photoB}));
    EXPECT_TRUE(QFileInfo::exists(reportNew));
    EXPECT_TRUE(QFileInfo::exists(photoA));
    EXPECT_FALSE(QFileInfo::exists(reportOld));
    EXPECT_TRUE(h.model->duplicateGroups().isEmpty());
    EXPECT_TRUE(h.model->duplicateKeepers().isEmpty());
    EXPECT_EQ(h.diskRefreshes(), 1);
    EXPECT_TRUE(logged(h, u"Duplicate deletion: 2 moved to the Trash, 0 failed, 0 protected."_s, false));
    EXPECT_TRUE(logged(h, u"Estimated reclaimed space: 9 KB."_s, false));
}

TEST_F(DuplicateRemovalTest, AHardLinkedPairStaysListedButItsInodeCountsOnce) {
    const QByteArray data = content(4000, 'h');
    const QString original = write(docs + u"/original.bin"_s, data, 3000);
    const QString link = docs + u"/link.bin"_s;
    ASSERT_EQ(::link(QFile::encodeName(original).constData(), QFile::encodeName(link).constData()), 0);
    const QString copy = write(pics + u"/copy.bin"_s, data, 1000);
    scan();

    // The two links are one file on the disk, yet both stay listed: they are duplicates.
    ASSERT_EQ(h.model->duplicateGroups().size(), 1);
    const DuplicateGroup group = h.model->duplicateGroups()[0];
    ASSERT_EQ(group.items.size(), 3);
    const QString kept = *h.model->duplicateKeeperPath(group);
    ASSERT_TRUE(kept == original || kept == link);
    // Removing the other link frees nothing; only the copy's 4000 bytes come back.
    EXPECT_EQ(h.model->duplicateFilesToDeleteCount(), 2);
    EXPECT_EQ(h.model->duplicateReclaimableBytes(), 4000);
    EXPECT_EQ(h.model->duplicateLinkedFilesToDeleteCount(), 1);
    EXPECT_EQ(h.model->duplicateGroupReclaimableBytes(group), 4000);

    // Keeping the copy instead: both links go, and their one inode is counted once.
    h.model->setDuplicateKeeper(group.id(), copy);
    EXPECT_EQ(h.model->duplicateReclaimableBytes(), 4000);
    EXPECT_EQ(h.model->duplicateLinkedFilesToDeleteCount(), 1);

    h.model->setDuplicateKeeper(group.id(), kept);
    ASSERT_TRUE(h.remove());
    EXPECT_EQ(h.trashed().size(), 2);
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_TRUE(logged(h, u"Duplicate deletion: 2 moved to the Trash, 0 failed, 0 protected."_s, false));
    EXPECT_TRUE(logged(h, u"Estimated reclaimed space: 4 KB."_s, false));
    // The empty state then tells what is left, not what the scan had found.
    EXPECT_TRUE(h.model->duplicateGroups().isEmpty());
    EXPECT_EQ(h.model->duplicateStatusText(), u"Duplicates moved to the Trash: no group left."_s);
}

TEST_F(DuplicateRemovalTest, AFileChangedSinceTheScanIsKeptAndCountsAsAFailure) {
    const QByteArray data = content(8000, 'c');
    const QString keep = write(docs + u"/keep.bin"_s, data, 3000);
    const QString b = write(docs + u"/b.bin"_s, data, 2000);
    const QString c = write(docs + u"/c.bin"_s, data, 1000);
    scan();
    ASSERT_EQ(h.model->duplicateGroups().size(), 1);
    // Same size, new content: only the modification time tells.
    write(c, content(8000, 'Z'), 1001);

    ASSERT_TRUE(h.remove());
    EXPECT_EQ(h.trashed(), QStringList{b});
    EXPECT_TRUE(logged(h, u"File changed since the scan, kept: "_s + c, true));
    EXPECT_TRUE(logged(h, u"Duplicate deletion: 1 moved to the Trash, 1 failed, 0 protected."_s, true));
    ASSERT_EQ(h.model->duplicateGroups().size(), 1);
    EXPECT_EQ(h.model->duplicateGroups()[0].items.size(), 2);
    EXPECT_EQ(h.model->duplicateStatusText(), u"1 duplicate group(s) left"_s);
    EXPECT_EQ(h.model->duplicateKeepers().value(h.model->duplicateGroups()[0].id()), keep);
}

// Two copies of an 8 MiB file with a hole: the figures say what trashing one frees on this disk
// (the blocks it holds, as du counts them), not its size.
TEST_F(DuplicateRemovalTest, ASparseCopyCountsTheBlocksItHolds) {
    const auto sparse = [&](const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content(4096, 's'));
        EXPECT_TRUE(f.resize(8 << 20));
        f.close();
        setTime(path, 1000);
        return path;
    };
    sparse(docs + u"/disk.img"_s);
    const QString copy = sparse(pics + u"/disk-copy.img"_s);
    const auto held = [](const QString& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        return std::min<qint64>(qint64(st.st_blocks) * 512, 8 << 20);
    };
    scan();
    ASSERT_EQ(h.model->duplicateGroups().size(), 1);
    const DuplicateGroup group = h.model->duplicateGroups()[0];
    EXPECT_EQ(group.sizeBytes, 8 << 20);
    const QString removed = *h.model->duplicateKeeperPath(group) == copy ? docs + u"/disk.img"_s : copy;
    EXPECT_EQ(h.model->duplicateReclaimableBytes(), held(removed));
    EXPECT_EQ(h.model->duplicateGroupReclaimableBytes(group), held(removed));
}

// Rewritten in place with other bytes of the same size, its time put back (as a copy that keeps
// times does): the inode, size and time are the scanned ones, only the content tells.
TEST_F(DuplicateRemovalTest, AnEditThatPutsBackSizeAndTimeStillCounts) {
    const struct {
        const char* name;
        bool editKeeper;
    } cases[] = {{"the copy to remove", false}, {"the kept copy", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.clearLog();
        const QByteArray data = content(8000, 'e');
        const QString keep = write(docs + u"/keep.bin"_s, data, 3000);
        const QString other = write(docs + u"/other.bin"_s, data, 1000);
        scan();
        ASSERT_EQ(h.model->duplicateGroups().size(), 1);
        const QString edited = c.editKeeper ? keep : other;
        write(edited, content(8000, 'E'), c.editKeeper ? 3000 : 1000);

        ASSERT_TRUE(h.remove());
        EXPECT_TRUE(h.trashed().isEmpty());
        EXPECT_TRUE(QFileInfo::exists(other));
        EXPECT_TRUE(logged(h, (c.editKeeper ? u"Kept copy missing or changed, file kept: "_s : u"File changed since the scan, kept: "_s) + other, true));
        EXPECT_TRUE(logged(h, u"Duplicate deletion: 0 moved to the Trash, 1 failed, 0 protected."_s, true));
        EXPECT_EQ(h.model->duplicateGroups().size(), 1);
    }
}

// Files nothing touched since the scan are not read again by the removal (a large set would hold
// the window for as long as reading it takes); one whose attributes changed is read to be sure.
TEST_F(DuplicateRemovalTest, ARemovalReadsOnlyTheFilesTouchedSinceTheScan) {
    auto files = std::make_shared<test::ScriptedFileSource>();
    files->setFileSystemType(EXT4_SUPER_MAGIC);
    h.model->setFileSource(files);
    const QByteArray data = content(9000, 'r');
    const QString keep = write(docs + u"/keep.bin"_s, data, 3000);
    const QString untouched = write(docs + u"/untouched.bin"_s, data, 2000);
    const QString touched = write(docs + u"/touched.bin"_s, data, 1000);
    scan();
    ASSERT_EQ(h.model->duplicateGroups().size(), 1);
    ASSERT_EQ(::chmod(QFile::encodeName(touched).constData(), 0600), 0);  // its change time moves
    const qsizetype before = files->opened().size();

    ASSERT_TRUE(h.remove());
    EXPECT_EQ(h.trashed(), (QStringList{untouched, touched}));
    EXPECT_EQ(files->opened().mid(before), QStringList{touched});
    EXPECT_TRUE(QFileInfo::exists(keep));
}

// The unchanged change time stands for "not written since" only on a file system that keeps a
// true one; on any other the removal reads the copy again, and an edit that put back the size and
// the modification time (which on FAT also puts back the change time) keeps the file.
struct FileSystemCase {
    const char* name;
    std::optional<quint64> type;
    bool trusted;
    // Whether the volume gives a birth time (unset: as the test's own files have it).
    std::optional<bool> birthTime = std::nullopt;
};

void PrintTo(const FileSystemCase& c, std::ostream* os) { *os << c.name; }

class DuplicateRemovalFileSystemTest : public DuplicateRemovalTest, public ::testing::WithParamInterface<FileSystemCase> {};

TEST_P(DuplicateRemovalFileSystemTest, AnUnchangedChangeTimeIsTrustedOnlyWhereItIsTrue) {
    const bool trusted = GetParam().trusted;
    auto files = std::make_shared<test::ScriptedFileSource>();
    files->setFileSystemType(GetParam().type);
    files->setBirthTime(GetParam().birthTime);
    files->setChangeTimeFromModification(!trusted);
    h.model->setFileSource(files);
    const QByteArray data = content(9000, 'f');
    const QString keep = write(docs + u"/keep.bin"_s, data, 3000);
    const QString untouched = write(docs + u"/untouched.bin"_s, data, 2000);
    const QString edited = write(docs + u"/edited.bin"_s, data, 1000);
    scan();
    ASSERT_EQ(h.model->duplicateGroups().size(), 1);
    if (!trusted) write(edited, content(9000, 'F'), 1000);  // new bytes, same size and time
    const qsizetype before = files->opened().size();

    ASSERT_TRUE(h.remove());
    const QStringList opened = files->opened().mid(before);
    const QStringList trashed = h.trashed();
    EXPECT_TRUE(QFileInfo::exists(keep));
    if (trusted) {
        EXPECT_TRUE(opened.isEmpty()) << opened.join(u' ').toStdString();
        EXPECT_EQ(QSet<QString>(trashed.cbegin(), trashed.cend()), (QSet<QString>{untouched, edited}));
        return;
    }
    EXPECT_EQ(QSet<QString>(opened.cbegin(), opened.cend()), (QSet<QString>{keep, untouched, edited}));
    EXPECT_EQ(trashed, QStringList{untouched});
    EXPECT_TRUE(QFileInfo::exists(edited));
    EXPECT_TRUE(logged(h, u"File changed since the scan, kept: "_s + edited, true));
}

INSTANTIATE_TEST_SUITE_P(Types, DuplicateRemovalFileSystemTest,
                         ::testing::Values(FileSystemCase{"ext4", EXT4_SUPER_MAGIC, true},
                                           FileSystemCase{"btrfs", BTRFS_SUPER_MAGIC, true},
                                           FileSystemCase{"xfs", XFS_SUPER_MAGIC, true},
                                           FileSystemCase{"tmpfs", TMPFS_MAGIC, true},
                                           FileSystemCase{"vfat", MSDOS_SUPER_MAGIC, false},
                                           FileSystemCase{"exfat", EXFAT_SUPER_MAGIC, false},
                                           FileSystemCase{"nfs", NFS_SUPER_MAGIC, false},
                                           FileSystemCase{"cifs", CIFS_SUPER_MAGIC, false},
                                           FileSystemCase{"smb2", SMB2_SUPER_MAGIC, false},
                                           FileSystemCase{"fuse", FUSE_SUPER_MAGIC, false},
                                           FileSystemCase{"unknown", std::nullopt, false},
                                           // ext2/3, or ext4 with 128-byte inodes: times to the second.
                                           FileSystemCase{"ext4WithoutBirthTime", EXT4_SUPER_MAGIC, false, false}),
                         [](const ::testing::TestParamInfo<FileSystemCase>& info) { return std::string(info.param.name); });

// On an ext4 volume without birth time (128-byte inodes) times are kept to the second: a copy
// rewritten with other bytes of the same size in the very second of the scan (its modification
// time put back) shows the scanned change time. The removal reads it again and keeps it.
TEST_F(DuplicateRemovalTest, ACopyEditedInTheSecondOfTheScanOnAVolumeWithoutBirthTimeIsKept) {
    const QString documents = home + u"/Documents"_s;
    test::NoBirthTimeVolume volume(documents);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason().toStdString();
    // The volume's own Trash, for real.
    struct RealTrash {
        RealTrash() { Trash::setCurrent(&trash); }
        ~RealTrash() { Trash::setCurrent(&test::fakeTrash()); }
        FreedesktopTrash trash;
    } realTrash;
    const auto changeSecond = [](const QString& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        return qint64(st.st_ctim.tv_sec);
    };
    QDir().mkpath(docs);
    const QByteArray data = content(8000, 'v');
    QString keep, other;
    bool sameSecond = false;
    for (int attempt = 0; attempt < 20 && !sameSecond; ++attempt) {
        // A fresh second gives the scan and the edit the most room inside it.
        test::waitPastChangeSecond(docs);
        keep = write(docs + u"/keep.bin"_s, data, 3000);
        other = write(docs + u"/other.bin"_s, data, 1000);
        const qint64 scanned = changeSecond(other);
        scan();
        ASSERT_EQ(h.model->duplicateGroups().size(), 1);
        ASSERT_EQ(*h.model->duplicateKeeperPath(h.model->duplicateGroups()[0]), keep);
        write(other, content(8000, 'V'), 1000);
        sameSecond = changeSecond(other) == scanned;
    }
    if (!sameSecond) GTEST_SKIP() << "the scan never ended within the second of its files";

    ASSERT_TRUE(h.remove());
    EXPECT_TRUE(h.trashed().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_TRUE(logged(h, u"File changed since the scan, kept: "_s + other, true));
    // Without the edit, the copy goes as ever (its bytes read again).
    write(other, data, 1000);
    scan();
    ASSERT_EQ(h.model->duplicateGroups().size(), 1);
    ASSERT_TRUE(h.remove());
    EXPECT_EQ(h.trashed(), QStringList{other});
    EXPECT_TRUE(QFileInfo::exists(documents + u"/.Trash-"_s + QString::number(::getuid()) + u"/files/other.bin"_s));
}

TEST_F(DuplicateRemovalTest, AFileSwappedForAnotherIsKept) {
    const QByteArray data = content(5000, 's');
    write(docs + u"/keep.bin"_s, data, 3000);
    const QString other = write(docs + u"/other.bin"_s, data, 1000);
    scan();
    // Replaced by a new file with the same content, size and time: another inode.
    write(other + u".new"_s, data, 1000);
    ASSERT_EQ(::rename(QFile::encodeName(other + u".new"_s).constData(), QFile::encodeName(other).constData()), 0);
    ASSERT_TRUE(h.remove());
    EXPECT_TRUE(h.trashed().isEmpty());
    EXPECT_TRUE(logged(h, u"File changed since the scan, kept: "_s + other, true));
}

TEST_F(DuplicateRemovalTest, WithoutItsKeptCopyNoFileOfAGroupGoes) {
    const QByteArray data = content(7000, 'k');
    const QString keep = write(docs + u"/keep.bin"_s, data, 3000);
    const QString b = write(docs + u"/b.bin"_s, data, 2000);
    scan();
    QFile::remove(keep);
    ASSERT_TRUE(h.remove());
    EXPECT_TRUE(h.trashed().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(b));
    EXPECT_TRUE(logged(h, u"Kept copy missing or changed, file kept: "_s + b, true));
    EXPECT_TRUE(logged(h, u"Duplicate deletion: 0 moved to the Trash, 1 failed, 0 protected."_s, true));
    EXPECT_EQ(h.model->duplicateGroups().size(), 1);
    EXPECT_EQ(h.diskRefreshes(), 0);
}

TEST_F(DuplicateRemovalTest, ARefusedTrashLeavesGroupsAndDiskFiguresAlone) {
    const QByteArray data = content(7000, 't');
    write(docs + u"/keep.bin"_s, data, 3000);
    const QString b = write(docs + u"/b.bin"_s, data, 2000);
    scan();
    test::fakeTrash().setFailing(true);
    const DuplicateGroupList before = h.model->duplicateGroups();
    const TextMap keepersBefore = h.model->duplicateKeepers();
    ASSERT_TRUE(h.remove());
    EXPECT_TRUE(QFileInfo::exists(b));
    EXPECT_EQ(h.model->duplicateGroups(), before);
    EXPECT_EQ(h.model->duplicateKeepers(), keepersBefore);
    EXPECT_EQ(h.diskRefreshes(), 0);
    EXPECT_TRUE(logged(h, u"Duplicate deletion: 0 moved to the Trash, 1 failed, 0 protected."_s, true));
    const std::vector<LogLine> lines = h.log();
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const LogLine& l) { return l.text.startsWith(u"Estimated"_s); }));
}

// The removal runs on a worker, one file after another: while it runs the window stays free, and
// nothing that would change the groups or the kept files is taken. A cancel stops it after the
// file it is on: every file it moved leaves the groups, every other one stays listed and on disk.
TEST(DuplicateRemovalJobTest, RunsOffTheMainThreadAndACancelLeavesWhatItDidNotTouchListed) {
    const struct {
        bool french;
        QString summary;
        QString cancelled;
    } cases[] = {
        {false, u"Duplicate deletion: 3 moved to the Trash, 0 failed, 0 protected."_s,
         u"Duplicate deletion cancelled: 2 file(s) not processed, still listed."_s},
        {true, u"Suppression doublons: 3 placé(s) dans la corbeille, 0 échec(s), 0 protégé(s)."_s,
         u"Suppression doublons annulée: 2 fichier(s) non traité(s), toujours listé(s)."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.french ? "French" : "English");
        ModelHarness h(c.french);
        HomeTree tree;
        DuplicateLocations locations = DuplicateLocations::forLinux(QDir::homePath());
        locations.userFolders = {tree.root()};
        h.model->setLocations(locations);
        h.model->setDuplicateScanMode(DuplicateScanMode::fast);
        const QByteArray data = content(5000, 'j');
        const QString keep = tree.write(u"keep.bin"_s, data);
        setTime(keep, 9000);
        QStringList copies;
        for (int i = 1; i <= 5; ++i) {
            copies.append(tree.write(u"copy-"_s + QString::number(i) + u".bin"_s, data));
            setTime(copies.last(), 9000 - i);
        }
        h.model->startDuplicateScan();
        ASSERT_TRUE(h.waitIdle());
        ASSERT_EQ(h.model->duplicateGroups().size(), 1);
        const QString groupId = h.model->duplicateGroups()[0].id();
        ASSERT_EQ(h.model->duplicateKeeperPath(h.model->duplicateGroups()[0]), keep);
        h.clearLog();

        // The third move waits until the test has looked at the model and cancelled.
        QSemaphore reached;
        QSemaphore release;
        std::atomic<int> moves{0};
        std::atomic<bool> onMainThread{false};
        h.setBeforeTrash([&](const QString&) {
            if (QThread::currentThread() == QCoreApplication::instance()->thread()) onMainThread = true;
            if (++moves == 3) {
                reached.release();
                release.acquire();
            }
        });
        h.model->deleteSelectedDuplicates();
        EXPECT_TRUE(h.model->duplicateRemovalBusy());
        ASSERT_TRUE(test::waitUntil([&] { return reached.available() > 0; }));
        reached.acquire();
        EXPECT_FALSE(onMainThread.load());

        // While it runs: no scan, no other kept file, no second removal, no tab-leave reset.
        h.model->startDuplicateScan();
        EXPECT_FALSE(h.model->duplicateScanBusy());
        h.model->setDuplicateKeeper(groupId, copies[4]);
        EXPECT_EQ(h.model->duplicateKeepers().value(groupId), keep);
        h.model->deleteSelectedDuplicates();
        h.model->resetDuplicatesOnTabLeave();
        EXPECT_EQ(h.model->duplicateGroups().size(), 1);

        h.model->cancelDuplicateRemoval();
        release.release();
        ASSERT_TRUE(h.waitRemoved());

        // The file it was on when cancelled went; the two after it were never touched.
        EXPECT_EQ(h.trashed(), copies.mid(0, 3));
        for (int i = 0; i < 5; ++i) EXPECT_EQ(QFileInfo::exists(copies[i]), i >= 3) << copies[i].toStdString();
        ASSERT_EQ(h.model->duplicateGroups().size(), 1);
        QStringList listed;
        for (const DuplicateFileItem& item : h.model->duplicateGroups()[0].items) listed.append(item.path);
        EXPECT_EQ(listed, (QStringList{keep, copies[3], copies[4]}));
        EXPECT_EQ(h.model->duplicateKeepers().value(groupId), keep);
        EXPECT_EQ(h.model->duplicateFilesToDeleteCount(), 2);
        EXPECT_TRUE(logged(h, c.summary, false));
        EXPECT_TRUE(logged(h, c.cancelled, false));
        EXPECT_EQ(h.diskRefreshes(), 1);
        EXPECT_FALSE(h.model->duplicateRemovalBusy());
        EXPECT_EQ(h.model->duplicateRemovalProgress(), 0.0);

        // The rest can be removed afterwards.
        h.setBeforeTrash({});
        h.clearLog();
        ASSERT_TRUE(h.remove());
        EXPECT_TRUE(h.model->duplicateGroups().isEmpty());
        EXPECT_TRUE(QFileInfo::exists(keep));
        EXPECT_FALSE(QFileInfo::exists(copies[3]));
        EXPECT_EQ(count(h, c.cancelled), 0);
    }
}

TEST(DuplicateRemovalRulesTest, ProtectedFilesAndEmptyResults) {
    ModelHarness h;
    ASSERT_TRUE(h.remove());
    EXPECT_EQ(h.log(), (std::vector<LogLine>{{u"Duplicate deletion: no file selected."_s, true}}));
    h.clearLog();
    // Outside the home folder, or directly inside it: protected, never attempted, still listed.
    const QString direct = QDir::homePath() + u"/direct.bin"_s;
    QFile f(direct);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    h.model->setDuplicateGroups({DuplicateGroup{u"aa"_s, 1, {{u"/usr/bin/true"_s, 1, std::nullopt, std::nullopt},
                                                              {u"/tmp/x"_s, 1, std::nullopt, std::nullopt},
                                                              {direct, 1, std::nullopt, std::nullopt}}}});
    EXPECT_EQ(h.model->duplicateFilesToDeleteCount(), 2);
    EXPECT_EQ(h.model->duplicateReclaimableBytes(), 2);
    ASSERT_TRUE(h.remove());
    EXPECT_EQ(h.log(), (std::vector<LogLine>{{u"Duplicate deletion: 0 moved to the Trash, 0 failed, 2 protected."_s, false}}));
    EXPECT_EQ(h.model->duplicateGroups().size(), 1);
    QFile::remove(direct);
    // Never during a scan.
    h.clearLog();
    h.model->setDuplicateScanBusy(true);
    ASSERT_TRUE(h.remove());
    EXPECT_TRUE(h.log().empty());
    h.model->setDuplicateScanBusy(false);
    EXPECT_EQ(count(h, u"x"_s), 0);
}

}  // namespace
