/*
 * Records the identity of a real file or folder, makes the item again at the same path until the
 * inode number comes back, and expects the record to refuse the newcomer, also after a trip
 * through JSON and when handed to FileRemover. Other tests set the fields by hand to show what
 * matches() and matchesMoved() compare, and rename a file to show that a moved item is still
 * known. The remade cases are skipped where the file system cannot provide the conditions they
 * need.
 */
#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/core/files/FileRemover.h"

#include "tests/support/ReusedInodes.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A folder or a file deleted and made again at its path, so that it gets the recorded inode
// number: the settlement identity must tell it from the one recorded, on a volume that keeps
// birth times (the temporary folder's ext4 here) and on one that does not.
struct RemadeCase {
    // The two flags are independent, and the four cases below cover each combination of them.
    const char* name;
    bool folder;
    bool withoutBirthTime;
};

class FileIdentityRemadeTest : public ::testing::TestWithParam<RemadeCase> {};

TEST_P(FileIdentityRemadeTest, anItemMadeAgainWithTheSameInodeIsAnotherItem) {
    const RemadeCase& c = GetParam();
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    // Filled only for the cases without birth times. Declared after the temporary folder, so the
    // volume inside it goes first.
    std::unique_ptr<test::NoBirthTimeVolume> volume;
    QString base = temporary.path();
    if (c.withoutBirthTime) {
        volume = std::make_unique<test::NoBirthTimeVolume>(temporary.filePath(u"volume"_s));
        if (!volume->ready()) GTEST_SKIP() << volume->skipReason().toStdString();
        base = volume->path();
    } else if (!test::keepsBirthTime(base)) {
        GTEST_SKIP() << "the temporary folder's file system keeps no birth time";
    } else {
        test::markTopOfFolderHierarchy(base);
    }
    const QString path = base + u"/settings"_s;
    // The new content has 20 bytes and the old has 13, so a remade file differs in size as well.
    // For a folder this is true of the file inside it.
    const auto make = [&] {
        if (c.folder) {
            ASSERT_TRUE(QDir().mkdir(path));
            writeFile(path + u"/prefs.ini"_s, "user's new settings\n");
        } else {
            writeFile(path, "user's new settings\n");
        }
    };
    const auto remove = [&] {
        if (c.folder)
            ASSERT_TRUE(QDir(path).removeRecursively());
        else
            ASSERT_TRUE(QFile::remove(path));
    };
    if (c.folder) {
        ASSERT_TRUE(QDir().mkdir(path));
        writeFile(path + u"/prefs.ini"_s, "old settings\n");
    } else {
        writeFile(path, "old settings\n");
    }
    // Has to be taken before the item is remade, since it describes whatever is at the path at
    // that moment.
    const std::optional<FileIdentity> recorded = FileIdentity::forSettlement(path);
    ASSERT_TRUE(recorded);
    EXPECT_TRUE(recorded->tellsRecreation());
    // On a volume without birth times the field stays empty, yet tellsRecreation() is true, so
    // some other recorded field has to do the work there.
    EXPECT_EQ(recorded->bornNSecs.has_value(), !c.withoutBirthTime);
    // Unchanged, it is the same item, read back from its journal form too.
    EXPECT_TRUE(recorded->matches(*FileIdentity::current(path)));
    const std::optional<FileIdentity> stored = FileIdentity::fromJson(recorded->toJson());
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, *recorded);

    // A new item with another inode number would be told apart by that alone and prove nothing, so
    // the case is skipped if the number does not come back.
    if (!test::remakeWithSameInode(path, recorded->inode, remove, make, c.withoutBirthTime, 32))
        GTEST_SKIP() << test::reusedInodeSkipReason().toStdString();
    const std::optional<FileIdentity> now = FileIdentity::current(path);
    ASSERT_TRUE(now);
    // With inode and device equal, the mismatches below can come only from the other fields.
    ASSERT_EQ(now->inode, recorded->inode);
    ASSERT_EQ(now->device, recorded->device);
    EXPECT_FALSE(recorded->matches(*now));
    EXPECT_FALSE(stored->matches(*now));
    EXPECT_FALSE(recorded->matchesMoved(*now)) << "a move keeps the birth time, size and modification";

    // The removal's own check refuses it as well when handed the recorded identity.
    const RemovalResult removal = FileRemover().removePermanently({path, *recorded});
    // The outcome names the change and is not a plain failure, and the new item, which holds the
    // user's new settings, is left in place.
    EXPECT_EQ(removal.outcome, RemovalOutcome::changedSinceScan);
    EXPECT_TRUE(QFileInfo::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Settlements, FileIdentityRemadeTest,
                         ::testing::Values(RemadeCase{"file", false, false}, RemadeCase{"folder", true, false},
                                           RemadeCase{"fileWithoutBirthTime", false, true},
                                           RemadeCase{"folderWithoutBirthTime", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileIdentityTest, aRecordOfDeviceAndInodeAloneCannotTellAnItemMadeAgain) {
    QTemporaryDir temporary;
    const QString path = temporary.filePath(u"a"_s);
    writeFile(path, "a");
    const FileIdentity full = *FileIdentity::forSettlement(path);
    // Only device and inode are filled in. The kind is copied too, so that the missing times are
    // what makes the difference.
    FileIdentity legacy{full.device, full.inode};
    legacy.kind = full.kind;
    EXPECT_FALSE(legacy.tellsRecreation());
    // What an older journal wrote still reads, and tells no more than it holds.
    const std::optional<FileIdentity> read =
        FileIdentity::fromJson({{u"device"_s, QString::number(full.device)}, {u"inode"_s, QString::number(full.inode)}});
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->tellsRecreation());
    // The JSON names no kind, and the reader does not look it up on the disk.
    EXPECT_EQ(read->kind, FileKind::unknown);
    // A device that is not a number, or no device at all, gives no identity instead of one with a
    // zero in it.
    EXPECT_FALSE(FileIdentity::fromJson({{u"device"_s, u"x"_s}, {u"inode"_s, u"1"_s}}));
    EXPECT_FALSE(FileIdentity::fromJson({{u"inode"_s, u"1"_s}}));
}

TEST(FileIdentityTest, aRecordedTimeTheActualItemDoesNotTellIsAMismatch) {
    // The numbers are made up and no file is touched: each step changes one field and compares
    // again.
    FileIdentity recorded{1, 2};
    recorded.bornNSecs = 10;
    FileIdentity actual{1, 2};
    // The record has a birth time of 10 and the actual item has none. A missing value counts as
    // different, not as unknown.
    EXPECT_FALSE(recorded.matches(actual));
    actual.bornNSecs = 10;
    EXPECT_TRUE(recorded.matches(actual));
    recorded.changedNSecs = 20;
    EXPECT_FALSE(recorded.matches(actual));
    // The recorded change time of 20 is still missing from the actual item. That stops matches()
    // but not matchesMoved(), which leaves this field out.
    EXPECT_TRUE(recorded.matchesMoved(actual)) << "a move changes the change time";
    actual.changedNSecs = 20;
    EXPECT_TRUE(recorded.matches(actual));
    // Unrecorded fields are not compared.
    EXPECT_TRUE(FileIdentity({1, 2}).matches(actual));
}

TEST(FileIdentityTest, aRenameKeepsTheSettlementIdentityForAMovedItem) {
    QTemporaryDir temporary;
    const QString path = temporary.filePath(u"a"_s);
    const QString moved = temporary.filePath(u"b"_s);
    writeFile(path, "content");
    const FileIdentity recorded = *FileIdentity::forSettlement(path);
    // Waits before the rename so that the rename gives the file a change time apart from the
    // recorded one, which matchesMoved() then has to overlook.
    test::waitPastChangeSecond(path);
    ASSERT_TRUE(QFile::rename(path, moved));
    EXPECT_TRUE(recorded.matchesMoved(*FileIdentity::current(moved)));
}

}  // namespace
}  // namespace velmoras
