/*
 * Checks how planned items are gathered into destination groups, how those groups tie in with
 * folders already organised on disk, and how the home layout changes the paths. Items are either
 * built by hand or planned from fixture files, then passed to smartSortBuildGroups with a sort
 * mode, an optional store path and the resolved home folders. Disk state has to exist first:
 * folder indexes and the saved registry are written before the groups are built. A separate test
 * covers the fallback decision for items that carry no marker.
 */
#include "Velmoras/model/smartsort/SmartSortStorage.h"
#include "Velmoras/smartsort/engine/SmartSortGroupBuilder.h"
#include "Velmoras/smartsort/engine/SmartSortPlanner.h"
#include "tests/smartsort/SmartSortTestSupport.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using C = SmartSortFileCategory;

namespace {

// The file name is the same for each item, so tests tell items apart by category, destination and
// date. Leaving out the date gives an undated item.
SmartSortFileItem item(C category, const QString& destination, std::optional<QDateTime> modified = std::nullopt) {
    SmartSortFileItem i;
    i.category = category;
    i.destinationPath = destination;
    i.modifiedAt = modified;
    i.fileName = u"f"_s;
    return i;
}

// The home and the store sit side by side in one temporary tree, and folders() pins the macOS
// layout so that expected paths do not depend on the desktop running the tests.
class GroupBuilderTest : public testing::Test {
protected:
    test::FixtureTree tree;
    QString store() const { return tree.path(u"store"_s); }
    HomeFolderPaths folders() const { return HomeFolders::resolve(HomeFolderLayout::macOS, tree.path(u"home"_s)); }

    // Makes a folder look already organised by writing an index into it, without touching the
    // registry. The folder name is the last path segment, so home/Documents/Invoices is recorded
    // as Invoices. A failed ASSERT_TRUE here leaves only this helper, and the calling test carries
    // on.
    void organisedFolder(const QString& relative, C category) {
        SmartSortFolderIndex index = SmartSortFolderIndex::recordingSession(std::nullopt, category, relative.section(u'/', -1),
                                                                             tree.path(relative), 1, {});
        tree.makeDir(relative);
        ASSERT_TRUE(SmartSortStorage::writeFolderIndex(tree.path(relative), index));
    }
};

TEST_F(GroupBuilderTest, KeysOrderAndNewIds) {
    const QDateTime march = QDateTime(QDate(2024, 3, 10), QTime(12, 0));
    // The grouping key is category plus destination: /d/Same occurs under both documents and
    // images and must give two groups, while the three /d/Big items share one. With the music item
    // that makes four.
    const QList<SmartSortFileItem> items{
        item(C::documents, u"/d/Same"_s, march),           item(C::images, u"/d/Same"_s, march.addDays(2)),
        item(C::documents, u"/d/Big"_s, march.addDays(1)), item(C::documents, u"/d/Big"_s),
        item(C::documents, u"/d/Big"_s, march.addDays(5)), item(C::music, u""_s)};
    const auto groups = smartSortBuildGroups(items, SmartSortSortMode::byCategoryAndPrediction, std::nullopt, folders());
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups[0].category, C::images);
    EXPECT_EQ(groups[1].category, C::music);
    // An empty destination still yields a usable group, with the folder name and its base filled
    // in from the category.
    EXPECT_EQ(groups[1].suggestedFolderName, u"Music"_s);  // the category's default folder
    EXPECT_EQ(groups[1].destinationBase, tree.path(u"home"_s));
    // Within one category the item count decides: Big has three items, Same has one.
    EXPECT_EQ(groups[2].suggestedFolderName, u"Big"_s);  // the bigger documents group first
    EXPECT_EQ(groups[3].suggestedFolderName, u"Same"_s);
    EXPECT_EQ(groups[3].destinationBase, u"/d"_s);
    // Newest first, undated last.
    EXPECT_EQ(groups[2].items[0].modifiedAt, march.addDays(5));
    EXPECT_FALSE(groups[2].items[2].modifiedAt);
    // The same input gives new ids on each build, so an id cannot be used to find a group again
    // after regrouping.
    const auto again = smartSortBuildGroups(items, SmartSortSortMode::byCategoryAndPrediction, std::nullopt, folders());
    EXPECT_NE(again[0].id, groups[0].id);
    EXPECT_TRUE(smartSortBuildGroups({}, SmartSortSortMode::byDate, std::nullopt, folders()).isEmpty());
}

TEST_F(GroupBuilderTest, ByDateGroupsPerCategoryAndMonth) {
    const QDateTime march = QDateTime(QDate(2024, 3, 10), QTime(12, 0));
    // In this mode the month replaces the destination as the key: the two documents share /y but
    // are split, one into 2024-03 and the undated one into its own group.
    const auto groups = smartSortBuildGroups(
        {item(C::images, u"/x"_s, march), item(C::documents, u"/y"_s, march), item(C::documents, u"/y"_s)},
        SmartSortSortMode::byDate, std::nullopt, folders());
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].suggestedFolderName, u"2024-03"_s);
    EXPECT_EQ(groups[0].destinationBase, folders()[HomeFolder::pictures]);
    // Both documents groups hold one item, so their relative order is left open and the names are
    // sorted before comparing.
    QStringList names{groups[1].suggestedFolderName, groups[2].suggestedFolderName};
    names.sort();
    EXPECT_EQ(names, (QStringList{u"2024-03"_s, u"No date"_s}));
    EXPECT_EQ(groups[1].items[0].destinationPath, u"/y"_s);  // unchanged by this mode
}

TEST_F(GroupBuilderTest, ExistingIndexAndMovedRegisteredFolders) {
    organisedFolder(u"home/Documents/Invoices"_s, C::documents);
    organisedFolder(u"home/Downloads/old/Quotes"_s, C::documents);
    SmartSortRegistry registry;
    // The item below is headed for Documents/Quotes, while the registry knows a Quotes folder of
    // the same category in Downloads/old. Invoices is deliberately left unregistered.
    registry.recordSession(tree.path(u"home/Downloads/old/Quotes"_s), C::documents, u"Quotes"_s, 1);
    // The builder receives only the store path, so the registry must be on disk before it is
    // called.
    ASSERT_TRUE(SmartSortStorage(store()).saveRegistry(registry));
    const auto groups = smartSortBuildGroups(
        {item(C::documents, tree.path(u"home/Documents/Invoices"_s)), item(C::documents, tree.path(u"home/Documents/Quotes"_s)),
         item(C::images, tree.path(u"home/Pictures/Quotes"_s))},
        SmartSortSortMode::byCategoryAndPrediction, store(), folders());
    ASSERT_EQ(groups.size(), 3);
    for (const auto& g : groups) {
        if (g.category == C::images) {
            EXPECT_FALSE(g.existingFolderIndex);  // another category's folder is not taken
        } else if (g.suggestedFolderName == u"Invoices"_s) {
            EXPECT_TRUE(g.existingFolderIndex);  // found in the folder though not registered
        } else {
            // The registered location wins over the planned one, and both the group's base and the
            // item's own destination have to follow it, or the two would disagree.
            EXPECT_EQ(g.destinationBase, tree.path(u"home/Downloads/old"_s));
            EXPECT_EQ(g.items[0].destinationPath, tree.path(u"home/Downloads/old/Quotes"_s));
            EXPECT_TRUE(g.existingFolderIndex);
        }
    }
}

// A fallback decision needs both conditions: no existing id and a prediction. Either an id or a
// missing prediction gives nothing.
TEST(GroupBuilderDecision, MarkerDecision) {
    EXPECT_FALSE(smartSortMarkerDecision(QUuid::createUuid(), SmartSortNamePrediction::invoices));
    EXPECT_FALSE(smartSortMarkerDecision(std::nullopt, std::nullopt));
    const auto manual = smartSortMarkerDecision(std::nullopt, SmartSortNamePrediction::manualSort);
    ASSERT_TRUE(manual);
    EXPECT_DOUBLE_EQ(manual->confidence, 0.35);
    EXPECT_EQ(manual->reason, u"fallback-manual"_s);
    EXPECT_EQ(manual->source, SmartSortClassificationSource::fallbackManual);
}

// A small home planned and grouped under both home layouts: the macOS table as the Parts give
// it, and the XDG table of a French desktop.
class HomeLayouts : public testing::TestWithParam<HomeFolderLayout> {};

TEST_P(HomeLayouts, FixtureHomePlansIntoItsGroups) {
    test::FixtureTree tree;
    const QString home = tree.path(u"home"_s);
    // Downloads has no entry here, which exercises the default name, and music points at the home
    // itself.
    tree.writeFile(u"home/.config/user-dirs.dirs"_s,
                   "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_PICTURES_DIR=\"$HOME/Images\"\nXDG_VIDEOS_DIR=\"$HOME/Vidéos\"\n"
                   "XDG_MUSIC_DIR=\"$HOME\"\n");
    // The variable is process-wide, so it points at this tree only while the folders are resolved.
    // It is set back before the first expectation, so that later tests do not read this
    // configuration.
    qputenv("XDG_CONFIG_HOME", (home + u"/.config"_s).toUtf8());
    const bool xdg = GetParam() == HomeFolderLayout::xdg;
    const HomeFolderPaths folders = HomeFolders::resolve(GetParam(), home);
    qputenv("XDG_CONFIG_HOME", (test::temporaryHome() + u"/.config"_s).toUtf8());
    EXPECT_EQ(folders[HomeFolder::documents], home + (xdg ? u"/Docs"_s : u"/Documents"_s));
    EXPECT_EQ(folders[HomeFolder::movies], home + (xdg ? u"/Vidéos"_s : u"/Movies"_s));
    EXPECT_EQ(folders[HomeFolder::music], home + u"/Music"_s);  // set to home itself: the macOS name
    EXPECT_EQ(folders[HomeFolder::downloads], home + u"/Downloads"_s);
    // Paths written with macOS names are translated by their leading folder, and the rest, here
    // Films, is kept.
    EXPECT_EQ(folders.mapped(home + u"/Movies/Films"_s), home + (xdg ? u"/Vidéos/Films"_s : u"/Movies/Films"_s));

    tree.writeFile(u"home/Downloads/facture_edf_mars.pdf"_s);
    tree.writeFile(u"home/Downloads/IMG_2023-07-14.jpg"_s);
    tree.writeFile(u"home/Downloads/VID_2022-05-01.mov"_s);
    SmartSortPlanInputs inputs;
    inputs.sourceFolders = {home + u"/Downloads"_s};
    inputs.folders = folders;
    QList<SmartSortFileItem> items = smartSortPlanFiles(inputs, {}, {});
    ASSERT_EQ(items.size(), 3);
    QStringList destinations;
    for (const auto& g : smartSortBuildGroups(items, SmartSortSortMode::byCategoryAndPrediction, std::nullopt, folders))
        destinations.append(g.destinationBase + u'/' + g.suggestedFolderName);
    const QString pictures = xdg ? u"/Images"_s : u"/Pictures"_s;
    const QString movies = xdg ? u"/Vidéos"_s : u"/Movies"_s;
    const QString documents = xdg ? u"/Docs"_s : u"/Documents"_s;
    // Comparing whole lists also fixes the group order: images, movies, then documents. The months
    // expected match the dates in the file names, 2023-07 and 2022-05.
    EXPECT_EQ(destinations, (QStringList{home + pictures + u"/Photos/Photos 2023-07"_s,
                                         home + movies + u"/Filmed Videos/Videos 2022-05"_s, home + documents + u"/Invoices"_s}));
}

INSTANTIATE_TEST_SUITE_P(Tables, HomeLayouts, testing::Values(HomeFolderLayout::macOS, HomeFolderLayout::xdg),
                         [](const auto& info) { return info.param == HomeFolderLayout::xdg ? "Xdg" : "MacOS"; });

}  // namespace
