/*
 * Builds the general health checks for Linux: system summary, memory, disk health, large files,
 * pending updates and running services. The commands only read, and just the SMART query is marked
 * asAdmin. Optional sources such as memory pressure or the power profile have a fallback inside
 * the command, while tools that a step can't do without are listed as conditions of the entry.
 */
#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

// swapon is called by its full path because /usr/sbin is often not in an ordinary user's PATH.
// Entry 5 ends in true so that a machine without flatpak doesn't make the update check fail.
std::vector<LinuxSide> diagnosticsLinuxSides() {
    // systemDiskPrelude() has to leave $DISK set for the smartctl command joined to it. smartctl's
    // exit code is a bit mask, and rc & 3 keeps the two bits for a bad command line or a device
    // that didn't open: 2 gives 2 and prints the unreadable note, 8 (failing disk) gives 0 because
    // the health was read. iostat -d 3 2 prints two reports; the first covers the time since boot,
    // the second the last 3 s. In entry 4 sizes are sorted as bytes before numfmt shortens them:
    // 157286400 becomes 150M, and sorting afterwards would rank 2.0G below it.
    return spokenSides({
        // 1.
        {.steps = {
             {{u"Version du système, modèle et uptime"_s, u"System version, model and uptime"_s}, uR"~(hostnamectl 2>/dev/null || grep -E '^(PRETTY_NAME|VERSION)=' /etc/os-release; echo; cat /sys/class/dmi/id/product_name 2>/dev/null; uname -r; uptime)~"_s},
             {{u"Processeur et architecture"_s, u"Processor and architecture"_s}, uR"~(lscpu | head -n 15; free -h | awk '/^Mem:/ {print $2 " RAM"}')~"_s},
             {{u"Espace disque disponible"_s, u"Available disk space"_s}, uR"~(df -h /; echo; lsblk -o NAME,SIZE,TYPE,FSTYPE,MOUNTPOINTS)~"_s},
             {{u"Utilisation du swap et pression mémoire"_s, u"Use of swap and memory pressure"_s}, uR"~(/usr/sbin/swapon --show; free -h; echo; cat /proc/pressure/memory 2>/dev/null || echo '⟦Pression mémoire (PSI) indisponible|Memory pressure (PSI) unavailable⟧')~"_s},
             {{u"Paramètres d'énergie actuels"_s, u"Current energy settings"_s}, uR"~(powerprofilesctl get 2>/dev/null || echo '⟦power-profiles-daemon absent|power-profiles-daemon missing⟧')~"_s},
         },
         .conditions = {procps()}},
        // 2.
        {.steps = {
             {{u"État des pages mémoire"_s, u"Memory Page Status"_s}, uR"~(vmstat -s)~"_s},
             {{u"Pression mémoire actuelle"_s, u"Current memory pressure"_s}, uR"~(cat /proc/pressure/memory 2>/dev/null || grep -E '^(MemAvailable|Committed_AS|CommitLimit):' /proc/meminfo)~"_s},
             {{u"Utilisation du swap"_s, u"Using swap"_s}, uR"~(/usr/sbin/swapon --show; free -h)~"_s},
             {{u"Top processus RAM"_s, u"Top RAM processes"_s}, uR"~(ps aux --sort=-%mem | head -n 15)~"_s},
             {{u"Top processus CPU"_s, u"Top CPU Processes"_s}, uR"~(ps aux --sort=-%cpu | head -n 15)~"_s},
         },
         .conditions = {procps()}},
        // 3.
        {.steps = {
             {{u"État de santé SMART du disque principal"_s, u"SMART primary disk health"_s}, systemDiskPrelude() + uR"~( smartctl -H -i "$DISK"; rc=$?; [ $((rc & 3)) -eq 0 ] || echo "⟦SMART illisible sur $DISK (code $rc)|SMART unreadable on $DISK (code $rc)⟧")~"_s, asAdmin},
             {{u"Liste de tous les disques montés"_s, u"List of all mounted disks"_s}, uR"~(lsblk -o NAME,SIZE,TYPE,MOUNTPOINTS)~"_s},
             {{u"Statistiques d'entrées/sorties disque"_s, u"Disk I/O statistics"_s}, uR"~(iostat -d 3 2)~"_s},
         },
         .conditions = {needs(u"smartctl"_s, u"smartmontools"_s), needs(u"iostat"_s, u"sysstat"_s)}},
        // 4.
        {.steps = {
             {{u"Top dossiers (profondeur 3)"_s, u"Top folders (depth 3)"_s}, uR"~(du -xhd 3 "$HOME" 2>/dev/null | sort -hr | head -n 25)~"_s},
             {{u"Top fichiers > 100MB"_s, u"Top files > 100MB"_s}, uR"~(out=$(find "$HOME" -xdev -type f -size +100M -printf '%s\t%p\n' 2>/dev/null | sort -nr | head -n 20 | numfmt --field=1 --to=iec); [ -n "$out" ] && print -r -- "$out" || echo '⟦Aucun fichier > 100 Mo dans le dossier personnel|No file over 100 MB in the home folder⟧')~"_s},
         }},
        // 5.
        {.steps = {
             {{u"Rechercher les mises à jour disponibles"_s, u"Check for available updates"_s}, uR"~(apt list --upgradable 2>/dev/null; command -v flatpak >/dev/null && flatpak remote-ls --updates 2>/dev/null; true)~"_s},
         }},
        // 6.
        {.steps = {
             {{u"Services utilisateur en cours d'exécution"_s, u"User services running"_s}, uR"~(systemctl --user list-units --type=service --state=running --no-pager 2>/dev/null || echo '⟦Gestionnaire systemd utilisateur indisponible|systemd user manager unavailable⟧')~"_s},
             {{u"Tous les services système actifs"_s, u"All active system services"_s}, uR"~(systemctl list-units --type=service --state=running --no-pager | head -n 60)~"_s},
             {{u"Connexions réseau actives"_s, u"Active network connections"_s}, uR"~(ss -tnp state established | head -n 30)~"_s},
         },
         .conditions = {needs(Requirement::systemd), iproute()},
         // The services reader counts launchd lines: shown as they are.
         .resultParser = ResultParser::generic},
    });
}

}  // namespace velmoras::catalog
