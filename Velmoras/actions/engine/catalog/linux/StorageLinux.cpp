#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

namespace {

// Runs `command` when `program` is installed, else says it is not.
QString whenInstalled(const QString& program, const QString& command, const Text& done) {
    return u"command -v "_s + program + u" >/dev/null 2>&1 || { echo '"_s +
           said({program + u" absent"_s, program + u" not found"_s}) + u"'; exit 0; }; "_s + command + u" && echo '"_s +
           said(done) + u"'"_s;
}

}  // namespace

std::vector<LinuxSide> storageLinuxSides() {
    return spokenSides({
        // 1.
        {.steps = {
             {{u"Dossiers les plus lourds du disque système"_s, u"Heaviest folders of the system disk"_s}, uR"~(du -xhd 2 / 2>/dev/null | sort -hr | head -n 20)~"_s, asAdmin},
             {{u"Espace du disque système"_s, u"System disk space"_s}, uR"~(df -h /)~"_s},
         },
         // Reads only; du of / needs the administrator.
         .analyzeOnly = true},
        // 2.
        {.steps = {
             {{u"Fichiers supprimés encore ouverts"_s, u"Deleted files still open"_s}, uR"~(out=$(lsof -n +L1 2>/dev/null | head -n 40); [ -n "$out" ] && print -r -- "$out" || echo '⟦Aucun fichier supprimé encore ouvert|No removed file still open⟧')~"_s, asAdmin},
         },
         .conditions = {needs(u"lsof"_s)},
         // Reads only; lsof of every process needs the administrator.
         .analyzeOnly = true},
        // 3.
        {.steps = {
             {{u"Dossiers de configuration"_s, u"Configuration folders"_s}, uR"~(ls -la "$HOME/.config" 2>/dev/null | head -n 40)~"_s},
             {{u"Les 20 plus lourds"_s, u"The 20 heaviest"_s}, uR"~(du -hd 1 "$HOME/.config" "$HOME/.local/share" 2>/dev/null | sort -hr | head -n 20)~"_s},
             {{u"Applications absentes (comparaison avec les programmes installés)"_s, u"Missing applications (compared with installed programs)"_s}, uR"~(ls "$HOME/.config" 2>/dev/null | while read -r d; do command -v "$d" >/dev/null 2>&1 || ls /usr/share/applications "$HOME/.local/share/applications" 2>/dev/null | grep -qiF -- "$d" || echo "$d"; done | head -n 30; echo '--- ⟦(liste non exhaustive, vérifier avant suppression)|(partial list, check before removing)⟧')~"_s},
         }},
        // 4.
        {.steps = {
             {{u"Taille totale des données Flatpak"_s, u"Total size of Flatpak data"_s}, uR"~(du -sh "$HOME/.var/app" 2>/dev/null || echo '⟦Aucune donnée Flatpak|No Flatpak data⟧')~"_s},
             {{u"Données d'applications désinstallées"_s, u"Data of uninstalled applications"_s}, uR"~(out=$(comm -23 <(ls "$HOME/.var/app" 2>/dev/null | sort) <(flatpak list --app --columns=application 2>/dev/null | sort)); [ -n "$out" ] && print -r -- "$out" || echo '⟦Aucune donnée orpheline|No orphaned data⟧')~"_s},
             {{u"Supprimer les environnements inutilisés"_s, u"Remove unused runtimes"_s}, uR"~(flatpak uninstall --unused -y --noninteractive)~"_s, asAdmin},
         },
         .conditions = {needs(u"flatpak"_s)}},
        // 5.
        {.steps = {
             {{u"Taille avant VACUUM"_s, u"Size before VACUUM"_s}, uR"~(du -sh "$HOME/.local/share/evolution" 2>/dev/null || echo '⟦Aucune donnée Evolution|No Evolution data⟧')~"_s},
             {{u"Optimiser les bases agenda, contacts et courrier"_s, u"Optimize the calendar, contacts and mail databases"_s}, uR"~(n=0; for f in $(find "$HOME/.local/share/evolution" -type f \( -name '*.db' -o -name '*.sqlite' \) 2>/dev/null); do sqlite3 "$f" 'VACUUM;' && n=$((n + 1)); done; echo "⟦Bases optimisées:|Optimised databases:⟧ $n")~"_s},
             {{u"Taille après VACUUM"_s, u"Size after VACUUM"_s}, uR"~(du -sh "$HOME/.local/share/evolution" 2>/dev/null || echo '⟦Aucune donnée Evolution|No Evolution data⟧')~"_s},
         },
         .conditions = {needs(u"sqlite3"_s)},
         // Rewrites the databases (VACUUM).
         .analyzeOnly = false},
        // 6.
        macOSOnly(),
        // 7.
        {.steps = {
             {{u"Nombre de dossiers de configuration"_s, u"Number of configuration folders"_s}, uR"~(find "$HOME/.config" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l | xargs echo 'Total:')~"_s},
             {{u"Top 20 des plus lourds"_s, u"Top 20 heaviest"_s}, uR"~(du -hd 1 "$HOME/.config" 2>/dev/null | sort -hr | head -n 20)~"_s},
             {{u"Réglages dconf par application"_s, u"dconf settings by application"_s}, uR"~(dconf list /org/gnome/ 2>/dev/null | head -n 40 | grep . || echo '⟦Aucun réglage dconf|No dconf entries⟧')~"_s},
         }},
        // 8.
        {.steps = {
             {{u"Taille du journal"_s, u"Journal size"_s}, uR"~(journalctl --disk-usage)~"_s, asAdmin},
             {{u"Renouveler le journal"_s, u"Rotate the journal"_s}, uR"~(journalctl --rotate)~"_s, asAdmin},
             {{u"Réduire le journal à 50 Mo"_s, u"Shrink the journal to 50 MB"_s}, uR"~(journalctl --vacuum-size=50M)~"_s, asAdmin},
         },
         .conditions = {needs(Requirement::systemd)}},
        // 9.
        {.steps = {
             {{u"Homebrew : nettoyage"_s, u"Homebrew: cleanup"_s}, whenInstalled(u"brew"_s, u"brew cleanup -s"_s, {u"Homebrew nettoyé"_s, u"Homebrew cleaned up"_s})},
             {{u"Vider le cache pip (Python)"_s, u"Clear pip cache (Python)"_s}, whenInstalled(u"pip3"_s, u"pip3 cache purge"_s, {u"pip cache vidé"_s, u"pip cache cleared"_s})},
             {{u"Nettoyer les anciennes gems Ruby"_s, u"Clean up old Ruby gems"_s}, whenInstalled(u"gem"_s, u"gem cleanup"_s, both(u"gem cleanup OK"_s))},
             {{u"Vider le cache npm (Node.js)"_s, u"Clear npm cache (Node.js)"_s}, whenInstalled(u"npm"_s, u"npm cache clean --force"_s, {u"npm cache vidé"_s, u"npm cache cleared"_s})},
         }},
        // 10.
        {.steps = {
             {{u"Prise en charge du TRIM"_s, u"TRIM support"_s}, uR"~(lsblk --discard)~"_s},
             {{u"TRIM périodique"_s, u"Periodic TRIM"_s}, uR"~(systemctl status fstrim.timer --no-pager 2>/dev/null || echo '⟦fstrim.timer indisponible|fstrim.timer unavailable⟧')~"_s},
             {{u"Lancer le TRIM"_s, u"Run TRIM"_s}, uR"~(fstrim -av)~"_s, asAdmin},
             {{u"Santé SMART"_s, u"SMART health"_s}, systemDiskPrelude() + uR"~( smartctl -H "$DISK"; rc=$?; [ $((rc & 3)) -eq 0 ] || echo "⟦SMART illisible sur $DISK (code $rc)|SMART unreadable on $DISK (code $rc)⟧")~"_s, asAdmin},
         },
         .conditions = {needs(u"smartctl"_s, u"smartmontools"_s)},
         // The SMART step names the disk read and its health.
         .resultParser = ResultParser::diskHealth},
    });
}

}  // namespace velmoras::catalog
