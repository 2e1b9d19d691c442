// The trace engine's state, identifier rules and target gate, on a macOS-shaped tree.
#include "DeepUninstallTestTree.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

namespace Native = DeepUninstallNative;

// makeState() leaves the given entries as they are, spaces and duplicates included, and appends a
// trimmed form only if the list does not hold it yet. In the first case the trimmed form is
// already the second entry, so nothing is added; in the second case it becomes the third entry,
// and the empty identifier adds nothing.
TEST(DeepUninstallState, MakeStateAddsTrimmedFormsOnceAfterTheGivenEntries) {
    Native::Identity identity;
    identity.bundleIDs = {u" com.example.tool "_s, u"com.example.tool"_s};
    EXPECT_EQ(Native::makeState(identity).bundleIDs, QStringList({u" com.example.tool "_s, u"com.example.tool"_s}));
    identity.bundleIDs = {u"com.example.tool "_s, QString()};
    EXPECT_EQ(Native::makeState(identity).bundleIDs, QStringList({u"com.example.tool "_s, QString(), u"com.example.tool"_s}));
    identity.bundleIDs = {u"com.example.tool"_s, u"com.example.tool"_s};
    EXPECT_EQ(Native::makeState(identity).bundleIDs.size(), 2);
}

TEST(DeepUninstallState, AddOperationsTrimFoldAndKeepFirstInsertions) {
    Native::State state = Native::makeState({});
    // A name hint is stored in lower case and then once more without its separators: "My-App_Pro"
    // gives "my-app_pro" and "myapppro". For "app" both forms are equal, so one entry is added,
    // and a hint of spaces alone adds none.
    Native::addNameHint(u"My-App_Pro"_s, state);
    Native::addNameHint(u"app"_s, state);
    Native::addNameHint(u"   "_s, state);
    EXPECT_EQ(state.nameHints.list, QStringList({u"my-app_pro"_s, u"myapppro"_s, u"app"_s}));
    // Executables are trimmed but keep their case, unlike name hints, and a repeated one is not
    // added again.
    Native::addExecutable(u"  Tool  "_s, state);
    Native::addExecutable(u"  Tool  "_s, state);
    EXPECT_EQ(state.executables.list, QStringList({u"Tool"_s}));
    Native::addBundleID(u"com.example.tool"_s, state);
    // Bundle identifiers differing only in case stay separate entries here; ignoring case is left
    // to the matching, as matchesAppBundleID() shows with COM.EXAMPLE.TOOL.
    Native::addBundleID(u"COM.Example.Tool"_s, state);
    EXPECT_EQ(state.bundleIDs, QStringList({u"com.example.tool"_s, u"COM.Example.Tool"_s}));
}

TEST(DeepUninstallState, ScanProfileRawValuesAreExact) {
    EXPECT_EQ(Native::scanProfileFromRaw(u"extended"_s), Native::ScanProfile::extended);
    // The raw value is case-sensitive, and an unknown one gives no value instead of falling back
    // to a profile.
    EXPECT_FALSE(Native::scanProfileFromRaw(u"Extended"_s).has_value());
    EXPECT_EQ(Native::rawValue(Native::ScanProfile::fast), u"fast"_s);
}

TEST(DeepUninstallIdentifiers, MatchableExtractAndTeamPrefix) {
    EXPECT_EQ(Native::matchableBundleID(u"com.apple.safari"_s), u"com.apple.safari"_s);
    EXPECT_EQ(Native::matchableBundleID(u"org.example.app"_s), u"org.example.app"_s);
    EXPECT_EQ(Native::matchableBundleID(u"com.acme.app"_s), u"com.acme.app"_s);
    // Having enough components is not sufficient: com.app.io and com.apple.app are refused
    // although com.acme.app, of the same shape, is accepted.
    EXPECT_FALSE(Native::matchableBundleID(u"com.app.io"_s));
    EXPECT_FALSE(Native::matchableBundleID(u"com.apple.app"_s));
    // With the group prefix, one further component is too little for matching, while
    // group.com.tool has enough. extractAppIdentifier() below is less strict and does return
    // group.tool.
    EXPECT_FALSE(Native::matchableBundleID(u"group.tool"_s));
    EXPECT_EQ(Native::matchableBundleID(u"group.com.tool"_s), u"group.com.tool"_s);
    EXPECT_FALSE(Native::matchableBundleID(u"com.example/tool.x"_s));

    // The prefix of ten capitals and digits is what lets this short identifier through; the same
    // text in lower case is refused.
    EXPECT_EQ(Native::extractAppIdentifier(u"ABCDE12345.tool"_s), u"ABCDE12345.tool"_s);
    EXPECT_FALSE(Native::extractAppIdentifier(u"abcde12345.tool"_s));
    EXPECT_FALSE(Native::extractAppIdentifier(u"com.example:tool"_s));
    EXPECT_FALSE(Native::extractAppIdentifier(u"*"_s));
    // The two functions treat Apple identifiers differently: matchableBundleID() accepts
    // com.apple.safari above, but this one yields nothing for com.apple.notes.x.
    EXPECT_FALSE(Native::extractAppIdentifier(u"com.apple.notes.x"_s));
    EXPECT_EQ(Native::extractAppIdentifier(u"group.tool"_s), u"group.tool"_s);

    EXPECT_EQ(Native::stripTeamPrefix(u"ABCDE12345.com.example.tool"_s), u"com.example.tool"_s);
    // A prefix is removed only if the rest can stand as an identifier. Here "tool" alone would
    // remain, so there is no result.
    EXPECT_FALSE(Native::stripTeamPrefix(u"ABCDE12345.tool"_s));
}

TEST(DeepUninstallIdentifiers, MatchesAppBundleIdByWholeIdentifierWithAffixes) {
    Native::Identity identity;
    identity.bundleIDs = {u"com.example.tool"_s};
    const Native::State state = Native::makeState(identity);
    // An identifier may be followed by a dot or a hyphen and more text, and case is ignored. That
    // boundary is what separates com.example.tool-agent from com.example.toolkit, which merely
    // starts with the same letters.
    for (const QString& accepted : {u"com.example.tool"_s, u"com.example.tool.plist"_s, u"com.example.tool.helper"_s,
                                    u"com.example.tool-agent"_s, u"COM.EXAMPLE.TOOL"_s}) {
        EXPECT_TRUE(Native::matchesAppBundleID(accepted, state)) << qPrintable(accepted);
    }
    EXPECT_FALSE(Native::matchesAppBundleID(u"com.example.toolkit"_s, state));
    // The comparison runs one way: a shorter identifier that the application's own one starts with
    // is no match, or every product under com.example would be taken for this application.
    EXPECT_FALSE(Native::matchesAppBundleID(u"com.example"_s, state));
}

TEST(DeepUninstallIdentifiers, NameTokensAreSortedAndSkipGenericWords) {
    Native::Identity identity;
    identity.bundleIDs = {u"com.example.mytool"_s};
    identity.pattern = u"MyTool"_s;
    Native::State state = Native::makeState(identity);
    Native::addNameHint(u"my tool"_s, state);
    // The compact hint "mytool" is one more source of the token the identifier and pattern give.
    EXPECT_EQ(Native::nameTokens(5, state), QStringList({u"example"_s, u"example.mytool"_s, u"my tool"_s, u"mytool"_s}));
    // The first argument decides the outcome as well: the same state that gives four tokens for 5
    // gives none for 1.
    EXPECT_TRUE(Native::nameTokens(1, state).isEmpty());
}

// ---- The target gate -----------------------------------------------------------------------------

struct GateCase {
    // Also used as the suffix of the test's name, so it may hold only letters, digits and
    // underscores and must be unique among the cases.
    const char* name;
    const char* path;  // "~/" home, "@/" system root
    bool extended;
    bool accepted;
    // Rows with only four values get a file at the path; a fifth value of true makes a folder.
    bool makeFolder = false;
};

// GoogleTest finds this overload through the type's namespace and prints the name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class DeepUninstallGate : public ::testing::TestWithParam<GateCase> {};

// Each row gets its own tree with the same installed Tool.app, offers one path to addTarget() and
// looks in state.targets for the verdict. The profile comes from the row, so one path can be tried
// under both.
TEST_P(DeepUninstallGate, AcceptsOnlyTheApplicationsOwnPathsInsideTheRoots) {
    const GateCase& c = GetParam();
    test::DeepUninstallTestTree disk;
    disk.bundle(u"@/Applications/Tool.app"_s, {{u"CFBundleIdentifier"_s, u"com.example.tool"_s}});
    // The item is really created, so a refusal comes from the rule the row names and not from a
    // path with nothing behind it.
    const QString path = c.makeFolder ? disk.folder(QString::fromUtf8(c.path)) : disk.file(QString::fromUtf8(c.path));
    Native::Identity identity;
    identity.appPath = disk.resolve(u"@/Applications/Tool.app"_s);
    identity.bundleIDs = {u"com.example.tool"_s};
    identity.userHome = disk.home();
    identity.scanProfile = c.extended ? Native::ScanProfile::extended : Native::ScanProfile::fast;
    Native::State state = Native::makeState(identity, disk.macOS());
    Native::addTarget(path, state);
    EXPECT_EQ(state.targets.contains(path), c.accepted);
}

// Several rows work as pairs that differ in one respect. In the temporary folders the whole
// identifier passes, but only with the extended profile, and com.example.tool-helper fails even
// there, though the same name passes in Application Support. ~/.config flips with the profile,
// while ~/.ssh is refused even when extended. xcom.example.tool holds the identifier but not as a
// whole component, and /Libraryx only shares its first letters with /Library. When changing a
// rule, keep both halves of a pair.
INSTANTIATE_TEST_SUITE_P(
    Rules, DeepUninstallGate,
    ::testing::Values(GateCase{"PreferencesFile", "~/Library/Preferences/com.example.tool.plist", false, true},
                      GateCase{"SavedState", "~/Library/Saved Application State/com.example.tool.savedState", false, true, true},
                      GateCase{"AffixInSupport", "~/Library/Application Support/com.example.tool-helper", false, true, true},
                      GateCase{"AffixRefusedInTemporaryFolders", "@/private/var/folders/ab/com.example.tool-helper", true, false, true},
                      GateCase{"WholeIdInTemporaryFolders", "@/private/var/folders/ab/com.example.tool", true, true, true},
                      GateCase{"TemporaryFoldersOnlyExtended", "@/private/var/folders/ab/com.example.tool", false, false, true},
                      GateCase{"OtherApplicationBundle", "@/Applications/com.example.tool.app", false, false, true},
                      GateCase{"InsideOwnBundleEvenApple", "@/Applications/Tool.app/Contents/Resources/mail", false, true},
                      GateCase{"AppleContainerOfNonAppleApp", "~/Library/Containers/com.apple.mail/com.example.tool", false, false},
                      GateCase{"MailFolderOfNonAppleApp", "~/Library/Mail/com.example.tool", false, false},
                      GateCase{"SshAlwaysProtected", "~/.ssh/com.example.tool", true, false},
                      GateCase{"HiddenConfigOnlyExtended", "~/.config/com.example.tool", false, false},
                      GateCase{"HiddenConfigExtended", "~/.config/com.example.tool", true, true},
                      GateCase{"HiddenHomeEntryExtended", "~/.toolbox/com.example.tool", true, true},
                      GateCase{"NotAWholeComponent", "~/Library/Caches/xcom.example.tool", false, false},
                      GateCase{"LibrarySiblingOutsideRoots", "@/Libraryx/com.example.tool", false, false},
                      GateCase{"SystemFolderNever", "@/System/Library/com.example.tool", true, false},
                      GateCase{"PhotosLibraryProtected", "~/Pictures/Photos Library.photoslibrary/com.example.tool", true, false}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

TEST(DeepUninstallGateEdges, RefusesDanglingLinksAndPathsTheJournalCannotCarry) {
    test::DeepUninstallTestTree disk;
    Native::Identity identity;
    identity.bundleIDs = {u"com.example.tool"_s};
    identity.userHome = disk.home();
    Native::State state = Native::makeState(identity, disk.macOS());
    // The name and folder would be accepted, so only the link's missing destination can cause the
    // refusal.
    const QString dangling = disk.link(u"~/Library/Caches/com.example.tool"_s, u"~/nowhere"_s);
    Native::addTarget(dangling, state);
    // A file name may legally hold a line break, but a journal kept line by line would read such a
    // path as two entries.
    const QString withBreak = disk.file(u"~/Library/Logs/com.example.tool\nevil"_s);
    Native::addTarget(withBreak, state);
    const QString plain = disk.file(u"~/Library/Logs/com.example.tool.log"_s);
    // The path is taken literally. If addTarget() trimmed it, both calls would turn into the
    // existing file and the list would no longer be empty.
    Native::addTarget(plain + u" "_s, state);
    Native::addTarget(u" "_s + plain, state);
    EXPECT_TRUE(state.targets.list.isEmpty());
    // A slash at the end is the one variation accepted, and it is removed before storing, so one
    // item cannot be listed under two spellings.
    Native::addTarget(plain + u"/"_s, state);
    EXPECT_EQ(state.targets.list, QStringList({plain}));
}

TEST(DeepUninstallGateEdges, PhotosContainersAreProtectedUnlessTheIdentityIsPhotos) {
    test::DeepUninstallTestTree disk;
    const QString container = disk.folder(u"~/Library/Containers/com.apple.Photos"_s);
    Native::Identity identity;
    identity.userHome = disk.home();
    identity.bundleIDs = {u"com.example.tool"_s};
    // Protection depends on the identity held by the state, so a new state is made for each
    // identity while the container stays the same.
    EXPECT_TRUE(Native::isProtectedPath(container, Native::makeState(identity, disk.macOS())));
    identity.bundleIDs = {u"com.apple.Photos"_s};
    EXPECT_FALSE(Native::isProtectedPath(container, Native::makeState(identity, disk.macOS())));
}

TEST(DeepUninstallGateEdges, TrashEligibilityFollowsTheHomeFolder) {
    test::DeepUninstallTestTree disk;
    Native::Identity identity;
    identity.userHome = disk.home();
    const Native::State state = Native::makeState(identity, disk.macOS());
    // The home folder itself counts, not just what lies below it. Outside it, an application in
    // /Applications is eligible too, but an item in the system's /Library is not.
    EXPECT_TRUE(Native::isTrashEligiblePath(disk.home(), state));
    EXPECT_TRUE(Native::isTrashEligiblePath(disk.home() + u"/Library/x"_s, state));
    EXPECT_TRUE(Native::isTrashEligiblePath(disk.system() + u"/Applications/X.app"_s, state));
    EXPECT_FALSE(Native::isTrashEligiblePath(disk.system() + u"/Library/x"_s, state));
}

// ---- Launch items ------------------------------------------------------------------------------

class DeepUninstallLaunchItems : public ::testing::Test {
protected:
    // The bundle holds a real tool-agent, so launch items can name a program that exists inside
    // the application. Each test adds its own launch items to the tree before scanning.
    DeepUninstallLaunchItems() {
        disk.bundle(u"@/Applications/Tool.app"_s, {{u"CFBundleIdentifier"_s, u"com.example.tool"_s}});
        disk.file(u"@/Applications/Tool.app/Contents/MacOS/tool-agent"_s);
        identity.appPath = disk.resolve(u"@/Applications/Tool.app"_s);
        identity.bundleIDs = {u"com.example.tool"_s};
        identity.userHome = disk.home();
    }
    // Builds a new state on every call, with no targets from earlier steps. A test that needs a
    // target in place before the scan has to make the state itself.
    Native::State scanned() {
        Native::State state = Native::makeState(identity, disk.macOS());
        Native::matchLaunchdItems(state);
        return state;
    }
    test::DeepUninstallTestTree disk;
    Native::Identity identity;
};

TEST_F(DeepUninstallLaunchItems, LabelOrAProgramInsideTheBundleMakesTheItemTheApplications) {
    // The file name says nothing about the application, so the Label alone has to connect this
    // item.
    const QString byLabel = disk.file(u"~/Library/LaunchAgents/agent.plist"_s,
                                      test::DeepUninstallTestTree::plist({{u"Label"_s, u"com.example.tool.agent"_s}}));
    const QString program = disk.resolve(u"@/Applications/Tool.app/Contents/MacOS/tool-agent"_s);
    // Here the file name and the Label both point elsewhere, and the connection is the program
    // inside Tool.app, given among the arguments after "run".
    const QString byProgram = disk.file(
        u"@/Library/LaunchAgents/com.apple.fake.plist"_s,
        test::DeepUninstallTestTree::plist({{u"Label"_s, u"com.other.thing"_s}, {u"ProgramArguments"_s, u"[run,"_s + program + u"]"_s}}));
    disk.file(u"@/usr/local/bin/toolctl"_s);
    const QString outside = disk.resolve(u"@/usr/local/bin/toolctl"_s);
    // The item belongs to the application by its Label, but that does not extend to its program:
    // toolctl lies outside the bundle and its path lacks the identifier, so it must not become a
    // target.
    const QString withOutsideProgram = disk.file(
        u"@/Library/LaunchDaemons/com.example.tool.daemon.plist"_s,
        test::DeepUninstallTestTree::plist({{u"Label"_s, u"com.example.tool.daemon"_s}, {u"Program"_s, outside}}));
    // Both names carry the identifier, yet neither file is taken: the extension must be in lower
    // case, and hidden files are passed over.
    disk.file(u"@/Library/LaunchDaemons/com.example.tool.UPPER.PLIST"_s);
    disk.file(u"@/Library/LaunchDaemons/.com.example.tool.plist"_s);
    const Native::State state = scanned();
    EXPECT_TRUE(state.targets.contains(byLabel));
    EXPECT_TRUE(state.targets.contains(byProgram));
    EXPECT_TRUE(state.targets.contains(program));
    EXPECT_TRUE(state.targets.contains(withOutsideProgram));
    EXPECT_FALSE(state.targets.contains(outside));
    // Three launch items and one program make four targets, while launchdMatched counts the items
    // alone and stays at 3.
    EXPECT_EQ(state.targets.list.size(), 4);
    EXPECT_EQ(state.launchdMatched, 3);
    // The program follows the item that started it.
    EXPECT_EQ(state.targets.list.indexOf(program), state.targets.list.indexOf(byProgram) + 1);
}

TEST_F(DeepUninstallLaunchItems, AnItemAlreadyFoundIsNotCountedButItsProgramsAreExamined) {
    const QString program = disk.resolve(u"@/Applications/Tool.app/Contents/MacOS/tool-agent"_s);
    const QString item = disk.file(u"~/Library/LaunchAgents/com.example.tool.plist"_s,
                                   test::DeepUninstallTestTree::plist({{u"Program"_s, program}}));
    Native::State state = Native::makeState(identity, disk.macOS());
    // Stands for an earlier step that has already found the item. The scan must then leave the
    // counter at 0 and still read the plist, because the program inside it is not yet a target.
    Native::addTarget(item, state);
    Native::matchLaunchdItems(state);
    EXPECT_EQ(state.launchdMatched, 0);
    EXPECT_EQ(state.targets.list, QStringList({item, program}));
}

TEST_F(DeepUninstallLaunchItems, ItemsWhoseProgramsAreLaunchItemsAreJudgedByTheirPathsWithoutRecursion) {
    const QString first = disk.resolve(u"~/Library/LaunchAgents/a.plist"_s);
    const QString second = disk.resolve(u"~/Library/LaunchAgents/b.plist"_s);
    // Both paths are resolved before either file is written, since each plist names the other.
    // Neither path carries the identifier or lies in the bundle, so the circle gives no reason to
    // accept either one.
    disk.file(first, test::DeepUninstallTestTree::plist({{u"Program"_s, second}}));
    disk.file(second, test::DeepUninstallTestTree::plist({{u"Program"_s, first}}));
    const QString own = disk.resolve(u"~/Library/LaunchAgents/c.plist"_s);
    // In this second circle one file name holds the identifier. It is accepted for that name, and
    // c.plist is accepted because the program it names has an accepted path. Judging programs by
    // path alone lets the scan end without following a.plist to b.plist and back.
    const QString named = disk.file(u"~/Library/LaunchAgents/com.example.tool.loop.plist"_s,
                                    test::DeepUninstallTestTree::plist({{u"Program"_s, own}}));
    disk.file(own, test::DeepUninstallTestTree::plist({{u"Program"_s, named}}));
    const Native::State state = scanned();
    EXPECT_FALSE(state.targets.contains(first));
    EXPECT_FALSE(state.targets.contains(second));
    EXPECT_TRUE(state.targets.contains(named));
    EXPECT_TRUE(state.targets.contains(own));
}

}  // namespace
}  // namespace velmoras
