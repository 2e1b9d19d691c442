/*
 * Turns scan results, scan state and disk figures into the wording, colours, fractions and symbol
 * names shown for cleaning. computeFigures reduces the category results to numbers per card, which
 * the caption, size and bar methods then take as arguments. The gauge methods each read the same
 * GaugeInputs value and have to agree on how they treat a state. The category sets near the top
 * decide which wording a category gets further down. No method touches a member, so the one order
 * that matters is to have the figures before the texts built from them.
 */
#include "Velmoras/cleanup/CleaningScreenTexts.h"

#include "Velmoras/cleanup/engine/CleaningModes.h"

#include "Velmoras/model/RelativeTimeFormatter.h"
#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/model/StorageFigures.h"
#include "Velmoras/model/SymbolResolver.h"
#include "Velmoras/core/shell/PlatformWords.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

using C = ScanCategory;

// Short form of the byte formatter. A local variable called size hides it inside a function, as
// happens in computeFigures and interruptedCleaningFinishedText.
QString size(qint64 bytes, bool french) { return ByteCountFormatter::fileSize(bytes, french); }

bool isReclaimPath(const QString& path) { return isReclaimPurgeableMaintenancePath(path); }


}  // namespace

// With no default label, a compiler that checks enum switches can report a colour added without a
// name. The return after the switch covers a value outside the enumerators.
QString cleaningColorName(CleaningColor color) {
    switch (color) {
        case CleaningColor::blue: return u"blue"_s;
        case CleaningColor::secondary: return u"secondary"_s;
        case CleaningColor::orange: return u"orange"_s;
        case CleaningColor::green: return u"green"_s;
        case CleaningColor::red: return u"red"_s;
        case CleaningColor::primary: return u"primary"_s;
    }
    return u"secondary"_s;
}

// --- Category sets -----------------------------------------------------------------------------

bool CleaningScreenTexts::isStandardCategory(ScanCategory c) {
    // This set and the one in isMaintenanceCategory have no member in common. Some categories,
    // such as largeFiles, downloads and spotlightIndex, are in neither, and their cards get the
    // ordinary selected count as caption.
    switch (c) {
        case C::userCaches: case C::systemCaches: case C::userLogs: case C::systemLogs: case C::browserCaches:
        case C::appCaches: case C::savedStates: case C::fontCaches: case C::unusedLanguages: case C::quickLookCache:
        case C::crashReports:
            return true;
        default:
            return false;
    }
}

// Independent of the other sets: spotlightIndex belongs here but not to the maintenance set, while
// the other seven members are in both.
bool CleaningScreenTexts::isRestartWorthyCategory(ScanCategory c) {
    switch (c) {
        case C::coreDuet: case C::xpcCache: case C::launchServicesRebuild: case C::mailEnvelope:
        case C::systemLogsExtended: case C::spotlightIndex: case C::timeMachineSnapshots: case C::timeMachinePurgeable:
            return true;
        default:
            return false;
    }
}

// Membership alone does not make a card an action. computeFigures also requires that no item has a
// path outside the maintenance prefix, so an npmCache card holding ordinary paths still shows its
// size and selected count.
bool CleaningScreenTexts::isMaintenanceCategory(ScanCategory c) {
    switch (c) {
        case C::coreDuet: case C::xpcCache: case C::mailEnvelope: case C::windowsJunk: case C::appSupportResidue:
        case C::launchServicesRebuild: case C::bonjourRebuild: case C::installerResidue: case C::oldArchives:
        case C::thirdPartyUpdaters: case C::orphanDiskImages: case C::duplicateInstallers: case C::systemLogsExtended:
        case C::devToolsCache: case C::npmCache: case C::iosBackups: case C::timeMachineSnapshots:
        case C::timeMachinePurgeable: case C::ipsw: case C::translationCache: case C::simulatorRuntimes:
        case C::messagesAttachments:
            return true;
        default:
            return false;
    }
}

// These two can hold entries whose size is not known before the run, so captions, notes and the
// confirmation warning test for the pair here instead of naming both each time.
bool CleaningScreenTexts::isTimeMachineCategory(ScanCategory c) {
    return c == C::timeMachineSnapshots || c == C::timeMachinePurgeable;
}

// Returns a path as text and reads nothing from disk. Per-user folders are home plus a part that
// begins with a slash, so home is expected without a trailing one: /Users/me gives
// /Users/me/Library/Caches for userCaches. Several categories share a folder, so a path cannot be
// turned back into its category.
QString CleaningScreenTexts::scanCategoryIconPath(ScanCategory c, const QString& home) {
    const auto h = [&home](const QString& rest) { return home + rest; };
    switch (c) {
        case C::userCaches: return h(u"/Library/Caches"_s);
        case C::systemCaches: return u"/Library/Caches"_s;
        case C::userLogs: return h(u"/Library/Logs"_s);
        case C::systemLogs: return u"/Library/Logs"_s;
        case C::largeFiles: return h(u"/Downloads"_s);
        case C::developer: return h(u"/Library/Developer"_s);
        case C::browserCaches: return h(u"/Library/Safari"_s);
        case C::tempFiles: return u"/private/var/folders"_s;
        case C::downloads: return h(u"/Downloads"_s);
        case C::mailAttachments: return h(u"/Library/Mail"_s);
        case C::ghostApps: return h(u"/Library/LaunchAgents"_s);
        case C::appCaches: return h(u"/Library/Application Support"_s);
        case C::savedStates: return h(u"/Library/Saved Application State"_s);
        case C::fontCaches: return h(u"/Library/Caches"_s);
        case C::unusedLanguages: return u"/Applications"_s;
        case C::coreDuet: return u"/private/var/db/CoreDuet"_s;
        case C::xpcCache: return h(u"/Library/Caches/com.apple.xpc.activity2"_s);
        case C::mailEnvelope: return h(u"/Library/Mail"_s);
        case C::windowsJunk: return home;
        case C::appSupportResidue: return h(u"/Library/Application Support"_s);
        case C::launchServicesRebuild: return u"/System/Library/Frameworks/CoreServices.framework"_s;
        case C::bonjourRebuild: return h(u"/Library/Caches"_s);
        case C::installerResidue: return h(u"/Downloads"_s);
        case C::oldArchives: return h(u"/Downloads"_s);
        case C::thirdPartyUpdaters: return h(u"/Downloads"_s);
        case C::orphanDiskImages: return h(u"/Downloads"_s);
        case C::duplicateInstallers: return h(u"/Downloads"_s);
        case C::otherLargeHiddenItems: return home;
        case C::systemLogsExtended: return u"/private/var/db/diagnostics"_s;
        case C::devToolsCache: return h(u"/Library/Application Support/Code"_s);
        case C::npmCache: return h(u"/.npm"_s);
        case C::spotlightIndex: return h(u"/Library/Metadata/CoreSpotlight"_s);
        case C::quickLookCache: return u"/private/var/folders"_s;
        case C::iosBackups: return h(u"/Library/Application Support/MobileSync/Backup"_s);
        case C::timeMachineSnapshots: return u"/"_s;
        case C::timeMachinePurgeable: return u"/System/Volumes/Data"_s;
        case C::ipsw: return h(u"/Library/iTunes/iPhone Software Updates"_s);
        case C::crashReports: return h(u"/Library/Logs/DiagnosticReports"_s);
        case C::translationCache: return h(u"/Library/Caches"_s);
        case C::simulatorRuntimes: return h(u"/Library/Developer/CoreSimulator"_s);
        case C::messagesAttachments: return h(u"/Library/Messages/Attachments"_s);
    }
    // Reached for a value with no case above; home keeps the result usable as a path.
    return home;
}

QString CleaningScreenTexts::categoryTitle(ScanCategory c, bool french) {
    switch (c) {
        case C::userCaches: return pick(french, u"Caches utilisateur"_s, u"User caches"_s);
        case C::systemCaches: return pick(french, u"Caches système"_s, u"System caches"_s);
        case C::userLogs: return pick(french, u"Logs utilisateur"_s, u"User logs"_s);
        case C::systemLogs: return pick(french, u"Logs système"_s, u"System logs"_s);
        case C::largeFiles: return pick(french, u"Gros fichiers"_s, u"Large files"_s);
        case C::developer: return pick(french, u"Fichiers développeur"_s, u"Developer files"_s);
        case C::browserCaches: return pick(french, u"Caches navigateur"_s, u"Browser caches"_s);
        case C::tempFiles: return pick(french, u"Fichiers temporaires"_s, u"Temporary files"_s);
        case C::downloads: return pick(french, u"Téléchargements"_s, u"Downloads"_s);
        case C::mailAttachments: return pick(french, u"Pièces jointes Mail"_s, u"Mail attachments"_s);
        case C::ghostApps: return pick(french, u"Applications fantômes"_s, u"Ghost apps"_s);
        case C::appCaches: return pick(french, u"Caches d'applications"_s, u"App caches"_s);
        case C::savedStates: return pick(french, u"États sauvegardés"_s, u"Saved states"_s);
        case C::fontCaches: return pick(french, u"Caches de polices"_s, u"Font caches"_s);
        case C::unusedLanguages: return pick(french, u"Langues inutilisées"_s, u"Unused languages"_s);
        case C::coreDuet: return pick(french, u"Base CoreDuet"_s, u"CoreDuet Database"_s);
        case C::xpcCache: return pick(french, u"Cache XPC"_s, u"XPC Cache"_s);
        case C::mailEnvelope: return pick(french, u"Index Mail"_s, u"Mail Index"_s);
        case C::windowsJunk: return pick(french, u"Fichiers Windows"_s, u"Windows Junk Files"_s);
        case C::appSupportResidue: return pick(french, u"Résidus d'apps"_s, u"App Support Residue"_s);
        case C::launchServicesRebuild: return u"Launch Services"_s;
        case C::bonjourRebuild: return pick(french, u"Cache Bonjour/WHOIS"_s, u"Bonjour/WHOIS Cache"_s);
        case C::installerResidue: return pick(french, u"Installateurs résiduels"_s, u"Residual installers"_s);
        case C::oldArchives: return pick(french, u"Archives volumineuses"_s, u"Large old archives"_s);
        case C::thirdPartyUpdaters: return pick(french, u"Mises à jour tierces"_s, u"Third-party updater files"_s);
        case C::orphanDiskImages: return pick(french, u"Images disque orphelines"_s, u"Orphaned disk images"_s);
        case C::duplicateInstallers: return pick(french, u"Doublons d'installateurs"_s, u"Duplicate installers"_s);
        case C::otherLargeHiddenItems: return pick(french, u"Autres éléments lourds"_s, u"Other large hidden items"_s);
        case C::systemLogsExtended: return pick(french, u"Logs système unifiés"_s, u"Unified System Logs"_s);
        case C::devToolsCache: return pick(french, u"Caches outils dev"_s, u"Dev Tools Cache"_s);
        case C::npmCache: return pick(french, u"Cache npm / pip / yarn"_s, u"npm / pip / yarn Cache"_s);
        case C::spotlightIndex: return pick(french, u"Index Spotlight"_s, u"Spotlight Index"_s);
        case C::quickLookCache: return pick(french, u"Cache QuickLook"_s, u"QuickLook Cache"_s);
        case C::iosBackups: return pick(french, u"Sauvegardes iPhone/iPad"_s, u"iPhone/iPad Backups"_s);
        case C::timeMachineSnapshots: return pick(french, u"Snapshots Time Machine"_s, u"Time Machine Snapshots"_s);
        // The same words as itemDisplayName gives the reclaim item, so the card and its entry read
        // alike. Change both together.
        case C::timeMachinePurgeable: return pick(french, u"Vider l'espace purgeable"_s, u"Reclaim purgeable space"_s);
        case C::ipsw: return pick(french, u"Fichiers IPSW"_s, u"IPSW Files"_s);
        case C::crashReports: return pick(french, u"Rapports de crash"_s, u"Crash Reports"_s);
        case C::translationCache: return pick(french, u"Cache de traduction"_s, u"Translation Cache"_s);
        case C::simulatorRuntimes: return pick(french, u"Runtimes Simulateur"_s, u"Simulator Runtimes"_s);
        case C::messagesAttachments: return pick(french, u"Pièces jointes Messages"_s, u"Messages Attachments"_s);
    }
    // An empty title marks a value with no case above. categoryNameForText tests for it and shows
    // the raw text instead.
    return {};
}

// The scan state carries its current category as text. Text that parses as a ScanCategory raw
// value is replaced by the localized title; anything else is shown as it came, trimmed.
QString CleaningScreenTexts::categoryNameForText(const QString& text, bool french) {
    const QString trimmed = text.trimmed();
    if (const auto category = fromRaw<ScanCategory>(trimmed)) {
        const QString title = categoryTitle(*category, french);
        if (!title.trimmed().isEmpty()) return title;
    }
    return trimmed;
}

// --- Figures -----------------------------------------------------------------------------------


CleaningFigures CleaningScreenTexts::computeFigures(const QList<ScanCategoryResult>& results) {
    // Cards keep the order of the results, and index records the position, so a card can lead back
    // to the result it was computed from.
    CleaningFigures figures;
    figures.cards.reserve(results.size());
    bool anyTotal = false;
    for (int index = 0; index < results.size(); ++index) {
        const ScanCategoryResult& result = results[index];
        CleaningCardFigures card;
        card.category = result.category;
        card.index = index;
        card.isSelected = result.isSelected;
        card.isStandard = isStandardCategory(result.category);
        // The two sets do not overlap as they are listed. The extra test lets the standard set win
        // if a category is ever put in both.
        card.isMaintenanceCategory = !card.isStandard && isMaintenanceCategory(result.category);
        card.itemCount = int(result.items.size());
        const bool countsSnapshots = result.category == C::timeMachineSnapshots;
        // Starts true and can be cleared only by an item, so a maintenance category with no items
        // ends with allMaintenanceItems set: it gets the maintenance caption and no size amount.
        bool allMaintenance = true;
        // One pass without data-dependent branches on the common path: the selection enters as
        // a mask, the path tests run only for the categories that need them.
        // Plain wrapping sums, exact as long as no size reaches 2^40 bytes and the category holds
        // fewer than 2^23 items (the OR of all sizes tells); otherwise the category is summed
        // again, saturating at each step.
        quint64 total = 0;
        quint64 selectedBytes = 0;
        // Gathers the bits of all sizes. A negative size turns into a huge unsigned value with its
        // top bit set, so it also passes the 2^40 test below and sends the category to the signed
        // second pass.
        quint64 sizeBits = 0;
        int selectedCount = 0;
        for (const ScanItem& item : result.items) {
            const quint64 size = quint64(item.sizeBytes);
            total += size;
            // A selected item gives 0 - 1, which wraps to all ones and keeps the size; an
            // unselected one gives 0 and drops it. A selected 500 and an unselected 300 leave
            // selectedBytes at 500 and total at 800.
            selectedBytes += size & (0 - quint64(item.isSelected));
            sizeBits |= size;
            selectedCount += int(item.isSelected);
        }
        // Fewer than 2^23 items of less than 2^40 bytes each add up to less than 2^63, which fits
        // a qint64. A single item of 2^40 bytes, about 1.1 TB, is enough to take the second pass.
        const bool overflowed = sizeBits >= (quint64(1) << 40) || result.items.size() >= (qsizetype(1) << 23);
        card.totalBytes = qint64(total);
        card.selectedBytes = qint64(selectedBytes);
        if (overflowed) [[unlikely]] {
            // Both sums start over from zero because the wrapped ones cannot be used.
            // selectedCount is kept, since large sizes do not affect counting.
            card.totalBytes = 0;
            card.selectedBytes = 0;
            for (const ScanItem& item : result.items) {
                card.totalBytes = saturatingAdd(card.totalBytes, item.sizeBytes);
                if (item.isSelected) card.selectedBytes = saturatingAdd(card.selectedBytes, item.sizeBytes);
            }
        }
        card.selectedCount = selectedCount;
        if (card.isMaintenanceCategory) {
            for (const ScanItem& item : result.items) {
                // One item with an ordinary path is enough for the card to be shown as files
                // instead of an action.
                if (!item.path.startsWith(maintenancePathPrefix)) {
                    allMaintenance = false;
                    break;
                }
            }
        }
        // Other categories skip this loop and leave the two snapshot fields at their defaults.
        // Entries without the snapshot prefix are not counted, so a list of one action and two
        // snapshots gives 2.
        if (countsSnapshots) {
            for (const ScanItem& item : result.items) {
                if (!item.path.startsWith(snapshotPathPrefix)) continue;
                ++card.snapshotCount;
                if (item.isSelected) card.hasSelectedSnapshot = true;
            }
        }
        card.allMaintenanceItems = card.isMaintenanceCategory && allMaintenance;
        // The first card sets the maximum whatever its total is; after that only a larger one
        // replaces it. Totals of 40, 90 and 10 leave 90, and barFraction then gives 1 for the
        // second card.
        if (!anyTotal || card.totalBytes > figures.largestTotalBytes) figures.largestTotalBytes = card.totalBytes;
        anyTotal = true;
        figures.totalReclaimableBytes = saturatingAdd(figures.totalReclaimableBytes, card.totalBytes);
        figures.cards.append(card);
    }
    // A negative sum is reported as nothing to reclaim.
    if (figures.totalReclaimableBytes < 1) figures.totalReclaimableBytes = 0;
    return figures;
}

// A total of 30 against a largest of 120 gives 0.25. The test on largestTotalBytes prevents a
// division by zero, and a negative total comes out as 0. There is no upper limit here: the result
// stays within 1 as long as the largest total comes from the same set of cards.
double CleaningScreenTexts::barFraction(qint64 totalBytes, qint64 largestTotalBytes, bool isZeroed) {
    if (isZeroed || largestTotalBytes <= 0) return 0;
    return std::max(0.0, double(totalBytes) / double(largestTotalBytes));
}

// std::clamp would let NaN through, because its comparisons with NaN are false, so input that is
// not finite is caught first. Infinity also becomes 0, not 1.
double CleaningScreenTexts::clampUnit(double value) {
    if (!std::isfinite(value)) return 0;
    return std::clamp(value, 0.0, 1.0);
}

// Cuts the decimals off instead of rounding, so a fraction of 0.999 reads 99% and work that is
// nearly done does not yet claim 100%.
QString CleaningScreenTexts::percentText(double fraction) {
    const double scaled = fraction * 100.0;
    if (!std::isfinite(scaled)) return u"0%"_s;
    // Converting a double outside the qint64 range is undefined behaviour in C++, so the value is
    // first limited to one that fits. Negative fractions keep their sign: -0.5 gives -50%.
    const double whole = std::trunc(std::clamp(scaled, -1e15, 1e15));
    return QString::number(qint64(whole)) + u"%"_s;
}

// --- Header ------------------------------------------------------------------------------------

QString CleaningScreenTexts::smartCleaningSubtitle(const ScanState& state, bool french, int notCleaned) {
    // Idle is the one listed state that leaves the switch and gets the general description at the
    // end. notCleaned is read only once a cleaning has completed.
    switch (state.kind) {
        case ScanState::Kind::scanning: {
            const QString name = categoryNameForText(state.currentCategory, french);
            return pick(french, u"Analyse en cours : "_s, u"Scan in progress: "_s) + name + u"…"_s;
        }
        case ScanState::Kind::completed: {
            return size(state.totalReclaimable, french) +
                   pick(french, u" récupérable(s) • "_s, u" recoverable space • "_s) + secondsText(state.duration, french);
        }
        case ScanState::Kind::cleaning:
            return pick(french, u"Nettoyage : "_s, u"Cleaning: "_s) + categoryNameForText(state.currentCategory, french) +
                   u"…"_s;
        case ScanState::Kind::cleanCompleted:
            // Leftover items replace the success wording with a count, so a partial cleaning is
            // not announced as a full one. Zero or a negative count takes the line below.
            if (notCleaned > 0) {
                const QString n = QString::number(notCleaned);
                return size(state.freedSpace, french) + pick(french, u" libéré(s) • "_s + n + u" élément(s) non nettoyé(s)"_s,
                                                             u" reclaimed • "_s + n + u" item(s) not cleaned"_s);
            }
            return size(state.freedSpace, french) + pick(french, u" libéré(s) avec succès"_s, u" reclaimed"_s);
        case ScanState::Kind::idle:
            break;
    }
    return pick(french, u"Analyse les caches, logs, fichiers volumineux et temporaires"_s,
                u"Scans caches, logs, large files, and temporary files"_s);
}

// --- Gauge -------------------------------------------------------------------------------------

double CleaningScreenTexts::scanGaugeFraction(const GaugeInputs& in) {
    // The lower bound keeps a sliver of the gauge filled from the start: progress 0 gives 0.02,
    // while 0.4 stays 0.4. Values that are not finite are caught first, so infinite progress also
    // gives 0.02 and not a full gauge.
    const auto floorAt = [](double v) {
        if (!std::isfinite(v)) return 0.02;
        return std::max(0.02, v);
    };
    switch (in.state.kind) {
        case ScanState::Kind::scanning:
        case ScanState::Kind::cleaning:
            return std::min(1.0, floorAt(in.state.progress));
        case ScanState::Kind::completed: {
            if (in.totalReclaimableBytes < 1) return 0.02;
            // The gauge shows the share of the found bytes that is selected: 25 GB out of 100 GB
            // gives 0.25. An empty selection still gives 0.02, as does a total under one byte,
            // which returns earlier and so avoids dividing by zero.
            const qint64 selected = in.selectedBytes < 1 ? 0 : in.selectedBytes;
            return std::clamp(double(selected) / double(in.totalReclaimableBytes), 0.02, 1.0);
        }
        case ScanState::Kind::cleanCompleted:
            return 1;
        case ScanState::Kind::idle:
            break;
    }
    // Idle after a scan was started once is drawn like the first moment of a scan: fraction 0,
    // blue, 0% and the scanning caption, with gaugeAnimates false. The gauge methods have to treat
    // this state alike, so change them together. Before that first start, idle shows how full the
    // disk is.
    if (in.hasStartedScanOnce) return 0;
    return std::min(1.0, floorAt(in.diskUsedFraction));
}

CleaningColor CleaningScreenTexts::scanGaugeColor(const GaugeInputs& in) {
    switch (in.state.kind) {
        case ScanState::Kind::scanning: return CleaningColor::blue;
        // With nothing selected the colour drops to secondary, which goes with the nearly empty
        // gauge that scanGaugeFraction gives in the same case.
        case ScanState::Kind::completed: return in.selectedBytes < 1 ? CleaningColor::secondary : CleaningColor::orange;
        case ScanState::Kind::cleaning: return CleaningColor::orange;
        case ScanState::Kind::cleanCompleted: return CleaningColor::green;
        case ScanState::Kind::idle: break;
    }
    if (in.hasStartedScanOnce) return CleaningColor::blue;
    // The higher limit has to be tested first, or 0.95 would stop at orange. Both comparisons are
    // strict, so exactly 0.9 is orange and exactly 0.75 is blue.
    if (in.diskUsedFraction > 0.9) return CleaningColor::red;
    if (in.diskUsedFraction > 0.75) return CleaningColor::orange;
    return CleaningColor::blue;
}

// Running states show a percentage and finished ones a size. After a scan this is the selected
// size, not the total found, so it follows the selection while smartCleaningSubtitle keeps showing
// the total from the state.
QString CleaningScreenTexts::gaugeValueText(const GaugeInputs& in, bool french) {
    switch (in.state.kind) {
        case ScanState::Kind::scanning:
        case ScanState::Kind::cleaning:
            return percentText(in.state.progress);
        case ScanState::Kind::completed:
            return size(in.selectedBytes, french);
        case ScanState::Kind::cleanCompleted:
            return size(in.state.freedSpace, french);
        case ScanState::Kind::idle:
            break;
    }
    // Uses the same helper as the disk usage card, so both show the same text for the same
    // fraction.
    return in.hasStartedScanOnce ? u"0%"_s : storagefigures::usedPercentText(in.diskUsedFraction);
}

// After a completed scan the caption stands under the selected size, so it describes what the
// current selection would give back.
QString CleaningScreenTexts::gaugeCaption(const GaugeInputs& in, bool french) {
    switch (in.state.kind) {
        case ScanState::Kind::scanning: return pick(french, u"Analyse…"_s, u"Scanning…"_s);
        case ScanState::Kind::completed: return pick(french, u"Récupérable"_s, u"Recoverable"_s);
        case ScanState::Kind::cleaning: return pick(french, u"Nettoyage…"_s, u"Cleaning…"_s);
        case ScanState::Kind::cleanCompleted: return pick(french, u"libéré(s)"_s, u"freed"_s);
        case ScanState::Kind::idle: break;
    }
    return in.hasStartedScanOnce ? pick(french, u"Analyse…"_s, u"Scanning…"_s)
                                 : pick(french, u"Disque utilisé"_s, u"Disk used"_s);
}

// Differs from scanGaugeColor in one state: idle before the first scan uses the primary colour for
// the value, while the gauge itself can be blue, orange or red. In the other states both methods
// give the same colour.
CleaningColor CleaningScreenTexts::gaugeValueColor(const GaugeInputs& in) {
    if (in.state.kind == ScanState::Kind::idle && !in.hasStartedScanOnce) return CleaningColor::primary;
    if (in.state.kind == ScanState::Kind::cleaning) return CleaningColor::orange;
    if (in.state.kind == ScanState::Kind::cleanCompleted) return CleaningColor::green;
    return scanGaugeColor(in);
}

// False for idle after a scan was started once, and true for the other states, including idle
// before the first scan.
bool CleaningScreenTexts::gaugeAnimates(const GaugeInputs& in) {
    return !(in.state.kind == ScanState::Kind::idle && in.hasStartedScanOnce);
}

// --- Overview cards ----------------------------------------------------------------------------

int CleaningScreenTexts::countPathsWithPrefix(const QStringList& paths, const QString& prefix) {
    // Every string starts with the empty string, so without this test an empty prefix would count
    // all the paths.
    if (prefix.isEmpty()) return 0;
    int count = 0;
    for (const QString& path : paths)
        if (path.startsWith(prefix)) ++count;
    return count;
}

QList<CleaningScreenTexts::OverviewCard> CleaningScreenTexts::overviewCards(const OverviewInputs& in, bool french) {
    QList<OverviewCard> cards;
    // Strict, so exactly 0.85 is still normal. This limit is separate from the 0.75 and 0.9 of
    // scanGaugeColor: at 0.8 the idle gauge is orange before the first scan while this card stays
    // blue.
    const bool pressure = in.diskUsedFraction > 0.85;

    OverviewCard free;
    free.id = u"freeStorage"_s;
    free.title = pick(french, u"Stockage Libre"_s, u"Free Storage"_s);
    free.value = size(in.diskFreeBytes, french);
    free.iconPath = u"/"_s;
    free.fallbackSymbol = u"internaldrive.fill"_s;
    free.accent = CleaningColor::green;
    free.rows = {{pick(french, u"Volume"_s, u"Volume"_s), pick(french, u"Disque système"_s, u"System disk"_s)},
                 {pick(french, u"Capacité"_s, u"Capacity"_s), size(in.diskTotalBytes, french)},
                 {pick(french, u"Espace libre"_s, u"Free space"_s), size(in.diskFreeBytes, french)}};
    cards.append(free);

    OverviewCard usage;
    usage.id = u"diskUsage"_s;
    usage.title = pick(french, u"Utilisation Disque"_s, u"Disk Usage"_s);
    usage.value = storagefigures::usedPercentText(in.diskUsedFraction);
    usage.iconPath = u"/System/Volumes/Data"_s;
    usage.fallbackSymbol = u"chart.bar.fill"_s;
    usage.accent = pressure ? CleaningColor::orange : CleaningColor::blue;
    usage.rows = {{pick(french, u"Utilisé"_s, u"Used"_s), size(in.diskUsedBytes, french)},
                  {pick(french, u"Libre"_s, u"Free"_s), size(in.diskFreeBytes, french)},
                  {pick(french, u"Pression"_s, u"Pressure"_s),
                   pressure ? pick(french, u"Élevée"_s, u"High"_s) : pick(french, u"Normale"_s, u"Normal"_s)}};
    cards.append(usage);

    OverviewCard apps;
    apps.id = u"applications"_s;
    apps.title = u"Applications"_s;
    apps.value = QString::number(in.installedAppCount);
    apps.iconPath = u"/Applications"_s;
    apps.fallbackSymbol = u"app.fill"_s;
    // cleaningColorName has no purple, so this card sets the name itself, and the loop at the end
    // leaves a name that is already there.
    apps.accentName = u"purple"_s;
    // The total and the two folder counts are separate inputs. Nothing here makes the folder
    // counts add up to the total.
    apps.rows = {{u"Total"_s, QString::number(in.installedAppCount)},
                 {platformText(pick(french, u"Dossier /Applications"_s, u"/Applications folder"_s),
                               pick(french, u"Dossier des applications"_s, u"Applications folder"_s)),
                  QString::number(in.applicationsFolderCount)},
                 {pick(french, u"Utilisateur"_s, u"User"_s), QString::number(in.userFolderCount)}};
    cards.append(apps);

    OverviewCard admin;
    admin.id = u"adminSession"_s;
    admin.title = pick(french, u"Session Admin"_s, u"Admin Session"_s);
    // Active and Inactive are spelled the same in both languages, as the French word for session
    // is feminine, so no choice by language is needed.
    admin.value = in.adminSessionActive ? u"Active"_s : u"Inactive"_s;
    admin.iconPath = in.home + u"/Library/Logs"_s;
    admin.fallbackSymbol = u"shield.lefthalf.filled"_s;
    admin.accent = in.adminSessionActive ? CleaningColor::green : CleaningColor::orange;
    // A refresh time that is missing or holds an invalid date reads as never. The current time
    // comes in through in.now, so the relative text follows the moment the caller chose.
    const QString lastRefresh = in.adminSessionLastRefresh && in.adminSessionLastRefresh->isValid()
                                    ? RelativeTimeFormatter::shortText(*in.adminSessionLastRefresh, in.now, french)
                                    : pick(french, u"Jamais"_s, u"Never"_s);
    admin.rows = {{pick(french, u"État"_s, u"Status"_s),
                   in.adminSessionActive ? pick(french, u"Privilèges maintenus"_s, u"Privileges retained"_s)
                                         : pick(french, u"Activation requise"_s, u"Activation required"_s)},
                  {pick(french, u"Dernière actualisation"_s, u"Last refresh"_s), lastRefresh},
                  {u"Mode"_s, in.dryRun ? pick(french, u"Simulation"_s, u"Dry run"_s) : u"Live"_s}};
    cards.append(admin);
    // Runs once the cards are complete, so a card has to set only its accent or its accentName.
    for (OverviewCard& card : cards)
        if (card.accentName.isEmpty()) card.accentName = cleaningColorName(card.accent);
    return cards;
}

// --- Confirmation sheet ------------------------------------------------------------------------

QString CleaningScreenTexts::cleanConfirmationSummary(int itemCount, qint64 bytes, bool french) {
    // The (s) form serves one item and several alike in both languages, unlike detailFooterCount,
    // which chooses between singular and plural.
    return QString::number(itemCount) + u" "_s + pick(french, u"élément(s)"_s, u"item(s)"_s) + u" — "_s +
           size(bytes, french);
}

QString CleaningScreenTexts::cleanConfirmationAdminNote(const QStringList& titles, bool french) {
    // No titles means nothing is waiting for a session, and the empty text stands for no note.
    if (titles.isEmpty()) return {};
    const QString names = titles.join(u", "_s);
    return pick(french,
                names + u" : nécessite une session administrateur, qui n'est pas ouverte. Ouvrez-la pour les nettoyer ; "
                        u"sinon, ils sont laissés de côté et le reste est nettoyé."_s,
                names + u": needs an administrator session, which is not open. Open it to clean them; otherwise they "
                        u"are left out and the rest is cleaned."_s);
}

// Has no empty case, unlike cleanConfirmationAdminNote: without titles the label comes back with
// nothing after the colon, so call it with at least one.
QString CleaningScreenTexts::leftOutForAdministratorSessionLine(const QStringList& titles, bool french) {
    const QString names = titles.join(u", "_s);
    return pick(french, u"Laissé(s) de côté (session administrateur non ouverte) : "_s + names,
                u"Left out (administrator session not open): "_s + names);
}

// Reads the flag of the category itself, not those of its items, and stops at the first match.
bool CleaningScreenTexts::showsTimeMachineWarning(const QList<ScanCategoryResult>& results) {
    for (const ScanCategoryResult& result : results)
        if (result.isSelected && isTimeMachineCategory(result.category)) return true;
    return false;
}

QString CleaningScreenTexts::cleanButtonText(qint64 selectedBytes, bool french) {
    return pick(french, u"Nettoyer "_s, u"Clean "_s) + size(selectedBytes, french);
}

// --- Cards -------------------------------------------------------------------------------------

QString CleaningScreenTexts::maintenanceItemDetailText(bool isZeroed, const QString& sizeText, ScanCategory category,
                                                       qint64 totalBytes, int snapshotCount, bool french) {
    // The order of these tests matters. A zeroed card shows the size text it was given whatever
    // its category, then the purgeable category and the other actions are settled, and what
    // remains from the snapshotCount test on concerns snapshots alone.
    if (isZeroed) return sizeText;
    if (category == C::timeMachinePurgeable) {
        if (totalBytes > 0) return pick(french, u"Jusqu'à "_s + sizeText + u" estimés"_s, u"Up to "_s + sizeText + u" estimated"_s);
        return pick(french, u"Action de purge disponible"_s, u"Purge action available"_s);
    }
    if (category != C::timeMachineSnapshots) return pick(french, u"Action de maintenance"_s, u"Maintenance action"_s);
    if (snapshotCount < 1) return pick(french, u"Aucun snapshot local"_s, u"No local snapshots"_s);
    // A known size wins over the count. With a total of 0 the count is shown instead: 1 gives "1
    // snapshot detected" and 3 gives "3 snapshots detected".
    if (totalBytes >= 1) return sizeText;
    const QString n = QString::number(snapshotCount);
    const QString s = snapshotCount == 1 ? QString() : u"s"_s;
    // French puts the plural on both words, as in "3 snapshots détectés", so the ending is added
    // twice.
    if (french) return n + u" snapshot"_s + s + u" détecté"_s + s;
    return n + u" snapshot"_s + s + u" detected"_s;
}

// Splits the categories as maintenanceItemDetailText does, but has no zeroed case and, for
// snapshots, gives the count even when a size is known. The size and the count can therefore stand
// side by side on a card.
QString CleaningScreenTexts::maintenanceItemSizeCaption(ScanCategory category, qint64 totalBytes, int snapshotCount,
                                                        bool french) {
    if (category == C::timeMachinePurgeable)
        return totalBytes > 0 ? pick(french, u"Estimation APFS"_s, u"APFS estimate"_s)
                              : pick(french, u"Mesure après exécution"_s, u"Measured after execution"_s);
    if (category != C::timeMachineSnapshots) return pick(french, u"Action de maintenance"_s, u"Maintenance action"_s);
    if (snapshotCount < 1) return pick(french, u"Aucun snapshot local détecté"_s, u"No local snapshots detected"_s);
    // One is handled apart because the French plural changes the word itself, from local to
    // locaux, so adding an s would not do.
    if (snapshotCount == 1) return pick(french, u"1 snapshot local"_s, u"1 local snapshot"_s);
    const QString n = QString::number(snapshotCount);
    return pick(french, n + u" snapshots locaux"_s, n + u" local snapshots"_s);
}

// A card that is being cleaned or is already zeroed keeps the selected label even if its flag is
// off by then. In other cases the flag alone decides.
QString CleaningScreenTexts::maintenanceSelectionLabel(bool isZeroed, bool isActiveCleaning, bool isSelected, bool french) {
    if (isZeroed || isActiveCleaning || isSelected) return pick(french, u"Sélectionné"_s, u"Selected"_s);
    return pick(french, u"Non sélectionné"_s, u"Not selected"_s);
}

QString CleaningScreenTexts::cardCaption(const CleaningCardFigures& card, bool french) {
    // Time Machine cards get the maintenance caption whatever they hold; other categories get it
    // only when allMaintenanceItems is set. The remaining cards show a count such as 3/12.
    if (isTimeMachineCategory(card.category) || card.allMaintenanceItems)
        return maintenanceItemSizeCaption(card.category, card.totalBytes, card.snapshotCount, french);
    QString word = pick(french, u"sélectionné"_s, u"selected"_s);
    // The French ending follows the number of items, not the number selected, so 1 of 3 reads "1/3
    // sélectionnés". The English word does not change.
    if (french && card.itemCount >= 2) word += u"s"_s;
    return QString::number(card.selectedCount) + u"/"_s + QString::number(card.itemCount) + u" "_s + word;
}

// A Time Machine card shows an amount only when its total is not zero and at least one item is
// something other than a maintenance action. Other cards show theirs even at zero, unless they
// consist of actions.
bool CleaningScreenTexts::cardShowsSizeAmount(const CleaningCardFigures& card) {
    return !card.allMaintenanceItems && (!isTimeMachineCategory(card.category) || card.totalBytes != 0);
}

CleaningScreenTexts::CardLook CleaningScreenTexts::cardLook(bool isHidden, bool isCleaning, bool isActiveCleaning,
                                                            bool isZeroed, bool isSelected) {
    // The first match wins. Hidden beats the rest; during a cleaning the card being worked on gets
    // 0.9, ahead of a zeroed one at 0.25 and the others at 0.48. isActiveCleaning and isZeroed
    // have no effect outside a cleaning, and isSelected has none during one.
    if (isHidden) return {0, 0.97};
    if (isCleaning && isActiveCleaning) return {0.9, 1};
    if (isCleaning && isZeroed) return {0.25, 1};
    if (isCleaning) return {0.48, 1};
    return {isSelected ? 1.0 : 0.7, 1};
}

bool CleaningScreenTexts::cleaningNeedsAdministratorSession(ScanCategory category) {
#ifdef Q_OS_MACOS
    // Here the answer follows usesCleanupScript, so a category that starts using a script is
    // picked up by itself. systemLogsExtended is named separately because it needs the session
    // whatever that function says.
    return usesCleanupScript(category) || category == C::systemLogsExtended;
#else
    // Off macOS this is a fixed list, so a category that comes to need the session has to be added
    // by hand.
    return category == C::systemCaches || category == C::systemLogs || category == C::systemLogsExtended;
#endif
}

QString CleaningScreenTexts::administratorSessionNote(bool french) {
    return pick(french, u"Nécessite une session administrateur : ouvrez-la avant le nettoyage."_s,
                u"Needs an administrator session: open it before cleaning."_s);
}

// An empty result means no note. detailNote words the language advice differently and adds one for
// large files, but its Time Machine sentence is the same as here, so keep the two in step.
QString CleaningScreenTexts::cardNote(ScanCategory category, bool french) {
    if (category == C::unusedLanguages)
        return pick(french, u"Fermez les apps avant suppression. Une mise à jour d'app peut réinstaller des langues."_s,
                    u"Close apps before removal. App updates can reinstall language packs."_s);
    if (isTimeMachineCategory(category))
        return pick(french, u"Cette action peut allonger le délai de nettoyage."_s, u"This action can increase cleanup time."_s);
    return {};
}

// --- Detail sheet ------------------------------------------------------------------------------

QString CleaningScreenTexts::selectedWord(int itemCount, bool french) {
    if (!french) return u"selected"_s;
    // The same rule as in cardCaption: the plural starts at two items and goes by the item count,
    // not by how many are selected.
    return itemCount >= 2 ? u"sélectionnés"_s : u"sélectionné"_s;
}

// Works out from the selected items what the overload below takes as arguments. A caller that
// already holds the card figures can pass their selected bytes, selected count and snapshot flag
// to that overload and skip this pass.
QString CleaningScreenTexts::detailSelectedSizeText(ScanCategory category, const QList<ScanItem>& items, bool french) {
    qint64 sum = 0;
    int selected = 0;
    bool snapshot = false;
    for (const ScanItem& item : items) {
        if (!item.isSelected) continue;
        ++selected;
        sum = saturatingAdd(sum, item.sizeBytes);
        // Set here for any category, while computeFigures sets its flag only for
        // timeMachineSnapshots. The text reads it for that category alone, so both routes lead to
        // the same wording.
        if (item.path.startsWith(snapshotPathPrefix)) snapshot = true;
    }
    return detailSelectedSizeText(category, sum, selected, snapshot, french);
}

QString CleaningScreenTexts::detailSelectedSizeText(ScanCategory category, qint64 selectedBytes, int selectedCount,
                                                    bool hasSelectedSnapshot, bool french) {
    // Words replace an empty amount for the two Time Machine categories only; other categories
    // fall through and show a size of zero. A selected snapshot with 0 bytes is reported as not
    // estimated, since its real size is unknown and not nil.
    if (selectedCount == 0 || selectedBytes <= 0) {
        if (category == C::timeMachineSnapshots)
            return hasSelectedSnapshot ? pick(french, u"Taille non estimée par macOS"_s, u"Size not estimated by macOS"_s)
                                       : pick(french, u"Aucun snapshot local"_s, u"No local snapshots"_s);
        if (category == C::timeMachinePurgeable)
            return pick(french, u"Gain mesuré après exécution"_s, u"Gain measured after execution"_s);
    }
    return size(selectedBytes, french);
}

QString CleaningScreenTexts::itemSymbolName(const ScanItem& item, bool french) {
    const auto resolved = [](const char16_t* preferred, const char16_t* fallback) {
        return resolvedSymbolName(QString::fromUtf16(preferred), QString::fromUtf16(fallback));
    };
    // Actions are matched by path before the name is looked at. Their display names are phrases
    // without a dot, so the folder rule below would otherwise claim them.
    if (item.path == deleteSnapshotsMaintenancePath) return resolved(u"clock.arrow.circlepath", u"clock");
    if (isReclaimPath(item.path)) return resolved(u"externaldrive.badge.icloud", u"externaldrive");
    // Lower case lets the suffix tests match a name such as REPORT.PDF.
    const QString name = itemDisplayName(item, french).toLower();
    const auto ends = [&name](std::initializer_list<const char16_t*> suffixes) {
        for (const char16_t* suffix : suffixes)
            if (name.endsWith(QString::fromUtf16(suffix))) return true;
        return false;
    };
    // Judged from the name alone, without looking at the disk: a name with no dot takes the folder
    // symbol.
    if (!name.contains(u'.') || name.endsWith(u'/')) return resolved(u"folder.fill", u"folder");
    if (ends({u".log"})) return resolved(u"doc.text", u"doc");
    // Only the end of the name counts, so archive.tar.gz matches through .gz, and backup.zip.log
    // has already been taken by the .log test.
    if (ends({u".zip", u".gz", u".tar"})) return resolved(u"doc.zipper", u"archivebox");
    if (ends({u".app"})) return resolved(u"app.fill", u"app");
    if (ends({u".dmg", u".pkg"})) return resolved(u"externaldrive", u"internaldrive");
    if (ends({u".mp4", u".mov", u".avi"})) return resolved(u"film", u"video");
    if (ends({u".mp3", u".aac", u".m4a"})) return resolved(u"music.note", u"music.note.list");
    if (ends({u".pdf"})) return resolved(u"doc.richtext", u"doc.text");
    if (ends({u".png", u".jpg", u".heic"})) return resolved(u"photo", u"photo.fill");
    // Reached by names that have a dot but none of the suffixes above, so size decides. A data.bin
    // of 60,000,000 bytes gets the folder symbol, and one of exactly 50,000,000 gets the document
    // symbol.
    if (item.sizeBytes > 50'000'000) return resolved(u"folder.fill", u"folder");
    return resolved(u"doc", u"doc.text");
}

QString CleaningScreenTexts::itemPathText(const QString& path, const QString& home, bool french) {
    // Actions and snapshots are recognised by marker paths that would tell the user little, so
    // they are put into words before the home abbreviation is applied to what is left.
    if (path == deleteSnapshotsMaintenancePath)
        return pick(french, u"Action dédiée: suppression des snapshots locaux Time Machine"_s,
                    u"Dedicated action: delete local Time Machine snapshots"_s);
    if (isReclaimPath(path))
        return pick(french, u"Action dédiée: récupération d'espace purgeable (hors snapshots)"_s,
                    u"Dedicated action: reclaim purgeable space (non-snapshot)"_s);
    if (path.startsWith(snapshotPathPrefix)) {
        // remove edits the string in place, so it works on a copy and the given path stays
        // unchanged.
        const QString name = QString(path).remove(snapshotPathPrefix.toString());
        return pick(french, u"Snapshot local Time Machine "_s + name, u"Local Time Machine snapshot "_s + name);
    }
    return tildeAbbreviatedPath(path, home);
}

QString CleaningScreenTexts::itemSizeText(const ScanItem& item, ScanCategory category, bool french) {
    // Entries without a size are explained in words where possible. The snapshot test comes first,
    // so a snapshot reads as not estimated whichever category it is listed under; an entry that
    // matches none of the three goes on to the checks below.
    if (item.sizeBytes < 1) {
        if (item.path.startsWith(snapshotPathPrefix)) return pick(french, u"Taille non estimée"_s, u"Size not estimated"_s);
        if (category == C::timeMachinePurgeable) return pick(french, u"Mesuré après exécution"_s, u"Measured after execution"_s);
        if (item.path == deleteSnapshotsMaintenancePath) return pick(french, u"Action globale"_s, u"Global action"_s);
    }
    if (item.sizeBytes > 0) return size(item.sizeBytes, french);
    // The earlier test used the category of the list, and this one uses the item's own. A
    // purgeable item listed under another category thus still gets words instead of a zero size.
    if (item.category == C::timeMachinePurgeable) return pick(french, u"Mesuré après exécution"_s, u"Measured after execution"_s);
    return size(item.sizeBytes, french);
}

QString CleaningScreenTexts::itemDisplayName(const ScanItem& item, bool french) {
    const QString& path = item.path;
    // Paths with this prefix are settled entirely inside the block. One that matches neither known
    // action gets the general wording, so a marker path is not cut up and shown as a file name.
    if (path.startsWith(maintenancePathPrefix)) {
        if (path == deleteSnapshotsMaintenancePath) return pick(french, u"Supprimer snapshots locaux"_s, u"Delete local snapshots"_s);
        if (isReclaimPath(path)) return pick(french, u"Vider l'espace purgeable"_s, u"Reclaim purgeable space"_s);
        return pick(french, u"Action de maintenance"_s, u"Maintenance action"_s);
    }
    if (path.startsWith(snapshotPathPrefix)) {
        const QString name = QString(path).remove(snapshotPathPrefix.toString());
        return pick(french, u"Snapshot local "_s + name, u"Local snapshot "_s + name);
    }
    // Trailing slashes are dropped so that the last part is not empty: /Library/Caches/ gives
    // Caches. The loop stops at one character, which keeps a lone slash. The view points into
    // item.path, and toString makes the copy that is returned.
    QStringView trimmed(path);
    while (trimmed.size() > 1 && trimmed.endsWith(u'/')) trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    // A path without a slash is returned whole. The length test protects the root: taking the part
    // after its only slash would leave an empty name.
    return (slash < 0 || trimmed.size() == 1 ? trimmed : trimmed.mid(slash + 1)).toString();
}

// Compares in lower case, so .MOV counts as well. The same name in another category gives no
// warning.
bool CleaningScreenTexts::showsMovWarning(ScanCategory category, const QString& displayName) {
    return category == C::largeFiles && displayName.toLower().endsWith(u".mov"_s);
}

QString CleaningScreenTexts::detailFooterCount(int selectedCount, bool french) {
    // The plural starts at 2: one selected entry gives "1 item to remove" and two give "2 items to
    // remove". The same ending serves both languages.
    const QString s = selectedCount >= 2 ? u"s"_s : QString();
    if (french) return QString::number(selectedCount) + u" élément"_s + s + u" à supprimer"_s;
    return QString::number(selectedCount) + u" item"_s + s + u" to remove"_s;
}

QString CleaningScreenTexts::detailNote(ScanCategory category, bool french) {
    if (category == C::unusedLanguages)
        return pick(french,
                    u"Fermez les applications concernées avant suppression. Une mise à jour d'application peut réinstaller des fichiers de langue."_s,
                    u"Close the related applications before removal. App updates may reinstall language files."_s);
    // Goes with showsMovWarning, which marks the .mov items in this same category.
    if (category == C::largeFiles)
        return pick(french,
                    u"Le fond d'écran actif est exclu automatiquement. Les fichiers .mov restent visibles mais sont décochés par défaut."_s,
                    u"The active wallpaper is automatically excluded. .mov files stay visible but are deselected by default."_s);
    if (isTimeMachineCategory(category))
        return pick(french, u"Cette action peut allonger le délai de nettoyage."_s, u"This action can increase cleanup time."_s);
    return {};
}

// The two sizes are separate amounts: what the stopped run had freed, and what still lies in the
// Trash until the cleaning is finished. Both are shown even when they are zero.
QString CleaningScreenTexts::interruptedCleaningText(qint64 freedBytes, int trashCount, qint64 trashBytes, bool french) {
    const QString freed = ByteCountFormatter::fileSize(freedBytes, french);
    const QString n = QString::number(trashCount);
    const QString held = ByteCountFormatter::fileSize(trashBytes, french);
    return french ? u"Un nettoyage s'est arrêté avant la fin. Il a libéré "_s + freed + u". "_s + n +
                        u" élément(s) qu'il a placés dans la corbeille y sont encore ("_s + held +
                        u") : terminer le nettoyage les supprime définitivement, comme il l'aurait fait."_s
                  : u"A cleaning stopped before the end. It freed "_s + freed + u". "_s + n +
                        u" item(s) it moved to the Trash are still there ("_s + held +
                        u"): finishing the cleaning deletes them for good, as it would have."_s;
}

QString CleaningScreenTexts::interruptedCleaningFinishedText(int emptiedCount, qint64 emptiedBytes, int notEmptied,
                                                             bool french) {
    const QString n = QString::number(emptiedCount);
    // This local name hides the size helper from the top of the file, so the formatter is called
    // in full.
    const QString size = ByteCountFormatter::fileSize(emptiedBytes, french);
    QString text = french ? u"Nettoyage interrompu terminé : "_s + n + u" élément(s) vidé(s) de la corbeille ("_s + size + u")"_s
                          : u"Interrupted cleaning finished: "_s + n + u" item(s) emptied from the Trash ("_s + size + u")"_s;
    // The tail is added only when something was left behind; at zero or below the text ends after
    // the closing bracket.
    if (notEmptied > 0) {
        const QString m = QString::number(notEmptied);
        text += french ? u", "_s + m + u" élément(s) non nettoyé(s)"_s : u", "_s + m + u" item(s) not cleaned"_s;
    }
    return text;
}

}  // namespace velmoras
