#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QList<OptimizerAction> buildSnapshotsActions() {
    using namespace catalog;
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Lister les snapshots"_s, u"List snapshots"_s},
            .subtitle = {u"Affiche tous les snapshots locaux Time Machine et APFS — utile pour comprendre l'espace occupé par les sauvegardes"_s,
                         u"Shows all local Time Machine and APFS snapshots — useful for understanding how much space backups take"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Lister les snapshots Time Machine locaux"_s, u"List local Time Machine snapshots"_s}, uR"~(tmutil listlocalsnapshots /)~"_s},
                    {{u"Lister les snapshots APFS"_s, u"List APFS snapshots"_s}, uR"~(diskutil apfs listSnapshots /)~"_s},
                },
        },
        // 2.
        {
            .title = {u"Réduire les snapshots"_s, u"Reduce snapshots"_s},
            .subtitle = {u"Demande à macOS de réduire l'espace occupé par les snapshots locaux quand le disque est presque plein"_s,
                         u"Tells macOS to reduce the space occupied by local snapshots when the disk is almost full"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Réduire l'espace occupé par les snapshots"_s, u"Reduce the space occupied by snapshots"_s}, uR"~(tmutil thinlocalsnapshots / 10000000000 4)~"_s, asAdmin},
                },
        },
        // 3.
        {
            .title = {u"Supprimer tous les snapshots"_s, u"Delete all snapshots"_s},
            .subtitle = {u"Supprime tous les snapshots Time Machine locaux — libère parfois plusieurs dizaines de Go (irréversible)"_s,
                         u"Deletes all local Time Machine snapshots — sometimes frees several dozen GB (irreversible)"_s},
            .risk = ActionRisk::aggressive,
            .steps =
                {
                    {{u"Supprimer tous les snapshots Time Machine"_s, u"Delete all Time Machine snapshots"_s}, uR"~(for d in $(tmutil listlocalsnapshotdates / 2>/dev/null | grep -E '^[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}$'); do tmutil deletelocalsnapshots "$d" 2>/dev/null && echo "Supprimé: $d"; done)~"_s, asAdmin},
                },
        },
    };
    return buildActions(ActionCategory::snapshots, rows);
}

}  // namespace velmoras
