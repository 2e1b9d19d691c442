#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QList<OptimizerAction> buildRamActions() {
    using namespace catalog;
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Diagnostic RAM complet"_s, u"Complete RAM diagnostics"_s},
            .subtitle = {u"Analyse complète de la RAM : pages libres, inactives, compressées, swap et niveau de pression mémoire kernel"_s,
                         u"Complete RAM analysis: free, inactive, compressed pages, swap and kernel memory pressure level"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Pages mémoire libres, actives et inactives"_s, u"Free, active and inactive memory pages"_s}, uR"~(vm_stat)~"_s},
                    {{u"Niveau de pression mémoire"_s, u"Memory pressure level"_s}, uR"~(memory_pressure)~"_s},
                    {{u"Espace swap actuellement utilisé"_s, u"Swap space currently used"_s}, uR"~(sysctl vm.swapusage)~"_s},
                    {{u"Pages mémoire compressées et swappées"_s, u"Compressed and swapped memory pages"_s}, uR"~(sysctl vm.compressor.pages_compressed vm.compressor.pages_swapped vm.compressor.mode 2>/dev/null || echo 'sysctl vm.compressor non disponible')~"_s},
                    {{u"Niveau de mémoire disponible dans le kernel"_s, u"Level of memory available in the kernel"_s}, uR"~(sysctl kern.memorystatus_level 2>/dev/null || echo 'Non disponible')~"_s},
                },
        },
        // 2.
        {
            .title = {u"Top consommateurs RAM (dirty memory)"_s, u"Top RAM (dirty memory) consumers"_s},
            .subtitle = {u"Identifie les processus qui utilisent le plus de mémoire 'dirty' (mémoire non libérable sans écrire sur disque)"_s,
                         u"Identifies the processes that use the most 'dirty' memory (memory that cannot be released without writing to disk)"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Top 20 processus par mémoire dirty"_s, u"Top 20 processes by dirty memory"_s}, uR"~(footprint --all 2>/dev/null | head -n 25 || ps aux | sort -rk 4 | head -n 20)~"_s},
                    {{u"Mémoire wired par processus (top 15)"_s, u"Wired memory by process (top 15)"_s}, uR"~(footprint --all --wired 2>/dev/null | head -n 20 || echo 'footprint --wired non disponible')~"_s},
                    {{u"Mémoire swappée par processus (top 15)"_s, u"Memory swapped per process (top 15)"_s}, uR"~(footprint --all --swapped 2>/dev/null | head -n 20 || echo 'footprint --swapped non disponible')~"_s},
                },
        },
        // 3.
        {
            .title = {u"Empreinte mémoire GPU unifiée"_s, u"Unified GPU memory footprint"_s},
            .subtitle = {u"Affiche la répartition de la mémoire GPU et Neural Engine (ANE) par processus sur Apple Silicon"_s,
                         u"Shows GPU and Neural Engine (ANE) memory distribution by process on Apple Silicon"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Mémoire GPU par processus"_s, u"GPU memory per process"_s}, uR"~(IOAccelMemory 2>/dev/null || echo 'IOAccelMemory non disponible (nécessite Apple Silicon avec GPU actif)')~"_s},
                    {{u"Totaux mémoire GPU unifiée"_s, u"Unified GPU Memory Totals"_s}, uR"~(IOAccelMemory --totals 2>/dev/null || true)~"_s},
                    {{u"Résumé de la mémoire GPU système"_s, u"System GPU Memory Summary"_s}, uR"~(IOAccelMemory --summary 2>/dev/null || true)~"_s},
                },
        },
        // 4.
        {
            .title = {u"Purger les caches GPU"_s, u"Purging GPU caches"_s},
            .subtitle = {u"Purge les caches GPU de la mémoire unifiée Apple Silicon pour libérer de la RAM partagée"_s,
                         u"Purge GPU caches from Apple Silicon Unified Memory to free up shared RAM"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Mémoire GPU avant purge"_s, u"GPU memory before purge"_s}, uR"~(IOAccelMemory --totals 2>/dev/null || echo 'Non disponible')~"_s},
                    {{u"Purge GPU caches"_s, u"Purging GPU caches"_s}, uR"~(IOAccelMemory --purge 2>/dev/null && echo 'Caches GPU purgés' || echo 'Purge GPU non disponible')~"_s, asAdmin},
                    {{u"Après purge GPU"_s, u"After GPU purge"_s}, uR"~(IOAccelMemory --totals 2>/dev/null || true)~"_s},
                },
            // The graphics memory report is shown as it is, not read as a RAM purge.
            .resultParser = ResultParser::generic,
        },
        // 5.
        {
            .title = {u"Analyser la mémoire par régions"_s, u"Analyze memory by regions"_s},
            .subtitle = {u"Analyse la carte mémoire virtuelle du Finder pour voir comment la mémoire est allouée par régions"_s,
                         u"Analyzes Finder's virtual memory map to see how memory is allocated by regions"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Regions mémoire Finder (résumé)"_s, u"Memory Regions Finder (summary)"_s}, uR"~(pid=$(pgrep -x Finder | head -1); [ -n "$pid" ] && vmmap -summary "$pid" 2>/dev/null || echo 'Finder non trouvé')~"_s},
                    {{u"Empreinte complète Finder"_s, u"Full Footprint Finder"_s}, uR"~(pid=$(pgrep -x Finder | head -1); [ -n "$pid" ] && footprint -v "$pid" 2>/dev/null | head -n 30 || echo 'Finder non trouvé')~"_s},
                },
        },
        // 6.
        {
            .title = {u"Purger la RAM inactive (purge)"_s, u"Purge inactive RAM (purge)"_s},
            .subtitle = {u"Libère immédiatement les pages mémoire inactives et les buffers disque pour rendre de la RAM disponible"_s,
                         u"Immediately frees inactive memory pages and disk buffers to make RAM available"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"État mémoire avant purge"_s, u"Memory state before purge"_s}, uR"~(vm_stat | awk '/page size of|Pages free|Pages active|Pages inactive|Pages speculative|Pages wired down|Pages purgeable|Pages stored in compressor|Pages occupied by compressor/'; sysctl vm.swapusage)~"_s},
                    {{u"Niveau de pression mémoire avant purge"_s, u"Memory pressure level before purge"_s}, uR"~(memory_pressure | head -n 5)~"_s},
                    // The process name goes to AppleScript as an argument, never pasted into the script text.
                    {{u"Fermer apps cachées + purge RAM"_s, u"Close hidden apps + purge RAM"_s}, uR"~(hidden_apps=$(osascript -e 'tell application "System Events" to get name of every process whose background only is false and visible is false' 2>/dev/null | tr ',' '\n' | sed 's/^ *//;s/ *$//' | grep -Ev '^(Finder|Dock|Velmora|Velmoras|)$' | uniq || true); if [ -n "$hidden_apps" ]; then echo "$hidden_apps" | while IFS= read -r app; do [ -z "$app" ] && continue; osascript -e 'on run argv' -e 'try' -e 'tell application (item 1 of argv) to quit' -e 'end try' -e 'end run' "$app" >/dev/null 2>&1 || true; done; fi; sleep 1; sync; command -v purge >/dev/null 2>&1 && purge || true; echo 'Libération mémoire terminée (apps cachées fermées + purge).')~"_s, asAdmin},
                    {{u"État après purge"_s, u"Status after purge"_s}, uR"~(vm_stat | awk '/page size of|Pages free|Pages active|Pages inactive|Pages speculative|Pages wired down|Pages purgeable|Pages stored in compressor|Pages occupied by compressor/'; sysctl vm.swapusage; memory_pressure | head -n 5)~"_s},
                },
        },
        // 7.
        {
            .title = {u"Analyser fuites mémoire (leaks)"_s, u"Analyze memory leaks"_s},
            .subtitle = {u"Analyse les processus actifs (Finder, Dock) pour détecter des fuites mémoire — utile pour le débogage"_s,
                         u"Scans active processes (Finder, Dock) to detect memory leaks — useful for debugging"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Fuites mémoire Finder"_s, u"Memory Leaks Finder"_s}, uR"~(leaks Finder 2>/dev/null | tail -n 20 || echo 'Aucune fuite détectée ou processus protégé')~"_s},
                    {{u"Fuites mémoire Dock"_s, u"Dock memory leaks"_s}, uR"~(leaks Dock 2>/dev/null | tail -n 10 || echo 'Aucune fuite détectée')~"_s},
                },
        },
        // 8.
        {
            .title = {u"Diagnostic mémoire kernel"_s, u"Kernel memory diagnostic"_s},
            .subtitle = {u"Analyse les allocations mémoire internes du kernel macOS par zone pour détecter une pression mémoire système"_s,
                         u"Analyzes internal macOS kernel memory allocations by zone to detect system memory pressure"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Allocations mémoire kernel par zone"_s, u"Kernel memory allocations per zone"_s}, uR"~(zprint -s 2>/dev/null | head -n 30 || echo 'zprint nécessite accès admin')~"_s, asAdmin},
                    {{u"Zones d'allocation kalloc du kernel"_s, u"Kernel kalloc allocation areas"_s}, uR"~(zprint -w kalloc 2>/dev/null | head -n 20 || true)~"_s, asAdmin},
                },
        },
        // 9.
        {
            .title = {u"Swap : taille et santé"_s, u"Swap: size and health"_s},
            .subtitle = {u"Analyse l'utilisation du swap : volume APFS VM, taille réelle sur le SSD NVMe et statistiques du compresseur"_s,
                         u"Analyzes swap usage: APFS VM volume, actual size on NVMe SSD and compressor statistics"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Volume VM (swap APFS)"_s, u"VM volume (APFS swap)"_s}, uR"~(diskutil info /System/Volumes/VM 2>/dev/null | grep -E 'Volume|Size|Free' || echo 'Volume VM non trouvé (Intel?)')~"_s},
                    {{u"Taille réelle du swap sur disque"_s, u"Actual disk swap size"_s}, uR"~(du -sh /System/Volumes/VM/ 2>/dev/null || echo 'Non accessible')~"_s},
                    {{u"Utilisation du swap (sysctl)"_s, u"Using swap (sysctl)"_s}, uR"~(sysctl vm.swapusage)~"_s},
                    {{u"Compteurs du compresseur mémoire"_s, u"Memory Compressor Counters"_s}, uR"~(sysctl vm.compressor 2>/dev/null | head -n 10 || true)~"_s},
                },
        },
        // 10.
        {
            .title = {u"QoS & priorité CPU des processus"_s, u"QoS & CPU priority of processes"_s},
            .subtitle = {u"Inspecte la politique QoS et la priorité CPU des processus actifs pour optimiser l'ordonnancement"_s,
                         u"Inspects QoS policy and CPU priority of active processes to optimize scheduling"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Info tâche Finder (coalitions, boosts)"_s, u"Finder task info (coalitions, boosts)"_s}, uR"~(pid=$(pgrep -x Finder | head -1); [ -n "$pid" ] && taskinfo "$pid" 2>/dev/null | head -n 30 || echo 'taskinfo non disponible')~"_s},
                    {{u"Processus utilisant QoS Background"_s, u"Processes using QoS Background"_s}, uR"~(ps aux | awk '{print $1, $2, $11}' | head -n 30)~"_s},
                },
        },
    };
    return buildActions(ActionCategory::ram, rows);
}

}  // namespace velmoras
