/*
 * Turns a cleaning category into a list of items. A category unknown to the platform gives
 * nothing; one with a dedicated scanner is handed to it whole; the rest are scanned by the mode
 * cleanupScanMode gives them and sorted by size. ownScanner makes that choice for both
 * runCleanupScan and isBroadCategory, so the two agree on which categories are specialised.
 * scanCategory runs the same scan and then adds file identities for items that are real paths.
 */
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

using OwnScanner = QList<ScanItem> (*)(const ScanContext&);

// Has the signature of an OwnScanner so that the table below can point to it, and clears the
// selection whatever the scanner had set.
QList<ScanItem> scanGhostAppItemsUnselected(const ScanContext& context) {
    QList<ScanItem> items = scanGhostAppItems(context);
    for (ScanItem& item : items) item.isSelected = false;
    return items;
}

// Asks both the data volume and the root, and keeps the larger figure instead of the sum: 4 GB and
// 6 GB give 6 GB. Volumes of one APFS container share their free space, so adding them could count
// the same bytes twice.
QList<ScanItem> scanPurgeableItem(const ScanContext& context) {
    const qint64 size = std::max(volumemeasures::purgeableBytesOfVolume(context, context.system(u"/System/Volumes/Data"_s)),
                                 volumemeasures::purgeableBytesOfVolume(context, context.system(u"/"_s)));
    // One item comes back even when the size is zero. Its path is an operation's name, not a file,
    // so scanCategory reads no identity for it.
    return {ScanItem(u"maintenance://timeMachineReclaimPurgeable"_s, size, ScanCategory::timeMachinePurgeable, false)};
}

// The scanner of a category that has one of its own on the context's system, else none.
OwnScanner ownScanner(const ScanContext& context, ScanCategory category) {
    // Has to come before the common table: systemLogsExtended stands in both, and off macOS it
    // must reach the journal scanner. Categories not named here go on to the second switch.
    if (!context.isMac()) {
        switch (category) {
            case ScanCategory::systemCaches: return linuxsystem::scanSystemCacheItems;
            case ScanCategory::systemLogs: return linuxsystem::scanSystemLogItems;
            case ScanCategory::systemLogsExtended: return linuxsystem::scanJournalItems;
            default: break;
        }
    }
    // Shared by the systems and without a platform check of its own; runCleanupScan makes that
    // check before it asks.
    switch (category) {
        case ScanCategory::developer: return scanDeveloperItems;
        case ScanCategory::browserCaches: return scanBrowserCacheItems;
        case ScanCategory::ghostApps: return scanGhostAppItemsUnselected;
        case ScanCategory::unusedLanguages: return scanUnusedLanguageItems;
        case ScanCategory::xpcCache: return scanXpcCacheItems;
        case ScanCategory::mailEnvelope: return scanMailEnvelopeItems;
        case ScanCategory::windowsJunk: return scanWindowsJunkItems;
        case ScanCategory::appSupportResidue: return scanAppSupportResidueItems;
        case ScanCategory::installerResidue: return scanInstallerResidueItems;
        case ScanCategory::oldArchives: return scanOldArchiveItems;
        case ScanCategory::thirdPartyUpdaters: return scanThirdPartyUpdaterItems;
        case ScanCategory::orphanDiskImages: return scanOrphanDiskImageItems;
        case ScanCategory::duplicateInstallers: return scanDuplicateInstallerItems;
        case ScanCategory::otherLargeHiddenItems: return scanOtherLargeHiddenItems;
        case ScanCategory::systemLogsExtended: return scanSystemLogsExtendedItems;
        case ScanCategory::quickLookCache: return scanQuickLookCacheItems;
        case ScanCategory::iosBackups: return scanIosBackupItems;
        case ScanCategory::timeMachineSnapshots: return scanTimeMachineSnapshotItems;
        case ScanCategory::ipsw: return scanIpswItems;
        case ScanCategory::simulatorRuntimes: return scanSimulatorRuntimeItems;
        case ScanCategory::timeMachinePurgeable: return scanPurgeableItem;
        // A null pointer sends the category to the scan by mode. A category newly added to the
        // enum lands here without a warning until it gets a case.
        default: return nullptr;
    }
}

}  // namespace

// A dedicated scanner settles the answer before the mode is looked at, even if the category has a
// mode too. Known-path categories and those without a mode are not broad either.
bool isBroadCategory(const ScanContext& context, ScanCategory category) {
    if (ownScanner(context, category)) return false;
    const std::optional<ScanCategoryScanMode> mode = cleanupScanMode(context, category);
    return mode && (mode->kind == ScanCategoryScanMode::Kind::shallow || mode->kind == ScanCategoryScanMode::Kind::largeFiles);
}

QList<ScanItem> runCleanupScan(const ScanContext& context, ScanCategory category, const QSet<QString>& wallpaperPaths) {
    if (!isScannedOnPlatform(context, category)) return {};
    // The result is returned as the scanner gave it: the wallpaper paths are not passed on and the
    // sort below is not applied, so order and exclusions are that scanner's own affair.
    if (const OwnScanner scanner = ownScanner(context, category)) return scanner(context);
    QSet<QString> protectedPaths;
    // Brought to the standard form first, so that a picture spelled differently can still be
    // recognised by the scans that receive this set.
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
        // The ghostApps category has already returned through its own scanner; another category
        // given this mode yields an empty list.
        case ScanCategoryScanMode::Kind::ghostApps:
            return {};
    }
    scanprimitives::sortBySizeDescending(items);
    return items;
}

// Identities are read after the whole scan has ended, so they describe the file found at the path
// at that moment.
CategoryScanOutput scanCategory(const ScanContext& context, ScanCategory category, const QSet<QString>& wallpaperPaths) {
    CategoryScanOutput output;
    output.items = runCleanupScan(context, category, wallpaperPaths);
    for (const ScanItem& item : output.items) {
        if (!item.path.startsWith(u'/')) continue;  // pseudo-items stand for operations
        // An item whose identity can't be read also stays in the list, without an entry in the
        // hash; whoever uses the identities must expect a missing id.
        if (const std::optional<FileIdentity> identity = FileIdentity::forRemoval(item.path))
            output.identities.insert(item.id, *identity);
    }
    return output;
}

}  // namespace velmoras
