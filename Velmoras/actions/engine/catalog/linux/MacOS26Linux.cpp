#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

namespace {

// Removes the entries of a permission table of the desktop portals (nothing to do when absent).
QString resetPermission(const QString& table, const QString& id, const Text& done) {
    return u"flatpak permission-remove "_s + table + (id.isEmpty() ? QString() : u' ' + id) + u" 2>/dev/null; echo '"_s +
           said(done) + u"'"_s;
}

}  // namespace

std::vector<LinuxSide> macOS26LinuxSides() {
    return spokenSides({
        // 1.
        {.steps = {
             {{u"Version de l'antivirus"_s, u"Antivirus version"_s}, uR"~(freshclam --version)~"_s},
             {{u"Mettre à jour les signatures"_s, u"Update the signatures"_s}, uR"~(freshclam && echo '⟦Signatures ClamAV à jour|ClamAV signatures up to date⟧')~"_s, asAdmin},
         },
         .conditions = {needs(u"freshclam"_s, u"clamav-freshclam"_s)}},
        // 2.
        {.steps = {{{u"Test de débit"_s, u"Speed test"_s}, uR"~(speedtest-cli --simple)~"_s}},
         .conditions = {needs(u"speedtest-cli"_s)}},
        // 3.
        {.steps = {
             {{u"Sources d'événements du noyau"_s, u"Kernel event sources"_s}, uR"~(ls /sys/kernel/tracing/events 2>/dev/null || ls /sys/kernel/debug/tracing/events 2>/dev/null || echo '⟦Traçage du noyau indisponible|Kernel tracing unavailable⟧')~"_s, asAdmin},
             {{u"Surveiller les accès aux fichiers (5 secondes)"_s, u"Monitor file access (5 seconds)"_s}, uR"~(fatrace -s 5 2>&1 | head -n 60)~"_s, asAdmin},
         },
         .conditions = {needs(u"fatrace"_s)},
         // Watches only; the tracing files and fatrace need the administrator.
         .analyzeOnly = true},
        // 4.-6.
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        // 7.
        {.steps = {
             {{u"Réinitialiser la caméra (toutes les apps)"_s, u"Reset Camera (all apps)"_s}, resetPermission(u"devices"_s, u"camera"_s, {u"Permissions Caméra réinitialisées"_s, u"Camera permissions cleared"_s})},
             {{u"Réinitialiser le micro (toutes les apps)"_s, u"Reset Microphone (all apps)"_s}, resetPermission(u"devices"_s, u"microphone"_s, {u"Permissions Micro réinitialisées"_s, u"Microphone permissions cleared"_s})},
             {{u"Réinitialiser la capture d'écran (toutes les apps)"_s, u"Reset Screen Capture (all apps)"_s}, resetPermission(u"screencast"_s, QString(), {u"Permissions Capture d écran réinitialisées"_s, u"Screen capture permissions cleared"_s})},
         },
         .conditions = {needs(u"flatpak"_s)},
         // Removes the Flatpak apps' permissions.
         .analyzeOnly = false},
        // 8.
        macOSOnly(),
        // 9.
        {.steps = {
             {{u"Liaison Wi-Fi (signal, débit)"_s, u"Wi-Fi link (signal, rate)"_s}, wifiInterfacePrelude() + uR"~( iw dev "$WIFI_IF" link)~"_s},
             {{u"Statistiques de la station"_s, u"Station statistics"_s}, wifiInterfacePrelude() + uR"~( iw dev "$WIFI_IF" station dump)~"_s},
             {{u"Réseaux à portée"_s, u"Networks in range"_s}, uR"~(nmcli -f all dev wifi list 2>/dev/null | head -n 20 || echo '⟦NetworkManager indisponible|NetworkManager unavailable⟧')~"_s},
         },
         .conditions = {needs(Requirement::wifi), needs(u"iw"_s)}},
        // 10.
        macOSOnly(),
        // 11.
        {.steps = {{{u"Trafic réseau par processus (5 mesures)"_s, u"Network traffic per process (5 samples)"_s}, uR"~(nethogs -t -c 5 2>/dev/null)~"_s, asAdmin}},
         .conditions = {needs(u"nethogs"_s)},
         // Watches only; nethogs needs the administrator.
         .analyzeOnly = true},
        // 12.
        {.steps = {
             {{u"État du traçage"_s, u"Tracing status"_s}, uR"~(echo "⟦Traçage actif:|Tracing on:⟧ $(cat /sys/kernel/tracing/tracing_on)"; echo "⟦Tampon (Ko par CPU):|Buffer (KiB per CPU):⟧ $(cat /sys/kernel/tracing/buffer_size_kb)")~"_s, asAdmin},
             {{u"Enregistrer 30 secondes d'ordonnancement"_s, u"Record 30 seconds of scheduling"_s}, uR"~(f=/tmp/velmoras_trace_$(date +%s).dat; trace-cmd record -q -b 32768 -e sched -o "$f" sleep 30 >/dev/null 2>&1 && echo "⟦Trace sauvegardée:|Trace saved:⟧ $f")~"_s, asAdmin},
         },
         .conditions = {needs(u"trace-cmd"_s)},
         // Records a trace to a file of its own; trace-cmd needs the administrator.
         .analyzeOnly = true},
        // 13.
        {.steps = {
             {{u"1. Tailles avant nettoyage"_s, u"1. Sizes before cleaning"_s}, uR"~(du -sh /var/cache/apt/archives /var/crash /var/lib/systemd/coredump 2>/dev/null; df -h /)~"_s, asAdmin},
             {{u"2. Supprimer les paquets téléchargés"_s, u"2. Delete downloaded packages"_s}, uR"~(apt-get clean && echo '⟦Paquets téléchargés supprimés|Downloaded packages removed⟧')~"_s, asAdmin},
             {{u"3. Temporaires de plus de 7 jours et 10 Mo"_s, u"3. Temporary files older than 7 days and over 10 MB"_s}, uR"~(find /var/tmp -xdev -type f -name '*.tmp' -size +10M -mtime +7 -print -delete 2>/dev/null | wc -l | xargs echo '⟦Fichiers temporaires supprimés:|Temporary files removed:⟧')~"_s, asAdmin},
             {{u"4. Rapports de plantage de plus de 30 jours"_s, u"4. Crash reports older than 30 days"_s}, uR"~(find /var/crash /var/lib/systemd/coredump -xdev -type f -mtime +30 -print -delete 2>/dev/null | wc -l | xargs echo '⟦Rapports supprimés:|Reports removed:⟧')~"_s, asAdmin},
             {{u"5. Espace après nettoyage"_s, u"5. Space after cleaning"_s}, uR"~(df -h /)~"_s},
         }},
        // 14.
        {.steps = {
             {{u"1. Vue d'ensemble (top 15)"_s, u"1. Overview (top 15)"_s}, uR"~(du -hd 1 "$HOME/.cache" "$HOME/.local/share" 2>/dev/null | sort -hr | head -n 15)~"_s},
             {{u"2. Journaux de plus de 14 jours"_s, u"2. Logs older than 14 days"_s}, uR"~(find "$HOME/.cache" "$HOME/.local/state" -xdev -type f -name '*.log' -mtime +14 -print -delete 2>/dev/null | wc -l | xargs echo '⟦Fichiers logs supprimés:|Log files removed:⟧')~"_s},
             {{u"3. Vider le cache utilisateur"_s, u"3. Empty the user cache"_s}, userCacheEmptying()},
             {{u"4. Fichiers .DS_Store du dossier personnel"_s, u"4. .DS_Store files of the home folder"_s}, uR"~(find "$HOME" -xdev -maxdepth 6 -type f -name '.DS_Store' -print -delete 2>/dev/null | wc -l | xargs echo '⟦Fichiers .DS_Store supprimés:|.DS_Store files removed:⟧')~"_s},
             {{u"5. Résultat"_s, u"5. Result"_s}, uR"~(du -sh "$HOME/.cache" 2>/dev/null; df -h /)~"_s},
         }},
        // 15.-16.
        macOSOnly(),
        macOSOnly(),
    });
}

}  // namespace velmoras::catalog
