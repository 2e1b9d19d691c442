/*
 * Gives each scan category its French and English title, icon name and accent colour. One switch
 * holds all the texts and colours, and the public functions each build the record for a category
 * and take what they need from it. The title then goes through the language choice and the icon
 * name through symbol resolution, while the colour is returned as it stands. Nothing is cached
 * here, so the functions can be called in any order.
 */
#include "Velmoras/model/ScanCategory.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/model/SymbolResolver.h"

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Filled by position in the switch below. The first three fields have the same type, so swapping
// the French and English titles or a title and the icon would still compile.
struct CategoryInfo {
    QString titleFR;
    QString titleEN;
    QString icon;
    AccentColor color;
};

// Builds the whole record even when the caller wants one field. That stays cheap because the _s
// literals refer to text stored in the program and need no heap allocation.
CategoryInfo info(ScanCategory category) {
    // There is no default branch, so compilers that check switches over enumerations can warn when
    // a new category has no case.
    switch (category) {
        case ScanCategory::userCaches:
            return {u"Caches utilisateur"_s, u"User caches"_s, u"archivebox.fill"_s,
                    AccentColor::system(SystemColor::yellow)};
        case ScanCategory::systemCaches:
            // The accented letters are written directly in the source, so the file must stay in
            // the encoding the compiler expects, UTF-8 for Qt projects.
            return {u"Caches système"_s, u"System caches"_s, u"externaldrive.badge.person.crop"_s,
                    AccentColor::system(SystemColor::orange)};
        case ScanCategory::userLogs:
            return {u"Logs utilisateur"_s, u"User logs"_s, u"doc.text.fill"_s, AccentColor::system(SystemColor::green)};
        case ScanCategory::systemLogs:
            return {u"Logs système"_s, u"System logs"_s, u"doc.badge.gearshape.fill"_s,
                    AccentColor::system(SystemColor::mint)};
        case ScanCategory::largeFiles:
            return {u"Gros fichiers"_s, u"Large files"_s, u"doc.zipper"_s, AccentColor::system(SystemColor::red)};
        case ScanCategory::developer:
            // Colours outside the SystemColor names are given as fractions from 0 to 1, not as
            // bytes: 0.15, 0.65 and 0.55 correspond to about 38, 166 and 140 out of 255.
            return {u"Fichiers développeur"_s, u"Developer files"_s, u"hammer.fill"_s,
                    AccentColor::srgb(0.15, 0.65, 0.55)};
        case ScanCategory::browserCaches:
            return {u"Caches navigateur"_s, u"Browser caches"_s, u"safari.fill"_s,
                    AccentColor::system(SystemColor::blue)};
        case ScanCategory::tempFiles:
            return {u"Fichiers temporaires"_s, u"Temporary files"_s, u"clock.arrow.circlepath"_s,
                    AccentColor::system(SystemColor::purple)};
        case ScanCategory::downloads:
            return {u"Téléchargements"_s, u"Downloads"_s, u"arrow.down.circle.fill"_s,
                    AccentColor::system(SystemColor::cyan)};
        case ScanCategory::mailAttachments:
            return {u"Pièces jointes Mail"_s, u"Mail attachments"_s, u"envelope.fill"_s,
                    AccentColor::system(SystemColor::indigo)};
        case ScanCategory::ghostApps:
            // Purple is also the colour of tempFiles, so a colour does not identify a category.
            return {u"Applications fantômes"_s, u"Ghost apps"_s, u"app.badge.checkmark"_s,
                    AccentColor::system(SystemColor::purple)};
        case ScanCategory::appCaches:
            return {u"Caches d'applications"_s, u"App caches"_s, u"tray.2.fill"_s, AccentColor::srgb(0.85, 0.45, 0.1)};
        case ScanCategory::savedStates:
            return {u"États sauvegardés"_s, u"Saved states"_s, u"square.and.arrow.down.fill"_s,
                    AccentColor::srgb(0.5, 0.5, 0.8)};
        case ScanCategory::fontCaches:
            return {u"Caches de polices"_s, u"Font caches"_s, u"textformat"_s, AccentColor::srgb(0.6, 0.3, 0.7)};
        case ScanCategory::unusedLanguages:
            return {u"Langues inutilisées"_s, u"Unused languages"_s, u"globe.badge.chevron.backward"_s,
                    AccentColor::srgb(0.2, 0.65, 0.5)};
        case ScanCategory::coreDuet:
            return {u"Base CoreDuet"_s, u"CoreDuet Database"_s, u"brain.head.profile"_s,
                    AccentColor::srgb(0.4, 0.2, 0.8)};
        case ScanCategory::xpcCache:
            return {u"Cache XPC"_s, u"XPC Cache"_s, u"cpu"_s, AccentColor::srgb(0.6, 0.2, 0.6)};
        case ScanCategory::mailEnvelope:
            // The displayed title speaks of an index although the enumerator says envelope; look
            // categories up by enumerator, not by title.
            return {u"Index Mail"_s, u"Mail Index"_s, u"envelope.badge.fill"_s, AccentColor::srgb(0.1, 0.5, 0.9)};
        case ScanCategory::windowsJunk:
            return {u"Fichiers Windows"_s, u"Windows junk files"_s, u"trash.slash.fill"_s,
                    AccentColor::srgb(0.7, 0.35, 0.1)};
        case ScanCategory::appSupportResidue:
            // Three equal components give a neutral grey.
            return {u"Résidus d'apps"_s, u"App support residue"_s, u"folder.badge.minus"_s,
                    AccentColor::srgb(0.5, 0.5, 0.5)};
        case ScanCategory::launchServicesRebuild:
            // The name is the same in both languages, but both fields are still filled so that the
            // language choice has a text either way.
            return {u"Launch Services"_s, u"Launch Services"_s, u"arrow.triangle.2.circlepath"_s,
                    AccentColor::srgb(0.2, 0.6, 0.4)};
        case ScanCategory::bonjourRebuild:
            return {u"Cache Bonjour/WHOIS"_s, u"Bonjour/WHOIS cache"_s, u"wifi.router"_s,
                    AccentColor::srgb(0.0, 0.5, 0.8)};
        case ScanCategory::installerResidue:
            return {u"Installateurs résiduels"_s, u"Residual installers"_s, u"shippingbox.fill"_s,
                    AccentColor::srgb(0.75, 0.45, 0.18)};
        case ScanCategory::oldArchives:
            // Shares its icon with userCaches; only the title and colour tell the two apart.
            return {u"Archives volumineuses"_s, u"Large old archives"_s, u"archivebox.fill"_s,
                    AccentColor::srgb(0.55, 0.45, 0.2)};
        case ScanCategory::thirdPartyUpdaters:
            return {u"Mises à jour tierces"_s, u"Third-party updater files"_s,
                    u"arrow.triangle.2.circlepath.circle.fill"_s, AccentColor::srgb(0.25, 0.55, 0.95)};
        case ScanCategory::orphanDiskImages:
            return {u"Images disque orphelines"_s, u"Orphaned disk images"_s, u"externaldrive.badge.questionmark"_s,
                    AccentColor::srgb(0.4, 0.5, 0.85)};
        case ScanCategory::duplicateInstallers:
            return {u"Doublons d'installateurs"_s, u"Duplicate installers"_s, u"square.stack.3d.down.forward.fill"_s,
                    AccentColor::srgb(0.75, 0.35, 0.35)};
        case ScanCategory::otherLargeHiddenItems:
            return {u"Autres éléments lourds"_s, u"Other large hidden items"_s, u"folder.badge.questionmark"_s,
                    AccentColor::srgb(0.85, 0.42, 0.22)};
        case ScanCategory::systemLogsExtended:
            // Has its own title, icon and colour beside systemLogs, so the two kinds of system log
            // stay distinguishable when shown together.
            return {u"Logs système unifiés"_s, u"Unified system logs"_s, u"scroll.fill"_s,
                    AccentColor::srgb(0.3, 0.55, 0.75)};
        case ScanCategory::devToolsCache:
            return {u"Caches outils dev"_s, u"Dev tools cache"_s, u"wrench.and.screwdriver.fill"_s,
                    AccentColor::srgb(0.2, 0.6, 0.45)};
        case ScanCategory::npmCache:
            // One category stands for the caches of three package managers, although the
            // enumerator names only npm.
            return {u"Cache npm / pip / yarn"_s, u"npm / pip / yarn cache"_s, u"shippingbox.and.arrow.backward.fill"_s,
                    AccentColor::srgb(0.7, 0.4, 0.1)};
        case ScanCategory::spotlightIndex:
            return {u"Index Spotlight"_s, u"Spotlight index"_s, u"magnifyingglass.circle.fill"_s,
                    AccentColor::srgb(0.25, 0.55, 0.85)};
        case ScanCategory::quickLookCache:
            return {u"Cache QuickLook"_s, u"QuickLook cache"_s, u"eye.circle.fill"_s, AccentColor::srgb(0.3, 0.7, 0.9)};
        case ScanCategory::iosBackups:
            return {u"Sauvegardes iPhone/iPad"_s, u"iPhone/iPad backups"_s, u"iphone.and.arrow.forward"_s,
                    AccentColor::srgb(0.2, 0.5, 0.85)};
        case ScanCategory::timeMachineSnapshots:
            // Uses the same icon as tempFiles, with a fixed violet in place of the system purple.
            return {u"Snapshots Time Machine"_s, u"Time Machine snapshots"_s, u"clock.arrow.circlepath"_s,
                    AccentColor::srgb(0.55, 0.35, 0.75)};
        case ScanCategory::timeMachinePurgeable:
            // Unlike most titles here, this one is worded as an action, in both languages.
            return {u"Vider l'espace purgeable"_s, u"Reclaim purgeable space"_s, u"externaldrive.badge.icloud"_s,
                    AccentColor::srgb(0.45, 0.32, 0.7)};
        case ScanCategory::ipsw:
            return {u"Fichiers IPSW"_s, u"IPSW files"_s, u"internaldrive.fill"_s, AccentColor::srgb(0.6, 0.4, 0.15)};
        case ScanCategory::crashReports:
            return {u"Rapports de crash"_s, u"Crash reports"_s, u"exclamationmark.triangle.fill"_s,
                    AccentColor::srgb(0.85, 0.3, 0.2)};
        case ScanCategory::translationCache:
            return {u"Cache de traduction"_s, u"Translation cache"_s, u"translate"_s,
                    AccentColor::srgb(0.2, 0.65, 0.6)};
        case ScanCategory::simulatorRuntimes:
            return {u"Runtimes Simulateur"_s, u"Simulator runtimes"_s, u"square.on.square.intersection.dashed"_s,
                    AccentColor::srgb(0.15, 0.55, 0.45)};
        case ScanCategory::messagesAttachments:
            return {u"Pièces jointes Messages"_s, u"Messages attachments"_s, u"message.fill"_s,
                    AccentColor::srgb(0.35, 0.7, 0.45)};
    }
    // Reached only for a value that matches no case, such as an integer cast to the enumeration.
    // The titles and icon name are then empty strings.
    return {};
}

}  // namespace

// The French title must be passed first. For userLogs the choice is between "Logs utilisateur" and
// "User logs".
QString localizedTitle(ScanCategory category) {
    const CategoryInfo i = info(category);
    return pickLocalized(i.titleFR, i.titleEN);
}

// The name exactly as the table has it, before resolution; iconName builds on it.
QString wantedIconName(ScanCategory category) { return info(category).icon; }

// Passes "trash.fill" along as the fallback symbol. For ipsw the resolver receives
// "internaldrive.fill" as the wanted name and "trash.fill" as the alternative.
QString iconName(ScanCategory category) { return resolvedSymbolName(wantedIconName(category), u"trash.fill"_s); }

AccentColor color(ScanCategory category) { return info(category).color; }

}  // namespace velmoras
