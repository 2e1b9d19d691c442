// The Linux sides of the system categories in the cleaning run: the package cache, the rotated
// logs and the crash dumps go through the administrator session one listed file at a time, each
// re-checked against what the scan saw; the journal is vacuumed by its own tool.

#include "Velmoras/cleanup/engine/CleaningRun.h"

#include "Velmoras/cleanup/engine/LinuxSystemItems.h"
#include "Velmoras/model/ScanCategoryCleanup.h"
#include "Velmoras/model/Localized.h"

#include <QFileInfo>
#include <QHash>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Each script handles at most this many files: 95 targets make three scripts of 40, 40 and 15.
// Cancellation is looked at between scripts, so a smaller value stops sooner but runs more
// administrator steps.
constexpr qsizetype adminBatchSize = 40;

QString changedText() {
    return pickLocalized(u"l'élément a changé depuis l'analyse"_s, u"the item changed since the scan"_s);
}

// stat's "%d:%i:%F:%s:%.9Y" for an identity (C locale).
QString statLine(const FileIdentity& identity) {
    // The text must equal stat's output character for character. 1700000000000000005 ns becomes
    // "1700000000.000000005"; without the zero padding it would read "1700000000.5" and the file
    // would count as changed. An unknown size is written as -1, which stat does not print for a
    // file, so such an identity cannot match.
    const qint64 ns = identity.modifiedNSecs.value_or(0);
    return QString::number(identity.device) + u':' + QString::number(identity.inode) + u":regular file:"_s +
           QString::number(identity.size.value_or(-1)) + u':' + QString::number(ns / 1000000000) + u'.' +
           QString::number(ns % 1000000000).rightJustified(9, u'0');
}

// The added slash keeps "/var/crash2" from passing as a child of "/var/crash". An empty parent,
// which is what a missing folder's canonical path gives, matches none as long as the roots
// themselves are not empty.
bool liesInside(const QString& canonicalParent, const QStringList& roots) {
    for (const QString& root : roots)
        if (canonicalParent == root || canonicalParent.startsWith(root + u'/')) return true;
    return false;
}

}  // namespace

// Builds one shell line per path, each printing one mark with an outcome and the path's index.
// paths and identities must run in parallel. roots must not be empty, or the case would have no
// pattern; the caller ensures this, since without roots no path passes liesInside.
QString CleaningRun::identityCheckedRemovalScript(const QStringList& paths, const QList<FileIdentity>& identities,
                                                  const QStringList& roots) {
    QStringList patterns;
    for (const QString& root : roots) patterns.append(shellQuoted(root) + u"/*"_s);
    QStringList lines;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString n = QString::number(i);
        lines.append(u"p="_s + shellQuoted(paths[i]) + u"; if [ \"$(LC_ALL=C stat -c '%d:%i:%F:%s:%.9Y' -- \"$p\" 2>/dev/null)\" != "_s +
                     shellQuoted(statLine(identities[i])) + u" ]; then echo 'VELMORAS_CHANGED "_s + n +
                     u"'; else case \"$(readlink -f -- \"${p%/*}\")/\" in "_s + patterns.join(u'|') +
                     u") if rm -f -- \"$p\"; then echo 'VELMORAS_REMOVED "_s + n + u"'; else echo 'VELMORAS_FAILED "_s + n +
                     u"'; fi ;; *) echo 'VELMORAS_CHANGED "_s + n + u"' ;; esac; fi"_s);
    }
    // Ends the script with status 0 whatever the lines before it did; the outcome of each file is
    // read from the printed marks.
    lines.append(u"true"_s);
    return lines.join(u'\n');
}

// Works in two passes: the first settles every path that needs no administrator and gathers the
// rest as targets, the second removes those in batches. Each stored path is reported as processed
// once, except those left over when the run is cancelled.
void CleaningRun::removeSystemFilesAsAdministrator(ScanCategory category, const QStringList& storedPaths) {
    QStringList roots;
    for (const QString& root : env_.categoryRoots ? env_.categoryRoots(category) : QStringList()) {
        const QString canonical = QFileInfo(root).canonicalFilePath();
        // A missing folder has an empty canonical path. Kept as a root, it would make liesInside
        // accept every absolute path, since each starts with "" followed by a slash.
        if (!canonical.isEmpty()) roots.append(canonical);
    }
    const auto fail = [&](const QString& stored, const QString& path, const QString& why) {
        log(pickLocalized(u"Échec suppression "_s, u"Deletion failed "_s) + path + u": "_s + why, true);
        ++notCleaned_;
        reportCleaningItemProcessed(stored, category);
    };

    // The three forms of one path have separate uses: stored is what gets reported, path serves
    // the log and the size and identity lookups, and operation is what the file checks and the
    // script work on.
    struct Target {
        QString stored, path, operation;
        FileIdentity identity;
    };
    QList<Target> targets;
    for (const QString& stored : storedPaths) {
        if (cancelled()) return;
        const QString path = normalized(stored);
        const QString operation = operationPath(stored);
        const auto identity = identities_.constFind(path);
        // Only what the scan saw as a regular file, inside the category's folders.
        if (identity == identities_.cend() || identity->kind != FileKind::regular) {
            fail(stored, path, changedText());
            continue;
        }
        // Only the parent is resolved, so a link in the folder part is followed to its real place
        // while the last name is taken as it stands. A parent that no longer exists counts as
        // outside.
        if (!liesInside(QFileInfo(QFileInfo(operation).path()).canonicalFilePath(), roots)) {
            log(pickLocalized(u"Sécurité: chemin hors des dossiers de la catégorie ignoré (non supprimé): "_s,
                              u"Security: path outside the category's folders ignored (not removed): "_s) + path,
                true);
            ++notCleaned_;
            reportCleaningItemProcessed(stored, category);
            continue;
        }
        // Comes after the identity and folder checks, so a dry run counts only files that pass
        // them.
        if (dryRun_) {
            log(u"[DRY-RUN] "_s + pickLocalized(u"suppression"_s, u"deletion"_s) + u": "_s + path);
            freed_ += sizeOf(path);
            reportCleaningItemProcessed(stored, category);
            continue;
        }
        if (!existsAt(operation)) {
            log(pickLocalized(u"Chemin introuvable (skip): "_s, u"Path not found (skip): "_s) + path, true);
            ++notCleaned_;
            reportCleaningItemProcessed(stored, category);
            continue;
        }
        targets.append({stored, path, operation, *identity});
    }

    for (qsizetype start = 0; start < targets.size(); start += adminBatchSize) {
        // Batches already run stay done; the targets after this point are neither counted nor
        // reported.
        if (cancelled()) return;
        const QList<Target> batch = targets.mid(start, adminBatchSize);
        QStringList paths;
        QList<FileIdentity> identities;
        for (const Target& t : batch) {
            paths.append(t.operation);
            identities.append(t.identity);
        }
        const std::optional<QString> label = batch.size() == 1 ? std::optional<QString>(batch.first().stored) : std::nullopt;
        const CommandResult result =
            runOwnCleanupStep(identityCheckedRemovalScript(paths, identities, roots), true, category, label);
        // Keyed by the position within this batch, not within targets. "VELMORAS_REMOVED 7" splits
        // into two words, and cutting the 9 characters of the prefix leaves "REMOVED" under 7.
        // Other output, such as messages from rm, does not have this shape and is passed over.
        QHash<int, QString> outcomes;
        for (const QString& line : result.output.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList words = line.trimmed().split(u' ');
            bool ok = false;
            const int index = words.size() == 2 ? words[1].toInt(&ok) : -1;
            if (ok && words[0].startsWith(u"VELMORAS_"_s)) outcomes.insert(index, words[0].mid(9));
        }
        for (qsizetype i = 0; i < batch.size(); ++i) {
            const Target& t = batch[i];
            // An index without a mark gives an empty outcome and ends in the last branch with
            // FAILED, so silence is never taken for a removal.
            const QString outcome = outcomes.value(int(i));
            if (outcome == u"REMOVED"_s) {
                log(pickLocalized(u"Supprimé définitivement: "_s, u"Permanently deleted: "_s) + t.path);
                freed_ += sizeOf(t.path);
                reportCleaningItemProcessed(t.stored, category);
            } else if (outcome == u"CHANGED"_s) {
                fail(t.stored, t.path, changedText());
            } else {
                // Not removed, or the session never ran the script (refused, cancelled).
                const QString why = result.error.trimmed().isEmpty()
                                        ? pickLocalized(u"suppression refusée"_s, u"removal refused"_s)
                                        : result.error.trimmed().section(u'\n', 0, 0);
                // The error text belongs to the whole batch, so several failed files may log the
                // same first line.
                fail(t.stored, t.path, why);
            }
        }
    }
}

// The journal tool does not say here what it freed, so the gain is the disk usage before the purge
// minus the usage after it.
void CleaningRun::vacuumJournal(const QStringList& storedPaths) {
    const auto measure = [this]() -> std::optional<qint64> {
        if (!env_.runTool) return std::nullopt;
        const CommandResult r = env_.runTool(u"journalctl"_s, {u"--disk-usage"_s});
        if (r.exitCode != 0) return std::nullopt;
        return linuxsystem::parseJournalDiskUsage(r.output);
    };
    const QString command = u"journalctl --vacuum-time="_s + QString::number(linuxsystem::logAgeDays) + u"d"_s;
    // Nothing is measured in a dry run; the gain is taken from the known size of each item.
    if (dryRun_) {
        runOwnCleanupStep(command, true, ScanCategory::systemLogsExtended, linuxsystem::journalItemPath());
        for (const QString& stored : storedPaths) {
            freed_ += sizeOf(normalized(stored));
            reportCleaningItemProcessed(stored, ScanCategory::systemLogsExtended);
        }
        return;
    }
    // Has to be read before the purge, or there is nothing to compare the later figure with.
    const std::optional<qint64> before = measure();
    const CommandResult result =
        runOwnCleanupStep(command, true, ScanCategory::systemLogsExtended, linuxsystem::journalItemPath());
    const std::optional<qint64> after = measure();
    if (result.exitCode != 0) {
        log(pickLocalized(u"Purge du journal système en échec."_s, u"System journal purge failed."_s), true);
        notCleaned_ += int(storedPaths.size());
    } else {
        // A missing reading or a journal that grew counts as 0, so freed_ never goes down. From
        // 1.5G to 1.2G, the gain is 1610612736 - 1288490188 = 322122548 bytes.
        const qint64 gain = before && after && *before > *after ? *before - *after : 0;
        freed_ += gain;
        if (gain == 0) {
            const QString days = QString::number(linuxsystem::logAgeDays);
            log(pickLocalized(u"Journal système : aucun gain mesurable (rien de plus ancien que "_s + days + u" jours)."_s,
                              u"System journal: no measurable gain (nothing older than "_s + days + u" days)."_s));
        }
    }
    // Runs after a failed purge too, so the progress covers these items either way.
    for (const QString& stored : storedPaths) reportCleaningItemProcessed(stored, ScanCategory::systemLogsExtended);
}

}  // namespace velmoras
