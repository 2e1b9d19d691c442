#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QList<OptimizerAction> buildBackgroundItemsActions() {
    using namespace catalog;
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Éléments de démarrage"_s, u"Startup items"_s},
            .subtitle = {u"Capture l'état des éléments de démarrage en arrière-plan via sfltool (Ventura+) pour auditer ce qui se lance au démarrage"_s,
                         u"Captures the state of background startup items via sfltool (Ventura+) to audit what launches at startup"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Lire les éléments de démarrage en arrière-plan"_s, u"Read startup items in background"_s}, uR"~(/usr/bin/sfltool dumpbtm)~"_s, asAdmin},
                },
        },
        // 2.
        {
            .title = {u"Relancer les services d'arrière-plan"_s, u"Restart background services"_s},
            .subtitle = {u"Redémarre les daemons de gestion des tâches en arrière-plan pour résoudre les problèmes de démarrage d'apps"_s,
                         u"Restarts background task management daemons to resolve app startup issues"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Redémarrer le gestionnaire de processus"_s, u"Restart Process Manager"_s}, uR"~(killall runningboardd 2>/dev/null || true)~"_s, asAdmin},
                    {{u"Redémarrer le gestionnaire de tâches en arrière-plan"_s, u"Restart Task Manager in Background"_s}, uR"~(killall backgroundtaskmanagementd 2>/dev/null || true)~"_s, asAdmin},
                },
        },
        // 3.
        {
            .title = {u"Lister les éléments d'ouverture (Login Items)"_s, u"List Login Items"_s},
            .subtitle = {u"Affiche tous les éléments d'ouverture configurés dans les préférences système, avec leur type et chemin"_s,
                         u"Shows all login items configured in System Preferences, with their type and path"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Éléments d'ouverture (osascript)"_s, u"Opening elements (osascript)"_s}, uR"~(osascript -e 'tell application "System Events" to get the name of every login item' 2>/dev/null || echo 'Accès refusé — autoriser dans Confidentialité > Automatisation')~"_s},
                    {{u"Éléments d'ouverture (sfltool détaillé)"_s, u"Opening elements (detailed sfltool)"_s}, uR"~(/usr/bin/sfltool dumpbtm 2>/dev/null | grep -E 'Name|URL|Type' | head -n 40 || echo 'sfltool non disponible')~"_s, asAdmin},
                },
        },
        // 4.
        {
            .title = {u"LaunchAgents utilisateur (détail)"_s, u"User LaunchAgents (detail)"_s},
            .subtitle = {u"Liste les LaunchAgents installés dans votre session utilisateur avec leur label, état de chargement et exécutable"_s,
                         u"Lists LaunchAgents installed in your user session with their label, loading state and executable"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {both(u"LaunchAgents ~/Library"_s), uR"~(for f in ~/Library/LaunchAgents/*.plist; do [ -f "$f" ] || continue; label=$(/usr/libexec/PlistBuddy -c 'Print :Label' "$f" 2>/dev/null || basename "$f" .plist); prog=$(/usr/libexec/PlistBuddy -c 'Print :Program' "$f" 2>/dev/null || /usr/libexec/PlistBuddy -c 'Print :ProgramArguments:0' "$f" 2>/dev/null || echo '?'); loaded=$(launchctl list 2>/dev/null | grep -q "$label" && echo 'Chargé' || echo 'Non chargé'); echo "$label | $loaded | $prog"; done 2>/dev/null || echo 'Aucun LaunchAgent utilisateur')~"_s},
                },
        },
        // 5.
        {
            .title = {u"LaunchDaemons et LaunchAgents système (tiers)"_s, u"LaunchDaemons and LaunchAgents system (third party)"_s},
            .subtitle = {u"Liste les agents et daemons tiers (non-Apple) dans /Library pour identifier les services installés par des apps tierces"_s,
                         u"Lists third-party (non-Apple) agents and daemons in /Library to identify services installed by third-party apps"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"LaunchAgents système tiers"_s, u"Third-party system LaunchAgents"_s}, uR"~(ls /Library/LaunchAgents/ 2>/dev/null | grep -v '^com\.apple' | while read f; do label=$(/usr/libexec/PlistBuddy -c 'Print :Label' "/Library/LaunchAgents/$f" 2>/dev/null || echo "$f"); echo "Agent: $label"; done || echo 'Aucun agent tiers')~"_s},
                    {{u"LaunchDaemons système tiers"_s, u"Third-party system LaunchDaemons"_s}, uR"~(ls /Library/LaunchDaemons/ 2>/dev/null | grep -v '^com\.apple' | while read f; do label=$(/usr/libexec/PlistBuddy -c 'Print :Label' "/Library/LaunchDaemons/$f" 2>/dev/null || echo "$f"); echo "Daemon: $label"; done || echo 'Aucun daemon tiers')~"_s},
                },
        },
        // 6.
        {
            .title = {u"Activité en arrière-plan des apps"_s, u"Background app activity"_s},
            .subtitle = {u"Identifie les applications ayant des processus actifs en arrière-plan et consommant des ressources CPU ou mémoire"_s,
                         u"Identifies applications that have active background processes consuming CPU or memory resources"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Processus en arrière-plan (non-système)"_s, u"Background processes (non-system)"_s}, uR"~(ps -eo pid,pcpu,pmem,comm | grep -v '/System/\|/usr/libexec/\|/usr/sbin/\|kernel_task\|WindowServer\|loginwindow' | sort -k2 -rn | head -n 25)~"_s},
                    {{u"Apps avec assertions d'activité (pmset)"_s, u"Apps with activity assertions (pmset)"_s}, uR"~(pmset -g assertions 2>/dev/null | grep -E 'pid|PreventUserIdleSystemSleep|BackgroundTask' | head -n 20 || echo 'pmset non disponible')~"_s},
                },
        },
    };
    return buildActions(ActionCategory::backgroundItems, rows);
}

}  // namespace velmoras
