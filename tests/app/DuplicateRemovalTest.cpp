/*
 * Checks how the duplicates model picks the copy that stays, which files it lists for deletion,
 * and when it declines to delete. The parameterized cases test the newest-file rule alone; the
 * fixture then hands groups built by hand to the DuplicatesModel of a real view model. Keepers are
 * tied to their group by its id, and selectionChanges counts the calls that really altered the
 * selection. Tests that read the log set startup just before the removal, so newLines() returns
 * only what the removal wrote.
 */
#include "tests/app/ViewModelTestSupport.h"
#include "Velmoras/app/AppViewModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Takes the modified date before the created one, the reverse of the order in DuplicateFileItem,
// because most cases need only a modified date.
DuplicateFileItem item(const QString& path, qint64 size, std::optional<QDateTime> modified = std::nullopt,
                       std::optional<QDateTime> created = std::nullopt) {
    return DuplicateFileItem{path, size, std::move(created), std::move(modified)};
}

// Noon UTC on a day of one fixed month, so a larger day number is a later date whatever the local
// time zone.
QDateTime at(int day) { return QDateTime(QDate(2026, 1, day), QTime(12, 0), Qt::UTC); }

struct NewestCase {
    const char* name;
    QList<DuplicateFileItem> items;
    // Empty when there is no file to choose from.
    std::optional<QString> expected;
};

class NewestDuplicatePathTest : public ::testing::TestWithParam<NewestCase> {};

TEST_P(NewestDuplicatePathTest, PicksTheNewestWithTiesToTheSmallerPath) {
    EXPECT_EQ(newestDuplicatePath(GetParam().items), GetParam().expected);
}

// The created date stands in for a missing modified date: /b, created on day 2, beats /a, modified
// on day 1. A file with no date loses to a dated one. In equalDatesSmallerPath, /m and /c share
// day 2 and beat /x, then /c wins as the smaller path.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewestDuplicatePathTest,
    ::testing::Values(NewestCase{"empty", {}, std::nullopt},
                      NewestCase{"modifiedWins", {item(u"/a"_s, 1, at(1)), item(u"/b"_s, 1, at(3)), item(u"/c"_s, 1, at(2))}, u"/b"_s},
                      NewestCase{"createdWhenNotModified", {item(u"/a"_s, 1, at(1)), item(u"/b"_s, 1, std::nullopt, at(2))}, u"/b"_s},
                      NewestCase{"undatedIsOldest", {item(u"/a"_s, 1), item(u"/b"_s, 1, at(1))}, u"/b"_s},
                      NewestCase{"equalDatesSmallerPath", {item(u"/m"_s, 1, at(2)), item(u"/c"_s, 1, at(2)), item(u"/x"_s, 1, at(1))}, u"/c"_s},
                      NewestCase{"allUndatedSmallerPath", {item(u"/z"_s, 1), item(u"/k"_s, 1)}, u"/k"_s}),
    [](const auto& info) { return std::string(info.param.name); });

class DuplicateRemovalTest : public ::testing::Test {
protected:
    void SetUp() override {
        vm = std::make_unique<AppViewModel>();
        test::settle(*vm);
        ASSERT_TRUE(folder.isValid());
        duplicates = vm->duplicates();
        QObject::connect(duplicates, &DuplicatesModel::duplicateSelectionChanged, [this] { ++selectionChanges; });
    }
    // The default content is four bytes long, matching the size of 4 given to the items. The file
    // is closed when f goes out of scope, so its content is written out before a test uses the
    // path.
    QString file(const QString& name, const QByteArray& content = "same") {
        const QString path = folder.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    QStringList newLines() {
        test::runOneMainTurn();
        return test::logLines(*vm).mid(startup);
    }

    std::unique_ptr<AppViewModel> vm;
    // Belongs to the view model and is fetched from it in SetUp.
    DuplicatesModel* duplicates = nullptr;
    // Two levels below the home folder: the files there may go to the Trash.
    QTemporaryDir folder{QDir::homePath() + u"/duplicates-XXXXXX"_s};
    int selectionChanges = 0;
    qsizetype startup = 0;
};

TEST_F(DuplicateRemovalTest, FilesToDeleteSkipTheKeptFileAndIgnoreAStaleKeeper) {
    // In the first group a, of day 3, is the newest, so b and c are to go. In the second y stays
    // and x goes. That makes three files and 4 + 4 + 9 = 17 bytes, and the empty group adds
    // nothing.
    const DuplicateGroup first{u"h1"_s, 4, {item(u"/home/u/a"_s, 4, at(3)), item(u"/home/u/b"_s, 4, at(1)), item(u"/home/u/c"_s, 4, at(2))}};
    const DuplicateGroup second{u"h2"_s, 9, {item(u"/home/u/x"_s, 9, at(1)), item(u"/home/u/y"_s, 9, at(2))}};
    const DuplicateGroup empty{u"h3"_s, 1, {}};
    duplicates->setDuplicateGroups({first, second, empty});
    EXPECT_EQ(selectionChanges, 1);
    // No recorded keeper: the newest file of each group stays.
    QStringList paths;
    for (const DuplicateFileItem& f : duplicates->duplicateFilesToDelete()) paths.append(f.path);
    EXPECT_EQ(paths, (QStringList{u"/home/u/b"_s, u"/home/u/c"_s, u"/home/u/x"_s}));
    EXPECT_EQ(duplicates->duplicateFilesToDeleteCount(), 3);
    EXPECT_EQ(duplicates->duplicateReclaimableBytes(), 4 + 4 + 9);

    // A recorded keeper counts; one that names no file of its group is ignored.
    duplicates->setDuplicateKeeper(first.id(), u"/home/u/b"_s);
    EXPECT_EQ(selectionChanges, 2);
    duplicates->setDuplicateKeeper(first.id(), u"/elsewhere"_s);
    duplicates->setDuplicateKeeper(u"missing:1"_s, u"/home/u/a"_s);
    EXPECT_EQ(selectionChanges, 2) << "an unknown group or path changes nothing";
    // The batch holds one bad and one good entry. The bad path is passed over, so the second group
    // falls back to its newest file, y, while the first keeps b although a is newer.
    duplicates->setDuplicateKeepers({{second.id(), u"/not/in/group"_s}, {first.id(), u"/home/u/b"_s}});
    EXPECT_EQ(duplicates->duplicateKeeperPath(first), u"/home/u/b"_s);
    EXPECT_EQ(duplicates->duplicateKeeperPath(second), u"/home/u/y"_s);
    EXPECT_FALSE(duplicates->duplicateKeeperPath(empty).has_value());
}

TEST_F(DuplicateRemovalTest, NothingToDeleteIsAnErrorLine) {
    // No groups were set, so there is nothing to delete, and exactly one line is expected after
    // this point.
    startup = test::logLines(*vm).size();
    duplicates->deleteSelectedDuplicates();
    const QStringList lines = newLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first(), u"Duplicate deletion: no file selected."_s);
    EXPECT_TRUE(vm->general()->logs().constLast().isError);
}

TEST_F(DuplicateRemovalTest, GroupsNoScanReadAreNeverTrustedAndEveryFileStays) {
    // Groups that did not come from a scan carry no record of what the files were: the removal
    // must not trust them (the scan-backed removal is tested with the duplicate finder itself).
    const QString kept = file(u"kept.txt"_s);
    const QString copy = file(u"copy.txt"_s);
    const DuplicateGroup pair{u"p"_s, 4, {item(kept, 4, at(3)), item(copy, 4, at(1))}};
    duplicates->setDuplicateGroups({pair});
    duplicates->setDuplicateKeepers({{pair.id(), kept}});
    startup = test::logLines(*vm).size();

    duplicates->deleteSelectedDuplicates();
    // The removal may still be working after the call returns, so the files are checked only once
    // it is no longer busy.
    ASSERT_TRUE(test::waitUntil([&] { return !duplicates->duplicateRemovalBusy(); }));
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_TRUE(QFile::exists(copy));
    const QStringList lines = newLines();
    // The line names the copy that would have been deleted, not the kept file.
    EXPECT_TRUE(lines.contains(u"Kept copy missing or changed, file kept: "_s + copy)) << lines.join(u'\n').toStdString();
}

TEST_F(DuplicateRemovalTest, NoRemovalDuringAScan) {
    // Both files exist and the older one would be up for deletion, so the busy scan is what holds
    // the removal back. It does so without a log line, and the group stays listed.
    duplicates->setDuplicateGroups({DuplicateGroup{u"p"_s, 4, {item(file(u"a"_s), 4, at(2)), item(file(u"b"_s), 4, at(1))}}});
    duplicates->setDuplicateScanBusy(true);
    startup = test::logLines(*vm).size();
    duplicates->deleteSelectedDuplicates();
    EXPECT_TRUE(newLines().isEmpty());
    EXPECT_EQ(duplicates->duplicateGroups().size(), 1);
}

}  // namespace
