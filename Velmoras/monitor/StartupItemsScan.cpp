// The startup-items audit and the switching of one item.
#include "Velmoras/monitor/MemoryModel.h"

#include "Velmoras/core/jobs/Job.h"

using namespace Qt::StringLiterals;

namespace velmoras {

void MemoryModel::startStartupAgentsScan() {
    // One scan at a time: a second request is dropped, not queued, until publishStartupAgentsScan
    // clears the flag.
    if (zombieScanBusy()) return;
    setZombieScanBusy(true);
    // The job holds its own shared pointer, so the auditor stays alive on the worker whatever
    // happens to services_.
    const std::shared_ptr<monitor::StartupItemsAuditor> auditor = services_.startupAuditor;
    Job<QList<monitor::StartupItem>>::start(
        jobPool(), this,
        [auditor](JobContext&) -> JobResult<QList<monitor::StartupItem>> {
            return JobResult<QList<monitor::StartupItem>>::success(auditor ? auditor->audit() : QList<monitor::StartupItem>{});
        },
        {.onFinished = [this](JobResult<QList<monitor::StartupItem>> outcome) {
            // A failed scan publishes an empty list. Going through the same method also makes sure
            // the busy flag is cleared.
            publishStartupAgentsScan(outcome ? outcome.value() : QList<monitor::StartupItem>{});
        }});
}

void MemoryModel::publishStartupAgentsScan(const QList<monitor::StartupItem>& items) {
    // The full items are kept beside the published entries because setStartupItemEnabled needs
    // them to find an item by its id and hand it to the auditor.
    startupItems_ = items;
    ZombieAppList entries;
    entries.reserve(items.size());
    for (const monitor::StartupItem& item : items) entries.append(item.entry);
    setZombieApps(entries);
    // The flag falls last, so whoever reacts to the end of the scan already finds the new list.
    setZombieScanBusy(false);
}

void MemoryModel::setStartupItemEnabled(const QString& entryId, bool enabled) {
    // Switching is also refused during a scan, since the list the id refers to is about to be
    // replaced.
    if (startupToggleBusy() || zombieScanBusy()) return;
    // Ids are compared as text without braces, so a caller passing the braced form finds no item
    // and the call ends silently.
    const auto it = std::find_if(startupItems_.cbegin(), startupItems_.cend(),
                                 [&entryId](const monitor::StartupItem& item) { return item.entry.id.toString(QUuid::WithoutBraces) == entryId; });
    if (it == startupItems_.cend()) return;
    // A copy, because the worker uses the item after this method has returned and startupItems_
    // may be replaced.
    const monitor::StartupItem item = *it;
    const QString label = monitor::startupItemName(item, currentLanguageCode() == u"fr"_s);
    if (!item.canToggle) {
        appendLog(localized(u"Cet élément de démarrage ne peut pas être modifié ici : "_s,
                            u"This startup item cannot be changed here: "_s) + label, true);
        return;
    }
    // A dry run only logs what would be done. It returns before the busy flag is set and before
    // any job starts.
    if (services_.dryRun && services_.dryRun()) {
        appendLog(u"[DRY-RUN] "_s + (enabled ? localized(u"Réactiver au démarrage : "_s, u"Re-enable at startup: "_s)
                                             : localized(u"Désactiver au démarrage : "_s, u"Disable at startup: "_s)) + label);
        return;
    }
    setStartupToggleBusy(true);
    const std::shared_ptr<monitor::StartupItemsAuditor> auditor = services_.startupAuditor;
    Job<std::optional<QString>>::start(
        jobPool(), this,
        [auditor, item, enabled](JobContext&) -> JobResult<std::optional<QString>> {
            // An engaged optional means an error and an empty one success, so an absent auditor is
            // reported as a failure with an empty message.
            if (!auditor) return JobResult<std::optional<QString>>::success(QString());
            return JobResult<std::optional<QString>>::success(auditor->setItemEnabled(item, enabled));
        },
        {.onFinished = [this, label, enabled](JobResult<std::optional<QString>> outcome) {
            setStartupToggleBusy(false);
            // Folds both kinds of failure into one: the auditor's own message, or the job's
            // message when the job itself failed.
            const std::optional<QString> error = outcome ? outcome.value() : std::optional<QString>(outcome.error().message);
            if (error) {
                appendLog((enabled ? localized(u"Réactivation impossible : "_s, u"Unable to re-enable: "_s)
                                   : localized(u"Désactivation impossible : "_s, u"Unable to disable: "_s)) + label + u" — "_s + *error,
                          true);
                return;
            }
            appendLog((enabled ? localized(u"Réactivé au démarrage : "_s, u"Re-enabled at startup: "_s)
                               : localized(u"Désactivé au démarrage : "_s, u"Disabled at startup: "_s)) + label);
            // The list is scanned again instead of edited in place, so it shows the state the
            // system really has after the change.
            startStartupAgentsScan();
        }});
}

}  // namespace velmoras
