/*
 * Assembles the Bluetooth troubleshooting category from checks and questions, the repairs that
 * answer them, and a map from one problem key to others. The parts are tied together by key text
 * such as bluetooth.powered_on: a step raises a key, a repair lists the keys it addresses and a
 * fallback leads from key to key. The scripts that enable Bluetooth and restart bluetoothd serve
 * both the automatic fixes of the first two steps and the matching repairs, which pass different
 * exit codes.
 */
#include "Velmoras/troubleshoot/engine/CatalogBuilding.h"
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

using namespace building;

namespace {

// Success rests on the power state read back one second after the write and the HUP signal, not on
// the status of the write itself. A value that cannot be read becomes 0 through "|| echo 0" and so
// counts as off.
QString enableBluetoothScript(int failureCode) {
    // The number lands right after "exit ", so 21 gives "exit 21; fi" and the trailing space in
    // the literal must stay. The raw literal stops at the first closing parenthesis followed by a
    // double quote, so the script must not contain that pair.
    return uR"(sudo defaults write /Library/Preferences/com.apple.Bluetooth ControllerPowerState -int 1; sudo pkill -HUP bluetoothd 2>/dev/null || true; sleep 1; PWR=$(defaults read /Library/Preferences/com.apple.Bluetooth ControllerPowerState 2>/dev/null || echo 0); if [ "$PWR" = "1" ]; then echo 'BT_STATE=ON'; else echo 'BT_STATE=OFF'; exit )"_s +
           QString::number(failureCode) + u"; fi"_s;
}

// Tries HUP first and a plain pkill only if that fails, for instance because no process matches.
// The result is decided a second later by pgrep -x, which wants the exact process name.
QString restartDaemonScript(int failureCode) {
    // The braces group the echo and the exit so that both run only when the check fails; without
    // them the exit would follow a successful check too. With 22 the tail reads "exit 22; }", and
    // the shell needs that semicolon before the brace.
    return u"sudo pkill -HUP bluetoothd 2>/dev/null || sudo pkill bluetoothd 2>/dev/null || true; sleep 1; pgrep -x bluetoothd >/dev/null && echo 'RUNNING' || { echo 'NOT_RUNNING'; exit "_s +
           QString::number(failureCode) + u"; }"_s;
}

}  // namespace

// Keys are compared as plain text, so renaming one means changing it in the steps, the prompt
// answers, the repairs and the fallbacks together. validate() reports a key left uncovered unless
// it is exempt.
DiagnosticCategory makeBluetoothCategory() {
    // The power check goes by system_profiler when it says On or Off and reads
    // ControllerPowerState only otherwise, so an answer of On leaves BT_CTRL_PWR=UNKNOWN. In the
    // issue question each answer names the key to raise, except "other", which resolves. In the
    // yes/no questions a No stands for the step's own key, for example
    // bluetooth.pairing_mode_user. The question commands just echo a fixed label; the information
    // comes from the answer. The paired-device probe greps both English and French labels, and its
    // number counts matching lines.
    QList<DiagnosticStep> steps{
        probeWithFix(
            u"Vérification du module Bluetooth"_s, u"Checking Bluetooth module"_s,
            uR"(SP_STATE=$(system_profiler SPBluetoothDataType 2>/dev/null | awk -F': ' '/State:/{print $2; exit}'); PWR=UNKNOWN; if [ "$SP_STATE" = "On" ]; then echo 'BT_STATE=ON'; elif [ "$SP_STATE" = "Off" ]; then echo 'BT_STATE=OFF'; else PWR=$(defaults read /Library/Preferences/com.apple.Bluetooth ControllerPowerState 2>/dev/null || echo UNKNOWN); if [ "$PWR" = "1" ]; then echo 'BT_STATE=ON'; elif [ "$PWR" = "0" ]; then echo 'BT_STATE=OFF'; else echo 'BT_STATE=UNKNOWN'; fi; fi; echo "BT_SP_STATE=${SP_STATE:-UNKNOWN}"; echo "BT_CTRL_PWR=${PWR:-UNKNOWN}"; pgrep -x bluetoothd >/dev/null && echo 'BT_DAEMON=RUNNING' || echo 'BT_DAEMON=NOT_RUNNING')"_s,
            u"bluetooth.powered_on"_s,
            AutoFix(enableBluetoothScript(21), true, u"Activation du Bluetooth"_s, u"Enable Bluetooth"_s)),
        probeWithFix(
            u"Vérification du service Bluetooth"_s, u"Checking Bluetooth service"_s,
            uR"(PID=$(pgrep -x bluetoothd 2>/dev/null | head -n 1); if [ -n "$PID" ]; then echo 'RUNNING'; else echo 'NOT_RUNNING'; fi; echo "BT_DAEMON_PID=${PID:-NONE}")"_s,
            u"bluetooth.daemon_running"_s,
            AutoFix(restartDaemonScript(22), true, u"Relance du service Bluetooth"_s, u"Restart Bluetooth service"_s)),
        question(u"Tout semble opérationnel côté Bluetooth"_s, u"Bluetooth seems operational"_s,
                 u"echo 'USER_BLUETOOTH_ISSUE_TYPE'"_s, u"bluetooth.issue_type_user"_s,
                 choices(u"Quelle est votre problématique ?"_s, u"What issue are you experiencing?"_s,
                         {
                             choice(u"device_not_found"_s, u"Je ne vois pas l'appareil"_s, u"I can't see the device"_s,
                                    Outcome::problemKey(u"bluetooth.device_visible_user"_s)),
                             choice(u"pairing_issue"_s, u"Problème d'appairage"_s, u"Pairing issue"_s,
                                    Outcome::problemKey(u"bluetooth.pairing_mode_user"_s)),
                             choice(u"paired_not_connecting"_s, u"Déjà appairé mais ne se connecte plus"_s,
                                    u"Already paired but no longer connects"_s,
                                    Outcome::problemKey(u"bluetooth.user_paired_not_connecting"_s)),
                             choice(u"bluetooth_off"_s, u"Le Bluetooth semble désactivé"_s, u"Bluetooth seems disabled"_s,
                                    Outcome::problemKey(u"bluetooth.user_reports_disabled"_s)),
                             choice(u"unstable"_s, u"Connexion instable / coupures"_s, u"Unstable connection / dropouts"_s,
                                    Outcome::problemKey(u"bluetooth.user_unstable_connection"_s)),
                             choice(u"other"_s, u"Autre / je ne sais pas"_s, u"Other / not sure"_s, Outcome::resolved()),
                         })),
        question(u"Mode appairage de l'appareil"_s, u"Device pairing mode question"_s, u"echo 'USER_BT_PAIRING_MODE'"_s,
                 u"bluetooth.pairing_mode_user"_s,
                 yesNo(u"L'appareil est-il en mode appairage et bien visible ?"_s, u"Is the device in pairing mode and visible?"_s,
                       Outcome::continueFlow(), Outcome::problem())),
        question(u"Question visibilité appareil"_s, u"Device visibility question"_s, u"echo 'USER_BT_DEVICE_VISIBLE'"_s,
                 u"bluetooth.device_visible_user"_s,
                 yesNo(u"Voyez-vous l'appareil dans Réglages > Bluetooth ?"_s, u"Do you see the device in Settings > Bluetooth?"_s,
                       Outcome::continueFlow(), Outcome::problem())),
        probe(u"Vérification de la visibilité du Mac"_s, u"Checking Mac discoverability"_s,
              uR"(RAW=$(defaults read /Library/Preferences/com.apple.Bluetooth DiscoverableState 2>/dev/null || echo UNKNOWN); case "$RAW" in 1|true) echo 'BT_DISCOVERABLE=ON' ;; 0|false) echo 'BT_DISCOVERABLE=OFF' ;; *) echo 'BT_DISCOVERABLE=UNKNOWN' ;; esac; echo "BT_DISCOVERABLE_RAW=$RAW")"_s,
              u"bluetooth.discoverable_state"_s),
        probe(u"Détection des appareils jumelés"_s, u"Detecting paired devices"_s,
              uR"(OUT=$(system_profiler SPBluetoothDataType 2>/dev/null || true); C=$(printf '%s\n' "$OUT" | grep -ciE 'Address:|Adresse:|Connected: Yes|Connecté: Oui|Paired: Yes|Jumelé: Oui'); if [ "${C:-0}" -gt 0 ]; then echo "BT_DEVICES=YES:$C"; else echo 'BT_DEVICES=NO:0'; fi; printf '%s\n' "$OUT" | head -n 20)"_s,
              u"bluetooth.has_devices"_s),
    };
    // Exit codes 31 to 33 differ from the 21 and 22 of the automatic fixes, so the number tells
    // which path failed. The reset calls the constructor directly because repair() has no
    // parameters for the warning texts. Its script deletes the preferences before writing the
    // power state; the reverse order would erase that value again. isCovered skips aggressive
    // repairs, so each key listed by the reset is also addressed by a milder repair above it. The
    // dialogs end in "|| true" so that a failing osascript does not fail the step.
    QList<DiagnosticRepair> repairs{
        repair(u"Activer le Bluetooth"_s, u"Enable Bluetooth"_s, u"Tente d'activer Bluetooth et relance le daemon."_s,
               u"Attempt to enable Bluetooth and restart the daemon."_s, ActionRisk::safe,
               {adminStep(u"Enable Bluetooth"_s, enableBluetoothScript(31))}, {u"bluetooth.powered_on"_s}),
        repair(u"Ouvrir les réglages Bluetooth"_s, u"Open Bluetooth settings"_s,
               u"Ouvre le panneau Bluetooth. Laissez la fenêtre ouverte et attendez d'y voir votre appareil en mode appairage, puis lancez la connexion."_s,
               u"Open Bluetooth settings. Keep the panel open and wait for your device in pairing mode to appear, then start pairing."_s,
               ActionRisk::safe,
               {userStep(u"Open Bluetooth settings"_s, u"open 'x-apple.systempreferences:com.apple.BluetoothSettings'"_s),
                userStep(u"Show pairing guidance"_s,
                         uR"(osascript -e 'display dialog "Laissez le panneau Bluetooth ouvert. Mettez l'\''appareil en mode appairage et attendez qu'\''il apparaisse dans la liste, puis cliquez sur Connecter." buttons {"OK"} default button "OK" with icon note' >/dev/null 2>&1 || true)"_s)},
               {u"bluetooth.pairing_mode_user"_s, u"bluetooth.device_visible_user"_s, u"bluetooth.discoverable_state"_s}),
        repair(u"Redémarrer le service Bluetooth"_s, u"Restart Bluetooth service"_s,
               u"Relance le service Bluetooth sans perdre les appairages"_s,
               u"Restart Bluetooth service without losing pairings"_s, ActionRisk::advanced,
               {adminStep(u"Restart bluetoothd"_s, restartDaemonScript(32))},
               {u"bluetooth.daemon_running"_s, u"bluetooth.user_paired_not_connecting"_s,
                u"bluetooth.user_unstable_connection"_s, u"bluetooth.user_reports_disabled"_s,
                u"bluetooth.pairing_mode_user"_s, u"bluetooth.device_visible_user"_s, u"bluetooth.discoverable_state"_s}),
        DiagnosticRepair(
            u"Réinitialiser le module Bluetooth"_s, u"Reset Bluetooth module"_s,
            u"Supprime la configuration Bluetooth — tous les appareils devront être ré-appairés"_s,
            u"Delete Bluetooth configuration — all devices need re-pairing"_s, ActionRisk::aggressive,
            {adminStep(u"Reset Bluetooth config"_s,
                       uR"(sudo defaults delete /Library/Preferences/com.apple.Bluetooth 2>/dev/null || true; rm -f ~/Library/Preferences/ByHost/com.apple.Bluetooth.*.plist 2>/dev/null || true; sudo defaults write /Library/Preferences/com.apple.Bluetooth ControllerPowerState -int 1; sudo pkill bluetoothd 2>/dev/null || true; sleep 1; sudo pkill -HUP bluetoothd 2>/dev/null || true; sleep 1; if pgrep -x bluetoothd >/dev/null; then echo 'BT_RESET_OK'; else echo 'BT_RESET_KO'; exit 33; fi)"_s),
             userStep(u"Invite restart"_s,
                      uR"(osascript -e 'display dialog "Le module Bluetooth a été réinitialisé. Redémarrez votre Mac pour finaliser." buttons {"OK"} default button "OK" with icon caution' >/dev/null 2>&1 || true)"_s)},
            {u"bluetooth.daemon_running"_s, u"bluetooth.powered_on"_s, u"bluetooth.device_visible_user"_s,
             u"bluetooth.pairing_mode_user"_s, u"bluetooth.user_paired_not_connecting"_s,
             u"bluetooth.user_unstable_connection"_s, u"bluetooth.user_reports_disabled"_s, u"bluetooth.discoverable_state"_s},
            u"Tous les appareils Bluetooth devront être ré-appairés."_s,
            u"All Bluetooth devices will need to be re-paired. A restart is recommended."_s),
    };
    // Followed from key to key, every chain ends at bluetooth.user_unstable_connection, which has
    // no entry of its own: bluetooth.powered_on leads to bluetooth.daemon_running and from there
    // to that end. New entries should keep the map free of loops. Targets are validated like
    // sources, so a new target needs a repair or fix as well.
    QMap<QString, QStringList> fallbacks{
        {u"bluetooth.powered_on"_s, {u"bluetooth.daemon_running"_s}},
        {u"bluetooth.pairing_mode_user"_s, {u"bluetooth.device_visible_user"_s, u"bluetooth.user_unstable_connection"_s}},
        {u"bluetooth.device_visible_user"_s, {u"bluetooth.discoverable_state"_s, u"bluetooth.user_unstable_connection"_s}},
        {u"bluetooth.discoverable_state"_s, {u"bluetooth.user_unstable_connection"_s}},
        {u"bluetooth.daemon_running"_s, {u"bluetooth.user_unstable_connection"_s}},
        {u"bluetooth.user_paired_not_connecting"_s, {u"bluetooth.user_unstable_connection"_s}},
        {u"bluetooth.user_reports_disabled"_s, {u"bluetooth.user_unstable_connection"_s}},
    };
    // The id "bluetooth" is also what the Linux catalogue passes to linuxLinesFor, so a rename
    // reaches that lookup. The containers are moved from here and must not be read afterwards.
    return DiagnosticCategory(u"bluetooth"_s, u"antenna.radiowaves.left.and.right"_s, AccentColor::system(SystemColor::blue),
                              u"Bluetooth"_s, u"Bluetooth"_s, u"Appareils BT, connexion, jumelage"_s,
                              u"BT devices, connection, pairing"_s, std::move(steps), std::move(repairs), {},
                              std::move(fallbacks));
}

}  // namespace velmoras::troubleshoot
