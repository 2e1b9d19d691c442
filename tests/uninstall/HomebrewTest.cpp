// The package manager's casks and formulae in the inventory, and its paths of one package.
#include "FakeUninstallCommandRunner.h"

#include "Velmoras/uninstall/engine/Homebrew.h"
#include "tests/support/FixtureTree.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

// The fake runner looks commands up by their exact text, so these four strings must match what the
// engine sends to the letter; any difference gives exit code 127. The leading check makes a
// machine without brew answer with exit code 0 and no output.
const QString listCasksCommand = u"command -v brew >/dev/null 2>&1 || exit 0; brew list --cask --versions 2>/dev/null"_s;
const QString leavesCommand = u"command -v brew >/dev/null 2>&1 || exit 0; brew leaves 2>/dev/null"_s;
const QString prefixCommand = u"command -v brew >/dev/null 2>&1 || exit 0; brew --prefix 2>/dev/null"_s;
const QString cacheCommand = u"command -v brew >/dev/null 2>&1 || exit 0; brew --cache 2>/dev/null"_s;

// Builds an application as the bundle scan would list it. The id joins bundle ID and path, so two
// copies of one application in different folders get different ids.
InstalledApp bundle(const QString& name, const QString& path) {
    InstalledApp app;
    app.name = name;
    app.path = path;
    app.bundleID = u"com.x."_s + name;
    app.id = app.bundleID + path;
    return app;
}

TEST(HomebrewText, QuotingAndDisplayNames) {
    // A single quote cannot be escaped inside single quotes in a shell. The quoted text is closed,
    // the quote is added in double quotes, and the quoting opens again: it's becomes 'it'"'"'s'.
    EXPECT_EQ(Homebrew::quotedToken(u"it's"_s), u"'it'\"'\"'s'"_s);
    EXPECT_EQ(Homebrew::homebrewDisplayName(u"visual-studio-code"_s), u"Visual Studio Code"_s);
    // Empty parts between dashes are dropped and each remaining part is capitalised with the rest
    // in lower case: "--a--bC-" gives "a" and "bC", then "A Bc".
    EXPECT_EQ(Homebrew::homebrewDisplayName(u"--a--bC-"_s), u"A Bc"_s);
}

TEST(HomebrewCasks, ParsesNamesArtifactsAndVersions) {
    // Four casks go in and three come out, because the one with an empty token is skipped. The
    // first has neither a name nor an app artifact, so both its display name and its bundle name
    // are derived from the token.
    const QByteArray json = R"({"casks":[
        {"token":"visual-studio-code","artifacts":[{"uninstall":[{"quit":"x"}]}]},
        {"token":"tool","name":["My Tool"],"installed":["1.2"],"version":"9",
         "artifacts":[{"app":["Sub/My Tool.app","Helper.APP"]},"  /Applications/My Tool.app  "]},
        {"token":"", "name":"skipped"},
        {"token":"other","name":"Other","installed":"3"}]})";
    const QList<HomebrewCaskEntry> casks = Homebrew::parseHomebrewCaskApps(json, {{u"other"_s, u"4.0"_s}});
    ASSERT_EQ(casks.size(), 3);
    EXPECT_EQ(casks[0], (HomebrewCaskEntry{u"visual-studio-code"_s, {}, u"Visual Studio Code"_s, {u"Visual Studio Code.app"_s}}));
    // The installed version "1.2" wins over the described "9". Bundle names keep just the last
    // path part, so "Sub/My Tool.app" and the padded "/Applications/My Tool.app" merge into one,
    // and ".APP" is accepted as well as ".app".
    EXPECT_EQ(casks[1], (HomebrewCaskEntry{u"tool"_s, u"1.2"_s, u"My Tool"_s, {u"Helper.APP"_s, u"My Tool.app"_s}}));
    // A version from the listing goes before the one in the JSON, here "4.0" before "3".
    EXPECT_EQ(casks[2].version, u"4.0"_s);
    EXPECT_TRUE(Homebrew::parseHomebrewCaskApps("{\"casks\":{}}", {}).isEmpty());
    EXPECT_TRUE(Homebrew::parseHomebrewCaskApps("not json", {}).isEmpty());
}

TEST(HomebrewCasks, WithoutBrewNothingIsListedAndBeyondFortyTokensInfoIsSkipped) {
    test::FakeUninstallCommandRunner runner;
    // Empty output with exit code 0 is what the brew check yields when brew is absent. The single
    // recorded call shows that no info request follows.
    runner.answerShell(listCasksCommand, {0, {}, {}});
    EXPECT_TRUE(Homebrew::listHomebrewCasks(runner).isEmpty());
    EXPECT_EQ(runner.calls().size(), 1);

    test::FakeUninstallCommandRunner many;
    QString listing;
    // 41 tokens is one past the limit, so the listing stays the single call and names are made
    // from the tokens: "cask-3" becomes "Cask 3" and "Cask 3.app".
    for (int i = 0; i < 41; ++i) listing += u"cask-"_s + QString::number(i) + u" 1.0\n"_s;
    many.answerShell(listCasksCommand, {0, listing, {}});
    const QList<HomebrewCaskEntry> casks = Homebrew::listHomebrewCasks(many);
    ASSERT_EQ(casks.size(), 41);
    EXPECT_EQ(many.calls().size(), 1);
    EXPECT_EQ(casks[3], (HomebrewCaskEntry{u"cask-3"_s, u"1.0"_s, u"Cask 3"_s, {u"Cask 3.app"_s}}));
}

TEST(HomebrewCasks, AFailedInfoFallsBackAndTokensWithQuotesStayOneArgument) {
    test::FakeUninstallCommandRunner runner;
    // The first word of a line is the token and the rest is the version, blank included; the empty
    // line adds no cask. No answer is set for the info command, so it fails with 127 and the entry
    // has to come from the listing alone.
    runner.answerShell(listCasksCommand, {0, u"it's 2.0 beta\n\n"_s, {}});
    const QList<HomebrewCaskEntry> casks = Homebrew::listHomebrewCasks(runner);
    ASSERT_EQ(runner.calls().size(), 2);
    EXPECT_EQ(runner.calls()[1], u"brew info --cask --json=v2 'it'\"'\"'s' 2>/dev/null"_s);
    // The timeouts are in call order: 8 seconds for the listing, 12 for the info request.
    EXPECT_EQ(runner.timeouts(), QList<double>({8, 12}));
    ASSERT_EQ(casks.size(), 1);
    EXPECT_EQ(casks[0].version, u"2.0 beta"_s);
    EXPECT_EQ(casks[0].appBundleNames, QStringList({u"It's.app"_s}));
}

TEST(HomebrewMerge, MarksTheFoundBundleOrAddsTheCasksOwnEntry) {
    QList<InstalledApp> list = {bundle(u"Visual Studio Code"_s, u"/Applications/Visual Studio Code.app"_s)};
    BundleSizeCache cache;
    HomebrewInventoryEnvironment environment;
    // The folder does not exist, so the bundle of the added cask cannot be found there and its
    // size stays 0 with no icon.
    environment.applicationsFolder = u"/nonexistent/Applications"_s;
    // One cask for each outcome: the first matches a listed bundle by file name, the second has no
    // bundle in the list and gets an entry of its own, the third names no bundle and is left out.
    // The result 2 counts one marked and one added.
    const QList<HomebrewCaskEntry> casks = {{u"visual-studio-code"_s, u"1"_s, u"Visual Studio Code"_s, {u"Visual Studio Code.app"_s}},
                                            {u"gone"_s, u"2"_s, u"Gone"_s, {u"Gone.app"_s}},
                                            {u"nothing"_s, {}, u"Nothing"_s, {}}};
    EXPECT_EQ(Homebrew::mergeHomebrewCasks(casks, list, cache, environment), 2);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].installSource, InstalledAppInstallSource::homebrewCask(u"visual-studio-code"_s));
    // Marking changes the install source and leaves the bundle's own ID as it was.
    EXPECT_EQ(list[0].bundleID, u"com.x.Visual Studio Code"_s);
    EXPECT_EQ(list[1].id, u"homebrew-cask-gone"_s);
    EXPECT_EQ(list[1].path, u"/nonexistent/Applications/Gone.app"_s);
    EXPECT_EQ(list[1].bundleID, u"homebrew.cask.gone"_s);
    EXPECT_EQ(list[1].sizeBytes, 0);
    EXPECT_FALSE(list[1].icon.has_value());
    // A second merge changes nothing: the bundle is tied already, the cask's entry is known.
    EXPECT_EQ(Homebrew::mergeHomebrewCasks(casks, list, cache, environment), 0);
    EXPECT_EQ(list.size(), 2);
}

TEST(HomebrewFormulae, OneEntryPerFolderNotYetListed) {
    test::FixtureTree tree;
    const QString prefix = tree.makeDir(u"brew"_s);
    tree.writeFile(u"brew/Cellar/wget/1.0/bin/wget"_s, QByteArray(100, 'x'));
    test::FakeUninstallCommandRunner runner;
    runner.answerShell(leavesCommand, {0, u"wget\nit's\n"_s, {}});
    // The versions answer lacks it's, yet that formula still gets an entry, so two come back.
    runner.answerShell(u"brew list --formula --versions 'wget' 'it'\"'\"'s' 2>/dev/null"_s, {0, u"wget 1.0\n"_s, {}});
    const QList<HomebrewFormulaEntry> formulae = Homebrew::listHomebrewFormulae(runner);
    ASSERT_EQ(formulae.size(), 2);
    EXPECT_EQ(formulae[0], (HomebrewFormulaEntry{u"wget"_s, u"1.0"_s, u"Wget"_s}));
    QList<InstalledApp> list;
    BundleSizeCache cache;
    HomebrewInventoryEnvironment environment;
    int measured = 0;
    // Stands in for the disk measurement and counts its calls, so the test can tell a measured
    // size from one that was not asked for.
    environment.measure = [&measured](const QString&) {
        ++measured;
        return qint64(4096);
    };
    // The prefixes are tried in order. The wget folder exists under the first one and is measured,
    // while it's exists under neither and takes the first candidate path with size 0.
    EXPECT_EQ(Homebrew::appendHomebrewFormulaApps(formulae, {prefix, u"/nonexistent"_s}, list, cache, environment), 2);
    EXPECT_EQ(list[0].path, prefix + u"/Cellar/wget"_s);
    EXPECT_EQ(list[0].sizeBytes, 4096);
    EXPECT_EQ(list[0].bundleID, u"homebrew.formula.wget"_s);
    EXPECT_EQ(list[1].path, prefix + u"/Cellar/it's"_s);  // the first candidate, nothing there
    EXPECT_EQ(list[1].sizeBytes, 0);
    EXPECT_EQ(Homebrew::appendHomebrewFormulaApps(formulae, {prefix}, list, cache, environment), 0);
    // One measurement in total: the missing folder was not measured, and the second append found
    // both entries listed and had nothing to measure.
    EXPECT_EQ(measured, 1);
}

TEST(HomebrewPrefixes, AReportedPrefixCountsOnlyWhenItHoldsBrew) {
    test::FixtureTree tree;
    // Cuts the nine characters of "/bin/brew" off the file's path, which leaves the prefix folder.
    const QString real = tree.writeFile(u"hb/bin/brew"_s).chopped(9);
    test::FakeUninstallCommandRunner runner;
    // The blank line, the blanks around the path and the trailing slash must all go before the
    // path is compared or used.
    runner.answerShell(prefixCommand, {0, u"\n  "_s + real + u"/  \n"_s, {}});
    // The reported prefix comes first, followed by the two fixed ones, which are listed without
    // being reported.
    EXPECT_EQ(Homebrew::homebrewPrefixes(runner), QStringList({real, u"/opt/homebrew"_s, u"/usr/local"_s}));
    test::FakeUninstallCommandRunner lying;
    // This folder exists but has no bin/brew in it, so the report is dropped and the fixed
    // prefixes remain.
    lying.answerShell(prefixCommand, {0, tree.makeDir(u"empty"_s) + u"\n"_s, {}});
    EXPECT_EQ(Homebrew::homebrewPrefixes(lying), QStringList({u"/opt/homebrew"_s, u"/usr/local"_s}));
    test::FakeUninstallCommandRunner relative;
    // A relative path would depend on the working directory, so it is refused too.
    relative.answerShell(prefixCommand, {0, u"../../etc\n"_s, {}});
    EXPECT_EQ(Homebrew::homebrewPrefixes(relative).size(), 2);
}

class HomebrewTracePaths : public ::testing::Test {
protected:
    // Prepares a prefix that holds bin/brew, without which the reported prefix would be dropped,
    // and a cache folder under the fixture's home. Each test then adds the package folders it
    // needs.
    HomebrewTracePaths() {
        home = tree.makeDir(u"home"_s);
        prefix = tree.writeFile(u"hb/bin/brew"_s).chopped(9);
        cache = tree.makeDir(u"home/Library/Caches/Homebrew"_s);
        runner.answerShell(prefixCommand, {0, prefix + u"\n"_s, {}});
        runner.answerShell(cacheCommand, {0, cache + u"\n"_s, {}});
    }
    test::FixtureTree tree;
    test::FakeUninstallCommandRunner runner;
    QString home;
    QString prefix;
    QString cache;
};

TEST_F(HomebrewTracePaths, AFormulaListsItsFoldersAndOwnCacheEntriesButNeverTheSharedCache) {
    tree.makeDir(u"hb/Cellar/wget/1.0"_s);
    tree.makeSymlink(u"hb/opt/wget"_s, prefix + u"/Cellar/wget/1.0"_s);
    tree.writeFile(u"home/Library/Caches/Homebrew/downloads/abc123--wget--1.0.tar.gz"_s);
    // A near miss: "wgetx" begins with the token, but the token must be followed by "--" to count
    // as the package's own download.
    tree.writeFile(u"home/Library/Caches/Homebrew/downloads/def--wgetx--1.0.tar.gz"_s);
    tree.writeFile(u"home/Library/Caches/Homebrew/wget--1.0"_s);
    const QStringList paths =
        Homebrew::homebrewTracePaths(InstalledAppInstallSource::Kind::homebrewFormula, u"wget"_s, prefix + u"/Cellar/wget"_s, u"Wget"_s,
                             runner, home);
    // The Cellar folder appears once although it is both the given path and a folder under the
    // prefix. The opt entry is listed as the link itself, and the cache folder is absent because
    // other packages keep their downloads in it.
    EXPECT_EQ(paths, QStringList({prefix + u"/Cellar/wget"_s, prefix + u"/opt/wget"_s,
                                  cache + u"/downloads/abc123--wget--1.0.tar.gz"_s, cache + u"/wget--1.0"_s}));
}

TEST_F(HomebrewTracePaths, ACaskListsTheBundlesItsDescriptionNamesThatExist) {
    tree.makeDir(u"hb/Caskroom/it's"_s);
    runner.answerShell(u"brew info --cask --json=v2 'it'\"'\"'s' 2>/dev/null"_s,
                       {0, u"{\"casks\":[{\"token\":\"it's\",\"artifacts\":[{\"app\":[\"Its.app\"]}]}]}"_s, {}});
    const QString bundlePath = tree.makeDir(u"home/Applications/Its.app"_s);
    // No bundle path is passed in, so the bundle is found through the app name in the JSON and the
    // Applications folder of the given home.
    const QStringList paths =
        Homebrew::homebrewTracePaths(InstalledAppInstallSource::Kind::homebrewCask, u"it's"_s, {}, u"Its"_s, runner, home);
    EXPECT_EQ(paths, QStringList({prefix + u"/Caskroom/it's"_s, bundlePath}));
}

}  // namespace
}  // namespace velmoras
