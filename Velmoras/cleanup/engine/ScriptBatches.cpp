// The script categories of the cleaning run: batches of paths handed to the category's
// command, the settlement of each path afterwards, and the extended system-log purge.

#include "Velmoras/cleanup/engine/CleaningRun.h"

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/model/ScanCategoryCleanup.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

bool isPurgeableItem(const QString& path) {
    return path == u"maintenance://timeMachineReclaimPurgeable"_s || path == u"maintenance://timeMachinePurgeable"_s ||
           path == u"maintenance://TimeMachinePurgeable"_s;
}

}  // namespace

void CleaningRun::runCleanupCategoryBatches(ScanCategory category, const QStringList& storedPaths) {
    // Paths inside the home folder are cleaned by the user's own command: a root removal in
    // folders the user can write to could be led elsewhere by a link swapped in meanwhile.
    QStringList userPaths;
    QStringList adminPaths;
    const QString homePrefix = env_.home.isEmpty() ? QString() : env_.home + u'/';
    for (const QString& path : storedPaths) {
        const bool inHome = !homePrefix.isEmpty() && !path.contains(u"://"_s) && normalized(path).startsWith(homePrefix);
        (inHome ? userPaths : adminPaths).append(path);
    }
    const qsizetype batchSize = category == ScanCategory::unusedLanguages ? 80 : 40;
    const bool measured = category == ScanCategory::timeMachineSnapshots || category == ScanCategory::timeMachinePurgeable;
    const CommandPolicy& policy = env_.policy ? *env_.policy : CommandPolicy::shared();
    QStringList nonRemovableLanguages;

    const auto runGroup = [&](const QStringList& paths, bool administrator) {
        for (qsizetype index = 0; index < paths.size(); index += batchSize) {
            if (cancelled()) return false;
            const QStringList batch = paths.mid(index, batchSize);
            const std::optional<qint64> freeBeforeRead =
                env_.dataVolumeFreeBytesForCategory ? env_.dataVolumeFreeBytesForCategory(category) : std::nullopt;
            const bool haveFreeBefore = freeBeforeRead.has_value();
            const qint64 freeBefore = freeBeforeRead.value_or(0);
            const QString command = cleanupCommand(batch, category);
            const std::optional<QString> label = batch.size() == 1 ? std::optional<QString>(batch.first()) : std::nullopt;
            // A step that may not run here has done nothing: its paths are not settled.
            const bool unavailable = !dryRun_ && !policy.verdictForCatalogCommand(command).mayExecute();
            const CommandResult result = runCleanupStep(command, administrator, category, label);
            qint64 remaining = 0;
            if (measured && haveFreeBefore) {
                env_.sleep(0.35);
                std::optional<qint64> after;
                if (env_.fileSystemFreeBytes) {
                    after = env_.fileSystemFreeBytes(u"/System/Volumes/Data"_s);
                    if (!after) after = env_.fileSystemFreeBytes(u"/"_s);
                }
                const qint64 freeAfter = after.value_or(freeBefore);
                remaining = freeAfter > freeBefore ? freeAfter - freeBefore : 0;
            }
            for (const QString& path : batch) {
                if (cancelled()) return false;
                if (!unavailable)
                    settleCleanupBatchPath(path, category, result.exitCode, remaining, nonRemovableLanguages);
                else
                    ++notCleaned_;
                reportCleaningItemProcessed(path, category);
            }
        }
        return true;
    };
    if (runGroup(userPaths, false)) runGroup(adminPaths, true);

    if (!nonRemovableLanguages.isEmpty()) {
        if (env_.addUnusedLanguagesIgnoredPaths) env_.addUnusedLanguagesIgnoredPaths(nonRemovableLanguages);
        const QString n = QString::number(nonRemovableLanguages.size());
        log(pickLocalized(u"Ces langues non supprimables seront ignorées aux prochains scans ("_s + n + u")."_s,
                          u"These non-removable languages will be ignored in future scans ("_s + n + u")."_s));
    }
}

void CleaningRun::settleCleanupBatchPath(const QString& storedPath, ScanCategory category, int exitCode,
                                         qint64& remainingGain, QStringList& nonRemovableLanguages) {
    const QString path = normalized(storedPath);
    const qint64 size = sizeOf(path);
    if (category == ScanCategory::unusedLanguages) {
        if (dryRun_ || !existsAt(operationPath(storedPath))) {
            freed_ += size;
        } else {
            log(pickLocalized(u"Langue non supprimée (app en cours ou permissions): "_s,
                              u"Language not removed (app running or permissions): "_s) + path,
                true);
            nonRemovableLanguages.append(path);
            ++notCleaned_;
        }
        return;
    }
    if (storedPath.startsWith(u"snapshot://"_s)) {
        if (remainingGain > 0) {
            const qint64 take = size < 1 ? remainingGain : std::min(remainingGain, size);
            freed_ += take;
            remainingGain -= take;
        } else if (exitCode != 0) {
            log(pickLocalized(u"Suppression snapshot en échec: "_s, u"Snapshot deletion failed: "_s) + storedPath, true);
        } else {
            freed_ += size;
        }
        return;
    }
    if (storedPath == u"maintenance://timeMachineDeleteSnapshots"_s) {
        if (remainingGain > 0) {
            freed_ += remainingGain;
            remainingGain = 0;
        } else if (exitCode != 0) {
            log(pickLocalized(u"Suppression globale des snapshots en échec."_s, u"Global snapshot deletion failed."_s), true);
        } else {
            log(pickLocalized(u"Snapshots Time Machine: aucun gain mesurable après suppression globale."_s,
                              u"Time Machine snapshots: no measurable gain after global deletion."_s));
        }
        return;
    }
    if (isPurgeableItem(storedPath)) {
        if (remainingGain > 0) {
            freed_ += remainingGain;
            remainingGain = 0;
        } else if (exitCode != 0) {
            log(pickLocalized(u"Purge de l'espace purgeable en échec."_s, u"Purgeable space reclaim failed."_s), true);
        } else {
            log(pickLocalized(u"Espace purgeable: aucun gain mesurable, macOS a peut-être déjà libéré ou refusé la purge."_s,
                              u"Purgeable space: no measurable gain, macOS may already have reclaimed it or refused the purge."_s));
        }
        return;
    }
    // A script may end with "; true" and exit 0 whatever it did: a path counts only once gone.
    if (dryRun_ || !existsAt(operationPath(storedPath)))
        freed_ += size;
    else
        ++notCleaned_;
}

void CleaningRun::purgeExtendedSystemLogs(const QStringList& storedPaths) {
    const auto measure = [this](const QString& path) {
        return env_.enumeratedSizeBytes ? env_.enumeratedSizeBytes(path) : qint64(0);
    };
    QHash<QString, qint64> before;
    for (const QString& path : storedPaths) {
        if (path.startsWith(u"maintenance://"_s)) continue;
        const QString n = operationPath(path);
        before.insert(path, existsAt(n) ? measure(n) : 0);
    }
    const QString command = cleanupCommand(storedPaths, ScanCategory::systemLogsExtended);
    const CommandResult result =
        runCleanupStep(command, true, ScanCategory::systemLogsExtended, u"maintenance://systemLogsExtended"_s);
    if (result.exitCode != 0)
        log(pickLocalized(u"Purge logs unifiés en échec."_s, u"Unified log purge failed."_s), true);
    for (const QString& path : storedPaths) {
        const auto q = before.constFind(path);
        if (q != before.cend()) {
            const QString n = operationPath(path);
            qint64 gain = 0;
            if (existsAt(n)) {
                const qint64 after = measure(n);
                if (after < q.value()) gain = q.value() - after;
            } else if (q.value() > 0) {
                gain = q.value();
            }
            freed_ += gain;
            if (gain == 0 && result.exitCode == 0)
                log(pickLocalized(u"Logs unifiés: aucun gain mesurable pour "_s + path + u" (peut être régénéré par macOS)."_s,
                                  u"Unified logs: no measurable gain for "_s + path + u" (may be regenerated by macOS)."_s));
        }
        reportCleaningItemProcessed(path, ScanCategory::systemLogsExtended);
    }
}

}  // namespace velmoras
