#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QList<OptimizerAction> buildDiagnosticsActions() {
    using namespace catalog;
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Diagnostic complet"_s, u"Complete diagnosis"_s},
            .subtitle = {u"Vue d'ensemble du système : version macOS, modèle, uptime, espace disque, RAM et état Spotlight"_s,
                         u"System overview: macOS version, model, uptime, disk space, RAM and Spotlight status"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Version macOS, modèle et uptime"_s, u"macOS version, model and uptime"_s}, uR"~(sw_vers; echo; sysctl -n hw.model 2>/dev/null; uptime)~"_s},
                    {{u"Processeur et architecture"_s, u"Processor and architecture"_s}, uR"~(sysctl -n machdep.cpu.brand_string; sysctl -n hw.ncpu; sysctl -n hw.memsize | awk '{print $1/1073741824 " GB RAM"}')~"_s},
                    {{u"Espace disque disponible"_s, u"Available disk space"_s}, uR"~(df -h /; echo; diskutil apfs list | head -n 140)~"_s},
                    {{u"Utilisation du swap et pression mémoire"_s, u"Use of swap and memory pressure"_s}, uR"~(sysctl vm.swapusage; echo; memory_pressure)~"_s},
                    {{u"État de l'indexation Spotlight"_s, u"Spotlight Indexing Status"_s}, uR"~(mdutil -s /)~"_s},
                    {{u"Paramètres d'énergie actuels"_s, u"Current energy settings"_s}, uR"~(pmset -g)~"_s},
                },
        },
        // 2.
        {
            .title = {u"Statistiques mémoire détaillées"_s, u"Detailed memory statistics"_s},
            .subtitle = {u"Analyse détaillée de la RAM : pages libres/actives/inactives, pression mémoire et top processus gourmands"_s,
                         u"Detailed RAM analysis: free/active/inactive pages, memory pressure and top greedy processes"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"État des pages mémoire"_s, u"Memory Page Status"_s}, uR"~(vm_stat)~"_s},
                    {{u"Pression mémoire actuelle"_s, u"Current memory pressure"_s}, uR"~(memory_pressure)~"_s},
                    {{u"Utilisation du swap"_s, u"Using swap"_s}, uR"~(sysctl vm.swapusage)~"_s},
                    {{u"Top processus RAM"_s, u"Top RAM processes"_s}, uR"~(ps aux | sort -rk 4 | head -n 15)~"_s},
                    {{u"Top processus CPU"_s, u"Top CPU Processes"_s}, uR"~(ps aux | sort -rk 3 | head -n 15)~"_s},
                },
        },
        // 3.
        {
            .title = {u"Santé du disque (SMART)"_s, u"Disk Health (SMART)"_s},
            .subtitle = {u"Vérifie l'état de santé SMART du SSD, liste les volumes montés et mesure les performances I/O"_s,
                         u"Checks SSD SMART health, lists mounted volumes, and measures I/O performance"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"État de santé SMART du disque principal"_s, u"SMART primary disk health"_s}, uR"~(diskutil info disk0 | grep -E 'SMART|Device|Media|Size|Ejectable')~"_s},
                    {{u"Liste de tous les disques montés"_s, u"List of all mounted disks"_s}, uR"~(diskutil list)~"_s},
                    {{u"Statistiques d'entrées/sorties disque"_s, u"Disk I/O statistics"_s}, uR"~(iostat -d disk0 3 1)~"_s},
                },
        },
        // 4.
        {
            .title = {u"Trouver les gros fichiers"_s, u"Find large files"_s},
            .subtitle = {u"Identifie les dossiers et fichiers qui occupent le plus d'espace dans les dossiers non sensibles (sans popup d'autorisations)"_s,
                         u"Identifies folders and files that take up the most space in non-sensitive folders (without permissions popup)"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Top dossiers (profondeur 3)"_s, u"Top folders (depth 3)"_s}, uR"~(roots=("$HOME/Library" "$HOME/Applications" "$HOME/Developer"); for r in "${roots[@]}"; do [ -d "$r" ] && du -hd 3 "$r" 2>/dev/null; done | sort -hr | head -n 25)~"_s},
                    {{u"Top fichiers > 100MB"_s, u"Top files > 100MB"_s}, uR"~(roots=("$HOME/Library" "$HOME/Applications" "$HOME/Developer"); tmp="$(mktemp)"; for r in "${roots[@]}"; do [ -d "$r" ] || continue; while IFS= read -r -d '' f; do ls -lh "$f" >> "$tmp"; done < <(find "$r" -maxdepth 8 -type f -size +100M -print0 2>/dev/null); done; if [ -s "$tmp" ]; then sort -k5 -hr "$tmp" | head -n 20; else echo 'Aucun fichier > 100MB dans les dossiers non sensibles'; fi; rm -f "$tmp")~"_s},
                    {both(u"DerivedData Xcode"_s), uR"~(du -sh ~/Library/Developer/Xcode/DerivedData 2>/dev/null || echo 'Aucun DerivedData')~"_s},
                    {{u"Simulateurs iOS"_s, u"iOS simulators"_s}, uR"~(du -sh ~/Library/Developer/CoreSimulator 2>/dev/null || echo 'Aucun simulateur')~"_s},
                },
        },
        // 5.
        {
            .title = {u"Mises à jour disponibles"_s, u"Updates available"_s},
            .subtitle = {u"Affiche les mises à jour macOS et logicielles disponibles sans les installer"_s,
                         u"Shows available macOS and software updates without installing them"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Rechercher les mises à jour disponibles"_s, u"Check for available updates"_s}, uR"~(softwareupdate --list)~"_s},
                },
        },
        // 6.
        {
            .title = {u"Processus et services actifs"_s, u"Active processes and services"_s},
            .subtitle = {u"Liste les agents LaunchD tiers, daemons système actifs et connexions réseau en cours"_s,
                         u"Lists third-party LaunchD agents, active system daemons, and current network connections"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Agents tiers en cours d'exécution"_s, u"Third-party agents running"_s}, uR"~(launchctl list | grep -v com.apple | head -n 40)~"_s},
                    {{u"Tous les services système actifs"_s, u"All active system services"_s}, uR"~(launchctl print system 2>/dev/null | head -n 60 || launchctl list | head -n 50)~"_s},
                    {{u"Connexions réseau actives"_s, u"Active network connections"_s}, uR"~(lsof -i -n -P | grep ESTABLISHED | head -n 30)~"_s},
                },
        },
    };
    return buildActions(ActionCategory::diagnostics, rows);
}

}  // namespace velmoras
