/*
 * Gives the Linux shell lines for audio, network and Bluetooth, again as probes followed by
 * repairs, matched by position. The scripts are glued together from shared fragments, and the
 * order of gluing matters. Guards come first and end the script with NOT_CHECKED_HERE when the
 * service they ask for does not answer; waiting loops end it with status 0 as soon as the goal is
 * reached, so whatever follows them is the failure path. Some fragments stop in the middle of a
 * statement, and the caller supplies the exit code and the closing word. Thus a probe's fix and
 * the matching repair can share a script yet fail with different codes.
 */
#include "Velmoras/troubleshoot/engine/LinuxCatalog.h"

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

using namespace linuxlines;

namespace {

// PipeWire or PulseAudio answers (pactl speaks to both).
const QString soundServerUp = u"pactl info >/dev/null 2>&1 || { echo 'NOT_CHECKED_HERE'; exit 0; }; "_s;
// Prints PLAYED only if paplay ends with status 0. With no sound server or no such sound file,
// there is no output at all.
const QString soundTest = u"paplay /usr/share/sounds/freedesktop/stereo/bell.oga 2>/dev/null && echo 'PLAYED'"_s;
// A bare condition without a closing semicolon, so callers can put it inside an if or continue it
// with &&. The shell gives && and || equal rank and reads from the left, so in "a || b && echo
// RUNNING || echo NOT_RUNNING" either daemon is enough to print RUNNING.
const QString soundDaemonUp = u"pgrep -x pipewire >/dev/null || pgrep -x pulseaudio >/dev/null"_s;
// Restarts the user's sound server: PipeWire's units, else PulseAudio where it is installed.
const QString restartSound =
    uR"~(if systemctl --user cat pipewire.service >/dev/null 2>&1; then systemctl --user restart pipewire pipewire-pulse wireplumber 2>/dev/null; elif command -v pulseaudio >/dev/null; then pulseaudio -k 2>/dev/null; pulseaudio --start 2>/dev/null; fi; sleep 2; )~"_s;
// The trailing space matters, as callers append the panel name directly. With -f, setsid puts the
// window in a process of its own and returns at once, so the step does not hang until the user
// closes it. SETTINGS_OPENED therefore tells that the launch was made, not that the panel was
// seen.
const QString openSettings = u"setsid -f gnome-control-center "_s;

}  // namespace

// The restart repairs share restartSound and differ in what they delete first: nothing, the
// WirePlumber state alone, or that state together with the PulseAudio default devices. Deletion is
// a separate step placed before the restart, so the server comes up without the old preferences.
// Each one checks soundDaemonUp only after the two-second pause at the end of restartSound;
// checking earlier could catch a server that is still starting.
LinuxCategoryLines linuxAudioLines() {
    // One probe reused in three slots, so a change to the test sound or its tool reaches all of
    // them.
    const LinuxProbe sound = probe(soundTest, {u"paplay"_s});
    // LC_ALL=C keeps pactl's answers in English, which the parsing relies on: "Mute: yes" yields
    // yes and then MUTED=true. For the volume the first percentage found is taken, so the first
    // channel stands for all, and 30% becomes VOLUME=30. The fixes print the same marker as their
    // probe, so their output reads like a fresh measurement. The server probe needs its own guard,
    // as soundServerUp would report a stopped server as not checked; it asks instead whether
    // either server is installed.
    return {
        {
            keep(),
            sound,
            withFix(probe(soundServerUp + uR"~(M=$(LC_ALL=C pactl get-sink-mute @DEFAULT_SINK@ 2>/dev/null | awk '{print $2}'); case "$M" in yes) echo 'MUTED=true' ;; no) echo 'MUTED=false' ;; *) echo 'MUTED=unknown' ;; esac)~"_s,
                          {u"pactl"_s}),
                    u"pactl set-sink-mute @DEFAULT_SINK@ 0 && echo 'MUTED=false'"_s, false, {u"pactl"_s}),
            withFix(probe(soundServerUp + uR"~(V=$(LC_ALL=C pactl get-sink-volume @DEFAULT_SINK@ 2>/dev/null | grep -o '[0-9]*%' | head -n 1 | tr -d '%'); echo "VOLUME=$V")~"_s,
                          {u"pactl"_s}),
                    u"pactl set-sink-volume @DEFAULT_SINK@ 30% && echo 'VOLUME=30'"_s, false, {u"pactl"_s}),
            sound,
            probe(soundServerUp + u"LC_ALL=C pactl get-default-sink 2>/dev/null || echo 'Unknown output'"_s, {u"pactl"_s}),
            keep(),
            keep(),
            keep(),
            titled(withFix(probe(uR"~(command -v pipewire >/dev/null || command -v pulseaudio >/dev/null || { echo 'NOT_CHECKED_HERE'; exit 0; }; )~"_s +
                                     soundDaemonUp + u" && echo 'RUNNING' || echo 'NOT_RUNNING'"_s,
                                 {u"pgrep"_s}),
                           restartSound + soundDaemonUp + u" && echo 'RUNNING' || { echo 'NOT_RUNNING'; exit 23; }"_s, false,
                           {u"pgrep"_s, u"systemctl"_s}),
                   {u"Vérification du serveur de son (PipeWire/PulseAudio)"_s, u"Checking sound server (PipeWire/PulseAudio)"_s}),
            sound,
            probe(soundServerUp + uR"~(LC_ALL=C pactl list short sinks 2>/dev/null | head -n 20; C=$(pactl list short sinks 2>/dev/null | wc -l); if [ "${C:-0}" -gt 0 ]; then echo "Audio outputs: $C"; fi)~"_s,
                  {u"pactl"_s}),
        },
        {
            repair({userStep(u"Unmute + set volume"_s,
                             u"pactl set-sink-mute @DEFAULT_SINK@ 0 && pactl set-sink-volume @DEFAULT_SINK@ 30% && echo 'Réglages audio de base appliqués'"_s)},
                   {u"pactl"_s}),
            described(repair({userStep(u"Soft reset sound server"_s,
                                       restartSound + u"if "_s + soundDaemonUp +
                                           u"; then echo 'SOFT_RESET_OK'; exit 0; else echo 'SOFT_RESET_KO'; exit 1; fi"_s)},
                             {u"pgrep"_s, u"systemctl"_s}),
                      {u"Relance le serveur de son (PipeWire/WirePlumber ou PulseAudio) sans rien supprimer, puis vérifie qu'il est actif."_s,
                       u"Restart the sound server (PipeWire/WirePlumber or PulseAudio) without deleting anything, then verify it is active."_s},
                      Texts{u"Soft reset du serveur de son"_s, u"Soft reset sound server"_s}),
            described(repair({userStep(u"Remove audio preferences"_s,
                                       u"rm -rf ~/.local/state/wireplumber ~/.config/pulse/*-default-sink ~/.config/pulse/*-default-source 2>/dev/null || true"_s),
                              userStep(u"Hard reset sound server"_s,
                                       restartSound + u"if "_s + soundDaemonUp +
                                           u"; then echo 'HARD_RESET_OK'; exit 0; else echo 'HARD_RESET_KO'; exit 1; fi"_s)},
                             {u"pgrep"_s, u"systemctl"_s}),
                      {u"Supprime les préférences audio de l'utilisateur (état WirePlumber, périphériques par défaut) puis relance le serveur de son."_s,
                       u"Delete the user's audio preferences (WirePlumber state, default devices) and restart the sound server."_s}),
            described(repair({userStep(u"Remove audio state"_s, u"rm -rf ~/.local/state/wireplumber 2>/dev/null || true"_s),
                              userStep(u"Restart sound server"_s,
                                       restartSound + soundDaemonUp + u" && echo 'RUNNING' || { echo 'NOT_RUNNING'; exit 1; }"_s)},
                             {u"pgrep"_s, u"systemctl"_s}),
                      {u"Supprime l'état audio enregistré (WirePlumber) et relance le serveur de son"_s,
                       u"Delete the saved audio state (WirePlumber) and restart the sound server"_s}),
            described(repair({userStep(u"Restart sound server"_s,
                                       restartSound + soundDaemonUp + u" && echo 'CoreAudio reset OK' || echo 'CoreAudio reset KO'"_s)},
                             {u"pgrep"_s, u"systemctl"_s}),
                      {u"Force la relance du serveur de son de la session"_s, u"Force restart of the session's sound server"_s},
                      Texts{u"Relancer le serveur de son"_s, u"Restart sound server"_s}),
            repair({userStep(u"Open Sound settings"_s, openSettings + u"sound >/dev/null 2>&1 && echo 'SETTINGS_OPENED'"_s)},
                   {u"gnome-control-center"_s, u"setsid"_s}),
            repair({userStep(u"Open Bluetooth settings"_s, openSettings + u"bluetooth >/dev/null 2>&1 && echo 'SETTINGS_OPENED'"_s)},
                   {u"gnome-control-center"_s, u"setsid"_s}),
        },
    };
}

namespace {

// NetworkManager answers (else the line names it as what it needs).
const QString networkManagerUp =
    u"nmcli -t -f RUNNING general 2>/dev/null | grep -q '^running' || { echo 'NOT_CHECKED_HERE:NetworkManager'; exit 0; }; "_s;
// The default route's interface as IFACE (empty without one).
const QString defaultInterface =
    uR"~(IFACE=$(ip route show default 2>/dev/null | awk '{for (i = 1; i < NF; i++) if ($i == "dev") {print $(i+1); exit}}'); )~"_s;
// A command substitution meant to follow "IP=", with IFACE already set by defaultInterface. Field
// 4 holds the address with its prefix length, so cut drops an ending such as /24. Only the first
// IPv4 address is taken, and the result is empty if the interface has none.
const QString ipv4Of = uR"~($(ip -o -4 addr show dev "$IFACE" 2>/dev/null | awk '{print $4}' | cut -d/ -f1 | head -n 1))~"_s;
// Looks every 2 seconds while N is below 30, which makes 15 tries. Success ends the whole script
// with status 0, so text placed after this fragment runs only when Wi-Fi stayed off.
const QString wifiOnWait =
    uR"~(N=0; while [ "$N" -lt 30 ]; do [ "$(nmcli radio wifi 2>/dev/null)" = "enabled" ] && { echo 'WIFI_STATE=ON'; exit 0; }; sleep 2; N=$((N+2)); done; )~"_s;
// Tries 12 times, 5 seconds apart, and works out the default interface anew on each turn because
// the route may appear late or on another interface. A found route ends the script with status 0.
// Otherwise it prints NO_ROUTE and runs on into the exit code that the caller must append.
const QString routeWait =
    uR"~(N=0; while [ "$N" -lt 60 ]; do )~"_s + defaultInterface +
    uR"~(if [ -n "$IFACE" ]; then echo "IFACE=$IFACE"; exit 0; fi; sleep 5; N=$((N+5)); done; echo 'NO_ROUTE'; )~"_s;

}  // namespace

// Failures carry their own codes: 42 to 44 in the fixes attached to probes, 52 to 62 in the
// repairs, so a code points to the place that gave up. The repairs go from switching Wi-Fi on,
// through resetting the interface and renewing the lease, to deleting every saved profile, which
// is why the last one alone is wrapped in a warning. That one deletes by UUID because profile
// names may repeat or contain spaces.
LinuxCategoryLines linuxNetworkLines(const NetworkResolverSettings& resolver) {
    // Goes into the scripts as it is, both as a ping target and between single quotes for nmcli,
    // so it has to be a plain address without spaces or quotes.
    const QString& dns1 = resolver.primary;
    // Used only when setting DNS, joined to the first by a space inside one quoted value. The
    // check afterwards looks for the first address alone.
    const QString& dns2 = resolver.secondary;
    // For the lines that drive NetworkManager and also read routes or addresses. Probes that only
    // read the system ask for less, such as ip or ping alone, and so remain usable without nmcli.
    const QStringList nm{u"nmcli"_s, u"ip"_s};
    // Every fix and repair drives NetworkManager: where it does not run, they say so rather than
    // report the state the machine already had as their success.
    const QString wifiOn = networkManagerUp + u"nmcli radio wifi on 2>/dev/null; "_s + wifiOnWait + u"echo 'WIFI_STATE=OFF'; exit "_s;
    // The status of nmcli is ignored; having an IPv4 address two seconds later is what counts.
    // Code 43 means there was no default interface, 44 that no address was found. The Renew DHCP
    // repair turns these into 55 and 56 by replacing the texts "exit 43" and "exit 44", so both
    // must stay spelled exactly so. It works on a copy, since replace changes the string it is
    // called on and the fix still needs the original codes.
    const QString renewLease =
        networkManagerUp + defaultInterface +
        uR"~(if [ -z "$IFACE" ]; then echo 'IP=NONE'; exit 43; fi; nmcli device up "$IFACE" >/dev/null 2>&1; sleep 2; IP=)~"_s + ipv4Of +
        uR"~(; if [ -n "$IP" ]; then echo "IP=$IP"; else echo 'IP=NONE'; exit 44; fi)~"_s;
    // The Wi-Fi probe starts from the default route: a machine online through eth0 gives
    // NOT_WIFI:eth0, and without a route a disabled radio is told apart from NO_ROUTE. Resetting
    // the interface stores its name before disconnecting, because the default route that reveals
    // it disappears with the connection. Setting DNS also turns on ignore-auto-dns, or the servers
    // sent by DHCP would stay in use alongside the chosen ones, and brings the connection up again
    // to apply it. It then reads the active servers back instead of trusting the command.
    return {
        {
            probe(defaultInterface + uR"~(if [ -n "$IFACE" ]; then echo "IFACE=$IFACE"; else echo 'NO_ROUTE'; fi; echo "NET_DEFAULT_IFACE=${IFACE:-NONE}")~"_s,
                  {u"ip"_s}),
            withFix(probe(networkManagerUp + defaultInterface +
                              uR"~(if [ -z "$IFACE" ]; then if [ "$(nmcli radio wifi 2>/dev/null)" = "disabled" ]; then echo 'WIFI_STATE=OFF'; else echo 'WIFI_STATE=NO_ROUTE'; fi; else T=$(nmcli -t -f DEVICE,TYPE device 2>/dev/null | awk -F: -v d="$IFACE" '$1 == d {print $2}'); if [ "$T" = "wifi" ]; then [ "$(nmcli radio wifi 2>/dev/null)" = "enabled" ] && echo 'WIFI_STATE=ON' || echo 'WIFI_STATE=OFF'; else echo "WIFI_STATE=NOT_WIFI:$IFACE"; fi; fi)~"_s,
                          nm),
                    wifiOn + u"42"_s, false, nm),
            probe(defaultInterface + uR"~(if [ -z "$IFACE" ]; then echo 'IFACE_STATE=NO_ROUTE'; elif ip -o -4 addr show dev "$IFACE" 2>/dev/null | grep -q 'inet '; then echo "IFACE_STATE=UP:$IFACE"; else echo "IFACE_STATE=DOWN:$IFACE"; fi)~"_s,
                  {u"ip"_s}),
            withFix(probe(defaultInterface + uR"~(if [ -z "$IFACE" ]; then echo 'IP=NONE'; echo 'NET_IFACE=NONE'; else IP=)~"_s + ipv4Of +
                              uR"~(; if [ -n "$IP" ]; then echo "IP=$IP"; else echo 'IP=NONE'; fi; echo "NET_IFACE=$IFACE"; fi)~"_s,
                          {u"ip"_s}),
                    renewLease, false, nm),
            probe(u"ping -c 2 -W 2 "_s + dns1 + u" 2>&1 | tail -n 4; ping -c 1 -W 2 "_s + dns1 +
                      u" >/dev/null 2>&1 && echo 'PING_OK' || echo 'PING_FAIL'"_s,
                  {u"ping"_s}),
            withFix(probe(u"getent hosts "_s + resolver.probeHost + u" 2>&1 | head -n 4; getent hosts "_s + resolver.probeHost +
                              u" >/dev/null 2>&1 && echo 'DNS_OK' || echo 'DNS_FAIL'"_s,
                          {u"getent"_s}),
                    u"resolvectl flush-caches && echo 'Cache DNS vidé'"_s, false, {u"resolvectl"_s}),
            probe(uR"~(if command -v resolvectl >/dev/null 2>&1 && resolvectl dns >/dev/null 2>&1; then S=$(resolvectl dns 2>/dev/null | sed 's/^[^:]*://' | tr ' ' '\n' | grep -c '[0-9a-fA-F]'); else S=$(grep -c '^nameserver' /etc/resolv.conf 2>/dev/null); fi; echo "DNS_SERVERS=${S:-0}"; grep '^nameserver' /etc/resolv.conf 2>/dev/null | sort -u | head -n 5)~"_s),
            none(),
            probe(uR"~(COUNT=$(ss -H -tln 2>/dev/null | wc -l | tr -d ' '); echo "LISTENING_PORTS=${COUNT:-0}"; ss -H -tlnp 2>/dev/null | awk '{print $4, $6}' | sort -u | head -n 15)~"_s,
                  {u"ss"_s}),
            keep(),
        },
        {
            repair({userStep(u"Enable Wi-Fi"_s, wifiOn + u"52"_s)}, nm),
            repair({userStep(u"Re-enable Wi-Fi and Ethernet"_s,
                             networkManagerUp + uR"~(nmcli networking on 2>/dev/null; nmcli radio wifi on 2>/dev/null; for D in $(nmcli -t -f DEVICE,TYPE,STATE device 2>/dev/null | awk -F: '($2 == "ethernet" || $2 == "wifi") && $3 == "disconnected" {print $1}'); do echo "IFACE_TRY=$D"; nmcli device connect "$D" >/dev/null 2>&1 || true; done; )~"_s +
                                 routeWait + u"exit 61"_s)},
                   nm),
            repair({userStep(u"Toggle Wi-Fi"_s, networkManagerUp + u"nmcli radio wifi off && sleep 2; nmcli radio wifi on; "_s + wifiOnWait +
                                                   u"echo 'WIFI_STATE=OFF'; exit 60"_s)},
                   nm),
            repair({userStep(u"Reset active interface"_s,
                             networkManagerUp + defaultInterface +
                                 uR"~(if [ -z "$IFACE" ]; then echo 'IFACE_STATE=NO_ROUTE'; exit 53; fi; nmcli device disconnect "$IFACE" >/dev/null 2>&1 && sleep 2; nmcli device connect "$IFACE" >/dev/null 2>&1; sleep 2; if ip -o -4 addr show dev "$IFACE" 2>/dev/null | grep -q 'inet '; then echo "IFACE_STATE=UP:$IFACE"; else echo "IFACE_STATE=DOWN:$IFACE"; exit 54; fi)~"_s)},
                   nm),
            repair({userStep(u"Renew DHCP"_s, QString(renewLease).replace(u"exit 43"_s, u"exit 55"_s).replace(u"exit 44"_s, u"exit 56"_s))},
                   nm),
            // Only systemd-resolved keeps a DNS cache on a Debian desktop; without it there is
            // nothing to flush and the proxies are still switched off.
            repair({userStep(u"Flush DNS"_s,
                             uR"~(if command -v resolvectl >/dev/null; then resolvectl flush-caches && echo 'DNS_CACHE_FLUSHED' || { echo 'DNS_CACHE_FLUSH_FAILED'; exit 57; }; else echo 'DNS_CACHE_NONE'; fi)~"_s),
                    userStep(u"Disable web proxies"_s,
                             u"gsettings set org.gnome.system.proxy mode 'none' && echo 'PROXY_DISABLED'"_s)},
                   {u"gsettings"_s}),
            repair({userStep(u"Set Cloudflare DNS"_s,
                             networkManagerUp + defaultInterface +
                                 uR"~(CON=$(nmcli -g GENERAL.CONNECTION device show "$IFACE" 2>/dev/null); if [ -z "$CON" ]; then echo 'DNS_SET_KO'; exit 58; fi; nmcli connection modify "$CON" ipv4.dns ')~"_s +
                                 dns1 + u' ' + dns2 +
                                 uR"~(' ipv4.ignore-auto-dns yes && nmcli connection up "$CON" >/dev/null 2>&1; case "$(nmcli -g IP4.DNS device show "$IFACE" 2>/dev/null)" in *)~"_s +
                                 dns1 + uR"~(*) echo 'DNS_SET_OK' ;; *) echo 'DNS_SET_KO'; exit 58 ;; esac)~"_s)},
                   nm),
            warned(described(repair({userStep(u"Reset network config"_s,
                                              networkManagerUp + uR"~(for U in $(nmcli -g UUID connection show 2>/dev/null); do N=$(nmcli -g connection.id connection show "$U" 2>/dev/null); echo "PROFILE_DELETED=$N"; nmcli connection delete uuid "$U" >/dev/null 2>&1 || true; done; nmcli networking off && sleep 2 && nmcli networking on; )~"_s +
                                                  routeWait + u"exit 62"_s)},
                                    nm),
                             {u"Supprime tous les profils NetworkManager (réseaux Wi-Fi et mots de passe enregistrés, réglages manuels) puis relance le réseau."_s,
                              u"Delete every NetworkManager profile (saved Wi-Fi networks and passwords, manual settings), then restart networking."_s}),
                   {u"Tous les réseaux enregistrés et leurs mots de passe seront supprimés; il faudra vous y reconnecter."_s,
                    u"Every saved network and its password will be deleted; you will need to reconnect to them."_s}),
        },
    };
}

namespace {

// A bare command for callers to pipe into awk. LC_ALL=C holds the output in English, since they
// search for words such as Powered and Discoverable.
const QString bluetoothShow = u"LC_ALL=C bluetoothctl show 2>/dev/null"_s;
// Lifts a software radio block first, because a blocked adapter cannot be powered on, then waits a
// second and reads the real state back. The text breaks off after "exit ", inside an open if: the
// caller has to add a code and "; fi", as with 21 in the fix and 31 in the repair.
const QString bluetoothPoweredOn =
    uR"~(rfkill unblock bluetooth 2>/dev/null; bluetoothctl power on >/dev/null 2>&1; sleep 1; if LC_ALL=C bluetoothctl show 2>/dev/null | grep -q 'Powered: yes'; then echo 'BT_STATE=ON'; else echo 'BT_STATE=OFF'; exit )~"_s;
// Also breaks off after "exit ", but inside an open brace, so the caller ends it with a code and
// "; }". It uses sudo, which is why the repair is an adminStep and the fix passes true to withFix,
// where the fixes without sudo pass false.
const QString bluetoothRestart =
    uR"~(sudo systemctl restart bluetooth 2>/dev/null; sleep 1; systemctl is-active --quiet bluetooth && echo 'RUNNING' || { echo 'NOT_RUNNING'; exit )~"_s;

}  // namespace

// The configuration reset stops the service before removing the folders under /var/lib/bluetooth
// and starts it afterwards, so the daemon is not running while its files are deleted and cannot
// write its old state back. Removed pairings are gone for good, and those devices must be paired
// again. BT_RESET_OK depends on the service being active at the end.
LinuxCategoryLines linuxBluetoothLines() {
    // Enough for lines that only talk to the adapter.
    const QStringList bluez{u"bluetoothctl"_s};
    // For the lines that query or restart the service itself, which also need systemctl.
    const QStringList bluezService{u"bluetoothctl"_s, u"systemctl"_s};
    // A software block is tested first and settles the state as OFF without asking bluetoothctl.
    // Otherwise "Powered: yes" is split after the colon and gives BT_STATE=ON. With no adapter or
    // no answer the value is empty and falls to NOT_CHECKED_HERE, so a machine without Bluetooth
    // is not reported as switched off. The colon in the Discoverable pattern keeps the
    // DiscoverableTimeout line from matching. Two paired devices give BT_DEVICES=YES:2, none gives
    // NO:0.
    return {
        {
            withFix(probe(uR"~(if rfkill list bluetooth 2>/dev/null | grep -qi 'soft blocked: yes'; then echo 'BT_STATE=OFF'; else P=$()~"_s +
                              bluetoothShow +
                              uR"~( | awk -F': ' '/Powered:/ {print $2; exit}'); case "$P" in yes) echo 'BT_STATE=ON' ;; no) echo 'BT_STATE=OFF' ;; *) echo 'NOT_CHECKED_HERE' ;; esac; fi)~"_s,
                          bluez),
                    bluetoothPoweredOn + u"21; fi"_s, false, bluez),
            withFix(probe(systemdUp + uR"~(systemctl is-active --quiet bluetooth && echo 'BT_DAEMON=RUNNING' || echo 'BT_DAEMON=NOT_RUNNING')~"_s,
                          bluezService),
                    bluetoothRestart + u"22; }"_s, true, bluezService),
            keep(),
            keep(),
            keep(),
            probe(u"D=$("_s + bluetoothShow +
                      uR"~( | awk -F': ' '/Discoverable:/ {print $2; exit}'); case "$D" in yes) echo 'BT_DISCOVERABLE=ON' ;; no) echo 'BT_DISCOVERABLE=OFF' ;; *) echo 'NOT_CHECKED_HERE' ;; esac)~"_s,
                  bluez),
            probe(uR"~(C=$(bluetoothctl devices Paired 2>/dev/null | grep -c '^Device'); if [ "${C:-0}" -gt 0 ]; then echo "BT_DEVICES=YES:$C"; else echo 'BT_DEVICES=NO:0'; fi)~"_s,
                  bluez),
        },
        {
            repair({userStep(u"Enable Bluetooth"_s, bluetoothPoweredOn + u"31; fi"_s)}, bluez),
            described(repair({userStep(u"Open Bluetooth settings"_s,
                                       u"setsid -f gnome-control-center bluetooth >/dev/null 2>&1 && echo 'SETTINGS_OPENED'"_s)},
                             {u"gnome-control-center"_s, u"setsid"_s}),
                      {u"Ouvre le panneau Bluetooth. Laissez la fenêtre ouverte et attendez d'y voir votre appareil en mode appairage, puis lancez la connexion."_s,
                       u"Open Bluetooth settings. Keep the panel open and wait for your device in pairing mode to appear, then start pairing."_s}),
            repair({adminStep(u"Restart bluetoothd"_s, bluetoothRestart + u"32; }"_s)}, bluezService),
            repair({adminStep(u"Reset Bluetooth config"_s,
                              uR"~(sudo systemctl stop bluetooth 2>/dev/null; for A in /var/lib/bluetooth/*; do [ -d "$A" ] || continue; echo "PAIRINGS_DELETED=$A"; sudo rm -rf -- "$A"; done; sudo systemctl start bluetooth 2>/dev/null; sleep 1; systemctl is-active --quiet bluetooth && echo 'BT_RESET_OK' || { echo 'BT_RESET_KO'; exit 33; })~"_s)},
                   bluezService),
        },
    };
}

}  // namespace velmoras::troubleshoot
