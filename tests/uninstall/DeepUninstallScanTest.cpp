// Identification, the folder walks and the trace scan with its journal: a macOS-shaped tree and
// an XDG home.
#include "DeepUninstallTestTree.h"

#include "Velmoras/uninstall/engine/AppNameKeys.h"
#include "Velmoras/uninstall/engine/DeepUninstallJournal.h"
#include "Velmoras/uninstall/engine/DeepUninstallRemoval.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

namespace Native = DeepUninstallNative;
using test::DeepUninstallTestTree;

// Strips the root and the slash after it, so "/t/f/c/d" under "/t/f" becomes "c/d". A path that
// does not start with the root is kept whole and so shows up in a failed comparison instead of
// being cut. Callers pass a root without a trailing slash, since one extra character is dropped.
QStringList relativeTo(const QString& root, const QStringList& paths) {
    QStringList out;
    for (const QString& path : paths) out.append(path.startsWith(root) ? path.mid(root.size() + 1) : path);
    return out;
}

// The tree holds one visible file, one visible folder, a hidden file on both of the first two
// levels and a file on the third, so a wrong depth or a missed hidden name changes the results.
TEST(DeepUninstallWalks, ListEntriesSkipsHiddenNamesAndGoesTwoLevelsAtMost) {
    DeepUninstallTestTree disk;
    const QString root = disk.folder(u"~/f"_s);
    disk.file(u"~/f/a"_s);
    disk.file(u"~/f/.b"_s);
    disk.file(u"~/f/c/d"_s);
    disk.file(u"~/f/c/.e"_s);
    disk.file(u"~/f/c/g/h"_s);
    QStringList one = relativeTo(root, Native::listEntries(root, 1));
    // Sorted because the order of entries within one folder is not part of what is checked here.
    one.sort();
    EXPECT_EQ(one, QStringList({u"a"_s, u"c"_s}));
    const QStringList two = relativeTo(root, Native::listEntries(root, 2));
    // The four are a, c, c/d and c/g. The hidden .b and c/.e are skipped, and c/g/h lies on the
    // third level.
    EXPECT_EQ(two.size(), 4);
    // A folder has to come before its contents. If c/d were missing its index would be -1, which
    // fails here as well.
    EXPECT_EQ(two.indexOf(u"c/d"_s) > two.indexOf(u"c"_s), true);
    EXPECT_TRUE(two.contains(u"c/g"_s));
    // Depth 0 and a root that is a plain file both give an empty list, not an error.
    EXPECT_TRUE(Native::listEntries(root, 0).isEmpty());
    EXPECT_TRUE(Native::listEntries(root + u"/a"_s, 1).isEmpty());
}

// The second argument of the walks is the depth and the third the largest number of entries. The
// folder has twelve direct children, one of them hidden, so a limit of 3 is reached well before
// the walk is done, while 100 leaves the depth as the sole bound.
TEST(DeepUninstallWalks, BoundedWalksStopAtTheirLimitsAndOnlyTheHiddenFlavourEntersHiddenFolders) {
    DeepUninstallTestTree disk;
    const QString root = disk.folder(u"~/w"_s);
    for (int i = 0; i < 10; ++i) disk.file(u"~/w/f"_s + QString::number(i));
    disk.file(u"~/w/.hidden/inner"_s);
    disk.file(u"~/w/sub/deep/deeper"_s);
    EXPECT_EQ(Native::walkEntries(root, 4, 3).size(), 3);
    const QStringList plain = relativeTo(root, Native::walkEntries(root, 2, 100));
    EXPECT_FALSE(plain.contains(u".hidden"_s));
    EXPECT_TRUE(plain.contains(u"sub/deep"_s));
    // sub is level 1, sub/deep level 2 and sub/deep/deeper level 3, so a depth of 2 stops just
    // above the file.
    EXPECT_FALSE(plain.contains(u"sub/deep/deeper"_s));
    const QStringList hidden = relativeTo(root, Native::walkEntriesIncludingHidden(root, 2, 100));
    EXPECT_TRUE(hidden.contains(u".hidden/inner"_s));
    EXPECT_FALSE(relativeTo(root, Native::walkEntries(root, 1, 100)).contains(u"sub/deep"_s));
}

// ---- Identification ----------------------------------------------------------------------------

TEST(DeepUninstallIdentification, ReadsTheBundleAndFiltersForeignIdentifiers) {
    // Nested items are planted next to the main bundle to show which identifiers are taken over.
    // One taken over wrongly would make another application's files look like traces of this one.
    DeepUninstallTestTree disk;
    const QString app = disk.bundle(u"@/Applications/Tool.app"_s,
                                    {{u"CFBundleIdentifier"_s, u"com.example.tool"_s},
                                     {u"CFBundleName"_s, u"Tool Studio"_s},
                                     {u"CFBundleExecutable"_s, u"ToolBin"_s},
                                     {u"AppGroupIdentifiers"_s,
                                      u"[ABCDE12345.com.example.tool,group.com.example,group.com.other.suite,com.apple.x.y]"_s}});
    // The inner ".app" in this service's name is deliberate: the name hint must lose the last
    // extension and nothing else, giving "web.application".
    disk.bundle(u"@/Applications/Tool.app/Contents/XPCServices/Web.application.xpc"_s,
                {{u"CFBundleIdentifier"_s, u"com.example.tool.web"_s}});
    // A plug-in inside the bundle whose identifier belongs to a different family. Lying inside the
    // application is not enough to have its identifier adopted.
    disk.bundle(u"@/Applications/Tool.app/Contents/PlugIns/Spy.appex"_s, {{u"CFBundleIdentifier"_s, u"com.victim.app.spy"_s}});
    const QString helper = disk.file(u"@/Applications/Tool.app/Contents/Library/LaunchServices/com.example.tool.helper"_s);
    Native::Identity identity;
    identity.appPath = app;
    identity.appName = u"Tool"_s;
    identity.bundleIDs = {u"com.example.tool"_s};
    identity.userHome = disk.home();
    Native::State state = Native::makeState(identity, disk.macOS());
    Native::identifyApp(state);
    // value(0) gives an empty string when the list is empty, so a missing target fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(state.targets.list.value(0), app);
    // The comparison fixes the order too: the given identifier, then the application groups, then
    // the nested service. Of the four groups, the one with a prefix before com.example.tool and
    // group.com.example stay, while group.com.other.suite and com.apple.x.y are dropped, as is the
    // plug-in's com.victim.app.spy.
    EXPECT_EQ(state.bundleIDs, QStringList({u"com.example.tool"_s, u"ABCDE12345.com.example.tool"_s, u"group.com.example"_s,
                                            u"com.example.tool.web"_s}));
    EXPECT_TRUE(state.nameHints.contains(u"tool"_s));
    EXPECT_TRUE(state.nameHints.contains(u"tool studio"_s));
    EXPECT_TRUE(state.nameHints.contains(u"web.application"_s));
    // A helper is recorded twice: its full path here, and its file name among the executables
    // below.
    EXPECT_EQ(state.helperPaths.list, QStringList({helper}));
    EXPECT_TRUE(state.executables.contains(u"ToolBin"_s));
    EXPECT_TRUE(state.executables.contains(u"com.example.tool.helper"_s));
}

TEST(DeepUninstallIdentification, AMissingBundleGivesOnlyNameHints) {
    DeepUninstallTestTree disk;
    disk.bundle(u"@/Applications/Web.application.app"_s, {{u"CFBundleIdentifier"_s, u"com.web.thing"_s}});
    Native::Identity identity;
    identity.appPath = disk.resolve(u"@/Applications/Gone.app"_s);
    identity.appName = u"Gone App"_s;
    identity.userHome = disk.home();
    Native::State state = Native::makeState(identity, disk.macOS());
    Native::identifyApp(state);
    // The name gives its lower-case form and the same without the space; "gone" is the bundle's
    // file name without ".app". The path does not exist on disk, so no identifier and no target
    // come from it.
    EXPECT_EQ(state.nameHints.list, QStringList({u"gone app"_s, u"goneapp"_s, u"gone"_s}));
    EXPECT_TRUE(state.bundleIDs.isEmpty());
    EXPECT_TRUE(state.targets.list.isEmpty());

    // The rest of the identity is reused, but a new state is made, because identifyApp adds its
    // findings to the state it is given.
    identity.appPath = disk.resolve(u"@/Applications/Web.application.app"_s);
    Native::State web = Native::makeState(identity, disk.macOS());
    Native::identifyApp(web);
    // For the application's own bundle ".app" is taken out wherever it occurs:
    // "Web.application.app" loses it twice and leaves "weblication". A nested service's name is
    // treated differently and keeps its inner ".app".
    EXPECT_TRUE(web.nameHints.contains(u"weblication"_s));
}

TEST(DeepUninstallIdentification, WithoutABundlePathThePatternSearchesBothApplicationFolders) {
    // The pattern matches in either case and at any place in the name: "tool" is found at the
    // start of ToolBox and at the end of MyTool, but not in Other. The system's folder is listed
    // before the home folder's.
    DeepUninstallTestTree disk;
    disk.bundle(u"@/Applications/ToolBox.app"_s, {{u"CFBundleIdentifier"_s, u"com.box.toolbox"_s}});
    disk.bundle(u"~/Applications/MyTool.app"_s, {{u"CFBundleIdentifier"_s, u"com.my.tool"_s}});
    disk.bundle(u"@/Applications/Other.app"_s, {{u"CFBundleIdentifier"_s, u"com.other.app"_s}});
    Native::Identity identity;
    identity.pattern = u"tool"_s;
    identity.userHome = disk.home();
    Native::State state = Native::makeState(identity, disk.macOS());
    Native::identifyApp(state);
    EXPECT_EQ(state.bundleIDs, QStringList({u"com.box.toolbox"_s, u"com.my.tool"_s}));
    // Bundles found by pattern lend their identifiers but do not become targets themselves, since
    // a loose match is no proof that the bundle is the one meant.
    EXPECT_TRUE(state.targets.list.isEmpty());

    // Only the bundles' names are searched: a pattern from the folders' paths finds nothing.
    identity.pattern = u"Applications"_s;
    Native::State byFolder = Native::makeState(identity, disk.macOS());
    Native::identifyApp(byFolder);
    EXPECT_TRUE(byFolder.bundleIDs.isEmpty());
}

// ---- The scan ----------------------------------------------------------------------------------

class DeepUninstallMacScan : public ::testing::Test {
protected:
    // Plants real traces beside look-alikes, so that the tests check what is left out as much as
    // what is found. Files further down the list are reached by the extended profile or by no
    // profile at all.
    DeepUninstallMacScan() {
        app = disk.bundle(u"@/Applications/Tool.app"_s, {{u"CFBundleIdentifier"_s, u"com.example.tool"_s}});
        disk.file(u"~/Library/Preferences/com.example.tool.plist"_s);
        disk.file(u"~/Library/Caches/com.example.tool/cache.db"_s);
        // The identifier sits one folder below Vendor, so the search has to look deeper than the
        // direct children of Application Support.
        disk.file(u"~/Library/Application Support/Vendor/com.example.tool/data"_s);
        // A different application whose identifier merely begins with the same letters. It must
        // not match, although the receipt below, which goes on with a dot after the identifier,
        // does.
        disk.file(u"~/Library/Application Support/com.example.toolkit/other"_s);
        disk.file(u"@/private/var/db/receipts/com.example.tool.pkg.bom"_s);
        disk.file(u"@/private/var/folders/xy/z/C/com.example.tool/cache"_s);
        disk.file(u"~/.config/com.example.tool/state"_s);
        disk.file(u"~/.com.example.tool/state"_s);
        // Named exactly like the identifier, so its place under .ssh is what must keep it out.
        disk.file(u"~/.ssh/com.example.tool"_s);
        identity.pattern = u"Tool"_s;
        identity.appName = u"Tool"_s;
        identity.appPath = app;
        identity.bundleIDs = {u"com.example.tool"_s};
        identity.userHome = disk.home();
    }
    // Without a list the scan gets an empty callback. With one, the callback keeps the bare
    // pointer, so the list has to live until the scan returns.
    Native::ModeResult run(QList<std::pair<QString, bool>>* lines = nullptr) {
        return Native::scan(
            identity,
            lines ? Native::LineCallback([lines](const QString& line, bool error) { lines->append({line, error}); })
                  : Native::LineCallback(),
            disk.macOS());
    }
    DeepUninstallTestTree disk;
    QString app;
    // Strictness and scan profile are left at their defaults, which the header line shows as
    // strict=1 and profile=fast. Tests that need others set them before calling run().
    Native::Identity identity;
};

TEST_F(DeepUninstallMacScan, FastScanWritesTheJournalAndListsTracesInDiscoveryOrder) {
    QList<std::pair<QString, bool>> lines;
    const Native::ModeResult result = run(&lines);
    ASSERT_EQ(result.result.exitCode, 0);
    EXPECT_TRUE(result.result.error.isEmpty());
    const QStringList out = result.result.output.split(u'\n');
    // The lines are checked by position, so an added or removed line in the journal moves the
    // later indexes. value() turns an output that is too short into a failed comparison.
    EXPECT_EQ(out.value(0), u"Deep uninstall mode=scan pattern=Tool strict=1 profile=fast dryRun=0"_s);
    EXPECT_EQ(out.value(1), DeepUninstallJournal::phase1Line);
    EXPECT_EQ(out.value(2), DeepUninstallJournal::phase2Line);
    EXPECT_EQ(out.value(3), DeepUninstallJournal::phase3Line);
    EXPECT_EQ(out.value(4), u"===== SUMMARY ====="_s);
    EXPECT_EQ(out.value(6), u"App path: "_s + app);
    EXPECT_EQ(out.value(8), u"Bundle IDs: com.example.tool"_s);
    EXPECT_EQ(out.value(10), u"Name hints: tool"_s);
    // The order is part of the contract: the application first, then its traces as the roots are
    // visited. For the cache the whole folder is listed and not the cache.db inside it.
    const QStringList expected = {app, disk.resolve(u"~/Library/Preferences/com.example.tool.plist"_s),
                                  disk.resolve(u"~/Library/Caches/com.example.tool"_s),
                                  disk.resolve(u"~/Library/Application Support/Vendor/com.example.tool"_s),
                                  disk.resolve(u"@/private/var/db/receipts/com.example.tool.pkg.bom"_s)};
    EXPECT_EQ(result.paths, expected);
    EXPECT_EQ(out.value(12), u"Targets found: 5"_s);
    // Reading the block back out of the text must give the same paths as the result's own list, as
    // the journal is parsed by its markers.
    EXPECT_EQ(journalBlockEntries(result.result.output, DeepUninstallJournal::targetsBegin, DeepUninstallJournal::targetsEnd),
              expected);
    // An assertion that stops the test, because first() below needs a line. Splitting yields at
    // least one piece, so equal sizes also prove that the callback was called.
    ASSERT_EQ(lines.size(), out.size());
    EXPECT_EQ(lines.first().first, out.first());
    // A second scan, this time without a callback, must print the same text: neither the callback
    // nor an earlier scan may influence the outcome.
    EXPECT_EQ(run().result.output, result.result.output);
}

TEST_F(DeepUninstallMacScan, ExtendedScanAddsTemporaryFoldersAndHiddenHomeEntriesButNeverProtectedOnes) {
    identity.scanProfile = Native::ScanProfile::extended;
    const Native::ModeResult result = run();
    EXPECT_TRUE(result.paths.contains(disk.resolve(u"@/private/var/folders/xy/z/C/com.example.tool"_s)));
    EXPECT_TRUE(result.paths.contains(disk.resolve(u"~/.config/com.example.tool"_s)));
    // A hidden home entry is offered, but its name is not a whole identifier.
    EXPECT_FALSE(result.paths.contains(disk.resolve(u"~/.com.example.tool"_s)));
    // The same file name is accepted under .config above, so the folder makes the difference here.
    EXPECT_FALSE(result.paths.contains(disk.resolve(u"~/.ssh/com.example.tool"_s)));
    EXPECT_TRUE(result.result.output.startsWith(u"Deep uninstall mode=scan pattern=Tool strict=1 profile=extended"_s));
}

TEST_F(DeepUninstallMacScan, NonStrictScanUsesThePatternRootsOnly) {
    // The extended profile is set as well, to show that it does not bring the temporary folders
    // back once strict identity is off.
    identity.strictIdentity = false;
    identity.scanProfile = Native::ScanProfile::extended;
    const Native::ModeResult result = run();
    EXPECT_FALSE(result.paths.contains(disk.resolve(u"@/private/var/folders/xy/z/C/com.example.tool"_s)));
    EXPECT_TRUE(result.paths.contains(disk.resolve(u"~/Library/Application Support/Vendor/com.example.tool"_s)));
    EXPECT_TRUE(result.result.output.startsWith(u"Deep uninstall mode=scan pattern=Tool strict=0 profile=extended"_s));
}

TEST(DeepUninstallScanDriver, RefusesAnIdentityThatNamesNothing) {
    DeepUninstallTestTree disk;
    Native::Identity identity;
    // Blanks and a line break count as no pattern, so the scan is refused before it writes any
    // output. The message arrives both in the result and, marked as an error, through the
    // callback.
    identity.pattern = u"  \n "_s;
    QList<std::pair<QString, bool>> lines;
    const Native::ModeResult refused =
        Native::scan(identity, [&lines](const QString& line, bool error) { lines.append({line, error}); }, disk.macOS());
    EXPECT_EQ(refused.result.exitCode, 1);
    EXPECT_TRUE(refused.result.output.isEmpty());
    EXPECT_EQ(refused.result.error, u"--pattern (ou app-path/bundle-id/app-name) est obligatoire pour scan/remove"_s);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().second);

    // A list with one empty identifier passes the check for a missing identity, so the scan runs
    // and succeeds. The empty text must then match nothing; taken as a prefix it would match
    // everything.
    identity.bundleIDs = {QString()};
    identity.userHome = disk.home();
    const Native::ModeResult empty = Native::scan(identity, {}, disk.macOS());
    EXPECT_EQ(empty.result.exitCode, 0);
    // The pattern is printed untrimmed: the label's own space and the pattern's two precede its
    // line break. That shifts the line numbers, so the text is searched instead of indexed.
    EXPECT_TRUE(empty.result.output.contains(u"Pattern:   \n \nApp path: (none)"_s));
    // With no targets the two markers still appear, one right after the other, so a reader of the
    // journal finds an empty block.
    EXPECT_TRUE(empty.result.output.contains(u"Targets found: 0\n###VELMOR_TARGETS_BEGIN###\n###VELMOR_TARGETS_END###"_s));
}

// ---- An XDG home -------------------------------------------------------------------------------

class DeepUninstallXdgScan : public ::testing::Test {
protected:
    // Mixes folders spelled in different cases, a fonts folder that belongs to the user, and two
    // items named gimp in protected places.
    DeepUninstallXdgScan() {
        disk.file(u"~/.config/GIMP/2.10/gimprc"_s);
        disk.file(u"~/.cache/gimp/thumbs"_s);
        disk.file(u"~/.local/share/fonts/Inter.ttf"_s);
        disk.file(u"~/.config/org.gnome.font-viewer/settings"_s);
        disk.file(u"~/.local/share/applications/gimp.desktop"_s, "[Desktop Entry]\nType=Application\nName=GIMP\nExec=gimp %U\n");
        // The home path is written out in full because file() resolves "~/" in the path it is
        // given, not in the content.
        disk.file(u"~/.config/autostart/gimp-tray.desktop"_s,
                  "[Desktop Entry]\nType=Application\nExec=" + disk.resolve(u"~/Applications/Gimp.AppImage"_s).toUtf8() + "\n");
        disk.file(u"~/Applications/Gimp.AppImage"_s);
        disk.file(u"~/.local/share/keyrings/gimp"_s);
        disk.file(u"~/.mozilla/gimp"_s);
    }
    DeepUninstallTestTree disk;
};

TEST_F(DeepUninstallXdgScan, TraceSearchFindsTheApplicationsXdgFoldersByName) {
    const Native::Identity identity = makeTraceSearchIdentity(u"Gimp"_s, disk.home());
    const Native::ModeResult result = Native::scan(identity, {}, disk.freedesktop());
    ASSERT_EQ(result.result.exitCode, 0);
    // The search name is "Gimp" and the folder "GIMP": matching ignores case, while the reported
    // path keeps the spelling on disk.
    EXPECT_TRUE(result.paths.contains(disk.resolve(u"~/.config/GIMP"_s)));
    EXPECT_TRUE(result.paths.contains(disk.resolve(u"~/.cache/gimp"_s)));
    EXPECT_TRUE(result.paths.contains(disk.resolve(u"~/.local/share/applications/gimp.desktop"_s)));
    EXPECT_FALSE(result.paths.contains(disk.resolve(u"~/.local/share/keyrings/gimp"_s)));
    EXPECT_FALSE(result.paths.contains(disk.resolve(u"~/.mozilla/gimp"_s)));
    EXPECT_FALSE(result.paths.contains(disk.resolve(u"~/.local/share/fonts"_s)));
}

// "Fonts" is a display name that is also an ordinary folder name. Matching on it would offer the
// user's whole ~/.local/share/fonts for removal, so the identifier, the window class and the
// program's name have to do the work.
TEST_F(DeepUninstallXdgScan, AnEntrysIdAndWindowClassFindItsFoldersButNeverItsDisplayName) {
    const QString entry = disk.file(u"@/usr/share/applications/org.gnome.font-viewer.desktop"_s,
                                    "[Desktop Entry]\nType=Application\nName=Fonts\nExec=/usr/bin/gnome-font-viewer %u\n"
                                    "StartupWMClass=gnome-font-viewer\n");
    disk.file(u"~/.cache/gnome-font-viewer/x"_s);
    Native::Identity identity;
    identity.pattern = u"Fonts"_s;
    identity.appName = u"Fonts"_s;
    identity.appPath = entry;
    identity.bundleIDs = {u"org.gnome.font-viewer"_s};
    identity.userHome = disk.home();
    identity.scanProfile = Native::ScanProfile::extended;
    const Native::ModeResult result = Native::scan(identity, {}, disk.freedesktop());
    EXPECT_TRUE(result.paths.contains(disk.resolve(u"~/.config/org.gnome.font-viewer"_s)));
    EXPECT_TRUE(result.paths.contains(disk.resolve(u"~/.cache/gnome-font-viewer"_s)));
    EXPECT_FALSE(result.paths.contains(disk.resolve(u"~/.local/share/fonts"_s)));
    EXPECT_FALSE(result.paths.contains(entry));  // the package's own file is outside the user's roots
    // The Exec= line "/usr/bin/gnome-font-viewer %u" is reduced to the program's file name,
    // without its folder and the field code.
    EXPECT_TRUE(result.result.output.contains(u"Executables: gnome-font-viewer"_s));
}

TEST_F(DeepUninstallXdgScan, AutostartItemsStartingTheApplicationAreItsLaunchItems) {
    Native::Identity identity;
    identity.pattern = u"Gimp"_s;
    identity.appName = u"Gimp"_s;
    identity.appPath = disk.resolve(u"~/Applications/Gimp.AppImage"_s);
    // An AppImage has no bundle identifier, so its own path stands in for one.
    identity.bundleIDs = {identity.appPath};
    identity.userHome = disk.home();
    const Native::ModeResult result = Native::scan(identity, {}, disk.freedesktop());
    EXPECT_EQ(result.paths.value(0), identity.appPath);
    EXPECT_TRUE(result.paths.contains(disk.resolve(u"~/.config/autostart/gimp-tray.desktop"_s)));
    // The count is 1 although gimp.desktop exists too: that one is a menu entry, not an item
    // started at login.
    EXPECT_TRUE(result.result.output.contains(u"Launch items matched: 1"_s));
}

// ---- What an application entry brings into the home folder --------------------------------------

struct OwnedFilesCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters and digits.
    const char* name;
    QByteArray exec;        // the entry's Exec= ("~" is the home folder)
    // Holds complete lines, starting with "Exec=" and each ended by a line break, as they are
    // appended to the entry's header unchanged.
    QByteArray otherEntry;  // another application's entry, or nothing
    // Speaks of ~/.local/bin/tidy-notes, which exists in every case, also where the entry starts
    // another program.
    bool programIsTrace;
    bool iconsAreTraces;
};

class DesktopEntryOwnedFiles : public ::testing::TestWithParam<OwnedFilesCase> {};

TEST_P(DesktopEntryOwnedFiles, TheProgramAndIconsInTheHomeFolderAreTracesUnlessShared) {
    const OwnedFilesCase& c = GetParam();
    DeepUninstallTestTree disk;
    const QString program = disk.file(u"~/.local/bin/tidy-notes"_s, "#!/bin/sh\n");
    const QString bigIcon = disk.file(u"~/.local/share/icons/hicolor/256x256/apps/tidy-notes.png"_s, "PNG");
    const QString vectorIcon = disk.file(u"~/.local/share/icons/hicolor/scalable/apps/tidy-notes.svg"_s, "<svg/>");
    // Its file name begins with the icon's name but goes on, so comparing by prefix would wrongly
    // take it.
    const QString otherIcon = disk.file(u"~/.local/share/icons/hicolor/48x48/apps/tidy-notes-extra.png"_s, "PNG");
    const QString systemProgram = disk.file(u"@/usr/bin/tidy-notes"_s);
    QByteArray exec = c.exec;
    // Replaces each "~" in the text, so a case may use that sign for the home folder alone.
    exec.replace("~", disk.home().toUtf8());
    const QString entry = disk.file(u"~/.local/share/applications/tidy-notes.desktop"_s,
                                    "[Desktop Entry]\nType=Application\nName=Tidy Notes\nExec=" + exec +
                                        " %F\nIcon=tidy-notes\n");
    if (!c.otherEntry.isEmpty()) {
        QByteArray other = c.otherEntry;
        other.replace("~", disk.home().toUtf8());
        // The other entry lies below the system root, so sharing has to be looked for outside the
        // home folder as well.
        disk.file(u"@/usr/share/applications/other.desktop"_s, "[Desktop Entry]\nType=Application\nName=Other\n" + other);
    }
    Native::Identity identity;
    identity.pattern = u"Tidy Notes"_s;
    identity.appName = u"Tidy Notes"_s;
    identity.appPath = entry;
    identity.bundleIDs = {u"tidy-notes"_s};
    identity.userHome = disk.home();
    const Native::ModeResult result = Native::scan(identity, {}, disk.freedesktop());
    EXPECT_TRUE(result.paths.contains(entry));
    EXPECT_EQ(result.paths.contains(program), c.programIsTrace);
    EXPECT_EQ(result.paths.contains(bigIcon), c.iconsAreTraces);
    EXPECT_EQ(result.paths.contains(vectorIcon), c.iconsAreTraces);
    EXPECT_FALSE(result.paths.contains(otherIcon));  // another icon name
    EXPECT_FALSE(result.paths.contains(systemProgram));

    // The removal takes the same files.
    Native::RemovalEnvironment environment;
    // The removal receives the identity and not the scan's result, so it has to arrive at the same
    // files by itself. The check is on the paths named in its output, not on the disk.
    const Native::RemovalRun dry = Native::remove(identity, {}, true, {}, environment, disk.freedesktop());
    EXPECT_EQ(dry.mode.result.output.contains(program), c.programIsTrace);
    EXPECT_EQ(dry.mode.result.output.contains(bigIcon), c.iconsAreTraces);
}

// Program and icons are judged separately: another entry with the same Exec= path keeps the
// program but not the icons, and one with the same Icon= does the reverse. In the quoted case
// "env", "LANG=C" and the quotes are passed over to reach the path. A bare "tidy-notes" does not
// claim the copy in ~/.local/bin, because the entry does not say which file it means.
INSTANTIATE_TEST_SUITE_P(
    Entries, DesktopEntryOwnedFiles,
    ::testing::Values(
        OwnedFilesCase{"ProgramAndIconsInTheHomeFolder", "~/.local/bin/tidy-notes", {}, true, true},
        OwnedFilesCase{"QuotedProgramThroughEnv", "env LANG=C \"~/.local/bin/tidy-notes\"", {}, true, true},
        OwnedFilesCase{"ProgramUsedByAnotherEntry", "~/.local/bin/tidy-notes", "Exec=~/.local/bin/tidy-notes --other\n",
                       false, true},
        OwnedFilesCase{"IconUsedByAnotherEntry", "~/.local/bin/tidy-notes", "Exec=/usr/bin/other\nIcon=tidy-notes\n", true,
                       false},
        OwnedFilesCase{"ProgramOutsideTheHomeFolder", "/usr/bin/tidy-notes", {}, false, true},
        OwnedFilesCase{"ProgramFoundThroughPath", "tidy-notes", {}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeepUninstallAppImage, TheLauncherItsNamesAndItsFileNameFindTheTraces) {
    DeepUninstallTestTree disk;
    const QString image = disk.file(u"~/Applications/Obsidian-1.4.16-x86_64.AppImage"_s, "ELF");
    // The launcher ties the names together: its Exec= holds the image's path, Icon= leads to the
    // icon file, and StartupWMClass= is the one place that spells "obsidian-app", the name of the
    // cache folder.
    const QString launcher = disk.file(u"~/.local/share/applications/appimagekit_ab12-Obsidian.desktop"_s,
                                       "[Desktop Entry]\nType=Application\nName=Obsidian\nExec=\"" + image.toUtf8() +
                                           "\" %U\nIcon=appimagekit_ab12_obsidian\nStartupWMClass=obsidian-app\n");
    const QString icon = disk.file(u"~/.local/share/icons/hicolor/256x256/apps/appimagekit_ab12_obsidian.png"_s, "PNG");
    const QString config = disk.file(u"~/.config/obsidian/obsidian.json"_s, "{}");
    const QString cache = disk.file(u"~/.cache/obsidian-app/x"_s);
    const QString state = disk.file(u"~/.local/state/Obsidian/y"_s);
    disk.file(u"~/.config/unrelated/z"_s);
    Native::Identity identity;
    identity.pattern = u"Obsidian"_s;
    identity.appName = u"Obsidian"_s;
    identity.appPath = image;
    identity.bundleIDs = {image};
    identity.userHome = disk.home();
    const Native::ModeResult result = Native::scan(identity, {}, disk.freedesktop());
    ASSERT_EQ(result.result.exitCode, 0);
    EXPECT_EQ(result.paths.value(0), image);
    // For settings, cache and state the expected trace is the application's folder, not the file
    // planted in it, which is why those three variables stay unused.
    for (const QString& trace : {launcher, icon, disk.resolve(u"~/.config/obsidian"_s), disk.resolve(u"~/.cache/obsidian-app"_s),
                                 disk.resolve(u"~/.local/state/Obsidian"_s)})
        EXPECT_TRUE(result.paths.contains(trace)) << trace.toStdString();
    EXPECT_FALSE(result.paths.contains(disk.resolve(u"~/.config/unrelated"_s)));
    Q_UNUSED(config);
    Q_UNUSED(cache);
    Q_UNUSED(state);
}

struct BaseNameCase {
    const char* name;
    QString fileName;
    QString baseName;
};

class AppImageBaseName : public ::testing::TestWithParam<BaseNameCase> {};

TEST_P(AppImageBaseName, DropsVersionAndArchitecture) {
    EXPECT_EQ(Native::appImageBaseName(GetParam().fileName), GetParam().baseName);
}

// "Joplin-v2.13" loses its version with the "v", and "balenaEtcher-linux-x64" loses the system's
// name together with the architecture. Underscores become hyphens, and the extension is recognised
// in lower case too. "1.0.AppImage" leaves an empty text, so callers must not use the result as a
// name without checking it.
INSTANTIATE_TEST_SUITE_P(
    Names, AppImageBaseName,
    ::testing::Values(BaseNameCase{"VersionAndArchitecture", u"Obsidian-1.4.16-x86_64.AppImage"_s, u"Obsidian"_s},
                      BaseNameCase{"PrefixedVersion", u"Joplin-v2.13.AppImage"_s, u"Joplin"_s},
                      BaseNameCase{"SeveralWords", u"Visual_Studio_Code-1.85.appimage"_s, u"Visual-Studio-Code"_s},
                      BaseNameCase{"ArchitectureOnly", u"balenaEtcher-linux-x64.AppImage"_s, u"balenaEtcher"_s},
                      BaseNameCase{"PlainName", u"Krita.AppImage"_s, u"Krita"_s},
                      BaseNameCase{"OnlyAVersion", u"1.0.AppImage"_s, u""_s}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmoras
