/*
 * Holds the Linux shell lines of the disk, finder, spotlight, printing and display categories as
 * tables of probes and repairs. Entries are matched to the category by position, so none() and
 * notHere hold the place of a step or repair without a Linux line, and removing one breaks the
 * count. Shell fragments used by several lines are constants that set variables or end the line
 * with a check, and are joined into one command. Results are fixed printed words such as
 * QUEUE=EMPTY, so a word changed here must also change where it is read. The {{...}} markers are
 * still unfilled in the returned text.
 */
#include "Velmoras/troubleshoot/engine/LinuxCatalog.h"

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

using namespace linuxlines;

namespace {

// The target's device (SRC) and the whole disk holding it (DISK), from its mount point.
const QString diskOfTarget =
    uR"~(SRC=$(findmnt -no SOURCE --target '{{DISK_TARGET_MOUNT}}' 2>/dev/null | head -n 1); P=$(lsblk -no PKNAME "$SRC" 2>/dev/null | head -n 1); if [ -n "$P" ]; then DISK="/dev/$P"; else DISK="$SRC"; fi; )~"_s;

}  // namespace

// The SMART and file system probes begin with diskOfTarget, which sets SRC and DISK for the rest
// of the same shell line. For a mount on /dev/sda2, lsblk names the parent sda, so DISK is
// /dev/sda: smartctl asks the whole disk, while tune2fs reads the partition in SRC. A device
// without a parent is used as its own disk.
LinuxCategoryLines linuxDiskLines() {
    // WRITE_OK needs both the write and the removal to succeed, as && joins them. $$ is the
    // shell's process id, which keeps two concurrent runs from using the same file name.
    const QString writeTest =
        uR"~(TARGET='{{DISK_TARGET_WRITE_DIR}}'; echo "WRITE_TARGET=$TARGET"; F="$TARGET/.velmora-write-test.$$"; if echo 'write-test' > "$F" 2>/dev/null && rm -f "$F"; then echo 'WRITE_OK'; else echo 'WRITE_FAIL'; fi)~"_s;
    // SMART is judged by smartctl's text, and text that fits no pattern gives NOT_CHECKED_HERE
    // instead of a verdict. The file system probe looks for tune2fs or btrfs inside its branch,
    // because the one needed depends on the type found; an ext state of "clean" becomes "ok" and
    // an empty one is not checked. In the permissions repair, SUDO_USER comes first so that
    // ownership goes to the person behind sudo and not to root, and exit codes 12 and 13 tell a
    // failed fix from a failed retest. setsid -f detaches the opened program, so the line returns
    // while its window stays open.
    return {
        {
            keep(),
            probe(u"df -h '{{DISK_TARGET_MOUNT}}' | tail -n 1"_s, {u"df"_s}),
            none(),
            probe(diskOfTarget +
                      uR"~(R=$(sudo smartctl -H "$DISK" 2>&1); case "$R" in *PASSED*|*"SMART Health Status: OK"*) echo 'SMART Status: Verified' ;; *FAILED*|*FAILING*) echo 'SMART Status: Failing' ;; *"Unavailable"*|*"not supported"*|*"Unknown USB bridge"*) echo 'SMART Status: Not Supported' ;; *) echo 'NOT_CHECKED_HERE' ;; esac)~"_s,
                  {u"findmnt"_s, u"lsblk"_s, u"smartctl"_s}, true),
            probe(diskOfTarget +
                      uR"~(FS=$(findmnt -no FSTYPE --target '{{DISK_TARGET_MOUNT}}' 2>/dev/null | head -n 1); case "$FS" in ext2|ext3|ext4) command -v tune2fs >/dev/null 2>&1 || { echo 'NOT_CHECKED_HERE'; exit 0; }; S=$(sudo tune2fs -l "$SRC" 2>/dev/null | awk -F: '/^Filesystem state/ {sub(/^[ \t]+/, "", $2); print $2}'); case "$S" in clean) echo 'Volume state: ok' ;; "") echo 'NOT_CHECKED_HERE' ;; *) echo "Volume state: $S" ;; esac ;; btrfs) command -v btrfs >/dev/null 2>&1 || { echo 'NOT_CHECKED_HERE'; exit 0; }; E=$(sudo btrfs device stats '{{DISK_TARGET_MOUNT}}' 2>/dev/null | awk '$2 != 0' | wc -l); [ "$E" -eq 0 ] && echo 'Volume btrfs: ok' || echo "Volume btrfs: $E error counters" ;; *) echo 'NOT_CHECKED_HERE' ;; esac)~"_s,
                  {u"findmnt"_s, u"lsblk"_s}, true),
            probe(writeTest),
            none(),
        },
        {
            repair({userStep(u"Inspect folder permissions"_s,
                             uR"~(TARGET='{{TARGET_FOLDER_PATH}}'; echo "=== Analyse permissions: $TARGET ==="; stat -c '%A %U:%G %n' "$TARGET" 2>/dev/null || echo 'PERM_INFO_UNAVAILABLE'; [ -r "$TARGET" ] && echo 'READ_OK' || echo 'READ_FAIL'; [ -w "$TARGET" ] && echo 'WRITE_OK' || echo 'WRITE_FAIL')~"_s),
                    adminStep(u"Fix rights when needed"_s,
                              uR"~(TARGET='{{TARGET_FOLDER_PATH}}'; OWNER="${SUDO_USER:-$(logname 2>/dev/null || id -un)}"; GROUP=$(id -gn "$OWNER" 2>/dev/null); echo 'PERMISSIONS_FIX_ATTEMPT'; if sudo chmod -R u+rwX -- "$TARGET" && sudo chown -R "$OWNER:$GROUP" -- "$TARGET"; then echo 'PERMISSIONS_FIXED'; else echo 'PERMISSIONS_FIX_FAILED'; exit 12; fi)~"_s),
                    userStep(u"Retest write access"_s,
                             uR"~(TARGET='{{TARGET_FOLDER_PATH}}'; F="$TARGET/.velmora_perm_test_$$"; if echo 'velmora-test' > "$F" 2>/dev/null && rm -f "$F"; then echo 'TOUCH_OK'; exit 0; else echo 'TOUCH_FAIL'; exit 13; fi)~"_s)},
                   {u"stat"_s, u"chown"_s}),
            described(repair({userStep(u"Open Disk Usage Analyzer"_s,
                                       u"setsid -f baobab '{{DISK_TARGET_MOUNT}}' >/dev/null 2>&1 && echo 'BAOBAB_OPENED'"_s)},
                             {u"baobab"_s, u"setsid"_s}),
                      {u"Ouvre l'analyseur d'utilisation des disques pour repérer les gros dossiers"_s,
                       u"Open Disk Usage Analyzer to find large folders"_s},
                      Texts{u"Ouvrir l'analyse de l'espace disque"_s, u"Open disk usage analysis"_s}),
            notHere,
            notHere,
            notHere,
            notHere,
            described(repair({userStep(u"Open Disks"_s, u"setsid -f gnome-disks >/dev/null 2>&1 && echo 'DISKS_OPENED'"_s)},
                             {u"gnome-disks"_s, u"setsid"_s}),
                      {u"Ouvre Disques pour vérifier ou réparer un volume démonté"_s,
                       u"Open Disks to check or repair an unmounted volume"_s},
                      Texts{u"Ouvrir Disques"_s, u"Open Disks"_s}),
        },
    };
}

// No resident file manager or dock to probe on the desktops here; the file associations are
// rebuilt the freedesktop way.
LinuxCategoryLines linuxFinderLines() {
    // The one repair sits second so that it lands on the category's second repair. It works in
    // XDG_DATA_HOME, or ~/.local/share when that is unset or empty, and so needs no admin rights.
    return {
        {none(), none(), none()},
        {
            notHere,
            described(repair({userStep(u"Rebuild application database"_s,
                                       uR"~(update-desktop-database "${XDG_DATA_HOME:-$HOME/.local/share}/applications" 2>/dev/null && echo 'REPAIR=OK' || echo 'REPAIR=KO')~"_s)},
                             {u"update-desktop-database"_s}),
                      {u"Reconstruit la base des associations de fichiers de l'utilisateur"_s,
                       u"Rebuild the user's file association database"_s},
                      Texts{u"Reconstruire les associations de fichiers"_s, u"Rebuild file associations"_s}),
            notHere,
        },
    };
}

namespace {

// The unit name is for systemctl only. trackerLookup wants a space or the end after the final 3,
// so "/usr/libexec/tracker-miner-fs-3" matches, while "systemctl --user restart
// tracker-miner-fs-3.service" does not.
const QString trackerUnit = u"tracker-miner-fs-3.service"_s;
// The indexer by its program (the first word of its command line): the shells of these lines
// name its unit in their own command lines, and a plain pattern would find them.
const QString trackerLookup = u"pgrep -f '^([^ ]*/)?tracker-miner-fs-3( |$)' >/dev/null"_s;
// Ends each indexer repair: the result is whether the process is found, not what systemctl
// returned. It must stay below trackerLookup, whose text is joined in when this constant is
// initialised.
const QString trackerRunning =
    trackerLookup + u" && echo 'REPAIR=OK' || echo 'REPAIR=KO'"_s;

}  // namespace

// GNOME's file indexer (Tracker 3) stands for the search index.
LinuxCategoryLines linuxSpotlightLines() {
    // Shared by the lines that call systemctl; the other two probes list only what they need.
    const QStringList tracker{u"tracker3"_s, u"systemctl"_s, u"pgrep"_s};
    // The three probes ask different things: whether the unit is enabled, whether the indexer runs
    // now, and whether its store exists. The first needs userSystemdUp, since without a user
    // systemd the empty answer would fall through to OFF. In the repairs, unmask comes before
    // enable because a masked unit cannot be enabled, and stop comes before rm so that the running
    // indexer is not writing to the folder being deleted. The two-second sleep gives the service
    // time to start before the lookup.
    return {
        {
            probe(userSystemdUp + u"S=$(systemctl --user is-enabled "_s + trackerUnit +
                      uR"~( 2>/dev/null); case "$S" in enabled|static|indirect|enabled-runtime) echo 'SPOTLIGHT_INDEX=ON' ;; *) echo 'SPOTLIGHT_INDEX=OFF' ;; esac)~"_s,
                  tracker),
            probe(trackerLookup + u" && echo 'MDS=ON' || echo 'MDS=OFF'"_s, {u"tracker3"_s, u"pgrep"_s}),
            probe(uR"~([ -d "${XDG_CACHE_HOME:-$HOME/.cache}/tracker3/files" ] && echo 'SPOTLIGHT_STORE=OK' || echo 'SPOTLIGHT_STORE=KO')~"_s,
                  {u"tracker3"_s}),
        },
        {
            repair({userStep(u"Enable indexing"_s, u"systemctl --user unmask "_s + trackerUnit + u" 2>/dev/null; systemctl --user enable --now "_s +
                                                      trackerUnit + u" 2>/dev/null; sleep 2; "_s + trackerRunning)},
                   tracker),
            repair({userStep(u"Restart indexer"_s, u"systemctl --user restart "_s + trackerUnit + u" 2>/dev/null; sleep 2; "_s + trackerRunning)},
                   tracker),
            repair({userStep(u"Rebuild index"_s,
                             u"systemctl --user stop "_s + trackerUnit +
                                 uR"~( 2>/dev/null; rm -rf "${XDG_CACHE_HOME:-$HOME/.cache}/tracker3/files"; systemctl --user start )~"_s +
                                 trackerUnit + u" 2>/dev/null; sleep 2; "_s + trackerRunning)},
                   tracker),
        },
    };
}

namespace {

// Sets Q to the number of waiting jobs, one lpstat line each; tr removes any padding around the
// count. Three jobs give Q=3, which the first printing probe reports as QUEUE=BLOCKED.
const QString queueCount = uR"~(Q=$(lpstat -o 2>/dev/null | wc -l | tr -d ' '))~"_s;
// LC_ALL=C keeps lpstat's output in English, as the filter looks for the word "printer": "printer
// Office is idle" yields Office.
const QString printerNames =
    uR"~($(LC_ALL=C lpstat -p 2>/dev/null | awk 'tolower($1)=="printer" {print $2}'))~"_s;
// The "|| true" lets the line reach its check when systemctl fails. pgrep -x compares the whole
// process name, so this shell's own command line cannot match.
const QString cupsRestartCheck =
    uR"~(sudo systemctl restart cups 2>/dev/null || true; sleep 2; pgrep -x cupsd >/dev/null && echo 'REPAIR=OK' || echo 'REPAIR=KO')~"_s;

}  // namespace

// CUPS is the print system of both tables: its queue lines run unchanged.
LinuxCategoryLines linuxPrintingLines() {
    const QStringList cups{u"lpstat"_s, u"cupsd"_s};
    // The printer probe takes the largest of three lpstat counts, since the listings can differ:
    // 1, 2 and 0 give PRINTERS=YES:2. Clearing the queue also runs cupsenable, so stopped printers
    // print again, and cupsaccept, so they take new jobs; both are skipped when no printer is
    // named. The queue is counted again a second after cancelling, and that count decides the
    // result. The reset passes no title, so the category's own stays.
    return {
        {
            withFix(probe(queueCount + uR"~(; [ "${Q:-0}" -eq 0 ] && echo 'QUEUE=EMPTY' || echo 'QUEUE=BLOCKED')~"_s, {u"lpstat"_s}),
                    u"cancel -a 2>/dev/null || true; sleep 1; "_s + queueCount +
                        uR"~(; [ "${Q:-0}" -eq 0 ] && echo 'REPAIR=OK' || echo 'REPAIR=KO')~"_s,
                    false, {u"lpstat"_s, u"cancel"_s}),
            probe(uR"~(P1=$(LC_ALL=C lpstat -p 2>/dev/null | grep -ci '^printer[[:space:]]'); P2=$(LC_ALL=C lpstat -v 2>/dev/null | grep -ci '^device for[[:space:]]'); P4=$(lpstat -e 2>/dev/null | grep -c '[^[:space:]]'); P1=${P1:-0}; P2=${P2:-0}; P4=${P4:-0}; PMAX=0; for N in $P1 $P2 $P4; do [ "$N" -gt "$PMAX" ] 2>/dev/null && PMAX=$N; done; echo "PRINT_P1_LPSTAT_P=$P1"; echo "PRINT_P2_LPSTAT_V=$P2"; echo "PRINT_P4_LPSTAT_E=$P4"; if [ "$PMAX" -gt 0 ]; then echo "PRINTERS=YES:$PMAX"; else echo 'PRINTERS=NO:0'; fi)~"_s,
                  {u"lpstat"_s}),
            probe(uR"~(pgrep -x cupsd >/dev/null && echo 'CUPS=RUNNING' || echo 'CUPS=STOPPED')~"_s, {u"cupsd"_s, u"pgrep"_s}),
        },
        {
            repair({userStep(u"Clear queue"_s,
                             u"cancel -a 2>/dev/null || true; PRN="_s + printerNames +
                                 uR"~(; if [ -n "$PRN" ]; then cupsenable ${=PRN} 2>/dev/null || true; cupsaccept ${=PRN} 2>/dev/null || true; fi; sleep 1; )~"_s +
                                 queueCount + uR"~(; [ "${Q:-0}" -eq 0 ] && echo 'REPAIR=OK' || echo 'REPAIR=KO')~"_s)},
                   {u"lpstat"_s, u"cancel"_s, u"cupsenable"_s, u"cupsaccept"_s}),
            repair({adminStep(u"Restart CUPS"_s, cupsRestartCheck)}, {u"cupsd"_s, u"systemctl"_s, u"pgrep"_s}),
            described(repair({adminStep(u"Reset printing"_s,
                                        u"for P in "_s + printerNames +
                                            uR"~(; do echo "PRINTER_DELETED=$P"; sudo lpadmin -x "$P" 2>/dev/null || true; done; sudo cancel -a 2>/dev/null || true; )~"_s +
                                            cupsRestartCheck)},
                             {u"lpstat"_s, u"lpadmin"_s, u"cupsd"_s, u"systemctl"_s, u"pgrep"_s}),
                      {u"Supprime toutes les imprimantes et les travaux en attente, puis relance CUPS — les imprimantes devront être re-ajoutées"_s,
                       u"Delete every printer and waiting job, then restart CUPS — printers need to be re-added"_s}),
        },
    };
}

namespace {

// A graphical session answers.
const QString displayUp = uR"~([ -n "$DISPLAY$WAYLAND_DISPLAY" ] || { echo 'NOT_CHECKED_HERE'; exit 0; }; )~"_s;
// xrandr reads an X display (Xorg, or Xwayland under a Wayland session).
const QString xDisplayUp = uR"~([ -n "$DISPLAY" ] || { echo 'NOT_CHECKED_HERE'; exit 0; }; )~"_s;
// The programs that serve a Linux desktop's display, by their process names (15 characters at
// most): the X servers (Xorg, Xwayland, the virtual Xvfb, Xephyr and VNC servers), the Wayland
// compositors, and the X11 window managers that composite.
const QString compositors =
    u"Xorg|Xwayland|Xvfb|Xephyr|Xvnc|Xtigervnc|gnome-shell|mutter|kwin_wayland|kwin_x11|sway|weston|wayfire|labwc|"
    u"Hyprland|river|niri|cage|gamescope|cosmic-comp|enlightenment|xfwm4|marco|muffin|openbox|i3"_s;

}  // namespace

// Each probe starts with a guard that exits early, so a machine without a graphical session
// reports NOT_CHECKED_HERE and not a fault. The guards differ: with only WAYLAND_DISPLAY set, the
// resolution is not checked, but the server and its CPU are.
LinuxCategoryLines linuxDisplayLines() {
    // xrandr marks the current mode with a star, and awk stops at the first, so one resolution is
    // reported even with two screens. The compositors list serves as a pattern twice: grep -x
    // matches whole names, while awk needs the brackets inside ^( )$, or the anchors would bind
    // only to the first and last names and "river" would match inside longer ones. CPU shares are
    // added up: 30.0 and 25.5 give WS_CPU=KO:55.5, while exactly 50.0 is still OK. The logout
    // repair runs with --no-prompt, so the session closes without asking.
    return {
        {
            probe(xDisplayUp + uR"~(R=$(xrandr --current 2>/dev/null | awk '/\*/ {print $1; exit}'); [ -n "$R" ] && echo "DISPLAY_RES=OK:$R" || echo 'DISPLAY_RES=KO')~"_s,
                  {u"xrandr"_s}),
            titled(probe(displayUp + u"if ps -eo comm= 2>/dev/null | grep -qxE '"_s + compositors +
                             u"'; then echo 'WS=ON'; else echo 'WS=OFF'; fi"_s,
                         {u"ps"_s}),
                   {u"Vérification du serveur d'affichage"_s, u"Checking display server"_s}),
            titled(probe(displayUp + u"CPU=$(ps -eo pcpu=,comm= 2>/dev/null | awk '$2 ~ /^("_s + compositors +
                             uR"~()$/ {s += $1} END {printf "%.1f", s + 0}'); if awk -v c="$CPU" 'BEGIN {exit !(c > 50)}'; then echo "WS_CPU=KO:$CPU"; else echo "WS_CPU=OK:$CPU"; fi)~"_s,
                         {u"ps"_s}),
                   {u"Vérification du CPU du serveur d'affichage"_s, u"Checking display server CPU"_s}),
        },
        {
            notHere,
            described(repair({userStep(u"Rebuild fonts"_s, u"fc-cache -r >/dev/null 2>&1 && echo 'REPAIR=OK' || echo 'REPAIR=KO'"_s)},
                             {u"fc-cache"_s}),
                      {u"Supprime et reconstruit les caches de polices de l'utilisateur"_s, u"Delete and rebuild the user's font caches"_s}),
            described(repair({userStep(u"Log out"_s, u"gnome-session-quit --logout --no-prompt && echo 'REPAIR=OK' || echo 'REPAIR=KO'"_s)},
                             {u"gnome-session-quit"_s}),
                      {u"Ferme la session pour relancer le serveur d'affichage"_s, u"Log out to restart the display server"_s},
                      Texts{u"Fermer la session"_s, u"Log out"_s}),
        },
    };
}

}  // namespace velmoras::troubleshoot
