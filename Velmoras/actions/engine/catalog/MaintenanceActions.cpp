#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QList<OptimizerAction> buildMaintenanceActions() {
    using namespace catalog;
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Scripts de maintenance système"_s, u"System maintenance scripts"_s},
            .subtitle = {u"Lance les scripts de maintenance BSD (nettoyage logs, base locate, statistiques réseau) normalement exécutés la nuit"_s,
                         u"Launches BSD maintenance scripts (log cleaning, base locate, network statistics) normally executed at night"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Scripts de maintenance quotidiens"_s, u"Daily maintenance scripts"_s}, uR"~(periodic daily)~"_s, asAdmin},
                    {{u"Scripts de maintenance hebdomadaires"_s, u"Weekly maintenance scripts"_s}, uR"~(periodic weekly)~"_s, asAdmin},
                    {{u"Scripts de maintenance mensuels"_s, u"Monthly maintenance scripts"_s}, uR"~(periodic monthly)~"_s, asAdmin},
                },
        },
        // 2.
        {
            .title = {u"Reconstruire le cache système"_s, u"Rebuild system cache"_s},
            .subtitle = {u"Reconstruit le cache dyld des bibliothèques partagées pour résoudre des lenteurs ou erreurs de chargement d'apps"_s,
                         u"Rebuilds the dyld cache of shared libraries to resolve slowness or app loading errors"_s},
            .risk = ActionRisk::aggressive,
            .steps =
                {
                    {{u"Reconstruire le cache des bibliothèques partagées"_s, u"Rebuild shared library cache"_s}, uR"~(update_dyld_shared_cache -force 2>/dev/null && echo 'dyld cache mis à jour' || echo 'Non disponible sur ce système (SIP)')~"_s, asAdmin},
                },
        },
        // 3.
        {
            .title = {u"Rotation des fichiers de log"_s, u"Rotation of log files"_s},
            .subtitle = {u"Force la rotation immédiate des fichiers de log système pour éviter qu'ils ne grossissent indéfiniment"_s,
                         u"Force immediate rotation of system log files to prevent them from growing indefinitely"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Forcer la rotation des fichiers de log"_s, u"Force rotation of log files"_s}, uR"~(newsyslog -v 2>/dev/null | head -n 20; echo 'Rotation terminée')~"_s, asAdmin},
                },
        },
        // 4.
        {
            .title = {u"Réparer les permissions disque"_s, u"Repair disk permissions"_s},
            .subtitle = {u"Vérifie l'intégrité du volume APFS principal et l'état de santé du système de fichiers"_s,
                         u"Verifies the integrity of the primary APFS volume and the health of the file system"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Vérifier l'intégrité du volume système"_s, u"Check the integrity of the system volume"_s}, uR"~(diskutil verifyVolume / 2>&1 | tail -n 10)~"_s},
                    {{u"État de santé des volumes APFS"_s, u"APFS Volume Health Status"_s}, uR"~(diskutil apfs list | grep -E 'Role|Health|Capacity')~"_s},
                },
        },
        // 5.
        {
            .title = {u"Forcer mise à jour XProtect"_s, u"Force XProtect update"_s},
            .subtitle = {u"Force la mise à jour immédiate des signatures XProtect et de l'outil de suppression de malwares (MRT)"_s,
                         u"Forces immediate updating of XProtect signatures and Malware Removal Tool (MRT)"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Forcer la mise à jour des protections antivirus"_s, u"Force updating of antivirus protections"_s}, uR"~(softwareupdate --background-critical 2>/dev/null && echo 'Mise à jour sécurité déclenchée')~"_s, asAdmin},
                },
        },
        // 6.
        {
            .title = {u"Santé SSD (SMART + TRIM)"_s, u"SSD Health (SMART + TRIM)"_s},
            .subtitle = {u"Vérifie l'état SMART du SSD principal, la présence du TRIM, l'usure et les données du profil système disque"_s,
                         u"Checks primary SSD SMART status, presence of TRIM, wear and disk system profile data"_s},
            .risk = ActionRisk::safe,
            .analyzeOnly = true,
            .steps =
                {
                    {{u"Statut TRIM et type de support"_s, u"TRIM status and media type"_s}, uR"~(system_profiler SPNVMeDataType 2>/dev/null | grep -E 'Model|Medium|TRIM|Capacity|Revision' | head -n 12; diskutil info / | grep -E 'TRIM|Protocol|Device')~"_s},
                    {{u"Lecture S.M.A.R.T."_s, u"Reading S.M.A.R.T."_s}, uR"~(diskutil info disk0 | grep -E 'SMART|Protocol|Solid State')~"_s},
                    {{u"Activité I/O disque"_s, u"Disk I/O activity"_s}, uR"~(iostat -d disk0 3 1)~"_s},
                },
        },
        // 7.
        {
            .title = {u"Reconstruire LaunchServices (Open With)"_s, u"Rebuild LaunchServices (Open With)"_s},
            .subtitle = {u"Reconstructes la base de données LaunchServices pour réparer les menus 'Ouvrir avec…' corrompus ou les associations d'apps erronées"_s,
                         u"Rebuild the LaunchServices database to repair corrupt 'Open with...' menus or incorrect app associations"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Reconstruire la base LaunchServices"_s, u"Rebuild the LaunchServices database"_s}, uR"~(/System/Library/Frameworks/CoreServices.framework/Versions/A/Frameworks/LaunchServices.framework/Versions/A/Support/lsregister -kill -r -domain local -domain system -domain user && echo 'LaunchServices reconstruit')~"_s},
                    {{u"Redémarrer Finder"_s, u"Restart Finder"_s}, uR"~(killall Finder)~"_s},
                },
        },
        // 8.
        {
            .title = {u"Lister les tâches planifiées (cron)"_s, u"List scheduled tasks (cron)"_s},
            .subtitle = {u"Affiche les tâches cron de l'utilisateur courant, de root et les tâches at planifiées sur le système"_s,
                         u"Shows cron jobs for the current user, root, and scheduled at jobs on the system"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Crontab utilisateur"_s, u"User Crontab"_s}, uR"~(crontab -l 2>/dev/null || echo 'Aucune tâche cron configurée pour cet utilisateur')~"_s},
                    {both(u"Crontab root"_s), uR"~(sudo crontab -l 2>/dev/null || echo 'Aucune tâche cron root')~"_s, asAdmin},
                    {{u"Tâches at en attente"_s, u"Pending tasks"_s}, uR"~(atq 2>/dev/null || echo 'Service at non disponible sur ce système')~"_s},
                },
        },
        // 9.
        {
            .title = {u"Uptime système et dernier redémarrage"_s, u"System Uptime and Last Reboot"_s},
            .subtitle = {u"Affiche depuis combien de temps le Mac fonctionne, la date du dernier redémarrage et l'historique des boots récents"_s,
                         u"Shows how long the Mac has been running, last reboot date, and recent boot history"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Uptime actuel"_s, u"Current Uptime"_s}, uR"~(uptime)~"_s},
                    {{u"Dernier redémarrage"_s, u"Last reboot"_s}, uR"~(last reboot | head -n 5)~"_s},
                    {{u"Heure boot noyau (sysctl)"_s, u"Kernel boot time (sysctl)"_s}, uR"~(sysctl kern.boottime 2>/dev/null || echo 'Non disponible')~"_s},
                },
        },
        // 10.
        {
            .title = {u"Analyse du temps de démarrage"_s, u"Boot time analysis"_s},
            .subtitle = {u"Mesure et analyse la durée du dernier démarrage en examinant les logs de boot et les étapes du système"_s,
                         u"Measures and analyzes last boot time by reviewing boot logs and system steps"_s},
            .risk = ActionRisk::safe,
            .analyzeOnly = true,
            .steps =
                {
                    {{u"Derniers boots enregistrés"_s, u"Latest boots saved"_s}, uR"~(last reboot | head -n 5)~"_s},
                    {{u"Heure de boot du noyau"_s, u"Kernel boot time"_s}, uR"~(sysctl kern.boottime 2>/dev/null; sysctl kern.waketime 2>/dev/null || true)~"_s},
                    {{u"Logs loginwindow (démarrage session)"_s, u"Loginwindow logs (session start)"_s}, uR"~(log show --predicate 'process == "loginwindow"' --last 1h --style compact 2>/dev/null | head -n 10 || echo 'Logs non disponibles')~"_s},
                },
        },
    };
    return buildActions(ActionCategory::maintenance, rows);
}

}  // namespace velmoras
