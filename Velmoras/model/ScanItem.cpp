/*
 * Turns a scan item's path, size and category into display texts. Both text methods look for
 * pseudo-paths by prefix or exact value before they treat the item as a plain file, and compute
 * the text afresh on each call from the item's current fields.
 */
#include "Velmoras/model/ScanItem.h"

#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/model/Localized.h"

using namespace Qt::StringLiterals;

namespace velmoras {

bool isReclaimPurgeableMaintenancePath(QStringView path) {
    return path == u"maintenance://timeMachineReclaimPurgeable" || path == u"maintenance://timeMachinePurgeable" ||
           path == u"maintenance://TimeMachinePurgeable";
}

QString ScanItem::displayName() const {
    if (path.startsWith(maintenancePathPrefix)) {
        const QString operation = QString(path).remove(maintenancePathPrefix.toString());
        if (operation == u"timeMachineDeleteSnapshots")
            return pickLocalized(u"Supprimer snapshots locaux"_s, u"Delete local snapshots"_s);
        // These are the spellings isReclaimPurgeableMaintenancePath accepts, less the prefix, so a
        // new spelling has to go in both places.
        if (operation == u"timeMachineReclaimPurgeable" || operation == u"timeMachinePurgeable" ||
            operation == u"TimeMachinePurgeable")
            return pickLocalized(u"Vider l'espace purgeable"_s, u"Reclaim purgeable space"_s);
        return pickLocalized(u"Action de maintenance"_s, u"Maintenance action"_s);
    }
    if (path.startsWith(snapshotPathPrefix)) {
        const QString name = QString(path).remove(snapshotPathPrefix.toString());
        return pickLocalized(u"Snapshot local "_s + name, u"Local snapshot "_s + name);
    }
    // For "/Users/a/Caches//" the trailing slashes go first, then the part after the last slash
    // gives "Caches". Stopping at one character keeps "/" as its own name; an empty path gives an
    // empty name.
    QStringView trimmed(path);
    while (trimmed.size() > 1 && trimmed.endsWith(u'/')) trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    if (slash < 0 || trimmed.size() == 1) return trimmed.toString();
    return trimmed.mid(slash + 1).toString();
}

QString ScanItem::sizeText() const {
    // A positive size wins even for pseudo-paths; the texts below explain a size of 0 or less.
    if (sizeBytes > 0) return ByteCountFormatter::fileSize(sizeBytes);
    if (category == ScanCategory::timeMachinePurgeable)
        return pickLocalized(u"Mesuré après exécution"_s, u"Measured after execution"_s);
    if (path == deleteSnapshotsMaintenancePath) return pickLocalized(u"Action globale"_s, u"Global action"_s);
    if (path.startsWith(snapshotPathPrefix)) return pickLocalized(u"Taille non estimée"_s, u"Size not estimated"_s);
    return ByteCountFormatter::fileSize(sizeBytes);
}

}  // namespace velmoras
