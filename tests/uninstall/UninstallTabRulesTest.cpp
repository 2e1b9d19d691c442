// The uninstall tab's rules: pane width, search, row marks, source texts, list states, the trace
// search button, the residual kinds, the progress texts and the rollback word.
#include "Velmoras/uninstall/tab/UninstallTabRules.h"
#include "tests/support/FixtureTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QUrl>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace velmoras::uninstalltab {
namespace {

// The id joins name and path, and the bundle identifier stays empty unless given, so a search case
// matches an identifier only where the test supplied one.
InstalledApp app(const QString& name, const QString& path, const QString& bundleID = {},
                 InstalledAppInstallSource source = InstalledAppInstallSource::regular()) {
    InstalledApp a;
    a.id = name + path;
    a.name = name;
    a.path = path;
    a.bundleID = bundleID;
    a.installSource = source;
    return a;
}

// The width is held between 200 and 500, and a value that is not finite falls back to 280.
TEST(UninstallListWidth, ClampsForDisplayAndWhileDragging) {
    EXPECT_EQ(resolvedListWidth(150), 200);
    EXPECT_EQ(resolvedListWidth(800), 500);
    EXPECT_EQ(resolvedListWidth(333), 333);
    EXPECT_EQ(resolvedListWidth(std::numeric_limits<double>::quiet_NaN()), 280);
    // Infinity takes the fallback too; clamping alone would have turned it into 500.
    EXPECT_EQ(resolvedListWidth(std::numeric_limits<double>::infinity()), 280);
    // A drag adds its offset to the start width and clamps the sum: 450 + 100 = 550 becomes 500,
    // and 450 - 400 = 50 becomes 200. Fractions survive, as 312.5 shows.
    EXPECT_EQ(draggedListWidth(450, 100), 500);
    EXPECT_EQ(draggedListWidth(450, -400), 200);
    EXPECT_EQ(draggedListWidth(300, 12.5), 312.5);
}

struct SearchCase {
    const char* name;
    QString search;
    QStringList expected;
};
class UninstallSearch : public ::testing::TestWithParam<SearchCase> {};

// The three applications differ in name, path and bundle identifier, so each case can show which
// of these fields a search word was found in. Names are compared as a list, which checks the order
// as well as the matches.
TEST_P(UninstallSearch, KeepsTheListOrderAndNeedsEveryWord) {
    const QList<InstalledApp> apps = {app(u"Firefox"_s, u"/usr/share/applications/firefox.desktop"_s, u"org.mozilla.firefox"_s),
                                      app(u"GIMP"_s, u"/usr/share/applications/gimp.desktop"_s, u"org.gimp.GIMP"_s),
                                      app(u"Visual Code"_s, u"/opt/code/code.desktop"_s, u"com.visualstudio.code"_s)};
    QStringList names;
    for (const InstalledApp& a : filteredApps(apps, GetParam().search)) names.append(a.name);
    EXPECT_EQ(names, GetParam().expected);
}

// A search without words keeps the whole list. Otherwise each word has to match somewhere, in any
// order and case: "  CODE    visual " finds Visual Code, while "gimp mozilla" finds nothing
// because no single application holds both. The lambda turns the case name into the test name, so
// names have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, UninstallSearch,
    ::testing::Values(SearchCase{"Empty", u""_s, {u"Firefox"_s, u"GIMP"_s, u"Visual Code"_s}},
                      SearchCase{"OnlySpaces", u"   \n "_s, {u"Firefox"_s, u"GIMP"_s, u"Visual Code"_s}},
                      SearchCase{"TwoWordsAnyOrderAnyCase", u"  CODE    visual "_s, {u"Visual Code"_s}},
                      SearchCase{"BundleFragment", u"mozilla"_s, {u"Firefox"_s}},
                      SearchCase{"PathFragment", u"/opt/"_s, {u"Visual Code"_s}},
                      SearchCase{"SharedFragmentKeepsOrder", u"applications"_s, {u"Firefox"_s, u"GIMP"_s}},
                      SearchCase{"OneWordMissing", u"gimp mozilla"_s, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Protection goes by where the path starts: a folder called System further down, as in
// /Applications/System, does not protect an application.
TEST(UninstallRowMarks, ProtectedBadgesSizesAndDetailLines) {
    EXPECT_TRUE(isProtectedAppPath(u"/System/Applications/Mail.app"_s));
    EXPECT_TRUE(isProtectedAppPath(u"/System/Library/CoreServices/Finder.app"_s));
    EXPECT_FALSE(isProtectedAppPath(u"/Applications/System/X.app"_s));
    EXPECT_FALSE(isProtectedAppPath(u"/usr/share/applications/gimp.desktop"_s));

    // The flag selects French. It changes the Debian wording, while the Homebrew badges are
    // product names and read the same.
    EXPECT_EQ(sourceBadge(InstalledAppInstallSource::homebrewCask(u"iterm2"_s), true), u"Homebrew Cask"_s);
    EXPECT_EQ(sourceBadge(InstalledAppInstallSource::homebrewFormula(u"wget"_s), false), u"Homebrew Formula"_s);
    EXPECT_EQ(sourceBadge(InstalledAppInstallSource::systemPackage(u"gimp"_s), true), u"Paquet Debian"_s);
    EXPECT_EQ(sourceBadge(InstalledAppInstallSource::systemPackage(u"gimp"_s), false), u"Debian package"_s);
    EXPECT_EQ(sourceBadge(InstalledAppInstallSource::flatpak(u"org.gimp.GIMP"_s), false), u"Flatpak"_s);
    // A regular install has no badge, although installSourceText gives it the word "Standard".
    EXPECT_TRUE(sourceBadge(InstalledAppInstallSource::regular(), false).isEmpty());

    // Zero and negative sizes both count as unknown; one byte is already a real size.
    EXPECT_EQ(sizeText(0, true), u"N/A"_s);
    EXPECT_EQ(sizeText(-5, false), u"N/A"_s);
    EXPECT_NE(sizeText(1, false), u"N/A"_s);

    // The helper leaves the version empty, so the line first falls back to the bundle identifier.
    // Once a version is set it takes the identifier's place, with a "v" in front.
    InstalledApp a = app(u"X"_s, u"/opt/x"_s, u"com.x"_s);
    EXPECT_EQ(detailLine(a), u"com.x"_s);
    a.version = u"2.1"_s;
    EXPECT_EQ(detailLine(a), u"v2.1"_s);
}

struct SourceCase {
    const char* name;
    InstalledAppInstallSource source;
    bool french;
    QString expected;
};
class UninstallSourceText : public ::testing::TestWithParam<SourceCase> {};
TEST_P(UninstallSourceText, BaseAndTokenInParentheses) {
    EXPECT_EQ(installSourceText(GetParam().source, GetParam().french), GetParam().expected);
}
// The token follows in parentheses when there is one. FormulaWithoutToken passes an empty token
// and expects the bare base text, with no empty pair of parentheses.
INSTANTIATE_TEST_SUITE_P(
    Cases, UninstallSourceText,
    ::testing::Values(
        SourceCase{"Regular", InstalledAppInstallSource::regular(), true, u"Standard"_s},
        SourceCase{"Cask", InstalledAppInstallSource::homebrewCask(u"iterm2"_s), false, u"Homebrew Cask (iterm2)"_s},
        SourceCase{"FormulaWithoutToken", InstalledAppInstallSource::homebrewFormula({}), false, u"Homebrew Formula"_s},
        SourceCase{"DebianFrench", InstalledAppInstallSource::systemPackage(u"gimp"_s), true, u"Paquet Debian (gimp)"_s},
        SourceCase{"DebianEnglish", InstalledAppInstallSource::systemPackage(u"gimp"_s), false, u"Debian package (gimp)"_s},
        SourceCase{"Flatpak", InstalledAppInstallSource::flatpak(u"org.gimp.GIMP"_s), false, u"Flatpak (org.gimp.GIMP)"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UninstallListStates, LoadingListAndEmptyWithTheTraceSearch) {
    // The loading view needs the first flag set and nothing to show. With the first and third
    // flags off the list is empty whatever the second one says.
    EXPECT_EQ(listContent(true, false, false), ListContent::loading);
    EXPECT_EQ(listContent(true, true, true), ListContent::list);  // a refresh keeps the list
    EXPECT_EQ(listContent(false, true, false), ListContent::empty);
    EXPECT_EQ(listContent(false, false, false), ListContent::empty);
    // A search that has text gets the wording for "nothing matched"; a search of blanks counts as
    // no search and gets the general wording.
    EXPECT_EQ(emptyStateText(u"zz"_s, true), u"Aucune app trouvée."_s);
    EXPECT_EQ(emptyStateText(u"  "_s, false), u"No application found."_s);

    // The button needs at least three characters after trimming, so "ab" with two spaces on each
    // side still counts as two. Each of the three flags on its own turns the button off, even when
    // the text is long enough.
    EXPECT_FALSE(traceSearchEnabled(u"ab"_s, false, false, false));
    EXPECT_FALSE(traceSearchEnabled(u"  ab  "_s, false, false, false));  // outer spaces do not count
    EXPECT_TRUE(traceSearchEnabled(u"abc"_s, false, false, false));
    EXPECT_FALSE(traceSearchEnabled(u"abc"_s, true, false, false));
    EXPECT_FALSE(traceSearchEnabled(u"abc"_s, false, true, false));
    EXPECT_FALSE(traceSearchEnabled(u"abc"_s, false, false, true));
    // Three user-perceived characters, five code units: "é" as e + combining accent, and a flag.
    EXPECT_EQ(graphemeCount(u"e\u0301a\U0001F1EB\U0001F1F7"_s), 3);
    EXPECT_TRUE(traceSearchEnabled(u"e\u0301a\U0001F1EB\U0001F1F7"_s, false, false, false));
    // The flag is one character and the accented letter another, which makes two. Counting code
    // points would have reached four and let this search through.
    EXPECT_FALSE(traceSearchEnabled(u"\U0001F1EB\U0001F1F7e\u0301"_s, false, false, false));
}

TEST(UninstallDetailPane, UninstallDetailsAndRowTaps) {
    // Uninstalling needs at least one selected path and both flags off; either flag blocks it
    // however many paths are selected.
    EXPECT_TRUE(canUninstall(false, false, 1));
    EXPECT_FALSE(canUninstall(false, false, 0));
    EXPECT_FALSE(canUninstall(true, false, 3));
    EXPECT_FALSE(canUninstall(false, true, 3));
    // The details button follows the same pattern with the count first: no residuals or either
    // flag set disables it.
    EXPECT_TRUE(detailsEnabled(2, false, false));
    EXPECT_FALSE(detailsEnabled(0, false, false));
    EXPECT_FALSE(detailsEnabled(2, true, false));
    EXPECT_FALSE(detailsEnabled(2, false, true));

    const InstalledApp regular = app(u"A"_s, u"/opt/a"_s);
    // The second argument says the uninstaller is busy and the third that it is scanning. Busy
    // without scanning therefore means a removal, and that is the one combination that refuses a
    // regular application.
    EXPECT_TRUE(rowTapStartsScan(regular, false, false));
    EXPECT_TRUE(rowTapStartsScan(regular, true, true));    // a running scan may be replaced
    EXPECT_FALSE(rowTapStartsScan(regular, true, false));  // a removal may not
    // A protected application is refused even when nothing is running.
    EXPECT_FALSE(rowTapStartsScan(app(u"Mail"_s, u"/System/Applications/Mail.app"_s), false, false));
}

// Percentages are cut, not rounded, so 0.999 shows 99% and the text does not announce 100% before
// the work has finished.
TEST(UninstallProgressTexts, TruncatedPercentAndSelectionCount) {
    EXPECT_EQ(percentText(0.934), u"93%"_s);
    EXPECT_EQ(percentText(1.0), u"100%"_s);
    EXPECT_EQ(percentText(0.0), u"0%"_s);
    EXPECT_EQ(percentText(0.999), u"99%"_s);
    EXPECT_EQ(selectionCountText(3, 12, true), u"3/12 sélectionné(s)"_s);
    EXPECT_EQ(selectionCountText(0, 0, false), u"0/0 selected"_s);
}

// One row for the rollback sheet: the acknowledgement tick, the typed word and whether both
// together allow the restore.
struct WordCase {
    const char* name;
    bool ack;
    QString token;
    bool expected;
};
class RollbackWord : public ::testing::TestWithParam<WordCase> {};
TEST_P(RollbackWord, TrimmedUpperCasedAndAcknowledged) {
    EXPECT_EQ(canConfirmRollback(GetParam().ack, GetParam().token), GetParam().expected);
}
// Outer blanks and letter case are forgiven: " Restaurer \n" is trimmed and upper-cased to
// RESTAURER. A blank inside the word survives trimming and fails, and the right word without the
// acknowledgement fails as well.
INSTANTIATE_TEST_SUITE_P(Cases, RollbackWord,
                         ::testing::Values(WordCase{"LowerCase", true, u"restaurer"_s, true},
                                           WordCase{"CapitalisedWithBlanks", true, u" Restaurer \n"_s, true},
                                           WordCase{"UpperCase", true, u"RESTAURER"_s, true},
                                           WordCase{"InnerSpace", true, u"RESTAU RER"_s, false},
                                           WordCase{"MissingLetter", true, u"RESTAURE"_s, false},
                                           WordCase{"NotAcknowledged", false, u"RESTAURER"_s, false},
                                           WordCase{"EmptyField", true, u""_s, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rules look at what is on disk, so these tests need real files and folders; the tree provides
// them.
class ResidualKinds : public ::testing::Test {
protected:
    test::FixtureTree tree;
};

// Several of these paths satisfy more than one rule, so the expected symbols pin the order in
// which the rules are tried.
TEST_F(ResidualKinds, FirstMatchingStepWins) {
    const QString agent = tree.writeFile(u"Library/LaunchAgents/com.x.plist"_s);
    const QString agentFolder = tree.makeDir(u"Library/LaunchAgents/folder"_s);
    const QString bundle = tree.makeDir(u"Applications/X.APP"_s);
    const QString prefs = tree.writeFile(u"Library/Preferences/com.x"_s);
    const QString plain = tree.writeFile(u"cache/data"_s);
    const QString autostart = tree.writeFile(u".config/autostart/x.desktop"_s);
    const QString folder = tree.makeDir(u"cache/dir"_s);
    const ResidualKind purpleGear{u"gearshape.2.fill"_s, u"purple"_s};
    // The .plist ending would also fit the preference rule; lying in LaunchAgents is tested
    // earlier and wins.
    EXPECT_EQ(residualKindSymbol(agent), purpleGear);  // not the preference symbol
    EXPECT_EQ(residualKindSymbol(autostart), purpleGear);
    // The gear is for files. A folder inside LaunchAgents falls through to the plain folder
    // symbol.
    EXPECT_EQ(residualKindSymbol(agentFolder), (ResidualKind{u"folder.fill"_s, u"secondary"_s}));
    // The application ending is matched without regard to case, and before the folder test;
    // otherwise this directory would get the folder symbol.
    EXPECT_EQ(residualKindSymbol(bundle), (ResidualKind{u"app.fill"_s, u"purple"_s}));
    // This file has no .plist ending, so its place under Library/Preferences is what earns the
    // symbol.
    EXPECT_EQ(residualKindSymbol(prefs), (ResidualKind{u"slider.horizontal.3"_s, u"secondary"_s}));
    EXPECT_EQ(residualKindSymbol(plain), (ResidualKind{u"doc.fill"_s, u"secondary"_s}));
    EXPECT_EQ(residualKindSymbol(folder), (ResidualKind{u"folder.fill"_s, u"secondary"_s}));
    // Missing items: by the dot in their name.
    EXPECT_EQ(residualKindSymbol(tree.path(u"gone/com.x"_s)), (ResidualKind{u"doc.fill"_s, u"secondary"_s}));
    // A name without a dot is taken for a folder and one with a dot for a file. A missing .plist
    // still gets the preference symbol, because that rule needs only the name.
    EXPECT_EQ(residualKindSymbol(tree.path(u"gone/foo"_s)), (ResidualKind{u"folder.fill"_s, u"secondary"_s}));
    EXPECT_EQ(residualKindSymbol(tree.path(u"gone/x.plist"_s)), (ResidualKind{u"slider.horizontal.3"_s, u"secondary"_s}));
}

TEST(ResidualDetailRules, SelectablePathsDisplayPathsAndRemoval) {
    const QString home = QDir::homePath();
    // The list holds one path in two spellings, one path outside the home folder and one directly
    // below it. The last two fail the trashable test, which asks for at least two levels below
    // home.
    const QList<UninstallCandidate> residuals = {{home + u"/b/c"_s}, {u"~/a/b"_s}, {home + u"/a/b"_s},
                                                 {u"/Library/x"_s}, {home + u"/Library"_s}};
    const auto trashable = [&home](const QString& p) {
        return p.startsWith(home + u'/') && p.mid(home.size() + 1).contains(u'/');
    };
    // "~" is expanded, the two spellings of a/b merge into one, and the result is sorted: five
    // residuals give two paths, with a/b ahead of b/c although it came later.
    EXPECT_EQ(selectableResidualPaths(residuals, trashable), (QStringList{home + u"/a/b"_s, home + u"/b/c"_s}));
    EXPECT_EQ(displayPath(home + u"/a/b"_s, home), u"~/a/b"_s);
    EXPECT_EQ(displayPath(u"/Library/x"_s, home), u"/Library/x"_s);
    // A neighbour whose name merely starts with the home folder's is not shortened.
    EXPECT_EQ(displayPath(home + u"2/x"_s, home), home + u"2/x"_s);

    // The request uses the "~" spelling while the selection holds the full path, so both sides
    // have to be expanded before they are compared. Five entries minus the two spellings leaves
    // three.
    QList<UninstallCandidate> list = residuals;
    QSet<QString> selection = {home + u"/a/b"_s, u"/Library/x"_s};
    EXPECT_TRUE(removeResidualPaths(list, selection, {u"~/a/b"_s}));
    EXPECT_EQ(list.size(), 3);  // both spellings of the path left
    EXPECT_EQ(list.first().path, home + u"/b/c"_s);
    // The untouched path stays selected; only what was removed loses its selection.
    EXPECT_EQ(selection, QSet<QString>{u"/Library/x"_s});
    // A request of blanks names no path, so the call returns false.
    EXPECT_FALSE(removeResidualPaths(list, selection, {u"  "_s}));
}

TEST(UninstallRowIcons, FilesFoldersAndThemeNamesEachGetASource) {
    test::FixtureTree tree;
    const QString file = tree.writeFile(u"icons/tool.png"_s, "PNG");
    const QString bundle = tree.makeDir(u"Tool.app"_s);
    // The icon is optional because an application may have none; the rule answers that with an
    // empty source.
    struct Case {
        const char* name;
        std::optional<QString> icon;
        QString source;
    };
    // An existing file is loaded directly by its URL, and a folder goes through the icon provider
    // with its path percent-encoded. A name without a slash is looked up in the icon theme, with a
    // fallback symbol. Anything with a slash that is relative or missing gives an empty source
    // instead of a theme lookup.
    const Case cases[] = {
        {"IconFile", file, QUrl::fromLocalFile(file).toString()},
        {"BundleFolder", bundle, u"image://fileicon/"_s + QString::fromUtf8(QUrl::toPercentEncoding(bundle))},
        {"ThemeName", u"org.gimp.GIMP"_s, u"image://fileicon/theme:org.gimp.GIMP?fallback=app.dashed"_s},
        {"ThemeNameWithSpace", u"my app"_s, u"image://fileicon/theme:my%20app?fallback=app.dashed"_s},
        {"MissingFile", tree.path(u"icons/gone.png"_s), u""_s},
        {"RelativePath", u"icons/tool.png"_s, u""_s},
        {"None", std::nullopt, u""_s},
        {"Blank", u"  "_s, u""_s},
    };
    // The case name is streamed into the check because all rows share one test and a failure would
    // otherwise not say which row it was.
    for (const Case& c : cases) EXPECT_EQ(appIconSource(c.icon), c.source) << c.name;
}

}  // namespace
}  // namespace velmoras::uninstalltab
