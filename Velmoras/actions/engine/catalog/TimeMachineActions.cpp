#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QList<OptimizerAction> buildTimeMachineActions() {
    using namespace catalog;
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Lister les sauvegardes Time Machine"_s, u"List Time Machine backups"_s},
            .subtitle = {u"Affiche la liste complète des sauvegardes Time Machine locales et sur disque externe, ainsi que la destination configurée"_s,
                         u"Shows the complete list of local and external Time Machine backups, along with the configured destination"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Sauvegardes Time Machine"_s, u"Time Machine backups"_s}, uR"~(tmutil listbackups 2>/dev/null | tail -n 20 || echo 'Aucune sauvegarde trouvée')~"_s},
                    {{u"Snapshots locaux"_s, u"Local Snapshots"_s}, uR"~(tmutil listlocalsnapshots / 2>/dev/null || echo 'Aucun snapshot local')~"_s},
                    {{u"Destination Time Machine configurée"_s, u"Time Machine destination configured"_s}, uR"~(tmutil destinationinfo 2>/dev/null || echo 'Aucune destination configurée')~"_s},
                },
        },
        // 2.
        {
            .title = {u"Statut Time Machine"_s, u"Time Machine Status"_s},
            .subtitle = {u"Affiche l'état actuel de Time Machine : sauvegarde en cours, dernière sauvegarde, taille et destination"_s,
                         u"Shows the current status of Time Machine: current backup, last backup, size and destination"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Statut actuel"_s, u"Current status"_s}, uR"~(tmutil status 2>/dev/null || echo 'Time Machine non disponible')~"_s},
                    {{u"Dernière sauvegarde"_s, u"Last backup"_s}, uR"~(tmutil latestbackup 2>/dev/null || echo 'Aucune sauvegarde récente')~"_s},
                    {{u"Configuration Time Machine"_s, u"Time Machine setup"_s}, uR"~(defaults read /Library/Preferences/com.apple.TimeMachine 2>/dev/null | head -n 30 || echo 'Time Machine non configuré')~"_s},
                },
        },
        // 3.
        {
            .title = {u"Supprimer les snapshots locaux"_s, u"Delete local snapshots"_s},
            .subtitle = {u"Supprime tous les snapshots Time Machine locaux pour libérer de l'espace disque — les sauvegardes externes ne sont pas affectées"_s,
                         u"Deletes all local Time Machine snapshots to free up disk space — external backups are not affected"_s},
            .risk = ActionRisk::aggressive,
            .steps =
                {
                    {{u"Lister les snapshots avant suppression"_s, u"List snapshots before deletion"_s}, uR"~(tmutil listlocalsnapshots / 2>/dev/null)~"_s},
                    {{u"Supprimer les snapshots locaux"_s, u"Delete local snapshots"_s}, uR"~(for snap in $(tmutil listlocalsnapshotdates / 2>/dev/null | grep -E '^[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}$'); do tmutil deletelocalsnapshots "$snap" 2>/dev/null && echo "Supprimé: $snap"; done; echo 'Snapshots locaux supprimés')~"_s, asAdmin},
                    {{u"Vérifier après suppression"_s, u"Check after deletion"_s}, uR"~(tmutil listlocalsnapshots / 2>/dev/null; df -h /)~"_s},
                },
        },
        // 4.
        {
            .title = {u"Alléger les snapshots locaux (thinning)"_s, u"Lighten local snapshots (thinning)"_s},
            .subtitle = {u"Demande à macOS de réduire l'espace occupé par les snapshots locaux Time Machine en supprimant les plus anciens"_s,
                         u"Tells macOS to reduce the space occupied by local Time Machine snapshots by deleting the oldest ones"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Espace disque avant"_s, u"Front disk space"_s}, uR"~(df -h /)~"_s},
                    {{u"Thinning des snapshots locaux"_s, u"Thinning local snapshots"_s}, uR"~(tmutil thinlocalsnapshots / 10000000000 4 2>/dev/null && echo 'Thinning demandé' || echo 'Thinning non disponible sur ce système')~"_s},
                    {{u"Espace disque après"_s, u"Disk space after"_s}, uR"~(df -h /)~"_s},
                },
        },
        // 5.
        {
            .title = {u"Sauvegarde automatique Time Machine"_s, u"Time Machine automatic backup"_s},
            .subtitle = {u"Active ou désactive les sauvegardes automatiques de Time Machine — la désactivation empêche les sauvegardes périodiques"_s,
                         u"Enables or disables automatic Time Machine backups — disabling prevents periodic backups"_s},
            .risk = ActionRisk::advanced,
            .toggle = ToggleRow{
                .checkCommand = uR"~(defaults read /Library/Preferences/com.apple.TimeMachine AutoBackup 2>/dev/null || echo 1)~"_s,
                .disableCommand = uR"~(tmutil disable && echo 'Time Machine désactivé')~"_s,
                .requiresAdmin = true,
            },
            .steps =
                {
                    {{u"Activer Time Machine"_s, u"Enable Time Machine"_s}, uR"~(tmutil enable && echo 'Time Machine activé')~"_s, asAdmin},
                },
        },
        // 6.
        {
            .title = {u"Exclure un dossier de Time Machine"_s, u"Exclude a folder from Time Machine"_s},
            .subtitle = {u"Ajoute un dossier à la liste d'exclusions Time Machine pour ne pas le sauvegarder — utile pour DerivedData, node_modules, VMs"_s,
                         u"Adds a folder to the Time Machine exclusion list so it won't be backed up — useful for DerivedData, node_modules, VMs"_s},
            .risk = ActionRisk::advanced,
            .parameters =
                {
                    {
                        .key = u"TM_EXCLUDE_PATH"_s,
                        .label = {u"Chemin du dossier à exclure"_s, u"Path of folder to exclude"_s},
                        .kind = ParameterKind::text,
                        .defaultValue = u"~/Library/Developer/Xcode/DerivedData"_s,
                    },
                },
            .steps =
                {
                    {{u"Ajouter l'exclusion"_s, u"Add exclusion"_s}, uR"~(tmutil addexclusion '{{TM_EXCLUDE_PATH}}' && echo 'Dossier exclu: {{TM_EXCLUDE_PATH}}')~"_s},
                    {{u"Vérifier l'exclusion"_s, u"Check exclusion"_s}, uR"~(tmutil isexcluded '{{TM_EXCLUDE_PATH}}')~"_s},
                },
        },
        // 7.
        {
            .title = {u"Dossiers exclus de Time Machine"_s, u"Folders excluded from Time Machine"_s},
            .subtitle = {u"Affiche la liste des dossiers et chemins exclus des sauvegardes Time Machine configurés sur ce Mac"_s,
                         u"Shows the list of folders and paths excluded from Time Machine backups configured on this Mac"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Chemins exclus (SkipPaths)"_s, u"Excluded Paths (SkipPaths)"_s}, uR"~(defaults read /Library/Preferences/com.apple.TimeMachine SkipPaths 2>/dev/null || echo 'Aucune exclusion configurée')~"_s},
                    {{u"Volumes exclus (ExcludeByPath)"_s, u"Excluded volumes (ExcludeByPath)"_s}, uR"~(defaults read /Library/Preferences/com.apple.TimeMachine ExcludeByPath 2>/dev/null || echo 'Aucun volume exclu')~"_s},
                },
        },
    };
    return buildActions(ActionCategory::timeMachine, rows);
}

}  // namespace velmoras
