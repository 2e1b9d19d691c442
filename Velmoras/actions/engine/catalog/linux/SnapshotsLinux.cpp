#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

std::vector<LinuxSide> snapshotsLinuxSides() {
    return spokenSides({
        // 1.
        {.steps = {
             {{u"Lister les instantanés Btrfs"_s, u"List Btrfs snapshots"_s}, uR"~(btrfs subvolume list -s /)~"_s, asAdmin},
             {{u"Lister les instantanés snapper"_s, u"List snapper snapshots"_s}, uR"~(snapper list 2>/dev/null || echo '⟦snapper non configuré|snapper not configured⟧')~"_s, asAdmin},
         },
         .conditions = {needs(Requirement::btrfsRoot), needs(u"btrfs"_s, u"btrfs-progs"_s)},
         // Lists only; btrfs and snapper need the administrator.
         .analyzeOnly = true,
         // The snapshot reader knows only Time Machine's names: shown as they are.
         .resultParser = ResultParser::generic},
        // 2.
        {.steps = {
             {{u"Réduire l'espace occupé par les instantanés"_s, u"Reduce the space occupied by snapshots"_s}, uR"~(snapper cleanup number && echo '⟦Instantanés réduits|Snapshots thinned⟧')~"_s, asAdmin},
         },
         .conditions = {needs(Requirement::btrfsRoot), needs(u"snapper"_s)},
         // The snapshot reader knows only Time Machine's names: shown as they are.
         .resultParser = ResultParser::generic},
        // 3.
        {.steps = {
             {{u"Supprimer tous les instantanés snapper"_s, u"Delete all snapper snapshots"_s}, uR"~(for n in $(snapper list | awk -F'|' 'NR > 2 {n = $1; gsub(/[^0-9]/, "", n); if (n != "" && n != "0") print n}'); do snapper delete "$n" && echo "⟦Supprimé:|Removed:⟧ $n"; done)~"_s, asAdmin},
         },
         .conditions = {needs(Requirement::btrfsRoot), needs(u"snapper"_s)},
         // The snapshot reader knows only Time Machine's names: shown as they are.
         .resultParser = ResultParser::generic},
    });
}

}  // namespace velmoras::catalog
