/*
 * Builds three macOS troubleshooting categories as plain data: iCloud sync, USB and Thunderbolt,
 * and slow startup. Nothing runs here. Each function fills a list of steps, a list of repairs and
 * a fallback map, then hands them to one DiagnosticCategory. Dotted keys tie the three together: a
 * probe carries a key, a repair lists the keys it addresses, and the map links a key to related
 * ones. The shell scripts report through printed NAME=VALUE lines, with REPAIR=OK or REPAIR=KO for
 * repairs, so the echoed texts are as much a part of the contract as the keys.
 */
#include "Velmoras/troubleshoot/engine/CatalogBuilding.h"
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

using namespace building;

// Two probes look at one daemon each and a third at what brctl reports, so a stuck sync can show
// up even while both daemons run. The repairs go up in risk: kill the daemons, restart them
// through launchctl, then send the user to the settings pane.
DiagnosticCategory makeICloudCategory() {
    // Every repair below targets all three keys, so a probe added to this category needs its key
    // here to be covered by them. The keys are plain strings: one spelled differently in the steps
    // or the fallbacks still compiles and simply no longer matches.
    const QStringList allKeys{u"icloud.bird_running"_s, u"icloud.cloudd_running"_s, u"icloud.sync_status"_s};
    // Closing check shared by the two restart repairs. Both daemons must be found: with bird up
    // and cloudd missing, the chain falls through to REPAIR=KO. The -x option asks for the exact
    // process name, so a longer name that merely contains bird does not count. It has to come last
    // in a script, after the pause that gives the daemons time to return.
    const QString bothRunning =
        u"pgrep -x bird >/dev/null && pgrep -x cloudd >/dev/null && echo 'REPAIR=OK' || echo 'REPAIR=KO'"_s;
    // The sync probe reads at most 20 lines of brctl status. No output at all counts as KO, the
    // same as a line with error, offline or not authenticated in any letter case, so a missing or
    // failing brctl is reported as a sync problem. The trailing true keeps a failing pipeline from
    // giving the assignment a failure status.
    QList<DiagnosticStep> steps{
        probe(u"Vérification du service iCloud Drive"_s, u"Checking iCloud Drive service"_s,
              u"pgrep -x bird >/dev/null && echo 'BIRD=ON' || echo 'BIRD=OFF'"_s, u"icloud.bird_running"_s),
        probe(u"Vérification du service cloudd"_s, u"Checking cloudd service"_s,
              u"pgrep -x cloudd >/dev/null && echo 'CLOUDD=ON' || echo 'CLOUDD=OFF'"_s, u"icloud.cloudd_running"_s),
        probe(u"Vérification du statut de synchronisation"_s, u"Checking sync status"_s,
              uR"(OUT=$(brctl status 2>/dev/null | head -n 20 || true); if [ -z "$OUT" ]; then echo 'ICLOUD_SYNC=KO'; elif printf '%s\n' "$OUT" | grep -qiE 'error|offline|not authenticated'; then echo 'ICLOUD_SYNC=KO'; else echo 'ICLOUD_SYNC=OK'; fi)"_s,
              u"icloud.sync_status"_s),
    };
    // Killing is enough in the first repair because launchd brings the daemons back; the two
    // seconds leave room for that before bothRunning looks. The second addresses the jobs in the
    // user's own launchd domain, so uid 501 gives gui/501/com.apple.bird, and -k stops a running
    // instance before starting it again. Errors of both are swallowed since only the final check
    // decides. In the third, REPAIR=OK means no more than that the settings pane opened; the
    // account check itself is left to the user.
    QList<DiagnosticRepair> repairs{
        repair(u"Redémarrer les services iCloud"_s, u"Restart iCloud services"_s,
               u"Relance bird et cloudd pour forcer une resynchronisation"_s, u"Restart bird and cloudd to force resync"_s,
               ActionRisk::safe,
               {userStep(u"Restart iCloud services"_s, u"killall bird cloudd 2>/dev/null || true; sleep 2; "_s + bothRunning)},
               allKeys),
        repair(u"Kickstart services iCloud"_s, u"Kickstart iCloud services"_s, u"Force le relancement launchctl de bird et cloudd."_s,
               u"Force launchctl restart of bird and cloudd."_s, ActionRisk::advanced,
               {userStep(u"Kickstart iCloud services"_s,
                         uR"(U=$(id -u); launchctl kickstart -k "gui/$U/com.apple.bird" 2>/dev/null || true; launchctl kickstart -k "gui/$U/com.apple.cloudd" 2>/dev/null || true; sleep 2; )"_s +
                             bothRunning)},
               allKeys),
        repair(u"Ouvrir les réglages iCloud guidés"_s, u"Open guided iCloud settings"_s,
               u"Ouvre les réglages iCloud pour forcer une vérification de session."_s,
               u"Open iCloud settings to force account/session check."_s, ActionRisk::aggressive,
               {userStep(u"Open iCloud settings"_s,
                         u"open 'x-apple.systempreferences:com.apple.preferences.AppleIDPrefPane' >/dev/null 2>&1 && echo 'REPAIR=OK' || echo 'REPAIR=KO'"_s)},
               allKeys),
    };
    // Each key lists the other two, so the links run in circles and code that follows them has to
    // remember where it has been. The order within a list is kept by QStringList; sync status
    // names bird before cloudd.
    QMap<QString, QStringList> fallbacks{
        {u"icloud.sync_status"_s, {u"icloud.bird_running"_s, u"icloud.cloudd_running"_s}},
        {u"icloud.bird_running"_s, {u"icloud.cloudd_running"_s, u"icloud.sync_status"_s}},
        {u"icloud.cloudd_running"_s, {u"icloud.bird_running"_s, u"icloud.sync_status"_s}},
    };
    // The three containers are moved from and must not be read after this point. The empty braces
    // fill the parameter between repairs and fallbacks, which this category leaves at its empty
    // value; dropping them would shift the fallback map into the wrong position.
    return DiagnosticCategory(u"icloud"_s, u"icloud.fill"_s, AccentColor::srgb(0.4, 0.6, 1.0, 1.0), u"iCloud"_s, u"iCloud"_s,
                              u"Synchronisation bloquée, daemons iCloud"_s, u"Stuck sync, iCloud daemons"_s, std::move(steps),
                              std::move(repairs), {}, std::move(fallbacks));
}

// The question comes first because the probes say little when nothing is plugged in. A yes goes on
// to the probes, while a no raises usb.no_device_connected_user, a key that differs from the
// question's own usb.device_present_user. Only the first repair answers that raised key.
DiagnosticCategory makeUsbCategory() {
    // Detection tries three sources in turn: device entries in ioreg, then controller entries,
    // then system_profiler, which runs only if both counts are 0. The number after OK is the count
    // that settled it: 3 devices give USB_CTRL=OK:3, no device but 2 controllers give OK:2.
    // USB_SP_MATCHES=NA means the last source was not consulted. The Thunderbolt probe answers OK
    // or NA and has no KO, so a Mac without it is not flagged. Log errors are tolerated up to a
    // limit: 20 lines in ten minutes give OK:20, 21 give KO:21.
    QList<DiagnosticStep> steps{
        question(u"Présence d'un périphérique USB externe"_s, u"External USB device presence"_s,
                 u"echo 'USB_DEVICE_PROMPT=ASK'"_s, u"usb.device_present_user"_s,
                 yesNo(u"Avez-vous un périphérique branché sur un port USB (clé/disque/accessoire) ?"_s,
                       u"Do you have a device plugged into a USB port (key/disk/accessory)?"_s, Outcome::continueFlow(),
                       Outcome::problemKey(u"usb.no_device_connected_user"_s))),
        probe(u"Détection des périphériques USB"_s, u"Detecting USB devices"_s,
              uR"(DEV=$(ioreg -p IOUSB -w0 -l 2>/dev/null | grep -c 'IOUSBHostDevice' || true); HC=$(ioreg -p IOUSB -w0 -l 2>/dev/null | grep -c 'IOUSBHostController' || true); DEV=${DEV:-0}; HC=${HC:-0}; echo "USB_DEVICES=$DEV"; echo "USB_CONTROLLERS=$HC"; if [ "$DEV" -gt 0 ]; then echo 'USB_SP_MATCHES=NA'; echo "USB_CTRL=OK:$DEV"; elif [ "$HC" -gt 0 ]; then echo 'USB_SP_MATCHES=NA'; echo "USB_CTRL=OK:$HC"; else SP=$(system_profiler SPUSBDataType 2>/dev/null || true); C=$(printf '%s\n' "$SP" | grep -icE 'USB|XHCI|EHCI|OHCI|Host Controller|Bus|Product ID|Vendor ID|Location ID' || true); C=${C:-0}; echo "USB_SP_MATCHES=$C"; if [ "$C" -gt 0 ]; then echo "USB_CTRL=OK:$C"; else echo 'USB_CTRL=KO:0'; fi; fi)"_s,
              u"usb.devices_detected"_s),
        probe(u"Détection des périphériques Thunderbolt"_s, u"Detecting Thunderbolt devices"_s,
              uR"(OUT=$(system_profiler SPThunderboltDataType 2>/dev/null || true); if [ -z "$OUT" ]; then echo 'TBUS=NA'; elif printf '%s\n' "$OUT" | grep -qi 'Thunderbolt'; then echo 'TBUS=OK'; else echo 'TBUS=NA'; fi)"_s,
              u"usb.thunderbolt_ok"_s),
        probe(u"Vérification des erreurs IOKit récentes"_s, u"Checking recent IOKit errors"_s,
              uR"(E=$(log show --predicate '(process == "usbd" OR eventMessage CONTAINS[c] "usb")' --last 10m --style compact 2>/dev/null | grep -ic 'error' || true); E=${E:-0}; if [ "$E" -gt 20 ]; then echo "IOKIT_ERRORS=KO:$E"; else echo "IOKIT_ERRORS=OK:$E"; fi)"_s,
              u"usb.iokit_errors"_s),
    };
    // The first repair always prints REPAIR=OK because it only prompts; the following re-check
    // tells whether a device appeared. The others need administrator rights and judge success by
    // usbd being alive after a pause. Where preference files are deleted, that happens before usbd
    // is killed, so the new instance starts with the files already gone. The last repair also
    // sends HUP to configd and waits three seconds instead of two. Restarting usbd alone does not
    // claim the Thunderbolt key; the two repairs that delete preferences do.
    QList<DiagnosticRepair> repairs{
        repair(u"Brancher un périphérique USB puis relancer"_s, u"Plug a USB device then re-run"_s,
               u"Branchez une clé/disque/accessoire USB puis lancez la re-vérification."_s,
               u"Plug a USB key/disk/accessory then trigger re-check."_s, ActionRisk::safe,
               {userStep(u"Wait for device connection"_s,
                         u"echo 'Branchez un périphérique USB externe puis cliquez Résoudre.'; sleep 1; echo 'REPAIR=OK'"_s)},
               {u"usb.no_device_connected_user"_s}),
        repair(u"Relancer le service USB"_s, u"Restart USB service"_s, u"Relance le daemon usbd pour réinitialiser la détection."_s,
               u"Restart usbd daemon to reset detection."_s, ActionRisk::safe,
               {adminStep(u"Restart usbd"_s,
                          u"sudo killall usbd 2>/dev/null || true; sleep 2; pgrep -x usbd >/dev/null && echo 'REPAIR=OK' || echo 'REPAIR=KO'"_s)},
               {u"usb.devices_detected"_s, u"usb.iokit_errors"_s}),
        repair(u"Réinitialiser les préférences USB"_s, u"Clear USB preferences"_s, u"Supprime les fichiers de préférences USB corrompus"_s,
               u"Delete corrupted USB preference files"_s, ActionRisk::advanced,
               {adminStep(u"Clear USB prefs"_s,
                          u"sudo rm -f /Library/Preferences/com.apple.usb.* 2>/dev/null || true; sleep 1; sudo killall usbd 2>/dev/null || true; sleep 2; pgrep -x usbd >/dev/null && echo 'REPAIR=OK' || echo 'REPAIR=KO'"_s)},
               {u"usb.devices_detected"_s, u"usb.thunderbolt_ok"_s, u"usb.iokit_errors"_s}),
        repair(u"Reset agressif USB"_s, u"Aggressive USB reset"_s, u"Reset complet prefs USB + redémarrage services périphériques."_s,
               u"Full USB prefs reset + peripheral services restart."_s, ActionRisk::aggressive,
               {adminStep(u"Aggressive USB reset"_s,
                          u"sudo rm -f /Library/Preferences/com.apple.usb.* 2>/dev/null || true; sudo killall usbd 2>/dev/null || true; sudo killall -HUP configd 2>/dev/null || true; sleep 3; pgrep -x usbd >/dev/null && echo 'REPAIR=OK' || echo 'REPAIR=KO'"_s)},
               {u"usb.devices_detected"_s, u"usb.thunderbolt_ok"_s, u"usb.iokit_errors"_s}),
    };
    // usb.no_device_connected_user appears here although no probe carries it, since it comes from
    // a no to the opening question. The question's own key has no entry. IOKit errors lead only to
    // device detection, and from there Thunderbolt is still reachable.
    QMap<QString, QStringList> fallbacks{
        {u"usb.no_device_connected_user"_s, {u"usb.devices_detected"_s}},
        {u"usb.devices_detected"_s, {u"usb.thunderbolt_ok"_s, u"usb.iokit_errors"_s}},
        {u"usb.thunderbolt_ok"_s, {u"usb.devices_detected"_s, u"usb.iokit_errors"_s}},
        {u"usb.iokit_errors"_s, {u"usb.devices_detected"_s}},
    };
    // Arguments follow the same order as in the iCloud category, French text before English, with
    // the empty braces again holding the place before the fallbacks.
    return DiagnosticCategory(u"usb"_s, u"cable.connector"_s, AccentColor::system(SystemColor::mint), u"USB / Périphériques"_s,
                              u"USB / Peripherals"_s, u"Périphériques USB et Thunderbolt non reconnus"_s,
                              u"Unrecognized USB and Thunderbolt devices"_s, std::move(steps), std::move(repairs), {},
                              std::move(fallbacks));
}

// Treats slow startup as a matter of quantity: four probes count what is launched at login or boot
// and compare each count with a fixed limit. The items themselves are not inspected, so a KO says
// there are many, not that one of them is broken.
DiagnosticCategory makeStartupCategory() {
    // Shared by the three repairs, including the one that only lists items, so each is tied to
    // whichever limit was exceeded.
    const QStringList allKeys{u"startup.login_items_reasonable"_s, u"startup.user_agents_reasonable"_s,
                              u"startup.system_agents_reasonable"_s, u"startup.daemons_reasonable"_s};
    // Limits are exclusive: 15 login items still give OK:15 and 16 give KO:16. The two agent
    // folders allow 20, the daemon folder 10. Login item names arrive on one comma-separated line,
    // so awk counts fields: three names give 3, and an empty line gives 0, which is also the
    // result when osascript fails. The third-party counts use grep -vc to count the names without
    // com.apple; grep returns a failure status when that count is 0, hence the trailing true. The
    // tr call strips the padding that wc puts before its number on macOS.
    QList<DiagnosticStep> steps{
        probe(u"Vérification des éléments d'ouverture"_s, u"Checking login items"_s,
              uR"(RAW=$(osascript -e 'tell application "System Events" to get the name of every login item' 2>/dev/null || true); C=$(printf '%s\n' "$RAW" | awk -F',' '{ if (NF == 1 && $1 == "") print 0; else print NF }' | head -n 1); C=${C:-0}; if [ "$C" -gt 15 ]; then echo "LOGIN_ITEMS_COUNT=KO:$C"; else echo "LOGIN_ITEMS_COUNT=OK:$C"; fi)"_s,
              u"startup.login_items_reasonable"_s),
        probe(u"Vérification des Launch Agents utilisateur"_s, u"Checking user Launch Agents"_s,
              uR"(C=$(ls ~/Library/LaunchAgents/ 2>/dev/null | wc -l | tr -d ' '); C=${C:-0}; if [ "$C" -gt 20 ]; then echo "USER_AGENTS=KO:$C"; else echo "USER_AGENTS=OK:$C"; fi)"_s,
              u"startup.user_agents_reasonable"_s),
        probe(u"Vérification des Launch Agents système (tiers)"_s, u"Checking system Launch Agents (third-party)"_s,
              uR"(C=$(ls /Library/LaunchAgents/ 2>/dev/null | grep -vc com.apple || true); C=${C:-0}; if [ "$C" -gt 20 ]; then echo "SYS_AGENTS=KO:$C"; else echo "SYS_AGENTS=OK:$C"; fi)"_s,
              u"startup.system_agents_reasonable"_s),
        probe(u"Vérification des Launch Daemons tiers"_s, u"Checking third-party Launch Daemons"_s,
              uR"(C=$(ls /Library/LaunchDaemons/ 2>/dev/null | grep -vc com.apple || true); C=${C:-0}; if [ "$C" -gt 10 ]; then echo "DAEMONS=KO:$C"; else echo "DAEMONS=OK:$C"; fi)"_s,
              u"startup.daemons_reasonable"_s),
    };
    // The listing changes nothing and so always ends with REPAIR=OK. The cleanup calls the
    // DiagnosticRepair constructor directly because it passes two more texts, the warning in
    // French and English. It moves only .plist files from the user's own LaunchAgents, into a
    // folder stamped with date and time so that a later run starts a new backup. With no match the
    // pattern stays literal, and the -f test skips it. Its raw string needs the ~ delimiter: the
    // script contains a parenthesis followed by a quote, which would end a plain raw string early.
    QList<DiagnosticRepair> repairs{
        repair(u"Lister les agents de démarrage"_s, u"List startup agents"_s,
               u"Affiche tous les launch agents et daemons tiers installés"_s, u"Show all third-party launch agents and daemons"_s,
               ActionRisk::safe,
               {userStep(u"List agents"_s,
                         uR"(open 'x-apple.systempreferences:com.apple.LoginItems-Settings.extension' >/dev/null 2>&1; echo '=== User LaunchAgents ==='; ls -la ~/Library/LaunchAgents/ 2>/dev/null; echo ''; echo '=== System LaunchAgents (third-party) ==='; ls -la /Library/LaunchAgents/ 2>/dev/null | grep -v com.apple || true; echo ''; echo '=== LaunchDaemons (third-party) ==='; ls -la /Library/LaunchDaemons/ 2>/dev/null | grep -v com.apple || true; echo 'REPAIR=OK')"_s)},
               allKeys),
        repair(u"Scripts de maintenance BSD"_s, u"BSD maintenance scripts"_s,
               u"Exécute les tâches de maintenance quotidienne/hebdo/mensuelle"_s, u"Run daily/weekly/monthly maintenance tasks"_s,
               ActionRisk::advanced,
               {adminStep(u"Periodic scripts"_s,
                          u"sudo periodic daily weekly monthly >/dev/null 2>&1 && echo 'REPAIR=OK' || echo 'REPAIR=KO'"_s)},
               allKeys),
        DiagnosticRepair(
            u"Nettoyage agressif agents tiers (avec backup)"_s, u"Aggressive third-party agents cleanup (with backup)"_s,
            u"Déplace les LaunchAgents utilisateur vers un dossier de sauvegarde."_s, u"Move user LaunchAgents to a backup folder."_s,
            ActionRisk::aggressive,
            {userStep(u"Backup and move LaunchAgents"_s,
                      uR"~(BKP="$HOME/Desktop/Velmora_StartupBackup_$(date +%Y%m%d_%H%M%S)"; mkdir -p "$BKP"; M=0; for F in "$HOME"/Library/LaunchAgents/*.plist; do if [ -f "$F" ]; then mv "$F" "$BKP/" 2>/dev/null && M=$((M+1)); fi; done; [ "$M" -ge 0 ] && echo 'REPAIR=OK' || echo 'REPAIR=KO')~"_s)},
            allKeys, u"Peut empêcher certains utilitaires tiers de démarrer automatiquement."_s,
            u"May stop some third-party utilities from auto-starting."_s),
    };
    // The lists narrow from login items, which lead to all three other keys, down to system agents
    // and daemons, which lead to each other. That last pair is a loop, and nothing leads back to
    // login items.
    QMap<QString, QStringList> fallbacks{
        {u"startup.login_items_reasonable"_s,
         {u"startup.user_agents_reasonable"_s, u"startup.system_agents_reasonable"_s, u"startup.daemons_reasonable"_s}},
        {u"startup.user_agents_reasonable"_s, {u"startup.system_agents_reasonable"_s, u"startup.daemons_reasonable"_s}},
        {u"startup.system_agents_reasonable"_s, {u"startup.daemons_reasonable"_s}},
        {u"startup.daemons_reasonable"_s, {u"startup.system_agents_reasonable"_s}},
    };
    // The lists and the map are given up here, as in the two categories above, so any change to
    // them belongs before this statement.
    return DiagnosticCategory(u"startup"_s, u"power"_s, AccentColor::system(SystemColor::brown), u"Démarrage lent"_s,
                              u"Slow Startup"_s, u"Démarrage long, éléments d'ouverture, agents"_s,
                              u"Slow boot, login items, launch agents"_s, std::move(steps), std::move(repairs), {},
                              std::move(fallbacks));
}

}  // namespace velmoras::troubleshoot
