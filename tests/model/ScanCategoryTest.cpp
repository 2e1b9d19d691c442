/*
 * Checks the fixed facts attached to each scan category: raw value, localized title, icon, colour
 * and the places to scan. One table holds the expected presentation values for every category, in
 * declaration order, and drives both the per-category test and the order test. Titles depend on
 * the language setting in the shared store, so it is written before each title is read. Scan
 * places are computed from a home folder passed as an argument, which keeps those expectations
 * independent of the machine. Categories without a path list are recognised by the kind of their
 * scan mode.
 */
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/ScanCategory.h"
#include "Velmoras/model/SymbolCatalog.h"
#include "Velmoras/model/SymbolResolver.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using velmoras::AccentColor;
using velmoras::ScanCategory;
using velmoras::ScanCategoryScanMode;
using velmoras::SystemColor;

// Short forms that keep a table row readable; system colours and explicit red, green and blue
// values give the same type, so one column can hold both.
AccentColor sys(SystemColor c) { return AccentColor::system(c); }
AccentColor rgb(double r, double g, double b) { return AccentColor::srgb(r, g, b); }

struct CategoryCase {
    const char* name;
    ScanCategory category;
    // The raw value is kept apart from the titles because it doesn't follow them: largeFiles has
    // "Fichiers volumineux" as its raw value and "Gros fichiers" as its French title.
    QString raw;
    QString titleFR;
    QString titleEN;
    // The icon that is asked for, which isn't always the one drawn, since a symbol missing from
    // the catalogue is replaced.
    QString icon;
    AccentColor color;
};

// Rows must stay in the declaration order of the enum, because the order test compares them by
// index. A new category needs a row at the same position. The raw values are spelled out here in
// full, so that an edit to one of them in the program shows up as a failure and not as a silent
// change of a value that others may look up. The table is built on the first call, which makes it
// available when the suite is set up during static initialisation.
const std::vector<CategoryCase>& categoryTable() {
    static const std::vector<CategoryCase> table{
        {"userCaches", ScanCategory::userCaches, u"Caches utilisateur"_s, u"Caches utilisateur"_s, u"User caches"_s,
         u"archivebox.fill"_s, sys(SystemColor::yellow)},
        {"systemCaches", ScanCategory::systemCaches, u"Caches système"_s, u"Caches système"_s, u"System caches"_s,
         u"externaldrive.badge.person.crop"_s, sys(SystemColor::orange)},
        {"userLogs", ScanCategory::userLogs, u"Logs utilisateur"_s, u"Logs utilisateur"_s, u"User logs"_s,
         u"doc.text.fill"_s, sys(SystemColor::green)},
        {"systemLogs", ScanCategory::systemLogs, u"Logs système"_s, u"Logs système"_s, u"System logs"_s,
         u"doc.badge.gearshape.fill"_s, sys(SystemColor::mint)},
        {"largeFiles", ScanCategory::largeFiles, u"Fichiers volumineux"_s, u"Gros fichiers"_s, u"Large files"_s,
         u"doc.zipper"_s, sys(SystemColor::red)},
        {"developer", ScanCategory::developer, u"Fichiers développeur"_s, u"Fichiers développeur"_s,
         u"Developer files"_s, u"hammer.fill"_s, rgb(0.15, 0.65, 0.55)},
        {"browserCaches", ScanCategory::browserCaches, u"Caches navigateurs"_s, u"Caches navigateur"_s,
         u"Browser caches"_s, u"safari.fill"_s, sys(SystemColor::blue)},
        {"tempFiles", ScanCategory::tempFiles, u"Fichiers temporaires"_s, u"Fichiers temporaires"_s,
         u"Temporary files"_s, u"clock.arrow.circlepath"_s, sys(SystemColor::purple)},
        {"downloads", ScanCategory::downloads, u"Téléchargements"_s, u"Téléchargements"_s, u"Downloads"_s,
         u"arrow.down.circle.fill"_s, sys(SystemColor::cyan)},
        {"mailAttachments", ScanCategory::mailAttachments, u"Pièces jointes Mail"_s, u"Pièces jointes Mail"_s,
         u"Mail attachments"_s, u"envelope.fill"_s, sys(SystemColor::indigo)},
        {"ghostApps", ScanCategory::ghostApps, u"Apps fantômes"_s, u"Applications fantômes"_s, u"Ghost apps"_s,
         u"app.badge.checkmark"_s, sys(SystemColor::purple)},
        {"appCaches", ScanCategory::appCaches, u"Caches d'applications"_s, u"Caches d'applications"_s, u"App caches"_s,
         u"tray.2.fill"_s, rgb(0.85, 0.45, 0.1)},
        {"savedStates", ScanCategory::savedStates, u"États sauvegardés"_s, u"États sauvegardés"_s, u"Saved states"_s,
         u"square.and.arrow.down.fill"_s, rgb(0.5, 0.5, 0.8)},
        {"fontCaches", ScanCategory::fontCaches, u"Caches de polices"_s, u"Caches de polices"_s, u"Font caches"_s,
         u"textformat"_s, rgb(0.6, 0.3, 0.7)},
        {"unusedLanguages", ScanCategory::unusedLanguages, u"Langues inutilisées"_s, u"Langues inutilisées"_s,
         u"Unused languages"_s, u"globe.badge.chevron.backward"_s, rgb(0.2, 0.65, 0.5)},
        {"coreDuet", ScanCategory::coreDuet, u"Base CoreDuet"_s, u"Base CoreDuet"_s, u"CoreDuet Database"_s,
         u"brain.head.profile"_s, rgb(0.4, 0.2, 0.8)},
        {"xpcCache", ScanCategory::xpcCache, u"Cache XPC"_s, u"Cache XPC"_s, u"XPC Cache"_s, u"cpu"_s,
         rgb(0.6, 0.2, 0.6)},
        {"mailEnvelope", ScanCategory::mailEnvelope, u"Index Mail"_s, u"Index Mail"_s, u"Mail Index"_s,
         u"envelope.badge.fill"_s, rgb(0.1, 0.5, 0.9)},
        {"windowsJunk", ScanCategory::windowsJunk, u"Fichiers Windows"_s, u"Fichiers Windows"_s,
         u"Windows junk files"_s, u"trash.slash.fill"_s, rgb(0.7, 0.35, 0.1)},
        {"appSupportResidue", ScanCategory::appSupportResidue, u"Résidus d'apps"_s, u"Résidus d'apps"_s,
         u"App support residue"_s, u"folder.badge.minus"_s, rgb(0.5, 0.5, 0.5)},
        {"launchServicesRebuild", ScanCategory::launchServicesRebuild, u"Base Launch Services"_s, u"Launch Services"_s,
         u"Launch Services"_s, u"arrow.triangle.2.circlepath"_s, rgb(0.2, 0.6, 0.4)},
        {"bonjourRebuild", ScanCategory::bonjourRebuild, u"Cache Bonjour/WHOIS"_s, u"Cache Bonjour/WHOIS"_s,
         u"Bonjour/WHOIS cache"_s, u"wifi.router"_s, rgb(0.0, 0.5, 0.8)},
        {"installerResidue", ScanCategory::installerResidue, u"Installateurs résiduels"_s, u"Installateurs résiduels"_s,
         u"Residual installers"_s, u"shippingbox.fill"_s, rgb(0.75, 0.45, 0.18)},
        {"oldArchives", ScanCategory::oldArchives, u"Archives volumineuses"_s, u"Archives volumineuses"_s,
         u"Large old archives"_s, u"archivebox.fill"_s, rgb(0.55, 0.45, 0.2)},
        {"thirdPartyUpdaters", ScanCategory::thirdPartyUpdaters, u"Mises à jour tierces"_s, u"Mises à jour tierces"_s,
         u"Third-party updater files"_s, u"arrow.triangle.2.circlepath.circle.fill"_s, rgb(0.25, 0.55, 0.95)},
        {"orphanDiskImages", ScanCategory::orphanDiskImages, u"Images disque orphelines"_s,
         u"Images disque orphelines"_s, u"Orphaned disk images"_s, u"externaldrive.badge.questionmark"_s,
         rgb(0.4, 0.5, 0.85)},
        {"duplicateInstallers", ScanCategory::duplicateInstallers, u"Doublons d'installateurs"_s,
         u"Doublons d'installateurs"_s, u"Duplicate installers"_s, u"square.stack.3d.down.forward.fill"_s,
         rgb(0.75, 0.35, 0.35)},
        {"otherLargeHiddenItems", ScanCategory::otherLargeHiddenItems, u"Autres éléments lourds"_s,
         u"Autres éléments lourds"_s, u"Other large hidden items"_s, u"folder.badge.questionmark"_s,
         rgb(0.85, 0.42, 0.22)},
        {"systemLogsExtended", ScanCategory::systemLogsExtended, u"Logs système unifiés"_s, u"Logs système unifiés"_s,
         u"Unified system logs"_s, u"scroll.fill"_s, rgb(0.3, 0.55, 0.75)},
        {"devToolsCache", ScanCategory::devToolsCache, u"Caches outils dev"_s, u"Caches outils dev"_s,
         u"Dev tools cache"_s, u"wrench.and.screwdriver.fill"_s, rgb(0.2, 0.6, 0.45)},
        {"npmCache", ScanCategory::npmCache, u"Cache npm / pip / yarn"_s, u"Cache npm / pip / yarn"_s,
         u"npm / pip / yarn cache"_s, u"shippingbox.and.arrow.backward.fill"_s, rgb(0.7, 0.4, 0.1)},
        {"spotlightIndex", ScanCategory::spotlightIndex, u"Index Spotlight"_s, u"Index Spotlight"_s,
         u"Spotlight index"_s, u"magnifyingglass.circle.fill"_s, rgb(0.25, 0.55, 0.85)},
        {"quickLookCache", ScanCategory::quickLookCache, u"Cache QuickLook"_s, u"Cache QuickLook"_s,
         u"QuickLook cache"_s, u"eye.circle.fill"_s, rgb(0.3, 0.7, 0.9)},
        {"iosBackups", ScanCategory::iosBackups, u"Sauvegardes iPhone/iPad"_s, u"Sauvegardes iPhone/iPad"_s,
         u"iPhone/iPad backups"_s, u"iphone.and.arrow.forward"_s, rgb(0.2, 0.5, 0.85)},
        {"timeMachineSnapshots", ScanCategory::timeMachineSnapshots, u"Snapshots Time Machine"_s,
         u"Snapshots Time Machine"_s, u"Time Machine snapshots"_s, u"clock.arrow.circlepath"_s, rgb(0.55, 0.35, 0.75)},
        {"timeMachinePurgeable", ScanCategory::timeMachinePurgeable, u"Reclaim purgeable space"_s,
         u"Vider l'espace purgeable"_s, u"Reclaim purgeable space"_s, u"externaldrive.badge.icloud"_s,
         rgb(0.45, 0.32, 0.7)},
        {"ipsw", ScanCategory::ipsw, u"Fichiers IPSW"_s, u"Fichiers IPSW"_s, u"IPSW files"_s, u"internaldrive.fill"_s,
         rgb(0.6, 0.4, 0.15)},
        {"crashReports", ScanCategory::crashReports, u"Rapports de crash"_s, u"Rapports de crash"_s, u"Crash reports"_s,
         u"exclamationmark.triangle.fill"_s, rgb(0.85, 0.3, 0.2)},
        {"translationCache", ScanCategory::translationCache, u"Cache de traduction"_s, u"Cache de traduction"_s,
         u"Translation cache"_s, u"translate"_s, rgb(0.2, 0.65, 0.6)},
        {"simulatorRuntimes", ScanCategory::simulatorRuntimes, u"Runtimes Simulateur"_s, u"Runtimes Simulateur"_s,
         u"Simulator runtimes"_s, u"square.on.square.intersection.dashed"_s, rgb(0.15, 0.55, 0.45)},
        {"messagesAttachments", ScanCategory::messagesAttachments, u"Pièces jointes Messages"_s,
         u"Pièces jointes Messages"_s, u"Messages attachments"_s, u"message.fill"_s, rgb(0.35, 0.7, 0.45)},
    };
    return table;
}

// The value goes into the shared standard store and nothing here restores it, so a test that
// depends on the language has to call this itself before it reads a title.
void setLanguage(const QString& value) {
    velmoras::SettingsStore::standard().setString(velmoras::appLanguageDefaultsKey, value);
}

class ScanCategoryTableTest : public testing::TestWithParam<CategoryCase> {};

TEST_P(ScanCategoryTableTest, RawValueTitlesIconAndColour) {
    const CategoryCase& c = GetParam();
    EXPECT_EQ(velmoras::rawValue(c.category), c.raw);
    // The way back from the text must lead to the same category, which also rules out two
    // categories sharing a raw value.
    EXPECT_EQ(velmoras::fromRaw<ScanCategory>(c.raw), c.category);
    // The language is set between the two title checks of the same category, so the second one
    // also proves that the title isn't remembered from the first call.
    setLanguage(u"french"_s);
    EXPECT_EQ(velmoras::localizedTitle(c.category), c.titleFR);
    setLanguage(u"english"_s);
    EXPECT_EQ(velmoras::localizedTitle(c.category), c.titleEN);
    EXPECT_EQ(velmoras::wantedIconName(c.category), c.icon);
    // The drawn name is the wanted name passed through the symbol resolver, with trash.fill as the
    // last resort.
    EXPECT_EQ(velmoras::iconName(c.category), velmoras::resolvedSymbolName(c.icon, u"trash.fill"_s));
    // Every wanted symbol is drawable as such or through its listed replacement, never blank.
    const QString drawn = velmoras::iconName(c.category);
    // This is stricter than the line above: no row asks for trash.fill, so if that is drawn it
    // must be the replacement listed for the icon. A new category whose symbol is neither
    // available nor listed would fail here instead of quietly showing the trash icon.
    EXPECT_TRUE(drawn == c.icon || velmoras::symbolReplacements().value(c.icon) == drawn) << drawn.toStdString();
    EXPECT_EQ(velmoras::color(c.category), c.color);
}

INSTANTIATE_TEST_SUITE_P(Table, ScanCategoryTableTest, testing::ValuesIn(categoryTable()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScanCategoryTest, AllCasesInDeclarationOrder) {
    const auto all = velmoras::allCases<ScanCategory>();
    // The loop below indexes both lists with one counter, so a difference in length must end the
    // test first.
    ASSERT_EQ(all.size(), categoryTable().size());
    // The index is printed on failure, and the first one reported is where the table and the enum
    // drift apart.
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], categoryTable()[i].category) << i;
}

TEST(ScanCategoryTest, OnlyExactRawValuesConstruct) {
    using velmoras::fromRaw;
    // This raw value is the English text, unlike those of most other categories, and must stay so
    // although the French title is different.
    EXPECT_EQ(fromRaw<ScanCategory>(u"Reclaim purgeable space"), ScanCategory::timeMachinePurgeable);
    // The French title of the same category is not accepted in place of its raw value.
    EXPECT_EQ(fromRaw<ScanCategory>(u"Vider l'espace purgeable"), std::nullopt);
    EXPECT_EQ(fromRaw<ScanCategory>(u"Gros fichiers"), std::nullopt);
    // This is the title in both languages, but the raw value is "Base Launch Services".
    EXPECT_EQ(fromRaw<ScanCategory>(u"Launch Services"), std::nullopt);
    // The comparison minds case, and the next line shows that it doesn't trim blanks either.
    EXPECT_EQ(fromRaw<ScanCategory>(u"caches utilisateur"), std::nullopt);
    EXPECT_EQ(fromRaw<ScanCategory>(u"Caches utilisateur "), std::nullopt);
}

TEST(ScanCategoryTest, UnavailableSymbolsFallBackToTheReplacementThenTrash) {
    // For the length of this test only these two symbols count as available, which forces both
    // steps of the fallback.
    velmoras::ScopedSymbolCatalog catalog({u"trash.fill"_s, u"doc.fill"_s});
    // The wanted doc.zipper is missing, and doc.fill is chosen ahead of trash.fill although both
    // are available.
    EXPECT_EQ(velmoras::iconName(ScanCategory::largeFiles), u"doc.fill"_s);
    // The wanted doc.text.fill is missing as well, but here the result is the last resort, even
    // though doc.fill could be drawn. The fallback goes by the listed replacement and not by
    // likeness of names.
    EXPECT_EQ(velmoras::iconName(ScanCategory::userLogs), u"trash.fill"_s);
}

TEST(ScanCategoryTest, ShallowRootsAndKnownPathsFollowTheHomeFolder) {
    // The folder doesn't have to exist, since the paths are only put together as text.
    const QString home = u"/Users/ana"_s;
    const auto user = velmoras::scanPaths(ScanCategory::userCaches, home);
    // The comparison takes in the kind as well as the paths, so a shallow scan turned into a
    // known-paths scan fails even with the same list.
    EXPECT_EQ(user, ScanCategoryScanMode::shallow({u"/Users/ana/Library/Caches"_s}));
    // These two are absolute system folders and must not be placed below the home folder.
    EXPECT_EQ(velmoras::scanPaths(ScanCategory::systemLogs, home),
              ScanCategoryScanMode::shallow({u"/var/log"_s, u"/Library/Logs"_s}));
    EXPECT_EQ(velmoras::scanPaths(ScanCategory::tempFiles, home),
              ScanCategoryScanMode::shallow({u"/tmp"_s, u"/private/tmp"_s}));
    // This list mixes both sorts: two system locations that stay as they are and one that follows
    // the home folder.
    EXPECT_EQ(velmoras::scanPaths(ScanCategory::coreDuet, home),
              ScanCategoryScanMode::knownPaths({u"/private/var/db/CoreDuet"_s, u"/private/var/db/SiriScreenMemory"_s,
                                                u"/Users/ana/Library/CoreDuet"_s}));
    EXPECT_EQ(velmoras::scanPaths(ScanCategory::messagesAttachments, home),
              ScanCategoryScanMode::knownPaths(
                  {u"/Users/ana/Library/Messages/Attachments"_s, u"/Users/ana/Library/Messages/Caches/Previews"_s}));

    // For long lists the test keeps the number of paths and the two ends instead of repeating
    // every entry, so adding a path means changing the count here.
    struct Count {
        ScanCategory category;
        qsizetype paths;
        // First and last are stored whole, home folder included, which shows that the prefix is
        // put in front at both ends of the list.
        QString first;
        QString last;
    };
    for (const Count& c : {
             Count{ScanCategory::browserCaches, 21,
                   u"/Users/ana/Library/Application Support/Google/Chrome/Default/Cache"_s,
                   u"/Users/ana/Library/Application Support/Chromium/Default/Cache"_s},
             Count{ScanCategory::appCaches, 22, u"/Users/ana/Library/Application Support/Slack/Cache"_s,
                   u"/Users/ana/Library/Application Support/com.apple.wallpaper/aerials/videos"_s},
             Count{ScanCategory::devToolsCache, 23, u"/Users/ana/.vscode"_s, u"/Users/ana/.lmstudio/logs"_s},
             Count{ScanCategory::npmCache, 8, u"/Users/ana/.npm"_s, u"/Users/ana/Library/Caches/com.apple.python3"_s},
             Count{ScanCategory::developer, 4, u"/Users/ana/Library/Developer/Xcode/DerivedData"_s,
                   u"/Users/ana/Library/Caches/com.apple.dt.Xcode"_s},
         }) {
        const auto mode = velmoras::scanPaths(c.category, home);
        EXPECT_EQ(mode.kind, ScanCategoryScanMode::Kind::knownPaths);
        // Reading the first or last entry of an empty list is not allowed, so the size is asserted
        // before the two lines below.
        ASSERT_EQ(mode.paths.size(), c.paths) << velmoras::rawValue(c.category).toStdString();
        EXPECT_EQ(mode.paths.first(), c.first);
        EXPECT_EQ(mode.paths.last(), c.last);
    }
}

TEST(ScanCategoryTest, LargeFilesSkipDocumentCloudAndLibraryFolders) {
    const auto mode = velmoras::scanPaths(ScanCategory::largeFiles, u"/Users/ana"_s);
    EXPECT_EQ(mode.kind, ScanCategoryScanMode::Kind::largeFiles);
    // The home folder is the single root, and what must not be touched is carved out by the
    // excludes instead of by listing many roots.
    EXPECT_EQ(mode.paths, QStringList{u"/Users/ana"_s});
    // The limit is 100 × 1024 × 1024 bytes, that is 100 MiB and not 100 million bytes.
    EXPECT_EQ(mode.minBytes, 104857600);
    EXPECT_EQ(mode.maxDepth, 8);
    // The size is exact, so a dropped exclusion is noticed even if it isn't among those named
    // below. Losing one would offer files from that folder as large files to remove.
    ASSERT_EQ(mode.excludes.size(), 40);
    EXPECT_EQ(mode.excludes.first(), u"/Users/ana/Desktop"_s);
    EXPECT_EQ(mode.excludes.last(), u"/Users/ana/Music/Music/Media"_s);
    // Samples from different groups: cloud storage inside Library, the trash, device backups, and
    // a sync folder directly in the home folder whose name contains a blank.
    for (const QString& p : {u"/Users/ana/Library/CloudStorage"_s, u"/Users/ana/.Trash"_s,
                             u"/Users/ana/Library/Application Support/MobileSync"_s, u"/Users/ana/Synology Drive"_s})
        EXPECT_TRUE(mode.excludes.contains(p)) << p.toStdString();
}

TEST(ScanCategoryTest, DedicatedProcedureCategoriesHaveNoPathList) {
    // The ghostApps kind isn't reserved for the category of that name: seventeen categories share
    // it, because their items don't come from a fixed list of paths. A category that gains or
    // loses a path list has to be moved in or out of this set.
    const QSet<ScanCategory> ghost{ScanCategory::ghostApps,
                                   ScanCategory::unusedLanguages,
                                   ScanCategory::windowsJunk,
                                   ScanCategory::appSupportResidue,
                                   ScanCategory::installerResidue,
                                   ScanCategory::oldArchives,
                                   ScanCategory::thirdPartyUpdaters,
                                   ScanCategory::orphanDiskImages,
                                   ScanCategory::duplicateInstallers,
                                   ScanCategory::otherLargeHiddenItems,
                                   ScanCategory::systemLogsExtended,
                                   ScanCategory::quickLookCache,
                                   ScanCategory::iosBackups,
                                   ScanCategory::timeMachineSnapshots,
                                   ScanCategory::timeMachinePurgeable,
                                   ScanCategory::ipsw,
                                   ScanCategory::simulatorRuntimes};
    // Every category is visited, so a newly added one is checked at once and has to be in the set
    // or have paths.
    for (ScanCategory c : velmoras::allCases<ScanCategory>()) {
        const auto mode = velmoras::scanPaths(c, u"/h"_s);
        // Comparing the two truth values tests both directions: a listed category with another
        // kind fails, and so does an unlisted one with this kind.
        EXPECT_EQ(mode.kind == ScanCategoryScanMode::Kind::ghostApps, ghost.contains(c))
            << velmoras::rawValue(c).toStdString();
        if (mode.kind != ScanCategoryScanMode::Kind::ghostApps) {
            // A category with any other kind but no paths would be scanned without finding
            // anything, so an empty list counts as an error.
            EXPECT_FALSE(mode.paths.isEmpty());
        }
    }
}

TEST(ScanCategoryTest, ProcessHomeIsTheUsersHomeFolder) {
    // The home argument is left out here, so the default is used, which is the home folder of the
    // running process.
    const auto mode = velmoras::scanPaths(ScanCategory::downloads);
    ASSERT_EQ(mode.paths.size(), 1);
    // The real home folder differs from machine to machine, so only the end of the path can be
    // compared.
    EXPECT_TRUE(mode.paths.first().endsWith(u"/Downloads"_s));
    // A home folder ending in a slash, joined to "/Downloads", would produce a doubled slash and a
    // path that no longer equals its cleaned form.
    EXPECT_FALSE(mode.paths.first().contains(u"//"_s));
}

}  // namespace
