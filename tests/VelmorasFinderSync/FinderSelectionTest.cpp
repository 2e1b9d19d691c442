/*
 * Pins down which paths a context-menu command acts on, what the menu offers, and which
 * directories are watched. Selected items are normalised and deduplicated first, and the targeted
 * folder counts only when the selection yields nothing. The checks compare whole ordered lists, so
 * a change of order fails as surely as a missing path.
 */
#include "VelmorasFinderSync/FinderSelection.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras::findersync;

namespace {

// An empty `targeted` means no folder was clicked, and an empty `expected` means the command has
// nothing to act on.
struct SelectionCase {
    const char* name;
    QStringList selected;
    QString targeted;
    QStringList expected;
};

class SelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionTest, GivesTheStandardisedPathsOrTheTargetedFolder) {
    EXPECT_EQ(selectedPaths(GetParam().selected, GetParam().targeted), GetParam().expected);
}

// Duplicates are judged after normalising: "/a/./b" and "/a//b/" both become "/a/b", which already
// holds first place, so six items shrink to three. "/ignored" stays out because the selection gave
// paths.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionTest,
    ::testing::Values(
        SelectionCase{"BackgroundClickGivesTheWindowsFolder", {}, u"file:///home/u/Documents"_s, {u"/home/u/Documents"_s}},
        SelectionCase{"TargetedFolderAsAPlainPath", {}, u"/srv/share/"_s, {u"/srv/share"_s}},
        SelectionCase{"DuplicatesKeepTheirFirstPlace",
                      {u"/a/b"_s, u"/c"_s, u"/a/./b"_s, u"/a//b/"_s, u"/d"_s, u"/c"_s},
                      u"/ignored"_s,
                      {u"/a/b"_s, u"/c"_s, u"/d"_s}},
        SelectionCase{"DotDotComponentsAreResolved", {u"/a/x/../b"_s}, {}, {u"/a/b"_s}},
        SelectionCase{"EmptyItemsAreSkipped", {u""_s, u"/kept"_s, u""_s}, {}, {u"/kept"_s}},
        SelectionCase{"FileAddressesBecomePaths", {u"file:///tmp/with%20space.txt"_s}, {}, {u"/tmp/with space.txt"_s}},
        SelectionCase{"NonLocalFolderGivesNothing", {}, u"trash:///"_s, {}},
        SelectionCase{"OnlyEmptyItemsAndNoFolderGiveNothing", {u""_s, u""_s}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContextMenuTest, OffersThreeFrenchCommandsUnderVelmoras) {
    EXPECT_EQ(contextMenuTitle(), u"Velmoras"_s);
    QStringList titles;
    for (FinderSelectionAction action : contextMenuActions) titles.append(contextMenuItemTitle(action));
    EXPECT_EQ(titles, (QStringList{u"Chiffrer avec Velmoras"_s, u"Déchiffrer avec Velmoras"_s, u"Analyser avec Velmoras"_s}));
    // Names match exactly, including case. "scan-file" is the action value written into the
    // address, not a name accepted here.
    EXPECT_EQ(finderSelectionActionFromName(u"scan"_s), FinderSelectionAction::scan);
    EXPECT_FALSE(finderSelectionActionFromName(u"Scan"_s).has_value());
    EXPECT_FALSE(finderSelectionActionFromName(u"scan-file"_s).has_value());
}

TEST(WatchedFoldersTest, HoldsTheExistingHomeFoldersTheVolumesAndRootOnce) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Created out of alphabetical order, while the expected list has Desktop before Documents, so
    // creation order must not show through.
    for (const char* name : {"Documents", "Desktop", "Pictures"}) QDir(home.path()).mkdir(QString::fromLatin1(name));
    QFile notAFolder(home.filePath(u"Downloads"_s));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));  // a file, not a folder: left out
    const QString h = QDir::cleanPath(home.path());

    // "/media/usb/" normalises to the volume already listed, and "/" arrives both as a volume and
    // as the fixed last entry; each may appear once.
    EXPECT_EQ(watchedDirectoryPaths(home.path(), QStringList{u"/media/usb"_s, u"/"_s, u"/media/usb/"_s}),
              (QStringList{h, h + u"/Desktop"_s, h + u"/Documents"_s, h + u"/Pictures"_s, u"/media/usb"_s, u"/"_s}));
    // Without a volume list: the home, its folders and "/".
    EXPECT_EQ(watchedDirectoryPaths(home.path(), std::nullopt), (QStringList{h, h + u"/Desktop"_s, h + u"/Documents"_s, h + u"/Pictures"_s, u"/"_s}));
}

}  // namespace
