#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QList<OptimizerAction> buildPowerActions() {
    using namespace catalog;
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Diagnostic énergie complet"_s, u"Complete power diagnostics"_s},
            .subtitle = {u"Analyse la consommation d'énergie, le profil actif, ce qui empêche la veille et l'état de la batterie"_s,
                         u"Analyzes power consumption, active profile, sleep prevention and battery status"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Paramètres d'énergie actuels"_s, u"Current energy settings"_s}, uR"~(pmset -g)~"_s},
                    {{u"Processus qui empêchent la veille"_s, u"Processes that prevent wakefulness"_s}, uR"~(pmset -g assertions)~"_s},
                    {{u"Réveils et extinctions programmés"_s, u"Scheduled wake-ups and shutdowns"_s}, uR"~(pmset -g sched)~"_s},
                    {{u"Journal d'énergie (80 dernières entrées)"_s, u"Energy Journal (last 80 entries)"_s}, uR"~(pmset -g log | tail -n 80)~"_s},
                    {{u"Informations batterie détaillées"_s, u"Detailed battery information"_s}, uR"~(system_profiler SPPowerDataType 2>/dev/null | head -n 30)~"_s},
                },
        },
        // 2.
        {
            .title = {u"Profil économique (batterie)"_s, u"Battery saver profile"_s},
            .subtitle = {u"Active le mode économie d'énergie, réduit la mise en veille de l'écran et désactive PowerNap pour préserver la batterie"_s,
                         u"Enables power saving mode, reduces screen timeout, and turns off PowerNap to conserve battery life"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Appliquer le profil économie d'énergie (batterie)"_s, u"Apply the power saving profile (battery)"_s}, uR"~(pmset -b lowpowermode 1 powernap 0 displaysleep 3 sleep 10 disksleep 5)~"_s, asAdmin},
                    {{u"Vérifier les nouveaux paramètres d'énergie"_s, u"Check new energy settings"_s}, uR"~(pmset -g)~"_s},
                },
        },
        // 3.
        {
            .title = {u"Profil performance (secteur)"_s, u"Performance profile (AC power)"_s},
            .subtitle = {u"Configure le Mac pour des performances maximales sur secteur : pas de veille, PowerNap activé, luminosité prolongée"_s,
                         u"Configures the Mac for maximum performance on AC power: no sleep, PowerNap enabled, extended brightness"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Appliquer le profil haute performance (secteur)"_s, u"Apply the high performance profile (AC power)"_s}, uR"~(pmset -c lowpowermode 0 powernap 1 displaysleep 30 sleep 0 disksleep 0 highstandbythreshold 75)~"_s, asAdmin},
                    {{u"Vérifier les nouveaux paramètres d'énergie"_s, u"Check new energy settings"_s}, uR"~(pmset -g)~"_s},
                },
        },
        // 4.
        {
            .title = {u"Profil normal (reset)"_s, u"Normal profile (reset)"_s},
            .subtitle = {u"Remet les paramètres d'énergie par défaut d'Apple pour un usage équilibré batterie/secteur"_s,
                         u"Returns Apple's default power settings for balanced battery/AC usage"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Réinitialiser le profil batterie (normal)"_s, u"Reset battery profile (normal)"_s}, uR"~(pmset -b lowpowermode 0 powernap 1 displaysleep 10 sleep 20 disksleep 10)~"_s, asAdmin},
                    {{u"Réinitialiser le profil secteur (normal)"_s, u"Reset AC profile (normal)"_s}, uR"~(pmset -c powernap 1 displaysleep 15 sleep 0 disksleep 10)~"_s, asAdmin},
                    {{u"Vérifier les paramètres d'énergie"_s, u"Check energy settings"_s}, uR"~(pmset -g)~"_s},
                },
        },
        // 5.
        {
            .title = {u"Mode hibernation (RAM sur disque)"_s, u"Hibernation mode (RAM on disk)"_s},
            .subtitle = {u"Configure le mode d'hibernation : 0=veille RAM, 3=safe sleep (défaut), 25=hibernation complète sur disque"_s,
                         u"Configures hibernation mode: 0=RAM sleep, 3=safe sleep (default), 25=full disk hibernation"_s},
            .risk = ActionRisk::aggressive,
            .steps =
                {
                    {{u"Mode d'hibernation actuel"_s, u"Current hibernation mode"_s}, uR"~(pmset -g | grep hibernatemode)~"_s},
                    {{u"Activer l'hibernation complète (mode 25)"_s, u"Enable full hibernation (mode 25)"_s}, uR"~(pmset -a hibernatemode 25)~"_s, asAdmin},
                    {{u"Vérifier le mode d'hibernation appliqué"_s, u"Check the hibernation mode applied"_s}, uR"~(pmset -g | grep -E 'hibernatemode|hibernatefile')~"_s},
                },
        },
        // 6.
        {
            .title = {u"Programmer réveil automatique"_s, u"Schedule automatic wake-up"_s},
            .subtitle = {u"Programme un réveil automatique du Mac aux jours et heure de votre choix, utile pour les tâches planifiées"_s,
                         u"Schedule the Mac to automatically wake up on the days and times of your choice, useful for scheduled tasks"_s},
            .risk = ActionRisk::advanced,
            .parameters =
                {
                    {
                        .key = u"DAYS"_s,
                        .label = {u"Jours"_s, u"Days"_s},
                        .kind = ParameterKind::weekdays,
                        .defaultValue = u"MTWRFSU"_s,
                    },
                    {
                        .key = u"WAKE_TIME"_s,
                        .label = {u"Heure de réveil"_s, u"Wake-up time"_s},
                        .kind = ParameterKind::time,
                        .defaultValue = u"08:00"_s,
                    },
                },
            .steps =
                {
                    {{u"Programmer le réveil"_s, u"Schedule wake-up"_s}, uR"~(pmset repeat wakeorpoweron {{DAYS}} {{WAKE_TIME}}:00)~"_s, asAdmin},
                    {{u"Vérifier la planification"_s, u"Check the schedule"_s}, uR"~(pmset -g sched)~"_s},
                },
        },
        // 7.
        {
            .title = {u"Mettre en veille maintenant"_s, u"Sleep now"_s},
            .subtitle = {u"Met le Mac en veille instantanément — équivalent à fermer le capot ou choisir Veille dans le menu Apple"_s,
                         u"Puts the Mac to sleep instantly — equivalent to closing the lid or choosing Sleep from the Apple menu"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Mettre en veille immédiatement"_s, u"Sleep immediately"_s}, uR"~(pmset sleepnow)~"_s},
                },
        },
        // 8.
        {
            .title = {u"Caffeinate (empêcher la veille)"_s, u"Caffeinate (prevent sleep)"_s},
            .subtitle = {u"Empêche le Mac de se mettre en veille pendant la durée choisie — utile pour les téléchargements et transferts longs"_s,
                         u"Prevents the Mac from sleeping for the chosen duration — useful for long downloads and transfers"_s},
            .risk = ActionRisk::safe,
            .parameters =
                {
                    {
                        .key = u"DURATION_SECONDS"_s,
                        .label = {u"Durée (minutes)"_s, u"Duration (minutes)"_s},
                        .kind = ParameterKind::picker,
                        .options =
                            {
                                {{u"30 min"_s, u"30 mins"_s}, u"1800"_s},
                                {{u"1 heure"_s, u"1 hour"_s}, u"3600"_s},
                                {{u"2 heures"_s, u"2 hours"_s}, u"7200"_s},
                                {{u"4 heures"_s, u"4 hours"_s}, u"14400"_s},
                                {{u"8 heures"_s, u"8 hours"_s}, u"28800"_s},
                            },
                        .defaultValue = u"3600"_s,
                    },
                },
            .steps =
                {
                    {{u"Bloquer la veille"_s, u"Prevent sleep"_s}, uR"~(caffeinate -t {{DURATION_SECONDS}} &)~"_s},
                    {{u"Confirmer l'état"_s, u"Confirm status"_s}, uR"~(echo 'Caffeinate active for {{DURATION_SECONDS}} seconds. Close Terminal to cancel.')~"_s},
                },
        },
        // 9.
        {
            .title = both(u"Wake on LAN"_s),
            .subtitle = {u"Permet de réveiller le Mac à distance via un 'magic packet' envoyé sur le réseau local Ethernet"_s,
                         u"Allows you to wake up the Mac remotely via a 'magic packet' sent over the local Ethernet network"_s},
            .risk = ActionRisk::advanced,
            .toggle = ToggleRow{
                .checkCommand = uR"~(pmset -g | grep womp | awk '{print $2}')~"_s,
                .disableCommand = uR"~(pmset -a womp 0)~"_s,
                .requiresAdmin = true,
            },
            .steps =
                {
                    {{u"Activer Wake on LAN"_s, u"Enable Wake on LAN"_s}, uR"~(pmset -a womp 1)~"_s, asAdmin},
                },
        },
        // 10.
        {
            .title = {u"Réveil par proximité"_s, u"Wake by proximity"_s},
            .subtitle = {u"Réveille le Mac automatiquement quand un iPhone ou Apple Watch couplé s'approche"_s,
                         u"Wakes the Mac automatically when a paired iPhone or Apple Watch approaches"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(pmset -g | grep proximitywake | awk '{print $2}')~"_s,
                .disableCommand = uR"~(pmset -a proximitywake 0)~"_s,
                .requiresAdmin = true,
            },
            .steps =
                {
                    {{u"Activer réveil par proximité"_s, u"Activate wake-up by proximity"_s}, uR"~(pmset -a proximitywake 1)~"_s, asAdmin},
                },
        },
        // 11.
        {
            .title = {u"TCP Keepalive en veille"_s, u"TCP keepalive during sleep"_s},
            .subtitle = {u"Maintient les connexions réseau TCP actives pendant la veille pour les notifications et VPN"_s,
                         u"Keeps TCP network connections active during sleep for notifications and VPN"_s},
            .risk = ActionRisk::advanced,
            .toggle = ToggleRow{
                .checkCommand = uR"~(pmset -g | grep tcpkeepalive | awk '{print $2}')~"_s,
                .disableCommand = uR"~(pmset -a tcpkeepalive 0)~"_s,
                .requiresAdmin = true,
            },
            .steps =
                {
                    {{u"Activer TCP keepalive"_s, u"Enable TCP keepalive"_s}, uR"~(pmset -a tcpkeepalive 1)~"_s, asAdmin},
                },
        },
        // 12.
        {
            .title = both(u"Power Nap"_s),
            .subtitle = {u"Permet au Mac de vérifier les emails, mises à jour et iCloud pendant la veille sans se réveiller complètement"_s,
                         u"Allows Mac to check email, updates, and iCloud during sleep without waking up completely"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(pmset -g | grep powernap | awk '{print $2}')~"_s,
                .disableCommand = uR"~(pmset -a powernap 0)~"_s,
                .requiresAdmin = true,
            },
            .steps =
                {
                    {{u"Activer Power Nap"_s, u"Enable Power Nap"_s}, uR"~(pmset -a powernap 1)~"_s, asAdmin},
                },
        },
        // 13.
        {
            .title = {u"Réveil à l'ouverture du capot"_s, u"Wake on lid open"_s},
            .subtitle = {u"Réveille automatiquement le MacBook dès l'ouverture du capot, sans appuyer sur une touche"_s,
                         u"Automatically wakes the MacBook when the lid is opened, without pressing a key"_s},
            .risk = ActionRisk::safe,
            .toggle = ToggleRow{
                .checkCommand = uR"~(pmset -g | grep lidwake | awk '{print $2}')~"_s,
                .disableCommand = uR"~(pmset -a lidwake 0)~"_s,
                .requiresAdmin = true,
            },
            .steps =
                {
                    {{u"Activer réveil à l'ouverture"_s, u"Enable wake on lid open"_s}, uR"~(pmset -a lidwake 1)~"_s, asAdmin},
                },
        },
        // 14.
        {
            .title = {u"Redémarrage auto après coupure"_s, u"Auto restart after power failure"_s},
            .subtitle = {u"Redémarre automatiquement le Mac après une coupure de courant inattendue"_s,
                         u"Automatically restarts Mac after an unexpected power outage"_s},
            .risk = ActionRisk::advanced,
            .toggle = ToggleRow{
                .checkCommand = uR"~(pmset -g | grep autorestart | awk '{print $2}')~"_s,
                .disableCommand = uR"~(pmset -a autorestart 0)~"_s,
                .requiresAdmin = true,
            },
            .steps =
                {
                    {{u"Activer redémarrage auto"_s, u"Enable auto restart"_s}, uR"~(pmset -a autorestart 1)~"_s, asAdmin},
                },
        },
        // 15.
        {
            .title = {u"Extinction programmée"_s, u"Scheduled shutdown"_s},
            .subtitle = {u"Programme une extinction automatique aux jours et heure de votre choix pour économiser l'énergie"_s,
                         u"Program automatic shutdown on the days and times of your choice to save energy"_s},
            .risk = ActionRisk::advanced,
            .toggle = ToggleRow{
                .checkCommand = uR"~(pmset -g sched | grep -q shutdown && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(pmset repeat cancel)~"_s,
                .requiresAdmin = true,
            },
            .parameters =
                {
                    {
                        .key = u"DAYS"_s,
                        .label = {u"Jours"_s, u"Days"_s},
                        .kind = ParameterKind::weekdays,
                        .defaultValue = u"MTWRFSU"_s,
                    },
                    {
                        .key = u"SHUTDOWN_TIME"_s,
                        .label = {u"Heure d'extinction"_s, u"Shutdown time"_s},
                        .kind = ParameterKind::time,
                        .defaultValue = u"22:00"_s,
                    },
                },
            .steps =
                {
                    {{u"Programmer l'extinction"_s, u"Schedule shutdown"_s}, uR"~(pmset repeat shutdown {{DAYS}} {{SHUTDOWN_TIME}}:00)~"_s, asAdmin},
                },
        },
        // 16.
        {
            .title = {u"Redémarrage programmé"_s, u"Scheduled restart"_s},
            .subtitle = {u"Programme un redémarrage automatique aux jours et heure de votre choix pour maintenir les performances"_s,
                         u"Schedule an automatic restart on the days and times of your choice to maintain performance"_s},
            .risk = ActionRisk::advanced,
            .toggle = ToggleRow{
                .checkCommand = uR"~(pmset -g sched | grep -q restart && echo 1 || echo 0)~"_s,
                .disableCommand = uR"~(pmset repeat cancel)~"_s,
                .requiresAdmin = true,
            },
            .parameters =
                {
                    {
                        .key = u"DAYS"_s,
                        .label = {u"Jours"_s, u"Days"_s},
                        .kind = ParameterKind::weekdays,
                        .defaultValue = u"U"_s,
                    },
                    {
                        .key = u"RESTART_TIME"_s,
                        .label = {u"Heure de redémarrage"_s, u"Reboot time"_s},
                        .kind = ParameterKind::time,
                        .defaultValue = u"05:00"_s,
                    },
                },
            .steps =
                {
                    {{u"Programmer le redémarrage"_s, u"Schedule restart"_s}, uR"~(pmset repeat restart {{DAYS}} {{RESTART_TIME}}:00)~"_s, asAdmin},
                },
        },
        // 17.
        {
            .title = {u"Rapport santé batterie complet"_s, u"Complete battery health report"_s},
            .subtitle = {u"Analyse détaillée de la batterie : capacité maximale, cycles de charge, température, état de santé et consommation actuelle"_s,
                         u"Detailed battery analysis: maximum capacity, charge cycles, temperature, health status and current consumption"_s},
            .risk = ActionRisk::safe,
            .analyzeOnly = true,
            .steps =
                {
                    {{u"Informations batterie (system_profiler)"_s, u"Battery information (system_profiler)"_s}, uR"~(system_profiler SPPowerDataType 2>/dev/null | head -n 40)~"_s},
                    {{u"Capacité et cycles (ioreg)"_s, u"Capacity and cycles (ioreg)"_s}, uR"~(ioreg -rn AppleSmartBattery 2>/dev/null | grep -E 'MaxCapacity|DesignCapacity|CycleCount|Temperature|ExternalConnected|IsCharging|CurrentCapacity|BatteryInstalled' | head -n 15 || echo 'Batterie non détectée (Mac de bureau ?)')~"_s},
                    {{u"Calcul état de santé"_s, u"Health status calculation"_s}, uR"~(capacity=$(ioreg -rn AppleSmartBattery 2>/dev/null | grep '"MaxCapacity"' | awk '{print $3}'); design=$(ioreg -rn AppleSmartBattery 2>/dev/null | grep '"DesignCapacity"' | awk '{print $3}'); if [ -n "$capacity" ] && [ -n "$design" ] && [ "$design" -gt 0 ]; then pct=$((capacity * 100 / design)); echo "Santé batterie: ${pct}% (${capacity}/${design} mAh)"; [ $pct -lt 80 ] && echo 'ATTENTION: batterie usée (<80%)' || echo 'Batterie en bon état'; else echo 'Information batterie non disponible'; fi)~"_s},
                },
        },
        // 18.
        {
            .title = {u"Cycles de charge batterie"_s, u"Battery charge cycles"_s},
            .subtitle = {u"Affiche rapidement le nombre de cycles de charge de la batterie et sa capacité restante relative"_s,
                         u"Quickly displays the number of battery charge cycles and its relative remaining capacity"_s},
            .risk = ActionRisk::safe,
            .analyzeOnly = true,
            .steps =
                {
                    {{u"Cycles et capacité"_s, u"Cycles and capacity"_s}, uR"~(ioreg -rn AppleSmartBattery 2>/dev/null | grep -E 'CycleCount|MaxCapacity|DesignCapacity' | head -n 5 || echo 'Pas de batterie détectée (Mac de bureau ?)')~"_s},
                },
        },
        // 19.
        {
            .title = {u"Paramètres énergie détaillés (pmset custom)"_s, u"Detailed energy parameters (custom pmset)"_s},
            .subtitle = {u"Affiche tous les paramètres énergie configurés pour les modes batterie, secteur et onduleur avec leurs valeurs actuelles"_s,
                         u"Shows all configured energy parameters for battery, mains and inverter modes with their current values"_s},
            .risk = ActionRisk::safe,
            .analyzeOnly = true,
            .steps =
                {
                    {{u"Configuration complète (tous profils)"_s, u"Complete configuration (all profiles)"_s}, uR"~(pmset -g custom)~"_s},
                    {{u"Onduleur (UPS) configuré ?"_s, u"Inverter (UPS) configured?"_s}, uR"~(pmset -g ups 2>/dev/null || echo 'Aucun onduleur (UPS) configuré')~"_s},
                    {{u"Programmes énergie actifs"_s, u"Active energy programs"_s}, uR"~(pmset -g sched 2>/dev/null || echo 'Aucun programme configuré')~"_s},
                },
        },
    };
    return buildActions(ActionCategory::power, rows);
}

}  // namespace velmoras
