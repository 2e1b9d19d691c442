// The duplicates tab's state: when its filtered list is rebuilt, the automatic keep buttons, the
// summary, the removal confirmation, the options and the folder-grant sheet.
#include "tests/duplicates/DuplicatesTabTestSupport.h"
#include "tests/support/FakeTrash.h"

#include "Velmoras/core/shell/CommandPolicy.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;

namespace {

// Counts the emissions of one signal.
struct Emissions {
    // The slot takes no arguments, so the same constructor fits signals with different parameters.
    template <typename Sender, typename Signal>
    Emissions(Sender* sender, Signal signal) {
        // The context object ties the connection to this counter: when the counter goes out of
        // scope, Qt drops the connection and the lambda can no longer write through a dead
        // pointer. With sender and counter in one thread the slot runs directly, so the count is
        // right as soon as the emitting call returns.
        QObject::connect(sender, signal, &context, [this] { ++n; });
    }
    int count() const { return n; }
    QObject context;
    int n = 0;
};

// The creation date is left empty and only the modification date is set. It is built in UTC from
// plain seconds, so a larger number means a newer file.
DuplicateFileItem item(const QString& path, qint64 size, qint64 secs) {
    return {path, size, std::nullopt, QDateTime::fromSecsSinceEpoch(secs, Qt::UTC)};
}

// Reads the cached list without asking for a refresh, so it shows what the last rebuild left. An
// id joins hash and size, as in "aa:4".
QStringList shownIds(const DuplicatesTabState& tab) {
    QStringList ids;
    for (const DuplicateGroup& g : tab.cachedFilteredDuplicateGroups()) ids.append(g.id());
    return ids;
}

// Three groups in the engine's order (files newest first, equal dates by ascending path).
QList<DuplicateGroup> threeGroups() {
    // Later tests rely on these numbers. Keeping one file per group leaves 1 + 2 + 1 = 4 files to
    // remove and frees 4 + 2 × 5 + 6 = 20 bytes. The two files of "cc" share a date, so only their
    // paths order them.
    return {{u"aa"_s, 4, {item(u"/home/u/d/photo-new.jpg"_s, 4, 30), item(u"/home/u/d/photo-old.jpg"_s, 4, 10)}},
            {u"bb"_s, 5, {item(u"/home/u/m/a.mp3"_s, 5, 50), item(u"/home/u/m/b.mp3"_s, 5, 40), item(u"/home/u/m/c.mp3"_s, 5, 20)}},
            {u"cc"_s, 6, {item(u"/home/u/t/x.txt"_s, 6, 7), item(u"/home/u/t/y.txt"_s, 6, 7)}}};
}

// --- The three refresh moments ------------------------------------------------------------------

TEST(DuplicatesTabRefreshTest, RebuiltOnShowSearchAndGroupCountOnly) {
    TabHarness t;
    t.h.model->setDuplicateGroups(threeGroups());
    EXPECT_EQ(shownIds(t.tab), (QStringList{u"aa:4"_s, u"bb:5"_s, u"cc:6"_s})) << "the number of groups changed";

    // Each change of the search text refreshes.
    t.tab.setDuplicateSearch(u"MP3"_s);
    EXPECT_EQ(shownIds(t.tab), QStringList{u"bb:5"_s});
    // Different text, same result: the blank is trimmed and the case ignored, so "bb" is still the
    // only match.
    t.tab.setDuplicateSearch(u"mp3 "_s);
    EXPECT_EQ(shownIds(t.tab), QStringList{u"bb:5"_s});
    t.tab.setDuplicateSearch(QString());
    EXPECT_EQ(t.tab.shownGroupCount(), 3);

    // The same number of other groups: no refresh, the list keeps its copy.
    QList<DuplicateGroup> replaced = threeGroups();
    // The new hash changes the first id from "aa:4" to "zz:4" while the count stays at three, so
    // an old copy can be told from a rebuilt one.
    replaced[0].hash = u"zz"_s;
    t.h.model->setDuplicateGroups(replaced);
    EXPECT_EQ(shownIds(t.tab).first(), u"aa:4"_s);
    // Coming on screen rebuilds it from the current groups and search.
    t.tab.duplicatesTabAppeared();
    EXPECT_EQ(shownIds(t.tab).first(), u"zz:4"_s);

    // One group fewer refreshes.
    replaced.removeLast();
    t.h.model->setDuplicateGroups(replaced);
    EXPECT_EQ(t.tab.shownGroupCount(), 2);
}

TEST(DuplicatesTabRefreshTest, SearchSurvivesTabLeaveAndNewScans) {
    TabHarness t;
    // Two pairs of equal content, each with one file named "copy". The sizes of 2000 and 3000
    // bytes are above the smallest minimum size, 1 KB, which is the one selected at the start.
    t.write(u"a/one.bin"_s, QByteArray(2000, 'a'), 2000);
    t.write(u"b/one-copy.bin"_s, QByteArray(2000, 'a'), 1000);
    t.write(u"a/two.bin"_s, QByteArray(3000, 'b'), 2000);
    t.write(u"b/two-copy.bin"_s, QByteArray(3000, 'b'), 1000);
    t.tab.setDuplicateSearch(u"copy"_s);
    ASSERT_TRUE(t.scan());
    // A new scan empties the groups, then fills them: both moments refresh.
    EXPECT_EQ(t.tab.shownGroupCount(), 2);
    // Matches the files of the second pair only, so the count of one later proves that the filter
    // is applied.
    t.tab.setDuplicateSearch(u"two"_s);
    EXPECT_EQ(t.tab.shownGroupCount(), 1);
    // Dropping the groups changes their number and so empties the shown list, but the search text
    // belongs to the tab and stays.
    t.h.model->resetDuplicatesOnTabLeave();
    EXPECT_EQ(t.tab.shownGroupCount(), 0);
    EXPECT_EQ(t.tab.duplicateSearch(), u"two"_s);
    ASSERT_TRUE(t.scan());
    // The scan found two groups again. One is shown because the kept text "two" was applied
    // without being set a second time.
    EXPECT_EQ(t.tab.shownGroupCount(), 1);
}

// A removal that leaves as many groups as before (a protected copy keeps each group at two
// files) used to leave the moved files listed: the list follows every removal that moved one.
TEST(DuplicatesTabRefreshTest, RemovalThatKeepsTheGroupCountDropsMovedRows) {
    TabHarness t;
    const QString newest = t.write(u"keep/new.bin"_s, QByteArray(4000, 'k'), 3000);
    const QString middle = t.write(u"old/middle.bin"_s, QByteArray(4000, 'k'), 2000);
    ASSERT_TRUE(t.scan());
    ASSERT_EQ(t.tab.shownGroupCount(), 1);
    // A third copy the removal may not move: directly in the home folder.
    DuplicateGroup group = t.h.model->duplicateGroups().first();
    const QString direct = QDir::homePath() + u"/direct.bin"_s;
    QFile::copy(newest, direct);
    // Dated 1000, older than the other two copies, and appended last, so the group stays in
    // newest-first order.
    group.items.append(item(direct, group.sizeBytes, 1000));
    t.h.model->setDuplicateGroups({group});  // same count: the list is not rebuilt here
    t.tab.duplicatesTabAppeared();
    // The three rows must be listed before the removal, or the check after it would prove nothing.
    ASSERT_EQ(pathsOf(t.tab.cachedFilteredDuplicateGroups().first()), (QStringList{newest, middle, direct}));

    t.tab.requestDuplicateDelete();
    t.tab.confirmDuplicateDelete();
    // The removal ends after the confirming call has returned, so the results are read only once
    // it has finished.
    ASSERT_TRUE(t.h.waitRemoved());
    // The newest copy is kept and the direct one may not be moved, so a single request reaches the
    // trash.
    EXPECT_EQ(fakeTrash().requests(), QStringList{middle});
    ASSERT_EQ(t.h.model->duplicateGroups().size(), 1);
    // The model still holds one group, so the change of count cannot have caused this refresh. The
    // moved row must be gone all the same.
    EXPECT_EQ(pathsOf(t.tab.cachedFilteredDuplicateGroups().first()), (QStringList{newest, direct}));
    QFile::remove(direct);
}

// --- Automatic keep -----------------------------------------------------------------------------

TEST(DuplicatesTabAutoKeepTest, OnlyShownGroupsAndBackToTheScanDefault) {
    TabHarness t;
    t.h.model->setDuplicateGroups(threeGroups());
    TextMap defaults;
    // Builds the choices a scan starts with, the newest file of each group keyed by group id. No
    // group here is empty, so there is a path to dereference.
    for (const DuplicateGroup& g : threeGroups()) defaults.insert(g.id(), *newestDuplicatePath(g.items));
    t.h.model->setDuplicateKeepers(defaults);

    // "/m/" occurs only in the paths of "bb", whose oldest file is c.mp3 at 20 seconds.
    t.tab.setDuplicateSearch(u"/m/"_s);
    t.tab.autoKeepOldestDuplicates();
    EXPECT_EQ(t.h.model->duplicateKeepers().value(u"bb:5"_s), u"/home/u/m/c.mp3"_s);
    EXPECT_EQ(t.h.model->duplicateKeepers().value(u"aa:4"_s), u"/home/u/d/photo-new.jpg"_s) << "hidden groups keep theirs";

    t.tab.setDuplicateSearch(QString());
    t.tab.autoKeepOldestDuplicates();
    // Equal dates: the oldest is the last file, the greatest path.
    EXPECT_EQ(t.h.model->duplicateKeepers().value(u"cc:6"_s), u"/home/u/t/y.txt"_s);
    t.tab.autoKeepNewestDuplicates();
    // Comparing the whole map also shows that no entry was added or lost on the way.
    EXPECT_EQ(t.h.model->duplicateKeepers(), defaults);
}

TEST(DuplicatesTabAutoKeepTest, SearchMatchingNothingLeavesButtonsEnabledAndChangesNothing) {
    TabHarness t;
    t.h.model->setDuplicateGroups(threeGroups());
    t.tab.setDuplicateSearch(u"nothing-like-this"_s);
    // The content follows the shown groups, whereas the keep buttons and hasResults follow all
    // groups. That is why the tab can be empty with its buttons enabled.
    EXPECT_EQ(t.tab.content(), u"empty"_s);
    EXPECT_TRUE(t.tab.autoKeepEnabled());
    EXPECT_TRUE(t.tab.hasResults());
    const TextMap before = t.h.model->duplicateKeepers();
    // The button works on the shown groups. With none shown it has nothing to go through, and the
    // choices stay as they were.
    t.tab.autoKeepOldestDuplicates();
    EXPECT_EQ(t.h.model->duplicateKeepers(), before);
}

// --- Summary bar and enabled states -------------------------------------------------------------

TEST(DuplicatesTabSummaryTest, GroupCountIsShownGroupsFilesAreAllGroups) {
    TabHarness t;
    EXPECT_EQ(t.tab.summaryLine(), u"0 group(s) • 0 file(s) to remove"_s);
    EXPECT_FALSE(t.tab.removeEnabled());
    EXPECT_FALSE(t.tab.autoKeepEnabled());
    t.h.model->setDuplicateGroups(threeGroups());
    t.tab.setDuplicateSearch(u"photo"_s);
    // One group matches "photo", but the file count covers the hidden groups too: 1 + 2 + 1 = 4.
    // The removal is not limited by the search, and the line must say so.
    EXPECT_EQ(t.tab.summaryLine(), u"1 group(s) • 4 file(s) to remove"_s);
    // Also summed over all groups: 4 + 10 + 6 bytes.
    EXPECT_EQ(t.tab.reclaimableText(), u"20 bytes"_s);
    EXPECT_TRUE(t.tab.removeEnabled());
    t.setFrench(true);
    EXPECT_EQ(t.tab.summaryLine(), u"1 groupe(s) • 4 fichier(s) à supprimer"_s);
    // The third location leaves out ~/Library on macOS and the app data folders here.
    CommandPolicy::shared().setSystem(CommandPolicy::System::macOS);
    // The wording is chosen from the policy's system and not from the platform the test runs on,
    // so both variants can be checked on one machine.
    EXPECT_EQ(t.tab.locationChoices(), (QStringList{u"Tout"_s, u"Mes dossiers"_s, u"Sans Library"_s}));
    CommandPolicy::shared().setSystem(CommandPolicy::System::other);
    EXPECT_EQ(t.tab.locationChoices(), (QStringList{u"Tout"_s, u"Mes dossiers"_s, u"Sans données d'apps"_s}));
    t.setFrench(false);
    EXPECT_EQ(t.tab.locationChoices(), (QStringList{u"All"_s, u"My folders"_s, u"Excl. app data"_s}));
    // The policy object is shared, so the real system is set again before other tests use it.
    CommandPolicy::shared().setSystem(CommandPolicy::currentSystem());
    t.setFrench(true);
    // During a scan both kinds of buttons are disabled.
    t.h.model->setDuplicateScanBusy(true);
    EXPECT_FALSE(t.tab.removeEnabled());
    EXPECT_FALSE(t.tab.autoKeepEnabled());
    // The three groups are still in the model; the running scan alone changes the content.
    EXPECT_EQ(t.tab.content(), u"scanning"_s);
}

TEST(DuplicatesTabSummaryTest, SummaryFollowsKeepersAtOnceAndNotifies) {
    TabHarness t;
    t.h.model->setDuplicateGroups(threeGroups());
    Emissions changes(&t.tab, &DuplicatesTabState::stateChanged);
    t.h.model->setDuplicateKeeper(u"bb:5"_s, u"/home/u/m/b.mp3"_s);
    // One choice may emit the signal more than once, so only a lower bound is checked.
    EXPECT_GE(changes.count(), 1);
    // Keeping b.mp3 instead of a.mp3 changes which files go, not how many: "bb" still gives up two
    // of its three.
    EXPECT_EQ(t.h.model->duplicateFilesToDeleteCount(), 4);
}

// --- File rows ----------------------------------------------------------------------------------

TEST(DuplicatesTabRowsTest, MarksFollowTheKeeperAndTrashableRunsOncePerBuiltRow) {
    TabHarness t;
    QStringList asked;
    // Replaces the real check with one that records each path asked and refuses those under
    // /home/u/t/, which makes both files of "cc" untrashable.
    t.tab.setTrashableTest([&asked](const QString& path) {
        asked.append(path);
        return !path.startsWith(u"/home/u/t/"_s);
    });
    t.h.model->setDuplicateGroups(threeGroups());
    DuplicateGroupListModel& list = *t.tab.filteredGroups();
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_TRUE(asked.isEmpty()) << "rows are built when their card asks for them";
    QVariantList rows = list.fileRows(2);
    // Only the two files of the requested card were asked about; the five files of the other
    // groups were not.
    EXPECT_EQ(asked, (QStringList{u"/home/u/t/x.txt"_s, u"/home/u/t/y.txt"_s}));
    ASSERT_EQ(rows.size(), 2);
    QVariantMap first = rows[0].toMap();
    QVariantMap second = rows[1].toMap();
    // The test has chosen no keeper, so the newest file, in the first row, is the kept one.
    EXPECT_TRUE(first[u"kept"_s].toBool());
    EXPECT_TRUE(first[u"first"_s].toBool());
    EXPECT_FALSE(first[u"protectedMark"_s].toBool()) << "the kept file is never protected";
    EXPECT_TRUE(second[u"protectedMark"_s].toBool());
    EXPECT_TRUE(second[u"last"_s].toBool());
    EXPECT_EQ(second[u"fileName"_s].toString(), u"y.txt"_s);
    EXPECT_EQ(second[u"createdText"_s].toString(), u"N/A"_s);
    // The exact text depends on the time zone and the language, so the test only checks that there
    // is a date.
    EXPECT_NE(second[u"modifiedText"_s].toString(), u"N/A"_s);

    // Choosing the other file moves the kept mark and the protection at once.
    Emissions changed(&list, &QAbstractItemModel::dataChanged);
    t.tab.setDuplicateKeeper(u"cc:6"_s, u"/home/u/t/y.txt"_s);
    EXPECT_EQ(changed.count(), 1);
    // The rows are returned as a list of values, so the earlier copy does not change and must be
    // fetched again.
    rows = list.fileRows(2);
    first = rows[0].toMap();
    second = rows[1].toMap();
    EXPECT_FALSE(first[u"kept"_s].toBool());
    EXPECT_TRUE(first[u"first"_s].toBool()) << "the newest stays marked as such";
    EXPECT_TRUE(first[u"protectedMark"_s].toBool());
    EXPECT_TRUE(second[u"kept"_s].toBool());
    EXPECT_FALSE(second[u"protectedMark"_s].toBool());
    // Protection was worked out again for the new keeper from the stored answers, without a third
    // question.
    EXPECT_EQ(asked.size(), 2) << "the trashable answers are kept";
    // The same choice again changes nothing.
    t.tab.setDuplicateKeeper(u"cc:6"_s, u"/home/u/t/y.txt"_s);
    // A repeated choice emits no dataChanged, so views have nothing to redraw.
    EXPECT_EQ(changed.count(), 1);

    // Header texts.
    const QModelIndex card = list.index(1);
    EXPECT_EQ(list.data(card, DuplicateGroupListModel::HashLabelRole).toString(), u"#bb"_s);
    EXPECT_EQ(list.data(card, DuplicateGroupListModel::CountLabelRole).toString(), u"3x"_s);
    // Two of the three files can go, at 5 bytes each.
    EXPECT_EQ(list.data(card, DuplicateGroupListModel::ReclaimableTextRole).toString(), u"10 bytes"_s);
}

TEST(DuplicatesTabRowsTest, RevealGoesToTheApplication) {
    TabHarness t;
    // The test creates no such file: the path is handed on as it is, without a check that it
    // exists.
    t.tab.revealInFinder(u"/home/u/gone"_s);
    EXPECT_EQ(t.revealed, QStringList{u"/home/u/gone"_s});
}

// --- Removal confirmation -----------------------------------------------------------------------

TEST(DuplicatesTabRemovalTest, ConfirmationShowsCountsAsTheyStoodAndRemovesOnce) {
    TabHarness t;
    t.write(u"a/new.bin"_s, QByteArray(2000, 'r'), 2000);
    const QString old = t.write(u"b/old.bin"_s, QByteArray(2000, 'r'), 1000);
    // Nothing to remove: the button does not open it.
    t.tab.requestDuplicateDelete();
    EXPECT_FALSE(t.tab.showDuplicateDeleteConfirm());
    ASSERT_TRUE(t.scan());

    t.tab.requestDuplicateDelete();
    ASSERT_TRUE(t.tab.showDuplicateDeleteConfirm());
    // One removable copy of 2000 bytes gives 2 KB.
    EXPECT_EQ(t.tab.alertMessage(), u"1 file(s) will be moved to the Trash • 2 KB"_s);
    // Cancelling changes nothing.
    t.tab.cancelDuplicateDelete();
    EXPECT_FALSE(t.tab.showDuplicateDeleteConfirm());
    EXPECT_TRUE(fakeTrash().requests().isEmpty());
    EXPECT_EQ(t.h.model->duplicateGroups().size(), 1);

    // The language changes between two openings of the alert, and the second one must build its
    // message anew in French.
    t.setFrench(true);
    t.tab.requestDuplicateDelete();
    EXPECT_EQ(t.tab.alertMessage(), u"1 fichier(s) seront placés dans la corbeille • 2 Ko"_s);
    t.tab.confirmDuplicateDelete();
    t.tab.confirmDuplicateDelete();  // a second answer of the same alert does nothing
    ASSERT_TRUE(t.h.waitRemoved());
    EXPECT_FALSE(t.tab.showDuplicateDeleteConfirm());
    // One request in all: neither the cancelled alert nor the second confirmation added another.
    EXPECT_EQ(fakeTrash().requests(), QStringList{old});
    // A group left with a single file is no longer a duplicate, so it disappears from the list.
    EXPECT_EQ(t.tab.shownGroupCount(), 0);
}

// --- Options ------------------------------------------------------------------------------------

TEST(DuplicatesTabOptionsTest, MenusWriteTheModelAndLockDuringAScan) {
    TabHarness t;
    // The starting options are "My folders", a minimum of 1 KB and the fast mode.
    EXPECT_EQ(t.tab.locationIndex(), 1);
    EXPECT_EQ(t.tab.minSizeIndex(), 0);
    EXPECT_EQ(t.tab.scanModeRaw(), u"fast"_s);
    // The indexes follow the order of the menu texts, so 2 is the third location and 4 the last of
    // the five sizes. Texts and enum values must keep the same order.
    t.tab.setLocationIndex(2);
    t.tab.setMinSizeIndex(4);
    EXPECT_EQ(t.h.model->duplicateLocationFilter(), DuplicateLocationFilter::excludeLibrary);
    EXPECT_EQ(t.h.model->duplicateMinSizeFilter(), DuplicateMinSizeFilter::mb50);
    // The valid ranges are 0 to 2 and 0 to 4. An index outside them is ignored and the earlier
    // choice stays, rather than being moved to the nearest valid one.
    t.tab.setLocationIndex(9);
    t.tab.setMinSizeIndex(-1);
    EXPECT_EQ(t.tab.locationIndex(), 2);
    EXPECT_EQ(t.tab.minSizeIndex(), 4);
    // The minimum sizes in the window's units: octets in French.
    EXPECT_EQ(t.tab.minSizeChoices(), (QStringList{u"≥ 1 KB"_s, u"≥ 100 KB"_s, u"≥ 1 MB"_s, u"≥ 10 MB"_s, u"≥ 50 MB"_s}));
    t.setFrench(true);
    EXPECT_EQ(t.tab.minSizeChoices(), (QStringList{u"≥ 1 Ko"_s, u"≥ 100 Ko"_s, u"≥ 1 Mo"_s, u"≥ 10 Mo"_s, u"≥ 50 Mo"_s}));
    t.setFrench(false);

    // The full mode without a granted folder leaves its hint in the status line.
    t.tab.setDuplicateScanMode(u"full"_s);
    EXPECT_EQ(t.tab.scanModeRaw(), u"full"_s);
    EXPECT_EQ(t.tab.statusText(), u"Full mode: authorize user folders to avoid repeated prompts."_s);
    t.h.model->setDuplicateScanBusy(true);
    t.tab.setDuplicateScanMode(u"fast"_s);
    t.tab.setLocationIndex(0);
    // Both setters were ignored while the model was busy, so the values from before are still
    // there.
    EXPECT_EQ(t.tab.scanModeRaw(), u"full"_s);
    EXPECT_EQ(t.tab.locationIndex(), 2);
}

// --- Grant sheet --------------------------------------------------------------------------------

TEST(DuplicatesTabGrantTest, OffersExistingUserFoldersAndGrantsTheCheckedOnes) {
    TabHarness t;
    const QString home = QDir::homePath();
    QDir().mkpath(home + u"/Docs"_s);
    QDir().mkpath(home + u"/Extra"_s);
    DuplicateLocations locations = t.h.model->locations();
    // One folder that was just made, one that was never made and the test tree's root. The missing
    // one is left out, so Docs gets index 0 and the root index 1.
    locations.userFolders = {home + u"/Docs"_s, home + u"/Missing"_s, t.tree.root()};
    t.h.model->setLocations(locations);
    // In full mode without a granted folder, starting the scan opens the sheet first.
    t.h.model->setDuplicateScanMode(DuplicateScanMode::full);
    Emissions grant(&t.tab, &DuplicatesTabState::grantChanged);

    t.tab.startDuplicateScan();
    ASSERT_TRUE(t.tab.grantSheetShown());
    QVariantList candidates = t.tab.grantCandidates();
    // An ASSERT, because the lines below read the entries by index.
    ASSERT_EQ(candidates.size(), 2) << "only folders that exist";
    EXPECT_EQ(candidates[0].toMap()[u"name"_s].toString(), u"Docs"_s);
    EXPECT_TRUE(candidates[0].toMap()[u"checked"_s].toBool());
    EXPECT_EQ(DuplicatesTabState::homeFolderUrl(), QUrl::fromLocalFile(home));

    // Unchecks the tree's root. It stays in the list but must be absent from the granted folders.
    t.tab.setGrantCandidateChecked(1, false);
    t.tab.addGrantFolder(QUrl::fromLocalFile(home + u"//Extra/"_s));
    t.tab.addGrantFolder(QUrl::fromLocalFile(home + u"/Nowhere"_s));  // vanished: not offered
    t.tab.addGrantFolder(QUrl(u"https://example.com/x"_s));            // not a folder of this machine
    candidates = t.tab.grantCandidates();
    ASSERT_EQ(candidates.size(), 3);
    // The doubled and the closing slash are gone, so the same folder has one spelling however it
    // was picked.
    EXPECT_EQ(candidates[2].toMap()[u"path"_s].toString(), home + u"/Extra"_s);
    EXPECT_TRUE(candidates[2].toMap()[u"checked"_s].toBool());
    // Opening the sheet, unchecking a folder and adding Extra each notify. The two refused folders
    // need not.
    EXPECT_GE(grant.count(), 3);

    t.tab.confirmGrant();
    EXPECT_FALSE(t.tab.grantSheetShown());
    // Granted folders are stored by name, without the home path, and only those still checked when
    // the sheet is confirmed.
    EXPECT_EQ(t.h.model->duplicateAuthorizedUserFolders(), (QStringList{u"Docs"_s, u"Extra"_s}));
    // Work started by the confirmation must be over before the folders it may read are deleted.
    ASSERT_TRUE(t.h.waitIdle());
    QDir(home + u"/Docs"_s).removeRecursively();
    QDir(home + u"/Extra"_s).removeRecursively();
}

TEST(DuplicatesTabGrantTest, CancelCancelsTheGrantAndTheScan) {
    TabHarness t;
    t.h.model->setDuplicateScanMode(DuplicateScanMode::full);
    t.tab.startDuplicateScan();
    ASSERT_TRUE(t.tab.grantSheetShown());
    t.tab.cancelGrant();
    EXPECT_FALSE(t.tab.grantSheetShown());
    EXPECT_FALSE(t.tab.scanBusy());
    const std::vector<LogLine> lines = t.h.log();
    // Guards the index below: the size is unsigned, so subtracting two from a shorter log would
    // wrap round.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], (LogLine{u"User-folder authorization cancelled."_s, true}));
    // The log holds the cancellation as its line before last, while the status text tells the user
    // what to do next.
    EXPECT_EQ(t.tab.statusText(),
              u"User-folder access is required. Please click 'Authorize folders', then run analysis again."_s);
}

}  // namespace
