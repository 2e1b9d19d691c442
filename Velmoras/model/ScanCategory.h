#pragma once

#include "Velmoras/model/AccentColor.h"
#include "Velmoras/model/RawEnum.h"

#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmoras {

// The kinds of reclaimable space that smart cleaning scans and cleans, in display order. The raw
// values are fixed texts (French, except that of timeMachinePurgeable) and serve as identity;
// several differ from the French title.
enum class ScanCategory {
    userCaches,
    systemCaches,
    userLogs,
    systemLogs,
    largeFiles,
    developer,
    browserCaches,
    tempFiles,
    downloads,
    mailAttachments,
    ghostApps,
    appCaches,
    savedStates,
    fontCaches,
    unusedLanguages,
    coreDuet,
    xpcCache,
    mailEnvelope,
    windowsJunk,
    appSupportResidue,
    launchServicesRebuild,
    bonjourRebuild,
    installerResidue,
    oldArchives,
    thirdPartyUpdaters,
    orphanDiskImages,
    duplicateInstallers,
    otherLargeHiddenItems,
    systemLogsExtended,
    devToolsCache,
    npmCache,
    spotlightIndex,
    quickLookCache,
    iosBackups,
    timeMachineSnapshots,
    timeMachinePurgeable,
    ipsw,
    crashReports,
    translationCache,
    simulatorRuntimes,
    messagesAttachments
};

template <>
struct RawValues<ScanCategory> {
    static constexpr std::array cases{
        RawCase{ScanCategory::userCaches, u"Caches utilisateur"},
        RawCase{ScanCategory::systemCaches, u"Caches système"},
        RawCase{ScanCategory::userLogs, u"Logs utilisateur"},
        RawCase{ScanCategory::systemLogs, u"Logs système"},
        RawCase{ScanCategory::largeFiles, u"Fichiers volumineux"},
        RawCase{ScanCategory::developer, u"Fichiers développeur"},
        RawCase{ScanCategory::browserCaches, u"Caches navigateurs"},
        RawCase{ScanCategory::tempFiles, u"Fichiers temporaires"},
        RawCase{ScanCategory::downloads, u"Téléchargements"},
        RawCase{ScanCategory::mailAttachments, u"Pièces jointes Mail"},
        RawCase{ScanCategory::ghostApps, u"Apps fantômes"},
        RawCase{ScanCategory::appCaches, u"Caches d'applications"},
        RawCase{ScanCategory::savedStates, u"États sauvegardés"},
        RawCase{ScanCategory::fontCaches, u"Caches de polices"},
        RawCase{ScanCategory::unusedLanguages, u"Langues inutilisées"},
        RawCase{ScanCategory::coreDuet, u"Base CoreDuet"},
        RawCase{ScanCategory::xpcCache, u"Cache XPC"},
        RawCase{ScanCategory::mailEnvelope, u"Index Mail"},
        RawCase{ScanCategory::windowsJunk, u"Fichiers Windows"},
        RawCase{ScanCategory::appSupportResidue, u"Résidus d'apps"},
        RawCase{ScanCategory::launchServicesRebuild, u"Base Launch Services"},
        RawCase{ScanCategory::bonjourRebuild, u"Cache Bonjour/WHOIS"},
        RawCase{ScanCategory::installerResidue, u"Installateurs résiduels"},
        RawCase{ScanCategory::oldArchives, u"Archives volumineuses"},
        RawCase{ScanCategory::thirdPartyUpdaters, u"Mises à jour tierces"},
        RawCase{ScanCategory::orphanDiskImages, u"Images disque orphelines"},
        RawCase{ScanCategory::duplicateInstallers, u"Doublons d'installateurs"},
        RawCase{ScanCategory::otherLargeHiddenItems, u"Autres éléments lourds"},
        RawCase{ScanCategory::systemLogsExtended, u"Logs système unifiés"},
        RawCase{ScanCategory::devToolsCache, u"Caches outils dev"},
        RawCase{ScanCategory::npmCache, u"Cache npm / pip / yarn"},
        RawCase{ScanCategory::spotlightIndex, u"Index Spotlight"},
        RawCase{ScanCategory::quickLookCache, u"Cache QuickLook"},
        RawCase{ScanCategory::iosBackups, u"Sauvegardes iPhone/iPad"},
        RawCase{ScanCategory::timeMachineSnapshots, u"Snapshots Time Machine"},
        RawCase{ScanCategory::timeMachinePurgeable, u"Reclaim purgeable space"},
        RawCase{ScanCategory::ipsw, u"Fichiers IPSW"},
        RawCase{ScanCategory::crashReports, u"Rapports de crash"},
        RawCase{ScanCategory::translationCache, u"Cache de traduction"},
        RawCase{ScanCategory::simulatorRuntimes, u"Runtimes Simulateur"},
        RawCase{ScanCategory::messagesAttachments, u"Pièces jointes Messages"},
    };
};
static_assert(rawCasesInDeclarationOrder<ScanCategory>());
static_assert(caseCount<ScanCategory>() == 41);

// Hashes by raw value.
inline size_t qHash(ScanCategory category, size_t seed = 0) noexcept { return qHash(rawValue(category), seed); }

// The category's title in the current interface language.
QString localizedTitle(ScanCategory category);

// The symbol the category wants, before resolution.
QString wantedIconName(ScanCategory category);

// The category's symbol as drawn: the wanted symbol resolved with the fallback "trash.fill".
QString iconName(ScanCategory category);

// The category's accent colour: a named system colour or a fully opaque sRGB colour.
AccentColor color(ScanCategory category);

// Where the cleanup engine looks for a category's items.
struct ScanCategoryScanMode {
    enum class Kind {
        shallow,     // the entries directly inside each root folder (`paths` are the roots)
        knownPaths,  // each listed path that exists
        largeFiles,  // files of at least minBytes under the roots, at most maxDepth levels down,
                     // outside the excluded folders
        ghostApps,   // no path list: the engine's own procedure finds the items
    };

    Kind kind = Kind::ghostApps;
    QStringList paths;  // roots (shallow, largeFiles) or paths (knownPaths)
    qint64 minBytes = 0;
    int maxDepth = 0;
    QStringList excludes;

    static ScanCategoryScanMode shallow(QStringList roots);
    static ScanCategoryScanMode knownPaths(QStringList paths);
    static ScanCategoryScanMode largeFiles(QStringList roots, qint64 minBytes, int maxDepth, QStringList excludes);
    static ScanCategoryScanMode ghostApps();

    bool operator==(const ScanCategoryScanMode&) const = default;
};

// The category's scan mode for the user's home folder, read once per process and kept.
ScanCategoryScanMode scanPaths(ScanCategory category);

// The category's scan mode for the given home folder (no trailing slash).
ScanCategoryScanMode scanPaths(ScanCategory category, const QString& home);

}  // namespace velmoras

template <>
struct std::hash<velmoras::ScanCategory> {
    size_t operator()(velmoras::ScanCategory category) const noexcept { return velmoras::qHash(category); }
};
