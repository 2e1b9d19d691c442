#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

std::vector<LinuxSide> maintenanceLinuxSides() {
    return spokenSides({
        // 1.
        {.steps = {
             {{u"Tâches quotidiennes"_s, u"Daily jobs"_s}, uR"~(run-parts --report /etc/cron.daily && echo '⟦Tâches quotidiennes terminées|Daily jobs finished⟧')~"_s, asAdmin},
             {{u"Tâches hebdomadaires"_s, u"Weekly jobs"_s}, uR"~(run-parts --report /etc/cron.weekly && echo '⟦Tâches hebdomadaires terminées|Weekly jobs finished⟧')~"_s, asAdmin},
             {{u"Tâches mensuelles"_s, u"Monthly jobs"_s}, uR"~(run-parts --report /etc/cron.monthly && echo '⟦Tâches mensuelles terminées|Monthly jobs finished⟧')~"_s, asAdmin},
         }},
        // 2.
        {.steps = {
             {{u"Reconstruire le cache des bibliothèques partagées"_s, u"Rebuild the shared-library cache"_s}, uR"~(ldconfig && echo '⟦Cache /etc/ld.so.cache reconstruit|Cache /etc/ld.so.cache rebuilt⟧')~"_s, asAdmin},
         }},
        // 3.
        {.steps = {
             {{u"Forcer la rotation des journaux"_s, u"Force log rotation"_s}, uR"~(logrotate -f /etc/logrotate.conf && echo '⟦Rotation effectuée|Rotation done⟧')~"_s, asAdmin},
             {{u"Rotation du journal systemd"_s, u"Rotate the systemd journal"_s}, uR"~(journalctl --rotate && echo '⟦Journal systemd renouvelé|systemd journal rotated⟧')~"_s, asAdmin},
         },
         .conditions = {needs(u"logrotate"_s), needs(Requirement::systemd)}},
        // 4.
        {.steps = {
             {{u"Vérifier le système de fichiers racine"_s, u"Check the root file system"_s}, uR"~(src=$(findmnt -no SOURCE /); fs=$(findmnt -no FSTYPE /); echo "$src ($fs)"; case $fs in ext2|ext3|ext4) tune2fs -l "$src" | grep -iE 'state|mount count|last checked';; btrfs) if command -v btrfs >/dev/null; then btrfs device stats /; else echo '⟦btrfs-progs absent|btrfs-progs missing⟧'; fi;; *) echo "⟦Vérification non prise en charge pour|Check not supported for⟧ $fs";; esac)~"_s, asAdmin},
             {{u"État des volumes"_s, u"Volume health"_s}, uR"~(lsblk -o NAME,FSTYPE,SIZE,FSUSE%,MOUNTPOINTS)~"_s},
         },
         // Reads only; tune2fs -l and btrfs device stats need the administrator.
         .analyzeOnly = true},
        // 5.
        {.steps = {
             {{u"Mettre à jour les signatures antivirus"_s, u"Update the antivirus signatures"_s}, uR"~(freshclam && echo '⟦Signatures ClamAV à jour|ClamAV signatures up to date⟧')~"_s, asAdmin},
         },
         .conditions = {needs(u"freshclam"_s, u"clamav-freshclam"_s)}},
        // 6.
        {.steps = {
             {{u"Santé SMART du disque"_s, u"Disk SMART health"_s}, systemDiskPrelude() + uR"~( smartctl -a "$DISK" | head -n 60; rc=${pipestatus[1]}; [ $((rc & 3)) -eq 0 ] || echo "⟦SMART illisible sur $DISK (code $rc)|SMART unreadable on $DISK (code $rc)⟧")~"_s, asAdmin},
             {{u"Prise en charge du TRIM"_s, u"TRIM support"_s}, uR"~(lsblk --discard)~"_s},
             {{u"TRIM périodique"_s, u"Periodic TRIM"_s}, uR"~(systemctl status fstrim.timer --no-pager 2>/dev/null || echo '⟦fstrim.timer indisponible|fstrim.timer unavailable⟧')~"_s},
         },
         .conditions = {needs(u"smartctl"_s, u"smartmontools"_s)}},
        // 7.
        {.steps = {
             {{u"Reconstruire la base « Ouvrir avec »"_s, u"Rebuild the \"Open with\" database"_s}, uR"~(a="$HOME/.local/share/applications"; m="$HOME/.local/share/mime"; [ -d "$a" ] && update-desktop-database "$a"; [ -d "$m/packages" ] && update-mime-database "$m"; echo '⟦Base « Ouvrir avec » reconstruite|Open With database rebuilt⟧')~"_s},
         },
         .conditions = {needs(u"update-desktop-database"_s, u"desktop-file-utils"_s),
                        needs(u"update-mime-database"_s, u"shared-mime-info"_s)}},
        // 8.
        {.steps = {
             {{u"Tâches cron de l'utilisateur"_s, u"User cron jobs"_s}, uR"~(crontab -l 2>/dev/null || echo '⟦Aucune crontab utilisateur|No user crontab⟧')~"_s},
             {{u"Tâches cron de root"_s, u"Root cron jobs"_s}, uR"~(crontab -l -u root 2>/dev/null || echo '⟦Aucune crontab root|No root crontab⟧'; ls /etc/cron.d 2>/dev/null)~"_s, asAdmin},
             {{u"Tâches at"_s, u"at jobs"_s}, uR"~(atq 2>/dev/null | grep . || echo '⟦Aucune tâche at|No at job⟧')~"_s},
             {{u"Minuteries systemd"_s, u"systemd timers"_s}, uR"~(systemctl list-timers --all --no-pager 2>/dev/null || echo '⟦Minuteries systemd indisponibles|systemd timers unavailable⟧')~"_s},
         },
         // Lists only; root's crontab needs the administrator.
         .analyzeOnly = true},
        // 9.
        {.steps = {
             {{u"Durée de fonctionnement"_s, u"Uptime"_s}, uR"~(uptime -p; echo "⟦Depuis:|Since:⟧ $(uptime -s)")~"_s},
             {{u"Derniers redémarrages"_s, u"Last reboots"_s}, uR"~(last -x reboot 2>/dev/null | head -n 5 | grep . || journalctl --list-boots --no-pager 2>/dev/null | tail -n 5 | grep . || echo '⟦Historique des démarrages indisponible|Boot history unavailable⟧')~"_s},
         },
         .conditions = {procps()},
         // Reads only ("last -x reboot" lists the reboots).
         .analyzeOnly = true},
        // 10.
        {.steps = {
             {{u"Durée du démarrage"_s, u"Boot time"_s}, uR"~(systemd-analyze)~"_s},
             {{u"Unités les plus lentes"_s, u"Slowest units"_s}, uR"~(systemd-analyze blame --no-pager | head -n 20)~"_s},
             {{u"Chaîne critique"_s, u"Critical chain"_s}, uR"~(systemd-analyze critical-chain --no-pager)~"_s},
         },
         .conditions = {needs(Requirement::systemd)},
         // The boot time reader reads sysctl's boot time: systemd-analyze shown as it is.
         .resultParser = ResultParser::generic},
    });
}

}  // namespace velmoras::catalog
