#include "Velmoras/cleanup/engine/CleanupScanner.h"

#include "Velmoras/cleanup/engine/AppScanners.h"
#include "Velmoras/cleanup/engine/CategoryRoots.h"
#include "Velmoras/cleanup/engine/FileCandidates.h"
#include "Velmoras/cleanup/engine/LinuxSystemItems.h"
#include "Velmoras/cleanup/engine/ScanPrimitives.h"
#include "Velmoras/cleanup/engine/Scanners.h"
#include "Velmoras/cleanup/engine/VolumeMeasures.h"

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The categories with a scanner of their own.
std::optional<QList<ScanItem>> ownScanner(const ScanContext& context, ScanCategory category) {
    if (!context.isMac()) {
        switch (category) {
            case ScanCategory::systemCaches: return linuxsystem::scanSystemCacheItems(context);
            case ScanCategory::systemLogs: return linuxsystem::scanSystemLogItems(context);
            case ScanCategory::systemLogsExtended: return linuxsystem::scanJournalItems(context);
            default: break;
        }
    }
    switch (category) {
        case ScanCategory::developer: return scanDeveloperItems(context);
        case ScanCategory::browserCaches: return scanBrowserCacheItems(context);
        case ScanCategory::ghostApps: {
            QList<ScanItem> items = scanGhostAppItems(context);
            for (ScanItem& item : items) item.isSelected = false;
            return items;
        }
        case ScanCategory::unusedLanguages: return scanUnusedLanguageItems(context);
        case ScanCategory::xpcCache: return scanXpcCacheItems(context);
        case ScanCategory::mailEnvelope: return scanMailEnvelopeItems(context);
        case ScanCategory::windowsJunk: return scanWindowsJunkItems(context);
        case ScanCategory::appSupportResidue: return scanAppSupportResidueItems(context);
        case ScanCategory::installerResidue: return scanInstallerResidueItems(context);
        case ScanCategory::oldArchives: return scanOldArchiveItems(context);
        case ScanCategory::thirdPartyUpdaters: return scanThirdPartyUpdaterItems(context);
        case ScanCategory::orphanDiskImages: return scanOrphanDiskImageItems(context);
        case ScanCategory::duplicateInstallers: return scanDuplicateInstallerItems(context);
        case ScanCategory::otherLargeHiddenItems: return scanOtherLargeHiddenItems(context);
        case ScanCategory::systemLogsExtended: return scanSystemLogsExtendedItems(context);
        case ScanCategory::quickLookCache: return scanQuickLookCacheItems(context);
        case ScanCategory::iosBackups: return scanIosBackupItems(context);
        case ScanCategory::timeMachineSnapshots: return scanTimeMachineSnapshotItems(context);
        case ScanCategory::ipsw: return scanIpswItems(context);
        case ScanCategory::simulatorRuntimes: return scanSimulatorRuntimeItems(context);
        case ScanCategory::timeMachinePurgeable: {
            const qint64 size =
                std::max(volumemeasures::purgeableBytesOfVolume(context, context.system(u"/System/Volumes/Data"_s)),
                         volumemeasures::purgeableBytesOfVolume(context, context.system(u"/"_s)));
            return QList<ScanItem>{ScanItem(u"maintenance://timeMachineReclaimPurgeable"_s, size, category, false)};
        }
        default: return std::nullopt;
    }
}

bool hasOwnScanner(const ScanContext& context, ScanCategory category) {
    if (!context.isMac() && (category == ScanCategory::systemCaches || category == ScanCategory::systemLogs)) return true;
    switch (category) {
        case ScanCategory::developer:
        case ScanCategory::browserCaches:
        case ScanCategory::ghostApps:
        case ScanCategory::unusedLanguages:
        case ScanCategory::xpcCache:
        case ScanCategory::mailEnvelope:
        case ScanCategory::windowsJunk:
        case ScanCategory::appSupportResidue:
        case ScanCategory::installerResidue:
        case ScanCategory::oldArchives:
        case ScanCategory::thirdPartyUpdaters:
        case ScanCategory::orphanDiskImages:
        case ScanCategory::duplicateInstallers:
        case ScanCategory::otherLargeHiddenItems:
        case ScanCategory::systemLogsExtended:
        case ScanCategory::quickLookCache:
        case ScanCategory::iosBackups:
        case ScanCategory::timeMachineSnapshots:
        case ScanCategory::ipsw:
        case ScanCategory::simulatorRuntimes:
        case ScanCategory::timeMachinePurgeable: return true;
        default: return false;
    }
}

}  // namespace

bool isBroadCategory(const ScanContext& context, ScanCategory category) {
    if (hasOwnScanner(context, category)) return false;
    const std::optional<ScanCategoryScanMode> mode = cleanupScanMode(context, category);
    return mode && (mode->kind == ScanCategoryScanMode::Kind::shallow || mode->kind == ScanCategoryScanMode::Kind::largeFiles);
}

QList<ScanItem> runCleanupScan(const ScanContext& context, ScanCategory category, const QSet<QString>& wallpaperPaths) {
    if (!isScannedOnPlatform(context, category)) return {};
    if (hasOwnScanner(context, category))
        if (std::optional<QList<ScanItem>> items = ownScanner(context, category)) return *items;
    QSet<QString> protectedPaths;
    for (const QString& path : scanprimitives::standardizedPathArray(wallpaperPaths)) protectedPaths.insert(path);
    const std::optional<ScanCategoryScanMode> mode = cleanupScanMode(context, category);
    if (!mode) return {};
    QList<ScanItem> items;
    switch (mode->kind) {
        case ScanCategoryScanMode::Kind::shallow:
            scanShallowRootItems(context, mode->paths, category, items);
            break;
        case ScanCategoryScanMode::Kind::knownPaths:
            items = scanKnownPathItems(context, category, mode->paths, protectedPaths);
            break;
        case ScanCategoryScanMode::Kind::largeFiles:
            items = scanLargeFileItems(context, category, mode->paths, mode->minBytes, mode->maxDepth, mode->excludes,
                                       protectedPaths);
            break;
        case ScanCategoryScanMode::Kind::ghostApps:
            return {};
    }
    scanprimitives::sortBySizeDescending(items);
    return items;
}

CategoryScanOutput scanCategory(const ScanContext& context, ScanCategory category, const QSet<QString>& wallpaperPaths) {
    CategoryScanOutput output;
    output.items = runCleanupScan(context, category, wallpaperPaths);
    for (const ScanItem& item : output.items) {
        if (!item.path.startsWith(u'/')) continue;  // pseudo-items stand for operations
        if (const std::optional<FileIdentity> identity = FileIdentity::forRemoval(item.path))
            output.identities.insert(item.id, *identity);
    }
    return output;
}

}  // namespace velmoras
