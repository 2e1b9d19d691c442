#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QList<OptimizerAction> buildMacOS26Actions() {
    using namespace catalog;
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"XProtect — Mise à jour manuelle"_s, u"XProtect — Manual update"_s},
            .subtitle = {u"Vérifie et met à jour manuellement XProtect, la protection antivirus intégrée de macOS (macOS 13+)"_s,
                         u"Manually checks and updates XProtect, macOS's built-in antivirus protection (macOS 13+)"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"État actuel de XProtect"_s, u"Current Status of XProtect"_s}, uR"~(xprotect status 2>/dev/null || echo 'xprotect CLI non disponible (< macOS 13)')~"_s},
                    {{u"Version de XProtect installée"_s, u"Version of XProtect installed"_s}, uR"~(xprotect version 2>/dev/null || system_profiler SPInstallHistoryDataType 2>/dev/null | grep -A2 'XProtect' | head -n 6)~"_s},
                    {{u"Vérifier si une mise à jour est disponible"_s, u"Check if an update is available"_s}, uR"~(xprotect check 2>/dev/null || softwareupdate --list)~"_s},
                    {{u"Télécharger et installer la mise à jour XProtect"_s, u"Download and install the XProtect update"_s}, uR"~(xprotect update 2>/dev/null && echo 'XProtect mis à jour' || softwareupdate --background-critical 2>/dev/null)~"_s, asAdmin},
                },
        },
        // 2.
        {
            .title = {u"Test de vitesse réseau"_s, u"Network Speed \u200B\u200BTest"_s},
            .subtitle = {u"Teste la vitesse et la réactivité de votre connexion internet (macOS 12+) — plus précis qu'un speedtest classique"_s,
                         u"Tests the speed and responsiveness of your internet connection (macOS 12+) — more accurate than a traditional speedtest"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Test complet (parallèle)"_s, u"Complete test (parallel)"_s}, uR"~(networkQuality 2>/dev/null || echo 'networkQuality non disponible (< macOS 12)')~"_s},
                    {{u"Test séquentiel (up + down)"_s, u"Sequential test (up + down)"_s}, uR"~(networkQuality -s 2>/dev/null || true)~"_s},
                    {{u"Sortie JSON (machine-readable)"_s, u"JSON output (machine-readable)"_s}, uR"~(networkQuality -c 2>/dev/null | python3 -m json.tool 2>/dev/null || true)~"_s},
                },
        },
        // 3.
        {
            .title = {u"Surveillance des événements système"_s, u"Monitoring system events"_s},
            .subtitle = {u"Surveille en temps réel les événements système (exécutions, accès fichiers) — outil d'audit de sécurité avancé"_s,
                         u"Monitors system events (executions, file access) in real time — advanced security audit tool"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Lister tous les événements disponibles"_s, u"List all available events"_s}, uR"~(eslogger --list-events 2>/dev/null || echo 'eslogger non disponible (< macOS 13)')~"_s},
                    {{u"Surveiller exec + open (5 secondes)"_s, u"Monitor exec + open (5 seconds)"_s}, uR"~(timeout 5 sudo eslogger exec open 2>/dev/null || echo 'eslogger nécessite sudo et Transparence & Consentement')~"_s, asAdmin},
                },
        },
        // 4.
        {
            .title = {u"Diagnostic iCloud Drive"_s, u"iCloud Drive diagnostics"_s},
            .subtitle = {u"Diagnostique iCloud Drive : état de synchronisation, quota utilisé, fichiers en attente et logs CloudDocs"_s,
                         u"iCloud Drive diagnostic: synchronization status, quota used, pending files and CloudDocs logs"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Statut iCloud Drive"_s, u"iCloud Drive Status"_s}, uR"~(brctl status 2>/dev/null || echo 'brctl non disponible')~"_s},
                    {{u"Quota iCloud"_s, u"iCloud quota"_s}, uR"~(brctl quota 2>/dev/null || true)~"_s},
                    {{u"Logs CloudDocs (1h)"_s, u"CloudDocs Logs (1h)"_s}, uR"~(brctl log --last 1h 2>/dev/null | tail -n 30 || true)~"_s},
                    {{u"Diagnostic complet iCloud"_s, u"Full iCloud diagnostics"_s}, uR"~(brctl diagnose -f /tmp/icloud_diag 2>/dev/null && echo 'Diagnostic: /tmp/icloud_diag' || true)~"_s},
                },
        },
        // 5.
        {
            .title = {u"Santé des services cloud"_s, u"Health of cloud services"_s},
            .subtitle = {u"Diagnostique et répare les services File Provider (iCloud Drive, Dropbox, OneDrive) en cas de dysfonctionnement"_s,
                         u"Diagnoses and repairs File Provider services (iCloud Drive, Dropbox, OneDrive) in the event of a malfunction"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Dump état File Providers"_s, u"Dump Status File Providers"_s}, uR"~(fileproviderctl dump 2>/dev/null | head -n 30 || echo 'fileproviderctl non disponible')~"_s},
                    {{u"Vérification cohérence"_s, u"Consistency check"_s}, uR"~(fileproviderctl check 2>/dev/null && echo 'File Providers OK' || echo 'Problème détecté')~"_s},
                    {{u"Réparer File Providers"_s, u"Repair File Providers"_s}, uR"~(fileproviderctl repair 2>/dev/null && echo 'Réparation lancée' || true)~"_s},
                },
        },
        // 6.
        {
            .title = {u"profiles — Profils de configuration"_s, u"profiles — Configuration profiles"_s},
            .subtitle = {u"Liste les profils de configuration et MDM installés — utile pour détecter une gestion d'entreprise ou des restrictions"_s,
                         u"Lists installed configuration and MDM profiles — useful for detecting enterprise management or restrictions"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Statut profils"_s, u"Profile status"_s}, uR"~(profiles status 2>/dev/null || echo 'Aucun profil ou commande non disponible')~"_s},
                    {{u"Liste des profils installés"_s, u"List of installed profiles"_s}, uR"~(profiles list 2>/dev/null | head -n 30 || echo 'Aucun profil installé')~"_s},
                    {{u"Profils détaillés"_s, u"Detailed profiles"_s}, uR"~(profiles show 2>/dev/null | head -n 40 || true)~"_s, asAdmin},
                },
        },
        // 7.
        {
            .title = {u"Réinitialiser les permissions apps"_s, u"Reset app permissions"_s},
            .subtitle = {u"Réinitialise les autorisations d'accès (caméra, micro, écran) pour toutes les apps — macOS redemandera les permissions"_s,
                         u"Resets access permissions (camera, microphone, screen) for all apps — macOS will ask for permissions again"_s},
            .risk = ActionRisk::aggressive,
            .steps =
                {
                    {{u"Reset Camera (toutes apps)"_s, u"Reset Camera (all apps)"_s}, uR"~(tccutil reset Camera 2>/dev/null && echo 'Permissions Camera réinitialisées')~"_s},
                    {{u"Reset Microphone (toutes apps)"_s, u"Reset Microphone (all apps)"_s}, uR"~(tccutil reset Microphone 2>/dev/null && echo 'Permissions Microphone réinitialisées')~"_s},
                    {{u"Reset Screen Capture (toutes apps)"_s, u"Reset Screen Capture (all apps)"_s}, uR"~(tccutil reset ScreenCapture 2>/dev/null && echo 'Permissions ScreenCapture réinitialisées')~"_s},
                },
        },
        // 8.
        {
            .title = {u"Extensions système installées"_s, u"Installed system extensions"_s},
            .subtitle = {u"Liste les extensions système installées (antivirus, VPN, filtres réseau) — successeur des kexts sur macOS moderne"_s,
                         u"List installed system extensions (antivirus, VPN, network filters) — successor to kexts on modern macOS"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Extensions système installées"_s, u"Installed system extensions"_s}, uR"~(systemextensionsctl list 2>/dev/null || echo 'Aucune extension système trouvée')~"_s},
                },
        },
        // 9.
        {
            .title = {u"Diagnostic Wi-Fi avancé"_s, u"Advanced Wi-Fi diagnostics"_s},
            .subtitle = {u"Diagnostic Wi-Fi avancé : canal, force du signal (RSSI), rapport signal/bruit (SNR) et débit négocié"_s,
                         u"Advanced Wi-Fi diagnostics: channel, signal strength (RSSI), signal-to-noise ratio (SNR), and negotiated rate"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Info Wi-Fi détaillée (wdutil)"_s, u"Detailed Wi-Fi info (wdutil)"_s}, uR"~(sudo wdutil info 2>/dev/null || echo 'wdutil non disponible')~"_s, asAdmin},
                    {{u"Activer logs Wi-Fi améliorés"_s, u"Enable enhanced Wi-Fi logs"_s}, uR"~(sudo wdutil log +wifi +system 2>/dev/null && echo 'Logs Wi-Fi activés' || true)~"_s, asAdmin},
                },
        },
        // 10.
        {
            .title = both(u"dirs_cleaner & tmp_cleaner (macOS 26)"_s),
            .subtitle = {u"Vérifie la disponibilité des nouveaux outils de nettoyage intégrés à macOS 26 Tahoe (dirs_cleaner, tmp_cleaner)"_s,
                         u"Checks the availability of new cleaning tools built into macOS 26 Tahoe (dirs_cleaner, tmp_cleaner)"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"dirs_cleaner (nettoyeur dossiers automatique)"_s, u"dirs_cleaner (automatic folder cleaner)"_s}, uR"~(ls -la /usr/libexec/dirs_cleaner 2>/dev/null && echo 'Disponible' || echo 'dirs_cleaner non trouvé (< macOS 26)')~"_s},
                    {{u"tmp_cleaner (nettoyeur fichiers temp)"_s, u"tmp_cleaner (temp file cleaner)"_s}, uR"~(ls -la /usr/libexec/tmp_cleaner 2>/dev/null && echo 'Disponible' || echo 'tmp_cleaner non trouvé (< macOS 26)')~"_s},
                    {{u"Apple Intelligence — état modelmanagerd"_s, u"Apple Intelligence — modelmanagerd status"_s}, uR"~(modelmanagerdump 2>/dev/null | head -n 20 || echo 'modelmanagerdump non disponible (macOS 26 requis)')~"_s},
                },
        },
        // 11.
        {
            .title = {u"Trafic réseau par processus"_s, u"Network traffic per process"_s},
            .subtitle = {u"Capture un snapshot du trafic réseau TCP/UDP par processus pour identifier les applications qui consomment la bande passante"_s,
                         u"Captures a snapshot of TCP/UDP network traffic per process to identify applications consuming bandwidth"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Capture du trafic TCP par processus"_s, u"Capturing TCP traffic per process"_s}, uR"~(nettop -m tcp -P -l 5 -s 1 2>/dev/null | head -n 40 || echo 'nettop non disponible en mode batch')~"_s},
                    {{u"Stats réseau globales"_s, u"Overall network stats"_s}, uR"~(netstat -s | grep -E 'packets|segments|errors' | head -n 20)~"_s},
                },
        },
        // 12.
        {
            .title = {u"Traçage système en temps réel"_s, u"Real-time system tracing"_s},
            .subtitle = {u"Active et capture un buffer de traçage bas niveau du kernel pour diagnostiquer des problèmes de performance"_s,
                         u"Enables and captures a low-level kernel trace buffer to diagnose performance issues"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"État du service de traçage"_s, u"Tracking Service Status"_s}, uR"~(tailspin info 2>/dev/null || echo 'tailspin non disponible')~"_s},
                    {{u"Activer le traçage avec un buffer de 256 Mo"_s, u"Enable tracing with a 256 MB buffer"_s}, uR"~(tailspin enable && tailspin set buffer-size 256 2>/dev/null && echo 'tailspin activé (256 MB)' || echo 'tailspin non disponible')~"_s},
                    {{u"Sauvegarder la trace des 30 dernières secondes"_s, u"Save the track of the last 30 seconds"_s}, uR"~(tailspin save -l 30 /tmp/velmora_trace_$(date +%s).tailspin 2>/dev/null && echo 'Trace sauvegardée dans /tmp/' || true)~"_s},
                },
        },
        // 13.
        {
            .title = {u"Nettoyage post-mise à jour macOS (PROFOND)"_s, u"macOS Post-Update Cleanup (DEEP)"_s},
            .subtitle = {u"Nettoyage profond post-mise à jour : packages téléchargés, caches SoftwareUpdate, firmware IPSW et rapports de crash"_s,
                         u"Post-update deep clean: downloaded packages, SoftwareUpdate caches, IPSW firmware and crash reports"_s},
            .risk = ActionRisk::aggressive,
            .steps =
                {
                    {{u"1. Taille avant nettoyage"_s, u"1. Pruning before cleaning"_s}, uR"~(echo '=== Tailles avant ===' ; du -sh /Library/Updates/ 2>/dev/null; du -sh ~/Library/Caches/com.apple.SoftwareUpdate/ 2>/dev/null; du -sh ~/Library/MobileDevice/Software\ Downloads/ 2>/dev/null; du -sh ~/Library/MobileDevice/Software\ Updates/ 2>/dev/null; df -h /)~"_s},
                    {{u"2. Supprimer packages MAJ téléchargés"_s, u"2. Delete downloaded update packages"_s}, uR"~(sudo rm -rf /Library/Updates/*.pkg /Library/Updates/*.dmg 2>/dev/null; echo '/Library/Updates nettoyé')~"_s, asAdmin},
                    {{u"3. Vider cache SoftwareUpdate"_s, u"3. Clear SoftwareUpdate cache"_s}, uR"~(rm -rf ~/Library/Caches/com.apple.SoftwareUpdate/ 2>/dev/null; sudo rm -rf /private/var/db/softwareupdate/cache/ 2>/dev/null; echo 'Caches SoftwareUpdate vidés')~"_s, asAdmin},
                    {{u"4. Supprimer IPSW / firmware iPhone/iPad"_s, u"4. Remove IPSW / iPhone/iPad firmware"_s}, uR"~(rm -rf ~/Library/MobileDevice/Software\ Downloads/ 2>/dev/null; rm -rf ~/Library/MobileDevice/Software\ Updates/ 2>/dev/null; echo 'Firmware IPSW supprimés')~"_s},
                    // Names in /private/tmp are anyone's: find deletes the regular files itself rather than
                    // handing names to xargs.
                    {{u"5. Vider tmp et fichiers orphelins"_s, u"5. Empty tmp and orphaned files"_s}, uR"~(find /private/var/folders -maxdepth 6 -path '*/T/*.tmp' -not -path '*logd*' -not -path '*diagnostics*' -not -path '*/Logs/*' -not -path '*oslog*' -not -path '*.tracev3*' -size +10M -mtime +7 -delete 2>/dev/null; find /private/tmp -maxdepth 1 -type f \( -name '*.pkg' -o -name '*.dmg' \) -mtime +7 -delete 2>/dev/null; echo 'Fichiers temporaires nettoyés')~"_s},
                    {{u"6. Logs DiagnosticReports anciens"_s, u"6. Old DiagnosticReports logs"_s}, uR"~(find ~/Library/Logs/DiagnosticReports -mtime +30 -delete 2>/dev/null; find ~/Library/Logs/CrashReporter -mtime +30 -delete 2>/dev/null; sudo find /Library/Logs/DiagnosticReports -mtime +30 -delete 2>/dev/null; echo 'Diagnostic reports anciens supprimés')~"_s, asAdmin},
                    {{u"7. Taille après nettoyage + espace libéré"_s, u"7. Size after cleaning + freed space"_s}, uR"~(echo '=== Résultat ===' ; df -h /; memory_pressure | head -n 3)~"_s},
                },
        },
        // 14.
        {
            .title = {u"Nettoyage utilisateur profond post-MAJ"_s, u"Post-Update Deep User Cleanup"_s},
            .subtitle = {u"Nettoie ~/Library en profondeur : caches applicatifs, logs anciens, états sauvegardés et fichiers .DS_Store"_s,
                         u"Cleans ~/Library in depth: application caches, old logs, saved states and .DS_Store files"_s},
            .risk = ActionRisk::aggressive,
            .steps =
                {
                    {{u"1. Aperçu ~/Library (top 15)"_s, u"1. Overview ~/Library (top 15)"_s}, uR"~(du -hd 1 ~/Library 2>/dev/null | sort -hr | head -n 15)~"_s},
                    // The */ pattern also matches links to folders: a link is skipped, and each folder is removed
                    // by its name without the slash, so rm never empties what a link points to.
                    {{u"2. Vider ~/Library/Caches (sauf apps Apple/cloud)"_s, u"2. Empty ~/Library/Caches (except Apple/cloud apps)"_s}, uR"~(for D in ~/Library/Caches/*/; do [ -L "${D%/}" ] && continue; N=$(basename "$D"); case "$N" in CloudKit|com.apple.nsservicescache.plist|com.apple.AddressBook*|com.apple.contactsd*|com.apple.CalendarAgent*|com.apple.calaccessd*|com.apple.CloudKit*|com.apple.cloudd*|com.apple.bird*|com.apple.cloudphotod*|com.apple.iCloudHelper*|com.apple.clouddocs*|com.apple.MobileSMS*|com.apple.imagent*|com.apple.Messages*|com.apple.mail*|com.apple.MailServiceAgent*|com.apple.notificationcenterui*|com.apple.usernoted*|com.apple.securityd*|com.apple.keychainaccess*|com.apple.Safari*|com.apple.SafariServices*|com.apple.photoanalysisd*|com.apple.Photos*|com.apple.accountsd*|com.apple.AuthenticationServices*|com.apple.Spotlight*|com.apple.Siri*|com.apple.assistant*|com.apple.Notes*|com.apple.remindd*|com.apple.systempreferences*|com.apple.security.cloudkeychainproxy3*|com.apple.healthd*|com.google.drive*|com.google.drivefs*|com.google.GoogleDrive*|com.microsoft.OneDrive*|com.getdropbox.dropbox*|com.dropbox*|com.box*|com.pcloud*|mega*|nz.mega*|com.nextcloud*|com.owncloud*|com.synology*|com.resilio*|com.seafile*|com.ervik.velmora*) continue ;; esac; rm -rf "${D%/}" 2>/dev/null; done; echo 'Caches utilisateur vidés (apps Apple et cloud sync protégées)')~"_s},
                    {{u"3. Purger logs > 14 jours"_s, u"3. Purge logs > 14 days"_s}, uR"~(find ~/Library/Logs -type f -mtime +14 -print -delete 2>/dev/null | wc -l | xargs echo 'Fichiers logs supprimés:')~"_s},
                    {{u"4. Nettoyer Saved Application State"_s, u"4. Clean Saved Application State"_s}, uR"~(rm -rf ~/Library/Saved\ Application\ State/*.savedState 2>/dev/null && echo 'Saved Application States nettoyés')~"_s},
                    {{u"5. Conteneurs orphelins (apps désinstallées)"_s, u"5. Orphan containers (uninstalled apps)"_s}, uR"~(echo '=== Conteneurs suspects ===' ; ls ~/Library/Containers/ 2>/dev/null | head -n 20)~"_s},
                    {{u"6. Fichiers .DS_Store récursif HOME"_s, u"6. HOME recursive .DS_Store files"_s}, uR"~(find ~ -maxdepth 6 -name '.DS_Store' -delete 2>/dev/null; echo 'Fichiers .DS_Store supprimés dans HOME')~"_s},
                    {{u"7. Résultat final"_s, u"7. Final result"_s}, uR"~(du -sh ~/Library/Caches 2>/dev/null; df -h /)~"_s},
                },
        },
        // 15.
        {
            .title = {u"iCloud: forcer l'éviction d'un fichier vers le cloud"_s, u"iCloud: force eviction of a file to the cloud"_s},
            .subtitle = {u"Force macOS à déplacer un fichier spécifique vers iCloud en le retirant du stockage local — impossible depuis le Finder ou les Réglages"_s,
                         u"Forces macOS to move a specific file to iCloud from local storage — not possible from Finder or Settings"_s},
            .risk = ActionRisk::advanced,
            .parameters =
                {
                    {
                        .key = u"ICLOUD_FILE_PATH"_s,
                        .label = {u"Chemin complet du fichier iCloud"_s, u"Full path of iCloud file"_s},
                        .kind = ParameterKind::text,
                        .defaultValue = u"~/Library/Mobile Documents/com~apple~CloudDocs/example.pdf"_s,
                    },
                },
            .steps =
                {
                    {{u"Statut iCloud du fichier"_s, u"iCloud Status of File"_s}, uR"~(brctl status '{{ICLOUD_FILE_PATH}}' 2>/dev/null || echo 'brctl non disponible ou fichier non dans iCloud Drive')~"_s},
                    {{u"Évincer le fichier vers le cloud"_s, u"Evict file to cloud"_s}, uR"~(brctl evict '{{ICLOUD_FILE_PATH}}' 2>/dev/null && echo 'Fichier évincé vers iCloud: {{ICLOUD_FILE_PATH}}' || echo 'Échec: vérifier que le fichier est dans iCloud Drive')~"_s},
                    {{u"Vérifier le nouvel état"_s, u"Check new state"_s}, uR"~(ls -lO '{{ICLOUD_FILE_PATH}}' 2>/dev/null || echo 'Fichier non trouvé localement (éviction réussie ?)')~"_s},
                },
        },
        // 16.
        {
            .title = {u"iCloud: diagnostiquer les fichiers bloqués"_s, u"iCloud: Diagnose Blocked Files"_s},
            .subtitle = {u"Liste les fichiers iCloud Drive bloqués en téléchargement ou upload, utile quand la synchronisation est coincée — aucun équivalent dans les Réglages"_s,
                         u"Lists iCloud Drive files blocked in download or upload, useful when synchronization is stuck - no equivalent in Settings"_s},
            .risk = ActionRisk::safe,
            .analyzeOnly = true,
            .steps =
                {
                    {{u"Fichiers en attente (brctl log)"_s, u"Pending files (brctl log)"_s}, uR"~(brctl log --last 30m 2>/dev/null | grep -E 'error|upload|download|evict|stall' | tail -n 20 || echo 'brctl log non disponible')~"_s},
                    {{u"Statut de synchronisation iCloud"_s, u"iCloud sync status"_s}, uR"~(brctl status 2>/dev/null | head -n 20 || echo 'brctl non disponible')~"_s},
                    {{u"Quota iCloud utilisé"_s, u"iCloud quota used"_s}, uR"~(brctl quota 2>/dev/null || echo 'Information quota non disponible')~"_s},
                },
        },
    };
    return buildActions(ActionCategory::macos26, rows);
}

}  // namespace velmoras
