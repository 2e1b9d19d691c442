#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QList<OptimizerAction> buildStorageActions() {
    using namespace catalog;
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Analyse espace disque (ncdu style)"_s, u"Disk space analysis (ncdu style)"_s},
            .subtitle = {u"Analyse l'espace disque et identifie les 20 dossiers les plus volumineux pour cibler les nettoyages"_s,
                         u"Analyzes disk space and identifies the 20 largest folders to target cleanups"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Top 20 dossiers /"_s, u"Top 20 files /"_s}, uR"~(du -hd 2 / 2>/dev/null | sort -hr | head -n 20)~"_s, asAdmin},
                    {{u"Top 15 dans ~/Library"_s, u"Top 15 in ~/Library"_s}, uR"~(du -hd 2 ~/Library 2>/dev/null | sort -hr | head -n 15)~"_s},
                    {{u"Espace disque global"_s, u"Overall disk space"_s}, uR"~(df -h / ; diskutil info / | grep -E 'Free|Used|Total')~"_s},
                },
        },
        // 2.
        {
            .title = {u"Fichiers ouverts et récupérables (lsof)"_s, u"Open and Recoverable Files (lsof)"_s},
            .subtitle = {u"Identifie l'espace disque récupérable en fermant des applications : fichiers supprimés mais encore ouverts par un processus"_s,
                         u"Identifies disk space recoverable by closing applications: files deleted but still open by a process"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Fichiers supprimés encore ouverts"_s, u"Deleted files still open"_s}, uR"~(lsof +L1 2>/dev/null | head -n 40)~"_s},
                    {{u"Espace potentiellement récupérable"_s, u"Potentially recoverable space"_s}, uR"~(lsof +L1 2>/dev/null | awk 'NR>1 {sum += $7} END {printf "Espace récupérable: %.1f MB\n", sum/1048576}')~"_s},
                },
        },
        // 3.
        {
            .title = {u"Nettoyage Application Support orphelins"_s, u"Cleaning Application Support Orphans"_s},
            .subtitle = {u"Identifie les dossiers Application Support d'applications désinstallées pour récupérer l'espace qu'ils occupent"_s,
                         u"Identifies Application Support folders of uninstalled applications to reclaim space they occupy"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Lister tous les dossiers Application Support"_s, u"List all Application Support folders"_s}, uR"~(ls -la ~/Library/Application\ Support/ 2>/dev/null | sort -k5 -hr | head -n 40)~"_s},
                    {{u"Taille des 20 plus lourds"_s, u"Size of the 20 heaviest"_s}, uR"~(du -hd 1 ~/Library/Application\ Support 2>/dev/null | sort -hr | head -n 20)~"_s},
                    {{u"Apps supprimées (comparer avec /Applications)"_s, u"Deleted apps (compare with /Applications)"_s}, uR"~(comm -23 <(ls ~/Library/Application\ Support/ 2>/dev/null | sort) <(ls /Applications/ 2>/dev/null | sed 's/\.app//' | sort) | head -n 30 ; echo '--- (liste non exhaustive, vérifier avant suppression)')~"_s},
                },
        },
        // 4.
        {
            .title = {u"Nettoyage Containers orphelins"_s, u"Cleaning orphaned containers"_s},
            .subtitle = {u"Détecte et liste les conteneurs sandbox d'applications désinstallées qui peuvent occuper de l'espace inutilement"_s,
                         u"Detects and lists sandbox containers of uninstalled applications that may be taking up space unnecessarily"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Taille totale ~/Library/Containers"_s, u"Total Size ~/Library/Containers"_s}, uR"~(du -sh ~/Library/Containers 2>/dev/null)~"_s},
                    {{u"Top 20 conteneurs les plus lourds"_s, u"Top 20 heaviest containers"_s}, uR"~(du -hd 1 ~/Library/Containers 2>/dev/null | sort -hr | head -n 20)~"_s},
                    {{u"Conteneurs suspects (bundle ID sans app installée)"_s, u"Suspicious containers (bundle ID without app installed)"_s}, uR"~(for d in ~/Library/Containers/*/; do bid=$(basename "$d"); app=$(mdfind "kMDItemCFBundleIdentifier == '$bid'" 2>/dev/null | head -1); [ -z "$app" ] && echo "ORPHELIN: $bid ($(du -sh "$d" 2>/dev/null | cut -f1))"; done | head -n 20)~"_s},
                },
        },
        // 5.
        {
            .title = {u"Optimiser bases SQLite système"_s, u"Optimize SQLite system databases"_s},
            .subtitle = {u"Défragmente les bases SQLite de Calendar, Contacts et Messages pour récupérer l'espace gaspillé. L'historique Safari est exclu."_s,
                         u"Defragments the SQLite databases of Calendar, Contacts and Messages to recover wasted space. Safari history is excluded."_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Taille avant VACUUM"_s, u"VACUUM Front Size"_s}, uR"~(du -sh ~/Library/Calendars ~/Library/Application\ Support/AddressBook ~/Library/Messages 2>/dev/null)~"_s},
                    {{u"Optimiser la base de données Calendrier"_s, u"Optimize the Calendar database"_s}, uR"~(find ~/Library/Calendars -name '*.sqlite' -exec sqlite3 '{}' 'VACUUM;' \; 2>/dev/null && echo 'Calendar VACUUM OK')~"_s},
                    {{u"Optimiser la base de données Contacts"_s, u"Optimize the Contacts database"_s}, uR"~(find ~/Library/Application\ Support/AddressBook -name '*.sqlite' -exec sqlite3 '{}' 'VACUUM;' \; 2>/dev/null && echo 'AddressBook VACUUM OK')~"_s},
                    {{u"Optimiser la base de données Messages"_s, u"Optimize the Messages database"_s}, uR"~(find ~/Library/Messages -name '*.sqlite' -exec sqlite3 '{}' 'VACUUM;' \; 2>/dev/null && echo 'Messages VACUUM OK')~"_s},
                    {{u"Taille après VACUUM"_s, u"Size after VACUUM"_s}, uR"~(du -sh ~/Library/Calendars ~/Library/Application\ Support/AddressBook ~/Library/Messages 2>/dev/null)~"_s},
                },
        },
        // 6.
        {
            .title = {u"Vider le cache de contenu Apple (ACS)"_s, u"Clear Apple Content Cache (ACS)"_s},
            .subtitle = {u"Vide le cache Apple Content Caching (serveur de contenu local) pour libérer l'espace qu'il occupe sur le disque"_s,
                         u"Clears the Apple Content Caching (local content server) cache to free up disk space"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Statut Apple Content Cache"_s, u"Apple Content Cache Status"_s}, uR"~(AssetCacheManagerUtil status 2>/dev/null || echo 'Content Caching non disponible sur cette machine')~"_s},
                    {{u"Vider le cache de contenu"_s, u"Clear content cache"_s}, uR"~(AssetCacheManagerUtil flushCache 2>/dev/null && echo 'Cache de contenu vidé' || echo 'Non disponible / non activé')~"_s},
                },
        },
        // 7.
        {
            .title = {u"Nettoyer les préférences plist orphelines"_s, u"Clean up orphaned plist preferences"_s},
            .subtitle = {u"Identifie les fichiers de préférences (.plist) d'applications désinstallées pour nettoyer les résidus de configuration"_s,
                         u"Identifies preferences (.plist) files of uninstalled applications to clean configuration residue"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Nombre de plist dans ~/Library/Preferences"_s, u"Number of plists in ~/Library/Preferences"_s}, uR"~(ls ~/Library/Preferences/*.plist 2>/dev/null | wc -l | xargs echo 'Total fichiers plist:')~"_s},
                    {{u"Top 20 plist les plus lourdes"_s, u"Top 20 heaviest plist"_s}, uR"~(du -hd 0 ~/Library/Preferences/*.plist 2>/dev/null | sort -hr | head -n 20)~"_s},
                    {{u"Plist sans bundle correspondant (apps absentes)"_s, u"Plist without corresponding bundle (apps missing)"_s}, uR"~(for f in ~/Library/Preferences/*.plist; do bid=$(basename "$f" .plist); app=$(mdfind "kMDItemCFBundleIdentifier == '$bid'" 2>/dev/null | head -1); [ -z "$app" ] && echo "$bid"; done | head -n 25 | sort)~"_s},
                    {{u"Vider cache defaults (plist cache in memory)"_s, u"Clear cache defaults (plist cache in memory)"_s}, uR"~(defaults domains > /dev/null 2>&1; killall cfprefsd 2>/dev/null; echo 'Cache prefs rechargé')~"_s},
                },
        },
        // 8.
        {
            .title = {u"Vider les logs système (unified logging)"_s, u"Clear system logs (unified logging)"_s},
            .subtitle = {u"Purge entièrement la base de données de logs système unifiés — libère de l'espace disque significatif"_s,
                         u"Completely purges the unified system log database — frees up significant disk space"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Taille des logs avant"_s, u"Front log size"_s}, uR"~(du -sh /var/db/diagnostics/ 2>/dev/null; du -sh /var/db/uuidtext/ 2>/dev/null)~"_s},
                    {{u"Vider les logs système"_s, u"Clear system logs"_s}, uR"~(sudo log erase --all 2>/dev/null && echo 'Logs système vidés' || echo 'Échec — admin requis')~"_s, asAdmin},
                    {{u"Taille après purge"_s, u"Size after purge"_s}, uR"~(du -sh /var/db/diagnostics/ 2>/dev/null; echo 'Logs reconstruits au prochain événement')~"_s},
                },
        },
        // 9.
        {
            .title = {u"Nettoyage outils tiers (Homebrew/pip/gem)"_s, u"Cleaning third-party tools (Homebrew/pip/gem)"_s},
            .subtitle = {u"Nettoie les caches Homebrew, pip (Python), gem (Ruby) et npm (Node.js) pour libérer de l'espace disque"_s,
                         u"Cleans Homebrew, pip (Python), gem (Ruby) and npm (Node.js) caches to free up disk space"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Homebrew: espace utilisé par les caches"_s, u"Homebrew: space used by caches"_s}, uR"~(command -v brew &>/dev/null && brew cleanup --dry-run 2>/dev/null | tail -n 3 || echo 'Homebrew non installé')~"_s},
                    {{u"Homebrew cleanup (supprimer anciennes versions)"_s, u"Homebrew cleanup (remove old versions)"_s}, uR"~(command -v brew &>/dev/null && brew cleanup -s 2>/dev/null && echo 'Homebrew nettoyé' || echo 'Homebrew non installé')~"_s},
                    {{u"Vider le cache pip (Python)"_s, u"Clear pip cache (Python)"_s}, uR"~(command -v pip3 &>/dev/null && pip3 cache purge 2>/dev/null && echo 'pip cache vidé' || echo 'pip3 non installé')~"_s},
                    {{u"Nettoyer les anciennes gems Ruby"_s, u"Clean up old Ruby gems"_s}, uR"~(command -v gem &>/dev/null && gem cleanup 2>/dev/null && echo 'gem cleanup OK' || echo 'gem non installé')~"_s},
                    {{u"Vider le cache npm (Node.js)"_s, u"Clear npm cache (Node.js)"_s}, uR"~(command -v npm &>/dev/null && npm cache clean --force 2>/dev/null && echo 'npm cache vidé' || echo 'npm non installé')~"_s},
                },
        },
        // 10.
        {
            .title = {u"Diagnostic TRIM & santé SSD"_s, u"TRIM diagnostics & SSD health"_s},
            .subtitle = {u"Vérifie si TRIM est actif sur le SSD et diagnostique l'état de santé de tous les disques connectés"_s,
                         u"Checks if TRIM is active on the SSD and diagnoses the health of all connected drives"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"TRIM actif ?"_s, u"TRIM active?"_s}, uR"~(system_profiler SPSerialATADataType 2>/dev/null | grep -A2 'TRIM' | head -n 6; ioreg -l -d 3 | grep -i trim | head -n 4)~"_s},
                    {{u"Statut santé disques (diskutil)"_s, u"Disk health status (diskutil)"_s}, uR"~(diskutil list 2>/dev/null; echo '---'; for disk in $(diskutil list | grep '/dev/' | awk '{print $1}'); do echo "=== $disk ==="; diskutil info $disk 2>/dev/null | grep -E 'SMART|Health|Realloc|Error' | head -n 6; done)~"_s},
                    {{u"Espace disque détaillé par volume"_s, u"Detailed disk space by volume"_s}, uR"~(df -hT apfs,hfs 2>/dev/null; echo '---'; diskutil apfs list 2>/dev/null | grep -E 'Volume|Capacity|Free')~"_s},
                },
        },
    };
    return buildActions(ActionCategory::storage, rows);
}

}  // namespace velmoras
