#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

namespace {

const QString dejaDup = u"org.gnome.DejaDup"_s;

}  // namespace

std::vector<LinuxSide> timeMachineLinuxSides() {
    const std::vector<Condition> timeshift = {needs(u"timeshift"_s)};
    const std::vector<Condition> backups = {needsSchema(dejaDup, u"deja-dup"_s), gsettingsTool()};
    return spokenSides({
        // 1.
        {.steps = {
             {{u"Instantanés Timeshift"_s, u"Timeshift snapshots"_s}, uR"~(timeshift --list)~"_s, asAdmin},
             {{u"Destinations disponibles"_s, u"Available destinations"_s}, uR"~(timeshift --list-devices)~"_s, asAdmin},
         },
         .conditions = timeshift,
         // Lists only; timeshift needs the administrator.
         .analyzeOnly = true},
        // 2.
        {.steps = {
             {{u"Dernière sauvegarde"_s, u"Last backup"_s}, u"gsettings get "_s + dejaDup + u" last-backup"_s},
             {{u"Configuration des sauvegardes"_s, u"Backup setup"_s}, u"gsettings list-recursively "_s + dejaDup + u" | head -n 30"_s},
         },
         .conditions = backups,
         // Reads only ("set" is in "gsettings get").
         .analyzeOnly = true},
        // 3.
        {.steps = {
             {{u"Lister les instantanés avant suppression"_s, u"List snapshots before deletion"_s}, uR"~(timeshift --list)~"_s, asAdmin},
             {{u"Supprimer les instantanés"_s, u"Delete the snapshots"_s}, uR"~(timeshift --delete-all --yes)~"_s, asAdmin},
             {{u"Vérifier après suppression"_s, u"Check after deletion"_s}, uR"~(timeshift --list; df -h /)~"_s, asAdmin},
         },
         .conditions = timeshift,
         // The snapshot reader knows only Time Machine's names: shown as they are.
         .resultParser = ResultParser::generic},
        // 4.
        {.steps = {
             {{u"Espace disque avant"_s, u"Disk space before"_s}, uR"~(df -h /)~"_s},
             {{u"Supprimer l'instantané le plus ancien"_s, u"Delete the oldest snapshot"_s}, uR"~(s=$(timeshift --list | awk '$1 ~ /^[0-9]+$/ && $2 == ">" {print $3; exit}'); [ -n "$s" ] || { echo '⟦Aucun instantané|No snapshot⟧'; exit 0; }; timeshift --delete --snapshot "$s" --yes)~"_s, asAdmin},
             {{u"Espace disque après"_s, u"Disk space after"_s}, uR"~(df -h /)~"_s},
         },
         .conditions = timeshift,
         // The snapshot reader knows only Time Machine's names: shown as they are.
         .resultParser = ResultParser::generic},
        // 5.
        {.steps = {{{u"Activer les sauvegardes automatiques"_s, u"Enable automatic backups"_s}, u"gsettings set "_s + dejaDup + u" periodic true && echo '⟦Sauvegardes automatiques activées|Automatic backups on⟧'"_s}},
         .toggle = ToggleRow{
             .checkCommand = gsettingsCheck(dejaDup, u"periodic"_s, u"true"_s),
             .disableCommand = u"gsettings set "_s + dejaDup + u" periodic false && echo '⟦Sauvegardes automatiques désactivées|Automatic backups off⟧'"_s,
         },
         .conditions = backups},
        // 6.
        {.steps = {
             {{u"Ajouter l'exclusion"_s, u"Add exclusion"_s}, uR"~(p={{TM_EXCLUDE_PATH}}; q=${p//\\/\\\\}; q=${q//\'/\\\'}; cur=$(gsettings get org.gnome.DejaDup exclude-list) || exit 1; case $cur in (*"'$q'"*) echo "⟦Déjà exclu:|Already excluded:⟧ $p"; exit 0;; esac; if [ "$cur" = '@as []' ]; then new="['$q']"; else new="${cur%]}, '$q']"; fi; gsettings set org.gnome.DejaDup exclude-list "$new" && echo "⟦Dossier exclu:|Folder excluded:⟧ $p")~"_s},
             {{u"Vérifier l'exclusion"_s, u"Check exclusion"_s}, u"gsettings get "_s + dejaDup + u" exclude-list"_s},
         },
         .conditions = backups},
        // 7.
        {.steps = {
             {{u"Chemins exclus"_s, u"Excluded paths"_s}, u"gsettings get "_s + dejaDup + u" exclude-list"_s},
             {{u"Chemins sauvegardés"_s, u"Backed-up paths"_s}, u"gsettings get "_s + dejaDup + u" include-list"_s},
         },
         .conditions = backups,
         // Reads only ("set" is in "gsettings get").
         .analyzeOnly = true},
    });
}

}  // namespace velmoras::catalog
