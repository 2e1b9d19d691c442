// The installed-applications inventory: bundles of a macOS-shaped tree, and desktop
// applications, Flatpaks and AppImages of an XDG home with a fake dpkg and flatpak.
#include "DeepUninstallTestTree.h"
#include "FakeUninstallCommandRunner.h"

#include "Velmoras/uninstall/engine/ApplicationInventory.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

using test::DeepUninstallTestTree;

// Gives the first entry with exactly this name, or null. The pointer leads into the list's own
// storage, so callers keep the list in a variable for as long as they use the result.
const InstalledApp* byName(const QList<InstalledApp>& list, const QString& name) {
    for (const InstalledApp& app : list) {
        if (app.name == name) return &app;
    }
    return nullptr;
}

// Sets the macOS layout explicitly, so the bundle rules can be tested on another platform. Roots
// and home lie inside the test tree, where "@/" paths stand for the system side and "~/" paths for
// the home.
class MacInventory : public ::testing::Test {
protected:
    QList<InstalledApp> collect() {
        ApplicationInventoryOptions options;
        options.layout = ApplicationInventoryOptions::Layout::macOS;
        options.runner = runner;
        options.home = disk.home();
        options.bundleRoots = QStringList{disk.resolve(u"@/Applications"_s), disk.resolve(u"~/Applications"_s)};
        // A new inventory is built on each call, so the cache is what carries sizes from one
        // collection to the next within a test.
        return ApplicationInventory(options).collectApplications(cache);
    }
    DeepUninstallTestTree disk;
    std::shared_ptr<test::FakeUninstallCommandRunner> runner = std::make_shared<test::FakeUninstallCommandRunner>();
    BundleSizeCache cache;
};

// Builds one tree in which the bundles differ in a single respect, such as nesting, depth or
// missing information, then compares the complete list of names. An entry too many fails the test
// just as a missing one does.
TEST_F(MacInventory, ListsBundlesOnceWithTheirInfoAndTheDepthLimit) {
    disk.bundle(u"@/Applications/Tool.app"_s, {{u"CFBundleIdentifier"_s, u"com.example.tool"_s},
                                               {u"CFBundleDisplayName"_s, u"Tool Pro"_s},
                                               {u"CFBundleShortVersionString"_s, u"2.1"_s}});
    // Lies inside another bundle and must not appear: helpers belong to the application that
    // contains them.
    disk.bundle(u"@/Applications/Tool.app/Contents/Helpers/Inner.app"_s, {{u"CFBundleIdentifier"_s, u"com.example.inner"_s}});
    disk.link(u"~/Applications/Tool.app"_s, u"@/Applications/Tool.app"_s);
    // A folder without an information file is still listed, named after the folder, with its path
    // as bundle identifier and no version.
    disk.folder(u"@/Applications/Bare.app"_s);
    // Expected as "Adobe Creative Cloud", although its own information says just "Creative Cloud".
    disk.bundle(u"@/Applications/Adobe/Creative Cloud.app"_s, {{u"CFBundleName"_s, u"Creative Cloud"_s}});
    // The depth limit from both sides: Six.app is the sixth level below Applications and is
    // listed, Seven.app is the seventh and is not.
    disk.bundle(u"@/Applications/a/b/c/d/e/Six.app"_s, {});
    disk.bundle(u"@/Applications/a/b/c/d/e/f/Seven.app"_s, {});
    disk.bundle(u"@/Applications/.hidden/Hidden.app"_s, {});
    // Has the same identifier as Tool.app but is a real second folder, so it stays. Without a
    // display name it is listed as "Tool", which keeps it apart from "Tool Pro".
    disk.bundle(u"~/Applications/Tool.app.copy/Tool.app"_s, {{u"CFBundleIdentifier"_s, u"com.example.tool"_s}});
    const QList<InstalledApp> list = collect();
    QStringList names;
    for (const InstalledApp& app : list) names.append(app.name);
    names.sort();
    // The link to Tool.app is the same bundle; the copy in another folder is a second entry.
    EXPECT_EQ(names, QStringList({u"Adobe Creative Cloud"_s, u"Bare"_s, u"Six"_s, u"Tool"_s, u"Tool Pro"_s}));
    const InstalledApp* tool = byName(list, u"Tool Pro"_s);
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->path, disk.resolve(u"@/Applications/Tool.app"_s));
    // The identifier alone would be the same for both copies of the tool; adding the path keeps
    // their ids distinct.
    EXPECT_EQ(tool->id, u"com.example.tool"_s + tool->path);
    EXPECT_EQ(tool->version, u"2.1"_s);
    const InstalledApp* bare = byName(list, u"Bare"_s);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->bundleID, bare->path);
    EXPECT_TRUE(bare->version.isEmpty());
}

TEST_F(MacInventory, SizesAreMeasuredOnceAndServedFromTheCache) {
    disk.file(u"@/Applications/Big.app/Contents/MacOS/big"_s, QByteArray(50000, 'x'));
    // value(0) gives a default entry when the list is empty, where an index would be out of range.
    const qint64 first = collect().value(0).sizeBytes;
    EXPECT_GE(first, 50000);
    // A new measurement would now give at least 140000 bytes, so an unchanged result shows that
    // the cached size was used.
    disk.file(u"@/Applications/Big.app/Contents/MacOS/more"_s, QByteArray(90000, 'x'));
    EXPECT_EQ(collect().value(0).sizeBytes, first);
}

// A case-sensitive sort would put "Beta" second, ahead of "alpha", and fail the second check.
// "Alpha" comes before "alpha" in the input, and a stable sort has to keep it there.
TEST(InventorySorting, ByNameIgnoringCase) {
    QList<InstalledApp> list;
    for (const QString& name : {u"beta"_s, u"Alpha"_s, u"alpha"_s, u"Beta"_s}) {
        InstalledApp app;
        app.name = name;
        list.append(app);
    }
    ApplicationInventory::sortByName(list);
    EXPECT_EQ(list[0].name.toLower(), u"alpha"_s);
    EXPECT_EQ(list[1].name.toLower(), u"alpha"_s);
    EXPECT_EQ(list[0].name, u"Alpha"_s);  // stable
}

class XdgInventory : public ::testing::Test {
protected:
    XdgInventory() {
        user = disk.folder(u"~/.local/share/applications"_s);
        system = disk.folder(u"@/usr/share/applications"_s);
    }
    QList<InstalledApp> collect() {
        ApplicationInventoryOptions options;
        options.runner = runner;
        options.home = disk.home();
        // The user's folder comes first; the shadowing test below expects its entry to win over a
        // system entry with the same file name.
        options.applicationFolders = QStringList{user, system};
        options.userApplicationFolder = user;
        options.userFlatpakFolder = disk.resolve(u"~/.local/share/flatpak/app"_s);
        options.systemFlatpakFolder = disk.resolve(u"@/var/lib/flatpak/app"_s);
        return ApplicationInventory(options).collectApplications(cache);
    }
    DeepUninstallTestTree disk;
    QString user;
    QString system;
    std::shared_ptr<test::FakeUninstallCommandRunner> runner = std::make_shared<test::FakeUninstallCommandRunner>();
    BundleSizeCache cache;
};

TEST_F(XdgInventory, ListsPackagedEntriesFlatpaksAndAppImagesWithVersionsAndSizes) {
    const QString gimp = disk.file(u"@/usr/share/applications/gimp.desktop"_s,
                                   "[Desktop Entry]\nType=Application\nName=GIMP\nExec=gimp %U\nIcon=gimp\n");
    // No package owns this file in the dpkg answer below, so it must be missing from the result.
    const QString orphan = disk.file(u"@/usr/share/applications/orphan.desktop"_s, "[Desktop Entry]\nType=Application\nName=Orphan\n");
    disk.file(u"@/usr/share/applications/hidden.desktop"_s, "[Desktop Entry]\nType=Application\nName=H\nNoDisplay=true\n");
    disk.file(u"@/usr/share/applications/link.desktop"_s, "[Desktop Entry]\nType=Link\nName=L\n");
    // Two files with the same name form one entry: the user's "Mine" replaces "System copy".
    disk.file(u"@/usr/share/applications/shadowed.desktop"_s, "[Desktop Entry]\nType=Application\nName=System copy\n");
    disk.file(u"~/.local/share/applications/shadowed.desktop"_s, "[Desktop Entry]\nType=Application\nName=Mine\n");
    // Under the desktop entry specification Hidden=true means deleted, so the user's file also
    // removes the system entry of the same name.
    disk.file(u"~/.local/share/applications/removed.desktop"_s, "[Desktop Entry]\nType=Application\nName=R\nHidden=true\n");
    disk.file(u"@/usr/share/applications/removed.desktop"_s, "[Desktop Entry]\nType=Application\nName=Removed\n");
    disk.file(u"~/.local/share/flatpak/app/org.example.Viewer/x86_64/stable/files/bin/viewer"_s, QByteArray(8192, 'v'));
    disk.file(u"~/Applications/Krita-5.2.AppImage"_s, QByteArray(3000, 'k'));
    disk.file(u"~/Applications/notes.txt"_s);
    const QString owned = (QStringList{u"dpkg-query"_s, u"-S"_s}).join(u' ');
    // dpkg answers for the entries it was asked about, in its own order.
    QStringList asked;
    // The expected query names gimp and orphan and nothing else. Hidden, link, shadowed and
    // removed entries have dropped out by then, and the user's own entry needs no owner.
    for (const QString& name : {u"gimp"_s, u"orphan"_s}) asked.append(disk.resolve(u"@/usr/share/applications/"_s + name + u".desktop"_s));
    // dpkg-query -S exits with 1 as soon as one path is unknown, yet still prints the owners it
    // found, so the failure must not discard them. Of the two owners listed, the first, gimp, is
    // the one expected.
    runner->answerProgram(owned + u' ' + asked.join(u' '), {1, u"gimp, gimp-data: "_s + gimp + u"\n"_s, u"no path found matching "_s + orphan});
    runner->answerProgram(u"dpkg-query -W -f=${Package}\\t${Version}\\t${Installed-Size}\\n gimp"_s,
                          {0, u"gimp\t2.10.34-1\t20480\n"_s, {}});
    // The second row has an id with a space and a semicolon, which is not a valid application id;
    // the row must be dropped.
    runner->answerProgram(u"flatpak list --app --columns=application,name,version,installation"_s,
                          {0, u"org.example.Viewer\tViewer\t1.4\tuser\nbad id;rm\tX\t1\tuser\n"_s, {}});
    const QList<InstalledApp> list = collect();

    const InstalledApp* app = byName(list, u"GIMP"_s);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->installSource, InstalledAppInstallSource::systemPackage(u"gimp"_s));
    EXPECT_EQ(app->version, u"2.10.34-1"_s);
    // dpkg reports Installed-Size in KiB: 20480 becomes 20971520 bytes.
    EXPECT_EQ(app->sizeBytes, 20480 * 1024);
    EXPECT_EQ(app->bundleID, u"gimp"_s);
    EXPECT_EQ(app->icon, u"gimp"_s);
    EXPECT_FALSE(byName(list, u"Orphan"_s));
    EXPECT_FALSE(byName(list, u"H"_s));
    EXPECT_FALSE(byName(list, u"L"_s));
    EXPECT_FALSE(byName(list, u"System copy"_s));
    EXPECT_FALSE(byName(list, u"Removed"_s));
    const InstalledApp* mine = byName(list, u"Mine"_s);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->installSource, InstalledAppInstallSource::regular());

    const InstalledApp* viewer = byName(list, u"Viewer"_s);
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->installSource, InstalledAppInstallSource::flatpak(u"org.example.Viewer"_s));
    EXPECT_EQ(viewer->path, disk.resolve(u"~/.local/share/flatpak/app/org.example.Viewer"_s));
    EXPECT_EQ(viewer->version, u"1.4"_s);
    EXPECT_GE(viewer->sizeBytes, 8192);
    EXPECT_FALSE(byName(list, u"X"_s));

    // Just the .AppImage ending is removed, so the dot in the version survives.
    const InstalledApp* krita = byName(list, u"Krita-5.2"_s);
    ASSERT_TRUE(krita);
    EXPECT_EQ(krita->bundleID, krita->path);
    EXPECT_GE(krita->sizeBytes, 3000);
    // GIMP, Mine, Viewer and Krita-5.2; the total also catches entries not looked up by name, such
    // as notes.txt.
    EXPECT_EQ(list.size(), 4);
}

// No answers are registered with the runner here. A system entry is listed through its owning
// package, so GIMP falls away, while the user's own entry does not depend on one.
TEST_F(XdgInventory, WithoutDpkgOrFlatpakOnlyTheUsersOwnEntriesRemain) {
    disk.file(u"@/usr/share/applications/gimp.desktop"_s, "[Desktop Entry]\nType=Application\nName=GIMP\n");
    disk.file(u"~/.local/share/applications/mine.desktop"_s, "[Desktop Entry]\nType=Application\nName=Mine\n");
    const QList<InstalledApp> list = collect();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].name, u"Mine"_s);
}

TEST_F(XdgInventory, AnAppImageWithItsLauncherIsOneRowNamedByTheLauncher) {
    const QString image = disk.file(u"~/Applications/Obsidian-1.4.16-x86_64.AppImage"_s, QByteArray(4000, 'o'));
    // The quoted Exec path links the launcher to the image, and the %U after it is not part of
    // that path. The merged row takes name and icon from the launcher, and path, identifier and
    // size from the image.
    disk.file(u"~/.local/share/applications/appimagekit_ab12-Obsidian.desktop"_s,
              "[Desktop Entry]\nType=Application\nName=Obsidian\nExec=\"" + image.toUtf8() +
                  "\" %U\nIcon=appimagekit_ab12_obsidian\nStartupWMClass=obsidian\n");
    // An AppImage without a launcher keeps its file name.
    disk.file(u"~/Applications/Tool-2.0.AppImage"_s, QByteArray(100, 't'));
    const QList<InstalledApp> list = collect();
    // Three files give two rows, because the launcher and its image count once.
    ASSERT_EQ(list.size(), 2);
    const InstalledApp* obsidian = byName(list, u"Obsidian"_s);
    ASSERT_TRUE(obsidian);
    EXPECT_EQ(obsidian->path, image);
    EXPECT_EQ(obsidian->bundleID, image);
    EXPECT_EQ(obsidian->icon, u"appimagekit_ab12_obsidian"_s);
    EXPECT_GE(obsidian->sizeBytes, 4000);
    EXPECT_TRUE(byName(list, u"Tool-2.0"_s));
}

}  // namespace
}  // namespace velmoras
