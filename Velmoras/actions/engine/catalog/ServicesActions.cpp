#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QList<OptimizerAction> buildServicesActions() {
    using namespace catalog;
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Lister services LaunchAgents tiers"_s, u"List third-party LaunchAgents services"_s},
            .subtitle = {u"Liste les agents et daemons de démarrage tiers (non-Apple) installés — utile pour détecter des logiciels indésirables"_s,
                         u"Lists installed third-party (non-Apple) boot agents and daemons — useful for detecting unwanted software"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Agents tiers dans ~/Library/LaunchAgents"_s, u"Third-party agents in ~/Library/LaunchAgents"_s}, uR"~(ls ~/Library/LaunchAgents/ 2>/dev/null | grep -v com.apple || echo 'Aucun agent tiers')~"_s},
                    {{u"Daemons tiers dans /Library/LaunchDaemons"_s, u"Third-party daemons in /Library/LaunchDaemons"_s}, uR"~(ls /Library/LaunchDaemons/ 2>/dev/null | grep -v com.apple || echo 'Aucun daemon tiers')~"_s},
                    {{u"Agents tiers dans /Library/LaunchAgents"_s, u"Third-party agents in /Library/LaunchAgents"_s}, uR"~(ls /Library/LaunchAgents/ 2>/dev/null | grep -v com.apple || echo 'Aucun agent système tiers')~"_s},
                },
        },
        // 2.
        {
            .title = {u"Services système actifs"_s, u"Active system services"_s},
            .subtitle = {u"Affiche l'état détaillé de tous les services LaunchD avec leur PID et les codes d'erreur éventuels"_s,
                         u"Shows detailed status of all LaunchD services with their PID and any error codes"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Services tiers actifs (non-Apple)"_s, u"Active third-party services (non-Apple)"_s}, uR"~(launchctl list 2>/dev/null | grep -v 'com.apple\|0x' | head -n 40)~"_s},
                    {{u"État détaillé des services système"_s, u"Detailed status of system services"_s}, uR"~(sudo launchctl print system 2>/dev/null | head -n 80 || echo 'Nécessite accès admin')~"_s, asAdmin},
                },
        },
        // 3.
        {
            .title = {u"Redémarrer Spotlight"_s, u"Restart Spotlight"_s},
            .subtitle = {u"Redémarre le service Spotlight (mds) pour résoudre les problèmes de recherche ou d'indexation bloquée"_s,
                         u"Restarts the Spotlight Service (mds) to resolve blocked search or indexing issues"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Redémarrer le service Spotlight"_s, u"Restart the Spotlight service"_s}, uR"~(killall mds mds_stores 2>/dev/null || true; echo 'Spotlight relancé')~"_s, asAdmin},
                },
        },
        // 4.
        {
            .title = {u"Reindexer Spotlight"_s, u"Reindex Spotlight"_s},
            .subtitle = {u"Efface et reconstruit entièrement l'index Spotlight — à faire si la recherche retourne des résultats incorrects"_s,
                         u"Clears and completely rebuilds the Spotlight index — do if search returns incorrect results"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Désactiver indexation"_s, u"Disable indexing"_s}, uR"~(mdutil -i off /)~"_s, asAdmin},
                    {{u"Effacer index"_s, u"Clear Index"_s}, uR"~(mdutil -E /)~"_s, asAdmin},
                    {{u"Réactiver indexation"_s, u"Reactivate indexing"_s}, uR"~(mdutil -i on /)~"_s, asAdmin},
                    {{u"Vérifier statut"_s, u"Check status"_s}, uR"~(mdutil -s /)~"_s},
                },
        },
        // 5.
        {
            .title = {u"Redémarrer Dock & WindowServer"_s, u"Restart Dock & WindowServer"_s},
            .subtitle = {u"Redémarre le Dock, le Finder et SystemUIServer pour appliquer des préférences ou corriger des bugs visuels"_s,
                         u"Restarts the Dock, Finder and SystemUIServer to apply preferences or fix visual bugs"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Redémarrer le Dock"_s, u"Restart the Dock"_s}, uR"~(killall Dock 2>/dev/null || true; echo 'Dock relancé')~"_s},
                    {{u"Redémarrer le Finder"_s, u"Restart Finder"_s}, uR"~(killall Finder 2>/dev/null || true; echo 'Finder relancé')~"_s},
                    {{u"Redémarrer la barre de menus"_s, u"Restart the menu bar"_s}, uR"~(killall SystemUIServer 2>/dev/null || true; echo 'SystemUIServer relancé')~"_s},
                },
        },
        // 6.
        {
            .title = both(u"Background Items restart"_s),
            .subtitle = {u"Redémarre les daemons gérant les tâches en arrière-plan — utile si des apps ne se lancent plus correctement"_s,
                         u"Restarts daemons handling background tasks — useful if apps no longer launch correctly"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Redémarrer le gestionnaire de processus"_s, u"Restart Process Manager"_s}, uR"~(killall runningboardd 2>/dev/null || true)~"_s, asAdmin},
                    {{u"Redémarrer le gestionnaire de tâches en arrière-plan"_s, u"Restart Task Manager in Background"_s}, uR"~(killall backgroundtaskmanagementd 2>/dev/null || true)~"_s, asAdmin},
                },
        },
        // 7.
        {
            .title = {u"Exclure un dossier de Spotlight"_s, u"Exclude a folder from Spotlight"_s},
            .subtitle = {u"Ajoute un dossier à la liste d'exclusions Spotlight pour éviter son indexation — utile pour les dossiers de build, VM et archives"_s,
                         u"Adds a folder to the Spotlight exclusions list to prevent it from being indexed — useful for build, VM, and archive folders"_s},
            .risk = ActionRisk::advanced,
            .parameters =
                {
                    {
                        .key = u"FOLDER_PATH"_s,
                        .label = {u"Chemin du dossier à exclure"_s, u"Path of folder to exclude"_s},
                        .kind = ParameterKind::text,
                        .defaultValue = u"~/Documents/VMs"_s,
                    },
                },
            .steps =
                {
                    {{u"Ajouter à la liste d'exclusions Spotlight"_s, u"Add to Spotlight exclusion list"_s}, uR"~(mdutil -i off '{{FOLDER_PATH}}' 2>/dev/null && echo 'Dossier exclu de Spotlight: {{FOLDER_PATH}}' || echo 'Impossible d ajouter l exclusion (chemin invalide ou SIP)')~"_s, asAdmin},
                    {{u"Vérifier les exclusions"_s, u"Check exclusions"_s}, uR"~(mdutil -s / | head -n 5)~"_s},
                },
        },
        // 8.
        {
            .title = {u"Règles du pare-feu (apps autorisées)"_s, u"Firewall rules (allowed apps)"_s},
            .subtitle = {u"Liste toutes les applications autorisées ou bloquées par le pare-feu intégré de macOS, avec les modes actifs"_s,
                         u"Lists all applications allowed or blocked by the macOS built-in firewall, with active modes"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Applications dans les règles du firewall"_s, u"Applications in firewall rules"_s}, uR"~(/usr/libexec/ApplicationFirewall/socketfilterfw --listapps 2>/dev/null | head -n 50 || echo 'Accès refusé ou firewall non disponible')~"_s, asAdmin},
                    {{u"État des modes du firewall"_s, u"Status of firewall modes"_s}, uR"~(/usr/libexec/ApplicationFirewall/socketfilterfw --getglobalstate 2>/dev/null; /usr/libexec/ApplicationFirewall/socketfilterfw --getstealthmode 2>/dev/null; /usr/libexec/ApplicationFirewall/socketfilterfw --getblockall 2>/dev/null)~"_s},
                },
            .category = ActionCategory::security,
        },
        // 9.
        {
            .title = {u"Ajouter une règle pare-feu (app)"_s, u"Add a firewall rule (app)"_s},
            .subtitle = {u"Autorise une application spécifique dans les règles du pare-feu macOS en indiquant son chemin complet"_s,
                         u"Allow a specific application in macOS firewall rules by specifying its full path"_s},
            .risk = ActionRisk::advanced,
            .parameters =
                {
                    {
                        .key = u"FIREWALL_APP_PATH"_s,
                        .label = {u"Chemin de l'application (.app)"_s, u"Application path (.app)"_s},
                        .kind = ParameterKind::text,
                        .defaultValue = u"/Applications/Safari.app"_s,
                    },
                },
            .steps =
                {
                    {{u"Ajouter la règle firewall"_s, u"Add the firewall rule"_s}, uR"~(/usr/libexec/ApplicationFirewall/socketfilterfw --add '{{FIREWALL_APP_PATH}}' 2>/dev/null && echo 'Règle ajoutée pour {{FIREWALL_APP_PATH}}')~"_s, asAdmin},
                    {{u"Vérifier les règles"_s, u"Check the rules"_s}, uR"~(/usr/libexec/ApplicationFirewall/socketfilterfw --listapps 2>/dev/null | tail -n 10)~"_s, asAdmin},
                },
            .category = ActionCategory::security,
        },
        // 10.
        {
            .title = {u"Statut Secure Boot et racine authentifiée"_s, u"Secure Boot status and authenticated root"_s},
            .subtitle = {u"Vérifie l'état du démarrage sécurisé, de l'Authenticated Root (scellé APFS) et du Signed System Volume"_s,
                         u"Checks the status of Secure Boot, Authenticated Root (APFS sealed), and Signed System Volume"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"SIP complet"_s, u"Full SIP"_s}, uR"~(csrutil status 2>/dev/null)~"_s},
                    {both(u"Authenticated Root"_s), uR"~(csrutil authenticated-root status 2>/dev/null || echo 'Non disponible sur ce système')~"_s},
                    {both(u"Secure Boot (Apple Silicon)"_s), uR"~(bputil -d 2>/dev/null | head -n 10 || echo 'bputil non disponible (Intel ou accès refusé)')~"_s},
                },
            .category = ActionCategory::security,
        },
        // 11.
        {
            .title = {u"Vérifier les chemins de malwares connus"_s, u"Check known malware paths"_s},
            .subtitle = {u"Scanne les emplacements connus de malwares macOS courants (adware, PUP) dans LaunchAgents, Daemons et extensions"_s,
                         u"Scans for known locations of common macOS malware (adware, PUPs) in LaunchAgents, Daemons and extensions"_s},
            .risk = ActionRisk::safe,
            .analyzeOnly = true,
            .steps =
                {
                    {{u"LaunchAgents/Daemons suspects"_s, u"Suspicious LaunchAgents/Daemons"_s}, uR"~(suspects=''; for pattern in com.vsearch com.conduit com.genieo com.installmac com.mackeeper com.zeobit com.pirrit com.crossrider com.pcv com.systweak; do found=$(ls ~/Library/LaunchAgents/ /Library/LaunchAgents/ /Library/LaunchDaemons/ 2>/dev/null | grep -i "$pattern"); [ -n "$found" ] && suspects="${suspects}TROUVÉ: $found\n"; done; [ -z "$suspects" ] && echo 'Aucun malware connu détecté dans LaunchAgents/Daemons' || printf "$suspects")~"_s},
                    {{u"SIMBL et injection de code"_s, u"SIMBL and code injection"_s}, uR"~(found=''; for p in '/Library/Application Support/SIMBL' "$HOME/Library/Application Support/SIMBL" '/Library/ScriptingAdditions/SIMBL.osax' "$HOME/Library/ScriptingAdditions/SIMBL.osax" '/Library/Application Support/EasySIMBL' "$HOME/Library/Application Support/EasySIMBL" '/Library/Application Support/mySIMBL' "$HOME/Library/Application Support/mySIMBL"; do [ -e "$p" ] && found="${found}TROUVÉ: $p\n"; done; [ -z "$found" ] && echo 'Pas de SIMBL détecté' || { printf "$found"; echo "Info: SIMBL permet l'injection de plugins dans des apps. Gardez-le seulement si vous savez quelle app l'utilise."; })~"_s},
                    {{u"Profils de configuration installés"_s, u"Installed configuration profiles"_s}, uR"~(profiles list 2>/dev/null | head -n 20 || echo 'Aucun profil installé ou commande non disponible')~"_s},
                },
            .category = ActionCategory::security,
        },
        // 12.
        {
            .title = {u"Redémarrer CoreAudio (audio bloqué)"_s, u"Restart CoreAudio (audio blocked)"_s},
            .subtitle = {u"Redémarre le daemon CoreAudio pour résoudre les problèmes d'audio bloqué, grésillements ou périphériques audio non reconnus — impossible via les Réglages"_s,
                         u"Restarts the CoreAudio daemon to resolve issues with stuck audio, crackling, or unrecognized audio devices — not possible via Settings"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Vérifier les processus audio actifs"_s, u"Check active audio processes"_s}, uR"~(ps aux | grep -E 'coreaudiod|audiod|corespeechd' | grep -v grep | head -n 5)~"_s},
                    {{u"Redémarrer CoreAudio daemon"_s, u"Restart CoreAudio daemon"_s}, uR"~(sudo killall coreaudiod 2>/dev/null && echo 'CoreAudio redémarré — le son sera coupé 1-2 secondes' || echo 'Erreur: accès admin requis')~"_s, asAdmin},
                    {{u"Vérifier le redémarrage"_s, u"Check reboot"_s}, uR"~(sleep 2; ps aux | grep coreaudiod | grep -v grep | head -n 3)~"_s},
                },
        },
        // 13.
        {
            .title = {u"Diagnostiquer les périphériques audio"_s, u"Diagnose audio devices"_s},
            .subtitle = {u"Liste tous les périphériques audio CoreAudio reconnus par le système, leurs propriétés et l'état du driver — aucun équivalent dans les Réglages"_s,
                         u"Lists all CoreAudio audio devices recognized by the system, their properties and driver status — no equivalent in Settings"_s},
            .risk = ActionRisk::safe,
            .analyzeOnly = true,
            .steps =
                {
                    {{u"Périphériques audio (system_profiler)"_s, u"Audio devices (system_profiler)"_s}, uR"~(system_profiler SPAudioDataType 2>/dev/null | head -n 40)~"_s},
                    {{u"Processus utilisant le son actuellement"_s, u"Processes using sound currently"_s}, uR"~(lsof | grep -E 'CoreAudio|coreaudio' | awk '{print $1, $2}' | sort -u | head -n 20 || echo 'Aucun processus audio actif')~"_s},
                },
        },
    };
    return buildActions(ActionCategory::services, rows);
}

}  // namespace velmoras
