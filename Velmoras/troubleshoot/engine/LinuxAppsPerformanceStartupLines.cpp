/*
 * Gives the Linux shell lines for app crashes, mail, iCloud, performance, backups, USB, startup
 * and running applications. Each function returns two lists, probes first and repairs second,
 * whose entries are matched by position: iCloud, USB and startup have as many entries here as the
 * macOS categories have steps and repairs. A slot without a Linux counterpart is therefore filled
 * with none() or notHere and not left out. Scripts print the same markers as their macOS twins,
 * such as USB_CTRL or DAEMONS, and the lists of names beside them say which tools they depend on.
 */
#include "Velmoras/troubleshoot/engine/LinuxCatalog.h"

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

using namespace linuxlines;

namespace {

// The user's processes stuck in uninterruptible sleep (state D), as PIDS and NAMES.
const QString hungProcesses =
    uR"~(ME=$(id -un); PIDS=$(ps -eo pid=,stat=,user= 2>/dev/null | awk -v me="$ME" '$2 ~ /^D/ && $3 == me {print $1}'); )~"_s;
// Used only in the descriptions shown to the user. The script below spells the same path out
// itself, so the two have to be changed together.
const QString coredumpFolder = u"/var/lib/systemd/coredump"_s;
// Deletes the files directly inside the folder and then counts what is left; the result comes from
// the count, not from the status of the deletion. The depth limits and -type f spare the folder
// itself and its subfolders. An empty or absent folder counts 0 and gives REPAIR=OK. The same text
// serves as the crash probe's fix and as the repair, so both behave alike.
const QString clearCoredumps =
    uR"~(sudo find /var/lib/systemd/coredump -mindepth 1 -maxdepth 1 -type f -delete 2>/dev/null; C=$(find /var/lib/systemd/coredump -mindepth 1 -maxdepth 1 -type f 2>/dev/null | wc -l); [ "${C:-0}" -eq 0 ] && echo 'REPAIR=OK' || echo 'REPAIR=KO')~"_s;

// The system's daily maintenance tasks, the Linux side of the periodic scripts.
std::optional<LinuxRepair> dailyMaintenance(std::optional<Texts> title) {
    // The performance and startup categories share this repair and differ only in the title:
    // nullopt sets none, while startup passes its own. All output of the scripts is discarded, so
    // the status of run-parts alone decides, and any non-zero value gives REPAIR=KO.
    return described(repair({adminStep(u"Daily maintenance scripts"_s,
                                       u"sudo run-parts /etc/cron.daily >/dev/null 2>&1 && echo 'REPAIR=OK' || echo 'REPAIR=KO'"_s)},
                            {u"run-parts"_s}),
                     {u"Lance les tâches de maintenance quotidiennes du système (/etc/cron.daily)"_s,
                      u"Run the system's daily maintenance tasks (/etc/cron.daily)"_s},
                     std::move(title));
}

}  // namespace

// The hung probe and the first repair use the same sign, a process state beginning with D, but not
// the same scope. The probe looks at the processes of all users, while hungProcesses keeps only
// those of the current user, as the repair runs as a user step and signals its own processes.
LinuxCategoryLines linuxAppCrashesLines() {
    // The probe counts distinct names, not processes: two stuck cp and one dd give HUNG_COUNT=2
    // and HUNG_NAMES=cp,dd. Its closing true keeps a zero count from ending the script with a
    // failure status. The repair succeeds at once when no PID was found; otherwise it sends TERM,
    // waits three seconds and looks again. A process in uninterruptible sleep acts on the signal
    // only once its wait ends, so REPAIR=KO is a normal result here. The crash count covers seven
    // days, but clearing removes older reports as well.
    return {
        {
            probe(uR"~(L=$(ps -eo stat=,comm= 2>/dev/null | awk '$1 ~ /^D/ {print $2}' | sort -u); N=$(printf '%s\n' "$L" | grep -c .); echo "HUNG_COUNT=$N"; [ "$N" -gt 0 ] && echo "HUNG_NAMES=$(printf '%s\n' "$L" | paste -sd, -)"; true)~"_s,
                  {u"ps"_s}),
            withFix(probe(uR"~(N=$(coredumpctl list --since=-7d --no-legend --no-pager 2>/dev/null | grep -c .); echo "CRASH_COUNT_7D=${N:-0}")~"_s,
                          {u"coredumpctl"_s}),
                    clearCoredumps, true, {u"coredumpctl"_s}),
            none(),
        },
        {
            repair({userStep(u"Stop hung apps"_s,
                             hungProcesses +
                                 uR"~(if [ -z "$PIDS" ]; then echo 'REPAIR=OK'; exit 0; fi; for P in $(echo $PIDS); do kill -TERM "$P" 2>/dev/null || true; done; sleep 3; REM=0; for P in $(echo $PIDS); do ps -p "$P" >/dev/null 2>&1 && REM=$((REM+1)); done; [ "$REM" -eq 0 ] && echo 'REPAIR=OK' || echo 'REPAIR=KO')~"_s)},
                   {u"ps"_s}),
            notHere,
            described(repair({adminStep(u"Clear crash reports"_s, clearCoredumps)}, {u"coredumpctl"_s}),
                      {u"Supprime tous les rapports de plantage enregistrés par systemd-coredump ("_s + coredumpFolder + u")."_s,
                       u"Delete every crash report kept by systemd-coredump ("_s + coredumpFolder + u")."_s}),
        },
    };
}

// Apple Mail and iCloud have no Linux side.
LinuxCategoryLines linuxMailLines() { return {{none(), none(), none()}, {notHere, notHere, notHere, notHere}}; }

// Three probes and three repairs, the same numbers as in makeICloudCategory; adding a step or
// repair there calls for another placeholder here.
LinuxCategoryLines linuxICloudLines() { return {{none(), none(), none()}, {notHere, notHere, notHere}}; }

// The first repair runs sync beforehand because the kernel can drop only clean pages, and
// unwritten ones would stay in the cache. The last one picks at most five of the user's own
// processes above 70 percent CPU. Its name list excludes this program and the desktop, session and
// sound processes, since ending those could close the session under the user. It signals with TERM
// only, so a process that ignores it leads to REPAIR=KO.
LinuxCategoryLines linuxPerformanceLines() {
    // Memory uses the kernel's pressure figure where it is readable: avg10=12.34 is split at the
    // equals sign, and 12.34 is above 10, so KO. Otherwise less than a tenth of memory available
    // gives KO. Swap is turned from KiB into MiB, so 2048 is still OK and 2049 is KO. Load is
    // weighed against the core count: with 4 cores, 8.00 passes and 8.01 does not. The hottest
    // thermal zone decides, in thousandths of a degree, so the limit is 90 °C; without any reading
    // the probe reports NOT_CHECKED_HERE.
    return {
        {
            probe(uR"~(if [ -r /proc/pressure/memory ]; then A=$(awk '/^some/ {split($2, a, "="); print a[2]}' /proc/pressure/memory); awk -v a="$A" 'BEGIN { if (a + 0 > 10) print "MEM_PRESSURE=KO"; else print "MEM_PRESSURE=OK" }'; else awk '/^MemTotal:/ {t = $2} /^MemAvailable:/ {m = $2} END { if (t > 0 && m / t < 0.1) print "MEM_PRESSURE=KO"; else print "MEM_PRESSURE=OK" }' /proc/meminfo; fi)~"_s),
            probe(uR"~(USED=$(awk '/^SwapTotal:/ {t = $2} /^SwapFree:/ {f = $2} END {printf "%.0f", (t - f) / 1024}' /proc/meminfo); USED=${USED:-0}; awk -v u="$USED" 'BEGIN { if (u + 0 > 2048) print "SWAP=KO:" u; else print "SWAP=OK:" u }')~"_s),
            probe(uR"~(L=$(cut -d ' ' -f 1 /proc/loadavg 2>/dev/null); L=${L:-0}; C=$(nproc 2>/dev/null); C=${C:-1}; awk -v l="$L" -v c="$C" 'BEGIN { if (l + 0 > 2 * c) print "LOAD=KO:" l; else print "LOAD=OK:" l }')~"_s),
            probe(uR"~(T=$(cat /sys/class/thermal/thermal_zone*/temp 2>/dev/null | sort -n | tail -n 1); [ -n "$T" ] || { echo 'NOT_CHECKED_HERE'; exit 0; }; [ "$T" -gt 90000 ] && echo 'THERMAL=KO' || echo 'THERMAL=OK')~"_s),
        },
        {
            described(repair({adminStep(u"Drop caches"_s,
                                        u"sync; sudo sysctl -q vm.drop_caches=1 && echo 'REPAIR=OK' || echo 'REPAIR=KO'"_s)},
                             {u"sysctl"_s}),
                      {u"Libère le cache de pages du noyau (mémoire récupérable)"_s,
                       u"Free the kernel's page cache (reclaimable memory)"_s}),
            dailyMaintenance(std::nullopt),
            repair({userStep(u"Terminate heavy processes"_s,
                             uR"~(ME=$(id -un); TARGETS=$(ps -eo pid=,pcpu=,user=,comm= 2>/dev/null | awk -v me="$ME" '$3 == me && $2 + 0 > 70 && $4 !~ /^(Velmoras|gnome-shell|Xorg|Xwayland|kwin_wayland|kwin_x11|plasmashell|systemd|dbus-daemon|pipewire|wireplumber)$/ {print $1}' | head -n 5); if [ -z "$TARGETS" ]; then echo 'REPAIR=OK'; exit 0; fi; for P in $(echo $TARGETS); do kill -TERM "$P" 2>/dev/null || true; done; sleep 2; REM=0; for P in $(echo $TARGETS); do ps -p "$P" >/dev/null 2>&1 && REM=$((REM+1)); done; [ "$REM" -eq 0 ] && echo 'REPAIR=OK' || echo 'REPAIR=KO')~"_s)},
                   {u"ps"_s}),
        },
    };
}

// Backups through Déjà Dup (GNOME's backup tool); local snapshots have no common tool. The
// process patterns are bracketed so that they never match the shell that runs them, whose own
// command line holds the pattern.
LinuxCategoryLines linuxTimeMachineLines() {
    // Needed only by the last-backup probe, which reads a setting. The busy probe and the stop
    // repair look for a process and ask for pgrep instead of gsettings.
    const QStringList dejaDup{u"deja-dup"_s, u"gsettings"_s};
    // gsettings prints strings in single quotes, so a backup that never ran arrives as two quotes,
    // becomes empty after tr and gives KO. Any recorded date gives OK, however old it is. In the
    // stop repair the usual order is turned round: a process still found after two seconds means
    // REPAIR=KO. The status of pkill is ignored, so having nothing to stop counts as success.
    return {
        {
            probe(uR"~(pgrep -f '[d]uplicity' >/dev/null && echo 'TM_STATUS=BUSY' || echo 'TM_STATUS=OK')~"_s, {u"deja-dup"_s, u"pgrep"_s}),
            probe(uR"~(L=$(gsettings get org.gnome.DejaDup last-backup 2>/dev/null | tr -d "'"); if [ -n "$L" ]; then echo 'TM_LAST_BACKUP=OK'; else echo 'TM_LAST_BACKUP=KO'; fi)~"_s,
                  dejaDup),
            none(),
        },
        {
            described(repair({userStep(u"Stop backup"_s,
                                       uR"~(pkill -f '[d]uplicity' 2>/dev/null || true; sleep 2; pgrep -f '[d]uplicity' >/dev/null && echo 'REPAIR=KO' || echo 'REPAIR=OK')~"_s)},
                             {u"deja-dup"_s, u"pgrep"_s}),
                      {u"Force l'arrêt d'une sauvegarde Déjà Dup bloquée"_s, u"Force stop a stuck Déjà Dup backup"_s}),
            notHere,
            notHere,
        },
    };
}

// Lines up with makeUsbCategory: the opening question is kept, and three probes take over its
// markers. IOKIT_ERRORS keeps its macOS name although the figure comes from the kernel journal
// here; renaming it on this side alone would break the match.
LinuxCategoryLines linuxUsbLines() {
    // The glob usb* picks up the root hubs, so usb1 and usb2 give USB_CTRL=OK:2, while plugged-in
    // devices have names of another form and are not counted. The journal probe merges stderr into
    // OUT on purpose: a message about permissions or missing journal files then leads to
    // NOT_CHECKED_HERE instead of passing for zero errors. In the re-detect repair, udevadm settle
    // waits until the triggered events have been handled, so the result is not reported too early.
    return {
        {
            keep(),
            probe(uR"~(N=$(ls -d /sys/bus/usb/devices/usb* 2>/dev/null | wc -l | tr -d ' '); if [ "${N:-0}" -gt 0 ]; then echo "USB_CTRL=OK:$N"; else echo 'USB_CTRL=KO:0'; fi)~"_s),
            probe(uR"~(if ls /sys/bus/thunderbolt/devices 2>/dev/null | grep -q .; then echo 'TBUS=OK'; else echo 'TBUS=NA'; fi)~"_s),
            titled(probe(systemdUp +
                             uR"~(OUT=$(journalctl -k -p err --since '-10min' --no-pager -q 2>&1); case "$OUT" in *"insufficient permissions"*|*"No journal files"*) echo 'NOT_CHECKED_HERE'; exit 0 ;; esac; E=$(printf '%s\n' "$OUT" | grep -ci 'usb'); E=${E:-0}; if [ "$E" -gt 20 ]; then echo "IOKIT_ERRORS=KO:$E"; else echo "IOKIT_ERRORS=OK:$E"; fi)~"_s,
                         {u"journalctl"_s}),
                   {u"Vérification des erreurs USB récentes du noyau"_s, u"Checking recent kernel USB errors"_s}),
        },
        {
            repair({userStep(u"Wait for device connection"_s,
                             u"echo 'Branchez un périphérique USB externe puis cliquez Résoudre.'; sleep 1; echo 'REPAIR=OK'"_s)}),
            described(repair({adminStep(u"Re-trigger USB devices"_s,
                                        u"sudo udevadm trigger --subsystem-match=usb && sudo udevadm settle && echo 'REPAIR=OK' || echo 'REPAIR=KO'"_s)},
                             {u"udevadm"_s}),
                      {u"Redemande au gestionnaire de périphériques (udev) de détecter les périphériques USB."_s,
                       u"Ask the device manager (udev) to detect the USB devices again."_s},
                      Texts{u"Relancer la détection USB"_s, u"Re-run USB detection"_s}),
            notHere,
            notHere,
        },
    };
}

namespace {

// This is shell text, not a finished path: the variables are expanded when a script runs, falling
// back to .config in the home folder if XDG_CONFIG_HOME is unset or empty. The double quotes are
// part of the value, so scripts insert it bare, and a folder name with spaces stays one word.
const QString autostartFolder = uR"~("${XDG_CONFIG_HOME:-$HOME/.config}/autostart")~"_s;

}  // namespace

// Autostart entries and systemd units stand for login items, launch agents and daemons.
LinuxCategoryLines linuxStartupLines() {
    // The limits are 15 user autostart entries, 20 user services, 40 system entries and 60 system
    // services, so 60 services give OK:60 and 61 give KO:61. Only names ending in .desktop count
    // as entries. The cleanup stops with REPAIR=KO before touching anything if the backup folder
    // cannot be created. After that it reports OK even with MOVED=0, and it prints the backup path
    // so that the entries can be found and put back.
    return {
        {
            titled(probe(u"C=$(ls "_s + autostartFolder +
                         uR"~( 2>/dev/null | grep -c '\.desktop$'); C=${C:-0}; if [ "$C" -gt 15 ]; then echo "LOGIN_ITEMS_COUNT=KO:$C"; else echo "LOGIN_ITEMS_COUNT=OK:$C"; fi)~"_s),
                   {u"Vérification des applications au démarrage"_s, u"Checking startup applications"_s}),
            titled(probe(userSystemdUp +
                             uR"~(C=$(systemctl --user list-unit-files --state=enabled --no-legend 2>/dev/null | grep -c .); C=${C:-0}; if [ "$C" -gt 20 ]; then echo "USER_AGENTS=KO:$C"; else echo "USER_AGENTS=OK:$C"; fi)~"_s,
                         {u"systemctl"_s}),
                   {u"Vérification des services utilisateur (systemd)"_s, u"Checking user services (systemd)"_s}),
            titled(probe(uR"~(C=$(ls /etc/xdg/autostart 2>/dev/null | grep -c '\.desktop$'); C=${C:-0}; if [ "$C" -gt 40 ]; then echo "SYS_AGENTS=KO:$C"; else echo "SYS_AGENTS=OK:$C"; fi)~"_s),
                   {u"Vérification des démarrages automatiques du système"_s, u"Checking system-wide autostart entries"_s}),
            titled(probe(systemdUp +
                             uR"~(C=$(systemctl list-unit-files --type=service --state=enabled --no-legend 2>/dev/null | grep -c .); C=${C:-0}; if [ "$C" -gt 60 ]; then echo "DAEMONS=KO:$C"; else echo "DAEMONS=OK:$C"; fi)~"_s,
                         {u"systemctl"_s}),
                   {u"Vérification des services système activés"_s, u"Checking enabled system services"_s}),
        },
        {
            described(repair({userStep(u"List startup items"_s,
                                       u"echo '=== Autostart (user) ==='; ls -la "_s + autostartFolder +
                                           uR"~( 2>/dev/null; echo ''; echo '=== Autostart (system) ==='; ls /etc/xdg/autostart 2>/dev/null; echo ''; echo '=== User services ==='; command -v systemctl >/dev/null && systemctl --user list-unit-files --state=enabled --no-legend 2>/dev/null; echo ''; echo '=== System services ==='; command -v systemctl >/dev/null && systemctl list-unit-files --type=service --state=enabled --no-legend 2>/dev/null; echo 'REPAIR=OK')~"_s)}),
                      {u"Affiche les applications au démarrage et les services activés"_s,
                       u"Show startup applications and enabled services"_s},
                      Texts{u"Lister les éléments de démarrage"_s, u"List startup items"_s}),
            dailyMaintenance(Texts{u"Scripts de maintenance quotidiens"_s, u"Daily maintenance scripts"_s}),
            described(repair({userStep(u"Backup and move autostart entries"_s,
                                       uR"~(SRC=)~"_s + autostartFolder +
                                           uR"~(; BKP="$HOME/Velmora_StartupBackup_$(date +%Y%m%d_%H%M%S)"; mkdir -p "$BKP" || { echo 'REPAIR=KO'; exit 1; }; M=0; for F in "$SRC"/*.desktop; do if [ -f "$F" ]; then mv "$F" "$BKP/" 2>/dev/null && M=$((M+1)); fi; done; echo "MOVED=$M"; echo "BACKUP=$BKP"; echo 'REPAIR=OK')~"_s)}),
                      {u"Déplace les applications au démarrage de l'utilisateur vers un dossier de sauvegarde."_s,
                       u"Move the user's startup applications to a backup folder."_s},
                      Texts{u"Nettoyage agressif du démarrage (avec backup)"_s, u"Aggressive startup cleanup (with backup)"_s}),
        },
    };
}

// A single probe and a single repair. The repair changes nothing on the system: it runs ps again
// and reports whether the process list can be read.
LinuxCategoryLines linuxApplicationsLines() {
    // Adding 0 to the awk counter makes it print 0 instead of an empty line when nothing was
    // counted. Lines containing the names of the display server, GNOME Shell or this program are
    // left out. The comparison doubles as a number check: text that is not a number makes the test
    // fail, its message is hidden, and the result is APPS_LIST=KO.
    return {
        {probe(uR"~(C=$(ps -eo pid=,comm= 2>/dev/null | awk '!/(gnome-shell|Xorg|Xwayland|Velmoras)/{c++} END{print c+0}'); if [ "${C:-0}" -ge 0 ] 2>/dev/null; then echo "APPS_LIST=OK:${C:-0}"; else echo 'APPS_LIST=KO'; fi)~"_s,
               {u"ps"_s})},
        {repair({userStep(u"Refresh app list"_s, uR"~(ps -eo pid=,comm= >/dev/null 2>&1 && echo 'REPAIR=OK' || echo 'REPAIR=KO')~"_s)},
                {u"ps"_s})},
    };
}

}  // namespace velmoras::troubleshoot
